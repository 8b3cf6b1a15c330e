// Responses of an RPC/encoded interface over the hand-made contract: accessors that refer to
// multi-reference values of the body, in any order, and the references that must be refused;
// chains of values that are only references; values read again in many places; faults whose
// parts are given by reference; the result accessor whatever its name; header entries that must
// be understood.
#include <gtest/gtest.h>

#include "platform/soap/envelope.h"
#include "platform/soap/error.h"
#include "platform/soap/invocation_registry.h"
#include "tests/platform/soap/node_contract.h"

namespace {

using namespace node_contract;
using K = soap::Kind;

const soap::ParamDesc kNodesResult = {"", K::Array, nullptr, nullptr, &kNodes};
const soap::ParamDesc kNodeResult = {"", K::Record, &kNode};
const soap::ParamDesc kStringResult = {"", K::String};
const soap::ParamDesc kTotal[] = {
    {"Total", K::Int, nullptr, nullptr, nullptr, soap::Direction::Out}};
const soap::OperationInfo kOperations[] = {
    {"Find", nullptr, 0, &kNodesResult},
    {"Get", nullptr, 0, &kNodeResult},
    {"Name", nullptr, 0, &kStringResult},
    {"Count", kTotal, 1, &kStringResult},
};
enum Operation { kFind, kGet, kName, kCount };
const soap::InterfaceInfo kInterface = {
    "INodes", "{0D5E1C2A-8B07-4F4B-9E3A-3C1F5D2B7A90}", kOperations, 4, nullptr, 0};

struct Service {
    Registry types;
    soap::TInvokableClassRegistry invocations;
    soap::ReaderLimits limits;
    Service() {
        invocations.RegisterInterface(kInterface, QStringLiteral("urn:test-rpc"), "utf-8");
    }

