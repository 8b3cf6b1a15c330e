// Data a plant writes that the bulletin's figures guard against, so that no amount is counted
// twice, above what its producer invoices hold or below zero: a settlement of more than its
// order's producer invoices, a settlement of one invoice of more than the invoice's value beside
// one that ties several, a cancelled settlement whose ties stay, a complementary invoice tied to
// a settlement, a lot slaughtered after its invoices' day, an order item of no heads, and ICMS
// with a fraction of a cent, which is rounded once it is added up. Each shape is written on a day
// the demo leaves empty as the invoice shapes' fixture writes it, and read on both roads: section
// III from the report rows and the text form, the annex from the statement rows and the statement's
// text form. Every figure is worked out by hand beside it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

class InvoiceGuards : public InvoiceShapeFixture {
  protected:
    // Cancels the settlement; its ties to invoices and lots stay, as the plant leaves them.
    void cancel(long long settlement) {
        exec("UPDATE ZELNA_PEC.ACERTO SET CANCELADO = 1 WHERE ID_ACERTO = :ACERTO",
             {{"ACERTO", settlement}});
    }
};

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

TEST_F(InvoiceGuards, ACancelledSettlementTakesNoPartOfTheInvoicesLotsOrComplementsItTied) {
    // A settlement written wrong, cancelled and written again: its ties stay as the plant wrote
    // them. Each invoice is 10 BOI at 4.200 (42.000) from MS, its order's producer invoice of the
    // same (ICMS 5.040, 4.788 less MS's 5 %), settled by its value with no ICMS paid at origin
    // and slaughtered in a lot of 2.900 kg: 42.000 + 5.040 = 47.040 crediting 4.788 in section
    // III, and on the annex the producer invoice's base 42.000, 4.788 credited on 42.000 bearing
    // 5.040.
    const ReportLine oneInvoice{10, 47040, 2900, 4788};
    const AnnexRow settled{42000, 4788, 42000, 5040, 4788};
    const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
    {
        SCOPED_TRACE("settled for the own order, then for the order for others");
        // The own order delivers an invoice of its own; the other order's invoice and a
        // complementary invoice of 10.000 (1.200 credited) were tied to a settlement of the own
        // order first. Each bulletin lists its own order's invoice whole, and the complementary
        // invoice is on the third party's, the order it is validly tied to.
        const server::CivilDate day{2025, 5, 12};
        const Order own = order(day, boi);
        const Order others = order(day, boi, kFarmMS, "T");
        const double ownInvoice = deliver(own, day, boi, 0, {{kBoi, 2900}}).nfe();
        const auto [entry, value] = entryInvoice(others, ora::Date{dateOf(day).days + 0.5}, boi);
        const long long lot = slaughterLot(day, {{kBoi, 2900}});
        const long long wrong = settlement(own, day, value, 0);
        tieInvoice(wrong, entry, "E");
        tieLot(wrong, lot);
        const double complementary = complement(day, 10000, wrong);
        cancel(wrong);
        const long long right = settlement(others, day, value, 0);
        tieInvoice(right, entry, "E");
        tieLot(right, lot);
        tieInvoice(right, static_cast<long long>(complementary), "C");
        const Bulletin ownBulletin = generate(day, "Próprio");
        const Bulletin thirdParty = generate(day, "Terceiro");

        expectSectionOnBothRoads(ownBulletin, {oneInvoice}, typedSums(oneInvoice));
        expectSectionOnBothRoads(thirdParty, {oneInvoice}, typedSums(oneInvoice));
        expectAnnexOnBothRoads(ownBulletin, {{ownInvoice, settled}});
        expectAnnexOnBothRoads(
            thirdParty,
            {{static_cast<double>(entry), settled}, {complementary, {10000, 1200, 0, 1200, 1200}}},
            {complementary});
    }
    {
        SCOPED_TRACE("settled with another invoice's lot, then with its own");
        // Two orders of the day, each delivered on an invoice of its own; the second invoice's
        // settlement tied the first one's lot before it was cancelled. Each invoice keeps its own
        // lot's 2.900 kg: 20 heads, 94.080, 5.800 kg, 9.576.
        const server::CivilDate day{2025, 5, 13};
        window.reset();
        const Bulletin b = bulletin(day, kBovinos, 350);
        const Delivered first = deliver(order(day, boi), day, boi, 0, {{kBoi, 2900}});
        const Order second = order(day, boi);
        const auto [entry, value] = entryInvoice(second, ora::Date{dateOf(day).days + 0.5}, boi);
        const long long wrong = settlement(second, day, value, 0);
        tieInvoice(wrong, entry, "E");
        tieLot(wrong, first.lot);
        cancel(wrong);
        const long long right = settlement(second, day, value, 0);
        tieInvoice(right, entry, "E");
        tieLot(right, slaughterLot(day, {{kBoi, 2900}}));

        expectSectionOnBothRoads(b, {{20, 94080, 5800, 9576}}, typedSums({20, 94080, 5800, 9576}));
        expectAnnexOnBothRoads(b, {{first.nfe(), settled}, {static_cast<double>(entry), settled}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, AComplementaryInvoiceTiedToASettlementIsNoneOfTheInvoicesItShares) {
    // 30 BOI at 4.000 (120.000, producer ICMS 14.400, 13.680 less MS's 5 %) delivered on two
    // invoices, 20 BOI (80.000) and 10 BOI (40.000), in one lot of 6.000 kg: a settlement of
    // 90.000 with 10.800 paid at origin ties both, one of 30.000 with 3.600 the first only, and a
    // complementary invoice of 10.000 (1.200 credited) is tied to the latter. The settlement of
    // both is still shared by what each invoice's value has left, 80.000 - 30.000 and 40.000:
    // 50.000 and 40.000. Section III: 30 heads, 134.400, 6.000 kg, 13.680. The annex, with the
    // producer invoice as the proof on this day of one bulletin: the first invoice's 9.120 and
    // base 80.000 shared by its rows' 50.000 and 30.000 (5.700 and 3.420), within the 6.000 and
    // 3.600 they bear; the second's 4.560 on 40.000; the complementary invoice's 1.200.
    const server::CivilDate day{2025, 5, 14};
    const Bulletin b = bulletin(day, kBovinos, 351);
    const Order ordered = order(day, {{kBoi, 30, 4000, 3780}});
    const Delivered first = deliver(ordered, day, {{kBoi, 20, 4000, 3780}}, 9600, {{kBoi, 6000}});
    const Delivered second = deliverAgain(ordered, first, day, {{kBoi, 10, 4000, 3780}}, 4800);
    const double complementary =
        complement(day, 10000, splitSettlement(ordered, first, day, 30000, 3600));

    expectSectionOnBothRoads(b, {{30, 134400, 6000, 13680}}, typedSums({30, 134400, 6000, 13680}));
    expectAnnexOnBothRoads(b,
                           {{first.nfe(), {50000, 5700, 50000, 6000, 5700}},
                            {first.nfe(), {30000, 3420, 30000, 3600, 3420}},
                            {second.nfe(), {40000, 4560, 40000, 4800, 4560}},
                            {complementary, {10000, 1200, 0, 1200, 1200}}},
                           {complementary});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, IcmsWithAFractionOfACentIsAddedUpBeforeItIsRoundedToCents) {
    // Two orders of the day from MS, each delivered on an invoice of its own settled by its value
    // with no ICMS paid at origin. The first is 10 BOI at 4.000,04 (40.000,40) whose farmer
    // issued two producer invoices of 5 BOI (20.000,20), each bearing 12 %, 2.400,024: their ICMS
    // is 4.800,048, less MS's 5 % each invoice's 2.280,0228, 2.280,02, twice: 4.560,04. The
    // second is 5 BOI at 4.000,01 (20.000,05) of one producer invoice bearing 2.400,006, less 5 %
    // 2.280,01. Section III: 40.000,40 + 4.800,048 = 44.800,448, printed 44.800,45, crediting
    // 4.560,04 (below 12 % of it); 20.000,05 + 2.400,006 = 22.400,056, printed 22.400,06,
    // crediting 2.280,01; the line adds the printed amounts: 15 heads, 67.200,51, 2.900 + 1.450
    // kg, 6.840,05. The annex: each invoice's producer invoices' base, its credit on its value,
    // bearing 4.800,05 and 2.400,01.
    const server::CivilDate day{2025, 5, 15};
    const Bulletin b = bulletin(day, kBovinos, 352);
    const int farmer = farmerOf(kFarmMS);
    const long long twoInvoices = insertOrder(dateOf(day), farmer, kFarmMS);
    exec(
        "INSERT INTO ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
        " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_PAUTA)"
        " VALUES (:ID, :ORDEM, :ESPECIE, 10, 4000.04, 3780)",
        {{"ID", newId()}, {"ORDEM", twoInvoices}, {"ESPECIE", kBoi}});
    for (int i = 0; i < 2; ++i) {
        const long long producer =
            insertProducerInvoice(twoInvoices, farmer, kFarmMS, dateOf(day), 12, 20000.2, 2400.02);
        insertProducerItem(producer, kBoi, 5, 20000.2);
    }
    insertReception(twoInvoices, dateOf(day), 10);
    const double first =
        deliver({twoInvoices, kFarmMS}, day, {{kBoi, 10, 4000.04, 3780}}, 0, {{kBoi, 2900}}).nfe();
    const std::vector<Item> five{{kBoi, 5, 4000.01, 3780}};
    const double second = deliver(order(day, five), day, five, 0, {{kBoi, 1450}}).nfe();

    expectSectionOnBothRoads(b, {{15, 67200.51, 4350, 6840.05}},
                             typedSums({15, 67200.51, 4350, 6840.05}));
    expectAnnexOnBothRoads(b, {{first, {40000.4, 4560.04, 40000.4, 4800.05, 4560.04}},
                               {second, {20000.05, 2280.01, 20000.05, 2400.01, 2280.01}}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, ALotSlaughteredAfterItsInvoicesDayIsSharedByTheirHeads) {
    // Two orders of 10 BOI at 4.200 (42.000, producer ICMS 5.040, 4.788 less MS's 5 %), each
    // entered on an invoice issued the day before the slaughter and settled by its value with no
    // ICMS paid at origin, slaughtered together in one lot of 5.800 kg: no invoice is of the
    // lot's day, and the lot is shared by the invoices' heads, 2.900 kg each. Section III: 20
    // heads, 94.080, 5.800 kg, 9.576; the annex: each invoice 4.788 on 42.000 bearing 5.040.
    const server::CivilDate day{2025, 5, 20};
    const server::CivilDate slaughtered{2025, 5, 21};
    const Bulletin b = bulletin(day, kBovinos, 353);
    const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
    const long long lot = slaughterLot(slaughtered, {{kBoi, 5800}});
    std::multimap<double, AnnexRow> annex;
    for (int i = 0; i < 2; ++i) {
        const Order ordered = order(slaughtered, boi);
        const auto [entry, value] = entryInvoice(ordered, ora::Date{dateOf(day).days + 0.5}, boi);
        const long long settled = settlement(ordered, slaughtered, value, 0);
        tieInvoice(settled, entry, "E");
        tieLot(settled, lot);
        annex.emplace(static_cast<double>(entry), AnnexRow{42000, 4788, 42000, 5040, 4788});
    }

    expectSectionOnBothRoads(b, {{20, 94080, 5800, 9576}}, typedSums({20, 94080, 5800, 9576}));
    expectAnnexOnBothRoads(b, annex);
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceGuards, AnOrderThatBringsNoHeadsOfAGroupAddsNoBulletinToItsDay) {
    // 10 BOI at 4.200 (42.000, producer ICMS 5.040, 4.788 less MS's 5 %) from MS with a GNRE of
    // 5.040, on a day whose one bulletin is the bovine one: the annex credits the producer
    // invoice, 4.788 on its base 42.000, not the GNRE, whatever else the day's orders list of the
    // buffalo group. Section III: 47.040 crediting 4.788.
    struct Case {
        const char* what;
        server::CivilDate day;
        // The BÚFALO item is the bovine order's, of no heads; else a buffalo order's of 10
        // heads that were never received.
        bool onTheBovineOrder;
    };
    const Case cases[] = {
        {"the bovine order lists no heads of BÚFALO", {2025, 5, 22}, true},
        {"a buffalo order of the day was never received", {2025, 5, 23}, false},
    };
    int number = 354;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bulletin(c.day, kBovinos, number++);
        const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
        const Order ordered = order(c.day, boi);
        const long long buffalo = c.onTheBovineOrder
                                      ? ordered.id
                                      : insertOrder(dateOf(c.day), farmerOf(kFarmMS), kFarmMS);
        exec(
            "INSERT INTO ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
            " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_PAUTA)"
            " VALUES (:ID, :ORDEM, :ESPECIE, :QUANTIDADE, 3900, 3510)",
            {{"ID", newId()},
             {"ORDEM", buffalo},
             {"ESPECIE", kBufalo},
             {"QUANTIDADE", c.onTheBovineOrder ? 0 : 10}});
        const double nfe = deliver(ordered, c.day, boi, 5040, {{kBoi, 2900}}).nfe();

        expectSectionOnBothRoads(b, {{10, 47040, 2900, 4788}}, typedSums({10, 47040, 2900, 4788}));
        expectAnnexOnBothRoads(b, {{nfe, {42000, 4788, 42000, 5040, 4788}}});
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
