// Queries of the shared computations on the shared connection.
#include "bulletin/module_query.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"

namespace bulletin {

QueryRows runOnSharedConnection(std::string_view sql, const ora::Binds& binds) {
    db::TQuery query;
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(std::string(sql));
    bindParams(query, binds);
    query.Open();
    return rowsOf(query);
}

void bindParams(db::TQuery& query, const ora::Binds& binds) {
    for (int i = 0; i < query.ParamCount(); ++i) {
        db::TParam& param = query.Params()[i];
        const auto bound = binds.find(param.Name);
        if (bound == binds.end())
            throw db::EDatabaseError("Parameter '" + param.Name + "' has no value");
        param.SetValue(bound->second);
    }
}

QueryRows rowsOf(db::TDataSet& dataSet) {
    std::vector<std::string> columns;
    columns.reserve(static_cast<std::size_t>(dataSet.FieldCount()));
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        columns.push_back(dataSet.Fields(i).FieldName);
    std::vector<std::vector<ora::Value>> rows;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        std::vector<ora::Value>& row = rows.emplace_back();
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            row.push_back(dataSet.Fields(i).Value());
    }
    return QueryRows(std::move(columns), std::move(rows));
}

}  // namespace bulletin