    soap::Reply read(Operation operation, const QByteArray& body, const QByteArray& header = {}) {
        QByteArray envelope =
            R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/")"
            R"( xmlns:e="http://schemas.xmlsoap.org/soap/encoding/")"
            R"( xmlns:i="http://www.w3.org/2001/XMLSchema-instance")"
            R"( xmlns:d="http://www.w3.org/2001/XMLSchema" xmlns:r="urn:test-rpc")"
            R"( xmlns:n="urn:test">)";
        if (!header.isEmpty())
            envelope += "<s:Header>" + header + "</s:Header>";
        envelope += "<s:Body>" + body + "</s:Body></s:Envelope>";
        return soap::readResponse(kInterface, kOperations[operation], envelope, invocations, types,
                                  limits);
    }
    // The error that reading the response raises; empty when it is read.
    std::string errorOf(Operation operation, const QByteArray& body,
                        const QByteArray& header = {}) {
        try {
            read(operation, body, header);
        } catch (const soap::Error& e) {
            return e.what();
        }
        return {};
    }
};

const soap::TRemotable* recordIn(const soap::Value& value) {
    const auto* record = std::get_if<std::unique_ptr<soap::TRemotable>>(&value);
    return record ? record->get() : nullptr;
}

std::string nameOf(const soap::TRemotable* node) {
    return node && node->isPresent(kNameAt)
               ? std::get<QString>(node->valueAt(kNameAt)).toStdString()
               : "(none)";
}

// Records, lists and simple values given once in the body and referred to from anywhere, before
// or after their own element, once or several times, and through one another.
TEST(Envelope, ReadsMultiReferenceValuesInAnyOrder) {
    Service service;
    {
        const soap::Reply reply = service.read(kFind, R"(
            <multiRef id="id2" i:type="n:Node"><Count>2</Count><Name href="#id4"/>
              <Children href="#id5"/></multiRef>
            <r:FindResponse><return href="#id0"/></r:FindResponse>
            <e:Array id="id0" e:arrayType="n:Node[2]"><item href="#id1"/><item href="#id2"/>
              </e:Array>
            <multiRef id="id1" i:type="n:Node"><Count>1</Count><Child href="#id3"/></multiRef>
            <multiRef id="id3" i:type="n:Node"><Name>neto</Name></multiRef>
            <multiRef id="id4" i:type="d:string">dois</multiRef>
            <e:Array id="id5" e:arrayType="n:Node[1]"><item href="#id3"/></e:Array>)");
        const auto& found = std::get<soap::RecordList>(reply.result);
        ASSERT_EQ(found.size(), 2u);
        const soap::TRemotable* first = found.at(0);
        EXPECT_EQ(std::get<std::int32_t>(first->valueAt(kCountAt)), 1);
        EXPECT_EQ(nameOf(recordIn(first->valueAt(kChildAt))), "neto");
        const soap::TRemotable* second = found.at(1);
        EXPECT_EQ(std::get<std::int32_t>(second->valueAt(kCountAt)), 2);
        EXPECT_EQ(nameOf(second), "dois");
        const auto& children = std::get<soap::RecordList>(second->valueAt(kChildrenAt));
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(nameOf(children.at(0)), "neto");
    }
    {
        const soap::Reply record = service.read(kGet, R"(<r:GetResponse><return href="#a"/>
            </r:GetResponse><multiRef id="a" i:type="n:Node"><Name>raiz</Name></multiRef>)");
        EXPECT_EQ(nameOf(recordIn(record.result)), "raiz");
    }
    const soap::Reply text = service.read(kName, R"(<r:NameResponse><return href="#a"/>
        </r:NameResponse><multiRef id="a" i:type="d:string">texto</multiRef>)");
    EXPECT_EQ(std::get<QString>(text.result).toStdString(), "texto");
    EXPECT_EQ(Node::living, 0);
}

// A chain of n values, each the child of the one before.
QByteArray chainOf(int n) {
    QByteArray body = R"(<r:GetResponse><return href="#v0"/></r:GetResponse>)";
    for (int i = 0; i < n; ++i)
        body += QStringLiteral(R"(<multiRef id="v%1"><Child href="#v%2"/></multiRef>)")
                    .arg(i)
                    .arg(i + 1)
                    .toUtf8();
    return body + QStringLiteral(R"(<multiRef id="v%1"/>)").arg(n).toUtf8();
}

// Levels of values, each holding four references to the next: read in place, they would make
// 4^levels records of a message of a few kilobytes.
QByteArray fanOut(int levels) {
    QByteArray body = R"(<r:GetResponse><return href="#v0"/></r:GetResponse>)";
    for (int i = 0; i < levels; ++i) {
        const QByteArray next = QStringLiteral(R"(<Item href="#v%1"/>)").arg(i + 1).toUtf8();
        body += QStringLiteral(R"(<multiRef id="v%1"><Children>)").arg(i).toUtf8() +
                next.repeated(4) + "</Children></multiRef>";
    }
    return body + QStringLiteral(R"(<multiRef id="v%1"><Name>folha</Name></multiRef>)")
                      .arg(levels)
                      .toUtf8();
}

TEST(Envelope, RefusesDanglingCircularAndRunawayReferences) {
    Service service;
    // The values read again through references take at most the bytes of the message, and at
    // least 64 KB.
    service.limits.maxBytes = qsizetype{256} * 1024;
    struct Case {
        const char* what;
        QByteArray body;
        const char* message;
    };
    const Case cases[] = {
        {"a reference to no value", R"(<r:GetResponse><return href="#nada"/></r:GetResponse>)",
         "the reference \"#nada\" names no value of the message"},
        {"a reference out of the message",
         R"(<r:GetResponse><return href="cid:parte1"/></r:GetResponse>)",
         "the reference \"cid:parte1\" is to no value of this message"},
        {"a value that holds itself",
         R"(<r:GetResponse><return href="#a"/></r:GetResponse>
            <multiRef id="a"><Child href="#a"/></multiRef>)",
         "the reference \"#a\" is circular"},
        {"two values that hold each other",
         R"(<r:GetResponse><return href="#a"/></r:GetResponse>
            <multiRef id="a"><Children><Item href="#b"/></Children></multiRef>
            <multiRef id="b"><Owner href="#a"/></multiRef>)",
         "the reference \"#a\" is circular"},
        {"an item that refers to nothing",
         R"(<r:GetResponse><return><Children><Item href=""/></Children></return></r:GetResponse>)",
         "the reference \"\" is to no value of this message"},
        {"a result that refers to nothing", R"(<r:GetResponse><return href=""/></r:GetResponse>)",
         "the reference \"\" is to no value of this message"},
        {"two values of one id",
         R"(<r:GetResponse><return href="#a"/></r:GetResponse>
            <multiRef id="a"><Name>um</Name></multiRef><multiRef id="a"><Name>dois</Name>
            </multiRef>)",
         "two values of the message carry the id \"a\""},
        {"a chain of references deeper than the bound", chainOf(70), "nested deeper than 64"},
        {"values referred to many times", fanOut(20),
         "the values read again through references take more than the limit of 65536 bytes"},
        {"a value of more attributes than the bound",
         R"(<r:GetResponse><return href="#a"/></r:GetResponse><multiRef id="a")" +
             [] {
                 QByteArray attributes;
                 for (int i = 0; i < 70; ++i)
                     attributes += " x" + QByteArray::number(i) + "=\"\"";
                 return attributes;
             }() +
             "/>",
         "an element with more than 64 attributes"},
    };
    for (const Case& c : cases) {
        const std::string error = service.errorOf(kGet, c.body);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(Node::living, 0);
}

// An encoded list is read packed, in the order of its items: one that places them elsewhere (a
// partial array's offset, a sparse array's positions) is refused, not read with its items moved.
TEST(Envelope, ReadsAListPackedAndRefusesOneThatPlacesItsItems) {
    Service service;
    const auto find = [](const QByteArray& array, const QByteArray& items) {
        return R"(<r:FindResponse><return href="#l"/></r:FindResponse><e:Array id="l" )" + array +
               ">" + items + "</e:Array>";
    };
    const QByteArray two = R"(<item e:position="[0]"><Name>um</Name></item>)"
                           R"(<item e:position="[1]"><Name>dois</Name></item>)";
    {
        const soap::Reply packed =
            service.read(kFind, find(R"(e:arrayType="n:Node[2]" e:offset="[0]")", two));
        const auto& nodes = std::get<soap::RecordList>(packed.result);
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_EQ(nameOf(nodes.at(0)), "um");
        EXPECT_EQ(nameOf(nodes.at(1)), "dois");
    }
    struct Case {
        const char* what;
        QByteArray array, items;
        const char* message;
    };
    const Case cases[] = {
        {"a partial list", R"(e:arrayType="n:Node[5]" e:offset="[2]")", two,
         "the element Array is placed by its offset \"[2]\""},
        {"a sparse list", R"(e:arrayType="n:Node[9]")",
         R"(<item e:position="[4]"><Name>um</Name></item>)",
         "the element item is placed by its position \"[4]\""},
        {"items out of order", R"(e:arrayType="n:Node[2]")",
         R"(<item e:position="[1]"><Name>dois</Name></item>)"
         R"(<item e:position="[0]"><Name>um</Name></item>)",
         "the element item is placed by its position \"[1]\""},
        {"a position of no number", R"(e:arrayType="n:Node[1]")",
         R"(<item e:position="[-99999999999999999999]"/>)",
         "partial and sparse lists are not read"},
    };
    for (const Case& c : cases) {
        const std::string error = service.errorOf(kFind, find(c.array, c.items));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(Node::living, 0);
}

// n values v0 to v(n-1), each only a reference to the next, and the value vn holding `last`.
QByteArray linksTo(int n, const QByteArray& last) {
    QByteArray values;
    for (int i = 0; i < n; ++i)
        values += "<multiRef id=\"v" + QByteArray::number(i) + "\" href=\"#v" +
                  QByteArray::number(i + 1) + "\"/>";
    return values + "<multiRef id=\"v" + QByteArray::number(n) + "\">" + last + "</multiRef>";
}

// n levels of a record whose list of children is a value of its own, holding a reference to the
// record of the next level.
QByteArray listsTo(int n) {
    QByteArray values;
    for (int i = 0; i < n; ++i) {
        const QByteArray at = QByteArray::number(i);
        values += "<multiRef id=\"v" + at + "\"><Children href=\"#a" + at +
                  "\"/></multiRef><multiRef id=\"a" + at + "\"><Item href=\"#v" +
                  QByteArray::number(i + 1) + "\"/></multiRef>";
    }
    return values + "<multiRef id=\"v" + QByteArray::number(n) + "\"><Name>fim</Name></multiRef>";
}

// A value that is only a reference to another counts as one level of nesting, so that a chain of
// them ends at the depth limit with a clear error, however long it is and wherever it starts: a
// result, a list item, a member inside a list, a fault's detail. 40,000 links make an answer of
// 1.5 MB, which once overflowed the stack.
TEST(Envelope, BoundsChainsOfValuesThatAreOnlyReferences) {
    Service service;
    const QByteArray fim = "<Name>fim</Name>";
    const QByteArray toV0 = R"(<r:GetResponse><return href="#v0"/></r:GetResponse>)";
    const std::string chain =
        "the reference \"#v0\" starts a chain of references nested deeper "
        "than 64";
    struct Case {
        const char* what;
        Operation operation;
        QByteArray body;
        std::string error;  // empty where the answer is read
    };
    const Case cases[] = {
        {"a short chain", kGet, toV0 + linksTo(3, fim), ""},
        {"a chain of 40,000 links", kGet, toV0 + linksTo(40000, fim), chain},
        {"a list item that starts a chain", kFind,
         R"(<r:FindResponse><return><item href="#v0"/></return></r:FindResponse>)" +
             linksTo(40000, fim),
         chain},
        {"a member inside a list that starts a chain", kGet,
         R"(<r:GetResponse><return><Children><Item href="#v0"/></Children></return>
            </r:GetResponse>)" +
             linksTo(40000, fim),
         chain},
        {"a fault's detail that starts a chain", kGet,
         R"(<s:Fault><faultcode>s:Server</faultcode><faultstring>falha</faultstring>
            <detail href="#v0"/></s:Fault>)" +
             linksTo(40000, "erro"),
         chain},
        {"a chain that comes back to its start", kGet,
         toV0 + R"(<multiRef id="v0" href="#v1"/><multiRef id="v1" href="#v0"/>)",
         "the reference \"#v0\" is circular"},
        {"lists and records that refer to one another 40,000 deep", kGet, toV0 + listsTo(40000),
         "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = service.errorOf(c.operation, c.body);
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(nameOf(recordIn(service.read(c.operation, c.body).result)), "fim");
    }
    EXPECT_EQ(Node::living, 0);
}

// A value referred to from several places is read again in each. What is read again may take as
// many bytes as the message itself, and at least 64 KB, so that a small answer cannot make a
// reading many times its size.
TEST(Envelope, RefusesValuesReadAgainBeyondTheMessagesSize) {
    Service service;
    // A record with a list of n children, each named.
    const auto listOf = [](int n) {
        return "<multiRef id=\"big\"><Children>" +
               QByteArray("<Item><Name>filho</Name></Item>").repeated(n) + "</Children></multiRef>";
    };
    // A result whose list refers to the value `refs` times.
    const auto referredTo = [](int refs, const QByteArray& value) {
        return "<r:GetResponse><return><Children>" +
               QByteArray(R"(<Item href="#big"/>)").repeated(refs) +
               "</Children></return></r:GetResponse>" + value;
    };
    const std::string refused =
        "the values read again through references take more than the "
        "limit of ";
    struct Case {
        const char* what;
        QByteArray body;
        bool read;
    };
    const Case cases[] = {
        {"a value of 100 KB read once", referredTo(1, listOf(3300)), true},
        {"read twice", referredTo(2, listOf(3300)), true},
        {"read three times", referredTo(3, listOf(3300)), false},
        {"a value of 3 KB read ten times", referredTo(10, listOf(100)), true},
        {"read a hundred times", referredTo(100, listOf(100)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = service.errorOf(kGet, c.body);
        if (c.read) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(refused), std::string::npos) << error;
        }
    }
    const soap::Reply twice = service.read(kGet, referredTo(2, listOf(3300)));
    const auto& copies = std::get<soap::RecordList>(recordIn(twice.result)->valueAt(kChildrenAt));
    ASSERT_EQ(copies.size(), 2u);
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(std::get<soap::RecordList>(copies.at(i)->valueAt(kChildrenAt)).size(), 3300u);
}

// The code, text and detail of a fault.
std::string faultOf(Service& service, const QByteArray& body) {
    try {
        service.read(kName, body);
    } catch (const soap::Fault& fault) {
        return (fault.code() + " | " + fault.text() + " | " + fault.detail()).toStdString();
    } catch (const soap::Error& e) {
        return e.what();
    }
    return "(read)";
}

// A fault's code, text and detail may each be given by reference, as any accessor of an encoded
// body; the detail's text is that of the values that it and its elements refer to.
TEST(Envelope, ReadsAFaultWhosePartsAreGivenByReference) {
    Service service;
    struct Case {
        const char* what;
        QByteArray body;
        std::string fault;
    };
    const Case cases[] = {
        {"a detail by reference",
         R"(<s:Fault><faultcode>s:Server</faultcode><faultstring>falha</faultstring>
            <detail href="#d"/></s:Fault>
            <multiRef id="d"><erro><codigo>51</codigo> Saldo insuficiente</erro></multiRef>)",
         "s:Server | falha | 51 Saldo insuficiente"},
        {"an element of the detail by reference, its value given first",
         R"(<multiRef id="d">Saldo insuficiente</multiRef>
            <s:Fault><faultcode>s:Server</faultcode><faultstring>falha</faultstring>
            <detail><codigo>51</codigo> <erro href="#d"/></detail></s:Fault>)",
         "s:Server | falha | 51 Saldo insuficiente"},
        {"a detail through a chain of references",
         R"(<s:Fault><faultcode>s:Server</faultcode><faultstring>falha</faultstring>
            <detail href="#v0"/></s:Fault>)" +
             linksTo(3, "Saldo insuficiente"),
         "s:Server | falha | Saldo insuficiente"},
        {"a code and a text by reference",
         R"(<s:Fault><faultcode href="#c"/><faultstring href="#t"/></s:Fault>
            <multiRef id="c"> s:Client </multiRef><multiRef id="t">Protocolo inválido</multiRef>)",
         "s:Client | Protocolo inválido | "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf(service, c.body), c.fault) << c.what;
}

