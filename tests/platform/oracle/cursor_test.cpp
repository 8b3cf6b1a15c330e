// A client's query reads its rows from the engine as its cursor moves on: what it returns is still
// the data as it stood when it ran, whatever the session runs between two rows, and it fails where
// its rows fail, its first row at the statement itself.
#include <gtest/gtest.h>

#include <functional>

#include "platform/oracle/server.h"

namespace ora {
namespace {

class Cursors : public ::testing::Test {
  protected:
    void SetUp() override {
        installation = Installation::inMemory();
        installation->registerFunction("ZELNA.CONTA_A",
                                       [this](Session& s, const std::vector<Value>& args) {
                                           if (onCall)
                                               onCall(s, args.at(0).number());
                                           auto count = s.execute("SELECT COUNT(*) FROM ZELNA.A");
                                           count->next();
                                           return count->value(0);
                                       });
        session = std::make_unique<Session>(installation);
        session->execute("CREATE TABLE ZELNA.A (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30))");
        session->execute("CREATE SEQUENCE ZELNA.SQ_A");
        for (int id = 1; id <= 3; ++id)
            session->execute("INSERT INTO ZELNA.A VALUES (:ID, :NOME)",
                             {{"ID", id}, {"NOME", "nome de numero " + std::to_string(id)}});
    }

    // The ids the rest of a cursor gives, as "1,2,3".
    static std::string rest(Cursor& cursor) {
        std::string ids;
        while (cursor.next()) {
            if (!ids.empty())
                ids += ',';
            ids += std::to_string(static_cast<int>(cursor.value(0).number()));
        }
        return ids;
    }

    std::shared_ptr<Installation> installation;
    std::unique_ptr<Session> session;
    std::function<void(Session&, double)> onCall;
};

TEST_F(Cursors, AQueryGivesTheDataAsItStoodWhatEverTheSessionRunsBetweenItsRows) {
    const std::string sql = "SELECT ID, NOME FROM ZELNA.A ORDER BY ID";
    auto cursor = session->execute(sql);
    Session other(installation);
    other.execute("INSERT INTO ZELNA.A VALUES (7, 'outra')");
    ASSERT_TRUE(cursor->next());
    session->execute("DELETE FROM ZELNA.A WHERE ID = 2");
    EXPECT_EQ(cursor->value(1).text(), "nome de numero 1");  // the current row stays readable
    auto again = session->execute(sql);                      // the same statement, run again
    EXPECT_EQ(rest(*again), "1,3,7");
    session->beginTransaction();
    auto inTransaction = session->execute(sql);
    ASSERT_TRUE(inTransaction->next());
    session->execute("UPDATE ZELNA.A SET ID = ID + 10");
    session->rollback();
    EXPECT_EQ(rest(*inTransaction), "3,7");
    EXPECT_EQ(rest(*cursor), "2,3");
}

TEST_F(Cursors, ACursorOutlivesItsSession) {
    auto cursor = session->execute("SELECT ID, NOME FROM ZELNA.A ORDER BY ID");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(1), Value("nome de numero 1"));
    session.reset();
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0), Value(2));
    EXPECT_EQ(cursor->value(1), Value("nome de numero 2"));
    EXPECT_EQ(rest(*cursor), "3");
    EXPECT_FALSE(cursor->next());
    try {
        cursor->value(0);
        FAIL() << "read past the last row";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1002);
    }
}

TEST_F(Cursors, ARowFailsWhereItIsReachedAndTheFirstAtTheStatement) {
    const std::string failing = "SELECT 10 / (ID - 2) FROM ZELNA.A ORDER BY ID";
    const auto codeOf = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& e) {
            return e.code();
        }
        return 0;
    };
    EXPECT_EQ(codeOf([&] { session->execute(failing + " DESC"); }), 0);
    EXPECT_EQ(codeOf([&] { session->execute("SELECT 10 / (ID - 1) FROM ZELNA.A ORDER BY ID"); }),
              1476);
    for (const bool drained : {false, true}) {
        SCOPED_TRACE(drained ? "drained by another statement" : "read from the engine");
        auto cursor = session->execute(failing);
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0).number(), -10);
        if (drained)
            session->execute("SELECT COUNT(*) FROM ZELNA.A");
        EXPECT_EQ(codeOf([&] { cursor->next(); }), 1476);
        EXPECT_FALSE(cursor->next());
    }
}

TEST_F(Cursors, FunctionsOfLaterRowsRunInsideTheQuery) {
    onCall = [](Session& s, double id) {
        if (id == 3)
            s.commit();
    };
    auto cursor = session->execute("SELECT ZELNA.CONTA_A(ID) + 0 FROM ZELNA.A ORDER BY ID");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).number(), 3);
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).number(), 3);
    try {
        cursor->next();
        FAIL() << "a function committed inside a query";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 14552);
    }
}

TEST_F(Cursors, ACursorDroppedBeforeItsEndRunsTheRestOfItsQuery) {
    auto cursor = session->execute("SELECT ZELNA.SQ_A.NEXTVAL FROM ZELNA.A");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).number(), 1);
    cursor.reset();
    auto next = session->execute("SELECT ZELNA.SQ_A.NEXTVAL FROM DUAL");
    ASSERT_TRUE(next->next());
    EXPECT_EQ(next->value(0).number(), 4);
}

}  // namespace
}  // namespace ora
