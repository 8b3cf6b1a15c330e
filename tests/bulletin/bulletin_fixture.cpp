// The bulletin windows' fixture on the demo plant.
#include "tests/bulletin/bulletin_fixture.h"

#include <QDateTime>

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/day_count.h"
#include "server/demo.h"

BulletinFixture::BulletinFixture()
    : BulletinFixture(server::inMemoryDemoInstallation(server::DemoSize::Month)) {}

BulletinFixture::BulletinFixture(std::shared_ptr<ora::Installation> installation)
    : TestServer("BULLETINDEMO", std::move(installation)) {
    ui::Application::instance().setOnException(
        [this](QObject*, const std::exception& e) { errors.push_back(e.what()); });
}

BulletinFixture::~BulletinFixture() {
    window.reset();
    ui::Application::instance().setOnException({});
    data.Close();
}

void BulletinFixture::connect(const std::string& user, int company) {
    window.reset();
    data.Close();
    TestServer::connect(host, user);
    exec("BEGIN ZELNA.SET_NLS_PARAMETERS; END;");
    exec("BEGIN ZELNA.PKG_ZELNA.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", company}});
    data.SetHandle(host.Handle());
}

void BulletinFixture::setServerDay(server::CivilDate day) {
    const double now =
        ui::dayCountOf(QDate::currentDate()) + QTime::currentTime().msecsSinceStartOfDay() / 864e5;
    installation->setClockOffset(dateOf(day).days + 0.5 - now);
}

TF_BoletimAbate& BulletinFixture::openWindow(server::CivilDate day) {
    if (!host.Connected())
        connect();
    setServerDay(day);
    window = std::make_unique<TF_BoletimAbate>();
    window->Show();
    return *window;
}

ora::Date BulletinFixture::dateOf(server::CivilDate day) {
    return server::dateOf(day.year, day.month, day.day);
}

void BulletinFixture::listPeriod(const QString& start, const QString& end) {
    robot.type(window.get(), "AdrockDateTimeEdit1", start);
    robot.type(window.get(), "AdrockDateTimeEdit2", end);
    robot.click(window.get(), "B_Localiza");
}

std::vector<std::string> BulletinFixture::listed(const std::string& field) {
    std::vector<std::string> values;
    db::TQuery& list = window->MainTable;
    const int current = list.RecNo();
    for (list.First(); !list.Eof(); list.Next())
        values.push_back(list.FieldByName(field).AsString());
    if (current > 0)
        list.SetRecNo(current);
    return values;
}
