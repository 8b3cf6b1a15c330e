// The module library loaded as the host loads it: the objects of its main block, DBSync on the
// host's connection and session rows, the error window as exception handler and the host's back
// after LibExit, the clock check, LibExit, the host's own date and number settings kept, and the
// library loaded again in the same process, after LibExit or without it. The module's windows
// are found among the application's windows by name, its connection by its alias: nothing of the
// library but its three routines is seen from outside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaType>
#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/module_library.h"
#include "platform/base/scope_exit.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/oracle/calendar.h"
#include "platform/soap/invocation_registry.h"
#include "platform/soap/type_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "platform/ui/day_count.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/language.h"
#include "platform/ui/robot.h"
#include "server/installation.h"
#include "tests/entry/loaded_library.h"
#include "tests/entry/modal_guard.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

// The module's window of that name (other than `besides`), or null.
ui::TForm* moduleWindow(const QString& name, const QWidget* besides = nullptr) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window != besides)
            return qobject_cast<ui::TForm*>(window);
    return nullptr;
}

// The data module's connection Database1, found by its alias; null when there is none.
db::TDatabase* moduleDatabase() {
    return db::Session().FindDatabase("Data_Base");
}

class LifeCycle : public ::testing::Test, protected TestServer {
  protected:
    LifeCycle() : TestServer("ZELNA_TESTE", server::inMemoryInstallation()) {
        // One file per test: ctest runs the tests of the suite side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        settings = std::filesystem::path(::testing::TempDir()) /
                   (std::string("life_cycle.") + test->name() + ".ini");
        std::ofstream(settings) << "[Database]\nServer=ZELNA_TESTE\n";
        setenv("ZELNA_BOLETIMABATE_SETTINGS", settings.c_str(), 1);
        connect(host);
        host.Execute(
            "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, "
            "'EMPRESA', 'SP')");
        host.Execute("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(1); END;");
        module.emplace(BOLETIMABATE_PATH);
    }
    ~LifeCycle() override {
        ui::setWorkstationClock({});
        if (module) {
            module->LibExit();
            module.reset();
        }
        host.Close();
        unsetenv("ZELNA_BOLETIMABATE_SETTINGS");
        std::filesystem::remove(settings);
    }

    void addRow(const std::string& name, const ora::Value& value, int position) {
        host.Execute("INSERT INTO ZELNA.ZELNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :P)",
                     {{"N", name}, {"C", value}, {"P", position}});
    }
    int sessionRows() {
        auto cursor = host.Execute("SELECT COUNT(*) FROM ZELNA.ZELNA_SESSION");
        cursor->next();
        return static_cast<int>(cursor->value(0).number());
    }
    void sync() { module->DBSync(nullptr, host.Handle(), nullptr); }

    // Opens the bulletin window modally, as zelna-host opens it, runs `inside` in it and closes
    // it; the name of the window that opened.
    QString openBulletin(const std::function<void(ui::TForm&)>& inside = {}) {
        ui::Robot robot;
        QString opened;
        robot.duringNextModal([&](ui::TForm& window) {
            opened = window.objectName();
            if (inside)
                inside(window);
            robot.click(&window, "B_Sair");
        });
        const UnexpectedModalGuard guard(10000);
        module->Ex_F_BoletimAbate(nullptr, true);
        robot.check();
        return opened;
    }

    std::filesystem::path settings;
    db::TDatabase host{"HostDatabase"};
    std::optional<ModuleLibrary> module;
};

const char* const kMainBlockWindows[] = {"F_PesquisaGlobal", "F_PesquisaGlobal2",
                                         "F_PesquisaGlobal5", "F_Erro"};

TEST_F(LifeCycle, LoadingCreatesTheModuleObjectsAndLibExitFreesThemOnce) {
    for (const char* name : kMainBlockWindows) {
        ui::TForm* window = moduleWindow(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->isVisible()) << name;
    }
    ASSERT_NE(moduleDatabase(), nullptr);
    EXPECT_FALSE(moduleDatabase()->Connected());
    EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler());

    sync();
    EXPECT_TRUE(ui::Application::instance().hasOwnExceptionHandler());
    module->LibExit();
    for (const char* name : kMainBlockWindows)
        EXPECT_EQ(moduleWindow(name), nullptr) << name;
    EXPECT_EQ(moduleDatabase(), nullptr);
    EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler())
        << "no handler is left in a window that is gone";
    module->LibExit();  // frees nothing further
    EXPECT_TRUE(host.Connected()) << "the host's connection outlives the module";
}

