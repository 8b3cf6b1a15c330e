// Reading of the installation settings file.
#include "session/installation_settings.h"

#include <cstdlib>

#include "session/host_executable.h"
#include "session/ini_file.h"

std::filesystem::path InstallationSettings::file() {
    if (const char* named = std::getenv("ZELNA_BOLETIMABATE_SETTINGS"); named && *named)
        return named;
    return hostExecutableFolder() / "boletimabate.ini";
}

InstallationSettings InstallationSettings::read() {
    const auto path = file();
    InstallationSettings settings;
    if (!std::filesystem::exists(path))
        return settings;
    const IniFile ini = IniFile::read(path);
    settings.server = ini.value("Database", "Server");
    settings.user = ini.value("Database", "User");
    settings.password = ini.value("Database", "Password");
    settings.role = ini.value("Role", "Name");
    settings.rolePassword = ini.value("Role", "Password");
    if (const IniSection* partners = ini.section("Partners"))
        settings.partnerHosts = partners->entries;
    return settings;
}
