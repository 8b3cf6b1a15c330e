// Responses of an RPC/encoded interface over the hand-made contract: accessors that refer to
// multi-reference values of the body, in any order, and the references that must be refused;
// the result accessor whatever its name; header entries that must be understood.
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
    // The values read through references take at most the bytes that a message may hold.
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
        {"two values of one id",
         R"(<r:GetResponse><return href="#a"/></r:GetResponse>
            <multiRef id="a"><Name>um</Name></multiRef><multiRef id="a"><Name>dois</Name>
            </multiRef>)",
         "two values of the message carry the id \"a\""},
        {"a chain of references deeper than the bound", chainOf(70), "nested deeper than 64"},
        {"values referred to many times", fanOut(20),
         "the values read through references take more than the limit of 262144 bytes"},
    };
    for (const Case& c : cases) {
        const std::string error = service.errorOf(kGet, c.body);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(Node::living, 0);
}

// The name of an RPC response's return accessor carries no meaning: the first accessor that is
// no output parameter's is the result.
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
