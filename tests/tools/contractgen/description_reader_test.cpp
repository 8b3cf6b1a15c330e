// The description reader: type references resolved by XML name and namespace, member flags,
// types shared from another contract, registration steps, byte streams, and the faults of a
// description that it reports with file and line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/contractgen/contract_model.h"
#include "tools/contractgen/cpp_emitter.h"

namespace {

// ctest runs the tests of this file in parallel processes: each writes its description files
// into a folder of its own, removed when it ends.
const std::filesystem::path& processFolder() {
    static const struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("contractgen_test_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

std::string writeFile(const std::string& name, const std::string& text) {
    std::filesystem::path path = processFolder() / name;
    std::ofstream(path) << text;
    return path.string();
}

const char* kBase = R"(# two records of one XML name, an enumeration, lists
enum Cor Dominio.Enumeradores
  Azul
  Lançamento
array ArrayOfPedido NS.A of Pedido item Pedido
array ArrayOfPedido NS.B of Pedido item Pedido type ArrayOfPedido2
array ArrayOfint @arrays of int item int
record Pedido NS.A classes Pedido3 Pedido
  Itens ArrayOfPedido in NS.A
  Numeros ArrayOfint
record Pedido NS.B classes Pedido4 Pedido2
  Cor Cor nillable
  Data dateTime required
interface IServico @service style document encoding utf-8 action IServico/%operationName%
  guid {1}
operation Enviar returns Pedido in NS.B
  pedido Pedido in NS.A
  quantos int
)";

TEST(DescriptionReader, ResolvesReferencesByNameAndNamespace) {
    contractgen::Contract c = contractgen::readContract({writeFile("base.contract", kBase)});
    ASSERT_EQ(c.types.size(), 6u);
    const contractgen::Type& arrayB = c.types[2];
    EXPECT_EQ(arrayB.typeName, "ArrayOfPedido2");
    EXPECT_EQ(arrayB.item.type, &c.types[5]) << "a list holds the record of its own namespace";
    const contractgen::Type& pedidoA = c.types[4];
    EXPECT_EQ(pedidoA.members[0].type.type, &c.types[1]);
    EXPECT_EQ(pedidoA.members[1].type.type, &c.types[3]);
    const contractgen::Type& pedidoB = c.types[5];
    EXPECT_TRUE(pedidoB.members[0].nillable);
    EXPECT_TRUE(pedidoB.members[1].required);
    EXPECT_EQ(pedidoB.members[1].type.builtin, "dateTime");
    ASSERT_EQ(c.interfaces.size(), 1u);
    EXPECT_EQ(c.interfaces[0].operations[0].result.type, &pedidoB);
    EXPECT_EQ(c.interfaces[0].operations[0].params[0].type.type, &pedidoA);
}

const char* kPartner = R"(conventions partner
record Retorno urn:p classes Retorno2 Retorno
  Id int required
  Senha string secret
record Dados urn:p classes Dados
  schema xmlDocument required ref
record Dados urn:p classes Dados2
  schema xmlDocument required ref
alias Texto urn:p of string
interface IParceiro urn:p style rpc encoding - action - records listed
  guid {2}
operation Consultar returns Retorno type Retorno
  method return 9
  chave string info 8
  dados Dados type Dados2
  saida anyType inout
  contagem int out
  result 8 item fields
operation Gravar returns none
operation Texto returns Texto
)";

TEST(DescriptionReader, ReadsPartnerConventionsAndListedRecords) {
    contractgen::Contract c = contractgen::readContract({writeFile("partner.contract", kPartner)});
    ASSERT_EQ(c.types.size(), 4u);
    EXPECT_TRUE(c.types[0].nillableWhenMarked);
    EXPECT_TRUE(c.types[0].members[1].secret);
    const contractgen::Operation& o = c.interfaces[0].operations[0];
    EXPECT_EQ(c.interfaces[0].records, contractgen::Interface::Listed);
    EXPECT_TRUE(o.result.element) << "the element class is named";
    EXPECT_EQ(o.returnName, "return");
    EXPECT_EQ(o.methodOptions, 9);
    EXPECT_EQ(o.resultOptions, 8);
    EXPECT_EQ(o.resultItem, "fields");
    EXPECT_EQ(o.params[0].infoOptions, 8);
    EXPECT_EQ(o.params[1].type.type, &c.types[2]) << "type picks one of a namespace's two";
    EXPECT_EQ(o.params[2].direction, contractgen::Parameter::InOut);
    EXPECT_EQ(o.params[3].direction, contractgen::Parameter::Out);
    EXPECT_FALSE(c.interfaces[0].operations[1].hasResult());
    EXPECT_EQ(c.interfaces[0].operations[2].result.type, &c.types[3]);
    std::ostringstream header;
    contractgen::emitHeader(c, {"t", "t.h", "a test"}, header);
    EXPECT_NE(header.str().find("std::unique_ptr<::t::Retorno> Consultar(const QString& chave, "
                                "const ::t::Dados2* dados, QVariant& saida, std::int32_t& "
                                "contagem);"),
              std::string::npos)
        << header.str();
    EXPECT_NE(header.str().find("void Gravar();"), std::string::npos);
    EXPECT_NE(header.str().find("QString Texto();"), std::string::npos);
}

TEST(DescriptionReader, ReportsFaultsWithTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"record Pedido NS.C classes P5 P6\n  Outro Pedido\n", "Pedido is ambiguous"},
        {"record X NS.C classes X2 X\n  Y Desconhecido\n",
         "bad.contract:2: type Desconhecido is unknown"},
        {"record X NS.C classes X2 X\n  Y string opcional\n", "unknown member flag opcional"},
        {"record X NS.C classes X2 X\n  Y string\n  Y int\n", "member Y twice"},
        {"  solto string\n", "belongs to no header"},
        {"tabela X NS.C\n", "unknown header tabela"},
        {"array ArrayOfX NS.C item Cor\n", "needs 'of'"},
        {"operation Fazer returns Cor\n", "bad.contract:1: enumeration results are not supported"},
        {"record X NS.C classes Pedido3 X\n", "class Pedido3 twice"},
        {"enum E NS.C\n  A-B\n", "cannot become an identifier"},
        {"record X NS.C classes X2 X\n  Y Pedido in NS.A type Pedido9\n",
         "type Pedido in NS.A type Pedido9 is unknown"},
        {"operation Fazer returns none\n  method return 9\n", "unknown parameter flag 9"},
        {"array Bytes NS.C of unsignedByte\nrecord X NS.C classes X2 X\n  Y Bytes\n",
         "a byte stream travels as a parameter only"},
        {"shared enum Cor Dominio.Enumeradores\n", "no contract it shares from has Cor"},
    };
    const std::string base = writeFile("base.contract", kBase);
    for (const Case& c : cases) {
        try {
            contractgen::Contract contract =
                contractgen::readContract({base, writeFile("bad.contract", c.text)});
            std::ostringstream out;
            contractgen::emitHeader(contract, {"t", "t.h", "a test"}, out);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const contractgen::DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " gave " << e.what();
        }
    }
}

