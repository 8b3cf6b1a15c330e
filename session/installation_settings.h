// The installation settings of the module: the database server the data module connects to by
// itself, its login and secret, and the application's database role with its secret. They live
// in a plain INI file (see ini_file.h), never in the code:
//
//   [Database]
//   Server=ZELNA          ; the name of a server registered in-process (db::registerServer)
//   User=ZELNA
//   Password=...
//   [Role]
//   Name=ZELNA_APLICACAO
//   Password=...
//   [Partners]
//   SiviraFull=https://host  ; the hosts of the partners' own service namespaces
//
// The file is the one the environment variable ZELNA_BOLETIMABATE_SETTINGS names, otherwise
// "boletimabate.ini" in the host executable's folder. A missing file leaves every setting empty.
// Nothing here writes a setting anywhere; errors never quote a value.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct InstallationSettings {
    std::string server, user, password;
    std::string role, rolePassword;
    // Partner name and host, in file order.
    std::vector<std::pair<std::string, std::string>> partnerHosts;

    // The settings file of this process (see above).
    static std::filesystem::path file();
    // Reads file(); std::runtime_error when it exists but cannot be read.
    static InstallationSettings read();
};
