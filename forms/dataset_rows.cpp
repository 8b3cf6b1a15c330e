// Dataset records as report rows.
#include "forms/dataset_rows.h"

#include <stdexcept>

#include "platform/ui/day_count.h"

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
        case db::ftDateTime:
            return ui::dateTimeOfDayCount(found->AsDateTime());
        default:
            return QString::fromStdString(found->AsString());
    }
}
