// Raw print jobs through the system's print queue.
#include "platform/textprint/print_queue.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

namespace textprint {

namespace {

PrintQueue*& installedQueue() {
    static PrintQueue* queue = nullptr;
    return queue;
}

}  // namespace

void SystemPrintQueue::submit(const QString& jobName, const QByteArray& data) {
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-t"),
                          jobName};
    if (!printer_.isEmpty())
        arguments << QStringLiteral("-d") << printer_;
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted())
        throw std::runtime_error("textprint: the print queue (lp) cannot be started");
    lp.write(data);
    lp.closeWriteChannel();
    if (!lp.waitForFinished() || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw std::runtime_error(
            "textprint: the print queue refused the job: " +
            QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

PrintQueue& printQueue() {
    static SystemPrintQueue system;
    return installedQueue() != nullptr ? *installedQueue() : system;
}

void setPrintQueue(PrintQueue* queue) {
    installedQueue() = queue;
}

}  // namespace textprint
