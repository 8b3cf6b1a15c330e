// Every registered record class, filled by a generic filler, writes, reads back and writes again
// to the same XML.
#include <gtest/gtest.h>

#include "platform/soap/document.h"
#include "services/cargo/ws_cargas.h"

namespace {

// Fills every member with a value that depends on a seed: all kinds, non-ASCII text and
// enumeration names, every date-time zone form, nested records to a small depth, lists of two
// items (one of them null where the list holds records).
class Filler {
  public:
    void fill(soap::TRemotable& record, int depth) {
        const soap::ClassInfo& cls = record.classInfo();
        for (int i = 0; i < cls.memberCount; ++i) {
            const soap::MemberInfo& m = cls.members[i];
            if (m.kind == soap::Kind::Record && depth >= 2)
                continue;
            record.assignAt(i, value(m.kind, m.record, m.enumeration, m.array, depth));
        }
    }

  private:
    int seed_ = 0;

    soap::Value value(soap::Kind kind, const soap::ClassInfo* record, const soap::EnumInfo* e,
                      const soap::ArrayInfo* array, int depth) {
        const int n = ++seed_;
        switch (kind) {
            case soap::Kind::String:
                return QStringLiteral("texto %1 <&> ação").arg(n);
            case soap::Kind::Int:
                return std::int32_t(n % 3 == 0 ? -n : n * 1000);
            case soap::Kind::Long:
                return std::int64_t(n) * 10000000000LL;
            case soap::Kind::Boolean:
                return n % 2 == 0;
            case soap::Kind::Double:
                return n * 0.1;
            case soap::Kind::Decimal:
                return std::make_unique<soap::TXSDecimal>(QStringLiteral("-%1.250").arg(n));
            case soap::Kind::DateTime: {
                static const char16_t* zones[] = {u"", u"Z", u"-03:00", u"+05:30"};
                return std::make_unique<soap::TXSDateTime>(
                    QStringLiteral("2024-01-%1T08:30:15.5%2")
                        .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                        .arg(QString::fromUtf16(zones[n % 4])));
            }
            case soap::Kind::AnyType:
                return n % 2 ? QVariant(n) : QVariant(QStringLiteral("v%1").arg(n));
            case soap::Kind::Enum:
                return std::int32_t(n % e->count);
            case soap::Kind::Record: {
                std::unique_ptr<soap::TRemotable> nested(record->create());
                fill(*nested, depth + 1);
                return nested;
            }
            case soap::Kind::Array:
                return list(*array, depth);
        }
        return soap::Value();
    }

    soap::Value list(const soap::ArrayInfo& array, int depth) {
        switch (array.itemKind) {
            case soap::Kind::Record: {
                soap::RecordList items;
                if (depth < 2) {
                    std::unique_ptr<soap::TRemotable> item(array.itemRecord->create());
                    fill(*item, depth + 1);
                    items.append(std::move(item));
                    items.append(nullptr);
                }
                return items;
            }
            case soap::Kind::String:
                return QStringList{QStringLiteral("a"), QString()};
            case soap::Kind::Int:
                return std::vector<std::int32_t>{++seed_, -7};
            case soap::Kind::Enum:
                return std::vector<std::int32_t>{++seed_ % array.itemEnum->count, 0};
            default:
                return QVariantList{QVariant(true), QVariant(QStringLiteral("x"))};
        }
    }
};

TEST(CargoRoundTrip, EveryRecordClassWritesReadsAndWritesAgainAlike) {
    soap::TRemotableTypeRegistry types;
    soap::TInvokableClassRegistry invocations;
    soap::registerContract(cargo::contractInfo(), invocations, types);
    int classes = 0;
    for (const soap::ClassInfo& cls : cargo::classInfos()) {
        std::unique_ptr<soap::TRemotable> record(cls.create());
        Filler().fill(*record, 0);
        const QByteArray first = soap::writeDocument(*record, types);
        std::unique_ptr<soap::TRemotable> read = soap::readDocument(first, types);
        ASSERT_NE(read, nullptr) << cls.name;
        EXPECT_EQ(soap::writeDocument(*read, types), first) << cls.name;
        ++classes;
    }
    EXPECT_EQ(classes, 468);
}

}  // namespace
