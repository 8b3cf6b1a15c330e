// Databases: connecting by itself, adopting and releasing the host's handle, the refusal of a
// handle of another engine session, the parameter list guard and transactions.
#include "platform/db/database.h"

#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "tests/platform/db/fixture.h"

namespace {

using DatabaseTest = DbFixture;

// data starts on the host's adopted handle, so it is closed first; that releases the handle, which
// its parameter list needs before it may change, and leaves data to connect by itself from SERVER
// NAME and USER NAME.
TEST_F(DatabaseTest, ConnectsByItselfFromItsParametersAndRunsAfterConnectThen) {
    data.Close();
    data.LoginPrompt = false;
    data.Params.Add("SERVER NAME=testsrv");
    data.Params.Add("USER NAME=OPERADOR");
    int connects = 0;
    std::string seenUser;
    // Runs when the query's Open makes data connect; inside it the connection is already live, and
    // it records the user the server connection reports.
    data.AfterConnect = [&](db::TDatabase& database) {
        ++connects;
        EXPECT_TRUE(database.Connected());
        // a query on the alias already runs on the new connection
        auto q = query("SELECT COUNT(*) N FROM ZELNA.ITEM");
        q->Open();
        EXPECT_EQ(q->FieldByName("N").AsInteger(), 3);
        seenUser = database.connection().server().user();
    };
    auto q = query("SELECT NOME FROM ZELNA.ITEM WHERE ID = 2");
    q->Open();  // the query needs the database: it connects by itself
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "VACA");
    // One connection, as the user from the parameters, on a handle of its own rather than the
    // host's.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(seenUser, "OPERADOR");
    EXPECT_FALSE(data.adopted());
    EXPECT_NE(data.Handle(), host.Handle());
}

TEST_F(DatabaseTest, AdoptingRunsNoAfterConnectAndSharesTheHostsConnection) {
    data.Close();
    int connects = 0;
    data.AfterConnect = [&](db::TDatabase&) { ++connects; };
    // Adopting connects data at once without calling AfterConnect, so connects ends at 0.
    data.SetHandle(host.Handle());
    EXPECT_TRUE(data.Connected());
    EXPECT_TRUE(data.adopted());
    host.StartTransaction();
    EXPECT_TRUE(data.InTransaction());  // one server session, one transaction
    auto q = query("INSERT INTO ZELNA.ITEM (ID, NOME) VALUES (9, 'TOURO')");
    q->ExecSQL();
    // The row inserted through data is undone by the host's rollback, leaving the fixture's three
    // rows.
    host.Rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
    EXPECT_EQ(connects, 0);
}

TEST_F(DatabaseTest, ReleasingAnAdoptedHandleClosesItsDataSetsButNotTheHostsConnection) {
    auto q = query("SELECT * FROM ZELNA.ITEM");
    q->Open();
    db::Connection* handle = host.Handle();
    // Releasing with nullptr closes the query open on data, while the host keeps the same
    // connection object; adopting again lets the query reopen.
    data.SetHandle(nullptr);
    EXPECT_FALSE(data.Connected());
    EXPECT_FALSE(q->Active());
    EXPECT_TRUE(host.Connected());
    EXPECT_EQ(host.Handle(), handle);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 3);
    data.SetHandle(handle);  // adopted again, as after the session hand-over
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(DatabaseTest, ClosingTheOwnerReleasesItsAdopters) {
    // Closing the owner also clears the handle that data adopted in the fixture.
    host.Close();
    EXPECT_FALSE(data.Connected());
    EXPECT_EQ(data.Handle(), nullptr);
}

