// The criteria filter dialog as the list window drives it, apart from the dialog's own window.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/db/query.h"

class CriteriaFilterDialog {
  public:
    virtual ~CriteriaFilterDialog() = default;
    virtual db::TDataSet& criteria() = 0;        // the dialog's criteria rows
    virtual void Filtro(db::TQuery& table) = 0;  // runs the dialog; may rewrite and reopen table
    virtual bool ok() const = 0;                 // the last run applied a filter
};

std::unique_ptr<CriteriaFilterDialog> newCriteriaFilterDialog(QWidget* owner);
