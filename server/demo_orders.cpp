// The demo plant's cattle purchases, one order at a time: the purchase order with its items and
// reception, the producer invoices, the slaughter lot with its prices per species, the entry
// invoice with its items, and the settlement that ties them together.
#include <cmath>
#include <string>

#include "server/demo_plant.h"

namespace server {
namespace {

// Rounds to whole cents by scaling by 100, rounding half away from zero and scaling back:
// 1234.5678 becomes 123456.78, then 123457, then 1234.57.
double cents(double value) {
    return std::round(value * 100) / 100;
}

// True only for an exact match with one of the six listed codes, so lowercase or padded codes
// count as outside them.
bool southOrSoutheast(const std::string& uf) {
    for (const char* state : {"SP", "MG", "PR", "RJ", "RS", "SC"})
        if (uf == state)
            return true;
    return false;
}

}  // namespace

// The ICMS rate in percent: 12 within one state, 7 when a farm of the listed states sells to a
// company outside them, and 12 otherwise. For example, a farm in SP and a company in GO give 7, a
// farm in GO and a company in SP give 12, and a farm in SP and a company in MG give 12.
double DemoPlant::rateFor(const std::string& farmUf, const std::string& companyUf) const {
    if (farmUf == companyUf)
        return 12;
    return southOrSoutheast(farmUf) && !southOrSoutheast(companyUf) ? 7 : 12;
}

// Collects the indexes of the farms of that state and draws one uniformly: with three matches the
// draw is 0 to 2. The state must have at least one farm, because the draw indexes the matches
// directly. Each call uses exactly one draw.
std::size_t DemoPlant::farmIn(DemoRandom& random, const std::string& uf) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < farms_.size(); ++i)
        if (farms_[i].uf == uf)
            found.push_back(i);
    return found[static_cast<std::size_t>(random.between(0, static_cast<int>(found.size()) - 1))];
}

// Same as farmIn, over the farms of every other state, so at least one farm must lie outside the
// given state.
std::size_t DemoPlant::farmOutside(DemoRandom& random, const std::string& uf) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < farms_.size(); ++i)
        if (farms_[i].uf != uf)
            found.push_back(i);
    return found[static_cast<std::size_t>(random.between(0, static_cast<int>(found.size()) - 1))];
}

// Candidates keep the order of species_. In 40% of draws the order takes the drawn species and the
// next candidate, wrapping around: with candidates {4,5,6} and first = 2, the ids are 6 and 4.
// With a single candidate and two items, the same id is written twice.
std::vector<std::pair<int, int>> DemoPlant::itemsOf(DemoRandom& random, int group) const {
    std::vector<int> candidates;
    for (const DemoSpecies& species : species_)
        if (species.group == group)
            candidates.push_back(species.id);
    int first = random.between(0, static_cast<int>(candidates.size()) - 1);
    int count = random.chance(40) ? 2 : 1;
    std::vector<std::pair<int, int>> items;
    for (int i = 0; i < count; ++i) {
        int id = candidates[static_cast<std::size_t>(first + i) % candidates.size()];
        // Heads are drawn per item after the species and the count, so a given seed always yields
        // the same items.
        int heads = group == 1   ? random.between(8, 40)
                    : group == 2 ? random.between(5, 20)
                                 : random.between(20, 60);
        items.emplace_back(id, heads);
    }
    return items;
}

// The series of each company starts after 100000 times its code: company 3 issues 300001, then
// 300002. The vector is indexed by the code itself, so it needs a slot at that code.
int DemoPlant::newEntryInvoiceNumber(int company) {
    int& last = entryInvoiceNumbers_[static_cast<std::size_t>(company)];
    if (last == 0)
        last = 100000 * company;
    return ++last;
}

// Returns the new sequential id, which entry items, settlement links and tax rows refer to.
// Callers pass complement 0 for an order's invoice and 1 for a complementary one.
long long DemoPlant::writeEntryInvoice(const DemoCompany& company, ora::Date issued,
                                       const DemoFarm& farm, double rate, double total,
                                       int complement) {
    long long entryId = ++entryInvoiceId_;
    session_.execute(
        "INSERT INTO ZELNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA,"
        " SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL, ALIQUOTA_ICMS,"
        " VALOR_TOTAL, COMPLEMENTO) VALUES (:ID, :EMPRESA, :NUMERO, '1', :EMISSAO, :FORNECEDOR,"
        " :PROPRIEDADE, :ALIQUOTA, :TOTAL, :COMPLEMENTO)",
        {{"ID", entryId},
         {"EMPRESA", company.code},
         {"NUMERO", newEntryInvoiceNumber(company.code)},
         {"EMISSAO", issued},
         {"FORNECEDOR", farm.entity},
         {"PROPRIEDADE", farm.id},
         {"ALIQUOTA", rate},
         {"TOTAL", total},
         {"COMPLEMENTO", complement}});
    return entryId;
}

