// zelna-host as its own process on a fresh demo installation, offscreen: the main road walked by
// the robot (session handed over, bulletin generated, detail dialog saved, bulletin and statement
// printed to PDF files), a clean unload, and the host's refusals of bad arguments.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

struct HostRun {
    int exitCode = -1;
    QString output, errors;
};

HostRun runHost(const QStringList& arguments) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.start(ZELNA_HOST, arguments);
    HostRun run;
    if (!host.waitForFinished(300000)) {
        host.kill();
        host.waitForFinished();
        run.errors = "did not finish";
        return run;
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.output = QString::fromUtf8(host.readAllStandardOutput());
    run.errors = QString::fromUtf8(host.readAllStandardError());
    return run;
}

QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST(HostRoad, WalksTheMainRoadOnAFreshDemoInstallation) {
    QTemporaryDir folder;
    const QString data = folder.filePath("demo-data");
    QProcess demo;
    demo.setStandardInputFile(QProcess::nullDevice());
    demo.start(ZELNA_SQL, {"--demo", data});
    ASSERT_TRUE(demo.waitForFinished(300000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QString prints = folder.filePath("pdf");
    const HostRun run = runHost({data, "--road", prints});
    EXPECT_TRUE(run.output.contains("road: generated")) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    for (const char* step : {"road: session handed over (4 parameters read and deleted)",
                             "road: day to generate 31/01/2025", "road: generated",
                             "road: detail dialog saved", "road: printed"})
        EXPECT_TRUE(run.output.contains(step)) << step << "\n" << run.output.toStdString();
    EXPECT_FALSE(run.errors.contains("ERROR")) << run.errors.toStdString();
    EXPECT_TRUE(pdfText(prints + "/boletim.pdf").contains("BOLETIM DE ABATE"));
    EXPECT_TRUE(pdfText(prints + "/demonstrativo.pdf").contains("ICMS"));
}

TEST(HostRoad, RefusesBadArgumentsClearly) {
    QTemporaryDir folder;
    struct Case {
        QStringList arguments;
        const char* error;
    };
    const Case cases[] = {
        {{}, "one data directory is needed"},
        {{folder.path(), "--language", "4"}, "--language must be a whole number from 1 to 3"},
        {{folder.path(), "--company", "x"}, "--company must be a whole number from 1 to 9999"},
        {{folder.filePath("nothing-here")}, "no installation in"},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
    }
}

}  // namespace
