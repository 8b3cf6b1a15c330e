// TUpdateSQL: the modify, insert and delete statements that write a dataset's cached changes.
// In them :FIELD stands for the record's new value of FIELD and :OLD_FIELD for the value the
// database holds. A statement that is only comments changes nothing. A modify or delete that
// touches no row fails with "Update failed" (the row is no longer what the cache read).
#pragma once

#include <string>
#include <vector>

#include "platform/db/strings.h"
#include "platform/db/types.h"

namespace db {

class TDataSet;

class TUpdateSQL {
  public:
    TUpdateSQL() = default;
    ~TUpdateSQL();  // its dataset is left without an update object
    TUpdateSQL(const TUpdateSQL&) = delete;
    TUpdateSQL& operator=(const TUpdateSQL&) = delete;

    TStrings ModifySQL, InsertSQL, DeleteSQL;
    TDataSet* DataSet = nullptr;  // set by TDataSet::SetUpdateObject

    TStrings& SQL(TUpdateKind kind);
    // Runs the statement of that kind for the dataset's record being written (or current).
    void Apply(TUpdateKind kind);

  private:
    // A statement's lines joined and its parameters, made again when its lines are no longer
    // those it was made of.
    struct Statement {
        std::vector<std::string> lines;
        std::string text;
        std::vector<std::string> names;
        bool onlyComments = true;
        bool block = false;  // BEGIN or DECLARE first
    };
    const Statement& statement(TUpdateKind kind);

    Statement modify_, insert_, delete_;
};

}  // namespace db