TEST_F(LifeCycle, DBSyncAdoptsTheHostsSessionRowsAndLanguage) {
    struct Case {
        const char* title;
        std::optional<std::string> language;  // none: no LANGUAGE row
        int active;
    };
    const Case cases[] = {
        {"Spanish", "2", ui::Spanish},
        {"English", "3", ui::English},
        {"not a number", "dois", ui::Portuguese},
        {"no row", std::nullopt, ui::Portuguese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        addRow("*BDE*USER NAME", "ZELNA", 1);
        if (c.language)
            addRow("*BDE*LANGUAGE", *c.language, 2);
        addRow("LANGUAGE", "3", 3);  // not the module's row
        sync();
        db::TDatabase& database = *moduleDatabase();
        EXPECT_EQ(database.Handle(), host.Handle());
        EXPECT_TRUE(database.adopted());
        EXPECT_EQ(database.Params.Text(),
                  "USER NAME=ZELNA\r\n" + (c.language ? "LANGUAGE=" + *c.language + "\r\n" : ""));
        EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), c.active);
        EXPECT_EQ(sessionRows(), 1) << "only the module's rows are deleted";
        host.Execute("DELETE ZELNA.ZELNA_SESSION");
    }

    addRow("*BDE*LANGUAGE", "2", 1);
    sync();
    sync();  // without new rows
    EXPECT_EQ(moduleDatabase()->Params.Count(), 0);
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), ui::Portuguese);
}

TEST_F(LifeCycle, DBSyncRefusesAHandleOfAnotherEngineSession) {
    db::TSession other("Outra");
    db::TDatabase foreign("OutroBanco", "Outra");
    connect(foreign);
    try {
        module->DBSync(nullptr, foreign.Handle(), nullptr);
        ADD_FAILURE() << "adopted";
    } catch (const db::EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Database handle owned by a different session");
    }
    EXPECT_TRUE(foreign.Connected());
}

TEST_F(LifeCycle, AfterDBSyncErrorsGoToTheErrorWindowWithTheirTranslation) {
    sync();
    ui::Robot robot;
    QString shown, window;
    robot.duringNextModal([&](ui::TForm& form) {
        window = form.objectName();
        shown = robot.find<QPlainTextEdit>(&form, "Memo1")->toPlainText();
        robot.click(&form, "SpeedButton1");
    });
    ui::guarded(nullptr, [] {
        throw std::runtime_error("ORA-00001: unique constraint (ZELNA_PEC.UK_X) violated");
    });
    robot.check();
    EXPECT_EQ(window, "F_Erro");
    EXPECT_EQ(shown, "Registro já cadastrado.");
}

