// zelna-host as its own process on a fresh demo installation: the headless run of the main job by
// the robot (session handed over, bulletin generated, detail dialog saved, bulletin and statement
// printed to PDF files, links at their names replaced) with no display, a clean unload, the run's
// stops (a folder it cannot write into, a print's name taken by a folder, a user who may not
// generate or may not save, the first error window), a day left half done by a killed run and
// none by a run killed after its prints, a pending file that is not a regular file, a day of
// third-party slaughter only, installation files refused before anything is generated, a
// read-only installation opened for queries, the help without a display, the windows mode
// without one or on a platform that shows no window, and the host's refusals of bad arguments.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

struct HostRun {
    int exitCode = -1;
    QString output, errors;
};

// The unprivileged user a host run as root is switched to, so that file permissions hold.
constexpr uid_t kNobody = 65534;

struct HostEnvironment {
    int waitMs = 300000;                 // a host still running then is killed (exit code -1)
    bool unprivileged = false;           // switched to an unprivileged user when run as root
    bool offscreen = true;               // false: neither Qt's platform nor a display is named
    const char* platform = "offscreen";  // with offscreen, QT_QPA_PLATFORM
    const char* display = nullptr;       // with offscreen false, the DISPLAY named
};

// Runs the host and waits for it.
HostRun runHost(const QStringList& arguments, const HostEnvironment& settings = {}) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    if (settings.offscreen)
        environment.insert("QT_QPA_PLATFORM", settings.platform);
    else if (settings.display != nullptr)
        environment.insert("DISPLAY", settings.display);
    host.setProcessEnvironment(environment);
    if (settings.unprivileged && ::geteuid() == 0)
        host.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(126);
        });
    host.start(ZELNA_HOST, arguments);
    HostRun run;
    if (!host.waitForFinished(settings.waitMs)) {
        host.kill();
        host.waitForFinished();
        run.errors = "did not finish";
    } else {
        run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }
    run.output = QString::fromUtf8(host.readAllStandardOutput());
    run.errors += QString::fromUtf8(host.readAllStandardError());
    return run;
}

// Starts a headless run and kills it (SIGKILL) as soon as its standard output holds the line the
// given number of times; its exit code is then -1.
HostRun runHostKilledAt(const QStringList& arguments, const QString& line, int times) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(ZELNA_HOST, arguments);
    HostRun run;
    QElapsedTimer waited;
    waited.start();
    while (run.output.count(line) < times && host.state() != QProcess::NotRunning &&
           waited.elapsed() < 300000) {
        host.waitForReadyRead(100);
        run.output += QString::fromUtf8(host.readAllStandardOutput());
    }
    host.kill();
    host.waitForFinished();
    run.output += QString::fromUtf8(host.readAllStandardOutput());
    run.errors = QString::fromUtf8(host.readAllStandardError());
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    return run;
}

// The day a run's output says it generates or finishes ("day to generate 31/01/2025").
QString dayOfRun(const HostRun& run, const QString& what) {
    const QString marker = "headless: day to " + what + " ";
    const qsizetype at = run.output.indexOf(marker);
    return at < 0 ? QString() : run.output.mid(at + marker.size(), 10);
}

