// The invoice shapes' fixture.
#include "tests/bulletin/invoice_shapes_fixture.h"

#include "platform/db/format.h"
#include "platform/textprint/text_document.h"
#include "server/calendar.h"

// Compares all four fields with exact double equality, so expected totals in tests must equal the
// stored report values exactly.
bool operator==(const ReportLine& a, const ReportLine& b) {
    return a.heads == b.heads && a.total == b.total && a.weight == b.weight && a.credit == b.credit;
}

// gtest uses this overload to print a ReportLine as {heads, total, weight, credit} when an
// EXPECT_EQ on report lines fails.
void PrintTo(const ReportLine& line, std::ostream* out) {
    *out << "{" << line.heads << ", " << line.total << ", " << line.weight << ", " << line.credit
         << "}";
}

// Compares the five annex amounts with exact double equality. The NFE number is not part of the
// row; it is the key of the multimaps that hold rows.
bool operator==(const AnnexRow& a, const AnnexRow& b) {
    return a.base == b.base && a.icmsPago == b.icmsPago && a.operation == b.operation &&
           a.incidente == b.incidente && a.credit == b.credit;
}

void PrintTo(const AnnexRow& row, std::ostream* out) {
    *out << "{" << row.base << ", " << row.icmsPago << ", " << row.operation << ", "
         << row.incidente << ", " << row.credit << "}";
}

// Formats the five amounts in the order the printed annex columns are read, each with grouping
// separators and two decimals, so the result can be compared with the text captured from the page.
Items typedAmounts(const AnnexRow& row) {
    Items typed;
    for (double amount : {row.base, row.icmsPago, row.operation, row.incidente, row.credit})
        typed.push_back(db::FormatFloat("###,###,##0.00", amount));
    return typed;
}

// Builds the expected printed annex from the expected report rows, keyed by the same NFE number.
// For each NFE listed in complementary, the expectation holds four texts instead of five.
std::multimap<double, Items> typedAmounts(const std::multimap<double, AnnexRow>& rows,
                                          const std::set<double>& complementary) {
    std::multimap<double, Items> typed;
    for (const auto& [nfe, row] : rows) {
        Items amounts = typedAmounts(row);
        if (complementary.count(nfe) != 0)
            amounts.erase(amounts.begin() + 2);
        typed.emplace(nfe, amounts);
    }
    return typed;
}

// Produces the expected totals texts of the printed form in the shape compared with itemsOn. Heads
// are shown with no decimals, total and credit with two decimals, and weight with one, each after
// its fixed prefix.
Items typedSums(const ReportLine& line) {
    return {"18 R 10|" + db::FormatFloat("0", line.heads),
            "40 R 10|" + db::FormatFloat("###,###,##0.00", line.total),
            "52 R 10|" + db::FormatFloat("###,###,##0.0", line.weight),
            "75 R 10|" + db::FormatFloat("###,###,##0.00", line.credit)};
}

// Creates a purchase order together with its producer invoice, one order item and one producer
// item per Item, and a reception. The total is the sum of heads × price, and the producer tax is
// total × producerRate / 100. For example, 10 heads at 3900 give 39000, and a rate of 2 gives 780.
Order InvoiceShapeFixture::order(server::CivilDate day, const std::vector<Item>& items, int farm,
                                 const char* type, double producerRate) {
    const int farmer = farmerOf(farm);
    const long long id = insertOrder(dateOf(day), farmer, farm, type);
    double total = 0;
    int heads = 0;
    for (const Item& item : items) {
        total += item.heads * item.price;
        heads += item.heads;
    }
    // The producer invoice needs the summed total, so the first loop must finish before it. The
    // item loop below needs the returned producer id.
    const long long producer = insertProducerInvoice(id, farmer, farm, dateOf(day), producerRate,
                                                     total, total * producerRate / 100);
    for (const Item& item : items) {
        exec(
            "INSERT INTO ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
            " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_PAUTA)"
            " VALUES (:ID, :ORDEM, :ESPECIE, :QUANTIDADE, :VALOR, :PAUTA)",
            {{"ID", newId()},
             {"ORDEM", id},
             {"ESPECIE", item.species},
             {"QUANTIDADE", item.heads},
             {"VALOR", item.price},
             {"PAUTA", item.pauta}});
        // Each producer item is valued at heads × price, so the producer items add up to the
        // invoice total computed above.
        insertProducerItem(producer, item.species, item.heads, item.heads * item.price);
    }
    // The reception records the head count summed over all items.
    insertReception(id, dateOf(day), heads);
    return {id, farm};
}

