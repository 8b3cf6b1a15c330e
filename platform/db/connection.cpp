// Connection handles and the in-process server registry (see connection.h).
#include "platform/db/connection.h"

#include <algorithm>
#include <map>

#include "platform/db/errors.h"
#include "platform/db/text.h"

namespace db {

Connection::Connection(TSession& session, std::unique_ptr<ora::Session> server, TDatabase& owner)
    : session_(session), server_(std::move(server)), owner_(owner) {}

void Connection::StartTransaction() {
    if (InTransaction())
        throw EDatabaseError("A transaction is already active");
    server_->beginTransaction();
}

void Connection::Commit() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    server_->commit();
    endTransaction(true);
}

void Connection::Rollback() {
    if (!InTransaction())
        throw EDatabaseError("No transaction is active");
    server_->rollback();
    endTransaction(false);
}

void Connection::addTransactionListener(TransactionListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void Connection::removeTransactionListener(TransactionListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void Connection::endTransaction(bool committed) {
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto* listener : listeners)
        listener->transactionEnded(committed);
}

namespace {
std::map<std::string, std::shared_ptr<ora::Installation>>& servers() {
    static std::map<std::string, std::shared_ptr<ora::Installation>> registry;
    return registry;
}
}  // namespace

void registerServer(const std::string& serverName,
                    std::shared_ptr<ora::Installation> installation) {
    servers()[upperCase(serverName)] = std::move(installation);
}

void unregisterServer(const std::string& serverName) {
    servers().erase(upperCase(serverName));
}

std::shared_ptr<ora::Installation> findServer(const std::string& serverName) {
    auto it = servers().find(upperCase(serverName));
    return it == servers().end() ? nullptr : it->second;
}

}  // namespace db
