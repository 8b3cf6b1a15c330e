// The shared data module: the connection's design-time parameters and its connection-opened
// handler, the session's company, the grid translation file, the grid styles, and the reading of
// the session rows.
#include "session/u_datamodule_library.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/text.h"
#include "platform/ui/application.h"
#include "session/host_executable.h"
#include "session/module_format_settings.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

const char* const kSessionMarker = "*BDE*";

// The engine's fixed entries of the design-time list, after the server, login and secret.
const char* const kDesignTimeParams[] = {
    "NET PROTOCOL=TNS",          "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8",
    "LANGDRIVER=BLLT1PT0",       "SQLQRYMODE=SERVER",    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
    "SCHEMA CACHE TIME=-1",      "MAX ROWS=-1",          "BATCH COUNT=200",
    "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=",    "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE",     "LIST SYNONYMS=NONE",   "ROWSET SIZE=20",
    "BLOBS TO CACHE=6144",       "BLOB SIZE=8192",       "DEFAULT COMPANY=1",
};

// A temporary query on the module's alias.
void prepare(db::TQuery& query, const std::string& sql) {
    query.DatabaseName = "Data_Base";
    query.SQL.SetText(sql);
}

bool isRoleName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '$' && c != '#')
            return false;
    return true;
}

// SET ROLE for the configured role, its secret written as a quoted identifier. The settings are
// checked so that they cannot change the statement; errors never quote them.
std::string setRoleStatement(const InstallationSettings& settings) {
    if (settings.role.empty())
        throw std::runtime_error("Papel da aplicação não configurado ([Role] Name em " +
                                 InstallationSettings::file().string() + ").");
    if (!isRoleName(settings.role))
        throw std::runtime_error("Nome do papel da aplicação inválido ([Role] Name em " +
                                 InstallationSettings::file().string() + ").");
    std::string sql = "SET ROLE " + settings.role;
    if (settings.rolePassword.empty())
        return sql;
    for (unsigned char c : settings.rolePassword)
        if (c == '"' || c < 0x20)
            throw std::runtime_error("Senha do papel da aplicação inválida ([Role] Password em " +
                                     InstallationSettings::file().string() + ").");
    return sql + " IDENTIFIED BY \"" + settings.rolePassword + "\"";
}

// "DEFAULT COMPANY" as a number; 1 when missing or not a number.
double defaultCompany(const db::TStrings& params) {
    const std::string text = db::trim(params.Values("DEFAULT COMPANY"));
    if (text.empty())
        return 1;
    try {
        return db::StrToFloat(text, moduleFormatSettings());
    } catch (const std::exception&) {
        return 1;
    }
}

void runSetEmpresa(db::TQuery& query, double company) {
    prepare(query, "BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;");
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
}

void addGridStyles(ui::TStyleRepository& repository) {
    for (int style = 1; style <= 23; ++style)
        repository.AddStyle(QStringLiteral("Style%1").arg(style));
    repository.AddStyleSheet(QStringLiteral("Default"), QStringLiteral("Windows Standard"));
    repository.AddStyleSheet(QStringLiteral("Default2"), QStringLiteral("Windows Standard"));
}

void removeAll(std::string& text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

TDataModule_Library::TDataModule_Library()
    : siLangDispatcher_Main(ui::LanguageDispatcher::instance()) {
    Database1.DriverName = "ORACLE";
    Database1.LoginPrompt = false;
    Database1.setFormatSettings(moduleFormatSettings());
    Database1.AfterConnect = [this](db::TDatabase& sender) { Database1AfterConnect(sender); };
    siLangDispatcher_Main.setActiveLanguage(ui::Portuguese);
    addGridStyles(Main_StyleRepository);
    try {
        settings_ = InstallationSettings::read();
    } catch (...) {
        ui::Application::instance().handleException(nullptr, std::current_exception());
    }
    Database1.Params.Add("SERVER NAME=" + settings_.server);
    Database1.Params.Add("USER NAME=" + settings_.user);
    Database1.Params.Add("PASSWORD=" + settings_.password);
    for (const char* line : kDesignTimeParams)
        Database1.Params.Add(line);
    try {
        DataModuleCreate();
    } catch (...) {
        ui::Application::instance().handleException(nullptr, std::current_exception());
    }
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::TQuery query;
    runSetEmpresa(query, codigo_empresa);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& Sender) {
    db::TQuery query;
    prepare(query, setRoleStatement(settings_));
    query.ExecSQL();
    prepare(query, "BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
    query.ExecSQL();
    runSetEmpresa(query, defaultCompany(Sender.Params));
}

void TDataModule_Library::DataModuleCreate() {
    const std::filesystem::path file = hostExecutableFolder() / kGridTranslationFile;
    if (!std::filesystem::exists(file))
        return;
    cxLocalizer.LoadFromFile(file);
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void SincronizaSessao(std::string& parametros) {
    db::TQuery query;
    prepare(query, "select * from zelna.zelna_session where name like '*BDE*%' order by n_value");
    query.Open();
    db::TStrings lines;
    for (; !query.Eof(); query.Next()) {
        std::string name = query.FieldByName("NAME").AsString();
        removeAll(name, kSessionMarker);
        lines.Add(name + "=" + query.FieldByName("C_VALUE").AsString());
    }
    parametros = lines.Text();
    query.Close();
    query.SQL.SetText("delete zelna.zelna_session where name like '*BDE*%'");
    query.ExecSQL();
}
