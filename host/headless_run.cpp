// The headless run of the module's main job.
#include "host/headless_run.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "host/pending_day.h"
#include "platform/report/output.h"
#include "platform/report/whole_file.h"
#include "platform/ui/day_count.h"
#include "platform/ui/form.h"
#include "platform/ui/robot.h"

namespace {

// A run that waits on a window nobody answers is stopped rather than left hanging.
constexpr int kRunTimeoutMs = 120000;

void say(const QString& step) {
    std::printf("headless: %s\n", step.toLocal8Bit().constData());
    std::fflush(stdout);
}

// What the error window shows, when it is the window given.
QString errorShown(const QWidget* window) {
    if (window == nullptr || window->objectName() != "F_Erro")
        return {};
    const auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
    return memo ? memo->toPlainText() : QString();
}

std::runtime_error errorWindowStop(const QString& shown) {
    return std::runtime_error("the error window showed: " + shown.toStdString());
}

// A step's window; the error window in its place stops the run with what it shows.
void expectWindow(const ui::TForm& window, const QString& what) {
    const QString error = errorShown(&window);
    if (!error.isNull())
        throw errorWindowStop(error);
    say(what + " " + window.objectName());
}

// Closes every error window as it shows and keeps the text of the first, which the next step
// stops the run with: nobody answers it.
class ErrorWindowWatch : public QObject {
  public:
    ErrorWindowWatch() { qApp->installEventFilter(this); }
    ~ErrorWindowWatch() override { qApp->removeEventFilter(this); }
    ErrorWindowWatch(const ErrorWindowWatch&) = delete;
    ErrorWindowWatch& operator=(const ErrorWindowWatch&) = delete;

    void stopIfShown() const {
        if (!first_.isNull())
            throw errorWindowStop(first_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* window = qobject_cast<ui::TForm*>(watched);
        const QString error = errorShown(window);
        if (error.isNull())
            return false;
        if (first_.isNull())
            first_ = error;
        // The modal run starts after the window shows.
        QTimer::singleShot(0, window, [window] {
            if (window->inModalRun())
                window->endModalRun(ui::mrOk);
        });
        return false;
    }

  private:
    QString first_;
};

// The robot's clicks and typing, each followed by a look for the error window. A button the
// user may not click stops the run with the module's own words for it.
class HeadlessSteps {
  public:
    HeadlessSteps(ui::Robot& robot, const ErrorWindowWatch& watch, QString user)
        : robot_(robot), watch_(watch), user_(std::move(user)) {}

    void click(ui::TForm& window, const QString& name) {
        const auto* button = robot_.find<QAbstractButton>(&window, name);
        if (!button->isEnabled()) {
            const QString action = button->toolTip().isEmpty() ? button->text() : button->toolTip();
            throw std::runtime_error(QStringLiteral("\"%1\" is not allowed to user %2 (the button "
                                                    "\"%3\" is disabled)")
                                         .arg(action, user_, button->text())
                                         .toStdString());
        }
        robot_.click(&window, name);
        watch_.stopIfShown();
    }
    void type(ui::TForm& window, const QString& name, const QString& text) {
        robot_.type(&window, name, text);
        watch_.stopIfShown();
    }
    void choose(ui::TForm& window, const QString& name, const QString& item) {
        robot_.choose(&window, name, item);
        watch_.stopIfShown();
    }

