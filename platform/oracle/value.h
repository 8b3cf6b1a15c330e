// Values as the embedded server hands them to its clients and to its server routines: null,
// number, text, date or blob. Dates are day counts (days and fractions since 30/12/1899), the form
// the whole system uses; the engine stores them in one canonical form of its own.
#pragma once

#include <string>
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
    Value(int number) : data_(static_cast<double>(number)) {}
    Value(long long number) : data_(static_cast<double>(number)) {}
    // The empty text is null, as in Oracle.
    Value(std::string text) {
        if (!text.empty())
            data_ = std::move(text);
    }
    Value(const char* text) : Value(std::string(text)) {}
    Value(Date date) : data_(date) {}
    Value(Blob blob) : data_(std::move(blob)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    double number() const { return std::get<double>(data_); }
    const std::string& text() const { return std::get<std::string>(data_); }
    Date date() const { return std::get<Date>(data_); }
    const Blob& blob() const { return std::get<Blob>(data_); }

    // Sets the value in place, a text reusing the room of the text held before.
    void setNumber(double number) { data_ = number; }
    void setDate(Date date) { data_ = date; }
    void setText(const char* text, std::size_t size) {
        if (size == 0)
            data_ = std::monostate();
        else if (auto* held = std::get_if<std::string>(&data_))
            held->assign(text, size);
        else
            data_.emplace<std::string>(text, size);
    }
    void setBlob(const unsigned char* data, std::size_t size) { data_ = Blob(data, data + size); }
    void setNull() { data_ = std::monostate(); }

    friend bool operator==(const Value&, const Value&) = default;

  private:
    std::variant<std::monostate, double, std::string, Date, Blob> data_;
};

}  // namespace ora
