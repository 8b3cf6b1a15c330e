// The text form's fixture on the demo plant.
#include "tests/bulletin/text_form_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/db/field.h"

namespace {

// A farm's owner (an entity the constructor also writes as supplier), its state and the postal
// code stored on the farm row.
struct Farm {
    int entity;
    const char* uf;
    const char* postalCode;
};

// Keyed by farm id: the SP, MS and BA farms belong to farmer 901 and the MT farm to farmer 902;
// only BA's postal code gets its city and CEP rows in the constructor.
const std::map<int, Farm> kFarms = {{kFarmSP, {901, "SP", "19010000"}},
                                    {kFarmMS, {901, "MS", "79002000"}},
                                    {kFarmMT, {902, "MT", "78005000"}},
                                    {kFarmBA, {901, "BA", "47800000"}}};

// Rounds to two decimals with std::round, halves away from zero: 123.456 → 12345.6 → 12346 →
// 123.46.
double cents(double value) {
    return std::round(value * 100) / 100;
}

}  // namespace

// Connects before any insert; the farmers, suppliers, farms and the long-named species written
// here are what write() and its helpers refer to by id.
TextFormFixture::TextFormFixture() {
    connect();
    // A city and postal code row for the BA farm's postal code 47800000.
    exec(
        "INSERT INTO ZELNA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF) VALUES (2903201, "
        "'BARREIRAS', 'BA')");
    exec(
        "INSERT INTO ZELNA_FIN.CEP (CEP, CODIGO_CIDADE, LOGRADOURO) VALUES ('47800000', "
        "2903201, 'ESTRADA MUNICIPAL')");
    // Both farmers share one CPF; 902 gets REGIME_ESPECIAL 1 and its own name, 901 gets 0.
    for (int entity : {901, 902}) {
        exec(
            "INSERT INTO ZELNA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, REGIME_ESPECIAL)"
            " VALUES (:ID, :NOME, '00000000191', :REGIME)",
            {{"ID", entity},
             {"NOME", entity == 901 ? "PECUARISTA DO FORMULARIO" : "PECUARISTA ESPECIAL"},
             {"REGIME", entity == 902 ? 1 : 0}});
        // The supplier code equals the entity id, which lets insertEntryInvoice pass the farmer's
        // entity as CODIGO_FORNECEDOR.
        exec("INSERT INTO ZELNA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (:ID, :ID)",
             {{"ID", entity}});
    }
    // One farm row per kFarms entry with its owner and postal code; name and producer registration
    // are the same for all.
    for (const auto& [id, farm] : kFarms)
        exec(
            "INSERT INTO ZELNA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME,"
            " CEP, INSCRICAO_PRODUTOR) VALUES (:ID, :ENTIDADE, 'FAZENDA DO FORMULARIO', :CEP,"
            " '999999')",
            {{"ID", id}, {"ENTIDADE", farm.entity}, {"CEP", farm.postalCode}});
    // The species is put in group 1, the group write() gives each bulletin.
    exec(
        "INSERT INTO ZELNA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE, DESCRICAO)"
        " VALUES (:ID, 1, 'BOI CASTRADO PESADO')",
        {{"ID", kLongNamedSpecies}});
}

// std::map::at throws std::out_of_range for a farm not in kFarms.
int TextFormFixture::farmerOf(int farm) {
    return kFarms.at(farm).entity;
}

