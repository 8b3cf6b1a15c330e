// Data a plant writes that the bulletin's figures guard against, so that no amount is counted
// twice, above what its producer invoices hold or below zero: a settlement of more than its
// order's producer invoices, a settlement of one invoice of more than the invoice's value beside
// one that ties several. Each shape is written on a day the demo leaves empty as the invoice
// shapes' fixture writes it, and read on both roads: section III from the report rows and the
// text form, the annex from the statement rows and the statement's text form. Every figure is
// worked out by hand beside it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

using InvoiceGuards = InvoiceShapeFixture;

TEST_F(InvoiceGuards, AnOrderSettledAboveItsProducerInvoicesCarriesNoMoreHeadsThanTheyHold) {
    // An own-slaughter order of 10 BOI whose producer invoice declares 4.000 a head (40.000, ICMS
    // 4.800) and an order for others of 20 BOI at 4.200 (84.000, 10.080), of which the day enters
    // 10: one entry invoice of 20 BOI at 4.200 (84.000), settled by 42.000 of each order, with no
    // ICMS paid at origin, and one lot of 5.800 kg. The own order's 42.000 is more than its
    // producer invoice's 40.000: it settles its 10 heads, no more, and the order for others 20 x
    // 42.000 / 84.000 = 10. Each bulletin covers 10 heads, 42.000 and 2.900 kg. Section III: the
    // own order's whole ICMS, 4.800 less MS's 5 % = 4.560, on 42.000 + 4.800 = 46.800; the other
    // order's 10 of its 20 producer heads, 5.040, less 5 % 4.788, on 47.040. The annex: the own
    // producer invoice's base 40.000, 4.560 credited on the 42.000 bearing 5.040; the
    // other's 42.000 of its 84.000, 4.788 on 42.000.
    const server::CivilDate day{2025, 4, 14};
    const Order own = order(day, {{kBoi, 10, 4000, 3780}});
    const Order others = order(day, {{kBoi, 20, 4200, 3780}}, kFarmMS, "T");
    const auto [entry, value] =
        entryInvoice(own, ora::Date{dateOf(day).days + 0.5}, {{kBoi, 20, 4200, 3780}});
    const long long lot = slaughterLot(day, {{kBoi, 5800}});
    for (const Order& settled : {own, others}) {
        const long long settlement = this->settlement(settled, day, value / 2, 0);
        tieInvoice(settlement, entry, "E");
        tieLot(settlement, lot);
    }
    const Bulletin ownBulletin = generate(day, "Próprio");
    const Bulletin thirdParty = generate(day, "Terceiro");
    const double nfe = static_cast<double>(entry);

    expectSectionOnBothRoads(ownBulletin, {{10, 46800, 2900, 4560}},
                             typedSums({10, 46800, 2900, 4560}));
    expectSectionOnBothRoads(thirdParty, {{10, 47040, 2900, 4788}},
                             typedSums({10, 47040, 2900, 4788}));
    expectAnnexOnBothRoads(ownBulletin, {{nfe, {40000, 4560, 42000, 5040, 4560}}});
    expectAnnexOnBothRoads(thirdParty, {{nfe, {42000, 4788, 42000, 5040, 4788}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, ASettlementOfOneInvoiceAboveItsValueLeavesItNothingOfTheOthers) {
    // An order of 20 BOI at 4.200 (84.000, ICMS 10.080, 9.576 less MS's 5 %) entered on two
    // invoices of 10 BOI (42.000 each): a settlement of the first alone of 62.000, more than its
    // value, and one of both of the 22.000 left, with no ICMS paid at origin. The first invoice
    // has nothing left for the settlement of both, which is all the second's. Section III counts
    // each invoice's 10 heads once: 20 heads, 84.000 + 10.080 = 94.080, 9.576. The annex: the
    // first invoice's own settlement with its whole part of the producer invoices, base 42.000
    // and 4.788 credited on the 62.000 bearing 7.440; nothing of the settlement of both; the
    // second invoice the whole 22.000 of it, bearing 2.640, which caps its 4.788.
    const server::CivilDate day{2025, 4, 15};
    const Bulletin b = bulletin(day, kBovinos, 320);
    const std::vector<Item> ten{{kBoi, 10, 4200, 3780}};
    const Order ordered = order(day, {{kBoi, 20, 4200, 3780}});
    const ora::Date issued{dateOf(day).days + 0.5};
    const long long first = entryInvoice(ordered, issued, ten).first;
    const long long second = entryInvoice(ordered, issued, ten).first;
    const long long lot = slaughterLot(day, {{kBoi, 5800}});
    const long long alone = settlement(ordered, day, 62000, 0);
    tieInvoice(alone, first, "E");
    tieLot(alone, lot);
    const long long both = settlement(ordered, day, 22000, 0);
    tieInvoice(both, first, "E");
    tieInvoice(both, second, "E");
    tieLot(both, lot);

    expectSectionOnBothRoads(b, {{20, 94080, 5800, 9576}}, typedSums({20, 94080, 5800, 9576}));
    const auto nfe = [](long long entry) { return static_cast<double>(entry); };
    expectAnnexOnBothRoads(b, {{nfe(first), {42000, 4788, 62000, 7440, 4788}},
                               {nfe(first), {0, 0, 0, 0, 0}},
                               {nfe(second), {42000, 4788, 22000, 2640, 2640}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, AnOrdersInvoicesCarryingMoreHeadsThanItsProducerInvoicesShareTheirIcmsOnce) {
    // An order whose producer invoice lists 10 BOI at 4.200 (42.000, ICMS 5.040, 4.788 less MS's
    // 5 %) entered on two invoices of 6 BOI each (25.200), each settled by its value with no ICMS
    // paid at origin and slaughtered in a lot of 1.740 kg: the invoices carry 12 heads for the
    // order's 10, and each takes 6 of the 12, half of the producer invoice. Section III: each
    // 25.200 + 2.520 = 27.720 crediting 2.394 (below 12 %, 3.326,40): 12 heads, 55.440, 3.480 kg,
    // 4.788. The annex: each invoice half the producer invoice's base, 21.000, and 2.394 on its
    // 25.200 bearing 3.024.
    const server::CivilDate day{2025, 4, 16};
    const Bulletin b = bulletin(day, kBovinos, 330);
    const Order ordered = order(day, {{kBoi, 10, 4200, 3780}});
    const std::vector<Item> six{{kBoi, 6, 4200, 3780}};
    const double first = deliver(ordered, day, six, 0, {{kBoi, 1740}}).nfe();
    const double second = deliver(ordered, day, six, 0, {{kBoi, 1740}}).nfe();

    expectSectionOnBothRoads(b, {{12, 55440, 3480, 4788}}, typedSums({12, 55440, 3480, 4788}));
    const AnnexRow half{21000, 2394, 25200, 3024, 2394};
    expectAnnexOnBothRoads(b, {{first, half}, {second, half}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, ASettlementOfInvoicesSettledInFullBesideIsSharedByTheirValues) {
    // An order of 20 BOI at 4.200 (84.000, ICMS 10.080, 9.576 less MS's 5 %) entered on two
    // invoices of 10 BOI (42.000 each), each settled in full by a settlement of its own, and a
    // third settlement of 8.400 tying both, with no ICMS paid at origin, in one lot of 5.800 kg.
    // Neither invoice has anything left for the third, which is shared by their values: 4.200
    // each. Section III counts each invoice once: 20 heads, 94.080, 5.800 kg, 9.576. The annex:
    // each invoice's half of the producer invoice, base 42.000 and 4.788, shared between its two
    // settlements by the 42.000 and 4.200 it takes of them: 38.181,82 and 3.818,18 of the base,
    // 4.352,73 and 435,27 credited, on 42.000 bearing 5.040 and 4.200 bearing 504.
    const server::CivilDate day{2025, 4, 17};
    const Bulletin b = bulletin(day, kBovinos, 331);
    const std::vector<Item> ten{{kBoi, 10, 4200, 3780}};
    const Order ordered = order(day, {{kBoi, 20, 4200, 3780}});
    const ora::Date issued{dateOf(day).days + 0.5};
    const long long lot = slaughterLot(day, {{kBoi, 5800}});
    std::vector<long long> invoices;
    for (int i = 0; i < 2; ++i) {
        invoices.push_back(entryInvoice(ordered, issued, ten).first);
        const long long own = settlement(ordered, day, 42000, 0);
        tieInvoice(own, invoices.back(), "E");
        tieLot(own, lot);
    }
    const long long both = settlement(ordered, day, 8400, 0);
    for (long long invoice : invoices)
        tieInvoice(both, invoice, "E");
    tieLot(both, lot);

    expectSectionOnBothRoads(b, {{20, 94080, 5800, 9576}}, typedSums({20, 94080, 5800, 9576}));
    std::multimap<double, AnnexRow> annex;
    for (long long invoice : invoices) {
        annex.emplace(static_cast<double>(invoice),
                      AnnexRow{38181.82, 4352.73, 42000, 5040, 4352.73});
        annex.emplace(static_cast<double>(invoice), AnnexRow{3818.18, 435.27, 4200, 504, 435.27});
    }
    expectAnnexOnBothRoads(b, annex);
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, ASpeciesNoProducerInvoiceHoldsIsSharedByTheSettlementsGrossValues) {
    // An own-slaughter and a third-party order, each with a producer invoice of 10 BOI at 4.200
    // (42.000, ICMS 5.040), entered on one invoice of 10 BOI (42.000) and 20 OVELHA at 400
    // (8.000), settled by 30.000 of the own order and 20.000 of the other, with no ICMS paid at
    // origin, in one lot of 2.900 kg of BOI and 340 kg of OVELHA; the day's bulletins generated
    // ungrouped. The BOI are shared by what each settlement settles of its producer heads,
    // 10 x 30/42 and 10 x 20/42: 6 and 4 of the 10. No producer invoice holds the OVELHA: they
    // are shared by the settlements' gross values, 12 and 8 of the 20, and credited their own
    // 12 %, with no discount. Own bulletin: BOI 25.200 + 6/10 of the producer ICMS, 3.024, =
    // 28.224 crediting 2.872,80 (3.024 less 5 %), 1.740 kg; OVELHA 4.800 crediting 576, 204 kg.
    // Third party: BOI 16.800 + 2.016 = 18.816 crediting 1.915,20, 1.160 kg; OVELHA 3.200
    // crediting 384, 136 kg. Each annex credits its bulletin's 3.448,80 and 2.299,20 on its
    // settlement's gross value, 30.000 bearing 3.600 and 20.000 bearing 2.400, of its producer
    // invoice's base the part of the 42.000 the invoice carries, 25.200 and 16.800.
    const server::CivilDate day{2025, 4, 18};
    const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
    const Order own = order(day, boi);
    const Order others = order(day, boi, kFarmMS, "T");
    const auto [entry, value] = entryInvoice(own, ora::Date{dateOf(day).days + 0.5},
                                             {{kBoi, 10, 4200, 3780}, {kOvelha, 20, 400, 342}});
    const long long lot = slaughterLot(day, {{kBoi, 2900}, {kOvelha, 340}});
    for (const auto& [settled, gross] : {std::pair{own, 30000.0}, std::pair{others, 20000.0}}) {
        const long long settlement = this->settlement(settled, day, gross, 0);
        tieInvoice(settlement, entry, "E");
        tieLot(settlement, lot);
    }
    const Bulletin ownBulletin = generate(day, "Próprio", false);
    const Bulletin thirdParty = generate(day, "Terceiro", false);
    const double nfe = static_cast<double>(entry);

    expectSectionOnBothRoads(ownBulletin, {{6, 28224, 1740, 2872.8}, {12, 4800, 204, 576}},
                             typedSums({18, 33024, 1944, 3448.8}));
    expectSectionOnBothRoads(thirdParty, {{4, 18816, 1160, 1915.2}, {8, 3200, 136, 384}},
                             typedSums({12, 22016, 1296, 2299.2}));
    expectAnnexOnBothRoads(ownBulletin, {{nfe, {25200, 3448.8, 30000, 3600, 3448.8}}});
    expectAnnexOnBothRoads(thirdParty, {{nfe, {16800, 2299.2, 20000, 2400, 2299.2}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, AnOrderWithoutProducerInvoicesCarriesNoHeadsOfAnInvoiceItShares) {
    // An own-slaughter order with a producer invoice of 10 BOI at 4.200 (42.000, ICMS 5.040) and
    // a third-party order of 10 BOI with none yet, entered on one invoice of 20 BOI at 4.200
    // (84.000) settled by 42.000 of each, with no ICMS paid at origin, in one lot of 5.800 kg. The
    // heads go by the producer invoices: all 20 to the own order, none to the other. Own
    // bulletin: 20 heads, 84.000 + 5.040 = 89.040, 5.800 kg, crediting 4.788; the annex the
    // producer invoice's base 42.000 and 4.788 on its settlement's 42.000 bearing 5.040. The
    // third party's bulletin: the invoice with nothing of it in section III, and on the annex its
    // settlement's 42.000 bearing 5.040, with no producer invoice to credit.
    const server::CivilDate day{2025, 4, 21};
    const Order own = order(day, {{kBoi, 10, 4200, 3780}});
    const long long withoutInvoices = insertOrder(dateOf(day), 901, kFarmMS, "T");
    exec(
        "INSERT INTO ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
        " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_PAUTA)"
        " VALUES (:ID, :ORDEM, :ESPECIE, 10, 4200, 3780)",
        {{"ID", newId()}, {"ORDEM", withoutInvoices}, {"ESPECIE", kBoi}});
    insertReception(withoutInvoices, dateOf(day), 10);
    const Order others{withoutInvoices, kFarmMS};
    const auto [entry, value] =
        entryInvoice(own, ora::Date{dateOf(day).days + 0.5}, {{kBoi, 20, 4200, 3780}});
    const long long lot = slaughterLot(day, {{kBoi, 5800}});
    for (const Order& settled : {own, others}) {
        const long long settlement = this->settlement(settled, day, value / 2, 0);
        tieInvoice(settlement, entry, "E");
        tieLot(settlement, lot);
    }
    const Bulletin ownBulletin = generate(day, "Próprio");
    const Bulletin thirdParty = generate(day, "Terceiro");
    const double nfe = static_cast<double>(entry);

    expectSectionOnBothRoads(ownBulletin, {{20, 89040, 5800, 4788}},
                             typedSums({20, 89040, 5800, 4788}));
    expectSectionOnBothRoads(thirdParty, {{0, 0, 0, 0}}, typedSums({0, 0, 0, 0}));
    expectAnnexOnBothRoads(ownBulletin, {{nfe, {42000, 4788, 42000, 5040, 4788}}});
    expectAnnexOnBothRoads(thirdParty, {{nfe, {0, 0, 42000, 5040, 0}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, AnInvoicesSpeciesThatItsOrderDoesNotBuyStayWithTheGroupItBuys) {
    // An order of 10 BOI at 4.200 (42.000, ICMS 5.040) entered on an invoice that also lists 20
    // OVELHA at 400 (8.000), settled by its 50.000 with no ICMS paid at origin: the day has the
    // BOVINOS bulletin only. Section III lists the BOI, 42.000 + 5.040 = 47.040 crediting 4.788;
    // the annex the whole settlement, 50.000 bearing 6.000, on the producer invoice's base 42.000,
    // crediting 4.788.
    const server::CivilDate day{2025, 4, 22};
    const Bulletin b = bulletin(day, kBovinos, 332);
    const std::vector<Item> items{{kBoi, 10, 4200, 3780}, {kOvelha, 20, 400, 342}};
    const double nfe =
        deliver(order(day, {{kBoi, 10, 4200, 3780}}), day, items, 0, {{kBoi, 2900}, {kOvelha, 340}})
            .nfe();

    expectSectionOnBothRoads(b, {{10, 47040, 2900, 4788}}, typedSums({10, 47040, 2900, 4788}));
    expectAnnexOnBothRoads(b, {{nfe, {42000, 4788, 50000, 6000, 4788}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, TheCreditPassesNeitherTheRateOnTheTaxedValueNorTheIcmsTheInvoiceBears) {
    // 10 BOI whose producer invoice declares 4.200 a head (42.000, ICMS 5.040, 4.788 less MS's
    // 5 %) entered and settled at 3.000 a head (30.000), with no ICMS paid at origin. Section
    // III: 30.000 + 5.040 = 35.040, credit 12 % of it, 4.204,80, below 4.788. The annex: 4.788
    // paid, capped by the 3.600 that the invoice's 30.000 bear.
    const server::CivilDate day{2025, 4, 23};
    const Bulletin b = bulletin(day, kBovinos, 333);
    const double nfe = deliver(order(day, {{kBoi, 10, 4200, 3780}}), day, {{kBoi, 10, 3000, 3780}},
                               0, {{kBoi, 2900}})
                           .nfe();

    expectSectionOnBothRoads(b, {{10, 35040, 2900, 4204.8}}, typedSums({10, 35040, 2900, 4204.8}));
    expectAnnexOnBothRoads(b, {{nfe, {42000, 4788, 30000, 3600, 3600}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, OnADayOfTwoBulletinsTheIcmsPaidAtOriginIsCreditedByTheRulesOfItsProof) {
    // 10 BOI at 4.200 (42.000) from MS with a GNRE at origin, and a second bulletin on the day:
    // the bovine annex credits the GNRE on the schedule base 3.780 x 10 = 37.800, capped by the
    // 5.040 the invoice bears.
    struct Case {
        const char* what;
        server::CivilDate day;
        std::vector<Item> items;
        int farm;
        double producerRate, paid;
        int secondGroup;  // of the day's second bulletin
        AnnexRow bovine;
    };
    const Case cases[] = {
        // A second bulletin of the group, written by hand, counts as one of the day's: the GNRE's
        // 5.040, not the producer invoice's 4.788.
        {"two bulletins of one group",
         {2025, 4, 24},
         {{kBoi, 10, 4200, 3780}},
         kFarmMS,
         12,
         5040,
         kBovinos,
         {37800, 5040, 42000, 5040, 5040}},
        // A producer invoice that bears no ICMS, of 10 BOI and 20 OVELHA at 400 (50.000) with a
        // GNRE of 6.000: each group's annex the part of the GNRE that its items' value makes,
        // 6.000 x 42/50 = 5.040 for BOVINOS.
        {"a producer invoice without ICMS, of two groups",
         {2025, 4, 25},
         {{kBoi, 10, 4200, 3780}, {kOvelha, 20, 400, 342}},
         kFarmMS,
         0,
         6000,
         kOvinos,
         {37800, 5040, 42000, 5040, 5040}},
        // A special-regime farmer (of MT) is credited his producer invoice's whole ICMS, 5.040,
        // whatever the GNRE of 3.000 he paid.
        {"a special-regime farmer",
         {2025, 4, 28},
         {{kBoi, 10, 4200, 3780}},
         kFarmMT,
         12,
         3000,
         kBubalinos,
         {37800, 5040, 42000, 5040, 5040}},
    };
    int number = 340;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bulletin(c.day, kBovinos, number++);
        bulletin(c.day, c.secondGroup, number++);
        const std::map<int, double> lot{{kBoi, 2900}, {kOvelha, 340}};
        const double nfe =
            deliver(order(c.day, c.items, c.farm, "P", c.producerRate), c.day, c.items, c.paid, lot)
                .nfe();
        expectAnnexOnBothRoads(b, {{nfe, c.bovine}});
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
