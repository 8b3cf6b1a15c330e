// The grid's translation file in the host executable's folder, read when the data module is
// created. One test walks through the cases so that no two processes share the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/ui/application.h"
#include "session/host_executable.h"
#include "session/u_datamodule_library.h"

namespace {

TEST(GridTranslationFile, LoadedFromTheHostFolderWhenPresent) {
    const auto file = hostExecutableFolder() / "traducaodevexpress.ini";
    setenv("ZELNA_BOLETIMABATE_SETTINGS", (file.string() + ".absent").c_str(), 1);
    std::vector<std::string> reported;
    ui::Application::instance().setOnException(
        [&reported](QObject*, const std::exception& error) { reported.push_back(error.what()); });

    struct Case {
        const char* title;
        std::optional<std::string> content;  // none: no file
        bool active;
        const char* noData;  // the text the grid shows for GridNoData
        const char* error;   // part of the failure reported, when one is
    } cases[] = {
        {"no file", std::nullopt, false, "No data", nullptr},
        {"three languages: the second",
         "; grade\n[Portuguese]\nGridNoData=<Nenhum registro>\n\n[Spanish]\n"
         "GridNoData = <Ningún registro>\n[English]\nGridNoData=<No records>\n",
         true, "<Ningún registro>", nullptr},
        {"one language: the only one", "[Portuguese]\nGridNoData=<Nenhum registro>\n", true,
         "<Nenhum registro>", nullptr},
        {"id missing from the language", "[Portuguese]\n[Spanish]\nGridOther=x\n", true, "No data",
         nullptr},
        {"a line that is no entry", "[Portuguese]\nGridNoData=a\n[Spanish]\nGridNoData\n", false,
         "No data", "linha 4"},
        {"an entry before any language", "GridNoData=a\n", false, "No data", "linha 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(file);
        if (c.content)
            std::ofstream(file, std::ios::binary) << *c.content;
        reported.clear();
        TDataModule_Library module;
        EXPECT_EQ(module.cxLocalizer.Active(), c.active);
        EXPECT_EQ(module.cxLocalizer.text("GridNoData", "No data"), c.noData);
        if (c.error) {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_NE(reported[0].find(c.error), std::string::npos) << reported[0];
            EXPECT_NE(reported[0].find(file.string()), std::string::npos) << reported[0];
        } else {
            EXPECT_TRUE(reported.empty());
        }
    }

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    reported.clear();
    {
        TDataModule_Library module;
        EXPECT_FALSE(module.cxLocalizer.Active());
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("Não foi possível ler"), std::string::npos) << reported[0];
    std::filesystem::remove(file);
    ui::Application::instance().setOnException({});
}

}  // namespace
