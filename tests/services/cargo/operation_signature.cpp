// Operation signatures from the interface descriptors.
#include "tests/services/cargo/operation_signature.h"

#include <QStringList>

namespace {

QString kindName(const soap::ParamDesc& p) {
    switch (p.kind) {
        case soap::Kind::String:
            return "string";
        case soap::Kind::Int:
            return "int";
        case soap::Kind::Short:
            return "short";
        case soap::Kind::UnsignedByte:
            return "unsignedByte";
        case soap::Kind::Long:
            return "long";
        case soap::Kind::Boolean:
            return "boolean";
        case soap::Kind::Double:
            return "double";
        case soap::Kind::Decimal:
            return "decimal";
        case soap::Kind::DateTime:
            return "dateTime";
        case soap::Kind::AnyType:
            return "anyType";
        case soap::Kind::XmlDocument:
            return "xmlDocument";
        case soap::Kind::Enum:
            return QLatin1String(p.enumeration->name);
        case soap::Kind::Record:
            return QLatin1String(p.record->name);
        case soap::Kind::Array:
            return QLatin1String(p.array->name);
    }
    return QString();
}

}  // namespace

QString signature(const soap::OperationInfo& op) {
    QStringList params;
    for (int i = 0; i < op.paramCount; ++i) {
        const soap::ParamDesc& p = op.params[i];
        const char* direction = p.direction == soap::Direction::InOut ? "inout "
                                : p.direction == soap::Direction::Out ? "out "
                                                                      : "";
        params << QStringLiteral("%1: %2%3")
                      .arg(QLatin1String(p.name), QLatin1String(direction), kindName(p));
    }
    QString text = QStringLiteral("%1(%2)").arg(QLatin1String(op.name), params.join(", "));
    if (op.result)
        text += ": " + kindName(*op.result);
    return text;
}