// The bulletin window's clock check against a workstation clock that runs `behind` days behind
// the server's and, as a workstation's clock does, counts the milliseconds the server's clock
// leaves out; and the windows opened without modality.
TEST_F(LifeCycle, TheBulletinWindowOpensModallyOnlyWhenTheClocksAgree) {
    sync();
    const double oneSecond = 1.0 / 86400;
    const double milliseconds = 0.6 * oneSecond;
    struct Case {
        const char* title;
        double behind;
        bool opens;
    };
    const Case cases[] = {
        {"server 3 h ahead", 0.125, true},
        {"server 3 h 1 s ahead", 0.125 + oneSecond, false},
        {"server 3 h 1 s behind", -0.125 - oneSecond, false},
        {"server 3 h behind", -0.125, true},
        {"same time", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui::setWorkstationClock(
            [behind = c.behind, milliseconds] { return ora::localNow() - behind + milliseconds; });
        ui::Robot robot;
        bool opened = false;
        if (c.opens)
            robot.duringNextModal([&](ui::TForm& window) {
                opened = &window == moduleWindow("F_BoletimAbate");
                robot.click(&window, "B_Sair");
            });
        const UnexpectedModalGuard guard(10000);
        // Both clocks are read right after a second begins, so no second passes between them.
        for (const double start = ora::localNow(); ora::localNow() == start;)
            ;
        module->Ex_F_BoletimAbate(nullptr, true);
        robot.check();
        EXPECT_EQ(opened, c.opens);
        ASSERT_EQ(robot.messages().size(), c.opens ? 0u : 1u);
        if (!c.opens) {
            EXPECT_EQ(robot.messages()[0].type, ui::MessageType::Warning);
            EXPECT_EQ(robot.messages()[0].text,
                      "Data/hora do servidor é muito diferente do computador local.");
        }
        EXPECT_EQ(moduleWindow("F_BoletimAbate"), nullptr) << "freed";
    }

    // Without modality the window opens whatever the clocks say, and closing it ends no loop.
    ui::setWorkstationClock([] { return ora::localNow() - 1; });
    module->Ex_F_BoletimAbate(nullptr, false);
    QPointer<ui::TForm> first = moduleWindow("F_BoletimAbate");
    module->Ex_F_BoletimAbate(nullptr, false);
    QPointer<ui::TForm> second = moduleWindow("F_BoletimAbate", first);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second->testAttribute(Qt::WA_QuitOnClose));
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    second->Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(quit);
    module->LibExit();  // frees the windows still open
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

// The host loads the module, hands over its session, opens the bulletin window, calls LibExit
// and closes the library; later it loads it again. Each load starts fresh, and each close takes
// the whole library out of the process, leaving nothing of it registered.
TEST_F(LifeCycle, LoadedAgainAfterItWasClosedTheModuleStartsFreshAndLeavesNothingBehind) {
    module->LibExit();
    module.reset();
    ASSERT_FALSE(LoadedLibrary::find("libboletimabate.so")) << "the fixture's load stayed";
    const int classes = soap::RemClassRegistry().classCount();
    const int infos = soap::RemClassRegistry().infoCount();
    const int interfaces = soap::InvRegistry().interfaceCount();
    const auto windows = QApplication::topLevelWidgets().size();
    for (const int load : {1, 2}) {
        SCOPED_TRACE(load);
        module.emplace(BOLETIMABATE_PATH);
        const std::optional<LoadedLibrary> library = LoadedLibrary::find("libboletimabate.so");
        ASSERT_TRUE(library);
        for (const char* name : kMainBlockWindows)
            EXPECT_NE(moduleWindow(name), nullptr) << name;
        EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), ui::Portuguese);
        EXPECT_GT(soap::RemClassRegistry().classCount(), classes);

        addRow("*BDE*LANGUAGE", "2", 1);
        sync();
        EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), ui::Spanish);
        // The bulletin window opens and Qt is asked for its meta type (as an object inspector
        // does), which Qt registers through the library's interface.
        EXPECT_EQ(openBulletin([](ui::TForm& window) {
                      EXPECT_NE(window.metaObject()->metaType().id(), 0);
                  }),
                  "F_BoletimAbate");
        EXPECT_EQ(library->metaTypesInside(), 1);

        module->LibExit();
        module.reset();
        EXPECT_FALSE(LoadedLibrary::find("libboletimabate.so")) << "still in the process";
        EXPECT_EQ(library->metaTypesInside(), 0) << "Qt keeps meta types of it";
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
        EXPECT_EQ(moduleDatabase(), nullptr);
        EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler());
        EXPECT_EQ(soap::RemClassRegistry().classCount(), classes);
        EXPECT_EQ(soap::RemClassRegistry().infoCount(), infos);
        EXPECT_EQ(soap::InvRegistry().interfaceCount(), interfaces);
    }
}

// The text of the first row's cell of the grid's column that shows the field.
QString gridCell(ui::TForm& window, const QString& grid, const QString& field) {
    auto* shown = window.findChild<ui::TDBGrid*>(grid);
    for (int column = 0; shown && column < shown->columnCount(); ++column)
        if (shown->column(column).FieldName == field)
            return shown->model()->index(0, column).data().toString();
    return {};
}

