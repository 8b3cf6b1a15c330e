// Reading the user's rights with one temporary query on the module's alias.
#include "forms/user_rights.h"

#include "platform/db/query.h"

UserRights readUserRights() {
    db::TQuery rights("Q_Direitos");
    rights.DatabaseName = "Data_Base";
    rights.SQL.SetText(
        "SELECT NVL(zelna.pkg_zelna.get_NO_INSERT,0) NO_INSERT, "
        "NVL(zelna.pkg_zelna.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zelna.pkg_zelna.get_NO_DELETE,0) NO_DELETE from DUAL");
    rights.Open();
    // A right is refused only when its column holds a number equal to 1. NVL turns null into 0,
    // which allows.
    auto refused = [&](const char* column) {
        const ora::Value value = rights.FieldByName(column).Value();
        return value.kind() == ora::Kind::Number && value.number() == 1;
    };
    // The values follow the struct's field order: insert, update, delete.
    return {refused("NO_INSERT"), refused("NO_UPDATE"), refused("NO_DELETE")};
}
