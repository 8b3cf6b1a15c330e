// zelna-sql on the demo installation: --demo creates it; generating a day through the shell
// creates and numbers its bulletins, a second run is refused with its message, the carried
// balance answers, and the rights and company functions answer per user (--user). Its files are
// plain SQLite databases that the stock sqlite3 shell checks and backs up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ShellRun {
    int exitCode;
    std::string out, err;
};

// Runs the shell (or another program) with the script on its standard input; its files go to
// the folder.
ShellRun shell(const std::filesystem::path& folder, const std::string& arguments,
               const std::string& script, const std::string& program = ZELNA_SQL) {
    std::filesystem::create_directories(folder);
    const auto input = folder / "script.sql", output = folder / "out.txt",
               errors = folder / "err.txt";
    std::ofstream(input) << script;
    const std::string command = program + " " + arguments + " < " + input.string() + " > " +
                                output.string() + " 2> " + errors.string();
    const int status = std::system(command.c_str());
    auto read = [](const std::filesystem::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    };
    return {WEXITSTATUS(status), read(output), read(errors)};
}

class ShellDemoTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelna-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        directory_ = folder_ / "demo";
        ShellRun created = shell("--demo --demo-size month " + directory_.string(), "");
        ASSERT_EQ(created.exitCode, 0) << created.err;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    ShellRun shell(const std::string& arguments, const std::string& script) {
        return ::shell(folder_, arguments, script);
    }
    std::filesystem::path folder_, directory_;
};

TEST_F(ShellDemoTest, GeneratesNumbersAndRefusesThroughTheShell) {
    const std::string generate =
        "BEGIN\n"
        "  ZELNA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(TO_DATE('21/01/2025', 'DD/MM/YYYY'), 1, "
        "1, 'P');\n"
        "  COMMIT;\n"
        "END;\n"
        "/\n";
    const std::string list =
        "SELECT TRIM(TO_CHAR(NUMERO, '000')) || '/' || ANO NUMERO_ANO, ID_GRUPO_ESPECIE,"
        " AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE FROM ZELNA_PEC.BOLETIM_ABATE"
        " WHERE CODIGO_EMPRESA = 1 AND DATA = TO_DATE('21/01/2025', 'DD/MM/YYYY') ORDER BY "
        "NUMERO;\n";
    const std::string last =
        "SELECT MAX(NUMERO) ULTIMO FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1"
        " AND ANO = 2025;\n";
    ShellRun before = shell("--csv " + directory_.string(), last);
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const int lastNumber = std::stoi(before.out.substr(before.out.find('\n') + 1));

    ShellRun run =
        shell("--csv --user OPERADOR " + directory_.string(), generate + list + generate);
    EXPECT_EQ(run.exitCode, 1);  // the second generation fails
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "NUMERO_ANO,ID_GRUPO_ESPECIE,AGRUPADO_GRUPO_ESPECIE,TIPO_ABATE\n"
                  "%03d/2025,1,1,P\n%03d/2025,2,1,P\n",
                  lastNumber + 1, lastNumber + 2);
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("ORA-20001: Já existe o boletim de abate"), std::string::npos)
        << run.err;

    ShellRun balance =
        shell("--csv " + directory_.string(),
              "SELECT NVL(ZELNA_PEC.PKG_BOLETIM_ABATE.SALDO_PROXIMO_BOLETIM(1, 2025, 1, 'P'),"
              " -1) EXISTE, NVL(ZELNA_PEC.PKG_BOLETIM_ABATE.SALDO_PROXIMO_BOLETIM(1, 2025,"
              " 999, 'P'), -1) FALTA FROM DUAL;\n");
    EXPECT_EQ(balance.out, "EXISTE,FALTA\n0,-1\n") << balance.err;
}

TEST_F(ShellDemoTest, RightsAndCompaniesAnswerPerUser) {
    const std::string script =
        "SELECT NVL(zelna.pkg_zelna.get_NO_INSERT,0) NO_INSERT, "
        "NVL(zelna.pkg_zelna.get_NO_UPDATE,0)"
        " NO_UPDATE, NVL(zelna.pkg_zelna.get_NO_DELETE,0) NO_DELETE, zelna.permissao_empresa(1) E1,"
        " zelna.permissao_empresa(2) E2, zelna.permissao_empresa(3) E3 FROM DUAL;\n";
    struct Case {
        const char* user;
        const char* answer;
    };
    const Case cases[] = {{"ZELNA", "0,0,0,1,1,1"},
                          {"OPERADOR", "0,0,0,1,1,1"},
                          {"CONSULTA", "1,0,1,1,0,0"},
                          {"GERENTE", "1,1,1,1,1,0"}};
    for (const Case& c : cases) {
        ShellRun run =
            shell("--csv --user " + std::string(c.user) + " " + directory_.string(), script);
        EXPECT_EQ(run.out,
                  std::string("NO_INSERT,NO_UPDATE,NO_DELETE,E1,E2,E3\n") + c.answer + "\n")
            << c.user << ": " << run.err;
    }
}

TEST_F(ShellDemoTest, TheStockShellChecksAndBacksUpTheFiles) {
    const std::filesystem::path copy = folder_ / "copy";
    std::filesystem::create_directories(copy);
    for (const char* file : {"zelna.db", "sequences.db"}) {
        const std::string path = (directory_ / file).string();
        const ShellRun check =
            ::shell(folder_, "'" + path + "' 'PRAGMA integrity_check'", "", "sqlite3");
        EXPECT_EQ(check.out + check.err, "ok\n") << file;
        const ShellRun backup = ::shell(
            folder_, "'" + path + "' \".backup '" + (copy / file).string() + "'\"", "", "sqlite3");
        EXPECT_EQ(backup.exitCode, 0) << backup.err;
    }
    const std::string count = "SELECT COUNT(*) N FROM ZELNA_PEC.BOLETIM_ABATE;\n";
    const ShellRun original = shell("--csv " + directory_.string(), count);
    const ShellRun copied = shell("--csv " + copy.string(), count);
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(copied.out, original.out);
}

}  // namespace
