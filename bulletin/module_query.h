// The bulletin's shared computations on the module's side: their queries run on the shared
// connection ("Data_Base"), each in a temporary query freed once its rows are read.
#pragma once

#include "bulletin_figures/query_rows.h"
#include "platform/db/query.h"

namespace bulletin {

// Runs the query on the shared connection.
QueryRows runOnSharedConnection(std::string_view sql, const ora::Binds& binds);

// Gives every parameter of the query its value from `binds`; an error names one that is missing.
void bindParams(db::TQuery& query, const ora::Binds& binds);

// The rows of an open dataset, from its first; the dataset is left past its last row.
QueryRows rowsOf(db::TDataSet& dataSet);

}  // namespace bulletin