// Runs statements on the installation with its shell.
void runSql(const QString& data, const QByteArray& statements) {
    QProcess shell;
    shell.start(ZELNA_SQL, {data});
    shell.write(statements);
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A fresh demo installation in the folder.
QString demoInstallation(const QTemporaryDir& folder, const QString& name = "demo-data") {
    QString data = folder.filePath(name);
    QProcess demo;
    demo.setStandardInputFile(QProcess::nullDevice());
    demo.start(ZELNA_SQL, {"--demo", data});
    EXPECT_TRUE(demo.waitForFinished(300000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    return data;
}

TEST(HostHeadless, RunsTheMainJobOnAFreshDemoInstallation) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder);

    // A folder where no file can be created stops the run before it generates anything: the run
    // below still finds the same day to generate.
    const HostRun unwritable = runHost({data, "--headless", "/proc/self"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.errors.contains("cannot write into /proc/self"))
        << unwritable.errors.toStdString();
    EXPECT_FALSE(unwritable.output.contains("generated")) << unwritable.output.toStdString();

    // So do a print's name taken by a folder, and a user who may generate but not save.
    const QString prints = folder.filePath("pdf");
    ASSERT_TRUE(QDir().mkpath(prints + "/boletim.pdf"));
    const HostRun taken = runHost({data, "--headless", prints});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.errors.contains("cannot write " + prints + "/boletim.pdf: it is a folder"))
        << taken.errors.toStdString();
    EXPECT_FALSE(taken.output.contains("generated")) << taken.output.toStdString();
    ASSERT_TRUE(QDir(prints).rmdir("boletim.pdf"));
    runSql(data,
           "INSERT INTO ZELNA.USUARIO (USUARIO, NOME) VALUES ('GERADOR', 'GERA SEM GRAVAR');\n"
           "INSERT INTO ZELNA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('GERADOR', 1);\n"
           "INSERT INTO ZELNA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE,"
           " NO_DELETE) VALUES ('GERADOR', 0, 0, 1, 1);\n");
    const HostRun unsaved = runHost({data, "--user", "GERADOR", "--headless", prints});
    EXPECT_EQ(unsaved.exitCode, 1);
    EXPECT_TRUE(unsaved.errors.contains(
        "user GERADOR may generate a bulletin but not save it: no day is generated"))
        << unsaved.errors.toStdString();
    EXPECT_FALSE(unsaved.output.contains("generated")) << unsaved.output.toStdString();

    // Links at the prints' names, to a file outside the folder and to none, are replaced by the
    // prints: the file is left as it was, and none is made where the other link points.
    const QString outside = folder.filePath("outside.txt"), nowhere = folder.filePath("nowhere");
    writeFile(outside, "kept");
    ASSERT_TRUE(QFile::link(outside, prints + "/boletim.pdf"));
    ASSERT_TRUE(QFile::link(nowhere, prints + "/demonstrativo.pdf"));

    // The run needs no display, nor Qt's platform named.
    const HostRun run = runHost({data, "--headless", prints}, {.offscreen = false});
    EXPECT_TRUE(run.output.contains("headless: generated")) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    for (const char* step :
         {"headless: session handed over (4 parameters read and deleted)",
          "headless: day to generate 31/01/2025, abate Próprio", "headless: generated",
          "headless: detail dialog saved", "headless: printed"})
        EXPECT_TRUE(run.output.contains(step)) << step << "\n" << run.output.toStdString();
    EXPECT_FALSE(run.errors.contains("ERROR")) << run.errors.toStdString();
    EXPECT_TRUE(pdfText(prints + "/boletim.pdf").contains("BOLETIM DE ABATE"));
    EXPECT_TRUE(pdfText(prints + "/demonstrativo.pdf").contains("ICMS"));
    EXPECT_EQ(fileBytes(outside), "kept");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    for (const char* print : {"boletim.pdf", "demonstrativo.pdf"})
        EXPECT_FALSE(QFileInfo(prints + "/" + print).isSymLink()) << print;
    EXPECT_EQ(QDir(prints).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"boletim.pdf", "demonstrativo.pdf"}));

    // A user without the right to generate is told so in the module's own words.
    const HostRun consulta = runHost({data, "--user", "CONSULTA", "--headless", prints});
    EXPECT_EQ(consulta.exitCode, 1);
    EXPECT_TRUE(consulta.errors.contains("\"Gerar Boletim Abate\" is not allowed to user CONSULTA"))
        << consulta.errors.toStdString();

    // The first error window stops the run at once with its text (the watchdog's stop would exit
    // with 2).
    runSql(data, "DROP SEQUENCE ZELNA_PEC.SQ_BOLETIM_ABATE;\n");
    const HostRun failing = runHost({data, "--headless", prints});
    EXPECT_EQ(failing.exitCode, 1) << failing.output.toStdString();
    EXPECT_TRUE(failing.errors.contains("the error window showed: ORA-02289"))
        << failing.errors.toStdString();
    EXPECT_FALSE(failing.output.contains("headless: generated")) << failing.output.toStdString();

    // Without --headless the host tells no steps: on a platform that shows windows (Qt's VNC
    // server, which needs no display) it opens its window and waits for its user (it is killed
    // once it had time to hand its session over).
    const HostRun windowed = runHost({data}, {.waitMs = 10000, .platform = "vnc:port=0"});
    EXPECT_TRUE(windowed.errors.startsWith("did not finish")) << windowed.errors.toStdString();
    EXPECT_FALSE(windowed.output.contains("headless:")) << windowed.output.toStdString();
}