void TextFormFixture::write(const FormBulletin& bulletin) {
    const ora::Date day = dateOf(bulletin.day);
    // The bulletin id comes from the same counter as newId(), so it never collides with the ids of
    // the rows written after it.
    const ora::Value id = ++nextId_;
    // Company 1, group 1, type 'P' and a zero balance to the next bulletin; the outputs and the
    // observation are stored as the bulletin gives them.
    exec(
        "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO,"
        " ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE, SALDO_PROXIMO_BOLETIM,"
        " QTDE_SAIDA_EMPE, DESCRICAO_SAIDA1, QUANTIDADE_SAIDA1, DESCRICAO_SAIDA2,"
        " QUANTIDADE_SAIDA2, OBSERVACAO) VALUES (:ID, 1, :DATA, :NUMERO, :ANO, 1, 1, 'P', 0,"
        " :EMPE, :DESCRICAO1, :QUANTIDADE1, :DESCRICAO2, :QUANTIDADE2, :OBSERVACAO)",
        {{"ID", id},
         {"DATA", day},
         {"NUMERO", bulletin.number},
         {"ANO", bulletin.day.year},
         {"EMPE", bulletin.saidaEmPe},
         {"DESCRICAO1", bulletin.descricaoSaida1},
         {"QUANTIDADE1", bulletin.quantidadeSaida1},
         {"DESCRICAO2", bulletin.descricaoSaida2},
         {"QUANTIDADE2", bulletin.quantidadeSaida2},
         {"OBSERVACAO", bulletin.observation}});
    // The previous bulletin is dated one day earlier, numbered one less in the same year, and
    // holds only the balance it carries forward.
    if (bulletin.previousBalance)
        exec(
            "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO,"
            " ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE, SALDO_PROXIMO_BOLETIM)"
            " VALUES (:ID, 1, :DATA, :NUMERO, :ANO, 1, 1, 'P', :SALDO)",
            {{"ID", ++nextId_},
             {"DATA", ora::Date{day.days - 1}},
             {"NUMERO", bulletin.number - 1},
             {"ANO", bulletin.day.year},
             {"SALDO", *bulletin.previousBalance}});
    // Writes each certificate under this bulletin's id; section II rows get TIPO 1 and section IV
    // rows TIPO 0.
    const auto certify = [&](const std::vector<FormCertificate>& certificates, int tipo) {
        for (const FormCertificate& certificate : certificates)
            exec(
                "INSERT INTO ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO,"
                " ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO) VALUES (:ID,"
                " :BOLETIM, :NUMERO, :UF, :VALOR, :TIPO)",
                {{"ID", ++nextId_},
                 {"BOLETIM", id},
                 {"NUMERO", certificate.number},
                 {"UF", certificate.uf},
                 {"VALOR", certificate.value},
                 {"TIPO", tipo}});
    };
    certify(bulletin.sectionII, 1);
    certify(bulletin.sectionIV, 0);

    // Each source row becomes its own purchase order with reception, producer invoice and item,
    // slaughter lot, entry invoice and item, and a settlement tied to the entry invoice and lot;
    // each insert takes ids returned by the ones before it, so this order is needed.
    for (const FormRow& row : bulletin.rows) {
        const Farm& farm = kFarms.at(row.farm);
        // A row of no heads carries its whole value in price: 10 heads at 3000 give 30000, 0 heads
        // at 500 give 500; at rate 12, 30000 gives ICMS 3600.
        const double total = row.heads > 0 ? row.heads * row.price : row.price;
        const double icms = cents(total * row.rate / 100);
        // Any farm outside SP counts as interstate; only then does the settlement carry the ICMS
        // as ICMS_ORIGEM, otherwise 0.
        const bool interstate = std::string(farm.uf) != "SP";
        const long long order = insertOrder(day, farm.entity, row.farm);
        insertReception(order, day, row.heads);
        const long long producerInvoice =
            insertProducerInvoice(order, farm.entity, row.farm, day, row.rate, total, icms);
        insertProducerItem(producerInvoice, row.species, row.heads, total);
        const long long lot = insertLot(day, row.species, row.heads, row.weight);
        // Dated half a day after `day` and written as not complementary.
        const long long entry = insertEntryInvoice(ora::Date{day.days + 0.5}, farm.entity, row.farm,
                                                   row.rate, total, false);
        insertEntryItem(entry, row.species, row.heads, row.price, total, row.rate);
        const long long settlement = newId();
        exec(
            "INSERT INTO ZELNA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO,"
            " VALOR_BRUTO, ICMS_ORIGEM, CANCELADO) VALUES (:ID, :ORDEM, :DATA, :BRUTO, :ICMS, 0)",
            {{"ID", settlement},
             {"ORDEM", order},
             {"DATA", day},
             {"BRUTO", total},
             {"ICMS", interstate ? icms : 0.0}});
        // Tied with type 'E', the kind for an entry invoice that is not complementary.
        tieInvoice(settlement, entry, "E");
        tieLot(settlement, lot);
    }
}

long long TextFormFixture::insertOrder(ora::Date slaughter, int entity, int farm,
                                       const char* type) {
    // Issued three days before slaughter; farm and farmer are stored as given, not checked against
    // kFarms.
    const long long id = newId();
    exec(
        "INSERT INTO ZELNA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
        " DATA_EMISSAO, DATA_ABATE, TIPO_ABATE, ID_ENTIDADE, ID_PROPRIEDADE_RURAL) VALUES"
        " (:ID, 1, :EMISSAO, :ABATE, :TIPO, :ENTIDADE, :FAZENDA)",
        {{"ID", id},
         {"EMISSAO", ora::Date{slaughter.days - 3}},
         {"ABATE", slaughter},
         {"TIPO", type},
         {"ENTIDADE", entity},
         {"FAZENDA", farm}});
    return id;
}

