// Files written whole before they take their name, through the PDF output: what was at the name
// (nothing, a file, a link to a file outside the folder, a dangling link, a link to a folder) is
// replaced and a link is never followed; a failure (no folder, a folder at the name, a file that
// may not be written, a write that fails halfway) leaves the name as it was and no new file; a
// free name is taken only while nothing has it, and the file keeps its identity there.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/report/output.h"
#include "platform/report/whole_file.h"
#include "tests/platform/report/sample_layout.h"
#include "tests/platform/ui/qstring_print.h"
#include "tests/platform/ui/qt_test_application.h"

namespace {

using report::FileWriteError;
using report::WholeFile;

const report::PreparedReport& sampleReport() {
    static const auto sample = report_test::makeSampleLayout(40, 6);
    static const report::PreparedReport prepared = sample.report->prepare();
    return prepared;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The pages poppler reads in the PDF file; 0 when it reads none.
int pdfPages(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    pdfinfo.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

mode_t permissionBits(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 0777;
}

mode_t fileModeMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

TEST(WholeFile, ReplacesWhatHasTheNameAndNeverFollowsALink) {
    QTemporaryDir dir;
    const QString prints = dir.filePath("prints"), name = prints + "/out.pdf";
    const QString outside = dir.filePath("outside.txt"), missing = dir.filePath("missing.txt");
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(prints) && QDir().mkpath(elsewhere));
    write(outside, "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0600), 0);
    const mode_t created = 0666 & ~fileModeMask();
    struct Case {
        const char* what;
        std::function<void()> make;
        mode_t permissions;  // of the file written
    };
    const Case cases[] = {
        {"nothing", [] {}, created},
        {"a file, whose permissions are kept",
         [&] {
             write(name, "former");
             ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
         },
         0640},
        {"a link to a file outside the folder", [&] { ASSERT_TRUE(QFile::link(outside, name)); },
         created},
        {"a link to no file", [&] { ASSERT_TRUE(QFile::link(missing, name)); }, created},
        {"a link to a folder", [&] { ASSERT_TRUE(QFile::link(elsewhere, name)); }, created},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        c.make();
        report::writePdf(sampleReport(), name);
        const QFileInfo written(name);
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        EXPECT_EQ(pdfPages(name), static_cast<int>(sampleReport().pages.size()));
        EXPECT_EQ(permissionBits(name), c.permissions);
        EXPECT_EQ(contents(outside), "kept");
        EXPECT_EQ(permissionBits(outside), 0600U);
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_TRUE(entries(elsewhere).isEmpty());
        EXPECT_EQ(entries(prints), QStringList{"out.pdf"});
    }
}

// Sets the process's largest file size for its lifetime: a write past it fails (EFBIG) instead
// of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &former_);
        formerSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = former_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &former_);
        ::signal(SIGXFSZ, formerSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit former_{};
    sighandler_t formerSignal_;
};

TEST(WholeFile, AFailureLeavesTheNameAsItWasAndNoNewFile) {
    QTemporaryDir dir;
    const QString prints = dir.filePath("prints"), name = prints + "/out.pdf";
    ASSERT_TRUE(QDir().mkpath(prints));
    struct Case {
        const char* what;
        QString path;
        std::function<void()> make;
        std::function<void()> write;
    };
    const auto writeName = [&] { report::writePdf(sampleReport(), name); };
    const Case cases[] = {
        {"no folder", dir.filePath("missing/out.pdf"), [] {},
         [&] { report::writePdf(sampleReport(), dir.filePath("missing/out.pdf")); }},
        {"a folder at the name", name, [&] { ASSERT_TRUE(QDir(prints).mkdir("out.pdf")); },
         writeName},
        {"a write that fails halfway", name, [&] { write(name, "former"); },
         [&] {
             const FileSizeLimit limit(1024);
             writeName();
         }},
        {"a write of bytes that fails halfway", name, [&] { write(name, "former"); },
         [&] {
             const FileSizeLimit limit(1024);
             report::writeWholeFile(name, QByteArray(4096, 'x'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(prints).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(prints));
        c.make();
        const QStringList before = entries(prints);
        const QByteArray former = contents(name);
        try {
            c.write();
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.path(), c.path);
            EXPECT_TRUE(QString::fromStdString(error.what()).startsWith("cannot write " + c.path))
                << error.what();
        }
        EXPECT_EQ(entries(prints), before);
        EXPECT_EQ(contents(name), former);
    }

    // Root may write any file: the refusal of a file that may not be written is seen by others.
    if (::geteuid() != 0) {
        write(name, "former");
        ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0444), 0);
        EXPECT_THROW(report::writeWholeFile(name, "new"), FileWriteError);
        EXPECT_EQ(contents(name), "former");
        EXPECT_EQ(entries(prints), QStringList{"out.pdf"});
    }
}

TEST(WholeFile, TakesAFreeNameOnlyWhileNothingHasIt) {
    QTemporaryDir dir;
    const QString taken = dir.filePath("taken.pdf"), linked = dir.filePath("linked.pdf");
    const QString free = dir.filePath("free.pdf"), outside = dir.filePath("outside");
    write(taken, "former");
    ASSERT_TRUE(QFile::link(outside, linked));
    {
        WholeFile file(taken);
        report::writePdf(sampleReport(), file);
        EXPECT_FALSE(file.placeAt(taken));
        EXPECT_FALSE(file.placeAt(linked));
        EXPECT_TRUE(file.placeAt(free));
        // The file keeps its identity under its name, which no other file there has.
        EXPECT_EQ(report::fileIdentity(free), file.identity());
        EXPECT_NE(report::fileIdentity(taken), file.identity());
        EXPECT_NE(report::fileIdentity(linked), file.identity());
        EXPECT_EQ(report::fileIdentity(outside), QString());
    }
    EXPECT_EQ(contents(taken), "former");
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_GT(pdfPages(free), 0);
    EXPECT_EQ(entries(dir.path()), (QStringList{"free.pdf", "linked.pdf", "taken.pdf"}));

    // A file that takes no name leaves nothing.
    {
        WholeFile file(free);
        file.device().write("unplaced");
        EXPECT_FALSE(file.placeAt(taken));
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"free.pdf", "linked.pdf", "taken.pdf"}));
}

}  // namespace