// Inserts a settlement (ACERTO) that is not cancelled, with the given gross and origin ICMS. When
// icmsOrigem is zero, every proof column receives a default ora::Value instead of the GNRE data.
// The proof document number is the settlement id, so each proved settlement gets a distinct
// document.
long long InvoiceShapeFixture::settlement(const Order& order, server::CivilDate day, double gross,
                                          double icmsOrigem) {
    const long long id = newId();
    const bool proved = icmsOrigem != 0;
    const auto proof = [proved](const ora::Value& value) { return proved ? value : ora::Value(); };
    exec(
        "INSERT INTO ZELNA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO,"
        " VALOR_BRUTO, ICMS_ORIGEM, CANCELADO, DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS,"
        " DOCUMENTO_ICMS, CIDADE_ICMS) VALUES (:ID, :ORDEM, :DATA, :BRUTO, :ICMS, 0,"
        " :DATA_ICMS, :ESPECIE, :SERIE, :DOCUMENTO, :CIDADE)",
        {{"ID", id},
         {"ORDEM", order.id},
         {"DATA", dateOf(day)},
         {"BRUTO", gross},
         {"ICMS", icmsOrigem},
         {"DATA_ICMS", proof(dateOf(day))},
         {"ESPECIE", proof("GNRE")},
         {"SERIE", proof("1")},
         {"DOCUMENTO", proof(std::to_string(id))},
         {"CIDADE", proof("CAMPO GRANDE")}});
    return id;
}

// Creates an entry invoice and its items for the order's farm, with the literal 12 passed to both
// inserts. It returns the invoice id together with the summed heads × price, so callers can settle
// or increase a settlement by exactly that amount.
std::pair<long long, double> InvoiceShapeFixture::entryInvoice(const Order& order, ora::Date issued,
                                                               const std::vector<Item>& items) {
    double total = 0;
    for (const Item& item : items)
        total += item.heads * item.price;
    const long long entry =
        insertEntryInvoice(issued, farmerOf(order.farm), order.farm, 12, total, false);
    for (const Item& item : items)
        insertEntryItem(entry, item.species, item.heads, item.price, item.heads * item.price, 12);
    return {entry, total};
}

// Settlement, ties and lot need the ids produced by the earlier steps, so the order of calls is
// fixed. The entry invoice comes first so its total becomes the settlement's gross. The settlement
// then links to the invoice as "E" and to a newly built slaughter lot.
Delivered InvoiceShapeFixture::deliver(const Order& order, server::CivilDate day,
                                       const std::vector<Item>& items, double icmsOrigem,
                                       const std::map<int, double>& lot) {
    // Adding 0.5 day gives the invoice a time inside the delivery day. deliverAgain uses 0.6 and
    // complement uses 0.75, so invoices created on the same day get distinct, increasing issue
    // times.
    const auto [entry, total] = entryInvoice(order, ora::Date{dateOf(day).days + 0.5}, items);
    const long long settled = settlement(order, day, total, icmsOrigem);
    tieInvoice(settled, entry, "E");
    const long long lotId = slaughterLot(day, lot);
    tieLot(settled, lotId);
    return {entry, settled, lotId};
}

// The first species in ascending key order creates the lot, and each further species adds a price
// row to that lot. An empty map creates nothing and returns 0.
long long InvoiceShapeFixture::slaughterLot(server::CivilDate day,
                                            const std::map<int, double>& lot) {
    long long lotId = 0;
    for (const auto& [species, weight] : lot) {
        if (lotId == 0)
            lotId = insertLot(dateOf(day), species, 0, weight);
        else
            insertLotPrice(lotId, species, 0, weight);
    }
    return lotId;
}

// Orders and delivers one buffalo item on the given day with origin ICMS 4680, slaughtered in a
// single-species lot weighing 3000.
Delivered InvoiceShapeFixture::deliverBuffalo(server::CivilDate day) {
    const std::vector<Item> bufalo{{kBufalo, 10, 3900, 3510}};
    return deliver(order(day, bufalo), day, bufalo, 4680, {{kBufalo, 3000}});
}