  private:
    ui::Robot& robot_;
    const ErrorWindowWatch& watch_;
    QString user_;
};

const char* const kPrints[] = {"boletim.pdf", "demonstrativo.pdf"};

// The folder the prints go to, created when missing; refused when no file can be written there
// or a print's name is taken by a folder (a link there is replaced by the print, whatever it
// points at).
void prepareFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    QTemporaryFile probe(QDir(folder).filePath("headless-XXXXXX"));
    if (!probe.open())
        throw std::runtime_error("cannot write into " + folder.toStdString() + ": " +
                                 probe.errorString().toStdString());
    for (const char* print : kPrints) {
        const QString path = QDir(folder).filePath(print);
        if (const QFileInfo info(path); info.isDir() && !info.isSymLink())
            throw std::runtime_error("cannot write " + path.toStdString() + ": it is a folder");
    }
}

// The user's rights, as the bulletin window reads them on the same connection: generating a day
// that the user may not save would leave it half done.
void checkRights(HostSession& session, const QString& user) {
    auto cursor = session.database.Execute(
        "SELECT NVL(ZELNA.PKG_ZELNA.GET_NO_INSERT, 0), NVL(ZELNA.PKG_ZELNA.GET_NO_UPDATE, 0)"
        " FROM DUAL");
    cursor->next();
    const auto refused = [&cursor](int column) {
        const ora::Value value = cursor->value(column);
        return value.kind() == ora::Kind::Number && value.number() == 1;
    };
    if (!refused(0) && refused(1))
        throw std::runtime_error("user " + user.toStdString() +
                                 " may generate a bulletin but not save it: no day is generated");
}

// The latest slaughter day of the session's company that has orders of a type without a bulletin
// of that type yet; of two such types on that day, own slaughter first.
SlaughterDay latestDayWithoutBulletin(HostSession& session, int company) {
    auto cursor = session.database.Execute(
        "SELECT OC.DATA_ABATE, OC.TIPO_ABATE FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC"
        " WHERE OC.CODIGO_EMPRESA = :EMPRESA AND NOT EXISTS (SELECT 1"
        " FROM ZELNA_PEC.BOLETIM_ABATE B WHERE B.CODIGO_EMPRESA = OC.CODIGO_EMPRESA"
        " AND B.DATA = OC.DATA_ABATE AND NVL(B.TIPO_ABATE, 'P') = OC.TIPO_ABATE)"
        " ORDER BY OC.DATA_ABATE DESC, OC.TIPO_ABATE",
        {{"EMPRESA", company}});
    if (!cursor->next())
        throw std::runtime_error("every slaughter day of the company has its bulletin");
    return {cursor->value(0).date().days, std::string(cursor->value(1).text())};
}

// The day that a run stopped between generating and printing, while its bulletins are there:
// a run stopped before the generation committed leaves a record and no bulletin. A run stopped
// after its last print took its name in the run's folder, before the record went, printed its day.
std::optional<SlaughterDay> dayLeftHalfDone(HostSession& session, const PendingDay& pending,
                                            const HostOptions& options) {
    const std::optional<PendingRecord> recorded = pending.read();
    if (!recorded)
        return std::nullopt;
    const SlaughterDay& day = recorded->day;
    const QString lastPrint = QDir(options.headlessFolder).filePath(kPrints[1]);
    if (!recorded->lastPrint.isEmpty() && recorded->lastPrint == report::fileIdentity(lastPrint)) {
        say("day " + ui::formatDayCount(day.day) + " " + QString::fromStdString(day.type) +
            " was printed whole by a run stopped before it removed its record");
        pending.clear();
        return std::nullopt;
    }
    auto cursor = session.database.Execute(
        "SELECT 1 FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = :EMPRESA AND DATA = :DIA"
        " AND NVL(TIPO_ABATE, 'P') = :TIPO",
        {{"EMPRESA", options.company}, {"DIA", ora::Date{day.day}}, {"TIPO", day.type}});
    if (cursor->next())
        return day;
    pending.clear();
    return std::nullopt;
}

// Prints go to the run's folder, under the names given in turn. The day's record goes as soon as
// the second has its name, whole on the disk, before anything else is done; just before that
// print takes its name, the record tells it (PendingDay::recordLastPrint).
class PdfPrints {
  public:
    PdfPrints(QString folder, const PendingDay& pending, const SlaughterDay& day)
        : folder_(std::move(folder)), pending_(pending), day_(day) {
        report::setPrintHandler([this](const report::PreparedReport& prepared) {
            if (next_.isEmpty())
                throw std::runtime_error("an unexpected print: " + prepared.title.toStdString());
            const QString path = QDir(folder_).filePath(next_);
            report::WholeFile file(path);
            report::writePdf(prepared, file);
            if (written_.size() + 1 < std::ssize(kPrints)) {
                file.replace();
            } else {
                pending_.recordLastPrint(day_, file.identity());
                file.replace([this] { pending_.clear(); });
            }
            written_ << path;
            next_.clear();
            say("printed " + QFileInfo(path).absoluteFilePath());
        });
    }
    ~PdfPrints() { report::setPrintHandler({}); }
    PdfPrints(const PdfPrints&) = delete;
    PdfPrints& operator=(const PdfPrints&) = delete;

