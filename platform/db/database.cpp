// Databases: connecting by itself, adopting and releasing handles, transactions and the datasets
// open on the database (see database.h).
#include "platform/db/database.h"

#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/db/text.h"

namespace db {

TDatabase::TDatabase(std::string databaseName, std::string sessionName)
    : DatabaseName(std::move(databaseName)), SessionName(std::move(sessionName)) {
    Params.OnChanging = [this] {
        if (connection_)
            throw EDatabaseError(errorPrefix() +
                                 "Cannot change the parameter list while a handle is held");
    };
    allDatabases().push_back(this);
}

TDatabase::~TDatabase() {
    Close();
    auto& list = allDatabases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::string TDatabase::errorPrefix() const {
    return DatabaseName.empty() ? std::string() : DatabaseName + ": ";
}

TSession& TDatabase::session() const {
    return SessionByName(SessionName);
}

const FormatSettings& TDatabase::formatSettings() const {
    return formatSettings_ != nullptr ? *formatSettings_ : db::formatSettings();
}

Connection& TDatabase::connection() {
    if (!connection_)
        throw EDatabaseError(errorPrefix() + "Cannot perform this operation on a closed database");
    return *connection_;
}

void TDatabase::Open() {
    if (!connection_)
        connectByItself();
}

void TDatabase::connectByItself() {
    TSession& owner = session();
    checkUniqueName();
    TStrings login = Params;
    if (LoginPrompt && OnLogin)
        OnLogin(*this, login);
    const std::string serverName = trim(login.Values("SERVER NAME"));
    if (serverName.empty())
        throw EDatabaseError(errorPrefix() + "SERVER NAME is missing from the parameter list");
    auto installation = findServer(serverName);
    if (!installation)
        installation = ora::Installation::open(serverName);
    std::string user = trim(login.Values("USER NAME"));
    auto server = std::make_unique<ora::Session>(installation, user.empty() ? "ZELNA" : user);
    connection_ = &owner.openConnection(std::move(server), *this);
    if (AfterConnect)
        AfterConnect(*this);
}

void TDatabase::checkUniqueName() const {
    if (DatabaseName.empty())
        return;  // no query can name it
    for (auto* other : session().Databases())
        if (other != this && other->Connected() && sameText(other->DatabaseName, DatabaseName))
            throw EDatabaseError("Duplicate database name '" + DatabaseName + "'");
}

void TDatabase::Close() {
    if (!connection_)
        return;
    CloseDataSets();
    if (BeforeDisconnect)
        BeforeDisconnect(*this);
    Connection& held = *connection_;
    if (adopted()) {
        forgetConnection();
    } else {
        connection_ = nullptr;
        held.session().closeConnection(held);
    }
}

void TDatabase::forgetConnection() {
    auto& adopters = connection_->adopters_;
    adopters.erase(std::remove(adopters.begin(), adopters.end(), this), adopters.end());
    connection_ = nullptr;
}

void TDatabase::SetHandle(Connection* handle) {
    if (handle == connection_)
        return;
    if (!handle) {
        Close();
        return;
    }
    if (connection_)
        throw EDatabaseError(errorPrefix() + "Cannot perform this operation on an open database");
    if (&handle->session() != &session())
        throw EDatabaseError("Database handle owned by a different session");
    checkUniqueName();
    connection_ = handle;
    handle->adopters_.push_back(this);
}

std::unique_ptr<ora::Cursor> TDatabase::Execute(const std::string& sql, const ora::Binds& binds) {
    Open();
    Connection& held = connection();
    if (held.session().OnStatement)
        held.session().OnStatement(sql, binds);
    return held.server().execute(sql, binds);
}

std::unique_ptr<ora::Cursor> TDatabase::Execute(const std::string& sql,
                                                std::span<const ora::HeldBind> binds) {
    Open();
    Connection& held = connection();
    if (held.session().OnStatement) {
        ora::Binds seen;
        for (const ora::HeldBind& bind : binds)
            seen.emplace(std::string(bind.name), *bind.value);
        held.session().OnStatement(sql, seen);
    }
    return held.server().execute(sql, binds);
}

void TDatabase::StartTransaction() {
    connection().StartTransaction();
}
void TDatabase::Commit() {
    connection().Commit();
}
void TDatabase::Rollback() {
    connection().Rollback();
}
bool TDatabase::InTransaction() const {
    return connection_ && connection_->InTransaction();
}

void TDatabase::CloseDataSets() {
    auto open = dataSets_;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        (*it)->Close();
}

void TDatabase::attach(TDataSet& dataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), &dataSet) == dataSets_.end())
        dataSets_.push_back(&dataSet);
}

void TDatabase::detach(TDataSet& dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), &dataSet), dataSets_.end());
}

}  // namespace db