// A run killed at any moment between generating a day and having printed both of its files
// leaves the day's bulletins generated and not (or not wholly) printed: the next run finishes that
// day instead of going on to an older one, and the run after it goes on to the day before. A run
// killed once both files are written leaves nothing to finish.
TEST(HostHeadless, ADayLeftHalfDoneByAKilledRunIsFinishedByTheNextRun) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder), prints = folder.filePath("pdf");
    const struct {
        const char* line;  // the run is killed once its output holds it
        int times;
    } moments[] = {
        {"headless: generated", 1},            // the detail dialog not saved
        {"headless: detail dialog saved", 1},  // nothing printed
        {"headless: report viewer", 1},        // the bulletin's report rows, no file
        {"headless: printed", 1},              // the bulletin's file, no statement rows
        {"headless: report viewer", 2},        // the statement's rows, not its file
    };
    QStringList finished;
    for (const auto& moment : moments) {
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(moment.line).arg(moment.times).toStdString());
        const HostRun killed =
            runHostKilledAt({data, "--headless", prints}, moment.line, moment.times);
        const QString day = dayOfRun(killed, "generate");
        ASSERT_FALSE(day.isEmpty()) << killed.output.toStdString() << killed.errors.toStdString();
        ASSERT_EQ(killed.exitCode, -1) << "it ended before it was killed\n"
                                       << killed.output.toStdString();
        ASSERT_FALSE(killed.output.contains("demonstrativo.pdf")) << killed.output.toStdString();
        for (const char* print : {"boletim.pdf", "demonstrativo.pdf"})
            QFile::remove(prints + "/" + print);

        const HostRun next = runHost({data, "--headless", prints});
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString() << next.errors.toStdString();
        EXPECT_EQ(dayOfRun(next, "finish").toStdString(), day.toStdString())
            << next.output.toStdString();
        EXPECT_FALSE(next.output.contains("headless: generated")) << next.output.toStdString();
        for (const char* print : {"boletim.pdf", "demonstrativo.pdf"})
            EXPECT_TRUE(pdfText(prints + "/" + print).contains(day)) << print;
        finished << day;
    }
    // A run killed once both files are whole on the disk leaves no day to print again: the next
    // run goes on to another day.
    const HostRun printed = runHostKilledAt({data, "--headless", prints}, "headless: printed", 2);
    ASSERT_TRUE(printed.output.contains("demonstrativo.pdf")) << printed.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data + "/zelna-host.company-1.pending"));
    const HostRun after = runHost({data, "--headless", prints});
    EXPECT_EQ(after.exitCode, 0) << after.output.toStdString() << after.errors.toStdString();
    // The day and its slaughter type: a day may have orders of both.
    const auto generated = [](const HostRun& run) {
        return run.output.section("headless: day to generate ", 1).section('\n', 0, 0);
    };
    EXPECT_FALSE(generated(printed).isEmpty()) << printed.output.toStdString();
    EXPECT_NE(generated(after), generated(printed)) << after.output.toStdString();
    const QString day = dayOfRun(after, "generate");
    EXPECT_FALSE(day.isEmpty()) << after.output.toStdString();
    EXPECT_FALSE(finished.contains(day)) << day.toStdString();
    EXPECT_TRUE(after.output.contains("headless: generated")) << after.output.toStdString();

    // A run stopped after its statement took its name and before its record went (too short a
    // moment to be sure to stop it at from outside) leaves the record naming the statement's
    // identity, its device and inode numbers: the next run tells the day printed and goes on to
    // another. A record whose statement is not the file at the name there is finished.
    const QString type = generated(after).contains("Terceiro") ? "T" : "P";
    const QString pending = data + "/zelna-host.company-1.pending";
    struct stat statement {};
    ASSERT_EQ(::lstat(QFile::encodeName(prints + "/demonstrativo.pdf").constData(), &statement), 0);
    writeFile(pending, QStringLiteral("%1 %2 %3:%4\n")
                           .arg(day, type)
                           .arg(statement.st_dev)
                           .arg(statement.st_ino)
                           .toUtf8());
    const HostRun told = runHost({data, "--headless", prints});
    EXPECT_EQ(told.exitCode, 0) << told.output.toStdString() << told.errors.toStdString();
    EXPECT_TRUE(told.output.contains("headless: day " + day + " " + type +
                                     " was printed whole by a run stopped before it removed its "
                                     "record"))
        << told.output.toStdString();
    EXPECT_FALSE(generated(told).isEmpty()) << told.output.toStdString();
    EXPECT_NE(generated(told), generated(after));
    writeFile(pending, (day + " " + type + " 1:1\n").toUtf8());
    const HostRun finishing = runHost({data, "--headless", prints});
    EXPECT_EQ(finishing.exitCode, 0) << finishing.errors.toStdString();
    EXPECT_EQ(dayOfRun(finishing, "finish"), day) << finishing.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pending));
}

