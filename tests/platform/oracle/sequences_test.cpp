// A sequence's bounds and cycle: it climbs (or descends) by its increment from its first value,
// past its MAXVALUE (MINVALUE) it starts again from the other bound with CYCLE and refuses
// (ORA-08004) without it; bounds that leave no room, parameters that are no whole numbers of 28
// digits at most, and a cycle shorter than the values kept ahead are refused when it is created,
// as Oracle refuses them. A sequence
// file made before the bounds keeps its sequences, each bounded as before only by the largest
// value a sequence gives.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/oracle/sqlite_handles.h"
#include "tests/platform/oracle/fixture.h"

namespace ora::testing {
namespace {

TEST(Sequences, KeepTheirBoundsAndCycle) {
    auto installation = Installation::inMemory();
    Session session(installation);
    const struct {
        const char* options;
        std::vector<std::string> draws;  // one NEXTVAL a draw: the value or the ORA text
    } cases[] = {
        {"START WITH 2 MAXVALUE 3 NOCYCLE",
         {"2", "3", "ORA-08004: sequence SQ.NEXTVAL exceeds MAXVALUE and cannot be instantiated",
          "ORA-08004: sequence SQ.NEXTVAL exceeds MAXVALUE and cannot be instantiated"}},
        {"START WITH 2 MINVALUE 1 MAXVALUE 3 CYCLE NOCACHE", {"2", "3", "1", "2"}},
        {"INCREMENT BY 5 MAXVALUE 12 CYCLE NOCACHE", {"1", "6", "11", "1"}},
        {"INCREMENT BY -1 START WITH 2 MINVALUE 1 MAXVALUE 3",
         {"2", "1",
          "ORA-08004: sequence SQ.NEXTVAL goes below MINVALUE and cannot be instantiated"}},
        {"INCREMENT BY -2 MINVALUE 1 MAXVALUE 5 CYCLE NOCACHE", {"5", "3", "1", "5"}},
        {"MINVALUE 1 MAXVALUE 30 CYCLE", {"1", "2"}},
        {"START WITH 9 MINVALUE 1 MAXVALUE 10 CYCLE CACHE 8", {"9", "10", "1"}},
        {"MAXVALUE 9999999999999999999999999999", {"1", "2"}},
        {"INCREMENT BY -1", {"-1", "-2"}},
        {"MAXVALUE 3 NOMAXVALUE CACHE 20 NOORDER", {"1", "2", "3", "4"}},
        {"MINVALUE 5 MAXVALUE 5", {"ORA-04004: MINVALUE must be less than MAXVALUE"}},
        {"START WITH 0", {"ORA-04006: START WITH cannot be less than MINVALUE"}},
        {"START WITH 9 MAXVALUE 8", {"ORA-04008: START WITH cannot be more than MAXVALUE"}},
        {"MAXVALUE 2.5", {"ORA-04001: sequence parameter MAXVALUE must be an integer"}},
        {"INCREMENT BY 10 MAXVALUE 5",
         {"ORA-04005: INCREMENT must be less than MAXVALUE minus MINVALUE"}},
        {"MINVALUE 1 MAXVALUE 2 INCREMENT BY 1 CYCLE NOCACHE",
         {"ORA-04005: INCREMENT must be less than MAXVALUE minus MINVALUE"}},
        {"INCREMENT BY -1 MINVALUE -2 MAXVALUE -1",
         {"ORA-04005: INCREMENT must be less than MAXVALUE minus MINVALUE"}},
        {"MINVALUE 1 MAXVALUE 10 CYCLE",
         {"ORA-04013: number to CACHE must be less than one cycle"}},
        {"MINVALUE 1 MAXVALUE 10 CYCLE CACHE 9",
         {"ORA-04013: number to CACHE must be less than one cycle"}},
        {"INCREMENT BY 1.5", {"ORA-04001: sequence parameter INCREMENT must be an integer"}},
        {"START WITH 1.5", {"ORA-04001: sequence parameter START WITH must be an integer"}},
        {"MAXVALUE 99999999999999999999999999999",
         {"ORA-04003: the sequence parameter MAXVALUE exceeds maximum size allowed (28 "
          "digits)"}},
        {"MINVALUE -1e28 INCREMENT BY -1",
         {"ORA-04003: the sequence parameter MINVALUE exceeds maximum size allowed (28 "
          "digits)"}},
        {"START WITH 00012345678901234567890123456789.5",
         {"ORA-04003: the sequence parameter START WITH exceeds maximum size allowed (28 "
          "digits)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(sequenceDraws(session, c.options, c.draws.size(),
                                [&session] {
                                    const std::string drawn =
                                        render(session, "SELECT ZELNA.SQ.NEXTVAL V FROM DUAL");
                                    return drawn.rfind("V:N\n", 0) == 0 ? drawn.substr(4) : drawn;
                                }),
                  c.draws);
    }
}

TEST(Sequences, ASequenceFileMadeBeforeTheBoundsKeepsItsSequences) {
    char name[] = "/tmp/zelna-sequences-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string directory = name;
    {
        Session session(Installation::create(directory));
        session.execute("CREATE SEQUENCE ZELNA.SQ START WITH 7");
    }
    // The sequences' table as it was before the bounds.
    SqliteConnection file;
    ASSERT_EQ(sqlite3_open((directory + "/sequences.db").c_str(), file.receive()), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(file.get(),
                     "CREATE TABLE OLD AS SELECT NAME, NEXT_VALUE, INCREMENT, ORIGIN FROM "
                     "SEQUENCES; DROP TABLE SEQUENCES; CREATE TABLE SEQUENCES (NAME TEXT "
                     "PRIMARY KEY, NEXT_VALUE NUMERIC NOT NULL, INCREMENT NUMERIC NOT NULL, "
                     "ORIGIN INTEGER NOT NULL DEFAULT 0); INSERT INTO SEQUENCES SELECT * FROM "
                     "OLD; DROP TABLE OLD",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    file.reset();
    {
        Session session(Installation::open(directory));
        EXPECT_EQ(render(session, "SELECT ZELNA.SQ.NEXTVAL V FROM DUAL"), "V:N\n7");
        EXPECT_EQ(render(session, "CREATE SEQUENCE ZELNA.SQ_NOVA START WITH 3 MAXVALUE 3"),
                  "rows:0");
        EXPECT_EQ(render(session, "SELECT ZELNA.SQ_NOVA.NEXTVAL V FROM DUAL"), "V:N\n3");
        EXPECT_EQ(render(session, "SELECT ZELNA.SQ_NOVA.NEXTVAL V FROM DUAL"),
                  "ORA-08004: sequence SQ_NOVA.NEXTVAL exceeds MAXVALUE and cannot be "
                  "instantiated");
    }
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace ora::testing