// Moves part of an existing settlement into a new one tied to the same entry invoice, so the
// combined gross and ICMS stay unchanged. For example, 39000/4680 split by 13000/1560 leaves
// 26000/3120 and creates 13000/1560. The new settlement shares the delivered lot unless ownLot is
// given.
long long InvoiceShapeFixture::splitSettlement(const Order& order, const Delivered& delivered,
                                               server::CivilDate day, double gross,
                                               double icmsOrigem,
                                               const std::map<int, double>& ownLot) {
    exec(
        "UPDATE ZELNA_PEC.ACERTO SET VALOR_BRUTO = VALOR_BRUTO - :BRUTO,"
        " ICMS_ORIGEM = ICMS_ORIGEM - :ICMS WHERE ID_ACERTO = :ACERTO",
        {{"BRUTO", gross}, {"ICMS", icmsOrigem}, {"ACERTO", delivered.settlement}});
    const long long settled = settlement(order, day, gross, icmsOrigem);
    tieInvoice(settled, delivered.entry, "E");
    tieLot(settled, ownLot.empty() ? delivered.lot : slaughterLot(day, ownLot));
    return settled;
}

// Adds a second entry invoice to an existing settlement and raises its gross and ICMS by the new
// invoice total and icmsOrigem. A new lot is built and tied only when ownLot is non-empty.
// Otherwise the returned lot is the earlier one.
Delivered InvoiceShapeFixture::deliverAgain(const Order& order, const Delivered& delivered,
                                            server::CivilDate day, const std::vector<Item>& items,
                                            double icmsOrigem,
                                            const std::map<int, double>& ownLot) {
    const auto [entry, total] = entryInvoice(order, ora::Date{dateOf(day).days + 0.6}, items);
    exec(
        "UPDATE ZELNA_PEC.ACERTO SET VALOR_BRUTO = VALOR_BRUTO + :BRUTO,"
        " ICMS_ORIGEM = ICMS_ORIGEM + :ICMS WHERE ID_ACERTO = :ACERTO",
        {{"BRUTO", total}, {"ICMS", icmsOrigem}, {"ACERTO", delivered.settlement}});
    tieInvoice(delivered.settlement, entry, "E");
    long long lot = delivered.lot;
    if (!ownLot.empty()) {
        lot = slaughterLot(day, ownLot);
        tieLot(delivered.settlement, lot);
    }
    return {entry, delivered.settlement, lot};
}

// Creates a complementary entry invoice (last flag true) with the literal farmer 901 and kFarmMS.
// It also adds a tax row whose credited tax is base × 12 / 100, for example 1000 → 120. The
// invoice is tied as "C" only when a settlement is passed.
double InvoiceShapeFixture::complement(server::CivilDate day, double base,
                                       std::optional<long long> settlement) {
    const long long entry =
        insertEntryInvoice(ora::Date{dateOf(day).days + 0.75}, 901, kFarmMS, 12, base, true);
    exec(
        "INSERT INTO ZELNA_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO_ENTRADA,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA,"
        " IMPOSTO_CREDITADO) VALUES (:ID, :NOTA, 1, :BASE, 12, :IMPOSTO)",
        {{"ID", newId()}, {"NOTA", entry}, {"BASE", base}, {"IMPOSTO", base * 12 / 100}});
    if (settlement)
        tieInvoice(*settlement, entry, "C");
    // The id is returned as a double, the key type used by the annex multimaps.
    return static_cast<double>(entry);
}

// Inserts a bulletin directly for company 1, year 2025, with the grouped flag set to 1 and type
// 'P', bypassing the form.
Bulletin InvoiceShapeFixture::bulletin(server::CivilDate day, int group, int number) {
    const long long id = newId();
    exec(
        "INSERT INTO ZELNA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO,"
        " ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE) VALUES (:ID, 1, :DATA,"
        " :NUMERO, 2025, :GRUPO, 1, 'P')",
        {{"ID", id}, {"DATA", dateOf(day)}, {"NUMERO", number}, {"GRUPO", group}});
    return {static_cast<double>(id), day, group};
}

// number is advanced once per bulletin inserted, so the caller's counter always ends one past the
// last number used. Only the bovine bulletin is returned, even when a buffalo bulletin and
// delivery are created beside it.
Bulletin InvoiceShapeFixture::bovineBulletin(server::CivilDate day, int& number,
                                             bool buffaloBesides) {
    Bulletin bovinos = bulletin(day, kBovinos, number++);
    if (buffaloBesides) {
        bulletin(day, kBubalinos, number++);
        deliverBuffalo(day);
    }
    return bovinos;
}

