// Values as the embedded server hands them to its clients and to its server routines: null,
// number, text, date or blob. A number is a double or, exact, a whole number of 64 bits. Dates are
// day counts (days and fractions since 30/12/1899), the form the whole system uses; the engine
// stores them in one canonical form of its own.
#pragma once

#include <cmath>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ora {

enum class Kind { Null, Number, Text, Date, Blob };

struct Date {
    double days = 0;  // days and fractions of a day since 30/12/1899
    friend bool operator==(const Date&, const Date&) = default;
};

using Blob = std::vector<unsigned char>;

class Value {
  public:
    Value() = default;
    Value(double number) : data_(number) {}
    Value(int number) : data_(static_cast<long long>(number)) {}
    Value(long long number) : data_(number) {}
    // The empty text is null, as in Oracle.
    Value(std::string text) {
        if (!text.empty())
            data_ = std::move(text);
    }
    Value(const char* text) : Value(std::string(text)) {}
    Value(Date date) : data_(date) {}
    Value(Blob blob) : data_(std::move(blob)) {}

    Value(const Value& other) : data_(other.data_) { holdOwnText(); }
    Value(Value&& other) noexcept : data_(std::move(other.data_)) { holdOwnText(); }
    Value& operator=(const Value& other) {
        data_ = other.data_;
        holdOwnText();
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        data_ = std::move(other.data_);
        holdOwnText();
        return *this;
    }

    // Assigned in place, a text reusing the memory of the text held before.
    Value& operator=(double number) {
        setNumber(number);
        return *this;
    }
    Value& operator=(int number) {
        setWholeNumber(number);
        return *this;
    }
    Value& operator=(long long number) {
        setWholeNumber(number);
        return *this;
    }
    Value& operator=(Date date) {
        setDate(date);
        return *this;
    }
    Value& operator=(const std::string& text) {
        if (text.empty())
            data_ = std::monostate();
        else if (auto* held = std::get_if<std::string>(&data_))
            *held = text;
        else
            holdText(std::string(text));
        return *this;
    }
    Value& operator=(std::string&& text) {
        if (text.empty())
            data_ = std::monostate();
        else
            data_ = std::move(text);
        return *this;
    }
    Value& operator=(const char* text) {
        setText(text, std::char_traits<char>::length(text));
        return *this;
    }

    Kind kind() const {
        const std::size_t index = data_.index();
        return index == kBorrowed ? Kind::Text
               : index == kWhole  ? Kind::Number
                                  : static_cast<Kind>(index);
    }
    bool isNull() const { return kind() == Kind::Null; }
    // A number as a double: a whole number beyond 2^53 as the nearest one.
    double number() const {
        if (const auto* whole = std::get_if<long long>(&data_))
            return static_cast<double>(*whole);
        return std::get<double>(data_);
    }
    // A number that is a whole number of 64 bits, exactly: one made or read as one, or a double
    // that holds one.
    std::optional<long long> wholeNumber() const {
        if (const auto* whole = std::get_if<long long>(&data_))
            return *whole;
        const auto* number = std::get_if<double>(&data_);
        // -2^63 and 2^63 are doubles exactly: a whole double between them converts exactly.
        if (!number || !(*number >= -9223372036854775808.0 && *number < 9223372036854775808.0) ||
            *number != std::trunc(*number))
            return std::nullopt;
        return static_cast<long long>(*number);
    }
    std::string_view text() const {
        if (const auto* borrowed = std::get_if<Borrowed>(&data_))
            return borrowed->text;
        return std::get<std::string>(data_);
    }
    // The text's characters with a terminator after them, when the value holds them itself or
    // borrowed them so.
    const char* terminatedText() const {
        if (const auto* own = std::get_if<std::string>(&data_))
            return own->c_str();
        const auto* borrowed = std::get_if<Borrowed>(&data_);
        return borrowed && borrowed->terminated ? borrowed->text.data() : nullptr;
    }
    Date date() const { return std::get<Date>(data_); }
    const Blob& blob() const { return std::get<Blob>(data_); }

    // Sets the value in place, a text reusing the memory of the text held before.
    void setNumber(double number) { data_ = number; }
    void setWholeNumber(long long number) { data_ = number; }
    void setDate(Date date) { data_ = date; }
    void setText(const char* text, std::size_t size) {
        if (size == 0)
            data_ = std::monostate();
        else if (auto* held = std::get_if<std::string>(&data_))
            held->assign(text, size);
        else
            holdText(std::string(text, size));
    }
    // A text whose characters stay in storage of the caller's for as long as this value lives
    // there; a copy or a move of the value holds characters of its own. Made so at once, the
    // value is never another first, which GCC 12 at -O3 would take for one it may still hold
    // (-Wmaybe-uninitialized) where a list of binds in braces goes.
    static Value borrowed(std::string_view text) {
        return text.empty() ? Value() : Value(Borrowed{text, false});
    }
    // The same of a text with a terminator after its characters in the caller's storage.
    static Value borrowedTerminated(std::string_view text) {
        return text.empty() ? Value() : Value(Borrowed{text, true});
    }
    void setBorrowedText(std::string_view text) {
        if (text.empty())
            data_ = std::monostate();
        else
            data_ = Borrowed{text, false};
    }
    void setBlob(const unsigned char* data, std::size_t size) { data_ = Blob(data, data + size); }
    void setNull() { data_ = std::monostate(); }

    // Numbers are equal by their values, exactly.
    friend bool operator==(const Value& a, const Value& b) {
        if (a.kind() == Kind::Text && b.kind() == Kind::Text)
            return a.text() == b.text();
        if (a.kind() == Kind::Number && b.kind() == Kind::Number) {
            const std::optional<long long> x = a.wholeNumber(), y = b.wholeNumber();
            if (x || y)
                return x == y;
            return a.number() == b.number();
        }
        return a.data_ == b.data_;
    }

  private:
    struct Borrowed {
        std::string_view text;
        bool terminated;  // a terminator follows the characters
        friend bool operator==(const Borrowed&, const Borrowed&) = default;
    };
    explicit Value(Borrowed text) : data_(text) {}

    static constexpr std::size_t kBorrowed = 5;
    static constexpr std::size_t kWhole = 6;

    void holdOwnText() {
        if (const auto* borrowed = std::get_if<Borrowed>(&data_))
            holdText(std::string(borrowed->text));
    }
    // A text made beforehand, moved in: the variant emplaces a text it would make of other
    // arguments through a temporary variant, whose destruction GCC 12 at -O3 takes for the
    // release of storage never allocated (-Wfree-nonheap-object).
    void holdText(std::string&& text) { data_.emplace<std::string>(std::move(text)); }

    std::variant<std::monostate, double, std::string, Date, Blob, Borrowed, long long> data_;
};

// A value as a person reads it in a diagnostic or a failed test: its kind and what it holds
// ("number 12.5", "text \"BOI\"", "date 2024-01-05 10:30:00", "null").
std::ostream& operator<<(std::ostream& out, const Date& date);
std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace ora
