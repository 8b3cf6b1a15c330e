// Engine sessions: the registry of sessions and databases, and the connections a session owns
// (see session.h).
#include "platform/db/session.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/text.h"

namespace db {

namespace {
std::vector<TSession*>& sessions() {
    static std::vector<TSession*> list;
    return list;
}
}  // namespace

std::vector<TDatabase*>& allDatabases() {
    static std::vector<TDatabase*> list;
    return list;
}

TSession::TSession(std::string sessionName) : name_(std::move(sessionName)) {
    for (auto* session : sessions())
        if (sameText(session->name_, name_))
            throw EDatabaseError("Duplicate session name '" + name_ + "'");
    sessions().push_back(this);
}

TSession::~TSession() {
    while (!connections_.empty())
        connections_.back()->owner().Close();
    auto& list = sessions();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<TDatabase*> TSession::Databases() const {
    std::vector<TDatabase*> result;
    for (auto* database : allDatabases())
        if (sameText(database->SessionName, name_))
            result.push_back(database);
    return result;
}

TDatabase* TSession::FindDatabase(const std::string& databaseName) const {
    TDatabase* found = nullptr;
    for (auto* database : allDatabases()) {
        if (!sameText(database->DatabaseName, databaseName) ||
            !sameText(database->SessionName, name_))
            continue;
        if (database->Connected())
            return database;
        if (!found)
            found = database;
    }
    return found;
}

Connection& TSession::openConnection(std::unique_ptr<ora::Session> server, TDatabase& owner) {
    connections_.push_back(std::make_unique<Connection>(*this, std::move(server), owner));
    return *connections_.back();
}

void TSession::closeConnection(Connection& connection) {
    auto adopters = connection.adopters_;
    for (auto* adopter : adopters)
        adopter->Close();
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const auto& held) { return held.get() == &connection; });
    if (it != connections_.end())
        connections_.erase(it);
}

TSession& Session() {
    static TSession defaultSession("Default");
    return defaultSession;
}

TSession* FindSession(const std::string& sessionName) {
    if (sameText(sessionName, "Default"))
        Session();
    for (auto* session : sessions())
        if (sameText(session->SessionName(), sessionName))
            return session;
    return nullptr;
}

TSession& SessionByName(const std::string& sessionName) {
    if (auto* session = FindSession(sessionName))
        return *session;
    throw EDatabaseError("Session name '" + sessionName + "' not found");
}

}  // namespace db
