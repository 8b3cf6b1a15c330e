// The bulletin windows on the demo plant: an in-memory demo installation registered under a name
// of its own, a host connection as one of the demo's users with the session's company and
// national-language settings set, the module's "Data_Base" on the host's adopted handle and the
// server's clock on a chosen day of the demo. The robot answers the message boxes, and the
// exceptions that reach the module application are collected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bulletin/u_boletim_abate.h"
#include "platform/db/database.h"
#include "platform/ui/robot.h"
#include "server/calendar.h"
#include "tests/platform/db/test_server.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

class BulletinFixture : public ::testing::Test, protected TestServer {
  protected:
    BulletinFixture();
    // The same on an installation of the test's own.
    explicit BulletinFixture(std::shared_ptr<ora::Installation> installation);
    ~BulletinFixture() override;

    // Connects the host (anew) as the user, with that company as the session's; exec and scalar
    // run on the host's own session, beside the window.
    void connect(const std::string& user = "OPERADOR", int company = 1);
    // The server's clock at noon of that day.
    void setServerDay(server::CivilDate day);
    // A bulletin window shown on the server's day, connecting as OPERADOR first if needed.
    TF_BoletimAbate& openWindow(server::CivilDate day);

    static ora::Date dateOf(server::CivilDate day);

    // Types a period into the date edits and runs "&Localiza".
    void listPeriod(const QString& start, const QString& end);
    // The values of one column of the listed rows, in order.
    std::vector<std::string> listed(const std::string& field);

    db::TDatabase host{"HostDatabase"};
    db::TDatabase data{"Data_Base"};
    std::unique_ptr<TF_BoletimAbate> window;
    ui::Robot robot;
    std::vector<std::string> errors;  // what reached the module's exception handler
};