// A pending file that is not a regular file is refused with its name before anything is
// generated, and never waited on: a named pipe nobody writes, a socket, a device, a folder and a
// link (to a file outside the data directory that holds a day) alike.
TEST(HostHeadless, RefusesAPendingFileThatIsNotARegularFile) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder), prints = folder.filePath("pdf");
    const QString pending = data + "/zelna-host.company-1.pending";
    const QByteArray name = QFile::encodeName(pending);
    const QString outside = folder.filePath("outside.pending");
    writeFile(outside, "31/01/2025 P\n");
    struct Case {
        const char* kind;            // as the refusal says it
        std::function<bool()> make;  // false: this system cannot make it
    };
    const Case cases[] = {
        {"a named pipe", [&] { return ::mkfifo(name.constData(), 0600) == 0; }},
        {"a socket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         }},
        {"a device", [&] { return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
        {"a folder", [&] { return QDir().mkdir(pending); }},
        {"a symbolic link", [&] { return QFile::link(outside, pending); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!c.make()) {
            EXPECT_EQ(errno, EPERM) << "cannot make " << c.kind;
            continue;
        }
        const HostRun run = runHost({data, "--headless", prints}, {.waitMs = 60000});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(pending + " is not a regular file (it is " + c.kind +
                                        "): remove it"))
            << run.errors.toStdString();
        EXPECT_FALSE(run.output.contains("headless: day to")) << run.output.toStdString();
        ASSERT_TRUE(QFile::remove(pending) || QDir().rmdir(pending));
    }
    EXPECT_EQ(fileBytes(outside), "31/01/2025 P\n");
}

// A day whose orders are all of third-party slaughter is generated as such: the next run goes on
// to the day before.
TEST(HostHeadless, GeneratesADayOfThirdPartySlaughterWithItsType) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder);
    runSql(data,
           "UPDATE ZELNA_PEC.ORDEM_COMPRA_GADO SET TIPO_ABATE = 'T' WHERE CODIGO_EMPRESA = 1"
           " AND DATA_ABATE = TO_DATE('31/01/2025', 'DD/MM/YYYY');\n");
    const QString prints = folder.filePath("pdf");
    const HostRun run = runHost({data, "--headless", prints});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    for (const char* step :
         {"headless: day to generate 31/01/2025, abate Terceiro", "headless: generated"})
        EXPECT_TRUE(run.output.contains(step)) << step << "\n" << run.output.toStdString();
    const HostRun next = runHost({data, "--headless", prints});
    EXPECT_TRUE(next.output.contains("headless: day to generate 30/01/2025"))
        << next.output.toStdString() << next.errors.toStdString();
}

