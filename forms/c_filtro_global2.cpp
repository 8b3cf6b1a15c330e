// The criteria filter dialog.
#include "forms/c_filtro_global2.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/filter_criteria.h"
#include "forms/ok_cancel_window.h"
#include "forms/sql_lines.h"
#include "platform/db/field.h"
#include "platform/ui/message_box.h"

namespace {

const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

FilterFieldKind kindOf(const db::TField& field) {
    switch (field.DataType()) {
        case db::ftString:
            return FilterFieldKind::Text;
        case db::ftDateTime:
            return FilterFieldKind::DateTime;
        default:
            return FilterFieldKind::Other;
    }
}

QString textOf(db::TDataSet& data, const char* field) {
    return QString::fromStdString(data.FieldByName(field).AsString());
}

}  // namespace

CriteriaValueEdit::CriteriaValueEdit(QWidget* parent, const QString& name,
                                     std::function<bool()> takesValue)
    : ui::TDBEdit(parent, name), takesValue_(std::move(takesValue)) {}

void CriteriaValueEdit::setEditable(bool editable) {
    const bool takes = takesValue_();
    ui::TDBEdit::setEditable(editable && takes);
    setCursor(takes ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner, const QString& name) : ui::TForm(owner, name) {
    setCaption("Filtro");
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    Q_Criterio.DatabaseName = "Data_Base";
    Q_Criterio.SQL = {"SELECT '  ' CONECTOR, '                              ' CAMPO,",
                      "       '               ' OPERADOR,",
                      "       '                                        ' VALOR1,",
                      "       '                                        ' VALOR2",
                      "FROM DUAL",
                      "WHERE 1 = 0"};
    for (const char* field : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}) {
        Q_Criterio.AddField<db::TStringField>(field);
    }
    Q_Criterio.CachedUpdates = true;
    Upd_Criterio.ModifySQL = {"/* inserido para permitir alterar */"};
    Upd_Criterio.InsertSQL = {"/* inserido para permitir inserir */"};
    Upd_Criterio.DeleteSQL = {"/* inserido para permitir excluir */"};
    Q_Criterio.SetUpdateObject(&Upd_Criterio);
    Q_Criterio.OnNewRecord = [this](db::TDataSet& d) { Q_CriterioNewRecord(d); };
    Q_Criterio.FieldByName("OPERADOR").OnChange = [this](db::TField& f) { OperadorChange(f); };
    QryTeste.DatabaseName = "Data_Base";

    QVBoxLayout* column =
        layOutOkCancelWindow(this, {Panel_ToolBar, ToolBar1, B_OK, B_Cancela}, "B_OK", "B_Cancela");

    auto* header = new ui::TPanel(this, "Panel1");
    auto* headerRows = new QVBoxLayout(header);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new ui::TLabel(header, "Label1", "Critério de Seleção"));
    titleRow->addStretch();
    DBNavigator1 = new ui::TPanel(header, "DBNavigator1");
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    NavInsert = new ui::TSpeedButton(DBNavigator1, "NavInsert", "+", "Inserir registro");
    NavDelete = new ui::TSpeedButton(DBNavigator1, "NavDelete", "-", "Excluir registro");
    NavInsert->setFixedSize(26, 22);
    NavDelete->setFixedSize(26, 22);
    navigator->addWidget(NavInsert);
    navigator->addWidget(NavDelete);
    titleRow->addWidget(DBNavigator1);
    headerRows->addLayout(titleRow);
    auto* columnTitles = new QHBoxLayout;
    columnTitles->addSpacing(52);
    const std::pair<const char*, int> titles[] = {{"Campo", 160}, {"Operador", 110}, {"Valor", 0}};
    int titleNumber = 2;
    for (const auto& [title, width] : titles) {
        auto* label = new ui::TLabel(header, QString("Label%1").arg(titleNumber++), title);
        if (width > 0) {
            label->setFixedWidth(width);
        }
        columnTitles->addWidget(label);
    }
    headerRows->addLayout(columnTitles);
    column->addWidget(header);

    DBCtrlGrid1 = new TDBCtrlGrid(this, "DBCtrlGrid1", 8);
    DBComboBox3 = new TDBComboBox(DBCtrlGrid1, "DBComboBox3");
    DBComboBox3->addItems({"E", "OU"});
    DBComboBox1 = new TDBComboBox(DBCtrlGrid1, "DBComboBox1");
    DBComboBox2 = new TDBComboBox(DBCtrlGrid1, "DBComboBox2");
    DBComboBox2->addItems(filterOperatorWords());
    DBEdit1 = new CriteriaValueEdit(DBCtrlGrid1, "DBEdit1",
                                    [this] { return currentOperator() != kNulo; });
    DBEdit2 = new CriteriaValueEdit(DBCtrlGrid1, "DBEdit2",
                                    [this] { return currentOperator() == kEntre; });
    const std::tuple<QWidget*, ui::DataFieldControl*, const char*, int> controls[] = {
        {DBComboBox3, DBComboBox3, "CONECTOR", 48},
        {DBComboBox1, DBComboBox1, "CAMPO", 160},
        {DBComboBox2, DBComboBox2, "OPERADOR", 110},
        {DBEdit1, DBEdit1, "VALOR1", 140},
        {DBEdit2, DBEdit2, "VALOR2", 140}};
    for (const auto& [widget, control, field, width] : controls) {
        control->SetDataSource(&DS_Criterio);
        control->setDataField(field);
        DBCtrlGrid1->addControl(widget, field, width);
    }
    DBCtrlGrid1->SetDataSource(&DS_Criterio);
    column->addWidget(DBCtrlGrid1, 1);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    NavInsert->OnClick = [this](QObject*) { Q_Criterio.Insert(); };
    NavDelete->OnClick = [this](QObject*) {
        if (Q_Criterio.Active() && !Q_Criterio.IsEmpty()) {
            Q_Criterio.Delete();
        }
    };
    Q_Criterio.AfterScroll = [this](db::TDataSet&) {
        DBEdit1->operatorChanged();
        DBEdit2->operatorChanged();
    };
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    delete DBCtrlGrid1;  // its controls show the criteria data source
}

