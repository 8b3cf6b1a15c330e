// The descriptors of the tests' hand-made contract.
#include "tests/platform/soap/node_contract.h"

namespace node_contract {
namespace {

using K = soap::Kind;

soap::TRemotable* makeNode() {
    return new Node;
}
soap::TRemotable* makeLeaf() {
    return new Leaf;
}

const char* const kColors[] = {"Azul",
                               "Lan\xc3\xa7"
                               "amento"};
const soap::MemberInfo kMembers[] = {
    {"Child", K::Record, 5, false, &kNode, nullptr, nullptr},
    {"Children", K::Array, 5, false, nullptr, nullptr, &kNodes},
    {"Color", K::Enum, 1, false, nullptr, &kColor, nullptr},
    {"Count", K::Int, 1, false, nullptr, nullptr, nullptr},
    {"When", K::DateTime, 1, false, nullptr, nullptr, nullptr},
    {"Name", K::String, 5, false, nullptr, nullptr, nullptr},
    {"Owner", K::Record, 1, false, &kNode, nullptr, nullptr},
};

}  // namespace

const soap::EnumInfo kColor = {"Color", kColors, 2};
const soap::ArrayInfo kNodes = {"ArrayOfNode", K::Record, &kNode, nullptr};
const soap::ClassInfo kNode = {"Node", kMembers, 7, &makeNode, nullptr};
const soap::ClassInfo kLeaf = {"Leaf", kMembers, 7, &makeLeaf, &kNode};

Registry::Registry() {
    RegisterXSClass(kNode, kNs, QStringLiteral("Node"));
    RegisterExternalPropName(kNode, QStringLiteral("Children"),
                             QStringLiteral("[ArrayItemName=\"Item\"]"));
    RegisterXSClass(kLeaf, kNs, QStringLiteral("Leaf"), QStringLiteral("Node"));
    RegisterXSInfo(kNodes, kNs, QStringLiteral("ArrayOfNode"));
    RegisterXSInfo(kColor, kNs, QStringLiteral("Color"));
}

}  // namespace node_contract
