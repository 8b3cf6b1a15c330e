// Oracle's rule for grouped queries, checked on the parsed query: what it gives, keeps (HAVING)
// or orders by is a grouped expression, an aggregate, a constant or a column of an outer query.
#pragma once

#include <vector>

#include "platform/oracle/ast.h"
#include "platform/oracle/sql_writer.h"

namespace ora {

// `sources` are the query's own FROM sources. Raises ORA-00979 for a GROUP BY query, ORA-00937
// for a query grouped by its aggregates alone.
void checkGrouping(const Select& s, const std::vector<Source>& sources);

}  // namespace ora
