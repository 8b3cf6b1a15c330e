// In-memory rows for reports.
#include "platform/report/row_source.h"

#include <stdexcept>

namespace report {

TableRows::TableRows(QStringList fields) : fields_(std::move(fields)) {
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toUpper(), i);
}

void TableRows::addRow(QVariantList values) {
    if (values.size() != fields_.size())
        throw std::invalid_argument("report: a row has " + std::to_string(values.size()) +
                                    " values for " + std::to_string(fields_.size()) + " fields");
    rows_.push_back(std::move(values));
}

QVariant TableRows::value(const QString& field) const {
    const auto found = index_.constFind(field.toUpper());
    if (found == index_.constEnd())
        throw std::out_of_range("report: no field " + field.toStdString());
    if (current_ >= rows_.size())
        throw std::out_of_range("report: no current row for field " + field.toStdString());
    return rows_[current_][found.value()];
}

}  // namespace report
