// Dataset records as report rows.
#include "forms/dataset_rows.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

QVariant DataSetRows::value(const QString& field) const {
    db::TField* found = dataSet_.FindField(field.toStdString());
    if (found == nullptr)
        throw std::out_of_range("report: no field " + field.toStdString());
    if (found->IsNull())
        return {};
    switch (found->DataType()) {
        case db::ftInteger:
        case db::ftFloat:
            return found->AsFloat();
        case db::ftDateTime: {
            const double days = found->AsDateTime();
            const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
            return origin.addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
        }
        default:
            return QString::fromStdString(found->AsString());
    }
}
