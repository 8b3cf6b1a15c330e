// The data session on the real server: an in-memory installation with the ZELNA schemas and
// packages registered as ZELNA_TESTE, three companies (1 with a logo, 2 with an accented name,
// 3 without a logo), an installation settings file naming that server, the module's data module,
// and a host database connected to the server by itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "session/u_datamodule_library.h"
#include "tests/platform/db/test_server.h"

class SessionFixture : public ::testing::Test, protected TestServer {
  protected:
    SessionFixture();
    ~SessionFixture() override;

    // Replaces the settings file and creates the data module anew on it.
    void useSettings(const std::string& text);
    // The default settings: the test server, login ZELNA, a role with its secret.
    static std::string defaultSettings();

    // The module's own server session (Database1 connected).
    ora::Session& moduleSession() { return module->Database1.Handle()->server(); }

    std::filesystem::path settingsFile;
    db::TDatabase host{"HostDatabase"};
    std::unique_ptr<TDataModule_Library> module;
};
