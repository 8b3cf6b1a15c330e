// Writing and reading a result envelope of 1,000 loads (CargaIntegracao records, one order each)
// through the descriptor-driven writer and reader, side by side with a plain stream-writer and
// stream-reader loop over the same elements. Reports the ratio to the plain loop.
#include <benchmark/benchmark.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <chrono>

#include "platform/soap/document.h"
#include "platform/soap/namespaces.h"
#include "services/cargo/ws_cargas.h"

namespace {

using namespace cargo;
constexpr int kOrders = 1000;

std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl2> envelope() {
    auto envelope = std::make_unique<RetornoOfArrayOfCargaIntegracaoVQbIXuKl2>();
    soap::RecordList orders;
    for (int i = 0; i < kOrders; ++i) {
        auto order = std::make_unique<CargaIntegracao2>();
        order->SetNumeroCarga(QStringLiteral("CARGA-%1").arg(i));
        order->SetNumeroPedidoEmbarcador(QStringLiteral("PED-%1").arg(i));
        order->SetCFOP(5101 + i % 3);
        order->SetCodigoBooking(i);
        order->SetCargaPaletizada(i % 2 == 0);
        order->SetDataPrevisaoEntrega(QStringLiteral("2024-05-06"));
        order->SetCubagemTotal(std::make_unique<soap::TXSDecimal>(QStringLiteral("12.500")));
        order->SetDistancia(std::make_unique<soap::TXSDecimal>(QString::number(i * 7)));
        order->SetAcondicionamentoCarga(AcondicionamentoCarga::Paletizado);
        order->SetDiasRestricaoEntrega({DiaSemana::Sabado, DiaSemana::Domingo});
        order->SetLacres({QStringLiteral("L1"), QStringLiteral("L2")});
        orders.append(std::move(order));
    }
    envelope->SetStatus(true);
    envelope->SetObjeto(std::move(orders));
    return envelope;
}

// The same elements, names, namespaces and texts, written by hand.
QByteArray plainWrite() {
    const QString base = soap::namespaceSettings().dataContractBase;
    const QString zev = base + QStringLiteral("ZEV.WebService");
    const QString carga = base + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga");
    const QString enums = base + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    const QString arrays = soap::namespaceUri(QStringLiteral("@arrays"));
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(zev, QStringLiteral("RetornoOfArrayOfCargaIntegracaoVQbIXuKl"));
    xml.writeStartElement(zev, QStringLiteral("Objeto"));
    for (int i = 0; i < kOrders; ++i) {
        xml.writeStartElement(carga, QStringLiteral("CargaIntegracao"));
        xml.writeTextElement(carga, QStringLiteral("AcondicionamentoCarga"),
                             QStringLiteral("Paletizado"));
        xml.writeTextElement(carga, QStringLiteral("CFOP"), QString::number(5101 + i % 3));
        xml.writeTextElement(carga, QStringLiteral("CargaPaletizada"),
                             i % 2 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
        xml.writeTextElement(carga, QStringLiteral("CodigoBooking"), QString::number(i));
        xml.writeTextElement(carga, QStringLiteral("CubagemTotal"), QStringLiteral("12.500"));
        xml.writeTextElement(carga, QStringLiteral("DataPrevisaoEntrega"),
                             QStringLiteral("2024-05-06"));
        xml.writeStartElement(carga, QStringLiteral("DiasRestricaoEntrega"));
        xml.writeTextElement(enums, QStringLiteral("DiaSemana"), QStringLiteral("Sabado"));
        xml.writeTextElement(enums, QStringLiteral("DiaSemana"), QStringLiteral("Domingo"));
        xml.writeEndElement();
        xml.writeTextElement(carga, QStringLiteral("Distancia"), QString::number(i * 7));
        xml.writeStartElement(carga, QStringLiteral("Lacres"));
        xml.writeTextElement(arrays, QStringLiteral("string"), QStringLiteral("L1"));
        xml.writeTextElement(arrays, QStringLiteral("string"), QStringLiteral("L2"));
        xml.writeEndElement();
        xml.writeTextElement(carga, QStringLiteral("NumeroCarga"),
                             QStringLiteral("CARGA-%1").arg(i));
        xml.writeTextElement(carga, QStringLiteral("NumeroPedidoEmbarcador"),
                             QStringLiteral("PED-%1").arg(i));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeTextElement(zev, QStringLiteral("Status"), QStringLiteral("true"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Reads every element and keeps its text, as a hand-written reader of the document would.
int plainRead(const QByteArray& document) {
    QXmlStreamReader xml(document);
    int values = 0;
    QString last;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() != QLatin1String("Objeto") &&
            xml.name() != QLatin1String("CargaIntegracao") &&
            xml.name() != QLatin1String("Lacres") &&
            xml.name() != QLatin1String("DiasRestricaoEntrega") &&
            xml.name() != QLatin1String("RetornoOfArrayOfCargaIntegracaoVQbIXuKl")) {
            last = xml.readElementText();
            ++values;
        }
    }
    benchmark::DoNotOptimize(last);
    return values;
}

template <class F>
double seconds(F f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void registerOnce() {
    static bool done = (initializeWSCargas(), true);
    (void)done;
}

void BM_WriteEnvelopeOf1000Orders(benchmark::State& state) {
    registerOnce();
    auto record = envelope();
    double plain = 0, contract = 0;
    for (auto _ : state) {
        plain += seconds([] { benchmark::DoNotOptimize(plainWrite()); });
        double t = seconds([&] {
            benchmark::DoNotOptimize(soap::writeDocument(*record, soap::RemClassRegistry()));
        });
        contract += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio_to_plain_writer"] = contract / plain;
}
BENCHMARK(BM_WriteEnvelopeOf1000Orders)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadEnvelopeOf1000Orders(benchmark::State& state) {
    registerOnce();
    const QByteArray document = soap::writeDocument(*envelope(), soap::RemClassRegistry());
    double plain = 0, contract = 0;
    for (auto _ : state) {
        plain += seconds([&] { benchmark::DoNotOptimize(plainRead(document)); });
        double t = seconds([&] {
            benchmark::DoNotOptimize(soap::readDocument(document, soap::RemClassRegistry()));
        });
        contract += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio_to_plain_reader"] = contract / plain;
}
BENCHMARK(BM_ReadEnvelopeOf1000Orders)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
