// Queries: parameters, fields and their conversions, cursor moves, states and the order of the
// events the windows bind, declared, calculated and lookup fields, and server failures.
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "tests/platform/db/fixture.h"

namespace {

using QueryTest = DbFixture;

TEST(ParameterNames, AreFoundOutsideLiteralsCommentsAndAssignments) {
    struct Case {
        const char* sql;
        std::vector<std::string> names;
    };
    // A name repeated in another case is listed once in its first spelling, so :a adds nothing
    // after :A; names inside quoted text, quoted identifiers and comments are skipped, := is an
    // assignment, and a name may be all digits.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b AND C = :a", {"A", "b"}},
        {"SELECT ':X' FROM T WHERE D = TO_DATE(:D, 'HH24:MI')", {"D"}},
        {"BEGIN X := :P_1; Y := 2; END;", {"P_1"}},
        {"/* :NOT */ SELECT 1 FROM DUAL -- :NEITHER\nWHERE :YES = 1", {"YES"}},
        {"SELECT \"A:B\" FROM T WHERE K = :OLD_ID", {"OLD_ID"}},
        {"UPDATE T SET A = :1", {"1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::parameterNames(c.sql), c.names) << c.sql;
}

TEST_F(QueryTest, ParametersOfEveryTypeReachTheServerAndComeBack) {
    auto insert = query(
        "INSERT INTO ZELNA.ITEM (ID, NOME, VALOR, DATA, FOTO) "
        "VALUES (:id, :NOME, :Valor, :DATA, :FOTO)");
    // The five parameters are found whatever their case, and ParamByName matches any case too.
    ASSERT_EQ(insert->ParamCount(), 5);
    const double day = db::EncodeDate(2026, 12, 15) + 0.5;
    insert->ParamByName("ID").SetAsInteger(10);
    insert->ParamByName("nome").SetAsString("GARROTE");
    insert->ParamByName("VALOR").SetAsFloat(1234.56);
    insert->ParamByName("data").SetAsDateTime(day);
    insert->ParamByName("foto").SetValue(ora::Value(ora::Blob{1, 2, 3}));
    insert->ExecSQL();

    auto read = query("SELECT * FROM ZELNA.ITEM WHERE ID = :ID");
    // ID is bound as a float against the NUMBER column; VALOR comes back written with ',' and no
    // grouping, and the NUMBER column ID arrives as a float field.
    read->ParamByName("id").SetAsFloat(10);
    read->Open();
    EXPECT_EQ(read->FieldByName("nome").AsString(), "GARROTE");
    EXPECT_EQ(read->FieldByName("VALOR").AsFloat(), 1234.56);
    EXPECT_EQ(read->FieldByName("VALOR").AsString(), "1234,56");
    EXPECT_EQ(read->FieldByName("DATA").AsDateTime(), day);
    EXPECT_EQ(read->FieldByName("DATA").AsString(), "15/12/2026 12:00:00");
    EXPECT_EQ(read->FieldByName("FOTO").AsBlob(), (ora::Blob{1, 2, 3}));
    EXPECT_NE(dynamic_cast<db::TDateTimeField*>(&read->FieldByName("DATA")), nullptr);
    EXPECT_NE(dynamic_cast<db::TFloatField*>(&read->FieldByName("ID")), nullptr);
    EXPECT_NE(dynamic_cast<db::TStringField*>(&read->FieldByName("NOME")), nullptr);
}

TEST_F(QueryTest, ParameterValuesSurviveAChangeOfTheText) {
    auto q = query("SELECT COUNT(*) N FROM ZELNA.ITEM WHERE ID >= :MINIMO");
    q->ParamByName("MINIMO").SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 2);
    // :minimo repeats :MINIMO, so there are two parameters and MINIMO keeps its 2; ID >= 2 AND ID
    // <= 2 OR ID = 2 matches only row 2.
    q->SQL.Add("AND ID <= :MAXIMO OR ID = :minimo");  // closes the query
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_THROW(q->Open(), db::EDatabaseError);  // MAXIMO has no value yet
    q->ParamByName("MAXIMO").SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 1);
    EXPECT_THROW(q->ParamByName("NADA"), db::EDatabaseError);
}

// One insert run row after row, as a form posts its rows: each run takes the values its
// parameters hold then, whatever the order and case they were set in and whatever their kind; a
// parameter renamed, or lines of SQL changed, between runs are what the next run takes.
TEST_F(QueryTest, EachRunTakesTheValuesAndTextOfThatRun) {
    auto insert = query("INSERT INTO ZELNA.ITEM (ID, NOME, VALOR)");
    insert->SQL.Add("VALUES (:ID, :NOME, :VALOR)");
    // Thirty characters fill VARCHAR2(30) exactly.
    const std::string longName(30, 'L');
    insert->ParamByName("ID").SetAsInteger(10);
    insert->ParamByName("NOME").SetAsString(longName);
    insert->ParamByName("VALOR").SetAsFloat(1.5);
    insert->ExecSQL();
    // Set in another order and case through the generic setter, the second run's values leave the
    // parameters with the kinds the checks below expect.
    insert->ParamByName("valor").SetValue(7);
    insert->ParamByName("nome").SetValue("CURTO");
    insert->ParamByName("id").SetValue(ora::Value(11));
    insert->ExecSQL();
    EXPECT_EQ(insert->ParamByName("VALOR").DataType, db::ftFloat);
    EXPECT_EQ(insert->ParamByName("NOME").DataType, db::ftString);
    insert->ParamByName("ID").SetValue(12LL);
    // An empty string binds as null, yet the parameter stays a string.
    insert->ParamByName("NOME").SetValue(std::string());
    insert->ParamByName("VALOR").SetValue(8.25);
    insert->ExecSQL();
    EXPECT_TRUE(insert->ParamByName("NOME").IsNull());
    EXPECT_EQ(insert->ParamByName("NOME").DataType, db::ftString);
    // Cleared NOME binds null; renaming VALOR to V leaves the statement's :VALOR unbound, so the
    // server refuses the run and 13 is stored only after the name is restored.
    insert->ParamByName("NOME").Clear();
    insert->ParamByName("VALOR").Name = "V";
    insert->ParamByName("ID").SetAsInteger(13);
    EXPECT_THROW(insert->ExecSQL(), ora::Error);  // the statement's :VALOR has no bind
    insert->ParamByName("V").Name = "VALOR";
    insert->ParamByName("VALOR").SetAsFloat(2);
    insert->ExecSQL();
    // The new text drops VALOR; ID and NOME keep their parameters, NOME still null, so row 14 has
    // neither.
    insert->SQL.SetText("INSERT INTO ZELNA.ITEM (ID, NOME) VALUES (:ID, :NOME)");
    insert->ParamByName("ID").SetAsInteger(14);
    insert->ExecSQL();

    auto rows = query("SELECT ID, NOME, VALOR FROM ZELNA.ITEM WHERE ID >= 10 ORDER BY ID");
    rows->Open();
    std::vector<std::string> read;
    for (; !rows->Eof(); rows->Next())
        read.push_back(rows->FieldByName("ID").AsString() + " " +
                       rows->FieldByName("NOME").AsString() + " " +
                       rows->FieldByName("VALOR").AsString());
    // Null text reads as empty, hence the double spaces.
    const std::vector<std::string> expected = {"10 " + longName + " 1,5", "11 CURTO 7", "12  8,25",
                                               "13  2", "14  "};
    EXPECT_EQ(read, expected);
}

// A whole number bound through a parameter is stored exactly: the literal of its digits finds it,
// and the server writes all its digits back.
TEST_F(QueryTest, WholeNumberParametersReachTheServerExactly) {
    // K is NUMBER(19); the cases are the largest long long, its negation and 2^53 + 1, which no
    // double holds exactly; each is found by a literal of its digits and by a bound parameter, and
    // read back through TO_CHAR.
    exec("CREATE TABLE ZELNA.CHAVE (ID NUMBER(2), K NUMBER(19))");
    const struct {
        long long value;
        const char* digits;
    } cases[] = {
        {9223372036854775807LL, "9223372036854775807"},
        {-9223372036854775807LL, "-9223372036854775807"},
        {9007199254740993LL, "9007199254740993"},
        {9000000000000001LL, "9000000000000001"},
    };
    auto insert = query("INSERT INTO ZELNA.CHAVE (ID, K) VALUES (:ID, :K)");
    auto read = query("SELECT ID, TO_CHAR(K) T FROM ZELNA.CHAVE WHERE K = :K");
    int id = 0;
    for (const auto& c : cases) {
        insert->ParamByName("ID").SetAsInteger(++id);
        insert->ParamByName("K").SetValue(ora::Value(c.value));
        insert->ExecSQL();
        auto found =
            query(std::string("SELECT ID, TO_CHAR(K) T FROM ZELNA.CHAVE WHERE K = ") + c.digits);
        found->Open();
        EXPECT_EQ(found->RecordCount(), 1) << c.digits;
        EXPECT_EQ(found->FieldByName("ID").AsInteger(), id) << c.digits;
        EXPECT_EQ(found->FieldByName("T").AsString(), c.digits);
        // Closed before each new value so the Open below runs with it.
        read->Close();
        read->ParamByName("K").SetValue(ora::Value(c.value));
        read->Open();
        EXPECT_EQ(read->RecordCount(), 1) << c.digits;
        EXPECT_EQ(read->FieldByName("T").AsString(), c.digits);
    }
}

TEST_F(QueryTest, FieldsReadAndWriteThroughTheirTypes) {
    auto items = cachedItems();
    items->Open();
    auto& valor = items->FieldByName("VALOR");
    auto& data = items->FieldByName("DATA");
    EXPECT_EQ(valor.AsString(), "10,5");
    EXPECT_EQ(valor.AsInteger(), 10);  // half to even
    valor.DisplayFormat = "###,##0.00";
    EXPECT_EQ(valor.DisplayText(), "10,50");
    // A null DATA reads as empty text and as day 0.
    EXPECT_TRUE(data.IsNull());
    EXPECT_EQ(data.AsString(), "");
    EXPECT_EQ(data.AsDateTime(), 0);
    EXPECT_THROW(valor.SetAsFloat(1), db::EDatabaseError);  // not editing

    items->Edit();
    // Text is read in the module's form, and the display picture applied to the new value gives
    // 1.234,50.
    valor.SetAsString("1234,5");
    EXPECT_EQ(valor.AsFloat(), 1234.5);
    EXPECT_EQ(valor.DisplayText(), "1.234,50");
}

TEST_F(QueryTest, FieldsRefuseTextThatIsNotOfTheirKind) {
    auto items = cachedItems();
    items->Open();
    items->Edit();
    struct Case {
        const char* field;
        const char* text;
    };
    // '.' is not the decimal mark, grouped digits are not read back, 31 February does not exist
    // and a word is no date; the accepted 08:30 adds 8.5/24 of a day, and empty text makes the
    // field null.
    for (const Case& c : {Case{"VALOR", "abc"}, Case{"VALOR", "1.5"}, Case{"VALOR", "1.234,5"},
                          Case{"DATA", "31/02/2026"}, Case{"DATA", "hoje"}}) {
        EXPECT_THROW(items->FieldByName(c.field).SetAsString(c.text), db::EDatabaseError) << c.text;
    }
    items->FieldByName("DATA").SetAsString("01/03/2026 08:30");
    EXPECT_EQ(items->FieldByName("DATA").AsDateTime(), db::EncodeDate(2026, 3, 1) + 8.5 / 24);
    items->FieldByName("VALOR").SetAsString("");
    EXPECT_TRUE(items->FieldByName("VALOR").IsNull());
}

// A database given settings of its own: its fields write and read texts in them, while the fields
// of another database on the same connection keep to the process's.
TEST_F(QueryTest, FieldsFollowTheSettingsOfTheirDatabase) {
    db::FormatSettings own;
    own.DecimalSeparator = '.';
    own.ThousandSeparator = ',';
    own.DateSeparator = '-';
    own.ShortDateFormat = "yyyy/mm/dd";
    // Given to data before its query opens; the host's query on the same connection keeps ',' and
    // dd/mm/yyyy.
    data.setFormatSettings(own);
    exec("UPDATE ZELNA.ITEM SET DATA = TO_DATE('05/03/2026', 'DD/MM/YYYY') WHERE ID = 1");
    auto items = cachedItems();
    items->Open();
    db::TQuery hosts("Q_Host");
    hosts.DatabaseName = "HostDatabase";
    hosts.SQL.SetText("SELECT VALOR, DATA FROM ZELNA.ITEM WHERE ID = 1");
    hosts.Open();

    auto& valor = items->FieldByName("VALOR");
    EXPECT_EQ(valor.AsString(), "10.5");
    // The '/' of the own date format is written as its '-' separator.
    EXPECT_EQ(items->FieldByName("DATA").AsString(), "2026-03-05");
    EXPECT_EQ(hosts.FieldByName("VALOR").AsString(), "10,5");
    EXPECT_EQ(hosts.FieldByName("DATA").AsString(), "05/03/2026");
    items->Edit();
    valor.SetAsString("1234.5");
    valor.DisplayFormat = "###,##0.00";
    EXPECT_EQ(valor.DisplayText(), "1,234.50");
    // With '.' as the decimal mark, ',' is refused; the typed 06-03-2026 is still read day first.
    EXPECT_THROW(valor.SetAsString("1234,5"), db::EDatabaseError);
    items->FieldByName("DATA").SetAsString("06-03-2026");
    EXPECT_EQ(items->FieldByName("DATA").AsDateTime(), db::EncodeDate(2026, 3, 6));
}

TEST_F(QueryTest, CursorMovesKeepRecNoBofAndEof) {
    auto q = query("SELECT ID FROM ZELNA.ITEM ORDER BY ID");
    q->Open();
    struct Step {
        const char* move;
        int recNo;
        bool bof, eof;
    };
    // From the last row Next sets Eof and stays on row 3; MoveBy(-1) on the first row stays there
    // with Bof; MoveBy(-5) from row 3 moves only two rows and returns -2, the rows actually moved.
    const Step steps[] = {
        {"open", 1, true, false},      {"next", 2, false, false},     {"next", 3, false, false},
        {"next", 3, false, true},      {"moveby-1", 2, false, false}, {"first", 1, true, false},
        {"moveby-1", 1, true, false},  {"recno3", 3, false, false},   {"moveby-5", 1, true, false},
        {"moveby+1", 2, false, false},
    };
    for (const auto& step : steps) {
        const std::string move = step.move;
        if (move == "next")
            q->Next();
        if (move == "first")
            q->First();
        if (move == "moveby-1")
            q->MoveBy(-1);
        if (move == "moveby-5") {
            EXPECT_EQ(q->MoveBy(-5), -2);
        }
        if (move == "moveby+1") {
            EXPECT_EQ(q->MoveBy(1), 1);
        }
        if (move == "recno3")
            q->SetRecNo(3);
        EXPECT_EQ(q->RecNo(), step.recNo) << move;
        EXPECT_EQ(q->Bof(), step.bof) << move;
        EXPECT_EQ(q->Eof(), step.eof) << move;
        EXPECT_EQ(q->FieldByName("ID").AsInteger(), step.recNo) << move;
    }
    EXPECT_EQ(q->RecordCount(), 3);

    // An empty result is both Bof and Eof, its field reads null, and there is no row to delete.
    auto empty = query("SELECT ID FROM ZELNA.ITEM WHERE 1 = 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->FieldByName("ID").IsNull());
    EXPECT_THROW(empty->Delete(), db::EDatabaseError);
}

TEST_F(QueryTest, EventsRunInTheOrderOfTheEditCycle) {
    auto items = cachedItems();
    std::vector<std::string> log;
    auto record = [&](const char* name) {
        // name points to a string literal, so capturing the pointer by value outlives the call.
        return [&log, name](db::TDataSet&) { log.push_back(name); };
    };
    items->BeforeOpen = record("BeforeOpen");
    items->AfterOpen = record("AfterOpen");
    items->BeforeScroll = record("BeforeScroll");
    items->AfterScroll = record("AfterScroll");
    items->BeforeEdit = record("BeforeEdit");
    items->BeforeInsert = record("BeforeInsert");
    items->OnNewRecord = [&](db::TDataSet& d) {
        log.push_back("OnNewRecord");
        d.FieldByName("ID").SetAsInteger(50);
    };
    items->AfterInsert = record("AfterInsert");
    items->BeforePost = record("BeforePost");
    items->AfterPost = record("AfterPost");
    items->BeforeCancel = record("BeforeCancel");
    items->AfterCancel = record("AfterCancel");
    items->BeforeDelete = record("BeforeDelete");
    items->AfterDelete = record("AfterDelete");
    items->BeforeClose = record("BeforeClose");
    items->AfterClose = record("AfterClose");

    items->Open();
    items->Next();
    items->Edit();
    items->FieldByName("NOME").SetAsString("X");
    items->Next();  // posts the changed row before moving
    items->Insert();
    EXPECT_FALSE(items->Modified());  // values set by OnNewRecord do not count
    EXPECT_EQ(items->FieldByName("ID").AsInteger(), 50);
    items->Cancel();
    items->Delete();
    items->Close();
    // Open scrolls once with no BeforeScroll; the Next while editing posts before scrolling;
    // Insert scrolls around OnNewRecord and AfterInsert; Cancel here fires no scroll; Delete
    // scrolls between BeforeDelete and AfterDelete.
    const std::vector<std::string> expected = {
        "BeforeOpen",   "AfterOpen",    "AfterScroll",  "BeforeScroll", "AfterScroll",
        "BeforeEdit",   "BeforePost",   "AfterPost",    "BeforeScroll", "AfterScroll",
        "BeforeInsert", "BeforeScroll", "OnNewRecord",  "AfterInsert",  "AfterScroll",
        "BeforeCancel", "AfterCancel",  "BeforeDelete", "BeforeScroll", "AfterDelete",
        "AfterScroll",  "BeforeClose",  "AfterClose"};
    EXPECT_EQ(log, expected);
}

TEST_F(QueryTest, AnAbortInBeforePostKeepsTheRowInEditing) {
    auto items = cachedItems();
    // db::Abort throws EAbort out of Post when NOME is null; the appended row stays in insert
    // state, and a second Post adds it as the fourth and current row.
    items->BeforePost = [](db::TDataSet& d) {
        if (d.FieldByName("NOME").IsNull())
            db::Abort();
    };
    items->Open();
    items->Append();
    EXPECT_THROW(items->Post(), db::EAbort);
    EXPECT_EQ(items->State(), db::dsInsert);
    items->FieldByName("NOME").SetAsString("OK");
    items->Post();
    EXPECT_EQ(items->RecordCount(), 4);
    EXPECT_EQ(items->RecNo(), 4);
}

TEST_F(QueryTest, EditOnAnEmptyListStartsANewRow) {
    auto items = cachedItems();
    items->SQL.SetText("SELECT * FROM ZELNA.ITEM WHERE 1 = 0");
    items->Open();
    // Edit with no rows starts insert state, and the new row makes the list no longer empty.
    items->Edit();
    EXPECT_EQ(items->State(), db::dsInsert);
    EXPECT_FALSE(items->IsEmpty());
}

TEST_F(QueryTest, DeclaredCalculatedAndLookupFields) {
    auto places = query("SELECT 'DE' LOCALIDADE FROM DUAL UNION ALL SELECT 'FE' FROM DUAL");
    places->Open();

    auto items = cachedItems();
    // Once fields are declared, only they exist: ID, NOME and VALOR from the columns plus three
    // calculated or lookup ones, six in all, with DATA absent.
    items->AddField<db::TFloatField>("ID");
    items->AddField<db::TStringField>("NOME").Size = 30;
    auto& valor = items->AddField<db::TFloatField>("VALOR");
    auto& dobro = items->AddField<db::TFloatField>("DOBRO", db::fkCalculated);
    auto& uf = items->AddField<db::TStringField>("UF", db::fkCalculated);
    // LUGAR takes the row's UF, finds it in the LOCALIDADE of places and shows that column of the
    // match.
    auto& lugar = items->AddField<db::TStringField>("LUGAR", db::fkLookup);
    lugar.LookupDataSet = places.get();
    lugar.LookupKeyFields = "LOCALIDADE";
    lugar.LookupResultField = "LOCALIDADE";
    lugar.KeyFields = "UF";
    // DOBRO stays null for a null VALOR, while UF is chosen by AsFloat, so rows read 21/DE, 40/FE
    // and /DE, row 3's null VALOR giving DE.
    items->OnCalcFields = [&](db::TDataSet&) {
        if (!valor.IsNull())
            dobro.SetAsFloat(valor.AsFloat() * 2);
        uf.SetAsString(valor.AsFloat() > 15 ? "FE" : "DE");
    };
    items->Open();
    EXPECT_EQ(items->FieldCount(), 6);
    EXPECT_EQ(items->FindField("DATA"), nullptr);  // not declared, not there
    std::vector<std::string> seen;
    for (items->First(); !items->Eof(); items->Next())
        seen.push_back(dobro.DisplayText() + "/" + lugar.AsString());
    EXPECT_EQ(seen, (std::vector<std::string>{"21/DE", "40/FE", "/DE"}));
    // Row 2, whose VALOR 20 gives FE.
    EXPECT_EQ(lugar.DisplayTextAt(2), "FE");

    items->First();
    items->Edit();
    // Setting VALOR while editing reruns OnCalcFields and the lookup follows the new UF; a lookup
    // field takes no text.
    valor.SetAsFloat(30);
    EXPECT_EQ(dobro.AsFloat(), 60);  // recomputed while editing
    EXPECT_EQ(lugar.AsString(), "FE");
    EXPECT_THROW(lugar.SetAsString("XX"), db::EDatabaseError);

    auto missing = query("SELECT ID FROM ZELNA.ITEM");
    missing->AddField<db::TFloatField>("ID");
    // A declared field with no column in the result makes Open fail and leaves the query closed.
    missing->AddField<db::TStringField>("SEM_COLUNA");
    EXPECT_THROW(missing->Open(), db::EDatabaseError);
    EXPECT_FALSE(missing->Active());
}

TEST_F(QueryTest, ServerFailuresCarryTheServersText) {
    // The error carries the server's text; a DELETE run through Open is refused, as is a query on
    // a database name that none of the databases here has.
    auto q = query("SELECT * FROM ZELNA.NAO_EXISTE");
    try {
        q->Open();
        FAIL();
    } catch (const ora::Error& e) {
        EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
    }
    EXPECT_FALSE(q->Active());
    auto statement = query("DELETE FROM ZELNA.ITEM WHERE ID = 1");
    EXPECT_THROW(statement->Open(), db::EDatabaseError);  // no rows to show
    auto unknown = query("SELECT 1 FROM DUAL");
    unknown->DatabaseName = "OUTRO";
    EXPECT_THROW(unknown->Open(), db::EDatabaseError);
}

// A parameter binds a number as a number and a date as a date: a number into a DATE column and a
// date into a NUMBER column are refused, and nothing is stored.
TEST_F(QueryTest, AParameterOfTheOtherKindThanItsColumnIsRefused) {
    auto insert = query("INSERT INTO ZELNA.ITEM (ID, VALOR, DATA) VALUES (:ID, :VALOR, :DATA)");
    const double day = db::EncodeDate(2023, 3, 15);
    const struct {
        void (*set)(db::TQuery&, double day);
        const char* refusal;
    } cases[] = {
        {[](db::TQuery& q, double d) { q.ParamByName("DATA").SetAsFloat(d); },
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {[](db::TQuery& q, double d) { q.ParamByName("VALOR").SetAsDateTime(d); },
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {[](db::TQuery& q, double d) { q.ParamByName("ID").SetAsDateTime(d); },
         "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
    };
    // Each run first sets all three parameters right and then spoils one, so the server's refusal
    // names that pair of kinds; none of the runs stores a row, and the last insert shows the same
    // values succeed.
    for (const auto& c : cases) {
        insert->ParamByName("ID").SetAsInteger(20);
        insert->ParamByName("VALOR").SetAsFloat(1.5);
        insert->ParamByName("DATA").SetAsDateTime(day);
        c.set(*insert, day);
        try {
            insert->ExecSQL();
            ADD_FAILURE() << c.refusal;
        } catch (const ora::Error& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
    }
    auto count = query("SELECT COUNT(*) N FROM ZELNA.ITEM WHERE ID = 20");
    count->Open();
    EXPECT_EQ(count->FieldByName("N").AsInteger(), 0);
    insert->ParamByName("ID").SetAsInteger(20);
    insert->ParamByName("VALOR").SetAsFloat(1.5);
    insert->ParamByName("DATA").SetAsDateTime(day);
    insert->ExecSQL();
}

TEST_F(QueryTest, ReopeningKeepsTheSameFieldObjects) {
    auto q = query("SELECT ID, NOME FROM ZELNA.ITEM ORDER BY ID");
    q->Open();
    db::TField* nome = &q->FieldByName("NOME");
    nome->DisplayLabel = "Nome";
    q->Close();
    q->Open();
    // Close and Open keep the same field object and its label.
    EXPECT_EQ(&q->FieldByName("NOME"), nome);
    EXPECT_EQ(nome->displayLabel(), "Nome");
    EXPECT_EQ(nome->AsString(), "BOI");
}

TEST_F(QueryTest, TextsReadStayRightThroughEditsAndReopens) {
    const std::string longName = "NOVILHO PRECOCE DE CORTE";
    auto items = cachedItems();
    items->Open();
    auto& nome = items->FieldByName("NOME");
    items->Next();
    // The copied Value keeps VACA through the edit, the cancel and the server's change.
    const ora::Value read = nome.Value();
    items->Edit();
    nome.SetAsString(longName);
    items->Post();
    EXPECT_EQ(nome.AsString(), longName);
    // With cached updates the posted row keeps its old value, and CancelUpdates brings VACA back.
    EXPECT_EQ(nome.OldValue(), ora::Value("VACA"));
    items->CancelUpdates();
    EXPECT_EQ(nome.AsString(), "VACA");
    items->Close();

    exec("UPDATE ZELNA.ITEM SET NOME = 'BEZERRA DESMAMADA SEIS MESES' WHERE ID = 2");
    items->Open();
    items->Next();
    // After reopening, the same field object reads the longer text the server now holds.
    EXPECT_EQ(nome.AsString(), "BEZERRA DESMAMADA SEIS MESES");
    EXPECT_EQ(read, ora::Value("VACA"));
    items->SetRecNo(3);
    EXPECT_EQ(nome.AsString(), "NOVILHO");
}

}  // namespace
