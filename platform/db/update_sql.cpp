// Update statements of cached updates (see update_sql.h).
#include "platform/db/update_sql.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/params.h"
#include "platform/db/text.h"

namespace db {

TUpdateSQL::~TUpdateSQL() {
    if (DataSet && DataSet->UpdateObject() == this)
        DataSet->SetUpdateObject(nullptr);
}

TStrings& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
        case ukModify:
            return ModifySQL;
        case ukInsert:
            return InsertSQL;
        case ukDelete:
            break;
    }
    return DeleteSQL;
}

namespace {
bool isBlock(const std::string& sql) {
    const std::string head = upperCase(trim(sql).substr(0, 7));
    return head.rfind("BEGIN", 0) == 0 || head.rfind("DECLARE", 0) == 0;
}
}  // namespace

const TUpdateSQL::Statement& TUpdateSQL::statement(TUpdateKind kind) {
    Statement& st = kind == ukModify ? modify_ : kind == ukInsert ? insert_ : delete_;
    const std::vector<std::string>& lines = SQL(kind).lines();
    if (st.lines == lines)
        return st;
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    st.onlyComments = onlyComments(text);
    st.names = parameterNames(text);
    st.block = isBlock(text);
    st.text = std::move(text);
    st.lines = lines;
    return st;
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    if (!DataSet)
        throw EDatabaseError("Update object has no dataset");
    const Statement& st = statement(kind);
    if (st.onlyComments)
        return;
    std::vector<ora::Value> values;
    values.reserve(st.names.size());
    for (const auto& name : st.names) {
        const bool old = name.size() > 4 && sameText(std::string_view(name).substr(0, 4), "OLD_");
        if (TField* oldField = old ? DataSet->FindField(name.substr(4)) : nullptr)
            values.push_back(oldField->OldValue());
        else
            values.push_back(DataSet->FieldByName(name).Value());
    }
    std::vector<ora::HeldBind> binds;
    binds.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        binds.push_back({st.names[i], &values[i]});
    auto cursor = DataSet->activeDatabase().Execute(st.text, binds);
    if (kind != ukInsert && !st.block && cursor->rowsAffected() == 0)
        throw EDatabaseError("Update failed");
}

}  // namespace db
