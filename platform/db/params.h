// Statement parameters: the :NAME places of an SQL text, one parameter per distinct name (matched
// without regard to case), each with its value and type. A name that occurs twice carries one
// value to both places.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/types.h"
#include "platform/oracle/server.h"

namespace db {

class TParam {
  public:
    explicit TParam(std::string name) : Name(std::move(name)) {}

    std::string Name;
    TFieldType DataType = ftUnknown;

    // Each value is set in place, a text reusing the memory of the text held before.
    void SetAsFloat(double value) { set(ftFloat) = value; }
    void SetAsInteger(int value) { set(ftInteger) = value; }
    void SetAsString(const std::string& text) { set(ftString) = text; }
    void SetAsDateTime(double days) { set(ftDateTime) = ora::Date{days}; }
    // The type follows the value's kind; a number, text or date is set as the ora::Value of it
    // would be, in place.
    void SetValue(const ora::Value& value);
    void SetValue(double number) { set(ftFloat) = number; }
    void SetValue(int number) { set(ftFloat) = number; }
    void SetValue(long long number) { set(ftFloat) = number; }
    void SetValue(ora::Date date) { set(ftDateTime) = date; }
    void SetValue(const std::string& text) { set(text.empty() ? DataType : ftString) = text; }
    void SetValue(const char* text) { SetValue(std::string(text)); }
    void Clear() { set(DataType).setNull(); }

    const ora::Value& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    bool Bound() const { return bound_; }  // a value (null included) was given

  private:
    // The value to set, of that type from now on.
    ora::Value& set(TFieldType type) {
        DataType = type;
        bound_ = true;
        return value_;
    }
    ora::Value value_;
    bool bound_ = false;
};

class TParams {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index);
    // EDatabaseError when absent. A client that sets the parameters in their order finds each
    // right after the one before.
    TParam& ParamByName(std::string_view name) {
        if (next_ < items_.size() && items_[next_].Name == name)
            return items_[next_++];
        return paramNamed(name);
    }
    TParam* FindParam(std::string_view name);

    // Rebuilds the list from a text's :NAME places; parameters whose name remains keep their
    // value and type.
    void parse(const std::string& sql);
    // The parameters as binds for the server, read where the parameters keep their names and
    // values, valid until the parameters change; EDatabaseError for a parameter that was given
    // no value.
    std::span<const ora::HeldBind> binds();

  private:
    TParam& paramNamed(std::string_view name);
    std::vector<TParam> items_;
    std::size_t next_ = 0;  // the parameter after the one found last: a client sets them in order
    std::vector<ora::HeldBind> binds_;  // of the last run, its room kept for the next
};

// The distinct :NAME places of an SQL text in order of appearance, skipping literals, quoted
// names, comments and PL/SQL's ':='.
std::vector<std::string> parameterNames(const std::string& sql);

// True when the text holds nothing but comments and blanks.
bool onlyComments(const std::string& sql);

}  // namespace db
