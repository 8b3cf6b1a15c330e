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
    std::string cppName;  // selects among the types of the name by class or type name
    std::string where;    // file:line, for messages
    std::string builtin;  // "string", "int", ... once resolved to a built-in type
    const Type* type = nullptr;
    bool element = false;  // a record's element class rather than its member-holding class
};

struct Member {
    std::string name;
    TypeRef type;
    bool required = false;
    bool nillable = false;
    bool unqualified = false;
    bool unbounded = false;
    bool elementRef = false;
    bool secret = false;
};

struct Type {
    enum Category { Record, Enumeration, Array, Alias } category = Record;
    std::string xmlName;
    std::string ns;
    std::string where;
    // Record: the member-holding class and the element class (empty for a single class).
    std::string memberClass;
    std::string elementClass;
    TypeRef base;  // a record's base record type, when it derives from one
    std::vector<Member> members;
    // Partner conventions: members are nillable only when marked so (the WCF conventions make
    // strings, records and lists nillable as well).
    bool nillableWhenMarked = false;
    // Enumeration, array and alias: the type's own name (the XML name unless given).
    std::string typeName;
    std::vector<std::string> values;
    TypeRef item;          // an array's item type, an alias's built-in type
    std::string itemName;  // empty: list members register no item element name
    int index = 0;         // position among the types of its category
};

struct Parameter {
    enum Direction { In, InOut, Out } direction = In;
    std::string name;
    TypeRef type;
    bool nillable = false;
    bool secret = false;
    int infoOptions = -1;  // listed operation records: the parameter info's options, or none
};

struct Operation {
    std::string name;
    TypeRef result;  // name "none" for an operation without result
    std::vector<Parameter> params;
    // Listed operation records: the method info (result element and options) and the result
    // element's parameter info (options and item name), where given.
    std::string returnName;
    int methodOptions = -1;
    int resultOptions = -1;
    std::string resultItem;
    bool hasResult() const { return result.name != "none"; }
};

struct Interface {
    std::string name;
    std::string ns;
    bool document = true;
    std::string encoding;
    std::string action;
    std::string guid;
    // wcf: the records of the data-contract services, by parameter kind; none: the run time's
    // defaults serve every operation; listed: the records that the operations list.
    enum Records { Wcf, None, Listed } records = Wcf;
    std::vector<Operation> operations;
};

// One call on the type registry that a registration step names: a record's member-holding class
// (followed by the item names of its list members), its element class, a list type or an
// enumeration.
struct Registration {
    enum What { MemberClass, ElementClass, TypeInfo } what;
    const Type* type;
};

struct Contract {
    std::vector<Type> types;  // in the order of the description files
    std::vector<Interface> interfaces;
    // The registration steps in order; empty: one step, enumerations, lists, then records.
    std::vector<std::vector<Registration>> registrationSteps;
};

// Reads the description files in order; throws DescriptionError with file and line. A `shared`
// declaration copies a type of the same category, XML name and namespace from the first of the
// libraries (contracts read before) that has it.
Contract readContract(const std::vector<std::string>& files,
                      const std::vector<const Contract*>& libraries = {});

}  // namespace contractgen
