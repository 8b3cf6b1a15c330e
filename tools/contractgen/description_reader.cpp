// Reads contract description files: line-oriented, '#' starts a comment line, a header line at
// the left margin opens an enumeration, array, record, interface, operation or registration step
// and the indented lines below it list its values, members, interface settings, parameters or
// registrations; "conventions" sets the member conventions of the records that follow in the
// file. A shared type is copied from a contract read before.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/contractgen/contract_model.h"

namespace contractgen {
namespace {

const std::set<std::string> kBuiltins = {"string",   "int",     "short",      "unsignedByte",
                                         "long",     "boolean", "double",     "decimal",
                                         "dateTime", "anyType", "xmlDocument"};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool isByteStream(const Type* t) {
    return t && t->category == Type::Array && t->item.builtin == "unsignedByte";
}

// A registration as a step lists it: a name and, for a member-holding class, its list members.
struct ListedRegistration {
    std::string name;
    std::vector<std::string> members;
    std::string where;
};

class Reader {
  public:
    Contract contract;

    explicit Reader(const std::vector<const Contract*>& libraries) : libraries_(libraries) {}

    void readFile(const std::string& path) {
        std::ifstream in(path);
        if (!in)
            throw DescriptionError(path + ": cannot be read");
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            where_ = path + ":" + std::to_string(number);
            std::size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#')
                continue;
            std::vector<std::string> w = words(line);
            if (first == 0)
                header(w);
            else
                detail(w);
        }
        current_ = Nothing;
        nillableWhenMarked_ = false;
    }

    void resolve() {
        for (Type& t : contract.types) {
            if (t.category == Type::Array)
                resolveItem(t);
            else if (t.category == Type::Alias && t.item.builtin.empty())
                throw DescriptionError(t.where + ": an alias names a built-in type");
        }
        for (Type& t : contract.types) {
            if (t.category != Type::Record)
                continue;
            if (!t.base.name.empty())
                resolveRef(t.base, "");
            std::set<std::string> names;
            for (Member& m : t.members) {
                resolveRef(m.type, "");
                if (!names.insert(m.name).second)
                    throw DescriptionError(t.where + ": member " + m.name + " twice");
                if (isByteStream(m.type.type))
                    throw DescriptionError(m.type.where + ": member " + m.name +
                                           ": a byte stream travels as a parameter only");
            }
        }
        for (Interface& i : contract.interfaces) {
            for (Operation& o : i.operations) {
                if (o.hasResult())
                    resolveRef(o.result, "");
                for (Parameter& p : o.params)
                    resolveRef(p.type, "");
            }
        }
        resolveRegistrations();
    }

  private:
    enum Current {
        Nothing,
        InEnum,
        InRecord,
        InInterface,
        InOperation,
        InRegistration
    } current_ = Nothing;
    std::string where_;
    bool nillableWhenMarked_ = false;  // the conventions of the file from here on
    const std::vector<const Contract*>& libraries_;
    std::vector<std::vector<ListedRegistration>> listedSteps_;

    Type newType(Type::Category category, const std::string& xmlName, const std::string& ns) const {
        Type t;
        t.category = category;
        t.xmlName = xmlName;
        t.ns = ns;
        t.where = where_;
        return t;
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw DescriptionError(where_ + ": " + message);
    }

    // "Name", "Name in Namespace", either followed by "type CppName" where a selection is
    // allowed; starting at w[at]; returns the index after the reference.
    std::size_t typeRef(const std::vector<std::string>& w, std::size_t at, TypeRef& ref,
                        bool selection = true) const {
        if (at >= w.size())
            fail("a type is missing");
        ref.name = w[at++];
        ref.where = where_;
        if (at + 1 < w.size() && w[at] == "in") {
            ref.ns = w[at + 1];
            at += 2;
        }
        if (selection && at + 1 < w.size() && w[at] == "type") {
            ref.cppName = w[at + 1];
            at += 2;
        }
        return at;
    }

    int number(const std::string& text) const {
        if (text.empty() || text.size() > 3 ||
            text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) > 255)
            fail("'" + text + "' is no option value (0 to 255)");
        return std::stoi(text);
    }