void TextFormFixture::insertReception(long long order, ora::Date slaughter, int heads) {
    // Received one day before slaughter, so reception, producer invoice and order precede the
    // slaughter day by 1, 2 and 3 days.
    exec(
        "INSERT INTO ZELNA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
        " DATA_RECEBIMENTO, QUANTIDADE) VALUES (:ID, :ORDEM, :DATA, :QUANTIDADE)",
        {{"ID", newId()},
         {"ORDEM", order},
         {"DATA", ora::Date{slaughter.days - 1}},
         {"QUANTIDADE", heads}});
}

long long TextFormFixture::insertProducerInvoice(long long order, int entity, int farm,
                                                 ora::Date slaughter, double rate, double total,
                                                 double icms) {
    // The invoice is numbered id - 800000, so an id of 900007 gives number 100007.
    const long long id = newId();
    exec(
        "INSERT INTO ZELNA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR,"
        " ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, ID_PROPRIEDADE_RURAL, NUMERO_NOTA_FISCAL_PRODUTOR,"
        " SERIE, DATA_EMISSAO, ALIQUOTA_ICMS, VALOR_TOTAL, VALOR_ICMS) VALUES (:ID, :ORDEM,"
        " :ENTIDADE, :FAZENDA, :NUMERO, 'U', :EMISSAO, :ALIQUOTA, :TOTAL, :ICMS)",
        {{"ID", id},
         {"ORDEM", order},
         {"ENTIDADE", entity},
         {"FAZENDA", farm},
         {"NUMERO", id - 800000},
         {"EMISSAO", ora::Date{slaughter.days - 2}},
         {"ALIQUOTA", rate},
         {"TOTAL", total},
         {"ICMS", icms}});
    return id;
}

void TextFormFixture::insertProducerItem(long long invoice, int species, int heads, double value) {
    exec(
        "INSERT INTO ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR,"
        " ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO, QUANTIDADE, VALOR) VALUES (:ID, :NOTA,"
        " :ESPECIE, :QUANTIDADE, :VALOR)",
        {{"ID", newId()},
         {"NOTA", invoice},
         {"ESPECIE", species},
         {"QUANTIDADE", heads},
         {"VALOR", value}});
}

long long TextFormFixture::insertLot(ora::Date day, int species, int heads, double weight) {
    const long long lot = newId();
    // The lot number is id - 900000, so a lot with id 900007 is lot 7; the lot gets its first
    // price row at once.
    exec(
        "INSERT INTO ZELNA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE,"
        " NUMERO_LOTE) VALUES (:ID, 1, :DATA, :NUMERO)",
        {{"ID", lot}, {"DATA", day}, {"NUMERO", lot - 900000}});
    insertLotPrice(lot, species, heads, weight);
    return lot;
}

void TextFormFixture::insertLotPrice(long long lot, int species, int heads, double weight) {
    // Every price row is valued at 300 per arroba; only species, heads and weight vary.
    exec(
        "INSERT INTO ZELNA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
        " ID_ESPECIE_GADO_NOTA, QUANTIDADE, PESO, VALOR_ARROBA) VALUES (:ID, :LOTE, :ESPECIE,"
        " :QUANTIDADE, :PESO, 300)",
        {{"ID", newId()},
         {"LOTE", lot},
         {"ESPECIE", species},
         {"QUANTIDADE", heads},
         {"PESO", weight}});
}

long long TextFormFixture::insertEntryInvoice(ora::Date issued, int entity, int farm, double rate,
                                              double total, bool complementary) {
    const long long entry = newId();
    // The invoice number equals its sequential id, in series '1'; COMPLEMENTO stores the flag as 1
    // or 0.
    exec(
        "INSERT INTO ZELNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,"
        " NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL,"
        " ALIQUOTA_ICMS, VALOR_TOTAL, COMPLEMENTO) VALUES (:ID, 1, :NUMERO, '1', :EMISSAO,"
        " :FORNECEDOR, :FAZENDA, :ALIQUOTA, :TOTAL, :COMPLEMENTO)",
        {{"ID", entry},
         {"NUMERO", entry},
         {"EMISSAO", issued},
         {"FORNECEDOR", entity},
         {"FAZENDA", farm},
         {"ALIQUOTA", rate},
         {"TOTAL", total},
         {"COMPLEMENTO", complementary ? 1 : 0}});
    return entry;
}

