// TF_FiltroGlobal2: the criteria filter. The user lists criteria rows (connector, field,
// operator, values); on OK they become the condition part of the query's text after the WHERE
// marker, the new text is tried with an always-false condition, and the query reopens on it.
#pragma once

#include <vector>

#include "forms/criteria_filter_dialog.h"
#include "forms/db_combo_box.h"
#include "forms/db_ctrl_grid.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/oracle/value.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/ui/speed_button.h"

// A value edit of a criteria row, editable only while its operator takes that value.
class CriteriaValueEdit : public ui::TDBEdit {
    Q_OBJECT
  public:
    CriteriaValueEdit(QWidget* parent, const QString& name, std::function<bool()> takesValue);
    // Follows a change of the row's operator.
    void operatorChanged() { EditingChanged(); }

  protected:
    void setEditable(bool editable) override;

  private:
    std::function<bool()> takesValue_;
};

class TF_FiltroGlobal2 : public ui::TForm, public CriteriaFilterDialog {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr, const QString& name = "F_FiltroGlobal2");
    ~TF_FiltroGlobal2() override;

    // The criteria rows, only in memory: an always-empty selection with cached updates whose
    // update statements are comments.
    db::TQuery Q_Criterio{"Q_Criterio"};
    db::TUpdateSQL Upd_Criterio;
    db::TDataSource DS_Criterio{&Q_Criterio};
    db::TQuery QryTeste{"QryTeste"};

    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TPanel* DBNavigator1;  // insert and delete only
    ui::TSpeedButton* NavInsert;
    ui::TSpeedButton* NavDelete;
    TDBCtrlGrid* DBCtrlGrid1;
    TDBComboBox* DBComboBox3;    // CONECTOR
    TDBComboBox* DBComboBox1;    // CAMPO
    TDBComboBox* DBComboBox2;    // OPERADOR
    CriteriaValueEdit* DBEdit1;  // VALOR1
    CriteriaValueEdit* DBEdit2;  // VALOR2

    bool OK = false;  // the last run applied a filter

    // Runs the dialog for the query; on OK with valid criteria rewrites and reopens it.
    void Filtro(db::TQuery& MTable) override;
    db::TDataSet& criteria() override { return Q_Criterio; }
    bool ok() const override { return OK; }

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void Q_CriterioNewRecord(db::TDataSet& dataSet);
    void OperadorChange(db::TField& field);

  private:
    bool TestaSQL(const QStringList& test);
    QString currentOperator() const;

    QString CampoDefault;
    std::vector<ora::Value> ParametersValues;
};
