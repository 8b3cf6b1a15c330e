// The bulletin detail dialog's layout and certificate statements.
#include "bulletin/c_boletim_abate_detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "bulletin_figures/source_queries.h"

namespace {

const char* const kAlteraCertificado = R"sql(UPDATE ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO
   SET ID_BOLETIM_ABATE_CERTIFICADO = :ID_BOLETIM_ABATE_CERTIFICADO,
       ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,
       NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO,
       UF = :UF,
       VALOR_CREDITO = :VALOR_CREDITO,
       TIPO = :TIPO
 WHERE ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO)sql";

const char* const kIncluiCertificado = R"sql(INSERT INTO ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO
  (ID_BOLETIM_ABATE_CERTIFICADO, ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO)
VALUES
  (:ID_BOLETIM_ABATE_CERTIFICADO, :ID_BOLETIM_ABATE, :NUMERO_CERTIFICADO, :UF, :VALOR_CREDITO, :TIPO))sql";

const char* const kExcluiCertificado = R"sql(DELETE FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO
 WHERE ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO)sql";

void prepareCertificates(db::TQuery& query, db::TUpdateSQL& update, std::string_view text) {
    query.DatabaseName = "Data_Base";
    query.CachedUpdates = true;
    query.SQL.SetText(std::string(text));
    update.ModifySQL.SetText(kAlteraCertificado);
    update.InsertSQL.SetText(kIncluiCertificado);
    update.DeleteSQL.SetText(kExcluiCertificado);
    query.SetUpdateObject(&update);
}

// A section's grid of certificates beside its column of buttons, in its captioned box.
ui::TDBGrid* certificateSection(ui::TGroupBox* box, const QString& gridName,
                                db::TDataSource& source,
                                std::initializer_list<ui::TSpeedButton*> buttons) {
    auto* row = new QHBoxLayout(box);
    auto* grid = new ui::TDBGrid(box, gridName);
    grid->SetDataSource(&source);
    grid->setReadOnly(true);
    grid->addColumn("NUMERO_CERTIFICADO", "Certificado", 110).Alignment = Qt::AlignRight;
    grid->addColumn("UF", "U.F.", 40).Alignment = Qt::AlignCenter;
    grid->addColumn("VALOR_CREDITO", "Valor do Crédito", 110).Alignment = Qt::AlignRight;
    row->addWidget(grid, 1);
    auto* column = new QVBoxLayout;
    for (ui::TSpeedButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    row->addLayout(column);
    return grid;
}

// Lays the pairs out as the rows of a two-column grid in the box, the rest of its height empty.
void addRows(ui::TGroupBox* box, std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
    auto* grid = new QGridLayout(box);
    int at = 0;
    for (const auto& [left, right] : rows) {
        grid->addWidget(left, at, 0);
        grid->addWidget(right, at, 1);
        ++at;
    }
    grid->setRowStretch(at, 1);
}

}  // namespace

