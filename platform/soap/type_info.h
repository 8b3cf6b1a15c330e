// Descriptors of a contract's types and operations: constant tables, written by the contract
// generator, that the registries, the writer and the reader interpret.
#pragma once

#include <cstdint>

namespace soap {

class TRemotable;

// What a member, a parameter, a result or a list item holds.
enum class Kind : std::uint8_t {
    String,
    Int,
    Short,         // xs:short, 16 bits
    UnsignedByte,  // xs:unsignedByte, 0 to 255
    Long,
    Boolean,
    Double,
    Decimal,
    DateTime,
    AnyType,
    XmlDocument,  // a counted reference to a parsed XML document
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

// A simple type of a contract's own name over a built-in kind (a string type of its own).
struct AliasInfo {
    const char* name;
    Kind kind;
};

struct ClassInfo;

struct ArrayInfo {
    const char* name;  // type name
    // String, Int, AnyType, Enum or Record; UnsignedByte for a byte stream, whose bytes travel
    // as base64Binary text in one element.
    Kind itemKind;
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

// Whether a parameter's value travels in the request, in the response, or in both.
enum class Direction : std::uint8_t { In, InOut, Out };

struct ParamDesc {
    const char* name;
    Kind kind;
    const ClassInfo* record = nullptr;
    const EnumInfo* enumeration = nullptr;
    const ArrayInfo* array = nullptr;
    Direction direction = Direction::In;
};

struct OperationInfo {
    const char* name;
    const ParamDesc* params;
    int paramCount;
    const ParamDesc* result;  // the result's kind and type (no name); null when there is none
};

// An invokable interface as known at run time: its operations in slot order, and the element
// names of its messages that carry credentials (masked in message dumps).
struct InterfaceInfo {
    const char* name;
    const char* guid;
    const OperationInfo* operations;
    int operationCount;
    const char* const* secrets;
    int secretCount;
};

}  // namespace soap