TEST_F(DatabaseTest, RefusesAHandleOfAnotherEngineSession) {
    db::TSession other("Other");
    db::TDatabase foreign("Data_Base", "other");
    try {
        // foreign belongs to the session named other, and the host's handle is not of that
        // session, so adoption is refused and neither database changes.
        foreign.SetHandle(host.Handle());
        FAIL() << "adopted a handle of another session";
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    EXPECT_FALSE(foreign.Connected());
    EXPECT_TRUE(host.Connected());
}

TEST_F(DatabaseTest, ParameterListChangesOnlyWhileNoHandleIsHeld) {
    // data holds the adopted handle and host holds its own, so each change is refused and the list
    // stays empty; once released, SetText splits on CRLF into two entries, Values ignores case,
    // and the entries stay after adopting again.
    EXPECT_THROW(data.Params.Add("LANGUAGE=2"), db::EDatabaseError);
    EXPECT_THROW(data.Params.SetText("LANGUAGE=2"), db::EDatabaseError);
    EXPECT_THROW(host.Params.SetText(""), db::EDatabaseError);
    EXPECT_EQ(data.Params.Count(), 0);
    data.SetHandle(nullptr);
    data.Params.SetText("LANGUAGE=2\r\nDEFAULT COMPANY=1\r\n");
    EXPECT_EQ(data.Params.Values("language"), "2");
    EXPECT_EQ(data.Params.Count(), 2);
    data.SetHandle(host.Handle());
    EXPECT_EQ(data.Params.Values("DEFAULT COMPANY"), "1");
}

TEST_F(DatabaseTest, AdoptingWhileConnectedOrUnderATakenNameIsRefused) {
    db::TDatabase second("DATA_BASE");
    // DATA_BASE differs from the fixture's Data_Base only in case and counts as the same name;
    // databases without a name may both adopt one handle.
    EXPECT_THROW(second.SetHandle(host.Handle()), db::EDatabaseError);  // the name is taken
    db::TDatabase unnamed, alsoUnnamed;
    unnamed.SetHandle(host.Handle());
    alsoUnnamed.SetHandle(host.Handle());
    db::TDatabase other("Other");
    other.LoginPrompt = false;
    other.Params.Add("SERVER NAME=TESTSRV");
    other.Open();
    // data already holds the host's handle, so another connection's handle is refused and the old
    // one is kept.
    EXPECT_THROW(data.SetHandle(other.Handle()), db::EDatabaseError);
    EXPECT_EQ(data.Handle(), host.Handle());
}

TEST_F(DatabaseTest, AFailingAfterConnectReachesTheOpenerAndLeavesTheConnectionOpen) {
    data.Close();
    data.LoginPrompt = false;
    data.Params.Add("SERVER NAME=TESTSRV");
    // The handler's failure on an unknown table reaches the caller of Open as error 942, while the
    // connection it made stays open and the query stays closed.
    data.AfterConnect = [&](db::TDatabase&) {
        auto q = query("SELECT * FROM ZELNA.NO_SUCH_TABLE");
        q->Open();
    };
    auto q = query("SELECT * FROM ZELNA.ITEM");
    try {
        q->Open();
        FAIL() << "the failure of the handler was lost";
    } catch (const ora::Error& e) {
        EXPECT_EQ(e.code(), 942);
        EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos);
    }
    EXPECT_TRUE(data.Connected());
    EXPECT_FALSE(q->Active());
}

TEST_F(DatabaseTest, ConnectingByItselfNeedsAServerName) {
    data.Close();
    data.LoginPrompt = false;
    // Without SERVER NAME among the parameters, opening fails and data stays disconnected.
    EXPECT_THROW(data.Open(), db::EDatabaseError);
    EXPECT_FALSE(data.Connected());
}

TEST_F(DatabaseTest, TheSessionsMonitorSeesEveryStatementWithItsValues) {
    std::vector<std::string> seen;
    db::Session().OnStatement = [&](const std::string& sql, const ora::Binds& binds) {
        std::string line = sql;
        for (const auto& [name, value] : binds)
            line += " " + name + "=" + (value.isNull() ? "null" : db::FloatToStr(value.number()));
        seen.push_back(line);
    };
    auto items = cachedItems();
    // Set after cachedItems, which writes the full update, so only VALOR and OLD_ID are bound;
    // each expected line is the statement text ending in a newline, then its binds, OLD_ID taking
    // the first row's ID 1.
    update.ModifySQL.SetText("UPDATE ZELNA.ITEM SET VALOR = :VALOR WHERE ID = :OLD_ID");
    items->Open();
    items->Edit();
    items->FieldByName("VALOR").SetAsFloat(7);
    items->ApplyUpdates();
    db::Session().OnStatement = nullptr;
    const std::vector<std::string> expected = {
        "SELECT ID, NOME, VALOR, DATA, FOTO FROM ZELNA.ITEM ORDER BY ID\n",
        "UPDATE ZELNA.ITEM SET VALOR = :VALOR WHERE ID = :OLD_ID\n VALOR=7 OLD_ID=1"};
    EXPECT_EQ(seen, expected);
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack) {
    data.StartTransaction();
    // A second start inside a transaction and a commit outside one both throw; the committed
    // insert makes four rows.
    EXPECT_THROW(data.StartTransaction(), db::EDatabaseError);
    query("INSERT INTO ZELNA.ITEM (ID, NOME) VALUES (9, 'TOURO')")->ExecSQL();
    data.Commit();
    EXPECT_FALSE(data.InTransaction());
    EXPECT_THROW(data.Commit(), db::EDatabaseError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ITEM").number(), 4);
}

}  // namespace
