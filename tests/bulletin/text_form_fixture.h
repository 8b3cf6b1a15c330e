// The bulletin's text form on the demo plant: small bulletins of company 1 written row by row on
// days the demo leaves empty (from March 2025 on), each source row a purchase order of its own
// with its producer invoice, slaughter lot, entry invoice and settlement, so that every value the
// form prints is known; the print run through the window's button with the layout box
// unchecked; and the typed document written out item by item for comparison.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/textprint/text_document.h"
#include "tests/bulletin/bulletin_detail_fixture.h"

// Farms of the fixture's farmers: 901 (regular) in SP, MS and BA (whose state has no purchase
// schedule), 902 (special tax regime) in MT.
inline constexpr int kFarmSP = 901;
inline constexpr int kFarmMS = 902;
inline constexpr int kFarmMT = 903;
inline constexpr int kFarmBA = 904;
// A bovine species of a name longer than the form's 12 characters.
inline constexpr int kLongNamedSpecies = 901;  // "BOI CASTRADO PESADO"

struct FormRow {
    int farm;
    int species;
    int heads;
    double price;   // per head; for a row of no heads, the item's whole value
    double weight;  // of the slaughter lot's price row
    double rate;    // of the entry and producer invoices
};

struct FormCertificate {
    std::string number, uf;
    double value;
};

struct FormBulletin {
    server::CivilDate day;
    int number = 200;
    std::vector<FormRow> rows;  // sections I and III by the farm's state
    std::vector<FormCertificate> sectionII, sectionIV;
    ora::Value saidaEmPe, descricaoSaida1, quantidadeSaida1, descricaoSaida2, quantidadeSaida2;
    std::string observation;
    // The previous bulletin of the series (number - 1) and its balance, when there is one.
    std::optional<ora::Value> previousBalance;
};

class TextFormFixture : public BulletinDetailFixture {
  protected:
    TextFormFixture();

    // Writes the bulletin, its source rows and its certificates.
    void write(const FormBulletin& bulletin);
    // Opens the window on the day (unless it shows that day already), unchecks "Imprime Layout
    // Formulário", presses "Imprimir &Boletim" and returns the document the preview got.
    textprint::TextDocument print(server::CivilDate day);

    // Every page as "== page N" and one line per visible item, by line and column:
    // "LL CC A PP|text" with A the alignment (L or R) and PP the pitch (10 or 17).
    static std::string listing(const textprint::TextDocument& document);
    // The listing's items of one page (from 1) that stand on that line of the form, as
    // "CC A PP|text".
    static std::vector<std::string> itemsOn(const std::string& listing, int page, int line);

    // The rows of a purchase order and of what settles it, one table each as the plant writes
    // them; each returns the id of its row where other rows refer to it.
    // An order of the farmer's farm for own slaughter ('P') or for others ('T'), issued three
    // days before `slaughter`.
    long long insertOrder(ora::Date slaughter, int entity, int farm, const char* type = "P");
    // The order's heads received the day before `slaughter`.
    void insertReception(long long order, ora::Date slaughter, int heads);
    // A producer invoice of the order, series 'U', issued two days before `slaughter`.
    long long insertProducerInvoice(long long order, int entity, int farm, ora::Date slaughter,
                                    double rate, double total, double icms);
    void insertProducerItem(long long invoice, int species, int heads, double value);
    // A slaughter lot of the day with the price row of one species.
    long long insertLot(ora::Date day, int species, int heads, double weight);
    // A further price row of the lot, for another species.
    void insertLotPrice(long long lot, int species, int heads, double weight);
    // An entry invoice of company 1 from the farmer (supplier) and farm, numbered as its id.
    long long insertEntryInvoice(ora::Date issued, int entity, int farm, double rate, double total,
                                 bool complementary);
    void insertEntryItem(long long invoice, int species, int heads, double price, double total,
                         double rate);
    // Ties the entry invoice ('E', or 'C' for a complementary one) or the lot to the settlement.
    void tieInvoice(long long settlement, long long invoice, const char* type);
    void tieLot(long long settlement, long long lot);

    // The farmer who owns the farm.
    static int farmerOf(int farm);

    // A new id for a row of any table.
    long long newId() { return ++nextId_; }

  private:
    long long nextId_ = 900000;
};
