// TQuery: a dataset over one SQL statement, run on the database its DatabaseName names (found
// without regard to case among the databases of its engine session, and connected by itself
// when needed). Changing the text closes the query, joins its lines into the statement it runs
// and rebuilds its parameters; a parameter whose name remains keeps its value.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/db/strings.h"

namespace db {

class TQuery : public TDataSet {
  public:
    explicit TQuery(std::string name = {});
    ~TQuery() override;

    std::string DatabaseName;
    std::string SessionName = "Default";
    TStrings SQL;

    TParams& Params() { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }

    // Runs the text as a statement or block that returns no rows.
    void ExecSQL();

    TDatabase& Database() override;

  protected:
    std::unique_ptr<ora::Cursor> openCursor() override;

  private:
    std::unique_ptr<ora::Cursor> run();
    TParams params_;
    std::string text_;  // the lines of SQL joined, as of their last change
};

}  // namespace db
