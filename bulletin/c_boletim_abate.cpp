// The bulletin window's layout and statements.
#include "bulletin/c_boletim_abate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bulletin_figures/source_queries.h"

namespace {

// The company's bulletins of the period and slaughter type ('0' for every type, a missing type
// counting as 'P'), with the number as "NNN/YYYY" (the year of the bulletin's date).
const char* const kListaBoletins = R"sql(SELECT /*PRG# 3287*/ * FROM (
SELECT BOLETIM_ABATE.*,
       TO_CHAR(BOLETIM_ABATE.NUMERO, '000')||'/'||TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY') NUMERO_ANO,
       GRUPO_ESPECIE.DESCRICAO DESCRICAO_GRUPO_ESPECIE
  FROM ZELNA_PEC.BOLETIM_ABATE,
       ZELNA_PEC.GRUPO_ESPECIE
 WHERE GRUPO_ESPECIE.ID_GRUPO_ESPECIE = BOLETIM_ABATE.ID_GRUPO_ESPECIE
   AND BOLETIM_ABATE.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND BOLETIM_ABATE.CODIGO_EMPRESA = :EMPRESA
   AND NVL(BOLETIM_ABATE.TIPO_ABATE,'P') = DECODE (:TIPO_ABATE, '0', NVL(BOLETIM_ABATE.TIPO_ABATE,'P'), :TIPO_ABATE)
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "DATA", "NUMERO")sql";

const char* const kAlteraBoletim = R"sql(UPDATE /*PRG# 3287*/ ZELNA_PEC.BOLETIM_ABATE
   SET ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,
       CODIGO_EMPRESA = :CODIGO_EMPRESA,
       DATA = :DATA,
       NUMERO = :NUMERO,
       ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE,
       SALDO_PROXIMO_BOLETIM = :SALDO_PROXIMO_BOLETIM,
       QTDE_SAIDA_EMPE = :QTDE_SAIDA_EMPE,
       DESCRICAO_SAIDA1 = :DESCRICAO_SAIDA1,
       DESCRICAO_SAIDA2 = :DESCRICAO_SAIDA2,
       QUANTIDADE_SAIDA1 = :QUANTIDADE_SAIDA1,
       QUANTIDADE_SAIDA2 = :QUANTIDADE_SAIDA2,
       OBSERVACAO = :OBSERVACAO
 WHERE ID_BOLETIM_ABATE = :OLD_ID_BOLETIM_ABATE)sql";

const char* const kIncluiBoletim = R"sql(INSERT /*PRG# 3287*/ INTO ZELNA_PEC.BOLETIM_ABATE
  (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE)
VALUES
  (:ID_BOLETIM_ABATE, :CODIGO_EMPRESA, :DATA, :NUMERO, :ID_GRUPO_ESPECIE, :AGRUPADO_GRUPO_ESPECIE))sql";

const char* const kExcluiBoletim = R"sql(DELETE /*PRG# 3287*/ FROM ZELNA_PEC.BOLETIM_ABATE
 WHERE ID_BOLETIM_ABATE = :OLD_ID_BOLETIM_ABATE)sql";

const char* const kEmpresas = R"sql(select e.codigo_empresa,
       '(' || to_char(e.codigo_empresa,'09') || ') ' || e.razao_social razao_social,
       e.uf,
       e.razao_social razao_empresa,
       e.endereco || ' ' || e.numero endereco,
       e.cidade, e.cae, e.cnae, e.cgc, e.inscricao_estadual,
       e.portaria_cat, e.ano_portaria_cat
  from zelna_fis.empresa e
 where zelna.permissao_empresa(e.codigo_empresa) = 1
 order by 2)sql";

void prepareSource(db::TQuery& query, std::string_view text) {
    query.DatabaseName = "Data_Base";
    query.CachedUpdates = true;
    query.SQL.SetText(std::string(text));
}

}  // namespace

