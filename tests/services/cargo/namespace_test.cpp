// Namespace declarations of written messages: each namespace is declared once, at the top, in a
// record document of 1,000 orders and in a request whose records nest across namespaces.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/soap/document.h"
#include "services/cargo/ws_cargas.h"

namespace {

using namespace cargo;

struct Registries {
    soap::TInvokableClassRegistry invocations;
    soap::TRemotableTypeRegistry types;
    Registries() { soap::registerContract(contractInfo(), invocations, types); }
};

class KeptRequest : public soap::Transport {
  public:
    soap::Request request;
    QByteArray send(const soap::Request& r) override {
        request = r;
        return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <ConfirmarFreteResponse xmlns="http://tempuri.org/"><ConfirmarFreteResult/>
            </ConfirmarFreteResponse></s:Body></s:Envelope>)";
    }
};

// The namespace URIs declared in the document, one entry per declaration, and the depth of the
// element of each declaration (0 for the root).
struct Declarations {
    QStringList uris;
    QList<int> depths;
};

Declarations declarationsOf(const QByteArray& xml) {
    Declarations out;
    QXmlStreamReader reader(xml);
    int depth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            for (const auto& d : reader.namespaceDeclarations()) {
                out.uris << d.namespaceUri().toString();
                out.depths << depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}

std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl2> thousandOrders() {
    auto envelope = std::make_unique<RetornoOfArrayOfCargaIntegracaoVQbIXuKl2>();
    soap::RecordList orders;
    for (int i = 0; i < 1000; ++i) {
        auto order = std::make_unique<CargaIntegracao2>();
        order->SetNumeroCarga(QStringLiteral("CARGA-%1").arg(i));
        order->SetCFOP(5101 + i % 3);
        order->SetCubagemTotal(std::make_unique<soap::TXSDecimal>(QStringLiteral("12.500")));
        order->SetAcondicionamentoCarga(AcondicionamentoCarga::Paletizado);
        order->SetDiasRestricaoEntrega({DiaSemana::Sabado, DiaSemana::Domingo});
        order->SetLacres({QStringLiteral("L1"), QStringLiteral("L2")});
        order->SetDestinatario(nullptr);
        orders.append(std::move(order));
    }
    envelope->SetObjeto(std::move(orders));
    return envelope;
}

TEST(Namespaces, ADocumentOf1000OrdersDeclaresEachNamespaceOnceOnItsRoot) {
    Registries r;
    const QByteArray xml = soap::writeDocument(*thousandOrders(), r.types);
    const Declarations d = declarationsOf(xml);
    QStringList unique = d.uris;
    unique.removeDuplicates();
    EXPECT_EQ(unique, d.uris);
    EXPECT_EQ(d.uris.size(), 5) << d.uris.join(u' ').toStdString();
    EXPECT_EQ(d.depths, QList<int>(d.uris.size(), 0));
    testing::Test::RecordProperty("bytes", int(xml.size()));
    // 413,409 bytes; declared on every element that used them, the same document took 938,961.
    EXPECT_LT(xml.size(), 700'000);
}

TEST(Namespaces, ARequestDeclaresEachNamespaceOnceOnTheEnvelope) {
    Registries r;
    KeptRequest transport;
    ICargas client(transport, r.invocations, r.types);
    Protocolos4 protocolo;
    for (int i = 0; i < 2; ++i) {
        auto pessoa = std::make_unique<Pessoa2>();
        auto endereco = std::make_unique<Endereco2>();
        endereco->SetCidade(std::make_unique<Localidade2>());
        endereco->SetBairro(QStringLiteral("Centro"));
        pessoa->SetEndereco(std::move(endereco));
        pessoa->SetDadosBancarios(nullptr);
        if (i == 0)
            protocolo.SetRemetente(std::move(pessoa));
        else
            protocolo.SetDestinatario(std::move(pessoa));
    }
    client.ConfirmarFrete(&protocolo);
    const Declarations d = declarationsOf(transport.request.envelope);
    QStringList unique = d.uris;
    unique.removeDuplicates();
    EXPECT_EQ(unique, d.uris);
    EXPECT_EQ(d.depths, QList<int>(d.uris.size(), 0));
    // The envelope, the service, instances, and the records' three data-contract namespaces.
    EXPECT_EQ(d.uris.size(), 6) << d.uris.join(u' ').toStdString();
}

}  // namespace