    std::string option(const std::vector<std::string>& w, std::size_t& at) const {
        if (at + 1 >= w.size())
            fail("'" + w[at] + "' needs a value");
        at += 2;
        return w[at - 1];
    }

    // The library type that a shared declaration names; its references keep their XML names and
    // namespaces, to be resolved among this contract's own types.
    const Type& libraryType(Type::Category category, const std::string& xmlName,
                            const std::string& ns) const {
        for (const Contract* library : libraries_) {
            for (const Type& t : library->types) {
                if (t.category == category && t.xmlName == xmlName && t.ns == ns)
                    return t;
            }
        }
        fail("no contract it shares from has " + xmlName + " in " + ns);
    }

    TypeRef copiedRef(const TypeRef& ref) const {
        if (ref.element)
            fail("a shared type refers to the element class " + ref.cppName);
        TypeRef copy;
        copy.where = where_;
        if (ref.type) {
            copy.name = ref.type->xmlName;
            copy.ns = ref.type->ns;
        } else {
            copy.name = ref.name;
        }
        return copy;
    }

    void sharedHeader(const std::vector<std::string>& w) {
        if (w.size() < 4)
            fail("shared needs a kind, a name and a namespace");
        static const std::map<std::string, Type::Category> kinds = {
            {"enum", Type::Enumeration}, {"array", Type::Array}, {"record", Type::Record}};
        auto kind = kinds.find(w[1]);
        if (kind == kinds.end())
            fail("shared " + w[1] + ": a shared type is an enum, an array or a record");
        const Type& from = libraryType(kind->second, w[2], w[3]);
        Type t = newType(from.category, from.xmlName, from.ns);
        t.typeName = from.xmlName;
        std::size_t at = 4;
        if (t.category == Type::Record) {
            if (at >= w.size() || w[at] != "classes")
                fail("a shared record needs its classes");
            if (++at >= w.size())
                fail("a shared record needs its classes");
            t.memberClass = w[at++];
            if (at < w.size())
                t.elementClass = w[at++];
            t.nillableWhenMarked = from.nillableWhenMarked;
            if (!from.base.name.empty())
                t.base = copiedRef(from.base);
            for (const Member& m : from.members) {
                Member copy = m;
                copy.type = copiedRef(m.type);
                t.members.push_back(copy);
            }
        } else if (at + 1 < w.size() && w[at] == "type") {
            t.typeName = w[at + 1];
            at += 2;
        }
        if (at != w.size())
            fail("unknown word " + w[at]);
        t.values = from.values;
        if (t.category == Type::Array) {
            t.item = copiedRef(from.item);
            t.itemName = from.itemName;
        }
        contract.types.push_back(t);
        current_ = Nothing;
    }

