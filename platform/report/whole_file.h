// Files written whole before they take their name: the bytes go to a new file of the same folder,
// which is flushed to the disk and only then renamed to the name. A reader never finds a
// half-written file there, a failure leaves the name as it was and no new file behind, and a link
// at the name is replaced by the file, never followed to the file it points at.
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>
#include <stdexcept>

namespace report {

// A file that could not be written: its name and why.
class FileWriteError : public std::runtime_error {
  public:
    FileWriteError(const QString& path, const QString& reason);
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

  private:
    QString path_;
    QString reason_;
};

class WholeFile {
  public:
    // Read and written by everyone, as far as the process's file mode mask lets them.
    static constexpr QFileDevice::Permissions kEveryone =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

    // Creates the new file, empty and open for writing, in the folder of `path`. It takes those
    // permissions, or the permissions of the file it is to replace. A folder at `path`, a file
    // there that the process may not write and a folder it may not write in are refused
    // (FileWriteError).
    explicit WholeFile(QString path, QFileDevice::Permissions permissions = kEveryone);
    // A file that did not take its name is removed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    QIODevice& device() { return file_; }
    const QString& path() const { return path_; }
    // What tells the new file apart from every other file while it exists, which it keeps when it
    // takes its name (fileIdentity).
    const QString& identity() const { return identity_; }

    // Flushes the file to the disk and renames it to its name, in the place of what is there;
    // FileWriteError naming the file when a write failed or it cannot take the name. `placed`
    // runs as soon as the file has its name, before the folder is flushed to the disk too: a
    // step that must not be parted from the renaming by a stop in between.
    void replace(const std::function<void()>& placed = {});
    // The same at another name of the same folder, which the file takes only when nothing has it
    // (a link included): false when something does, and the file may take another name then.
    bool placeAt(const QString& freeName);

  private:
    void finishWriting(const QString& name);
    void syncFolder() const;

    QString path_;
    QFile file_;
    QString identity_;
    bool placed_ = false;
};

// The identity of the file at the path (of a link itself, not of what it points at), the device
// and the inode numbers; empty when nothing is there.
QString fileIdentity(const QString& path);

// Writes the bytes as the file `path`, replacing what is there (WholeFile::replace).
void writeWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace report