// A data directory the host may not write opens for queries: the session is handed over and the
// bulletin window shows it; what writes is refused, naming the directory.
TEST(HostHeadless, OpensAReadOnlyInstallationForQueries) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder), prints = folder.filePath("pdf");
    // Read by all, written by none; the folders entered by all, the prints' one written by all.
    const auto read = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto enter = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    for (const QString& file : QDir(data).entryList(QDir::Files))
        ASSERT_TRUE(QFile::setPermissions(QDir(data).filePath(file), read));
    ASSERT_TRUE(QFile::setPermissions(data, read | enter));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), read | enter | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkpath(prints));
    ASSERT_TRUE(QFile::setPermissions(prints, read | enter | write));

    const HostRun run = runHost({data, "--headless", prints}, {.unprivileged = true});
    for (const char* step : {"headless: session handed over (4 parameters read and deleted)",
                             "headless: bulletin window"})
        EXPECT_TRUE(run.output.contains(step)) << step << "\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(
        "ORA-16000: database or pluggable database open for read-only access - cannot write " +
        data))
        << run.errors.toStdString();
    QFile::setPermissions(data, read | enter | QFileDevice::WriteOwner);
}

// The files of a data directory copied into another folder, made when missing.
void copyFiles(const QString& from, const QString& to, const QStringList& leftOut = {}) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& file : QDir(from).entryList(QDir::Files)) {
        if (!leftOut.contains(file)) {
            ASSERT_TRUE(QFile::copy(from + "/" + file, to + "/" + file)) << file.toStdString();
        }
    }
}

