// Fields: one column of a dataset's records, read and written through the typed accessors of
// the data-aware world (AsString, AsFloat, AsInteger, AsDateTime, AsBlob). A dataset creates a
// field per result column when it opens, unless fields were declared on it beforehand; declared
// fields may also be calculated or lookup fields. Values are the server's ora::Value; dates are
// day counts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/db/types.h"
#include "platform/oracle/value.h"

namespace db {

class TDataSet;
struct FormatSettings;

class TField {
  public:
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    std::string FieldName;
    std::string DisplayLabel;  // the grid's title; FieldName when empty
    TFieldKind FieldKind = fkData;
    int Size = 0;  // declared width of a text field; informational
    bool Visible = true;
    bool ReadOnly = false;
    // Picture of DisplayText: FormatFloat's for numbers, FormatDateTime's for dates.
    std::string DisplayFormat;

    // Lookup fields: the value of LookupResultField in the row of LookupDataSet whose
    // LookupKeyFields equal this dataset's KeyFields (lists separated by ';').
    TDataSet* LookupDataSet = nullptr;
    std::string LookupKeyFields, LookupResultField, KeyFields;

    std::function<void(TField&)> OnChange;  // after a new value was set

    TFieldType DataType() const { return dataType_; }
    TDataSet& DataSet() const;
    int Index() const { return index_; }  // position among the dataset's fields
    const std::string& displayLabel() const {
        return DisplayLabel.empty() ? FieldName : DisplayLabel;
    }

    // The current record (the edit buffer while editing or inserting).
    ora::Value Value() const;
    void SetValue(const ora::Value& value);
    // The value as the database holds it: null for an inserted record.
    ora::Value OldValue() const;
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(ora::Value()); }

    std::string AsString() const { return textOf(Value()); }
    void SetAsString(const std::string& text);
    double AsFloat() const;
    void SetAsFloat(double value);
    int AsInteger() const;  // rounded half to even
    void SetAsInteger(int value) { SetAsFloat(value); }
    double AsDateTime() const;
    void SetAsDateTime(double days);
    ora::Blob AsBlob() const;

    std::string DisplayText() const { return displayTextOf(Value()); }
    // For grids: the value and text of this field in any record, counted from 1.
    ora::Value ValueAt(int recNo) const;
    std::string DisplayTextAt(int recNo) const { return displayTextOf(ValueAt(recNo)); }
    std::string displayTextOf(const ora::Value& value) const;

  protected:
    explicit TField(TFieldType type) : dataType_(type) {}

  private:
    friend class TDataSet;
    const FormatSettings& formatSettings() const;  // those of its dataset's database
    std::string textOf(const ora::Value& value) const;
    ora::Value converted(const ora::Value& value) const;  // to this field's kind of value

    TFieldType dataType_;
    TDataSet* dataSet_ = nullptr;
    int index_ = -1;
    int column_ = -1;  // result column of a data field while open
    int slot_ = -1;    // place in the record of a data or calculated field
};

class TStringField : public TField {
  public:
    TStringField() : TField(ftString) {}
};

class TNumericField : public TField {
  protected:
    using TField::TField;
};

class TFloatField : public TNumericField {
  public:
    TFloatField() : TNumericField(ftFloat) {}
};

class TIntegerField : public TNumericField {
  public:
    TIntegerField() : TNumericField(ftInteger) {}
};

class TDateTimeField : public TField {
  public:
    TDateTimeField() : TField(ftDateTime) {}
};

class TBlobField : public TField {
  public:
    TBlobField() : TField(ftBlob) {}
    // Set when the value was written in the current edit; cleared by post, cancel and scrolling.
    bool Modified = false;

  protected:
    explicit TBlobField(TFieldType type) : TField(type) {}
};

class TMemoField : public TBlobField {
  public:
    TMemoField() : TBlobField(ftMemo) {}
};

// A new field of the class that holds values of the given type.
std::unique_ptr<TField> createField(TFieldType type);

}  // namespace db
