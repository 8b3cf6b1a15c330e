// The seam to the system's print queue for raw printer data. By default jobs go to the `lp`
// command, raw, on the default printer or a named one; tests put a queue of their own in place.
#pragma once

#include <QByteArray>
#include <QString>

namespace textprint {

class PrintQueue {
  public:
    virtual ~PrintQueue() = default;
    // Throws std::runtime_error when the job is refused.
    virtual void submit(const QString& jobName, const QByteArray& data) = 0;
};

class SystemPrintQueue : public PrintQueue {
  public:
    explicit SystemPrintQueue(QString printer = {}) : printer_(std::move(printer)) {}
    void submit(const QString& jobName, const QByteArray& data) override;

  private:
    QString printer_;
};

// The queue text documents go to; nullptr restores the system's.
PrintQueue& printQueue();
void setPrintQueue(PrintQueue* queue);

}  // namespace textprint