    void header(const std::vector<std::string>& w) {
        const std::string& kind = w[0];
        if (kind == "conventions") {
            if (w.size() != 2 || (w[1] != "wcf" && w[1] != "partner"))
                fail("conventions are wcf or partner");
            nillableWhenMarked_ = w[1] == "partner";
            current_ = Nothing;
        } else if (kind == "alias") {
            if (w.size() != 5 || w[3] != "of")
                fail("alias needs a name, a namespace and 'of' a built-in type");
            Type t = newType(Type::Alias, w[1], w[2]);
            t.typeName = w[1];
            typeRef(w, 4, t.item);
            t.item.builtin = kBuiltins.count(t.item.name) ? t.item.name : "";
            contract.types.push_back(t);
            current_ = Nothing;
        } else if (kind == "shared") {
            sharedHeader(w);
        } else if (kind == "registration") {
            if (w.size() != 1)
                fail("a registration step is the word registration alone");
            listedSteps_.emplace_back();
            current_ = InRegistration;
        } else if (kind == "enum") {
            if (w.size() < 3)
                fail("enum needs a name and a namespace");
            Type t = newType(Type::Enumeration, w[1], w[2]);
            t.typeName = w[1];
            for (std::size_t at = 3; at < w.size();) {
                if (w[at] == "type")
                    t.typeName = option(w, at);
                else
                    fail("unknown word " + w[at]);
            }
            contract.types.push_back(t);
            current_ = InEnum;
        } else if (kind == "array") {
            if (w.size() < 3)
                fail("array needs a name and a namespace");
            Type t = newType(Type::Array, w[1], w[2]);
            t.typeName = w[1];
            for (std::size_t at = 3; at < w.size();) {
                if (w[at] == "of")
                    at = typeRef(w, at + 1, t.item, false);
                else if (w[at] == "item")
                    t.itemName = option(w, at);
                else if (w[at] == "type")
                    t.typeName = option(w, at);
                else
                    fail("unknown word " + w[at]);
            }
            if (t.item.name.empty())
                fail("array needs 'of'");
            contract.types.push_back(t);
            current_ = Nothing;
        } else if (kind == "record") {
            if (w.size() < 5 || w[3] != "classes")
                fail("record needs a name, a namespace and its classes");
            Type t = newType(Type::Record, w[1], w[2]);
            t.nillableWhenMarked = nillableWhenMarked_;
            t.memberClass = w[4];
            std::size_t at = 5;
            if (at < w.size() && w[at] != "base")
                t.elementClass = w[at++];
            while (at < w.size()) {
                if (w[at] == "base")
                    at = typeRef(w, at + 1, t.base);
                else
                    fail("unknown word " + w[at]);
            }
            contract.types.push_back(t);
            current_ = InRecord;
        } else if (kind == "interface") {
            if (w.size() < 3)
                fail("interface needs a name and a namespace");
            Interface i;
            i.name = w[1];
            i.ns = w[2];
            for (std::size_t at = 3; at < w.size();) {
                if (w[at] == "style") {
                    std::string style = option(w, at);
                    if (style != "document" && style != "rpc")
                        fail("style is document or rpc");
                    i.document = style == "document";
                } else if (w[at] == "encoding") {
                    i.encoding = option(w, at);
                } else if (w[at] == "action") {
                    i.action = option(w, at);
                } else if (w[at] == "records") {
                    std::string records = option(w, at);
                    if (records == "wcf")
                        i.records = Interface::Wcf;
                    else if (records == "none")
                        i.records = Interface::None;
                    else if (records == "listed")
                        i.records = Interface::Listed;
                    else
                        fail("records is wcf, none or listed");
                } else {
                    fail("unknown word " + w[at]);
                }
            }
            if (i.encoding == "-")
                i.encoding.clear();
            if (i.action == "-")
                i.action.clear();
            contract.interfaces.push_back(i);
            current_ = InInterface;
        } else if (kind == "operation") {
            if (contract.interfaces.empty())
                fail("operation outside an interface");
            if (w.size() < 4 || w[2] != "returns")
                fail("operation needs a name and 'returns'");
            Operation o;
            o.name = w[1];
            if (typeRef(w, 3, o.result) != w.size())
                fail("unknown words after the result");
            contract.interfaces.back().operations.push_back(o);
            current_ = InOperation;
        } else {
            fail("unknown header " + kind);
        }
    }

    void detail(const std::vector<std::string>& w) {
        switch (current_) {
            case InEnum:
                if (w.size() != 1)
                    fail("one value name a line");
                contract.types.back().values.push_back(w[0]);
                return;
            case InRecord: {
                Member m;
                m.name = w[0];
                std::size_t at = typeRef(w, 1, m.type);
                for (; at < w.size(); ++at) {
                    if (w[at] == "required")
                        m.required = true;
                    else if (w[at] == "nillable")
                        m.nillable = true;
                    else if (w[at] == "unqualified")
                        m.unqualified = true;
                    else if (w[at] == "unbounded")
                        m.unbounded = true;
                    else if (w[at] == "ref")
                        m.elementRef = true;
                    else if (w[at] == "secret")
                        m.secret = true;
                    else
                        fail("unknown member flag " + w[at]);
                }
                contract.types.back().members.push_back(m);
                return;
            }
            case InInterface:
                if (w.size() != 2 || w[0] != "guid")
                    fail("an interface line is 'guid {...}'");
                contract.interfaces.back().guid = w[1];
                return;
            case InOperation:
                operationLine(w);
                return;
            case InRegistration:
                registrationLine(w);
                return;
            case Nothing:
                fail("an indented line belongs to no header");
        }
    }

