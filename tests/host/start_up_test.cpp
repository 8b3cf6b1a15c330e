// The host's start-up failures in its own process: in the windows mode an error box tells them,
// as a user who starts the host from a menu sees no standard error; a headless run tells them on
// standard error only, as nobody would answer a box.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/host_run.h"
#include "platform/ui/robot.h"
#include "server/installation.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

TEST(HostStartUp, AFailureIsShownInAnErrorBoxInTheWindowsModeOnly) {
    QTemporaryDir folder;
    const QString installation = folder.filePath("data");
    server::createInstallation(installation.toStdString());
    const QString missing = folder.filePath("nothing-here");
    struct Case {
        QStringList arguments;
        const char* error;
        bool shown;
    };
    const Case cases[] = {
        {{missing}, "no installation in", true},
        {{installation, "--user", "NINGUEM"}, "ORA-20011", true},
        {{missing, "--headless", folder.filePath("prints")}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ui::Robot robot;
        EXPECT_EQ(runHost(*qApp, QStringList{"zelna-host"} + c.arguments), 1);
        ASSERT_EQ(robot.messages().size(), c.shown ? 1U : 0U);
        if (c.shown) {
            const ui::ShownMessage& box = robot.messages().front();
            EXPECT_EQ(box.type, ui::MessageType::Error);
            EXPECT_EQ(box.title, "zelna-host");
            EXPECT_TRUE(box.text.contains(c.error)) << box.text.toStdString();
        }
    }
}

}  // namespace
