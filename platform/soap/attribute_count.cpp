// Counting the attributes of a message's start tags without parsing it.
#include "platform/soap/attribute_count.h"

#include <QString>
#include <QStringDecoder>
#include <cstring>

namespace soap {
namespace {

char16_t unitAt(QByteArrayView text, qsizetype at) {
    return static_cast<unsigned char>(text[at]);
}

char16_t unitAt(QStringView text, qsizetype at) {
    return text[at].unicode();
}

// Steps through the markup of a text of bytes or of UTF-16 characters: an attribute is the "="
// of a start tag outside its quoted values.
template <class Text>
class MarkupScan {
  public:
    explicit MarkupScan(Text text) : text_(text) {}

    std::optional<qsizetype> lineOfManyAttributes(int bound) {
        while (at_ < text_.size()) {
            if (unitAt(text_, at_) != u'<')
                step();
            else if (opens("<!--"))
                skipPast("-->");
            else if (opens("<![CDATA["))
                skipPast("]]>");
            else if (opens("<?"))
                skipPast("?>");
            else if (opens("<!") || opens("</"))
                skipPast(">");
            else if (const qsizetype line = line_; attributesOfTag() > bound)
                return line;
        }
        return std::nullopt;
    }

  private:
    void step() {
        if (unitAt(text_, at_) == u'\n')
            ++line_;
        ++at_;
    }
    bool opens(const char* markup) const {
        const auto length = static_cast<qsizetype>(std::strlen(markup));
        if (text_.size() - at_ < length)
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            if (unitAt(text_, at_ + i) != static_cast<char16_t>(markup[i]))
                return false;
        }
        return true;
    }
    void skipPast(const char* end) {
        while (at_ < text_.size() && !opens(end))
            step();
        at_ = std::min(text_.size(), at_ + static_cast<qsizetype>(std::strlen(end)));
    }
    // From the tag's "<" past its ">".
    int attributesOfTag() {
        int attributes = 0;
        char16_t quote = 0;
        for (step(); at_ < text_.size(); step()) {
            const char16_t unit = unitAt(text_, at_);
            if (quote != 0) {
                if (unit == quote)
                    quote = 0;
            } else if (unit == u'"' || unit == u'\'') {
                quote = unit;
            } else if (unit == u'=') {
                ++attributes;
            } else if (unit == u'>') {
                step();
                break;
            }
        }
        return attributes;
    }

    Text text_;
    qsizetype at_ = 0;
    qsizetype line_ = 1;
};

}  // namespace

std::optional<qsizetype> lineOfManyAttributes(QByteArrayView message, int bound) {
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(message, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8)
        return MarkupScan<QByteArrayView>(message).lineOfManyAttributes(bound);
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(message);
    return MarkupScan<QStringView>(text).lineOfManyAttributes(bound);
}

}  // namespace soap