// The installation's number of a file, as the stock sqlite3 shell reads it.
QString installationNumber(const QString& file) {
    QProcess shell;
    shell.start("sqlite3", {file, "PRAGMA user_version"});
    shell.waitForFinished(60000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// The host refuses, as it opens its session and before it hands it over, an installation
// whose sequence file has a damaged page, whose data file is another installation's, or that it
// may only read while its data file's log lacks the index that reading it needs; each refusal
// names the file. A sequence file restored from a dump, which keeps no installation's number, is
// given the number by the run.
TEST(HostHeadless, RefusesAnInstallationWhoseFilesItCannotUseBeforeItGenerates) {
    QTemporaryDir folder;
    const QString intact = demoInstallation(folder), other = demoInstallation(folder, "other");
    const QString prints = folder.filePath("pdf"), data = folder.filePath("data");
    // A copy taken while a run had the installation open: its log holds the generated day.
    const QString open = folder.filePath("open");
    copyFiles(intact, open);
    runHostKilledAt({open, "--headless", prints}, "headless: generated", 1);
    ASSERT_GT(QFileInfo(open + "/zelna.db-wal").size(), 0);
    const auto read = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto enter = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

    struct Case {
        const char* what;
        std::function<void()> make;  // makes `data`
        bool unprivileged;
        QString refusal;  // on standard error; empty when the run goes through
    };
    const Case cases[] = {
        {"a damaged page of the sequence file",
         [&] {
             copyFiles(intact, data);
             QFile file(data + "/sequences.db");
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(4096);
             file.write(QByteArray(4096, '\xff'));
         },
         false, "ORA-01578: ORACLE data block corrupted (file " + data + "/sequences.db)"},
        {"the data file of another installation",
         [&] {
             copyFiles(intact, data, {"zelna.db"});
             ASSERT_TRUE(QFile::copy(other + "/zelna.db", data + "/zelna.db"));
         },
         false,
         "ORA-01122: database file " + data +
             "/zelna.db failed verification check - it and the "
             "sequence file " +
             data + "/sequences.db are files of two installations"},
        {"a read-only copy with the data file's log and not its index",
         [&] {
             copyFiles(open, data, {"zelna.db-shm", "sequences.db-shm"});
             for (const QString& file : QDir(data).entryList(QDir::Files))
                 ASSERT_TRUE(QFile::setPermissions(data + "/" + file, read));
             ASSERT_TRUE(QFile::setPermissions(data, read | enter));
             ASSERT_TRUE(
                 QFile::setPermissions(folder.path(), read | enter | QFileDevice::WriteOwner));
         },
         true,
         "ORA-01034: ORACLE not available: cannot read " + data +
             "/zelna.db: its write-ahead "
             "log " +
             data + "/zelna.db-wal is read through the index " + data +
             "/zelna.db-shm, "
             "which is missing"},
        {"its own sequence file restored from a dump",
         [&] {
             copyFiles(intact, data, {"sequences.db"});
             QProcess dump, restore;
             dump.setStandardOutputProcess(&restore);
             dump.start("sqlite3", {intact + "/sequences.db", ".dump"});
             restore.start("sqlite3", {data + "/sequences.db"});
             ASSERT_TRUE(dump.waitForFinished(60000) && restore.waitForFinished(60000));
             ASSERT_EQ(installationNumber(data + "/sequences.db"), "0");
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(data, read | enter | QFileDevice::WriteOwner);
        QDir(data).removeRecursively();
        c.make();
        const HostRun run = runHost({data, "--headless", prints}, {.unprivileged = c.unprivileged});
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
            EXPECT_EQ(installationNumber(data + "/sequences.db"),
                      installationNumber(data + "/zelna.db"));
            continue;
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(c.refusal)) << run.errors.toStdString();
        EXPECT_FALSE(run.output.contains("headless: session handed over"))
            << run.output.toStdString();
    }
}

// Without a display, nor Qt's platform named, the help is printed to standard output.
TEST(HostHeadless, HelpNeedsNoDisplay) {
    struct Case {
        const char* option;
        QStringList listed;
    };
    const Case cases[] = {
        {"--help", {"--module", "--headless", "--non-modal", "--language", "--help-all"}},
        {"--help-all", {"--module", "--headless", "-platform"}},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost({c.option}, {.offscreen = false});
        EXPECT_EQ(run.exitCode, 0) << c.option << "\n" << run.errors.toStdString();
        for (const QString& listed : c.listed)
            EXPECT_TRUE(run.output.contains(listed))
                << c.option << " " << listed.toStdString() << "\n"
                << run.output.toStdString();
        EXPECT_FALSE(run.errors.contains("--module")) << run.errors.toStdString();
    }
}

// Without a display the windows mode cannot start: the host says what it needs, with or without
// arguments and whatever is wrong with them, instead of aborting in Qt. A display that is named but
// cannot be reached is told the same way.
TEST(HostWindows, WithoutADisplaySaysWhatItNeeds) {
    QTemporaryDir folder;
    const QString data = demoInstallation(folder);
    struct Case {
        QStringList arguments;
        const char* display;  // DISPLAY, or null for none
    };
    const Case cases[] = {
        {{}, nullptr},
        {{data}, nullptr},
        {{data, "--module", ""}, nullptr},
        {{data}, ":97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() +
                     " DISPLAY=" + (c.display ? c.display : "(none)"));
        const HostRun run =
            runHost(c.arguments, {.waitMs = 60000, .offscreen = false, .display = c.display});
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(
            run.errors.contains("the windows need a display; without one, run it with "
                                "--headless FOLDER"))
            << run.errors.toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    }
}

// On a platform of Qt's that shows no window, named by QT_QPA_PLATFORM (with its settings, or
// first of a list) or by the -platform option, the windows mode says what it needs at once
// rather than waiting unseen.
TEST(HostWindows, OnAPlatformThatShowsNoWindowSaysWhatItNeeds) {
    QTemporaryDir folder;
    struct Case {
        const char* platform;  // QT_QPA_PLATFORM, or null for none
        QStringList arguments;
        const char* told;
    };
    const Case cases[] = {
        {"offscreen", {}, "offscreen"},
        {"minimal", {}, "minimal"},
        {"offscreen:fontengine=freetype", {}, "offscreen"},
        {"offscreen;xcb", {}, "offscreen"},
        {nullptr, {"-platform", "offscreen"}, "offscreen"},
        {"xcb", {"--platform", "minimal"}, "minimal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() +
                     " QT_QPA_PLATFORM=" + (c.platform ? c.platform : "(none)"));
        const HostRun run =
            runHost(QStringList{folder.path()} + c.arguments,
                    {.waitMs = 60000, .offscreen = c.platform != nullptr, .platform = c.platform});
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("the windows need a platform that shows "
                                                       "them, and Qt's platform %1 shows none; "
                                                       "run it with --headless FOLDER")
                                            .arg(c.told)))
            << run.errors.toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    }
}

// Headless, so that no error box waits for an answer.
TEST(HostOptions, RefusesBadArgumentsClearly) {
    QTemporaryDir folder;
    const QString prints = folder.filePath("pdf");
    const QString plainFile = folder.filePath("plain-file");
    QFile(plainFile).open(QIODevice::WriteOnly);
    struct Case {
        QStringList arguments;
        QString error;
    };
    const Case cases[] = {
        {{}, "one data directory is needed"},
        {{folder.path(), "--language", "4"}, "--language must be a whole number from 1 to 3"},
        {{folder.path(), "--company", "x"}, "--company must be a whole number from 1 to 9999"},
        {{folder.filePath("nothing-here")}, "no installation in"},
        {{plainFile}, plainFile + " is not a data directory"},
        {{folder.path(), "--module", ""}, "no module file given"},
        {{folder.path(), "--headless", ""}, "--headless needs the folder to print into"},
    };
    for (const Case& c : cases) {
        const QStringList arguments = c.arguments.contains("--headless")
                                          ? c.arguments
                                          : c.arguments + QStringList{"--headless", prints};
        const HostRun run = runHost(arguments, {.waitMs = 60000});
        EXPECT_EQ(run.exitCode, 1) << c.error.toStdString();
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
    }

    // What the command-line parser refuses, an unknown option or a missing value, is named
    // first, in the parser's words, whatever the display and in either mode; Qt's own options
    // are taken.
    const struct {
        QStringList arguments;
        QString error;
    } refused[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{folder.path(), "--headles", prints}, "Unknown option 'headles'."},
        {{folder.path(), "--company"}, "Missing value after '--company'."},
        {{folder.path(), "--headless", prints, "-platform"}, "Missing value after '-platform'."},
    };
    for (const auto& c : refused) {
        for (const bool offscreen : {false, true}) {
            SCOPED_TRACE(c.arguments.join(' ').toStdString() + (offscreen ? " offscreen" : ""));
            const HostRun run = runHost(c.arguments, {.waitMs = 60000, .offscreen = offscreen});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.errors.startsWith("zelna-host: " + c.error + "\n"))
                << run.errors.toStdString();
            EXPECT_FALSE(run.errors.contains("display")) << run.errors.toStdString();
        }
    }
    const HostRun qtOptions = runHost({folder.filePath("nothing-here"), "-platform", "offscreen",
                                       "-reverse", "--headless", prints},
                                      {.waitMs = 60000});
    EXPECT_EQ(qtOptions.exitCode, 1);
    EXPECT_TRUE(qtOptions.errors.contains("no installation in")) << qtOptions.errors.toStdString();

    // A data directory the host may not read is not taken for a missing installation.
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const HostRun run = runHost({locked, "--headless", prints}, {.unprivileged = true});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("cannot read the data directory " + locked))
        << run.errors.toStdString();
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
