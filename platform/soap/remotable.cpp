// Slots, presence flags and ownership of record members.
#include "platform/soap/remotable.h"

#include "platform/soap/error.h"

namespace soap {
namespace {

template <class T>
const T* slotValue(const Value& value) {
    return std::get_if<T>(&value);
}

}  // namespace

RecordList& RecordList::operator=(RecordList&& other) noexcept {
    if (this != &other) {
        clear();
        items_ = std::move(other.items_);
    }
    return *this;
}

RecordList::~RecordList() {
    clear();
}

void RecordList::append(std::unique_ptr<TRemotable> item) {
    items_.push_back(std::move(item));
}

void RecordList::clear() noexcept {
    for (auto& item : items_) {
        std::unique_ptr<TRemotable> taken = std::move(item);
        taken.reset();
    }
    items_.clear();
}

TRemotable::TRemotable(const ClassInfo& info)
    : class_(&info), slots_(std::make_unique<Slot[]>(info.memberCount)) {}

TRemotable::~TRemotable() {
    // Level by level from the record's own class to its first base: the members each class
    // declares itself, which follow those of its base.
    for (const ClassInfo* level = class_; level; level = level->parent) {
        const int first = level->parent ? level->parent->memberCount : 0;
        for (int i = first; i < level->memberCount; ++i) {
            if (auto* list = std::get_if<RecordList>(&slots_[i].value))
                list->clear();
        }
        for (int i = first; i < level->memberCount; ++i) {
            Value& value = slots_[i].value;
            if (std::holds_alternative<std::unique_ptr<TRemotable>>(value) ||
                std::holds_alternative<std::unique_ptr<TXSDecimal>>(value) ||
                std::holds_alternative<std::unique_ptr<TXSDateTime>>(value) ||
                std::holds_alternative<XmlDocumentRef>(value))
                value = std::monostate();
        }
    }
}

bool TRemotable::isPresent(int index) const {
    return class_->members[index].required || slots_[index].present;
}

const Value& TRemotable::valueAt(int index) const {
    return slots_[index].value;
}

void TRemotable::assignAt(int index, Value value) {
    if (index < 0 || index >= class_->memberCount)
        throw Error(QStringLiteral("%1 has no member %2").arg(class_->name).arg(index));
    const MemberInfo& member = class_->members[index];
    bool fits = fitsKind(value, member.kind, member.array);
    if (auto* record = std::get_if<std::unique_ptr<TRemotable>>(&value); fits && record && *record)
        fits = isKindOf((*record)->classInfo(), *member.record);
    if (auto* list = std::get_if<RecordList>(&value); fits && list) {
        for (std::size_t i = 0; i < list->size() && fits; ++i)
            fits = !list->at(i) || isKindOf(list->at(i)->classInfo(), *member.array->itemRecord);
    }
    if (!fits)
        throw Error(
            QStringLiteral("value of the wrong kind for %1.%2").arg(class_->name, member.name));
    store(index, std::move(value));
}

void TRemotable::store(int index, Value&& value) {
    slots_[index].value = std::move(value);
    slots_[index].present = true;
}

void TRemotable::setStringAt(int index, const QString& value) {
    store(index, Value(value));
}
void TRemotable::setIntAt(int index, std::int32_t value) {
    store(index, Value(value));
}
void TRemotable::setShortAt(int index, std::int16_t value) {
    store(index, Value(value));
}
void TRemotable::setByteAt(int index, std::uint8_t value) {
    store(index, Value(value));
}
void TRemotable::setLongAt(int index, std::int64_t value) {
    store(index, Value(value));
}
void TRemotable::setBoolAt(int index, bool value) {
    store(index, Value(std::in_place_type<bool>, value));
}
void TRemotable::setDoubleAt(int index, double value) {
    store(index, Value(value));
}
void TRemotable::setDecimalAt(int index, std::unique_ptr<TXSDecimal> value) {
    store(index, Value(std::move(value)));
}
void TRemotable::setDateTimeAt(int index, std::unique_ptr<TXSDateTime> value) {
    store(index, Value(std::move(value)));
}
void TRemotable::setVariantAt(int index, const QVariant& value) {
    store(index, Value(std::in_place_type<QVariant>, value));
}
void TRemotable::setDocumentAt(int index, XmlDocumentRef value) {
    store(index, Value(std::move(value)));
}
void TRemotable::setRecordAt(int index, TRemotable* value) {
    store(index, Value(std::unique_ptr<TRemotable>(value)));
}
void TRemotable::setRecordsAt(int index, RecordList value) {
    assignAt(index, Value(std::move(value)));
}
void TRemotable::setStringsAt(int index, const QStringList& value) {
    store(index, Value(std::in_place_type<QStringList>, value));
}
void TRemotable::setIntsAt(int index, std::vector<std::int32_t> value) {
    store(index, Value(std::move(value)));
}
void TRemotable::setVariantsAt(int index, const QVariantList& value) {
    store(index, Value(std::in_place_type<QVariantList>, value));
}

QString TRemotable::stringAt(int index) const {
    auto* v = slotValue<QString>(slots_[index].value);
    return v ? *v : QString();
}
std::int32_t TRemotable::intAt(int index) const {
    auto* v = slotValue<std::int32_t>(slots_[index].value);
    return v ? *v : 0;
}
std::int16_t TRemotable::shortAt(int index) const {
    auto* v = slotValue<std::int16_t>(slots_[index].value);
    return v ? *v : std::int16_t{0};
}
std::uint8_t TRemotable::byteAt(int index) const {
    auto* v = slotValue<std::uint8_t>(slots_[index].value);
    return v ? *v : 0;
}
std::int64_t TRemotable::longAt(int index) const {
    auto* v = slotValue<std::int64_t>(slots_[index].value);
    return v ? *v : 0;
}
bool TRemotable::boolAt(int index) const {
    auto* v = slotValue<bool>(slots_[index].value);
    return v ? *v : false;
}
double TRemotable::doubleAt(int index) const {
    auto* v = slotValue<double>(slots_[index].value);
    return v ? *v : 0.0;
}
TXSDecimal* TRemotable::decimalAt(int index) const {
    auto* v = slotValue<std::unique_ptr<TXSDecimal>>(slots_[index].value);
    return v ? v->get() : nullptr;
}
TXSDateTime* TRemotable::dateTimeAt(int index) const {
    auto* v = slotValue<std::unique_ptr<TXSDateTime>>(slots_[index].value);
    return v ? v->get() : nullptr;
}
QVariant TRemotable::variantAt(int index) const {
    auto* v = slotValue<QVariant>(slots_[index].value);
    return v ? *v : QVariant();
}
XmlDocumentRef TRemotable::documentAt(int index) const {
    auto* v = slotValue<XmlDocumentRef>(slots_[index].value);
    return v ? *v : XmlDocumentRef();
}
TRemotable* TRemotable::recordAt(int index) const {
    auto* v = slotValue<std::unique_ptr<TRemotable>>(slots_[index].value);
    return v ? v->get() : nullptr;
}
const RecordList& TRemotable::recordsAt(int index) const {
    static const RecordList empty;
    auto* v = slotValue<RecordList>(slots_[index].value);
    return v ? *v : empty;
}
QStringList TRemotable::stringsAt(int index) const {
    auto* v = slotValue<QStringList>(slots_[index].value);
    return v ? *v : QStringList();
}
std::vector<std::int32_t> TRemotable::intsAt(int index) const {
    auto* v = slotValue<std::vector<std::int32_t>>(slots_[index].value);
    return v ? *v : std::vector<std::int32_t>();
}
QVariantList TRemotable::variantsAt(int index) const {
    auto* v = slotValue<QVariantList>(slots_[index].value);
    return v ? *v : QVariantList();
}

bool isKindOf(const ClassInfo& info, const ClassInfo& base) {
    for (const ClassInfo* c = &info; c; c = c->parent) {
        if (c == &base)
            return true;
    }
    return false;
}

bool fitsKind(const Value& value, Kind kind, const ArrayInfo* array) {
    if (std::holds_alternative<std::monostate>(value))
        return true;
    switch (kind) {
        case Kind::String:
            return std::holds_alternative<QString>(value);
        case Kind::Int:
        case Kind::Enum:
            return std::holds_alternative<std::int32_t>(value);
        case Kind::Short:
            return std::holds_alternative<std::int16_t>(value);
        case Kind::UnsignedByte:
            return std::holds_alternative<std::uint8_t>(value);
        case Kind::Long:
            return std::holds_alternative<std::int64_t>(value);
        case Kind::Boolean:
            return std::holds_alternative<bool>(value);
        case Kind::Double:
            return std::holds_alternative<double>(value);
        case Kind::Decimal:
            return std::holds_alternative<std::unique_ptr<TXSDecimal>>(value);
        case Kind::DateTime:
            return std::holds_alternative<std::unique_ptr<TXSDateTime>>(value);
        case Kind::AnyType:
            return std::holds_alternative<QVariant>(value);
        case Kind::XmlDocument:
            return std::holds_alternative<XmlDocumentRef>(value);
        case Kind::Record:
            return std::holds_alternative<std::unique_ptr<TRemotable>>(value);
        case Kind::Array:
            switch (array->itemKind) {
                case Kind::Record:
                    return std::holds_alternative<RecordList>(value);
                case Kind::String:
                    return std::holds_alternative<QStringList>(value);
                case Kind::Int:
                case Kind::Enum:
                    return std::holds_alternative<std::vector<std::int32_t>>(value);
                case Kind::AnyType:
                    return std::holds_alternative<QVariantList>(value);
                case Kind::UnsignedByte:
                    return std::holds_alternative<QByteArray>(value);
                default:
                    return false;
            }
    }
    return false;
}

}  // namespace soap