// The name of an RPC response's return accessor carries no meaning: where no accessor bears the
// result's own name, the first accessor that is no output parameter's is the result. An accessor
// of the result's name is the result wherever it stands.
TEST(Envelope, ReadsTheResultOfAnRpcResponseWhateverItsName) {
    Service service;
    struct Case {
        Operation operation;
        QByteArray body;
        std::string result;
        std::int32_t total;
    };
    const Case cases[] = {
        {kName, "<r:NameResponse><Result>um</Result></r:NameResponse>", "um", 0},
        {kName, "<r:NameResponse><n:saida>dois</n:saida><x>?</x></r:NameResponse>", "dois", 0},
        {kCount,
         "<r:CountResponse><CountReturn>tres</CountReturn><Total>3</Total></r:CountResponse>",
         "tres", 3},
        {kCount,
         "<r:CountResponse><Total>4</Total><CountReturn>quatro</CountReturn></r:CountResponse>",
         "quatro", 4},
        {kName, "<r:NameResponse><x>x</x><return>cinco</return></r:NameResponse>", "cinco", 0},
        {kCount, "<r:CountResponse><Total>6</Total><x>x</x><return>seis</return></r:CountResponse>",
         "seis", 6},
        {kName,
         R"(<r:NameResponse><x>x</x><return href="#r"/></r:NameResponse>
            <multiRef id="r">sete</multiRef>)",
         "sete", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        soap::Reply reply;
        EXPECT_NO_THROW(reply = service.read(c.operation, c.body));
        const auto* result = std::get_if<QString>(&reply.result);
        EXPECT_EQ(result ? result->toStdString() : "(none)", c.result);
        if (c.operation == kCount && !reply.outputs.empty()) {
            EXPECT_EQ(std::get<std::int32_t>(reply.outputs.at(0)), c.total);
        }
    }
    EXPECT_EQ(service.errorOf(kName, "<r:NameResponse/>"), "the response to Name holds no return");

    const QByteArray records[] = {
        "<r:GetResponse><x>x</x><return><Name>raiz</Name></return></r:GetResponse>",
        "<r:GetResponse><Owner><Name>outro</Name></Owner><return><Name>raiz</Name></return>"
        "</r:GetResponse>",
    };
    for (const QByteArray& body : records) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_EQ(service.errorOf(kGet, body), "");
        soap::Reply reply;
        EXPECT_NO_THROW(reply = service.read(kGet, body));
        EXPECT_EQ(nameOf(recordIn(reply.result)), "raiz");
    }
    EXPECT_EQ(Node::living, 0);
}

