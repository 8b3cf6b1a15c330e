// The host's database session.
#include "host/host_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "server/installation.h"

namespace {

// A data directory the host may not read, and a file in its place, are told apart from a folder
// that holds no installation.
const std::string& readableDirectory(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
        throw std::runtime_error(directory + " is not a data directory");
    if (::access(directory.c_str(), R_OK | X_OK) != 0 && errno == EACCES)
        throw std::runtime_error("cannot read the data directory " + directory + ": " +
                                 std::strerror(errno));
    return directory;
}

// The parameters handed to the module, in their order.
std::vector<std::pair<std::string, std::string>> sessionParameters(const HostOptions& options) {
    return {
        {"SERVER NAME", HostSession::kServerName},
        {"USER NAME", options.user.toStdString()},
        {"DEFAULT COMPANY", std::to_string(options.company)},
        {"LANGUAGE", std::to_string(options.language)},
    };
}

void run(db::TDatabase& database, const std::string& sql, const ora::Binds& binds = {}) {
    database.Execute(sql, binds);
}

}  // namespace

HostSession::HostSession(const HostOptions& options)
    : installation(
          server::openInstallation(readableDirectory(options.dataDirectory.toStdString()))) {
    db::registerServer(kServerName, installation);
    database.LoginPrompt = false;
    database.Params.Add(std::string("SERVER NAME=") + kServerName);
    database.Params.Add("USER NAME=" + options.user.toStdString());
    const double company = options.company;
    database.AfterConnect = [company](db::TDatabase& connected) {
        run(connected, "BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
        run(connected, "BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:empresa); END;", {{"empresa", company}});
    };
    database.Open();
}

HostSession::~HostSession() {
    database.Close();
    db::unregisterServer(kServerName);
}

void HostSession::writeSessionRows(const HostOptions& options) {
    int position = 0;
    for (const auto& [name, value] : sessionParameters(options))
        run(database,
            "INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, "
            ":N_VALUE)",
            {{"NAME", "*BDE*" + name}, {"C_VALUE", value}, {"N_VALUE", ++position}});
}

int HostSession::sessionRowCount() {
    auto cursor =
        database.Execute("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION WHERE NAME LIKE '*BDE*%'");
    cursor->next();
    return static_cast<int>(cursor->value(0).number());
}
