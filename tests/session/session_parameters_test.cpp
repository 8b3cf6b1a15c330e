// The session parameters the host leaves in the session table, and the data module connecting
// by itself: role, national-language settings and the session's company.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "server/routine_support.h"
#include "session/u_zelna.h"
#include "tests/session/session_fixture.h"

namespace {

class SessionParameters : public SessionFixture {
  protected:
    void addRow(const std::string& name, const ora::Value& value, int position) {
        exec("INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :P)",
             {{"N", name}, {"C", value}, {"P", position}});
    }
    void adoptHostHandle() { module->Database1.SetHandle(host.Handle()); }
};

TEST_F(SessionParameters, RowsComeInPositionOrderWithoutMarkersAndAreDeleted) {
    addRow("*BDE*LANGUAGE", "2", 2);
    addRow("*BDE*USER NAME", ora::Value(), 1);
    addRow("LANGUAGE", "3", 0);
    addRow("*BDE*DEFAULT*BDE* COMPANY", "3", 4);
    addRow("*BDE*SERVER NAME", "ZELNA=PRODUCAO", 3);
    adoptHostHandle();

    std::string parametros = "left over";
    SincronizaSessao(parametros);

    EXPECT_EQ(parametros,
              "USER NAME=\r\nLANGUAGE=2\r\nSERVER NAME=ZELNA=PRODUCAO\r\nDEFAULT COMPANY=3\r\n");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION").number(), 1);
    EXPECT_EQ(scalar("SELECT C_VALUE FROM ZELNA.ZELNA_SESSION WHERE NAME = 'LANGUAGE'").text(),
              "3");

    SincronizaSessao(parametros);
    EXPECT_EQ(parametros, "");
}

TEST_F(SessionParameters, TheDeletionIsLeftToTheHostsTransaction) {
    addRow("*BDE*LANGUAGE", "2", 1);
    adoptHostHandle();
    host.StartTransaction();
    std::string parametros;
    SincronizaSessao(parametros);
    EXPECT_EQ(parametros, "LANGUAGE=2\r\n");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION").number(), 0);
    host.Rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION").number(), 1);
}

// Rows another session committed (a host that died before it handed its session over) or still
// holds (another host) are not this session's parameters: they are neither read nor deleted.
TEST_F(SessionParameters, RowsOfAnotherSessionAreNeitherReadNorDeleted) {
    const std::string insert =
        "INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 0)";
    ora::Session(installation).execute(insert);
    ora::Session otherHost(installation);
    otherHost.execute(insert);
    addRow("*BDE*USER NAME", "ZELNA", 1);
    adoptHostHandle();

    std::string parametros;
    SincronizaSessao(parametros);
    EXPECT_EQ(parametros, "USER NAME=ZELNA\r\n");
    EXPECT_EQ(server::firstValue(otherHost, "SELECT C_VALUE FROM ZELNA.ZELNA_SESSION"),
              ora::Value("2"));
}

TEST_F(SessionParameters, AFailingReadReachesTheCaller) {
    exec("DROP TABLE ZELNA.ZELNA_SESSION");
    adoptHostHandle();
    std::string parametros;
    EXPECT_THROW(SincronizaSessao(parametros), ora::Error);
    EXPECT_EQ(module->Database1.DataSetCount(), 0);
}

TEST_F(SessionParameters, ConnectingByItselfSetsRoleLanguageSettingsAndDefaultCompany) {
    EXPECT_EQ(module->Database1.Params.Values("DEFAULT COMPANY"), "1");
    struct Case {
        const char* title;
        std::optional<std::string> defaultCompany;  // none: the line is removed
        int company;
    } cases[] = {
        {"missing", std::nullopt, 1}, {"not a number", "empresa dois", 1}, {"empty", "", 1},
        {"a number", "2", 2},         {"a number with blanks", " 3 ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        useSettings(defaultSettings());
        db::TStrings& params = module->Database1.Params;
        const int line = params.IndexOfName("DEFAULT COMPANY");
        if (c.defaultCompany)
            params.Put(line, "DEFAULT COMPANY=" + *c.defaultCompany);
        else
            params.Delete(line);
        EXPECT_EQ(EmpresaAtual(), c.company);
        EXPECT_TRUE(module->Database1.Connected());
        EXPECT_FALSE(module->Database1.adopted());
        EXPECT_EQ(moduleSession().state()["NLS_DATE_FORMAT"], ora::Value("DD/MM/YYYY"));
        module->Database1.Close();
    }
}

TEST_F(SessionParameters, AdoptingTheHostHandleRunsNoStartUp) {
    exec("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(3); END;");
    adoptHostHandle();
    EXPECT_EQ(EmpresaAtual(), 3);
    EXPECT_EQ(moduleSession().state().count("NLS_DATE_FORMAT"), 0u);
}

TEST_F(SessionParameters, AFailingStartUpStatementStopsThereAndLeavesTheConnectionOpen) {
    struct Case {
        const char* title;
        std::string role;  // the [Role] section
        std::string error;
    } cases[] = {
        {"no role configured", "", "Papel da aplicação não configurado"},
        {"a role name that is not a name", "Name=ZELNA; DROP TABLE X\nPassword=p\n",
         "Nome do papel da aplicação inválido"},
        {"a secret that would end its quotes", "Name=ZELNA_APLICACAO\nPassword=a\"b\n",
         "Senha do papel da aplicação inválida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        useSettings("[Database]\nServer=ZELNA_TESTE\nPassword=segredo-do-login\n[Role]\n" + c.role);
        try {
            EmpresaAtual();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.error), std::string::npos) << text;
            EXPECT_NE(text.find(settingsFile.string()), std::string::npos) << text;
            EXPECT_EQ(text.find("segredo"), std::string::npos) << text;
            EXPECT_EQ(text.find("DROP"), std::string::npos) << text;
        }
        ASSERT_TRUE(module->Database1.Connected());
        EXPECT_EQ(moduleSession().state().count("NLS_DATE_FORMAT"), 0u);
        EXPECT_EQ(EmpresaAtual(), 0);
        module->Database1.Close();
    }
}

TEST_F(SessionParameters, AFailingCompanyReachesTheQueryThatConnected) {
    db::TStrings& params = module->Database1.Params;
    params.Put(params.IndexOfName("DEFAULT COMPANY"), "DEFAULT COMPANY=9");
    try {
        EmpresaAtual();
        ADD_FAILURE() << "no failure";
    } catch (const ora::Error& error) {
        EXPECT_EQ(error.code(), 20011);
    }
    EXPECT_TRUE(module->Database1.Connected());
    EXPECT_EQ(moduleSession().state()["NLS_DATE_FORMAT"], ora::Value("DD/MM/YYYY"));
}

TEST_F(SessionParameters, SetEmpresaMakesTheCompanyTheSessionsCompany) {
    adoptHostHandle();
    module->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_EQ(scalar("SELECT ZELNA.PKG_ZELNA.GET_EMPRESA FROM DUAL").number(), 2);
    EXPECT_THROW(module->SetEmpresa(7), ora::Error);
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(SessionParameters, ABadSettingsFileIsReportedWithoutItsValues) {
    std::vector<std::string> reported;
    ui::Application::instance().setOnException(
        [&reported](QObject*, const std::exception& error) { reported.push_back(error.what()); });
    useSettings("[Database]\nServer=ZELNA_TESTE\nPassword segredo-do-login\n");
    ui::Application::instance().setOnException({});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(settingsFile.string() + ", linha 3"), std::string::npos)
        << reported[0];
    EXPECT_EQ(reported[0].find("segredo"), std::string::npos) << reported[0];
    EXPECT_EQ(module->Database1.Params.Values("SERVER NAME"), "");
}

TEST_F(SessionParameters, WithoutSettingsTheDesignTimeListNamesNoServer) {
    std::filesystem::remove(settingsFile);
    module.reset();
    module = std::make_unique<TDataModule_Library>();
    EXPECT_EQ(module->Database1.Params.Values("SERVER NAME"), "");
    EXPECT_THROW(EmpresaAtual(), db::EDatabaseError);
    EXPECT_FALSE(module->Database1.Connected());
}

}  // namespace
