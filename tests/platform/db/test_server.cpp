// Registering the test's installation, connecting databases to it and running statements.
#include "tests/platform/db/test_server.h"

#include <stdexcept>
#include <utility>

#include "platform/db/connection.h"

TestServer::TestServer(std::string name, std::shared_ptr<ora::Installation> installation)
    : serverName(std::move(name)), installation(std::move(installation)) {
    db::registerServer(serverName, this->installation);
}

TestServer::~TestServer() {
    db::unregisterServer(serverName);
}

void TestServer::connect(db::TDatabase& database, const std::string& user) {
    database.Close();
    database.LoginPrompt = false;
    database.Params.SetText("SERVER NAME=" + serverName +
                            (user.empty() ? std::string() : "\nUSER NAME=" + user));
    database.Open();
    statements_ = &database;
}

void TestServer::exec(const std::string& sql, const ora::Binds& binds) const {
    session().execute(sql, binds);
}

ora::Value TestServer::scalar(const std::string& sql, const ora::Binds& binds) const {
    auto cursor = session().execute(sql, binds);
    return cursor->next() ? cursor->value(0) : ora::Value();
}

ora::Session& TestServer::session() const {
    if (statements_ == nullptr)
        throw std::logic_error("no database was connected to the test server " + serverName);
    return statements_->connection().server();
}