// A header entry meant for the client (naming no actor, or the next one) that must be understood
// refuses the message, since the client understands no header entry; others are passed over.
TEST(Envelope, RefusesAHeaderEntryThatMustBeUnderstood) {
    Service service;
    const QByteArray body = "<r:NameResponse><return>ok</return></r:NameResponse>";
    const std::string refused =
        "the response's header entry Sessao of namespace \"urn:h\" must be understood, and the "
        "client does not know it";
    struct Case {
        const char* header;
        std::string error;
    };
    const Case cases[] = {
        {R"(<h:Sessao xmlns:h="urn:h" s:mustUnderstand="1">7</h:Sessao>)", refused},
        {R"(<h:Sessao xmlns:h="urn:h" s:mustUnderstand="true">7</h:Sessao>)", refused},
        {R"(<h:Sessao xmlns:h="urn:h" s:actor="http://schemas.xmlsoap.org/soap/actor/next"
             s:mustUnderstand="1">7</h:Sessao>)",
         refused},
        {R"(<h:Aviso xmlns:h="urn:h">lido</h:Aviso><h:Sessao xmlns:h="urn:h"
             s:mustUnderstand="1"/>)",
         refused},
        {R"(<h:Sessao xmlns:h="urn:h" s:mustUnderstand="0">7</h:Sessao>)", ""},
        {R"(<h:Sessao xmlns:h="urn:h">7</h:Sessao>)", ""},
        {R"(<h:Sessao xmlns:h="urn:h" s:actor="urn:outro-no" s:mustUnderstand="1">7</h:Sessao>)",
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service.errorOf(kName, body, c.header), c.error) << c.header;
}

}  // namespace