// A host with date and number settings of its own loads the module, hands its session over, has
// the bulletin window listed, and unloads the module: its settings stay its own throughout, and
// the module's window keeps to the module's.
TEST_F(LifeCycle, TheHostsDateAndNumberSettingsStayItsOwnAcrossALoad) {
    module->LibExit();
    module.reset();
    db::FormatSettings& hostSettings = db::formatSettings();
    const db::FormatSettings before = hostSettings;
    const ScopeExit restore([&] { hostSettings = before; });
    hostSettings.ShortDateFormat = "yyyy-mm-dd";
    hostSettings.DecimalSeparator = '.';
    hostSettings.ThousandSeparator = ',';
    hostSettings.DateSeparator = '-';
    auto today = host.Execute("SELECT TRUNC(SYSDATE) FROM DUAL");
    today->next();
    const double day = today->value(0).date().days;
    host.Execute("INSERT INTO ZELNA_PEC.GRUPO_ESPECIE VALUES (1, 'BOVINOS')");
    host.Execute(
        "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO,"
        " ID_GRUPO_ESPECIE, TIPO_ABATE) VALUES (1, 1, :DIA, 1, TO_CHAR(:DIA, 'YYYY'), 1, 'P')",
        {{"DIA", ora::Date{day}}});
    db::TQuery hostQuery;
    hostQuery.DatabaseName = "HostDatabase";
    hostQuery.SQL.SetText("SELECT TRUNC(SYSDATE) DIA, 1234.5 VALOR FROM DUAL");
    const auto expectTheHostsOwn = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(hostSettings.ShortDateFormat, "yyyy-mm-dd");
        EXPECT_EQ(hostSettings.DecimalSeparator, '.');
        EXPECT_EQ(hostSettings.ThousandSeparator, ',');
        EXPECT_EQ(hostSettings.DateSeparator, '-');
        hostQuery.Open();
        EXPECT_EQ(hostQuery.FieldByName("DIA").AsString(), db::FormatDateTime("yyyy-mm-dd", day));
        EXPECT_EQ(hostQuery.FieldByName("VALOR").AsString(), "1234.5");
        hostQuery.Close();
    };

    module.emplace(BOLETIMABATE_PATH);
    expectTheHostsOwn("loaded");
    sync();
    QString listed;
    openBulletin([&](ui::TForm& window) {
        expectTheHostsOwn("window open");
        listed = gridCell(window, "DBGrid1", "DATA");
    });
    EXPECT_EQ(listed, ui::formatDayCount(day)) << "the module's own dd/mm/yyyy";
    module->LibExit();
    expectTheHostsOwn("after LibExit");
    module.reset();
    expectTheHostsOwn("unloaded");
}

// The host's exception handler is in force until DBSync puts the error window in its place, and
// comes back with LibExit, however often DBSync ran.
TEST_F(LifeCycle, LibExitGivesTheHostItsExceptionHandlerBack) {
    module->LibExit();
    module.reset();
    std::vector<std::string> hostHandled;
    ui::Application::instance().setOnException(
        [&](QObject*, const std::exception& error) { hostHandled.emplace_back(error.what()); });
    const ScopeExit restore([] { ui::Application::instance().setOnException({}); });
    const auto raise = [](const char* text) {
        ui::guarded(nullptr, [text] { throw std::runtime_error(text); });
    };

    module.emplace(BOLETIMABATE_PATH);
    raise("before DBSync");
    sync();
    sync();
    ui::Robot robot;
    QString window;
    robot.duringNextModal([&](ui::TForm& form) {
        window = form.objectName();
        robot.click(&form, "SpeedButton1");
    });
    raise("after DBSync");
    robot.check();
    EXPECT_EQ(window, "F_Erro");
    module->LibExit();
    raise("after LibExit");
    module.reset();
    raise("unloaded");
    EXPECT_EQ(hostHandled,
              (std::vector<std::string>{"before DBSync", "after LibExit", "unloaded"}));
}

// A host that unloads the module without LibExit: the unload frees what LibExit would have, so
// that nothing of the gone library is left in the process, and the next load starts fresh.
TEST_F(LifeCycle, UnloadedWithoutLibExitTheModuleLeavesNothingAndLoadsAgainFresh) {
    module->LibExit();
    module.reset();
    const auto windows = QApplication::topLevelWidgets().size();
    module.emplace(BOLETIMABATE_PATH);
    addRow("*BDE*LANGUAGE", "2", 1);
    sync();
    module->Ex_F_BoletimAbate(nullptr, false);
    ASSERT_NE(moduleWindow("F_BoletimAbate"), nullptr);
    module.reset();
    EXPECT_FALSE(LoadedLibrary::find("libboletimabate.so")) << "still in the process";
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(moduleDatabase(), nullptr);
    EXPECT_FALSE(ui::Application::instance().hasOwnExceptionHandler());

    module.emplace(BOLETIMABATE_PATH);
    for (const char* name : kMainBlockWindows)
        EXPECT_NE(moduleWindow(name), nullptr) << name;
    addRow("*BDE*LANGUAGE", "3", 1);
    sync();
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), ui::English);
    EXPECT_EQ(openBulletin(), "F_BoletimAbate");
}

}  // namespace
