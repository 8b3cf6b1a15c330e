// The embedded server as the tests of every layer reach it through the data-access layer: an
// installation registered under a server name for the helper's life, databases of the test that
// connect to it by themselves, and statements run beside the code under test on the session of
// the database connected last. Fixtures derive from it (next to ::testing::Test) and keep their
// databases as members, which close before the name is unregistered.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/oracle/server.h"

class TestServer {
  public:
    TestServer(std::string name, std::shared_ptr<ora::Installation> installation);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Connects the database to this server by itself, without a login dialog, as the user when
    // one is given (closing it first when it is connected); exec and scalar then run on its
    // session.
    void connect(db::TDatabase& database, const std::string& user = {});

    // The session of the database connected last, on which exec and scalar run.
    ora::Session& session() const;
    void exec(const std::string& sql, const ora::Binds& binds = {}) const;
    // The first column of the first row; null when there is no row.
    ora::Value scalar(const std::string& sql, const ora::Binds& binds = {}) const;

    const std::string serverName;
    const std::shared_ptr<ora::Installation> installation;

  private:
    db::TDatabase* statements_ = nullptr;
};
