// Statement parameters: the :NAME places of an SQL text, one parameter per distinct name (matched
// without regard to case), each with its value and type. A name that occurs twice carries one
// value to both places.
#pragma once

#include <string>
#include <vector>

#include "platform/db/types.h"
#include "platform/oracle/server.h"

namespace db {

class TParam {
  public:
    explicit TParam(std::string name) : Name(std::move(name)) {}

    std::string Name;
    TFieldType DataType = ftUnknown;

    void SetAsFloat(double value) { set(ftFloat, ora::Value(value)); }
    void SetAsInteger(int value) { set(ftInteger, ora::Value(value)); }
    void SetAsString(const std::string& text) { set(ftString, ora::Value(text)); }
    void SetAsDateTime(double days) { set(ftDateTime, ora::Value(ora::Date{days})); }
    void SetValue(const ora::Value& value);  // the type follows the value's kind
    void Clear() { set(DataType, ora::Value()); }

    const ora::Value& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    bool Bound() const { return bound_; }  // a value (null included) was given

  private:
    void set(TFieldType type, ora::Value value);
    ora::Value value_;
    bool bound_ = false;
};

class TParams {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index);
    TParam& ParamByName(const std::string& name);  // EDatabaseError when absent
    TParam* FindParam(const std::string& name);

    // Rebuilds the list from a text's :NAME places; parameters whose name remains keep their
    // value and type.
    void parse(const std::string& sql);
    // The values for the server; EDatabaseError for a parameter that was given no value.
    ora::Binds binds() const;

  private:
    std::vector<TParam> items_;
};

// The distinct :NAME places of an SQL text in order of appearance, skipping literals, quoted
// names, comments and PL/SQL's ':='.
std::vector<std::string> parameterNames(const std::string& sql);

// True when the text holds nothing but comments and blanks.
bool onlyComments(const std::string& sql);

}  // namespace db