void DemoPlant::writeOrder(const DemoCompany& company, ora::Date day, const DemoOrder& order,
                           DemoRandom& random) {
    // at() throws std::out_of_range for an index past the farms, before anything is written.
    const DemoFarm& farm = farms_.at(order.farm);
    const std::string type(1, order.type);
    double rate = rateFor(farm.uf, company.uf);
    // Decides whether the settlement carries the GNRE columns and the producer ICMS, or leaves
    // them empty.
    bool interstate = farm.uf != company.uf;

    // Each table has its own counter, incremented before use, so ids start at 1 and follow the
    // order in which rows are written.
    long long orderId = ++orderId_;
    session_.execute(
        "INSERT INTO ZELNA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
        " DATA_EMISSAO, DATA_ABATE, TIPO_ABATE, ID_ENTIDADE, ID_PROPRIEDADE_RURAL) VALUES"
        " (:ID, :EMPRESA, :EMISSAO, :ABATE, :TIPO, :ENTIDADE, :PROPRIEDADE)",
        {{"ID", orderId},
         {"EMPRESA", company.code},
         {"EMISSAO", ora::Date{day.days - random.between(1, 5)}},
         {"ABATE", day},
         {"TIPO", type},
         {"ENTIDADE", farm.entity},
         {"PROPRIEDADE", farm.id}});
    // total is the sum of heads times price per head: 10 heads at 2500 and 5 at 1800 give 34000.
    // It becomes the entry invoice's total and the settlement's gross value. VALOR_PAUTA is
    // written as 90% of the unit price.
    int heads = 0;
    double total = 0;
    for (const auto& [speciesId, quantity] : order.items) {
        const DemoSpecies& kind = species(speciesId);
        heads += quantity;
        total += quantity * kind.price;
        session_.execute(
            "INSERT INTO ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
            " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_PAUTA)"
            " VALUES (:ID, :ORDEM, :ESPECIE, :QUANTIDADE, :VALOR, :PAUTA)",
            {{"ID", ++orderItemId_},
             {"ORDEM", orderId},
             {"ESPECIE", speciesId},
             {"QUANTIDADE", quantity},
             {"VALOR", kind.price},
             {"PAUTA", kind.price * 0.9}});
    }
    // One reception with every head, stamped the day before slaughter at hour 6 to 20, as a
    // fraction of a day: 12/24 is noon.
    session_.execute(
        "INSERT INTO ZELNA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
        " DATA_RECEBIMENTO, QUANTIDADE) VALUES (:ID, :ORDEM, :DATA, :QUANTIDADE)",
        {{"ID", ++receptionId_},
         {"ORDEM", orderId},
         {"DATA", ora::Date{day.days - 1 + random.between(6, 20) / 24.0}},
         {"QUANTIDADE", heads}});

    // Producer invoices: the heads of each species shared among them; the pad's numbers run on,
    // now and then with a gap.
    double producerIcms = 0;
    // A reference into the numbers per producer entity, so a producer's pad runs on across orders
    // and days. A 20% draw skips 2 to 4 numbers before the invoice takes the next one.
    int& pad = producerInvoiceNumbers_[static_cast<std::size_t>(farm.entity)];
    for (int n = 0; n < order.producerInvoices; ++n) {
        if (random.chance(20))
            pad += random.between(2, 4);
        long long invoiceId = ++producerInvoiceId_;
        double invoiceTotal = 0;
        std::vector<std::pair<int, int>> shares;
        for (const auto& [speciesId, quantity] : order.items) {
            // Heads are split evenly, and the first quantity % invoices invoices take one more: 17
            // heads over 3 invoices give 6, 6 and 5. A zero share writes no item.
            int share =
                quantity / order.producerInvoices + (n < quantity % order.producerInvoices ? 1 : 0);
            if (share > 0)
                shares.emplace_back(speciesId, share);
            invoiceTotal += share * species(speciesId).price;
        }
        // ICMS is rounded per invoice and the rounded amounts are summed, so producerIcms can
        // differ from rounding the total once: 34000 at 12% gives 4080.00.
        double invoiceIcms = cents(invoiceTotal * rate / 100);
        producerIcms += invoiceIcms;
        session_.execute(
            "INSERT INTO ZELNA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR,"
            " ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, ID_PROPRIEDADE_RURAL, NUMERO_NOTA_FISCAL_PRODUTOR,"
            " SERIE, DATA_EMISSAO, ALIQUOTA_ICMS, VALOR_TOTAL, VALOR_ICMS) VALUES (:ID, :ORDEM,"
            " :ENTIDADE, :PROPRIEDADE, :NUMERO, :SERIE, :EMISSAO, :ALIQUOTA, :TOTAL, :ICMS)",
            {{"ID", invoiceId},
             {"ORDEM", orderId},
             {"ENTIDADE", farm.entity},
             {"PROPRIEDADE", farm.id},
             {"NUMERO", ++pad},
             {"SERIE", "U"},
             {"EMISSAO", ora::Date{day.days - 2}},
             {"ALIQUOTA", rate},
             {"TOTAL", invoiceTotal},
             {"ICMS", invoiceIcms}});
        for (const auto& [speciesId, share] : shares)
            session_.execute(
                "INSERT INTO ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR,"
                " ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO, QUANTIDADE, VALOR) VALUES (:ID, :NOTA,"
                " :ESPECIE, :QUANTIDADE, :VALOR)",
                {{"ID", ++producerItemId_},
                 {"NOTA", invoiceId},
                 {"ESPECIE", speciesId},
                 {"QUANTIDADE", share},
                 {"VALOR", share * species(speciesId).price}});
    }

    // The slaughter lot of the order, numbered per company and day.
    if (day.days != lastLotDay_) {
        // Lot numbers restart whenever the day differs from the previous call's, so orders must be
        // written day by day for the numbers of each day to stay unique.
        std::fill(lotNumbers_.begin(), lotNumbers_.end(), 0);
        lastLotDay_ = day.days;
    }
    // The lot number comes from lotNumbers_, indexed by the company code: the first lot of company
    // 2 on a day is 1.
    long long lotId = ++lotId_;
    session_.execute(
        "INSERT INTO ZELNA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE, NUMERO_LOTE)"
        " VALUES (:ID, :EMPRESA, :DATA, :NUMERO)",
        {{"ID", lotId},
         {"EMPRESA", company.code},
         {"DATA", day},
         {"NUMERO", ++lotNumbers_[static_cast<std::size_t>(company.code)]}});
    // The weight is heads times carcass kilograms times a 90 to 110% draw, rounded to one decimal:
    // 10 × 240 × 1.05 gives 2520.0. The arroba price is the price per 15 kg: 3000 / (240 / 15)
    // gives 187.50. Each call consumes one draw, even for zero heads.
    auto writeLotPrice = [&](int speciesId, int quantity) {
        const DemoSpecies& kind = species(speciesId);
        double weight = quantity * kind.weight * random.between(90, 110) / 100.0;
        session_.execute(
            "INSERT INTO ZELNA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
            " ID_ESPECIE_GADO_NOTA, QUANTIDADE, PESO, VALOR_ARROBA) VALUES (:ID, :LOTE, :ESPECIE,"
            " :QUANTIDADE, :PESO, :ARROBA)",
            {{"ID", ++lotPriceId_},
             {"LOTE", lotId},
             {"ESPECIE", speciesId},
             {"QUANTIDADE", quantity},
             {"PESO", std::round(weight * 10) / 10},
             {"ARROBA", cents(kind.price / (kind.weight / 15))}});
    };
    // The entry invoice's issue time is drawn between minute 480 and 1020 of the slaughter day,
    // that is 08:00 to 17:00.
    for (const auto& [speciesId, quantity] : order.items)
        writeLotPrice(speciesId, quantity);

    // The entry invoice, issued on the slaughter day.
    long long entryId =
        writeEntryInvoice(company, ora::Date{day.days + random.between(8 * 60, 17 * 60) / 1440.0},
                          farm, rate, total, 0);
    // Each item records heads, unit price, their product and the order's rate against the entry
    // invoice just written.
    auto writeEntryItem = [&](int speciesId, int quantity) {
        double price = species(speciesId).price;
        session_.execute(
            "INSERT INTO ZELNA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA,"
            " SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
            " ALIQUOTA_ICMS) VALUES (:ID, :NOTA, :ESPECIE, :QUANTIDADE, :UNITARIO, :TOTAL,"
            " :ALIQUOTA)",
            {{"ID", ++entryItemId_},
             {"NOTA", entryId},
             {"ESPECIE", speciesId},
             {"QUANTIDADE", quantity},
             {"UNITARIO", price},
             {"TOTAL", quantity * price},
             {"ALIQUOTA", rate}});
    };
    for (const auto& [speciesId, quantity] : order.items)
        writeEntryItem(speciesId, quantity);
    if (order.zeroQuantityItem) {
        // Species 1 when the first item is species 2, otherwise species 2. It is written with zero
        // heads as both an entry item and a lot price, so total is unchanged.
        int missing = order.items.front().first == 2 ? 1 : 2;
        writeEntryItem(missing, 0);
        writeLotPrice(missing, 0);
    }

    // The settlement; a cancelled one first when the order was settled twice.
    auto writeSettlement = [&](bool cancelled) {
        // The draw for a generated document is taken only for interstate orders without a document
        // text, so the number of draws varies. For example, id 42 gives "GNRE 35000042".
        // Same-state settlements leave the ICMS date null, the other ICMS fields empty and the
        // origin ICMS at 0.
        long long settlementId = ++settlementId_;
        std::string document = order.document;
        if (document.empty() && interstate && random.chance(20))
            document = "GNRE " + std::to_string(35000000 + settlementId);
        session_.execute(
            "INSERT INTO ZELNA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO,"
            " VALOR_BRUTO, ICMS_ORIGEM, CANCELADO, DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS,"
            " DOCUMENTO_ICMS, CIDADE_ICMS) VALUES (:ID, :ORDEM, :DATA, :BRUTO, :ICMS_ORIGEM,"
            " :CANCELADO, :DATA_ICMS, :ESPECIE, :SERIE, :DOCUMENTO, :CIDADE)",
            {{"ID", settlementId},
             {"ORDEM", orderId},
             {"DATA", day},
             {"BRUTO", total},
             {"ICMS_ORIGEM", interstate ? producerIcms : 0.0},
             {"CANCELADO", cancelled ? 1 : 0},
             {"DATA_ICMS", interstate ? ora::Value(ora::Date{day.days - 1}) : ora::Value()},
             {"ESPECIE", interstate ? "GNRE" : ""},
             {"SERIE", interstate ? "1" : ""},
             {"DOCUMENTO", document},
             {"CIDADE", interstate ? farm.city : ""}});
        // Every settlement, cancelled or not, links the same entry invoice and slaughter lot.
        session_.execute(
            "INSERT INTO ZELNA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO,"
            " SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (:ID, :ACERTO, :NOTA, 'E')",
            {{"ID", ++settlementInvoiceId_}, {"ACERTO", settlementId}, {"NOTA", entryId}});
        session_.execute(
            "INSERT INTO ZELNA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:ACERTO, :LOTE)",
            {{"ACERTO", settlementId}, {"LOTE", lotId}});
    };
    // The cancelled settlement is written first and so takes the lower id.
    if (order.cancelledSettlement)
        writeSettlement(true);
    writeSettlement(false);
}

// The invoice is issued at 18:00 (0.75 of the day) with complement 1 and base as its total. A tax
// row of type 1 credits cents(base × rate / 100): base 1000 at 7 gives 70.00. at() throws for a
// bad farm index.
void DemoPlant::writeComplementaryInvoice(const DemoCompany& company, ora::Date day,
                                          std::size_t farmIndex, double base, double rate) {
    long long entryId =
        writeEntryInvoice(company, ora::Date{day.days + 0.75}, farms_.at(farmIndex), rate, base, 1);
    session_.execute(
        "INSERT INTO ZELNA_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (:ID, :NOTA, 1,"
        " :BASE, :ALIQUOTA, :IMPOSTO)",
        {{"ID", ++taxId_},
         {"NOTA", entryId},
         {"BASE", base},
         {"ALIQUOTA", rate},
         {"IMPOSTO", cents(base * rate / 100)}});
}

}  // namespace server
