// Counts of registrations, round trips of every class of a contract, the order constraints of its
// registrations and their presence in a registry.
#include "tests/services/cargo/contract_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/soap/document.h"
#include "tests/services/cargo/record_filler.h"
#include "tests/services/cargo/xml_tree.h"

// The counts are gathered in the order of RegistrationCounts' fields, so the braced initializer
// gives each count to the field of the same meaning, and the defaulted == can compare the result
// with kCargoRegistration.
RegistrationCounts registrationCounts(const soap::TInvokableClassRegistry& invocations,
                                      const soap::TRemotableTypeRegistry& types) {
    return {invocations.interfaceCount(),
            invocations.methodInfoCount(),
            invocations.paramInfoCount(),
            types.classCount(),
            types.infoCount(),
            types.propNameCount()};
}

// gtest finds this PrintTo by argument-dependent lookup to show a failed comparison of counts, as
// "1 interfaces, 101 methods, …".
void PrintTo(const RegistrationCounts& c, std::ostream* out) {
    *out << c.interfaces << " interfaces, " << c.methods << " methods, " << c.params
         << " parameters, " << c.classes << " classes, " << c.infos << " infos, " << c.propNames
         << " item names";
}

void expectRoundTrips(std::span<const soap::ClassInfo> classes,
                      const soap::TRemotableTypeRegistry& types) {
    for (const soap::ClassInfo& cls : classes) {
        std::unique_ptr<soap::TRemotable> record(cls.create());
        // A fresh filler with seed 0 fills every class.
        RecordFiller().fill(*record, 0);
        const QByteArray first = soap::writeDocument(*record, types);
        EXPECT_FALSE(xmlTree(first).startsWith("not well-formed")) << cls.name;
        // ASSERT_NE leaves the whole function on a null read, so the classes after it go
        // unchecked; it keeps the next line from dereferencing null.
        std::unique_ptr<soap::TRemotable> read = soap::readDocument(first, types);
        ASSERT_NE(read, nullptr) << cls.name;
        // The second write is compared with the first, so a member that the reader drops or
        // changes shows up as a difference in the XML.
        EXPECT_EQ(soap::writeDocument(*read, types).toStdString(), first.toStdString()) << cls.name;
    }
}

void expectRegistrationOrder(const soap::ContractInfo& contract) {
    // Classes are added in contract order, so a parent found here was registered at an earlier
    // index.
    std::vector<const soap::ClassInfo*> registered;
    const soap::ClassInfo* lastClass = nullptr;
    for (int i = 0; i < contract.typeCount; ++i) {
        const soap::TypeRegistration& t = contract.types[i];
        if (t.step == soap::TypeRegistration::Class) {
            if (t.cls->parent) {
                EXPECT_NE(std::find(registered.begin(), registered.end(), t.cls->parent),
                          registered.end())
                    << t.cls->name;
            }
            registered.push_back(t.cls);
            lastClass = t.cls;
        } else if (t.step == soap::TypeRegistration::PropName) {
            // An item name must belong to the class registered most recently.
            EXPECT_EQ(t.cls, lastClass) << t.name;
            const soap::TypeRegistration& before = contract.types[i - 1];
            // The entry before an item name is another item name or its own class, so a class's
            // item names form one unbroken run right after it.
            EXPECT_TRUE(before.step == soap::TypeRegistration::PropName ||
                        (before.step == soap::TypeRegistration::Class && before.cls == t.cls))
                << t.name;
        }
    }
}

void expectEveryTypeRegistered(const soap::ContractInfo& contract,
                               const soap::TRemotableTypeRegistry& types) {
    using R = soap::TypeRegistration;
    for (int i = 0; i < contract.typeCount; ++i) {
        const R& t = contract.types[i];
        bool found = false;
        switch (t.step) {
            case R::Class:
                found = types.classEntry(*t.cls) != nullptr;
                break;
            case R::Array:
                found = types.infoEntry(*t.array) != nullptr;
                break;
            case R::Enumeration:
                found = types.infoEntry(*t.enumeration) != nullptr;
                break;
            case R::Alias:
                found = types.infoEntry(*t.alias) != nullptr;
                break;
            case R::PropName:
                found = types.externalPropName(*t.cls, QString::fromUtf8(t.name)) != nullptr;
                break;
        }
        // A missing registration fails only this expectation and the loop goes on, so each missing
        // one is reported, counted from one.
        EXPECT_TRUE(found) << "registration " << i + 1 << ": " << t.name;
    }
}
