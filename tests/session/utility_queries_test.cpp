// The utility queries on the real server and the record-changed test on a real query.
#include <gtest/gtest.h>

#include <QDateTime>
#include <chrono>

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "session/nome_do_mes.h"
#include "session/u_zelna.h"
#include "tests/session/session_fixture.h"

namespace {

class UtilityQueries : public SessionFixture {
  protected:
    UtilityQueries() { module->Database1.SetHandle(host.Handle()); }
    void setCompany(int company) {
        exec("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:E); END;", {{"E", company}});
    }
};

TEST_F(UtilityQueries, CurrentCompanyIsTheSessionsOrZero) {
    EXPECT_EQ(EmpresaAtual(), 0);
    setCompany(2);
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(UtilityQueries, AllCompaniesNeedNoStatement) {
    module->Database1.Close();  // a statement would fail: no handle, and no server configured
    module->Database1.Params.SetText("");
    for (double code : {0.0, -3.0})
        EXPECT_EQ(RazaoSocialEmpresa(code), "<Todas>") << code;
    EXPECT_FALSE(module->Database1.Connected());
    EXPECT_ANY_THROW(RazaoSocialEmpresa(1));
}

TEST_F(UtilityQueries, LegalNameRaisesOnlyAToZ) {
    struct Case {
        double code;
        const char* name;
    } cases[] = {
        {1, "FRIGORIFICO MODELO LTDA"},
        {2, "FRIGORíFICO SãO JOãO DO PIAUí"},
        {3, "ABATEDOURO PANTANAL"},
        {4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RazaoSocialEmpresa(c.code), c.name) << c.code;
}

TEST_F(UtilityQueries, LogoOfTheCurrentCompany) {
    exec(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, LOGOTIPO)"
        " VALUES (4, 'LOGO QUEBRADO', 'SP', :L)",
        {{"L", ora::Blob{'B', 'M', 0, 1, 2}}});
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "no current company";
    struct Case {
        int company;
        bool logo;
    } cases[] = {{1, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        setCompany(c.company);
        auto logo = LogotipoEmpresa();
        ASSERT_EQ(logo != nullptr, c.logo) << c.company;
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(3, 2));
        }
    }
    module->Database1.Close();
    module->Database1.Params.SetText("");
    EXPECT_EQ(LogotipoEmpresa(), nullptr) << "failing statement";
}

TEST_F(UtilityQueries, NextValueOfASequence) {
    const double first = ProximaSequencia("ZELNA_PEC.SQ_REL_BOLETIM_ABATE");
    EXPECT_EQ(ProximaSequencia(" ZELNA_PEC.SQ_REL_BOLETIM_ABATE "), first + 1);
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"  ZELNA_PEC.SQ_NAO_EXISTE  ", "Sequence ZELNA_PEC.SQ_NAO_EXISTE não existe!"},
        {"ZELNA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL FROM DUAL UNION SELECT 1",
         "Sequence ZELNA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL FROM DUAL UNION SELECT 1 não existe!"},
        {"", "Sequence  não existe!"},
    };
    for (const Case& c : cases) {
        try {
            ProximaSequencia(c.name);
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(ProximaSequencia("ZELNA_PEC.SQ_REL_BOLETIM_ABATE"), first + 2);
}

TEST_F(UtilityQueries, ServerClockIncludesItsOffset) {
    installation->setClockOffset(1.5);
    const double now =
        static_cast<double>(
            QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime::currentDateTime())) /
        86400000.0;
    EXPECT_NEAR(DataHoraServidor(), now + 1.5, 1.0 / 1440);
}

// A query over the companies with cached updates, so that nothing is written.
class ChangedRecord : public UtilityQueries {
  protected:
    ChangedRecord() {
        query.DatabaseName = "Data_Base";
        query.CachedUpdates = true;
        query.SQL.SetText(
            "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, PORTARIA_CAT, LOGOTIPO"
            " FROM ZELNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
        query.Open();
    }
    db::TQuery query;
};

TEST_F(ChangedRecord, NoQueryOrNoCurrentRecordIsNoChange) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::TQuery closed;
    EXPECT_FALSE(RegistroAlterado(&closed));
    query.Close();
    query.SQL.SetText("SELECT RAZAO_SOCIAL FROM ZELNA_FIS.EMPRESA WHERE 1 = 0");
    query.Open();
    EXPECT_FALSE(RegistroAlterado(&query));
}

TEST_F(ChangedRecord, EditedRecord) {
    struct Case {
        const char* title;
        const char* field;
        ora::Value value;
        bool changed;
    } cases[] = {
        {"untouched", nullptr, {}, false},
        {"same text", "RAZAO_SOCIAL", "Abatedouro Pantanal", false},
        {"other text", "RAZAO_SOCIAL", "Abatedouro Pantanal S/A", true},
        {"null to empty text", "NOME_FANTASIA", "", false},
        {"null to a text", "NOME_FANTASIA", "PANTANAL", true},
        {"null to a number", "PORTARIA_CAT", 102, true},
        {"same number", "CODIGO_EMPRESA", 3.0, false},
        {"a number alike to 15 digits", "CODIGO_EMPRESA", 3.0000000000000004, false},
        {"blob written with no bytes", "LOGOTIPO", ora::Blob{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        query.Edit();
        if (c.field)
            query.FieldByName(c.field).SetValue(c.value);
        EXPECT_EQ(RegistroAlterado(&query), c.changed);
        query.Cancel();
        EXPECT_FALSE(RegistroAlterado(&query));
    }
}

TEST_F(ChangedRecord, InsertedRecord) {
    query.Insert();
    EXPECT_FALSE(RegistroAlterado(&query)) << "all fields null";
    query.FieldByName("NOME_FANTASIA").SetAsString("NOVA");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    query.Close();
    query.SQL.SetText("SELECT RAZAO_SOCIAL, LOGOTIPO FROM ZELNA_FIS.EMPRESA WHERE 1 = 0");
    query.Open();
    query.Insert();
    EXPECT_FALSE(RegistroAlterado(&query)) << "inserting into an empty query";
    query.FieldByName("LOGOTIPO").SetValue(ora::Value(ora::Blob{1, 2}));
    EXPECT_TRUE(RegistroAlterado(&query));
}

TEST(ValueChooser, IIfAndMonthNames) {
    EXPECT_EQ(IIf(true, "SIM", 2), ora::Value("SIM"));
    EXPECT_EQ(IIf(false, "SIM", 2), ora::Value(2));
    EXPECT_EQ(NomeDoMes(1), "Janeiro");
    EXPECT_EQ(NomeDoMes(3), "Março");
    EXPECT_EQ(NomeDoMes(12), "Dezembro");
    EXPECT_EQ(NomeDoMes(0), "");
    EXPECT_EQ(NomeDoMes(13), "");
}

}  // namespace
