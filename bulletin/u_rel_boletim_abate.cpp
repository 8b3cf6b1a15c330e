// The bulletin row maintenance window.
#include "bulletin/u_rel_boletim_abate.h"

#include "bulletin/u_boletim_abate.h"
#include "bulletin_figures/source_queries.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/ui/message_box.h"

TF_RelBoletimAbate* F_RelBoletimAbate = nullptr;

namespace {

const char* const kAltera = R"sql(UPDATE ZELNA_PEC.REL_BOLETIM_ABATE
   SET ID_REL_BOLETIM_ABATE = :ID_REL_BOLETIM_ABATE,
       ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,
       LOCALIDADE_UF = :LOCALIDADE_UF,
       DESCRICAO_ESPECIE_GRUPO = :DESCRICAO_ESPECIE_GRUPO,
       DESCRICAO_ESPECIE_GADO = :DESCRICAO_ESPECIE_GADO,
       QUANTIDADE = :QUANTIDADE,
       VALOR_UNITARIO = :VALOR_UNITARIO,
       VALOR_TOTAL = :VALOR_TOTAL,
       PESO = :PESO,
       VALOR_CREDITO = :VALOR_CREDITO
 WHERE ID_REL_BOLETIM_ABATE = :OLD_ID_REL_BOLETIM_ABATE)sql";

const char* const kInclui = R"sql(INSERT INTO ZELNA_PEC.REL_BOLETIM_ABATE
  (ID_REL_BOLETIM_ABATE, ID_BOLETIM_ABATE, LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO,
   DESCRICAO_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, PESO, VALOR_CREDITO)
VALUES
  (:ID_REL_BOLETIM_ABATE, :ID_BOLETIM_ABATE, :LOCALIDADE_UF, :DESCRICAO_ESPECIE_GRUPO,
   :DESCRICAO_ESPECIE_GADO, :QUANTIDADE, :VALOR_UNITARIO, :VALOR_TOTAL, :PESO, :VALOR_CREDITO))sql";

const char* const kExclui = R"sql(DELETE FROM ZELNA_PEC.REL_BOLETIM_ABATE
 WHERE ID_REL_BOLETIM_ABATE = :OLD_ID_REL_BOLETIM_ABATE)sql";

const char* const kAmounts[] = {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO",
                                "VALOR_CREDITO"};

void declareText(db::TDataSet& rows, const char* name, int size, bool visible = true) {
    auto& field = rows.AddField<db::TStringField>(name);
    field.Size = size;
    field.Visible = visible;
}

void declareLookup(db::TDataSet& rows, const char* name, const char* keyField, db::TDataSet& list,
                   const char* listField) {
    auto& field = rows.AddField<db::TStringField>(name, db::fkLookup);
    field.KeyFields = keyField;
    field.LookupDataSet = &list;
    field.LookupKeyFields = listField;
    field.LookupResultField = listField;
}

}  // namespace

