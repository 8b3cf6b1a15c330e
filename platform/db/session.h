// TSession: an engine session. It owns the connections its databases open and finds a database
// by its DatabaseName without regard to case. The process has one default session, "Default";
// host and module share it because they share this library.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace db {

class TSession {
  public:
    explicit TSession(std::string sessionName);  // EDatabaseError for a name already in use
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    const std::string& SessionName() const { return name_; }

    // Told of every statement the session's databases send to the server, with its values (the
    // engine's SQL monitor; tests read what was run through it).
    std::function<void(const std::string& sql, const ora::Binds& binds)> OnStatement;

    // The databases whose SessionName names this session, in order of creation.
    std::vector<TDatabase*> Databases() const;
    TDatabase* FindDatabase(const std::string& databaseName) const;

  private:
    friend class TDatabase;
    Connection& openConnection(std::unique_ptr<ora::Session> server, TDatabase& owner);
    void closeConnection(Connection& connection);

    std::string name_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

// Every database of the process, in order of creation.
std::vector<TDatabase*>& allDatabases();

TSession& Session();  // the default session
TSession* FindSession(const std::string& sessionName);
TSession& SessionByName(const std::string& sessionName);  // EDatabaseError when unknown

}  // namespace db
