// Fields: typed reading and writing of a record's values (see field.h).
#include "platform/db/field.h"

#include <cmath>

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/values.h"

namespace db {

namespace {
bool wholeNumber(const std::string& text, const FormatSettings& settings) {
    try {
        const double number = StrToFloat(text, settings);
        return std::isfinite(number) && number == std::trunc(number);
    } catch (const EDatabaseError&) {
        return false;
    }
}
}  // namespace

std::unique_ptr<TField> createField(TFieldType type) {
    switch (type) {
        case ftInteger:
            return std::make_unique<TIntegerField>();
        case ftFloat:
            return std::make_unique<TFloatField>();
        case ftDateTime:
            return std::make_unique<TDateTimeField>();
        case ftBlob:
            return std::make_unique<TBlobField>();
        case ftMemo:
            return std::make_unique<TMemoField>();
        default:
            return std::make_unique<TStringField>();
    }
}

TDataSet& TField::DataSet() const {
    if (!dataSet_)
        throw EDatabaseError("Field '" + FieldName + "' has no dataset");
    return *dataSet_;
}

ora::Value TField::Value() const {
    const TDataSet& dataSet = DataSet();
    dataSet.checkActive();
    return dataSet.fieldValue(*this, dataSet.activeValues());
}

void TField::SetValue(const ora::Value& value) {
    DataSet().setFieldValue(*this, converted(value));
}

ora::Value TField::OldValue() const {
    return DataSet().oldValue(*this);
}

ora::Value TField::ValueAt(int recNo) const {
    return DataSet().valueAt(*this, recNo);
}

const FormatSettings& TField::formatSettings() const {
    return DataSet().formatSettings();
}

std::string TField::textOf(const ora::Value& value) const {
    if (dataType_ == ftInteger && value.kind() == ora::Kind::Number)
        return FormatFloat("0", value.number(), formatSettings());
    return db::textOf(value, formatSettings());
}

std::string TField::displayTextOf(const ora::Value& value) const {
    if (!DisplayFormat.empty()) {
        if (value.kind() == ora::Kind::Number)
            return FormatFloat(DisplayFormat, value.number(), formatSettings());
        if (value.kind() == ora::Kind::Date)
            return FormatDateTime(DisplayFormat, value.date().days, formatSettings());
    }
    return textOf(value);
}

ora::Value TField::converted(const ora::Value& value) const {
    if (value.isNull())
        return value;
    switch (dataType_) {
        case ftString:
        case ftMemo:
            return value.kind() == ora::Kind::Text ? value : ora::Value(textOf(value));
        case ftInteger:
        case ftFloat: {
            const double number = numberOf(value, FieldName, formatSettings());
            return ora::Value(dataType_ == ftInteger ? std::nearbyint(number) : number);
        }
        case ftDateTime:
            return value.kind() == ora::Kind::Date
                       ? value
                       : ora::Value(ora::Date{daysOf(value, FieldName, formatSettings())});
        case ftBlob:
            if (value.kind() == ora::Kind::Blob)
                return value;
            if (value.kind() == ora::Kind::Text)
                return ora::Value(ora::Blob(value.text().begin(), value.text().end()));
            throw EDatabaseError("Invalid type conversion for field '" + FieldName + "'");
        case ftUnknown:
            break;
    }
    return value;
}

// GCC 12 with the sanitizers and optimisation sees the text variant of ora::Value as possibly
// uninitialised here (a false positive).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void TField::SetAsString(const std::string& text) {
    if (dataType_ == ftInteger && !text.empty() && !wholeNumber(text, formatSettings()))
        throw EDatabaseError("'" + text + "' is not a valid integer value");
    SetValue(ora::Value(text));  // converted by the field's kind, which refuses bad text
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

double TField::AsFloat() const {
    return numberOf(Value(), FieldName, formatSettings());
}

void TField::SetAsFloat(double value) {
    SetValue(ora::Value(value));
}

int TField::AsInteger() const {
    return static_cast<int>(std::nearbyint(AsFloat()));
}

double TField::AsDateTime() const {
    return daysOf(Value(), FieldName, formatSettings());
}

void TField::SetAsDateTime(double days) {
    SetValue(ora::Value(ora::Date{days}));
}

ora::Blob TField::AsBlob() const {
    ora::Value value = Value();
    if (value.kind() == ora::Kind::Blob)
        return value.blob();
    std::string text = textOf(value);
    return ora::Blob(text.begin(), text.end());
}

}  // namespace db
