// A host that ends its application object while the module is loaded and synchronised with a
// bulletin window open, closes the module without LibExit and makes a new application object:
// nothing of the gone library is left in the process. The module loads again and takes a session,
// and an exception before that reaches the host's own handler. Each application object is the
// test's own, so this runs in an executable of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/module_library.h"
#include "platform/base/scope_exit.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/language.h"
#include "platform/ui/robot.h"
#include "server/installation.h"
#include "tests/entry/loaded_library.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qstring_print.h"

namespace {

class Application {
  public:
    Application() : application_(std::make_unique<QApplication>(argc_, argv_)) {}
    void end() { application_.reset(); }

  private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

TEST(ApplicationEnd, TheModuleLeavesNothingOfItsOwnWhenTheApplicationEndsBeforeItIsClosed) {
    const std::filesystem::path settings =
        std::filesystem::path(::testing::TempDir()) / "application_end.ini";
    std::ofstream(settings) << "[Database]\nServer=ZELNA_TESTE\n";
    setenv("ZELNA_BOLETIMABATE_SETTINGS", settings.c_str(), 1);
    const ScopeExit removeSettings([&settings] {
        unsetenv("ZELNA_BOLETIMABATE_SETTINGS");
        std::filesystem::remove(settings);
    });
    TestServer plant("ZELNA_TESTE", server::inMemoryInstallation());
    db::TDatabase host("HostDatabase");
    plant.connect(host);
    host.Execute(
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'EMPRESA', "
        "'SP')");
    const auto handOver = [&host](ModuleLibrary& module, const char* language) {
        host.Execute(
            "INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', "
            ":C, 1)",
            {{"C", std::string(language)}});
        module.DBSync(nullptr, host.Handle(), nullptr);
    };

    // After the module went, the host's next step is an exception of its own or a new load.
    for (const bool throwsFirst : {false, true}) {
        SCOPED_TRACE(throwsFirst ? "an exception, then a new load" : "a new load");
        auto first = std::make_optional<Application>();
        auto module = std::make_optional<ModuleLibrary>(BOLETIMABATE_PATH);
        handOver(*module, "2");
        module->Ex_F_BoletimAbate(nullptr, false);
        ASSERT_TRUE(ui::Application::instance().hasOwnExceptionHandler());
        first->end();
        EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler())
            << "the error window outlived its application";
        module.reset();
        ASSERT_FALSE(LoadedLibrary::find("libboletimabate.so")) << "still in the process";

        const Application second;
        if (throwsFirst) {
            ui::Robot robot;
            ui::guarded(nullptr, [] { throw std::runtime_error("after the module went"); });
            ASSERT_EQ(robot.messages().size(), 1U);
            EXPECT_EQ(robot.messages().front().text, "after the module went");
        }
        module.emplace(BOLETIMABATE_PATH);
        handOver(*module, "3");
        EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), ui::English);
        module->LibExit();
        module.reset();
        EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler());
    }
    host.Close();
}

}  // namespace
