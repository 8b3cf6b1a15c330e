// The criteria filter dialog as the list window drives it. The dialog registers its factory here
// when it is linked in; until then the list window's Filter button has nothing to open.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/query.h"

class CriteriaFilterDialog {
  public:
    virtual ~CriteriaFilterDialog() = default;
    virtual db::TDataSet& criteria() = 0;        // the dialog's criteria rows
    virtual void Filtro(db::TQuery& table) = 0;  // runs the dialog; may rewrite and reopen table
    virtual bool ok() const = 0;                 // the last run applied a filter
};

using CriteriaFilterFactory = std::function<std::unique_ptr<CriteriaFilterDialog>(QWidget* owner)>;
void setCriteriaFilterFactory(CriteriaFilterFactory factory);
const CriteriaFilterFactory& criteriaFilterFactory();