QString TF_FiltroGlobal2::currentOperator() const {
    const db::TField* field = Q_Criterio.Active() ? Q_Criterio.FindField("OPERADOR") : nullptr;
    return field ? QString::fromStdString(field->AsString()).trimmed() : QString();
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(db::TDataSet& dataSet) {
    dataSet.FieldByName("CONECTOR").SetAsString("E");
    dataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
    if (dataSet.FieldByName("CAMPO").AsString().empty()) {
        dataSet.FieldByName("CAMPO").SetAsString(CampoDefault.toStdString());
    }
}

void TF_FiltroGlobal2::OperadorChange(db::TField& field) {
    const QString word = QString::fromStdString(field.AsString()).trimmed();
    db::TDataSet& data = field.DataSet();
    if (word == kNulo) {
        data.FieldByName("VALOR1").Clear();
    }
    if (word != kEntre) {
        data.FieldByName("VALOR2").Clear();
    }
    DBEdit1->operatorChanged();
    DBEdit2->operatorChanged();
}

void TF_FiltroGlobal2::B_OKClick(QObject*) {
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}

bool TF_FiltroGlobal2::TestaSQL(const QStringList& test) {
    QryTeste.Close();
    setSqlLines(QryTeste.SQL, test);
    for (int i = 0; i < QryTeste.ParamCount() && i < static_cast<int>(ParametersValues.size());
         ++i) {
        QryTeste.Params()[i].SetValue(ParametersValues[static_cast<std::size_t>(i)]);
    }
    bool opened = false;
    try {
        QryTeste.Open();
        opened = true;
    } catch (const std::exception&) {
        // the criteria do not make a valid statement
    }
    QryTeste.Close();
    return opened;
}

void TF_FiltroGlobal2::Filtro(db::TQuery& MTable) {
    struct ClearValues {
        std::vector<ora::Value>& values;
        ~ClearValues() { values.clear(); }
    } clearValues{ParametersValues};

    DBComboBox1->clear();
    std::vector<FilterField> fields;
    for (int i = 0; i < MTable.FieldCount(); ++i) {
        const db::TField& field = MTable.Fields(i);
        DBComboBox1->addItem(QString::fromStdString(field.FieldName));
        fields.push_back({QString::fromStdString(field.FieldName), kindOf(field)});
    }
    CampoDefault = fields.empty() ? QString() : fields.front().name;
    ParametersValues.clear();
    for (int i = 0; i < MTable.ParamCount(); ++i) {
        ParametersValues.push_back(MTable.Params()[i].Value());
    }
    const QStringList working = sqlLines(MTable.SQL);
    OK = false;
    if (!Q_Criterio.Active()) {
        Q_Criterio.Open();
    }
    Q_Criterio.First();
    if (ShowModal() != ui::mrOk) {
        return;
    }

    Q_Criterio.CheckBrowseMode();
    std::vector<FilterCriterion> criteria;
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next()) {
        const QString campo = textOf(Q_Criterio, "CAMPO").trimmed();
        MTable.FieldByName(campo.toStdString());  // the platform's error for an unknown field
        criteria.push_back({textOf(Q_Criterio, "CONECTOR"), campo, textOf(Q_Criterio, "OPERADOR"),
                            textOf(Q_Criterio, "VALOR1"), textOf(Q_Criterio, "VALOR2")});
    }
    FilterStatement statement;
    try {
        statement = buildFilterStatement(working, criteria, fields);
    } catch (const FilterError& error) {
        ui::showMessage(QString::fromUtf8(error.what()), ui::MessageType::Error, {ui::mrOk});
        return;
    }
    if (!TestaSQL(statement.test)) {
        ui::showMessage(kInvalidCriteriaMessage, ui::MessageType::Error, {ui::mrOk});
        return;
    }
    setSqlLines(MTable.SQL, statement.sql);
    for (int i = 0; i < MTable.ParamCount() && i < static_cast<int>(ParametersValues.size()); ++i) {
        MTable.Params()[i].SetValue(ParametersValues[static_cast<std::size_t>(i)]);
    }
    MTable.Open();
    OK = true;
}
