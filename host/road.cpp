// The headless main road.
#include "host/road.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/db/format.h"
#include "platform/report/output.h"
#include "platform/ui/form.h"
#include "platform/ui/robot.h"

namespace {

// A road that waits on a window nobody answers is stopped rather than left hanging.
constexpr int kRoadTimeoutMs = 120000;

void say(const QString& step) {
    std::printf("road: %s\n", step.toLocal8Bit().constData());
    std::fflush(stdout);
}

// What the error window shows, when it is the window given.
QString errorShown(const QWidget* window) {
    if (window == nullptr || window->objectName() != "F_Erro")
        return {};
    const auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
    return memo ? memo->toPlainText() : QString();
}

// A step's window; the error window in its place stops the road with what it shows.
void expectWindow(const ui::TForm& window, const QString& what) {
    const QString error = errorShown(&window);
    if (!error.isNull())
        throw std::runtime_error("the error window showed: " + error.toStdString());
    say(what + " " + window.objectName());
}

// The latest slaughter day of the session's company that has no bulletin yet.
double latestDayWithoutBulletin(HostSession& session, int company) {
    auto cursor = session.database.Execute(
        "SELECT MAX(OC.DATA_ABATE) FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC"
        " WHERE OC.CODIGO_EMPRESA = :EMPRESA AND NOT EXISTS (SELECT 1"
        " FROM ZELNA_PEC.BOLETIM_ABATE B WHERE B.CODIGO_EMPRESA = OC.CODIGO_EMPRESA"
        " AND B.DATA = OC.DATA_ABATE)",
        {{"EMPRESA", company}});
    if (!cursor->next() || cursor->value(0).isNull())
        throw std::runtime_error("every slaughter day of the company has its bulletin");
    return cursor->value(0).date().days;
}

// Prints go to the road's folder, under the names given in turn.
class PdfPrints {
  public:
    explicit PdfPrints(QString folder) : folder_(std::move(folder)) {
        report::setPrintHandler([this](const report::PreparedReport& prepared) {
            if (next_.isEmpty())
                throw std::runtime_error("an unexpected print: " + prepared.title.toStdString());
            const QString path = QDir(folder_).filePath(next_);
            report::writePdf(prepared, path);
            written_ << path;
            next_.clear();
        });
    }
    ~PdfPrints() { report::setPrintHandler({}); }
    PdfPrints(const PdfPrints&) = delete;
    PdfPrints& operator=(const PdfPrints&) = delete;

    void expect(const QString& name) { next_ = name; }
    const QStringList& written() const { return written_; }

  private:
    QString folder_;
    QString next_;
    QStringList written_;
};

// Prints from the report viewer the button opens, and closes the viewer.
void printThroughViewer(ui::Robot& robot, ui::TForm& window, const QString& button) {
    robot.duringNextModal([&robot](ui::TForm& viewer) {
        expectWindow(viewer, "report viewer");
        robot.click(&viewer, "B_Imprime");
        robot.click(&viewer, "B_Sair");
    });
    robot.click(&window, button);
    robot.check();
}

}  // namespace

int walkRoad(ModuleLibrary& module, HostSession& session, const HostOptions& options) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        const QString error = errorShown(QApplication::activeModalWidget());
        if (!error.isNull())
            say("the error window showed: " + error);
        say("stopped: a window waited longer than the road allows");
        std::_Exit(2);
    });
    watchdog.start(kRoadTimeoutMs);

    if (!QDir().mkpath(options.roadFolder))
        throw std::runtime_error("cannot create " + options.roadFolder.toStdString());
    const double day = latestDayWithoutBulletin(session, options.company);
    const QString dayText =
        QString::fromStdString(db::FormatDateTime(db::formatSettings().ShortDateFormat, day));
    say("day to generate " + dayText);

    ui::Robot robot;
    PdfPrints prints(options.roadFolder);
    bool walked = false;
    robot.duringNextModal([&](ui::TForm& window) {
        expectWindow(window, "bulletin window");
        robot.type(&window, "AdrockDateTimeEdit1", dayText);
        robot.type(&window, "AdrockDateTimeEdit2", dayText);
        robot.click(&window, "B_Localiza");
        robot.click(&window, "B_Novo");
        say("generated");
        robot.duringNextModal([&robot](ui::TForm& dialog) {
            expectWindow(dialog, "detail dialog");
            robot.click(&dialog, "B_Grava");
        });
        robot.click(&window, "B_Altera");
        robot.check();
        say("detail dialog saved");
        prints.expect("boletim.pdf");
        printThroughViewer(robot, window, "B_ImprimeBoletim");
        prints.expect("demonstrativo.pdf");
        printThroughViewer(robot, window, "B_ImprimeDemonstrativo");
        robot.click(&window, "B_Sair");
        walked = true;
    });
    module.Ex_F_BoletimAbate(nullptr, true);
    robot.check();
    for (const ui::ShownMessage& message : robot.messages())
        say("message: " + message.text);
    if (!walked || prints.written().size() != 2) {
        say("the road was not walked to its end");
        return 1;
    }
    for (const QString& path : prints.written())
        say("printed " + QFileInfo(path).absoluteFilePath());
    return 0;
}
