// Attribute texts of registrations: "[ReturnName="BuscarCargaResult"]",
// "[Namespace="uri", ArrayItemName="Pedido"]".
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace soap {

QString attributeText(const std::vector<std::pair<QString, QString>>& entries);
// The value of a key in an attribute text; empty when the key is absent.
QString attributeValue(const QString& text, QStringView key);

}  // namespace soap