TCF_BoletimAbate::TCF_BoletimAbate(QWidget* parent, const QString& name)
    : TF_EntryGrid5(parent, name) {
    setCaption("Boletim Abate");
    keyPreview = true;
    B_Novo->setCaption("&Gerar");
    B_Novo->setHint("Gerar Boletim Abate");
    siLang_F_EntryGrid5->setCaption({"B_Novo"}, {"&Gerar", "", ""});
    Novo1->setVisible(false);

    MainTable.SQL.SetText(kListaBoletins);
    UPD_MainTable.ModifySQL.SetText(kAlteraBoletim);
    UPD_MainTable.InsertSQL.SetText(kIncluiBoletim);
    UPD_MainTable.DeleteSQL.SetText(kExcluiBoletim);
    Q_Empresa.DatabaseName = "Data_Base";
    Q_Empresa.SQL.SetText(kEmpresas);
    prepareSource(Q_MesmaUF, bulletin::source_queries::Q_MesmaUF);
    prepareSource(Q_OutrasUF, bulletin::source_queries::Q_OutrasUF);
    prepareSource(Q_DemonstrativoCreditoICMS, bulletin::source_queries::Q_DemonstrativoCreditoICMS);
    RDprint1.title = "Gerado por RDprint";
    RDprint1.previewCaption = "Rdprint Preview";

    auto* column = new QVBoxLayout(clientArea());
    auto* options = new QGridLayout;
    column->addLayout(options);
    Label1 = new ui::TLabel(clientArea(), "Label1", "Empresa");
    DBLookupComboBox1 = new ui::TDBLookupComboBox(clientArea(), "DBLookupComboBox1");
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    DBLookupComboBox1->setListSource(&DS_Empresa);
    Label2 = new ui::TLabel(clientArea(), "Label2", "Data");
    AdrockDateTimeEdit1 = new ui::TDateEdit(clientArea(), "AdrockDateTimeEdit1");
    AdrockDateTimeEdit2 = new ui::TDateEdit(clientArea(), "AdrockDateTimeEdit2");
    for (ui::TDateEdit* date : {AdrockDateTimeEdit1, AdrockDateTimeEdit2})
        date->setFixedWidth(date->fontMetrics().horizontalAdvance("00/00/00000") + 16);
    auto* dates = new QHBoxLayout;
    dates->addWidget(AdrockDateTimeEdit1);
    dates->addWidget(AdrockDateTimeEdit2);
    dates->addStretch();
    options->addWidget(Label1, 0, 0);
    options->addWidget(DBLookupComboBox1, 0, 1);
    options->addWidget(Label2, 1, 0);
    options->addLayout(dates, 1, 1);
    options->setColumnStretch(1, 1);

    auto* choices = new QHBoxLayout;
    column->addLayout(choices);
    RadioGroup1 = new ui::TRadioGroup(clientArea(), "RadioGroup1", "Abate", 3,
                                      {"Próprio", "Terceiro", "Todos"});
    RadioGroup1->setItemIndex(0);
    CheckBox1 = new ui::TCheckBox(clientArea(), "CheckBox1", "Imprime Layout Formulário");
    CheckBox1->setChecked(true);
    ChkBxGerarPorGrupoEspecie = new ui::TCheckBox(clientArea(), "ChkBxGerarPorGrupoEspecie",
                                                  "Gerar Agrupado por Grupo de Espécie");
    ChkBxGerarPorGrupoEspecie->setChecked(true);
    ChkBxGerarPorGrupoEspecie->setEnabled(false);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(CheckBox1);
    boxes->addWidget(ChkBxGerarPorGrupoEspecie);
    choices->addWidget(RadioGroup1);
    choices->addLayout(boxes);
    choices->addStretch();

    DBGrid1 = new ui::TDBGrid(clientArea(), "DBGrid1");
    DBGrid1->SetDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("NUMERO_ANO", "Número", 90);
    DBGrid1->addColumn("DATA", "Data", 90);
    DBGrid1->addColumn("DESCRICAO_GRUPO_ESPECIE", "Espécie", 220);
    column->addWidget(DBGrid1, 1);

    Panel_Botoes = new ui::TPanel(clientArea(), "Panel_Botoes");
    auto* buttons = new QHBoxLayout(Panel_Botoes);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* buttonName, const char* caption) {
        auto* b = new ui::TSpeedButton(Panel_Botoes, buttonName, caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->caption()) + 24);
        buttons->addWidget(b);
        return b;
    };
    B_ImprimeBoletim = button("B_ImprimeBoletim", "Imprimir &Boletim");
    B_ImprimeDemonstrativo = button("B_ImprimeDemonstrativo", "Imprimir &Demonstrativo");
    SpeedButton1 = button("SpeedButton1", "Manutenção Boletim");
    SpeedButton2 = button("SpeedButton2", "Manutenção Demonstrativo");
    SpeedButton3 = button("SpeedButton3", "Observação Boletim");
    buttons->addStretch();
    column->addWidget(Panel_Botoes);

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    resize(680, 460);
}

void TCF_BoletimAbate::B_NovoClick(QObject*) {}