    void expect(const QString& name) { next_ = name; }
    const QStringList& written() const { return written_; }

  private:
    QString folder_;
    const PendingDay& pending_;
    SlaughterDay day_;
    QString next_;
    QStringList written_;
};

// Prints from the report viewer the button opens, and closes the viewer.
void printThroughViewer(ui::Robot& robot, HeadlessSteps& steps, ui::TForm& window,
                        const QString& button) {
    robot.duringNextModal([&steps](ui::TForm& viewer) {
        expectWindow(viewer, "report viewer");
        steps.click(viewer, "B_Imprime");
        steps.click(viewer, "B_Sair");
    });
    steps.click(window, button);
    robot.check();
}

}  // namespace

int runHeadless(ModuleLibrary& module, HostSession& session, const HostOptions& options,
                int parametersRead) {
    say(QStringLiteral("session handed over (%1 parameters read and deleted)").arg(parametersRead));
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        const QString error = errorShown(QApplication::activeModalWidget());
        if (!error.isNull())
            say("the error window showed: " + error);
        say("stopped: a window waited longer than the run allows");
        std::_Exit(2);
    });
    watchdog.start(kRunTimeoutMs);

    prepareFolder(options.headlessFolder);
    checkRights(session, options.user);
    const PendingDay pending(options.dataDirectory, options.company);
    const std::optional<SlaughterDay> halfDone = dayLeftHalfDone(session, pending, options);
    const SlaughterDay day =
        halfDone ? *halfDone : latestDayWithoutBulletin(session, options.company);
    // The bulletin window's dates and slaughter types.
    const QString dayText = ui::formatDayCount(day.day);
    const QString type = day.type == "T" ? "Terceiro" : "Próprio";
    if (halfDone)
        say("day to finish " + dayText + ", abate " + type +
            " (generated by a run that did not print it)");
    else
        say("day to generate " + dayText + ", abate " + type);

    ui::Robot robot;
    const ErrorWindowWatch errorWindow;
    HeadlessSteps steps(robot, errorWindow, options.user);
    // The day is done as soon as both of its files are: a run stopped after that leaves no day
    // for the next run to print again.
    PdfPrints prints(options.headlessFolder, pending, day);
    bool done = false;
    robot.duringNextModal([&](ui::TForm& window) {
        expectWindow(window, "bulletin window");
        steps.type(window, "AdrockDateTimeEdit1", dayText);
        steps.type(window, "AdrockDateTimeEdit2", dayText);
        steps.choose(window, "RadioGroup1", type);
        steps.click(window, "B_Localiza");
        if (!halfDone) {
            pending.record(day);
            steps.click(window, "B_Novo");
            say("generated");
        }
        robot.duringNextModal([&steps](ui::TForm& dialog) {
            expectWindow(dialog, "detail dialog");
            steps.click(dialog, "B_Grava");
        });
        steps.click(window, "B_Altera");
        robot.check();
        say("detail dialog saved");
        prints.expect(kPrints[0]);
        printThroughViewer(robot, steps, window, "B_ImprimeBoletim");
        prints.expect(kPrints[1]);
        printThroughViewer(robot, steps, window, "B_ImprimeDemonstrativo");
        steps.click(window, "B_Sair");
        done = true;
    });
    module.Ex_F_BoletimAbate(nullptr, true);
    robot.check();
    for (const ui::ShownMessage& message : robot.messages())
        say("message: " + message.text);
    if (!done || prints.written().size() != 2) {
        say("the run did not reach its end");
        return 1;
    }
    return 0;
}