void TextFormFixture::insertEntryItem(long long invoice, int species, int heads, double price,
                                      double total, double rate) {
    // For a row of no heads write() passes the row's whole value as both unit price and total.
    exec(
        "INSERT INTO ZELNA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA,"
        " SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
        " ALIQUOTA_ICMS) VALUES (:ID, :NOTA, :ESPECIE, :QUANTIDADE, :UNITARIO, :TOTAL,"
        " :ALIQUOTA)",
        {{"ID", newId()},
         {"NOTA", invoice},
         {"ESPECIE", species},
         {"QUANTIDADE", heads},
         {"UNITARIO", price},
         {"TOTAL", total},
         {"ALIQUOTA", rate}});
}

void TextFormFixture::tieInvoice(long long settlement, long long invoice, const char* type) {
    // The type marks how the invoice settles; write() passes 'E'.
    exec(
        "INSERT INTO ZELNA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO,"
        " SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (:ID, :ACERTO, :NOTA, :TIPO)",
        {{"ID", newId()}, {"ACERTO", settlement}, {"NOTA", invoice}, {"TIPO", type}});
}

void TextFormFixture::tieLot(long long settlement, long long lot) {
    // ACERTO_LOTE has no id of its own: one row per settlement and lot pair.
    exec("INSERT INTO ZELNA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (:ACERTO, :LOTE)",
         {{"ACERTO", settlement}, {"LOTE", lot}});
}

textprint::TextDocument TextFormFixture::print(server::CivilDate day) {
    // The day in the window's own format, used as both ends of the listed period when the window
    // is open already.
    const QString shown = QString::fromStdString(server::formatDate(dateOf(day)));
    // The first print opens the window on the day and clicks CheckBox1, the layout box; later
    // prints only relist the period, so the box keeps its state.
    if (!window) {
        openWindow(day);
        robot.click(window.get(), "CheckBox1");
    } else {
        listPeriod(shown, shown);
    }
    std::optional<textprint::TextDocument> typed;
    // The hook captures the local `typed` by reference, so it is cleared right after the click,
    // before `typed` goes out of scope.
    window->RDprint1.showPreview = [&](const textprint::TextDocument& document,
                                       const textprint::TRDprint&) { typed = document; };
    robot.click(window.get(), "B_ImprimeBoletim");
    window->RDprint1.showPreview = {};
    robot.check();
    // An empty optional means the click reached no preview call.
    if (!typed)
        throw std::runtime_error("the text form reached no preview");
    return *typed;
}

std::string TextFormFixture::listing(const textprint::TextDocument& document) {
    std::ostringstream out;
    for (std::size_t page = 0; page < document.pages().size(); ++page) {
        out << "== page " << page + 1 << "\n";
        std::vector<textprint::TextItem> items = document.pages()[page].items;
        // stable_sort keeps items that share line and column in the order they were typed.
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return std::pair(a.line, a.column) < std::pair(b.line, b.column);
        });
        for (const textprint::TextItem& item : items) {
            // Empty texts are skipped, so blank items never show.
            if (item.text.isEmpty())
                continue;
            char place[32];
            std::snprintf(place, sizeof place, "%02d %02d %c %02d|", item.line, item.column,
                          item.align == textprint::Align::Left ? 'L' : 'R',
                          static_cast<int>(document.pitchOf(item)));
            out << place << item.text.toStdString() << "\n";
        }
    }
    return out.str();
}

std::vector<std::string> TextFormFixture::itemsOn(const std::string& listing, int page, int line) {
    std::vector<std::string> found;
    std::istringstream in(listing);
    int current = 0;
    char prefix[4];
    // The prefix is the two-digit line and a blank, e.g. "07 "; a listed item starting with it
    // stands on that form line.
    std::snprintf(prefix, sizeof prefix, "%02d ", line);
    for (std::string text; std::getline(in, text);) {
        // A page header sets the current page; lines before any header count as page 0, which
        // callers never ask for since pages start at 1.
        if (text.rfind("== page ", 0) == 0)
            current = std::stoi(text.substr(8));
        else if (current == page && text.rfind(prefix, 0) == 0)
            found.push_back(text.substr(3));
    }
    return found;
}
