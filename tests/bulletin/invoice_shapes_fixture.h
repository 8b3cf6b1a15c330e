// The invoice shapes' fixture: the rows a plant writes for a delivery (a purchase order of the MS
// farm of the text form's fixture with one producer invoice of all its heads at 12 %, its entry
// invoice, settlement and slaughter lot), the settlement split in two, complementary invoices,
// bulletins written or generated through the window, and what both printing roads give for a
// bulletin: the report rows and statement rows the server writes for the layouts, and the text
// forms the window types. MS has a 5 % schedule discount and schedule values of 3.780 for BOI,
// 3.510 for BÚFALO and 342 for OVELHA.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/bulletin/text_form_fixture.h"

inline constexpr int kBoi = 1;
inline constexpr int kBufalo = 7;
inline constexpr int kOvelha = 10;
inline constexpr int kBovinos = 1;
inline constexpr int kBubalinos = 2;
inline constexpr int kOvinos = 3;

struct Item {
    int species;
    int heads;
    double price;  // per head
    double pauta;  // the order item's schedule value per head
};

// A line of a section of the report rows.
struct ReportLine {
    double heads, total, weight, credit;
};

bool operator==(const ReportLine& a, const ReportLine& b);
void PrintTo(const ReportLine& line, std::ostream* out);

// A row of the annex: column A's base and ICMS paid, the entry invoice's operation value, column
// B's ICMS it bears and column C's credit.
struct AnnexRow {
    double base, icmsPago, operation, incidente, credit;
};

bool operator==(const AnnexRow& a, const AnnexRow& b);
void PrintTo(const AnnexRow& row, std::ostream* out);

using Items = std::vector<std::string>;

// The row's amounts as the statement's text form types them; the rows', by entry invoice.
Items typedAmounts(const AnnexRow& row);
std::multimap<double, Items> typedAmounts(const std::multimap<double, AnnexRow>& rows);

// A purchase order and its farm.
struct Order {
    long long id;
    int farm;
};

// What a delivery writes: the entry invoice, its settlement and the slaughter lot.
struct Delivered {
    long long entry, settlement, lot;
    // The entry invoice's number, which is its id.
    double nfe() const { return static_cast<double>(entry); }
};

struct Bulletin {
    double id;
    server::CivilDate day;
    int group;
    std::string type = "P";
};

class InvoiceShapeFixture : public TextFormFixture {
  protected:
    // An entry invoice of the order's farm issued then with its items at 12 %; returns it and
    // its value.
    std::pair<long long, double> entryInvoice(const Order& order, ora::Date issued,
                                              const std::vector<Item>& items);
    // A purchase order of the farm (of MS unless told) slaughtered from `day`, with its items,
    // its reception and one producer invoice of all its heads at 12 %.
    Order order(server::CivilDate day, const std::vector<Item>& items, int farm = kFarmMS,
                const char* type = "P");
    // A settlement of the order of that gross value and ICMS paid at origin, whose proof (a GNRE
    // numbered as the settlement) it records when some ICMS was paid.
    long long settlement(const Order& order, server::CivilDate day, double gross,
                         double icmsOrigem);
    // An entry invoice of the order issued on `day` with its items at 12 %, from the order's
    // farm, settled by one settlement of its value with that ICMS paid at origin, whose
    // slaughter lot weighs what `lot` gives for each species.
    Delivered deliver(const Order& order, server::CivilDate day, const std::vector<Item>& items,
                      double icmsOrigem, const std::map<int, double>& lot);
    // A slaughter lot of the day weighing what `lot` gives for each species.
    long long slaughterLot(server::CivilDate day, const std::map<int, double>& lot);
    // A buffalo order of the day, delivered: 10 BÚFALO at 3.900 (39.000), 4.680 paid at origin,
    // a lot of 3.000 kg.
    Delivered deliverBuffalo(server::CivilDate day);
    // Splits the delivered invoice's settlement in two: a second valid settlement, of the order
    // given (the invoice's own or another), takes that gross value and ICMS paid at origin from
    // the first and ties the invoice and its lot, or a slaughter lot of its own weighing what
    // `ownLot` gives for each species when that gives any.
    long long splitSettlement(const Order& order, const Delivered& delivered, server::CivilDate day,
                              double gross, double icmsOrigem,
                              const std::map<int, double>& ownLot = {});
    // A further entry invoice of the delivered order issued on `day` with its items at 12 %,
    // tied to the delivered settlement, which takes its value and that ICMS paid at origin
    // besides: the order delivered on several invoices and settled once. The settlement ties a
    // slaughter lot of the day weighing what `ownLot` gives for each species when that gives any.
    Delivered deliverAgain(const Order& order, const Delivered& delivered, server::CivilDate day,
                           const std::vector<Item>& items, double icmsOrigem,
                           const std::map<int, double>& ownLot = {});
    // A complementary entry invoice of the MS farm issued on `day` with its ICMS tax entry at
    // 12 % on `base`, tied to the settlement when one is given. Returns its number.
    double complement(server::CivilDate day, double base, std::optional<long long> settlement);
    // A grouped own-slaughter bulletin of company 1 of the day and species group.
    Bulletin bulletin(server::CivilDate day, int group, int number);
    // A grouped bovine bulletin of the day numbered `number` (the next number given next), and,
    // when asked, a buffalo bulletin besides with a buffalo order delivered: the day then has two
    // bulletins.
    Bulletin bovineBulletin(server::CivilDate day, int& number, bool buffaloBesides);
    // The bulletin's report rows of section I ('DE') or III ('FE'), written by the server (the
    // first time) as the layout print has it write them.
    std::vector<ReportLine> reportSection(const Bulletin& b, const char* place = "FE");
    // The bulletin's annex rows by entry invoice number, in the order the server wrote them as
    // the layout print has it write them (the first time).
    std::multimap<double, AnnexRow> reportAnnex(const Bulletin& b);
    // A column of the bulletin's annex rows (the proofs' DOCUMENTO_ICMS or ESPECIE_ICMS), in the
    // order the server wrote them.
    std::vector<std::string> annexTexts(const Bulletin& b, const std::string& column);
    // The window on the bulletin's day with every type listed and the bulletin current, its
    // prints on the text forms.
    void makeCurrent(const Bulletin& b);
    // The bulletin's text form, as "listing" writes it.
    std::string typedForm(const Bulletin& b);
    // The bulletin's statement on its text form: the amounts of each entry invoice's row (base,
    // A, operation, B, C, as typed), by its number, in the order of the lines.
    std::multimap<double, Items> typedAnnex(const Bulletin& b);
    // Generates the day's bulletin of the slaughter type ("Próprio" or "Terceiro") through the
    // window's "&Gerar", grouped by species group, and returns it: the day slaughters bovines.
    Bulletin generate(server::CivilDate day, const char* type);
    // The bulletins of the day, in the order they were generated.
    std::vector<Bulletin> bulletinsOf(server::CivilDate day);
    // Deletes the bulletin through the window's "&Exclui", answering its question Yes.
    void remove(const Bulletin& b);
};
