// Reading of the NLS parameter text of TO_CHAR and TO_DATE: NAME = value settings apart by blanks,
// a value quoted ('R$ ') or a word.
#include "platform/oracle/nls_parameters.h"

#include <cctype>
#include <string>

#include "platform/oracle/server.h"
#include "platform/oracle/text.h"

namespace ora {

namespace {

[[noreturn]] void invalidParameters() {
    throw Error(12702, "invalid NLS parameter string used in SQL function");
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

    std::string name() {
        skipBlanks();
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isalpha(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        if (at_ == start)
            invalidParameters();
        return upperAscii(std::string(text_.substr(start, at_ - start)));
    }

    void equals() {
        skipBlanks();
        if (at_ == text_.size() || text_[at_] != '=')
            invalidParameters();
        ++at_;
    }

    std::string value() {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '\'') {
            const std::size_t end = text_.find('\'', at_ + 1);
            if (end == std::string_view::npos)
                invalidParameters();
            std::string quoted(text_.substr(at_ + 1, end - at_ - 1));
            at_ = end + 1;
            return quoted;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && !isBlank(text_[at_]))
            ++at_;
        if (at_ == start)
            invalidParameters();
        return std::string(text_.substr(start, at_ - start));
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Two characters apart, the decimal one first, neither a digit nor a sign.
NumericCharacters numericCharacters(const std::string& value) {
    if (value.size() != 2 || value[0] == value[1])
        invalidParameters();
    for (const char c : value)
        if (static_cast<unsigned char>(c) >= 0x80 || std::isdigit(static_cast<unsigned char>(c)) ||
            std::string_view("+-<>").find(c) != std::string_view::npos)
            invalidParameters();
    return {value[0], value[1]};
}

}  // namespace

NlsParameters readNlsParameters(std::string_view text, const NlsSettings& session) {
    NlsParameters parameters{session, {}};
    Reader reader(text);
    while (!reader.atEnd()) {
        const std::string name = reader.name();
        reader.equals();
        const std::string value = reader.value();
        if (name == "NLS_NUMERIC_CHARACTERS")
            parameters.numbers = numericCharacters(value);
        else if (name == "NLS_DATE_LANGUAGE" && isDateLanguage(upperAscii(value)))
            parameters.dates.dateLanguage = upperAscii(value);
        // The currency settings change nothing: no element of the number models prints one.
        else if (name != "NLS_CURRENCY" && name != "NLS_ISO_CURRENCY")
            invalidParameters();
    }
    return parameters;
}

std::string sessionDateLanguage(const std::string& name) {
    std::string language = upperAscii(name);
    if (!isDateLanguage(language))
        throw Error(12705, "Cannot access NLS data files or invalid environment specified");
    return language;
}

}  // namespace ora
