// The reader, the writer and the type registry on a small hand-made contract: documents that must
// be refused with a clear error, the size limit, texts and null members that the writer must keep
// or refuse, the registry's lookup and release rules, and ownership of replaced members.
#include <gtest/gtest.h>

#include "platform/soap/document.h"
#include "platform/soap/error.h"
#include "platform/soap/remotable.h"
#include "tests/platform/soap/node_contract.h"

namespace {

using namespace node_contract;

std::string errorOf(const QByteArray& xml) {
    Registry registry;
    try {
        soap::readDocument(xml, registry);
    } catch (const soap::Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(Reader, RefusesUnsafeAndMalformedDocumentsWithAClearError) {
    QByteArray deep = "<Node xmlns=\"urn:test\">";
    for (int i = 0; i < 100000; ++i)
        deep += "<Child>";
    struct Case {
        const char* what;
        QByteArray xml;
        const char* message;
    } cases[] = {
        {"deep nesting", deep, "nested deeper than 64"},
        {"a document type", R"(<!DOCTYPE Node [<!ENTITY a "aaaa">]><Node xmlns="urn:test"/>)",
         "document type declarations"},
        {"an undeclared entity", R"(<Node xmlns="urn:test"><Count>&x;</Count></Node>)",
         "XML error"},
        {"an unknown enumeration name", R"(<Node xmlns="urn:test"><Color>Verde</Color></Node>)",
         "\"Verde\" is no value of the enumeration Color"},
        {"an enumeration name of another case",
         R"(<Node xmlns="urn:test"><Color>azul</Color></Node>)", "is no value of the enumeration"},
        {"a malformed int", R"(<Node xmlns="urn:test"><Count>12a</Count></Node>)",
         "not a valid int"},
        {"an int out of range", R"(<Node xmlns="urn:test"><Count>99999999999</Count></Node>)",
         "not a valid int"},
        {"a malformed date-time",
         R"(<Node xmlns="urn:test"><When>2024-02-30T00:00:00</When></Node>)", "not a date-time"},
        {"nil on a value that may not be nil",
         R"(<Node xmlns="urn:test" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Count i:nil="true"/></Node>)",
         "may not be nil"},
        {"nil on a record that may not be nil",
         R"(<Node xmlns="urn:test" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Owner i:nil="true"/></Node>)",
         "Owner may not be nil"},
        {"an element inside a value", R"(<Node xmlns="urn:test"><Count><b/></Count></Node>)",
         "inside a value"},
        {"text among members", R"(<Node xmlns="urn:test">loose<Count>1</Count></Node>)",
         "unexpected text"},
        {"an unclosed element", R"(<Node xmlns="urn:test"><Count>1</Count>)", "XML error"},
        {"an unknown root", R"(<Other xmlns="urn:test"/>)", "no class is registered for Other"},
        {"a root of another namespace", R"(<Node xmlns="urn:other"/>)", "no class is registered"},
        {"a second root", R"(<Node xmlns="urn:test"/><Node xmlns="urn:test"/>)", "XML error"},
        {"no element", "", "XML error"},
    };
    for (const Case& c : cases) {
        std::string error = errorOf(c.xml);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(Node::living, 0);
}

TEST(Reader, ReadsNestedRecordsListsAndSkipsUnknownMembers) {
    Registry registry;
    auto record = soap::readDocument(R"(<n:Node xmlns:n="urn:test">
        <n:Unknown><n:Count>5</n:Count></n:Unknown>
        <n:Children><n:Item><n:Count>1</n:Count></n:Item>
          <n:Item xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="true"/></n:Children>
        <n:Color>Lançamento</n:Color><n:Count> 7 </n:Count></n:Node>)",
                                     registry);
    auto* node = static_cast<Node*>(record.get());
    EXPECT_FALSE(node->isPresent(0));
    ASSERT_TRUE(node->isPresent(1));
    const auto& children = std::get<soap::RecordList>(node->valueAt(1));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(children.at(0)->valueAt(3)), 1);
    EXPECT_EQ(children.at(1), nullptr);
    EXPECT_EQ(std::get<std::int32_t>(node->valueAt(2)), 1);
    EXPECT_EQ(std::get<std::int32_t>(node->valueAt(3)), 7);
}

TEST(TypeRegistry, FirstRegistrationWinsAndRepeatsChangeNothing) {
    Registry registry;
    EXPECT_EQ(registry.findClass(kNs, QStringLiteral("Node")), &kNode);
    EXPECT_EQ(registry.findClass(kNs, QStringLiteral("Leaf")), nullptr);
    const int classes = registry.classCount();
    registry.RegisterXSClass(kNode, kNs, QStringLiteral("Node"));
    registry.RegisterXSInfo(kColor, kNs, QStringLiteral("Color"));
    EXPECT_EQ(registry.classCount(), classes);
    EXPECT_EQ(registry.infoCount(), 2);
    EXPECT_EQ(registry.classEntry(kLeaf)->xmlName(), "Node");
    // Item names hold for derived classes, and are lost for a class not yet registered.
    ASSERT_NE(registry.externalPropName(kLeaf, QStringLiteral("Children")), nullptr);
    soap::TRemotableTypeRegistry empty;
    empty.RegisterExternalPropName(kNode, QStringLiteral("Children"), QStringLiteral("x"));
    EXPECT_EQ(empty.propNameCount(), 0);
}

// Releasing what a library registered leaves the other entries answering: an XML name then
// answers with the first class still registered under it.
TEST(TypeRegistry, ReleasedDescriptorsLeaveTheOthersAnswering) {
    Registry registry;
    registry.Release({&kNode, &kColor});
    EXPECT_EQ(registry.findClass(kNs, QStringLiteral("Node")), &kLeaf);
    EXPECT_EQ(registry.classEntry(kNode), nullptr);
    EXPECT_EQ(registry.classEntry(kLeaf)->xmlName(), "Node");
    EXPECT_EQ(registry.infoEntry(kColor), nullptr);
    EXPECT_NE(registry.infoEntry(kNodes), nullptr);
    EXPECT_EQ(registry.externalPropName(kLeaf, QStringLiteral("Children")), nullptr)
        << "the item name recorded on the released class goes with it";
    EXPECT_EQ(registry.classCount(), 1);
    EXPECT_EQ(registry.infoCount(), 1);
}

TEST(Remotable, OwnsItsMembersAndChecksTheirKinds) {
    {
        Node node;
        node.setRecordAt(0, new Node);
        node.setRecordAt(0, new Leaf);
        EXPECT_EQ(Node::living, 2);
        soap::RecordList list;
        list.append(std::make_unique<Node>());
        list.append(nullptr);
        node.assignAt(1, std::move(list));
        EXPECT_EQ(Node::living, 3);
        EXPECT_THROW(node.assignAt(3, QStringLiteral("1")), soap::Error);
        EXPECT_THROW(node.assignAt(9, std::int32_t(1)), soap::Error);
        EXPECT_FALSE(node.isPresent(3));
        EXPECT_TRUE(node.isPresent(0));
    }
    EXPECT_EQ(Node::living, 0);
}

TEST(Writer, RefusesTextThatXmlCannotCarryAndValuesOutsideTheEnumeration) {
    Registry registry;
    Node node;
    node.assignAt(2, std::int32_t(2));
    EXPECT_THROW(soap::writeDocument(node, registry), soap::Error);
    Node text;
    text.assignAt(5, QStringLiteral("bell \x07"));
    EXPECT_THROW(soap::writeDocument(text, registry), soap::Error);
    text.assignAt(5, QStringLiteral("tab\tand line\n <&>"));
    EXPECT_NO_THROW(soap::writeDocument(text, registry));
    Node unregistered(kNode);
    soap::TRemotableTypeRegistry empty;
    EXPECT_THROW(soap::writeDocument(unregistered, empty), soap::Error);
}

// A reader turns a literal carriage return into a line feed, so the writer sends a reference.
TEST(Writer, KeepsCarriageReturnsAsCharacterReferences) {
    Registry registry;
    Node node;
    const QString text = QStringLiteral("linha 1\r\nlinha 2\rfim\r");
    node.assignAt(5, text);
    const QByteArray xml = soap::writeDocument(node, registry);
    EXPECT_EQ(xml.count("&#13;"), 3) << xml.data();
    EXPECT_FALSE(xml.contains('\r'));
    auto read = soap::readDocument(xml, registry);
    EXPECT_EQ(std::get<QString>(read->valueAt(5)), text);
}

// A member set to null is written as nil where it may be, and refused by name where it may not:
// leaving it out would drop a value the caller set.
TEST(Writer, RefusesANullMemberThatMayNotBeNil) {
    Registry registry;
    Node nillable;
    nillable.setRecordAt(0, nullptr);
    EXPECT_TRUE(soap::writeDocument(nillable, registry).contains("nil=\"true\""));
    struct Case {
        int index;
        soap::Value value;
        const char* member;
    };
    Case cases[] = {
        {4, std::unique_ptr<soap::TXSDateTime>(), "When of Node"},
        {6, std::unique_ptr<soap::TRemotable>(), "Owner of Node"},
    };
    for (Case& c : cases) {
        Node node;
        node.assignAt(c.index, std::move(c.value));
        try {
            soap::writeDocument(node, registry);
            ADD_FAILURE() << c.member << " was written";
        } catch (const soap::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
    }
}

// `count` attributes of distinct names, each written `form` with %1 its number.
QByteArray attributes(int count, const char* form = R"( a%1="")") {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QString::fromLatin1(form).arg(i).toUtf8();
    return text;
}

// The parser checks each attribute of an element against all those before it: an element of
// 200,000 attributes, a message of 2 MB, took minutes. An element of more attributes than the
// bound (64) is refused before the message is parsed, whatever else the message holds.
TEST(Reader, RefusesAnElementOfMoreAttributesThanTheBound) {
    const QByteArray node = "<Node xmlns=\"urn:test\"";
    const QByteArray utf16 = [] {
        const QString text = R"(<Node xmlns="urn:test">)"
                             "\n"
                             "<Name" +
                             QString::fromUtf8(attributes(65)) + ">x</Name></Node>";
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }();
    struct Case {
        const char* what;
        QByteArray xml;
        const char* error;  // empty: the document is read
    } cases[] = {
        {"64 attributes", node + attributes(63) + "><Name>x</Name></Node>", ""},
        {"65 attributes", node + attributes(64) + "><Name>x</Name></Node>",
         "XML error at line 1: an element with more than 64 attributes"},
        {"65 attributes on a member of the third line",
         node + ">\n<Count>1</Count>\n<Name" + attributes(65) + ">x</Name></Node>",
         "XML error at line 3: an element with more than 64 attributes"},
        {"200,000 attributes", node + attributes(200000) + "/>",
         "an element with more than 64 attributes"},
        {"65 namespace declarations", node + attributes(65, R"( xmlns:p%1="urn:p%1")") + "/>",
         "an element with more than 64 attributes"},
        {"a message in UTF-16", utf16, "XML error at line 2: an element with more than 64"},
        {"quoted values that hold a tag's end",
         node + attributes(40, R"( a%1="=>")") + attributes(25, R"( b%1='"=>')") + "/>",
         "an element with more than 64 attributes"},
        {"signs of attributes in a comment, a CDATA section, an instruction and texts",
         node + "><!--<x " + attributes(100) + "-->" + "<?pi " + attributes(100) + "?><Name>" +
             "<![CDATA[<x " + attributes(100) + ">]]>" + attributes(100, "%1=") + "</Name></Node>",
         ""},
        {"attributes spread over many elements",
         node + ">" + ("<Name" + attributes(64) + ">x</Name>").repeated(100) + "</Node>", ""},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.xml);
        if (*c.error == 0)
            EXPECT_EQ(error, "no error") << c.what;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(Node::living, 0);
}

TEST(Reader, RefusesAMessageOverItsSizeLimit) {
    Registry registry;
    const QByteArray small = R"(<Node xmlns="urn:test"><Name>abc</Name></Node>)";
    soap::ReaderLimits limits;
    limits.maxBytes = small.size();
    EXPECT_NO_THROW(soap::readDocument(small, registry, limits));
    limits.maxBytes = small.size() - 1;
    try {
        soap::readDocument(small, registry, limits);
        ADD_FAILURE() << "read past the limit";
    } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find("more than the limit of"), std::string::npos);
    }
    // The default limit refuses a single 50 MB text.
    const QByteArray huge =
        "<Node xmlns=\"urn:test\"><Name>" + QByteArray(50 << 20, 'x') + "</Name></Node>";
    EXPECT_THROW(soap::readDocument(huge, registry), soap::Error);
    EXPECT_EQ(Node::living, 0);
}

}  // namespace
