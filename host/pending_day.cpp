// The record of the day a headless run generates: one line, the day as dd/mm/yyyy and its type,
// followed by the identity of its last print once that is about to take its name, in a file of
// the company's in the data directory, replaced whole.
#include "host/pending_day.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <stdexcept>

#include "platform/base/scope_exit.h"
#include "platform/report/whole_file.h"
#include "platform/ui/day_count.h"

namespace {

constexpr int kMostRecordBytes = 64;

// What a file of another kind than a regular one is, in the words of its refusal.
const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "of an unknown kind";
}

std::runtime_error notARegularFile(const QString& path, mode_t mode) {
    return std::runtime_error(path.toStdString() + " is not a regular file (it is " + kindOf(mode) +
                              "): remove it");
}

std::runtime_error cannotRead(const QString& path, int error) {
    return std::runtime_error("cannot read " + path.toStdString() + ": " +
                              qt_error_string(error).toStdString());
}

}  // namespace

PendingDay::PendingDay(const QString& dataDirectory, int company)
    : directory_(dataDirectory),
      path_(QStringLiteral("%1/zelna-host.company-%2.pending").arg(dataDirectory).arg(company)) {}

std::optional<PendingRecord> PendingDay::read() const {
    const QByteArray name = QFile::encodeName(path_);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw cannotRead(path_, errno);
    }
    if (!S_ISREG(status.st_mode))
        throw notARegularFile(path_, status.st_mode);
    // Opened without waiting for a writer and without following a link, and looked at again as
    // opened: whatever took the name in between is refused as well.
    const int file =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ELOOP)
            throw notARegularFile(path_, S_IFLNK);
        throw cannotRead(path_, errno);
    }
    const ScopeExit close([file] { ::close(file); });
    if (::fstat(file, &status) != 0)
        throw cannotRead(path_, errno);
    if (!S_ISREG(status.st_mode))
        throw notARegularFile(path_, status.st_mode);
    QByteArray bytes(kMostRecordBytes, '\0');
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t read = ::read(file, bytes.data() + size, bytes.size() - size);
        if (read < 0)
            throw cannotRead(path_, errno);
        if (read == 0)
            break;
        size += read;
    }
    bytes.truncate(size);
    const QStringList fields = QString::fromUtf8(bytes).trimmed().split(' ', Qt::SkipEmptyParts);
    const std::optional<double> day =
        fields.size() == 2 || fields.size() == 3 ? ui::parseDayCount(fields[0]) : std::nullopt;
    if (!day || (fields[1] != "P" && fields[1] != "T"))
        throw std::runtime_error(path_.toStdString() +
                                 " is not a day left half done by a headless run: remove it");
    return PendingRecord{{*day, fields[1].toStdString()}, fields.value(2)};
}

void PendingDay::record(const SlaughterDay& day) const {
    try {
        write(day, {});
    } catch (const report::FileWriteError& error) {
        throw std::runtime_error(std::string(error.what()) + ": no day is generated");
    }
}

// A failure stops the run before the print takes its name: the day stays recorded as it was.
void PendingDay::recordLastPrint(const SlaughterDay& day, const QString& identity) const {
    write(day, identity);
}

void PendingDay::write(const SlaughterDay& day, const QString& lastPrint) const {
    if (!QFileInfo(directory_).isWritable())
        return;
    QString fields = ui::formatDayCount(day.day) + " " + QString::fromStdString(day.type);
    if (!lastPrint.isEmpty())
        fields += " " + lastPrint;
    report::writeWholeFile(path_, (fields + "\n").toUtf8());
}

void PendingDay::clear() const {
    if (::unlink(QFile::encodeName(path_).constData()) != 0 && errno != ENOENT)
        throw std::runtime_error("cannot remove " + path_.toStdString() + ": " +
                                 qt_error_string(errno).toStdString());
}