TCF_BoletimAbateDetalhe::TCF_BoletimAbateDetalhe(QWidget* owner, db::TDataSource& bulletins)
    : TF_DetailGrid5(owner, "F_BoletimAbateDetalhe") {
    setCaption("Detalhes Boletim Abate");
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    prepareCertificates(Q_CertificadoII, UPD_CertificadoII,
                        bulletin::source_queries::Q_CertificadoII);
    prepareCertificates(Q_CertificadoIV, UPD_CertificadoIV,
                        bulletin::source_queries::Q_CertificadoIV);
    Q_Entradas.DatabaseName = "Data_Base";
    Q_BoletimAnterior.DatabaseName = "Data_Base";

    auto* column = new QVBoxLayout(clientArea());
    auto* certificates = new QHBoxLayout;
    column->addLayout(certificates);
    auto button = [](ui::TGroupBox* box, const char* name, const char* caption, const char* hint) {
        return new ui::TSpeedButton(box, name, caption, hint);
    };
    GroupBox1 = new ui::TGroupBox(clientArea(), "GroupBox1", "Crédito Utilizado (II)");
    SpeedButton4 = button(GroupBox1, "SpeedButton4", "Inclui", "Inclui Acerto");
    SpeedButton5 = button(GroupBox1, "SpeedButton5", "Altera", "Altera Acerto");
    SpeedButton6 = button(GroupBox1, "SpeedButton6", "Exclui", "Exclui Acerto");
    DBGrid1 = certificateSection(GroupBox1, "DBGrid1", DS_CertificadoII,
                                 {SpeedButton4, SpeedButton5, SpeedButton6});
    ui::attachPopupMenu(DBGrid1, PopupMenu2);
    GroupBox2 =
        new ui::TGroupBox(clientArea(), "GroupBox2", "Crédito a Utilizar na Conta Gráfica (IV)");
    SpeedButton2 = button(GroupBox2, "SpeedButton2", "Inclui", "Inclui Acerto");
    SpeedButton3 = button(GroupBox2, "SpeedButton3", "Altera", "Altera Acerto");
    SpeedButton7 = button(GroupBox2, "SpeedButton7", "Exclui", "Exclui Acerto");
    DBGrid2 = certificateSection(GroupBox2, "DBGrid2", DS_CertificadoIV,
                                 {SpeedButton2, SpeedButton3, SpeedButton7});
    PopupMenu3 = new ui::TPopupMenu(this, "PopupMenu3");
    Adiciona2 = PopupMenu3->addItem("Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica2 = PopupMenu3->addItem("Modifica2", "&Modifica", QKeySequence(Qt::Key_Return));
    Exclui2 = PopupMenu3->addItem("Exclui2", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::attachPopupMenu(DBGrid2, PopupMenu3);
    siLang_F_DetailGrid5->setCaption({"Adiciona2"}, {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid5->setCaption({"Modifica2"}, {"&Modifica", "", ""});
    siLang_F_DetailGrid5->setCaption({"Exclui2"}, {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid5->apply();
    certificates->addWidget(GroupBox1);
    certificates->addWidget(GroupBox2);

    Label1 = new ui::TLabel(clientArea(), "Label1", "Demonstrativo da Movimentação do Gado");
    column->addWidget(Label1);
    auto* movement = new QHBoxLayout;
    column->addLayout(movement, 1);
    auto label = [](QWidget* box, const char* name, const char* caption = "") {
        auto* shown = new ui::TLabel(box, name, caption);
        if (!*caption)
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return shown;
    };

    GroupBox3 = new ui::TGroupBox(clientArea(), "GroupBox3", "Entradas: ");
    L_NumeroBoletimAnterior = label(GroupBox3, "L_NumeroBoletimAnterior");
    L_SaldoBoletimAnterior = label(GroupBox3, "L_SaldoBoletimAnterior");
    L_DesteEstado = label(GroupBox3, "L_DesteEstado");
    L_OutraUF = label(GroupBox3, "L_OutraUF");
    L_SomaB = label(GroupBox3, "L_SomaB");
    L_SubtotalC = label(GroupBox3, "L_SubtotalC");
    addRows(GroupBox3,
            {{label(GroupBox3, "Label2", "Saldo do Boletim Anterior"), L_NumeroBoletimAnterior},
             {label(GroupBox3, "Label3", "Quantidade (A)"), L_SaldoBoletimAnterior},
             {label(GroupBox3, "Label4", "Deste Estado"), L_DesteEstado},
             {label(GroupBox3, "Label5", "De Outra Unidade da Federação"), L_OutraUF},
             {label(GroupBox3, "Label6", "Soma (B)"), L_SomaB},
             {label(GroupBox3, "Label7", "Subtotal (C) = A + B"), L_SubtotalC}});
    movement->addWidget(GroupBox3, 1);

    GroupBox4 = new ui::TGroupBox(clientArea(), "GroupBox4", "Saídas: ");
    L_Abates = label(GroupBox4, "L_Abates");
    auto edit = [&](const char* name, const char* field, bool count) {
        auto* bound = new ui::TDBEdit(GroupBox4, name);
        bound->SetDataSource(&bulletins);
        bound->setDataField(field);
        if (count)
            bound->setAlignment(Qt::AlignRight);
        else
            bound->setUpperCase(true);
        return bound;
    };
    DBEdit1 = edit("DBEdit1", "QTDE_SAIDA_EMPE", true);
    DBEdit2 = edit("DBEdit2", "DESCRICAO_SAIDA1", false);
    DBEdit3 = edit("DBEdit3", "QUANTIDADE_SAIDA1", true);
    DBEdit4 = edit("DBEdit4", "DESCRICAO_SAIDA2", false);
    DBEdit5 = edit("DBEdit5", "QUANTIDADE_SAIDA2", true);
    L_SomaD = label(GroupBox4, "L_SomaD");
    DBText1 = new ui::TDBText(GroupBox4, "DBText1");
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText1->SetDataSource(&bulletins);
    DBText1->setDataField("SALDO_PROXIMO_BOLETIM");
    addRows(GroupBox4,
            {{label(GroupBox4, "Label8", "Abates"), L_Abates},
             {label(GroupBox4, "Label9", "Saídas em Pé"), DBEdit1},
             {DBEdit2, DBEdit3},
             {DBEdit4, DBEdit5},
             {label(GroupBox4, "Label10", "Soma (D)"), L_SomaD},
             {label(GroupBox4, "Label11", "Saldo para o próximo boletim (C - D)"), DBText1}});
    movement->addWidget(GroupBox4, 1);
    resize(760, 520);
}
