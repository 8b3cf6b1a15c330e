// The record of the day a headless run generates: one line, the day as dd/mm/yyyy and its type,
// in a file of the company's in the data directory, replaced whole.
#include "host/pending_day.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

#include "platform/ui/day_count.h"

PendingDay::PendingDay(const QString& dataDirectory, int company)
    : directory_(dataDirectory),
      path_(QStringLiteral("%1/zelna-host.company-%2.pending").arg(dataDirectory).arg(company)) {}

std::optional<SlaughterDay> PendingDay::read() const {
    QFile file(path_);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path_.toStdString() + ": " +
                                 file.errorString().toStdString());
    const QStringList fields =
        QString::fromUtf8(file.read(64)).trimmed().split(' ', Qt::SkipEmptyParts);
    const std::optional<double> day =
        fields.size() == 2 ? ui::parseDayCount(fields[0]) : std::nullopt;
    if (!day || (fields[1] != "P" && fields[1] != "T"))
        throw std::runtime_error(path_.toStdString() +
                                 " is not a day left half done by a headless run: remove it");
    return SlaughterDay{*day, fields[1].toStdString()};
}

void PendingDay::record(const SlaughterDay& day) const {
    if (!QFileInfo(directory_).isWritable())
        return;
    QSaveFile file(path_);
    const QByteArray line =
        (ui::formatDayCount(day.day) + " " + QString::fromStdString(day.type) + "\n").toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit())
        throw std::runtime_error("cannot write " + path_.toStdString() + ": " +
                                 file.errorString().toStdString() + ": no day is generated");
}

void PendingDay::clear() const {
    QFile file(path_);
    if (file.exists() && !file.remove())
        throw std::runtime_error("cannot remove " + path_.toStdString() + ": " +
                                 file.errorString().toStdString());
}
