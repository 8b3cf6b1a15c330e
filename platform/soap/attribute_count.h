// A look over a message's markup before it is parsed, for the start tag that carries the most
// attributes: the XML parser checks each attribute of an element against all those before it, so
// that one element of many thousand attributes takes minutes of a message of a few megabytes.
#pragma once

#include <QByteArrayView>
#include <optional>

namespace soap {

// The line (counted from 1) of the first start tag of the message that carries more than `bound`
// attributes, namespace declarations included; none when no tag does. What comments, CDATA
// sections, processing instructions, declarations and attribute values hold is no attribute.
// A message in UTF-16 or UTF-32 (told by its byte-order mark or its first "<") is looked over
// as the characters it encodes.
std::optional<qsizetype> lineOfManyAttributes(QByteArrayView message, int bound);

}  // namespace soap