// Runs the report procedure, which commits, and then reads back only the lines of this bulletin
// for the given state. Lines are ordered by report row id.
std::vector<ReportLine> InvoiceShapeFixture::reportSection(const Bulletin& b, const char* place) {
    exec(
        "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:B, :D, 1, :G, :A, :T);"
        " COMMIT; END;",
        {{"B", b.id}, {"D", dateOf(b.day)}, {"G", b.group}, {"A", b.grouped}, {"T", b.type}});
    auto rows = session().execute(
        "SELECT QUANTIDADE, VALOR_TOTAL, PESO, VALOR_CREDITO FROM ZELNA_PEC.REL_BOLETIM_ABATE"
        " WHERE ID_BOLETIM_ABATE = :B AND LOCALIDADE_UF = :L ORDER BY ID_REL_BOLETIM_ABATE",
        {{"B", b.id}, {"L", place}});
    std::vector<ReportLine> lines;
    while (rows->next())
        lines.push_back({rows->value(0).number(), rows->value(1).number(), rows->value(2).number(),
                         rows->value(3).number()});
    return lines;
}

// Runs the annex procedure for 'SP' and reads every annex row of the bulletin. NVL turns a missing
// operation value into 0. The multimap keeps rows with equal NFE numbers in the order they were
// read, since emplace inserts at the end of the equal range.
std::multimap<double, AnnexRow> InvoiceShapeFixture::reportAnnex(const Bulletin& b) {
    exec(
        "BEGIN ZELNA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:B, :D, 1, :G, 'SP', :A, :T);"
        " COMMIT; END;",
        {{"B", b.id}, {"D", dateOf(b.day)}, {"G", b.group}, {"A", b.grouped}, {"T", b.type}});
    auto rows = session().execute(
        "SELECT NUMERO_NFE, BASE_CALCULO, ICMS_PAGO, NVL(VALOR_OPERACAO, 0), ICMS_INCIDENTE,"
        " CONTA_GRAFICA FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :B"
        " ORDER BY ID_REL_DEMONSTRATIVO_ICMS",
        {{"B", b.id}});
    std::multimap<double, AnnexRow> annex;
    while (rows->next())
        annex.emplace(
            rows->value(0).number(),
            AnnexRow{rows->value(1).number(), rows->value(2).number(), rows->value(3).number(),
                     rows->value(4).number(), rows->value(5).number()});
    return annex;
}

// Reads the caller-named column as text for every annex row of the bulletin, in report order.
std::vector<std::string> InvoiceShapeFixture::annexTexts(const Bulletin& b,
                                                         const std::string& column) {
    auto texts = session().execute("SELECT " + column +
                                       " FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE"
                                       " ID_BOLETIM_ABATE = :B ORDER BY ID_REL_DEMONSTRATIVO_ICMS",
                                   {{"B", b.id}});
    std::vector<std::string> found;
    while (texts->next())
        found.emplace_back(texts->value(0).text());
    return found;
}

void InvoiceShapeFixture::makeCurrent(const Bulletin& b) {
    if (!window) {
        openWindow(b.day);
        robot.click(window.get(), "CheckBox1");
    }
    robot.choose(window.get(), "RadioGroup1", "Todos");
    const QString shown = QString::fromStdString(server::formatDate(dateOf(b.day)));
    listPeriod(shown, shown);
    const std::vector<std::string> ids = listed("ID_BOLETIM_ABATE");
    // Listed ids come back as text, so they are converted before being compared with the double
    // id.
    for (std::size_t row = 0; row < ids.size(); ++row)
        if (std::stod(ids[row]) == b.id) {
            robot.chooseInGrid(window.get(), "DBGrid1", static_cast<int>(row), 0);
            return;
        }
    ADD_FAILURE() << "bulletin " << b.id << " not listed";
}

// Replaces the preview hook to capture the printed document instead of showing it. It then clears
// the hook so later prints do not write into this function's expired local. An empty string means
// nothing was printed.
std::string InvoiceShapeFixture::typedForm(const Bulletin& b) {
    makeCurrent(b);
    std::optional<textprint::TextDocument> typed;
    window->RDprint1.showPreview = [&typed](const textprint::TextDocument& document,
                                            const textprint::TRDprint&) { typed = document; };
    robot.click(window.get(), "B_ImprimeBoletim");
    window->RDprint1.showPreview = {};
    return typed ? listing(*typed) : std::string();
}

