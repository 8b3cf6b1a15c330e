// The rows a session keeps in the session tables (the host's hand-over rows, the pending
// accounting inconsistencies) are its own from its first statement, whatever the session does
// first: no other session sees them, and they go with the session, never into the data file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/oracle/server.h"
#include "platform/oracle/sqlite_handles.h"
#include "server/installation.h"
#include "server/routine_support.h"

namespace {

using server::firstValue;

// Hands the host's four session parameters over, the language among them, and records a pending
// inconsistency, as a host and the module do.
void writeSessionRows(ora::Session& session, const std::string& language) {
    const char* const names[] = {"SERVER NAME", "USER NAME", "DEFAULT COMPANY", "LANGUAGE"};
    int position = 0;
    for (const char* name : names)
        session.execute(
            "INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :P)",
            {{"N", std::string("*BDE*") + name},
             {"C", std::string(name) == "LANGUAGE" ? language : "x"},
             {"P", ++position}});
    session.execute(
        "INSERT INTO ZELNA_FIS.INCONSISTENCIA_PENDENTE (ID_INCONSISTENCIA_PENDENTE, USUARIO,"
        " CODIGO_EMPRESA, DATA, DESCRICAO_ERRO) VALUES (1, 'ZELNA', 1, TRUNC(SYSDATE),"
        " 'Conta contábil não informada')");
}

// What the session sees of the session tables: "hand-over rows/language/inconsistencies".
std::string seen(ora::Session& session) {
    const auto count = [&session](const char* sql) {
        return std::to_string(static_cast<int>(firstValue(session, sql).number()));
    };
    const ora::Value language =
        firstValue(session, "SELECT C_VALUE FROM ZELNA.ZELNA_SESSION WHERE NAME = '*BDE*LANGUAGE'");
    return count("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION") + "/" +
           (language.isNull() ? std::string("none") : std::string(language.text())) + "/" +
           count("SELECT COUNT(*) FROM ZELNA_FIS.INCONSISTENCIA_PENDENTE");
}

// The rows the data file itself holds in a table, read with the storage engine alone.
int rowsInFile(const std::string& file, const char* table) {
    ora::SqliteConnection db;
    sqlite3_open_v2(file.c_str(), db.receive(), SQLITE_OPEN_READONLY, nullptr);
    ora::SqliteStatement stmt;
    sqlite3_prepare_v2(db.get(), ("SELECT COUNT(*) FROM \"" + std::string(table) + "\"").c_str(),
                       -1, stmt.receive(), nullptr);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

TEST(SessionRows, AreTheSessionsOwnWhateverItDoesFirst) {
    using First = std::function<void(ora::Session&)>;
    const struct {
        const char* what;
        First first;  // before the rows are written in the session's transaction
    } cases[] = {
        {"a transaction begun before any statement", [](ora::Session&) {}},
        {"a commit with nothing to commit, then a transaction",
         [](ora::Session& s) { s.commit(); }},
        {"a rollback with nothing to roll back, then a transaction",
         [](ora::Session& s) { s.rollback(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelna-session-rows-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        const std::string directory = pattern + "/data";
        server::createInstallation(directory);
        {
            auto installation = server::openInstallation(directory);
            // Two hosts on the installation, each handing its own session over.
            ora::Session first(installation), second(installation);
            for (auto [session, language] : {std::pair{&first, "2"}, std::pair{&second, "3"}}) {
                c.first(*session);
                session->beginTransaction();
                writeSessionRows(*session, language);
                session->commit();
            }
            // After the commit the rows are still the session's, as the module reads them.
            EXPECT_EQ(seen(first), "4/2/1");
            EXPECT_EQ(seen(second), "4/3/1");
            ora::Session third(installation);
            EXPECT_EQ(seen(third), "0/none/0");
        }
        for (const char* table : {"ZELNA.ZELNA_SESSION", "ZELNA_FIS.INCONSISTENCIA_PENDENTE"})
            EXPECT_EQ(rowsInFile(directory + "/zelna.db", table), 0) << table;
        std::filesystem::remove_all(pattern);
    }
}

}  // namespace
