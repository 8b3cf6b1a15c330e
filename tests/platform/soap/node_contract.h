// The small hand-made contract of the run time's tests: a record type Node that holds its own
// kind, the class Leaf derived from it, an enumeration and a list of nodes, in namespace
// urn:test.
#pragma once

#include <QString>

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"

namespace node_contract {

extern const soap::ClassInfo kNode;
extern const soap::ClassInfo kLeaf;
extern const soap::EnumInfo kColor;
extern const soap::ArrayInfo kNodes;

// The member indexes of a node.
enum NodeMember { kChildAt, kChildrenAt, kColorAt, kCountAt, kWhenAt, kNameAt, kOwnerAt };

// A record holding its own kind: a child, a list of children (items named Item), an
// enumeration, an int, a date-time, a string and an owner that may not be nil. Counts its
// living instances.
class Node : public soap::TRemotable {
  public:
    static inline int living = 0;
    Node() : Node(kNode) {}
    explicit Node(const soap::ClassInfo& info) : soap::TRemotable(info) { ++living; }
    ~Node() override { --living; }
    using soap::TRemotable::recordAt;
    using soap::TRemotable::setRecordAt;
};
class Leaf final : public Node {
  public:
    Leaf() : Node(kLeaf) {}
};

inline const QString kNs = QStringLiteral("urn:test");

// A type registry that holds the contract's types.
struct Registry : soap::TRemotableTypeRegistry {
    Registry();
};

}  // namespace node_contract