    // A parameter, or in an interface of listed operation records the operation's method info
    // ("method RETURNNAME OPTIONS") or its result element's parameter info ("result OPTIONS
    // [item NAME]").
    void operationLine(const std::vector<std::string>& w) {
        Interface& i = contract.interfaces.back();
        Operation& o = i.operations.back();
        const bool listed = i.records == Interface::Listed;
        if (listed && w[0] == "method") {
            if (w.size() != 3)
                fail("a method line is 'method RETURNNAME OPTIONS'");
            o.returnName = w[1];
            o.methodOptions = number(w[2]);
            return;
        }
        if (listed && w[0] == "result") {
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "item"))
                fail("a result line is 'result OPTIONS [item NAME]'");
            o.resultOptions = number(w[1]);
            if (w.size() == 4)
                o.resultItem = w[3];
            return;
        }
        Parameter p;
        p.name = w[0];
        std::size_t at = typeRef(w, 1, p.type);
        for (; at < w.size(); ++at) {
            if (w[at] == "nillable")
                p.nillable = true;
            else if (w[at] == "secret")
                p.secret = true;
            else if (w[at] == "out")
                p.direction = Parameter::Out;
            else if (w[at] == "inout")
                p.direction = Parameter::InOut;
            else if (listed && w[at] == "info" && at + 1 < w.size())
                p.infoOptions = number(w[++at]);
            else
                fail("unknown parameter flag " + w[at]);
        }
        o.params.push_back(p);
    }

    // "Name", "Name (Member, Member)", several joined by "+" (one after the other).
    void registrationLine(const std::vector<std::string>& w) {
        std::string line;
        for (const std::string& word : w)
            line += word + ' ';
        std::size_t at = 0;
        auto skipBlanks = [&] {
            while (at < line.size() && line[at] == ' ')
                ++at;
        };
        auto name = [&] {
            skipBlanks();
            std::size_t start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '(' && line[at] != ')' &&
                   line[at] != ',' && line[at] != '+')
                ++at;
            if (at == start)
                fail("a registration line lists names, joined by '+'");
            return line.substr(start, at - start);
        };
        for (;;) {
            ListedRegistration r{name(), {}, where_};
            skipBlanks();
            if (at < line.size() && line[at] == '(') {
                ++at;
                for (;;) {
                    r.members.push_back(name());
                    skipBlanks();
                    if (at < line.size() && line[at] == ',') {
                        ++at;
                        continue;
                    }
                    if (at < line.size() && line[at] == ')') {
                        ++at;
                        break;
                    }
                    fail("the members of " + r.name + " end with ')'");
                }
                skipBlanks();
            }
            listedSteps_.back().push_back(r);
            if (at == line.size())
                return;
            if (line[at] != '+')
                fail("a registration line lists names, joined by '+'");
            ++at;
        }
    }

    // The list members of a record whose item names its member-holding class registers.
    static std::vector<std::string> listMembers(const Type& record) {
        std::vector<std::string> out;
        for (const Member& m : record.members) {
            const Type* list = m.type.type;
            if (list && list->category == Type::Array && !list->itemName.empty())
                out.push_back(m.name);
        }
        return out;
    }

    static std::string joined(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : ", ") + n;
        return out;
    }

    // Every class, list type and enumeration once, each member-holding class before its element
    // class, each member-holding class with its list members as the step lists them.
    void resolveRegistrations() {
        if (listedSteps_.empty())
            return;
        std::map<std::string, Registration> byName;
        auto add = [&](const std::string& name, Registration r) {
            if (!byName.emplace(name, r).second)
                throw DescriptionError(r.type->where + ": " + name + " names two registrations");
        };
        for (const Type& t : contract.types) {
            if (t.category != Type::Record) {
                add(t.typeName, {Registration::TypeInfo, &t});
                continue;
            }
            add(t.memberClass, {Registration::MemberClass, &t});
            if (!t.elementClass.empty())
                add(t.elementClass, {Registration::ElementClass, &t});
        }
        std::set<std::string> done;
        for (const auto& listed : listedSteps_) {
            std::vector<Registration>& step = contract.registrationSteps.emplace_back();
            for (const ListedRegistration& l : listed) {
                auto it = byName.find(l.name);
                if (it == byName.end())
                    throw DescriptionError(l.where + ": " + l.name + " is no type of the contract");
                if (!done.insert(l.name).second)
                    throw DescriptionError(l.where + ": " + l.name + " is registered twice");
                const Registration& r = it->second;
                if (r.what == Registration::ElementClass && !done.count(r.type->memberClass))
                    throw DescriptionError(l.where + ": " + l.name +
                                           " comes before its member-holding class " +
                                           r.type->memberClass);
                const std::vector<std::string> members = r.what == Registration::MemberClass
                                                             ? listMembers(*r.type)
                                                             : std::vector<std::string>();
                if (members != l.members)
                    throw DescriptionError(l.where + ": " + l.name +
                                           " registers the item names of (" + joined(members) +
                                           "), not (" + joined(l.members) + ")");
                step.push_back(r);
            }
        }
        for (const auto& [name, r] : byName) {
            if (!done.count(name))
                throw DescriptionError(r.type->where + ": " + name + " is in no registration step");
        }
    }

    std::vector<const Type*> candidates(const std::string& name) const {
        std::vector<const Type*> out;
        for (const Type& t : contract.types) {
            if (t.xmlName == name)
                out.push_back(&t);
        }
        return out;
    }

    void resolveRef(TypeRef& ref, const std::string& preferredNs) const {
        if (kBuiltins.count(ref.name) && ref.ns.empty()) {
            ref.builtin = ref.name;
            return;
        }
        std::vector<const Type*> found = candidates(ref.name);
        auto inNs = [&found](const std::string& ns) {
            std::vector<const Type*> out;
            std::copy_if(found.begin(), found.end(), std::back_inserter(out),
                         [&ns](const Type* t) { return t->ns == ns; });
            return out;
        };
        if (!ref.ns.empty())
            found = inNs(ref.ns);
        else if (found.size() > 1 && !preferredNs.empty() && inNs(preferredNs).size() == 1)
            found = inNs(preferredNs);
        if (!ref.cppName.empty()) {
            std::vector<const Type*> named;
            std::copy_if(found.begin(), found.end(), std::back_inserter(named),
                         [&ref](const Type* t) {
                             return t->memberClass == ref.cppName ||
                                    t->elementClass == ref.cppName || t->typeName == ref.cppName;
                         });
            found = named;
        }
        if (found.size() != 1)
            throw DescriptionError(ref.where + ": type " + ref.name +
                                   (ref.ns.empty() ? "" : " in " + ref.ns) +
                                   (ref.cppName.empty() ? "" : " type " + ref.cppName) +
                                   (found.empty() ? " is unknown" : " is ambiguous"));
        ref.type = found[0];
        ref.element = !ref.cppName.empty() && found[0]->elementClass == ref.cppName;
    }

    void resolveItem(Type& array) const {
        resolveRef(array.item, array.ns);
        if (array.item.type && array.item.type->category == Type::Array)
            throw DescriptionError(array.where + ": a list of lists is not supported");
        const std::string& b = array.item.builtin;
        if (!b.empty() && b != "string" && b != "int" && b != "anyType" && b != "unsignedByte")
            throw DescriptionError(array.where +
                                   ": lists hold records, enumeration values, "
                                   "strings, int, anyType or bytes");
    }
};

}  // namespace

Contract readContract(const std::vector<std::string>& files,
                      const std::vector<const Contract*>& libraries) {
    Reader reader(libraries);
    for (const std::string& file : files)
        reader.readFile(file);
    int records = 0, enums = 0, arrays = 0, aliases = 0;
    for (Type& t : reader.contract.types) {
        switch (t.category) {
            case Type::Alias:
                t.index = aliases++;
                break;
            case Type::Record:
                t.index = records++;
                break;
            case Type::Enumeration:
                t.index = enums++;
                break;
            case Type::Array:
                t.index = arrays++;
                break;
        }
    }
    reader.resolve();
    // Moving keeps the types in place, so the resolved references stay valid.
    return std::move(reader.contract);
}

}  // namespace contractgen
