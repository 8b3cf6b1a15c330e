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

void TUpdateSQL::Apply(TUpdateKind kind) {
    if (!DataSet)
        throw EDatabaseError("Update object has no dataset");
    std::string text;
    for (const auto& line : SQL(kind).lines())
        text += line + "\n";
    if (onlyComments(text))
        return;
    ora::Binds binds;
    for (const auto& name : parameterNames(text)) {
        const bool old = name.size() > 4 && sameText(name.substr(0, 4), "OLD_");
        if (TField* oldField = old ? DataSet->FindField(name.substr(4)) : nullptr)
            binds.emplace(name, oldField->OldValue());
        else
            binds.emplace(name, DataSet->FieldByName(name).Value());
    }
    auto cursor = DataSet->activeDatabase().Execute(text, binds);
    if (kind != ukInsert && !isBlock(text) && cursor->rowsAffected() == 0)
        throw EDatabaseError("Update failed");
}

}  // namespace db
