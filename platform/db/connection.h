// Connection: the engine-level handle of one open server session. An engine session (TSession)
// owns it; the TDatabase that opened it is its owner, and other databases of the same engine
// session may adopt it (the host hands its handle to the module this way). Closing the owner
// releases every adopter first; an adopter's release never closes the connection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/oracle/server.h"

namespace db {

class TDatabase;
class TSession;

// Told when the connection's transaction ends (datasets keep what they applied inside it).
class TransactionListener {
  public:
    virtual void transactionEnded(bool committed) = 0;

  protected:
    ~TransactionListener() = default;
};

class Connection {
  public:
    Connection(TSession& session, std::unique_ptr<ora::Session> server, TDatabase& owner);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    TSession& session() const { return session_; }
    TDatabase& owner() const { return owner_; }
    ora::Session& server() { return *server_; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return server_->inTransaction(); }

    void addTransactionListener(TransactionListener& listener);
    void removeTransactionListener(TransactionListener& listener);

  private:
    friend class TDatabase;
    friend class TSession;
    void endTransaction(bool committed);

    TSession& session_;
    std::unique_ptr<ora::Session> server_;
    TDatabase& owner_;
    std::vector<TDatabase*> adopters_;
    std::vector<TransactionListener*> listeners_;
};

// Installations a database may name in its SERVER NAME parameter, registered in-process.
void registerServer(const std::string& serverName, std::shared_ptr<ora::Installation> installation);
void unregisterServer(const std::string& serverName);
std::shared_ptr<ora::Installation> findServer(const std::string& serverName);

}  // namespace db
