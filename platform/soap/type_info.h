// Descriptors of a contract's types and operations: constant tables, written by the contract
// generator, that the registries, the writer and the reader interpret.
#pragma once

#include <cstdint>

namespace soap {

class TRemotable;

// What a member, a parameter or a list item holds.
enum class Kind : std::uint8_t {
    String,
    Int,
    Long,
    Boolean,
    Double,
    Decimal,
    DateTime,
    AnyType,
    Enum,
    Record,
    Array
};

// XMLOptions bits of members, parameters and results.
enum XmlOption : std::uint8_t {
    xoOptional = 1,
    xoUnbounded = 2,
    xoNillable = 4,
    xoUnqualified = 8,
    xoElementRef = 128
};

struct EnumInfo {
    const char* name;           // type name
    const char* const* values;  // value names as written on the wire (UTF-8), in declaration order
    int count;
};

struct ClassInfo;

struct ArrayInfo {
    const char* name;  // type name
    Kind itemKind;     // String, Int, AnyType, Enum or Record
    const ClassInfo* itemRecord = nullptr;
    const EnumInfo* itemEnum = nullptr;
};

struct MemberInfo {
    const char* name;  // element name on the wire
    Kind kind;
    std::uint8_t flags;  // XmlOption bits
    bool required;       // no presence flag: always written
    const ClassInfo* record = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
};

// A record class: the member-holding class of a type, or a class derived from it (its element
// class, which declares nothing, or a derived record type).
struct ClassInfo {
    const char* name;  // class name
    const MemberInfo* members;
    int memberCount;
    TRemotable* (*create)();
    const ClassInfo* parent = nullptr;  // the class it derives from, when not the remotable base
};

struct ParamDesc {
    const char* name;
    Kind kind;
    const ClassInfo* record = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
};

struct OperationInfo {
    const char* name;
    const ParamDesc* params;
    int paramCount;
    const ClassInfo* result;  // the member-holding class of the result envelope
};

// An invokable interface as known at run time: its operations in slot order.
struct InterfaceInfo {
    const char* name;
    const char* guid;
    const OperationInfo* operations;
    int operationCount;
};

}  // namespace soap
