// Queries: the SQL text, its parameters and running it on the named database (see query.h).
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"

namespace db {

TQuery::TQuery(std::string name) : TDataSet(std::move(name)) {
    SQL.OnChanging = [this] { Close(); };
    SQL.OnChange = [this] {
        std::string text;
        for (const auto& line : SQL.lines()) {
            text += line;
            text += '\n';
        }
        text_ = std::move(text);
        params_.parse(text_);
    };
}

TQuery::~TQuery() {
    SQL.OnChanging = nullptr;
    SQL.OnChange = nullptr;
}

TDatabase& TQuery::Database() {
    TDatabase* database = SessionByName(SessionName).FindDatabase(DatabaseName);
    if (!database)
        throw EDatabaseError(errorPrefix() + "Unknown database '" + DatabaseName + "'");
    return *database;
}

std::unique_ptr<ora::Cursor> TQuery::run() {
    return Database().Execute(text_, params_.binds());
}

std::unique_ptr<ora::Cursor> TQuery::openCursor() {
    auto cursor = run();
    if (cursor->columns().empty())
        throw EDatabaseError(errorPrefix() + "The statement returns no result set");
    return cursor;
}

void TQuery::ExecSQL() {
    run();
}

}  // namespace db
