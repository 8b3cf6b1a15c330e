// TRemotable: the base of every record class. A record holds one slot per member of its class
// descriptor, each with its value and presence flag, and owns every object its members hold.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/soap/record_list.h"
#include "platform/soap/type_info.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_date_time.h"
#include "platform/soap/xs_decimal.h"

namespace soap {

// A member's value. Enumeration members hold the value's index as std::int32_t; lists of int
// and of enumeration values both hold std::vector<std::int32_t>.
using Value =
    std::variant<std::monostate, QString, std::int32_t, std::int16_t, std::uint8_t, std::int64_t,
                 bool, double, std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>, QVariant,
                 XmlDocumentRef, std::unique_ptr<TRemotable>, RecordList, QStringList,
                 std::vector<std::int32_t>, QVariantList, QByteArray>;

class TRemotable {
  public:
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    // Frees the records of each list-of-records member, then each record, decimal and
    // date-time member and releases each document reference, in member order: first of the
    // members the record's own class declares, then of those of each base class in turn.
    virtual ~TRemotable();

    const ClassInfo& classInfo() const { return *class_; }
    // The presence flag of an optional member; a required member has none and counts as present.
    bool isPresent(int index) const;
    // The stored value; std::monostate while the member holds its initial empty value.
    const Value& valueAt(int index) const;
    // The generic write accessor: stores the value (freeing what the member held) and sets the
    // presence flag. Throws soap::Error when the value's kind does not fit the member.
    void assignAt(int index, Value value);

  protected:
    explicit TRemotable(const ClassInfo& info);

    QString stringAt(int index) const;
    std::int32_t intAt(int index) const;
    std::int16_t shortAt(int index) const;
    std::uint8_t byteAt(int index) const;
    std::int64_t longAt(int index) const;
    bool boolAt(int index) const;
    double doubleAt(int index) const;
    TXSDecimal* decimalAt(int index) const;
    TXSDateTime* dateTimeAt(int index) const;
    QVariant variantAt(int index) const;
    XmlDocumentRef documentAt(int index) const;
    TRemotable* recordAt(int index) const;
    const RecordList& recordsAt(int index) const;
    QStringList stringsAt(int index) const;
    std::vector<std::int32_t> intsAt(int index) const;
    QVariantList variantsAt(int index) const;

    // Typed write accessors: each stores the value and sets the presence flag.
    void setStringAt(int index, const QString& value);
    void setIntAt(int index, std::int32_t value);
    void setShortAt(int index, std::int16_t value);
    void setByteAt(int index, std::uint8_t value);
    void setLongAt(int index, std::int64_t value);
    void setBoolAt(int index, bool value);
    void setDoubleAt(int index, double value);
    void setDecimalAt(int index, std::unique_ptr<TXSDecimal> value);
    void setDateTimeAt(int index, std::unique_ptr<TXSDateTime> value);
    void setVariantAt(int index, const QVariant& value);
    void setDocumentAt(int index, XmlDocumentRef value);
    // Takes ownership of the record.
    void setRecordAt(int index, TRemotable* value);
    void setRecordsAt(int index, RecordList value);
    void setStringsAt(int index, const QStringList& value);
    void setIntsAt(int index, std::vector<std::int32_t> value);
    void setVariantsAt(int index, const QVariantList& value);

  private:
    struct Slot {
        Value value;
        bool present = false;
    };
    void store(int index, Value&& value);

    const ClassInfo* class_;
    std::unique_ptr<Slot[]> slots_;
};

// Conversions between the stored value indexes of an enumeration list and its values.
template <class E>
std::vector<E> enumsOf(const std::vector<std::int32_t>& indexes) {
    std::vector<E> out;
    out.reserve(indexes.size());
    for (std::int32_t i : indexes)
        out.push_back(static_cast<E>(i));
    return out;
}
template <class E>
std::vector<std::int32_t> intsOf(const std::vector<E>& values) {
    std::vector<std::int32_t> out;
    out.reserve(values.size());
    for (E v : values)
        out.push_back(static_cast<std::int32_t>(v));
    return out;
}

// Whether a record of class info is of class base or of a class derived from it.
bool isKindOf(const ClassInfo& info, const ClassInfo& base);

// Whether a value's alternative fits a member of the given kind (std::monostate always does).
bool fitsKind(const Value& value, Kind kind, const ArrayInfo* array);

}  // namespace soap