// Captures the printed annex from its first page only. A page line counts as a data row only if it
// has an item at column 126, whose text becomes the row key. Texts at the five amount columns are
// then collected in page item order.
std::multimap<double, Items> InvoiceShapeFixture::typedAnnex(const Bulletin& b) {
    makeCurrent(b);
    std::optional<textprint::TextDocument> typed;
    window->RDprint2.showPreview = [&typed](const textprint::TextDocument& document,
                                            const textprint::TRDprint&) { typed = document; };
    robot.click(window.get(), "B_ImprimeDemonstrativo");
    window->RDprint2.showPreview = {};
    std::multimap<double, Items> annex;
    if (!typed)
        return annex;
    std::map<int, std::pair<double, Items>> lines;
    for (const textprint::TextItem& item : typed->pages().front().items)
        if (item.column == 126)
            lines[item.line].first = item.text.toDouble();
    // A second pass is needed because a line's amount items may come before its key item in the
    // page's item list.
    for (const textprint::TextItem& item : typed->pages().front().items)
        if (lines.count(item.line) &&
            (item.column == 91 || item.column == 120 || item.column == 162 || item.column == 185 ||
             item.column == 208))
            lines[item.line].second.push_back(item.text.toStdString());
    // The map iterates lines in ascending order, so rows with equal keys keep their top-to-bottom
    // order.
    for (const auto& [line, row] : lines)
        annex.emplace(row.first, row.second);
    return annex;
}

// Checks the same bulletin through the stored report and through the printed form's totals line.
// SCOPED_TRACE labels any failure with the bulletin's type, group and day.
void InvoiceShapeFixture::expectSectionOnBothRoads(const Bulletin& b,
                                                   const std::vector<ReportLine>& lines,
                                                   const Items& sums) {
    SCOPED_TRACE("bulletin " + b.type + std::to_string(b.group) + " of " +
                 server::formatDate(dateOf(b.day)));
    EXPECT_EQ(reportSection(b), lines);
    EXPECT_EQ(itemsOn(typedForm(b), 1, 70), sums);
}

// NFE numbers in untyped are expected to print without the operation value.
void InvoiceShapeFixture::expectAnnexOnBothRoads(const Bulletin& b,
                                                 const std::multimap<double, AnnexRow>& annex,
                                                 const std::set<double>& untyped) {
    SCOPED_TRACE("bulletin " + b.type + std::to_string(b.group) + " of " +
                 server::formatDate(dateOf(b.day)));
    EXPECT_EQ(reportAnnex(b), annex);
    EXPECT_EQ(typedAnnex(b), typedAmounts(annex, untyped));
}

// Drives the form to create a bulletin. The grouping checkbox is clicked only when its state
// differs from grouped. The new bulletin is found as the highest id for that day and type:
// "Próprio" maps to "P", and any other type to "T". If none is found, a failure is recorded and id
// 0 is returned.
Bulletin InvoiceShapeFixture::generate(server::CivilDate day, const char* type, bool grouped) {
    if (!window) {
        openWindow(day);
        robot.click(window.get(), "CheckBox1");
    }
    robot.choose(window.get(), "RadioGroup1", type);
    const QString shown = QString::fromStdString(server::formatDate(dateOf(day)));
    listPeriod(shown, shown);
    if (window->ChkBxGerarPorGrupoEspecie->isChecked() != grouped)
        robot.click(window.get(), "ChkBxGerarPorGrupoEspecie");
    robot.click(window.get(), "B_Novo");
    const std::string own = std::string(type) == "Próprio" ? "P" : "T";
    const ora::Value id = scalar(
        "SELECT MAX(ID_BOLETIM_ABATE) FROM ZELNA_PEC.BOLETIM_ABATE WHERE DATA = :D"
        " AND TIPO_ABATE = :T",
        {{"D", dateOf(day)}, {"T", own}});
    EXPECT_FALSE(id.isNull());
    return {id.isNull() ? 0 : id.number(), day, kBovinos, own, grouped ? 1 : 0};
}

// NVL gives rows with no type "P" and rows with no grouping flag 0.
std::vector<Bulletin> InvoiceShapeFixture::bulletinsOf(server::CivilDate day) {
    auto rows = session().execute(
        "SELECT ID_BOLETIM_ABATE, ID_GRUPO_ESPECIE, NVL(TIPO_ABATE, 'P'),"
        " NVL(AGRUPADO_GRUPO_ESPECIE, 0) FROM ZELNA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1"
        " AND DATA = :D ORDER BY ID_BOLETIM_ABATE",
        {{"D", dateOf(day)}});
    std::vector<Bulletin> found;
    while (rows->next())
        found.push_back({rows->value(0).number(), day, static_cast<int>(rows->value(1).number()),
                         std::string(rows->value(2).text()),
                         static_cast<int>(rows->value(3).number())});
    return found;
}

// The Yes answer is queued before clicking delete, so the confirmation shown by the delete is
// answered automatically.
void InvoiceShapeFixture::remove(const Bulletin& b) {
    makeCurrent(b);
    robot.answerNextMessage(ui::mrYes);
    robot.click(window.get(), "B_Exclui");
}
