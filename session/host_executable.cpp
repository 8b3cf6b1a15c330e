// The host executable's folder, from the Qt application when there is one, otherwise from the
// process's own link to its program.
#include "session/host_executable.h"

#include <QCoreApplication>

std::filesystem::path hostExecutableFolder() {
    if (QCoreApplication::instance())
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
