// The model of a contract as its description files state it: types, members, interfaces and
// operations, with type references resolved.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace contractgen {

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Type;

// A reference to a type by XML name and, where the name is shared, namespace; or a built-in
// XML Schema type.
struct TypeRef {
    std::string name;
    std::string ns;
    std::string where;    // file:line, for messages
    std::string builtin;  // "string", "int", ... once resolved to a built-in type
    const Type* type = nullptr;
};

struct Member {
    std::string name;
    TypeRef type;
    bool required = false;
    bool nillable = false;
    bool unqualified = false;
    bool unbounded = false;
    bool elementRef = false;
};

struct Type {
    enum Category { Record, Enumeration, Array } category = Record;
    std::string xmlName;
    std::string ns;
    std::string where;
    // Record: the member-holding class and the element class (empty for a single class).
    std::string memberClass;
    std::string elementClass;
    TypeRef base;  // a record's base record type, when it derives from one
    std::vector<Member> members;
    // Enumeration and array: the type's own name (the XML name unless given).
    std::string typeName;
    std::vector<std::string> values;
    TypeRef item;
    std::string itemName;
    int index = 0;  // position among the types of its category
};

struct Parameter {
    std::string name;
    TypeRef type;
    bool nillable = false;
};

struct Operation {
    std::string name;
    TypeRef result;
    std::vector<Parameter> params;
};

struct Interface {
    std::string name;
    std::string ns;
    bool document = true;
    std::string encoding;
    std::string action;
    std::string guid;
    bool operationRecords = true;  // false: the run time's defaults serve every operation
    std::vector<Operation> operations;
};

struct Contract {
    std::vector<Type> types;  // in the order of the description files
    std::vector<Interface> interfaces;
};

// Reads the description files in order; throws DescriptionError with file and line.
Contract readContract(const std::vector<std::string>& files);

}  // namespace contractgen
