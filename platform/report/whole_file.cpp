// Files written whole before they take their name.
#include "platform/report/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

namespace report {

namespace {

constexpr int kMostNameTries = 100;

QString systemError(int error) {
    return qt_error_string(error);
}

// What is at the path itself (a link, not the file it points at); nothing when nothing is.
std::optional<struct stat> statusAt(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QString identityOf(const struct stat& status) {
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
}

// A name of the folder, beside the file's own, that nothing is likely to have.
QString newFileName(const QFileInfo& target) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString suffix;
    for (int i = 0; i < 8; ++i)
        suffix += QChar::fromLatin1(kDigits[QRandomGenerator::global()->bounded(36)]);
    return target.dir().filePath(u'.' + target.fileName() + u'.' + suffix);
}

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, reason).toStdString()),
      path_(path),
      reason_(reason) {}

WholeFile::WholeFile(QString path, QFileDevice::Permissions permissions) : path_(std::move(path)) {
    const std::optional<struct stat> replaced = statusAt(path_);
    if (replaced && S_ISDIR(replaced->st_mode))
        throw FileWriteError(path_, systemError(EISDIR));
    const bool replacesFile = replaced && S_ISREG(replaced->st_mode);
    if (replacesFile && ::access(QFile::encodeName(path_).constData(), W_OK) != 0)
        throw FileWriteError(path_, systemError(errno));
    // A file that replaces another is made for its owner alone and given the other's permissions
    // then: nobody whom the new file's own permissions would let in can open it in between.
    const QFileDevice::Permissions newPermissions =
        replacesFile ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : permissions;
    const QFileInfo target(path_);
    for (int tries = 0;; ++tries) {
        file_.setFileName(newFileName(target));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly, newPermissions))
            break;
        if (!statusAt(file_.fileName()) || tries == kMostNameTries)
            throw FileWriteError(path_, file_.errorString());
    }
    struct stat created {};
    if ((replacesFile && ::fchmod(file_.handle(), replaced->st_mode & 0777) != 0) ||
        ::fstat(file_.handle(), &created) != 0) {
        const int error = errno;
        file_.remove();
        throw FileWriteError(path_, systemError(error));
    }
    identity_ = identityOf(created);
}

WholeFile::~WholeFile() {
    if (placed_)
        return;
    // Closed first, whatever its last write does: QFile removes no file whose closing fails.
    file_.close();
    ::unlink(QFile::encodeName(file_.fileName()).constData());
}

void WholeFile::finishWriting(const QString& name) {
    if (!file_.isOpen())
        return;
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        throw FileWriteError(name, file_.errorString());
    if (::fsync(file_.handle()) != 0)
        throw FileWriteError(name, systemError(errno));
    file_.close();
}

void WholeFile::replace(const std::function<void()>& placed) {
    finishWriting(path_);
    if (::rename(QFile::encodeName(file_.fileName()).constData(),
                 QFile::encodeName(path_).constData()) != 0)
        throw FileWriteError(path_, systemError(errno));
    placed_ = true;
    if (placed)
        placed();
    syncFolder();
}

bool WholeFile::placeAt(const QString& freeName) {
    finishWriting(freeName);
    // A second name of the file, which the link call refuses when the name is taken (by a link
    // too), then the new file's own name removed.
    if (::link(QFile::encodeName(file_.fileName()).constData(),
               QFile::encodeName(freeName).constData()) != 0) {
        if (errno == EEXIST)
            return false;
        throw FileWriteError(freeName, systemError(errno));
    }
    placed_ = true;
    ::unlink(QFile::encodeName(file_.fileName()).constData());
    syncFolder();
    return true;
}

// The folder's new entry flushed to the disk as well. A file system that cannot flush a folder
// leaves the file at its name all the same: that is no failure of the write.
void WholeFile::syncFolder() const {
    const int folder = ::open(QFile::encodeName(QFileInfo(path_).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

QString fileIdentity(const QString& path) {
    const std::optional<struct stat> status = statusAt(path);
    return status ? identityOf(*status) : QString();
}

void writeWholeFile(const QString& path, QByteArrayView bytes) {
    WholeFile file(path);
    file.device().write(bytes.data(), bytes.size());
    file.replace();
}

}  // namespace report
