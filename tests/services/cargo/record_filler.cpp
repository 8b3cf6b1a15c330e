// Seeded values for every member kind.
#include "tests/services/cargo/record_filler.h"

void RecordFiller::fill(soap::TRemotable& record, int depth) {
    const soap::ClassInfo& cls = record.classInfo();
    for (int i = 0; i < cls.memberCount; ++i) {
        const soap::MemberInfo& m = cls.members[i];
        if (m.kind == soap::Kind::Record && depth >= 2)
            continue;
        record.assignAt(i, value(m, depth));
    }
}

soap::Value RecordFiller::value(const soap::MemberInfo& member, int depth) {
    const int n = ++seed_;
    switch (member.kind) {
        case soap::Kind::String:
            return QStringLiteral("texto %1 <&> ação\r\nfim").arg(n);
        case soap::Kind::Int:
            return std::int32_t(n % 3 == 0 ? -n : n * 1000);
        case soap::Kind::Short:
            return std::int16_t(n % 2 ? -32768 + n : 32767 - n);
        case soap::Kind::UnsignedByte:
            return std::uint8_t(n % 2 ? 255 : n % 256);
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
            return std::make_unique<soap::TXSDateTime>(QStringLiteral("2024-01-%1T08:30:15.5%2")
                                                           .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                                                           .arg(QString::fromUtf16(zones[n % 4])));
        }
        case soap::Kind::AnyType:
            return n % 2 ? QVariant(n) : QVariant(QStringLiteral("v%1").arg(n));
        case soap::Kind::XmlDocument:
            return soap::XmlDocument::parse(
                QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                               "id=\"d%1\"><xs:element name=\"Table\" type=\"xs:string\"/>"
                               "</xs:schema>")
                    .arg(n)
                    .toUtf8());
        case soap::Kind::Enum:
            return std::int32_t(n % member.enumeration->count);
        case soap::Kind::Record: {
            std::unique_ptr<soap::TRemotable> nested(member.record->create());
            fill(*nested, depth + 1);
            return nested;
        }
        case soap::Kind::Array:
            return list(*member.array, depth);
    }
    return soap::Value();
}

soap::Value RecordFiller::list(const soap::ArrayInfo& array, int depth) {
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
