// The writer of the demo plant: its fixed master data (places, companies, users, species,
// schedules, farmers and farms) and its cattle purchases, one purchase order at a time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/oracle/server.h"
#include "server/demo_random.h"

namespace server {

struct DemoSpecies {
    int id;
    int group;
    const char* name;
    double price;   // per head
    double weight;  // carcass kilograms per head
};

struct DemoFarm {
    int id;
    int entity;
    std::string uf;
    std::string city;
};

struct DemoCompany {
    int code;
    const char* uf;
    int fewestOrders;
    int mostOrders;
    bool grouped;  // generates its bulletins grouped by species group
};

// One purchase order of a day, with the cases it carries.
struct DemoOrder {
    std::size_t farm = 0;  // index into the plant's farms
    char type = 'P';
    std::vector<std::pair<int, int>> items;  // species id, heads
    int producerInvoices = 1;
    bool cancelledSettlement = false;  // a cancelled settlement before the valid one
    bool zeroQuantityItem = false;     // an entry-invoice item of no heads
    std::string document;              // the ICMS proof's document text
};

class DemoPlant {
  public:
    explicit DemoPlant(ora::Session& session);

    void writeMasterData();

    const std::vector<DemoCompany>& companies() const { return companies_; }
    const std::vector<DemoFarm>& farms() const { return farms_; }
    const DemoSpecies& species(int id) const {
        return species_.at(static_cast<std::size_t>(id - 1));
    }

    // A farm of the state, or of another state than it, chosen by the draw.
    std::size_t farmIn(DemoRandom& random, const std::string& uf) const;
    std::size_t farmOutside(DemoRandom& random, const std::string& uf) const;
    // The items of an order of one species group: one or two species, heads by the draw.
    std::vector<std::pair<int, int>> itemsOf(DemoRandom& random, int group) const;

    void writeOrder(const DemoCompany& company, ora::Date day, const DemoOrder& order,
                    DemoRandom& random);
    // A complementary entry invoice of another state's farm, with its ICMS tax entry.
    void writeComplementaryInvoice(const DemoCompany& company, ora::Date day, std::size_t farm,
                                   double base, double rate);

  private:
    void writePlaces();
    void writeCompanies();
    void writeUsers();
    void writeSpecies();
    void writeFarmers();
    int newEntryInvoiceNumber(int company);
    long long writeEntryInvoice(const DemoCompany& company, ora::Date issued, const DemoFarm& farm,
                                double rate, double total, int complement);
    double rateFor(const std::string& farmUf, const std::string& companyUf) const;

    ora::Session& session_;
    std::vector<DemoCompany> companies_;
    std::vector<DemoSpecies> species_;
    std::vector<DemoFarm> farms_;
    std::vector<int> producerInvoiceNumbers_;  // last number per entity
    std::vector<int> entryInvoiceNumbers_;     // last number per company
    std::vector<int> lotNumbers_;              // last lot number of the day per company
    double lastLotDay_ = 0;
    long long orderId_ = 0, orderItemId_ = 0, receptionId_ = 0, producerInvoiceId_ = 0,
              producerItemId_ = 0, entryInvoiceId_ = 0, entryItemId_ = 0, taxId_ = 0,
              settlementId_ = 0, settlementInvoiceId_ = 0, lotId_ = 0, lotPriceId_ = 0;
};

}  // namespace server