// A contract that shares from the base: the copies keep the base's members, values and item
// names under classes of their own, and their references resolve among the contract's types.
const char* kSharing = R"(shared enum Cor Dominio.Enumeradores
shared array ArrayOfPedido NS.A type ArrayOfPedidoA
shared array ArrayOfint @arrays
shared record Pedido NS.A classes PedidoA2 PedidoA
array Arquivo @message of unsignedByte
record Nota NS.N classes Nota2 Nota
  Pedidos ArrayOfPedido
  Cor Cor
interface INota @service style document encoding utf-8 action INota/%operationName%
  guid {2}
operation Enviar returns Nota
  arquivo Arquivo
registration
  ArrayOfint + Cor
  PedidoA2 (Itens, Numeros) + PedidoA
registration
  Nota2 (Pedidos)
  Arquivo
  ArrayOfPedidoA + Nota
)";

TEST(DescriptionReader, CopiesSharedTypesAndOrdersTheRegistrationSteps) {
    const contractgen::Contract base =
        contractgen::readContract({writeFile("base.contract", kBase)});
    contractgen::Contract c =
        contractgen::readContract({writeFile("sharing.contract", kSharing)}, {&base});
    ASSERT_EQ(c.types.size(), 6u);
    const contractgen::Type& cor = c.types[0];
    EXPECT_EQ(cor.values, (std::vector<std::string>{"Azul", "Lançamento"}));
    const contractgen::Type& pedido = c.types[3];
    EXPECT_EQ(pedido.memberClass, "PedidoA2");
    ASSERT_EQ(pedido.members.size(), 2u);
    EXPECT_EQ(pedido.members[0].type.type, &c.types[1]) << "the contract's own copy of the list";
    EXPECT_EQ(c.types[1].typeName, "ArrayOfPedidoA");
    EXPECT_EQ(c.types[1].itemName, "Pedido");
    EXPECT_EQ(c.types[1].item.type, &pedido);
    EXPECT_EQ(c.types[4].item.builtin, "unsignedByte");
    EXPECT_EQ(c.interfaces[0].operations[0].params[0].type.type, &c.types[4]);

    using R = contractgen::Registration;
    ASSERT_EQ(c.registrationSteps.size(), 2u);
    const std::vector<R>& first = c.registrationSteps[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].type, &c.types[2]);
    EXPECT_EQ(first[2].what, R::MemberClass);
    EXPECT_EQ(first[3].what, R::ElementClass);
    EXPECT_EQ(c.registrationSteps[1].size(), 4u);
}

TEST(DescriptionReader, ReportsFaultsOfSharedTypesAndRegistrationSteps) {
    const contractgen::Contract base =
        contractgen::readContract({writeFile("base.contract", kBase)});
    const std::string sharing = kSharing;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = sharing;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {replaced("shared array ArrayOfint @arrays\n", ""), "type ArrayOfint in "},
        {replaced("ArrayOfint + Cor", "ArrayOfint + Cor + Cor"), "Cor is registered twice"},
        {replaced("ArrayOfint + Cor", "ArrayOfint + Cor + Azul"), "Azul is no type"},
        {replaced("  PedidoA2 (Itens, Numeros) + PedidoA\n",
                  "  PedidoA + PedidoA2 (Itens, Numeros)\n"),
         "PedidoA comes before its member-holding class PedidoA2"},
        {replaced("PedidoA2 (Itens, Numeros)", "PedidoA2 (Numeros)"),
         "registers the item names of (Itens, Numeros), not (Numeros)"},
        {replaced("  Arquivo\n", ""), "Arquivo is in no registration step"},
        {replaced("(Itens, Numeros)", "(Itens, Numeros"), "end with ')'"},
    };
    for (const Case& c : cases) {
        try {
            contractgen::readContract({writeFile("bad.contract", c.text)}, {&base});
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const contractgen::DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.message << " not in " << e.what();
        }
    }
}

}  // namespace
