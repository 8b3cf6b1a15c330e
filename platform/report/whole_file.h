// Files written whole before they take their name: the bytes go to a new file of the same folder,
// which is flushed to the disk and only then renamed to the name. A reader never finds a
// half-written file there, a failure leaves the name as it was and no new file behind, and a link
// at the name is replaced by the file, never followed to the file it points at.
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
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
    // permissions, or the permissions of the file it is to replace. A file at `path` that the
    // process may not write is refused, as is a folder that it may not write in (FileWriteError).
    explicit WholeFile(QString path, QFileDevice::Permissions permissions = kEveryone);
    // A file that did not take its name is removed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    QIODevice& device() { return file_; }
    const QString& path() const { return path_; }

    // Flushes the file to the disk and renames it to its name, in the place of what is there;
    // FileWriteError naming the file when a write failed or it cannot take the name.
    void replace();
    // The same at another name of the same folder, which the file takes only when nothing has it:
    // false, the file still open, when something does.
    bool placeAt(const QString& freeName);

  private:
    void finishWriting(const QString& name);
    void syncFolder() const;

    QString path_;
    QFile file_;
    bool placed_ = false;
};

// Writes the bytes as the file `path`, replacing what is there (WholeFile::replace).
void writeWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace report
