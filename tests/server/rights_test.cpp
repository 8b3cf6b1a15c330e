// The session routines of ZELNA.PKG_ZELNA on the demo plant: rights per user and program, the
// session's company and the companies each user may see.
#include <gtest/gtest.h>

#include "platform/oracle/server.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace {

class RightsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        installation_ = server::inMemoryDemoInstallation(server::DemoSize::Month);
    }
    static void TearDownTestSuite() { installation_.reset(); }
    static std::shared_ptr<ora::Installation> installation_;
};
std::shared_ptr<ora::Installation> RightsTest::installation_;

TEST_F(RightsTest, RightsFollowTheUserAndTheProgramShown) {
    struct Case {
        const char* user;
        int program;  // 0: none named
        double noInsert, noUpdate, noDelete;
    };
    const Case cases[] = {
        {"ZELNA", 0, 0, 0, 0},        // administrator
        {"zelna", 3287, 0, 0, 0},     // names are matched in upper case
        {"OPERADOR", 0, 0, 0, 0},     // no row of its own: the general row holds,
        {"OPERADOR", 3287, 0, 0, 0},  // in any program
        {"CONSULTA", 0, 1, 0, 1},     // may only alter
        {"CONSULTA", 3287, 1, 0, 1},  // the general row again
        {"GERENTE", 0, 1, 1, 1},      // no general right
        {"GERENTE", 3287, 0, 0, 0},   // the program's own row wins
        {"GERENTE", 55, 1, 1, 1},     // another program: the general row
        {"ESTRANHO", 0, 1, 1, 1},     // unknown user: no right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " in program " + std::to_string(c.program));
        ora::Session session(installation_, c.user);
        if (c.program != 0)
            session.execute("BEGIN ZELNA.PKG_ZELNA.SET_PROGRAMA(:P); END;", {{"P", c.program}});
        auto rights = session.execute(
            "SELECT NVL(zelna.pkg_zelna.get_NO_INSERT,0) NO_INSERT, "
            "NVL(zelna.pkg_zelna.get_NO_UPDATE,0) NO_UPDATE, "
            "NVL(zelna.pkg_zelna.get_NO_DELETE,0) NO_DELETE from DUAL");
        ASSERT_TRUE(rights->next());
        EXPECT_EQ(rights->value(0), ora::Value(c.noInsert));
        EXPECT_EQ(rights->value(1), ora::Value(c.noUpdate));
        EXPECT_EQ(rights->value(2), ora::Value(c.noDelete));
    }
}

TEST_F(RightsTest, CompaniesVisiblePerUser) {
    struct Case {
        const char* user;
        const char* visible;  // the companies for which permissao_empresa answers 1
    };
    const Case cases[] = {{"ZELNA", "1,2,3"},
                          {"OPERADOR", "1,2,3"},
                          {"CONSULTA", "1"},
                          {"GERENTE", "1,2"},
                          {"ESTRANHO", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        ora::Session session(installation_, c.user);
        auto rows = session.execute(
            "SELECT CODIGO_EMPRESA FROM ZELNA_FIS.EMPRESA"
            " WHERE zelna.permissao_empresa(codigo_empresa) = 1 ORDER BY CODIGO_EMPRESA");
        std::string visible;
        while (rows->next()) {
            if (!visible.empty())
                visible += ',';
            visible += server::numberText(rows->value(0).number());
        }
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(server::firstValue(session, "SELECT zelna.permissao_empresa(99) FROM DUAL"),
                  ora::Value(0));
    }
}

TEST_F(RightsTest, SessionCompanyIsKeptPerSessionAndChecked) {
    ora::Session operatorSession(installation_, "OPERADOR");
    ora::Session consulta(installation_, "CONSULTA");
    const std::string get = "select ZELNA.PKG_ZELNA.Get_Empresa EMPRESA from dual";
    EXPECT_TRUE(server::firstValue(operatorSession, get).isNull());

    operatorSession.execute("BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
    operatorSession.execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;",
                            {{"empresa", 3.0}});
    consulta.execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
    EXPECT_EQ(server::firstValue(operatorSession, get), ora::Value(3));
    EXPECT_EQ(server::firstValue(consulta, get), ora::Value(1));
    EXPECT_EQ(operatorSession.state().at("NLS_DATE_FORMAT"), ora::Value("DD/MM/YYYY"));

    for (double refused : {2.0, 99.0}) {
        try {
            consulta.execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;",
                             {{"empresa", refused}});
            ADD_FAILURE() << "company " << refused << " accepted";
        } catch (const ora::Error& error) {
            EXPECT_EQ(error.code(), 20011) << error.what();
        }
    }
    EXPECT_EQ(server::firstValue(consulta, get), ora::Value(1));
}

}  // namespace