TF_RelBoletimAbate::TF_RelBoletimAbate(QWidget* parent)
    : TF_Single_Form5(parent, "F_RelBoletimAbate") {
    setCaption("Manutenção Boletim Abate");
    namespace queries = bulletin::source_queries;
    Q_RelBoletimAbate.DatabaseName = "Data_Base";
    Q_RelBoletimAbate.CachedUpdates = true;
    Q_RelBoletimAbate.SQL.SetText(std::string(queries::Q_RelBoletimAbate));
    Q_RelBoletimAbate.SetUpdateObject(&Upd_RelBoletimAbate);
    Upd_RelBoletimAbate.ModifySQL.SetText(kAltera);
    Upd_RelBoletimAbate.InsertSQL.SetText(kInclui);
    Upd_RelBoletimAbate.DeleteSQL.SetText(kExclui);
    Q_Localidade.DatabaseName = "Data_Base";
    Q_Localidade.SQL.SetText(std::string(queries::Q_Localidade));
    Q_EspecieGado.DatabaseName = "Data_Base";
    Q_EspecieGado.SQL.SetText(std::string(queries::Q_EspecieGado));

    Q_RelBoletimAbate.AddField<db::TFloatField>("ID_REL_BOLETIM_ABATE");
    Q_RelBoletimAbate.AddField<db::TFloatField>("ID_BOLETIM_ABATE");
    declareText(Q_RelBoletimAbate, "LOCALIDADE_UF", 2, false);
    declareText(Q_RelBoletimAbate, "DESCRICAO_ESPECIE_GRUPO", 30);
    declareText(Q_RelBoletimAbate, "DESCRICAO_ESPECIE_GADO", 30, false);
    for (const char* amount : kAmounts)
        Q_RelBoletimAbate.AddField<db::TFloatField>(amount);
    declareLookup(Q_RelBoletimAbate, "LOCALIDADE", "LOCALIDADE_UF", Q_Localidade, "LOCALIDADE");
    declareLookup(Q_RelBoletimAbate, "ESPECIE_GADO", "DESCRICAO_ESPECIE_GADO", Q_EspecieGado,
                  "ESPECIE_GADO");

    const ReportRowsArea area = addReportRowsArea(clientArea(), DS_RelBoletimAbate);
    B_Inserir = area.B_Inserir;
    B_Deletar = area.B_Deletar;
    DBGrid1 = area.DBGrid1;
    DBGrid1->addColumn("LOCALIDADE", "Localidade", 70);
    DBGrid1->addColumn("ESPECIE_GADO", "Espécie Gado", 140);
    DBGrid1->addColumn("QUANTIDADE", "Quantidade", 80);
    DBGrid1->addColumn("VALOR_UNITARIO", "Valor Unitário", 90);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Tributado", 100);
    DBGrid1->addColumn("PESO", "Peso", 80);
    DBGrid1->addColumn("VALOR_CREDITO", "Valor Credito", 90);
    enterActsAsTab(*DBGrid1);

    B_Inserir->OnClick = [this](QObject* s) { B_InserirClick(s); };
    B_Deletar->OnClick = [this](QObject* s) { B_DeletarClick(s); };
    DBGrid1->OnEnter = [this](QObject* s) { DBGrid1Enter(s); };
    Q_RelBoletimAbate.AfterOpen = [this](db::TDataSet& d) { Q_RelBoletimAbateAfterOpen(d); };
    Q_RelBoletimAbate.AfterInsert = [this](db::TDataSet& d) { Q_RelBoletimAbateAfterInsert(d); };
    Q_RelBoletimAbate.BeforePost = [this](db::TDataSet& d) { Q_RelBoletimAbateBeforePost(d); };
    Q_RelBoletimAbate.AfterPost = [this](db::TDataSet& d) { Q_RelBoletimAbateAfterPost(d); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& action) { FormClose(s, action); };
    resize(720, 360);
}

void TF_RelBoletimAbate::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    Q_Localidade.Close();
    Q_Localidade.Open();
    Q_EspecieGado.Close();
    Q_EspecieGado.Open();
    reopenForCurrentBulletin(Q_RelBoletimAbate);
}

void TF_RelBoletimAbate::FormClose(QObject*, ui::CloseAction&) {
    applyOnClose(Q_RelBoletimAbate);
}

void TF_RelBoletimAbate::DBGrid1Enter(QObject*) {
    Q_RelBoletimAbate.Edit();
}

void TF_RelBoletimAbate::B_InserirClick(QObject*) {
    Q_RelBoletimAbate.Insert();
}

void TF_RelBoletimAbate::B_DeletarClick(QObject*) {
    deleteRow(Q_RelBoletimAbate);
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterOpen(db::TDataSet&) {
    for (const char* amount : kAmounts)
        Q_RelBoletimAbate.FieldByName(amount).DisplayFormat = "##0.00";
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterInsert(db::TDataSet&) {
    const double id = newRowId(Q_RelBoletimAbate, "ZELNA_PEC.SQ_REL_BOLETIM_ABATE");
    db::TQuery& bulletin = bulletinWindow().MainTable;
    Q_RelBoletimAbate.FieldByName("ID_REL_BOLETIM_ABATE").SetAsFloat(id);
    Q_RelBoletimAbate.FieldByName("ID_BOLETIM_ABATE")
        .SetValue(bulletin.FieldByName("ID_BOLETIM_ABATE").Value());
    Q_RelBoletimAbate.FieldByName("DESCRICAO_ESPECIE_GRUPO")
        .SetValue(bulletin.FieldByName("DESCRICAO_GRUPO_ESPECIE").Value());
}

void TF_RelBoletimAbate::Q_RelBoletimAbateBeforePost(db::TDataSet&) {
    for (const char* name :
         {"LOCALIDADE_UF", "DESCRICAO_ESPECIE_GRUPO", "DESCRICAO_ESPECIE_GADO", "QUANTIDADE",
          "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "VALOR_CREDITO"})
        if (Q_RelBoletimAbate.FieldByName(name).IsNull()) {
            ui::showMessage("Valor não pode ser nulo!", ui::MessageType::Error, {ui::mrOk});
            db::Abort();
        }
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterPost(db::TDataSet&) {
    applyRow(Q_RelBoletimAbate);
}
