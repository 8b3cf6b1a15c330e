// Invoices as a plant meets them every week, whose ICMS paid at origin is credited once: one
// other-state entry invoice listing a species in two items, one order slaughtered over two days
// with an entry invoice each, a day of two bulletins, a complementary invoice on such a day, an
// invoice holding two species groups, one settled by two settlements, one entered for two
// purchase orders, one of an order slaughtered over two days and of another order, one of an own
// and a third-party order, a settlement that records no ICMS paid at origin beside one that does,
// and bulletins generated in either order, deleted and generated again. Each is written on a day
// the demo leaves empty (March and April 2025) as the invoice shapes' fixture writes it. Section
// III is read from the report rows the server writes for the layouts and from the text form, the
// annex from the statement rows the server writes and from the statement's text form; every
// figure is worked out by hand beside it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

using InvoiceShapes = InvoiceShapeFixture;

TEST_F(InvoiceShapes, TwoItemsOfOneSpeciesShareTheInvoicesIcmsAndLot) {
    // 10 BOI at 4.200 and 5 BOI at 4.500: 42.000 + 22.500 = 64.500, ICMS 12 % = 7.740 paid once,
    // one lot of 4.400 kg. The ICMS is shared by value: 7.740 x 42.000 / 64.500 = 5.040 and
    // 2.700; less MS's 5 %: 4.788 and 2.565 (7.353). The lot by heads: 2.933,333 and 1.466,667.
    // The same invoice from a farm of the company's state goes to section I, its lot shared too.
    const server::CivilDate day{2025, 3, 3};
    const Bulletin b = bulletin(day, kBovinos, 201);
    const std::vector<Item> items{{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 3780}};
    const double nfe = deliver(order(day, items), day, items, 7740, {{kBoi, 4400}}).nfe();
    deliver(order(day, items, kFarmSP), day, items, 0, {{kBoi, 4400}});

    // Section I: the items' own 64.500 and credit of 12 % (5.040 + 2.700), 4.400 kg once.
    EXPECT_EQ(reportSection(b, "DE"), (std::vector<ReportLine>{{15, 64500, 4400, 7740}}));

    // One line: 15 heads, 64.500 + 7.740 = 72.240, 4.400 kg, a credit of 4.788 + 2.565 = 7.353
    // (the lesser of 12 % of 47.040 = 5.644,80 and 4.788, and of 12 % of 25.200 = 3.024 and
    // 2.565): never above the ICMS paid.
    EXPECT_EQ(reportSection(b), (std::vector<ReportLine>{{15, 72240, 4400, 7353}}));
    // The annex lists the invoice once: the producer invoice's base 64.500, 7.353 paid after the
    // discount, the invoice's 64.500 bearing 7.740, a credit of 7.353.
    EXPECT_EQ(reportAnnex(b),
              (std::multimap<double, AnnexRow>{{nfe, {64500, 7353, 64500, 7740, 7353}}}));

    const std::string typed = listing(print(day));
    EXPECT_EQ(itemsOn(typed, 1, 29),
              (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|4.200,00", "40 R 10|42.000,00",
                     "52 R 10|2.933,3", "75 R 10|5.040,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 30),
              (Items{"07 L 17|BOI", "18 R 10|5", "28 R 10|4.500,00", "40 R 10|22.500,00",
                     "52 R 10|1.466,7", "75 R 10|2.700,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 47),
              (Items{"18 R 10|15", "40 R 10|64.500,00", "52 R 10|4.400,0", "75 R 10|7.740,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 53),
              (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|4.704,00", "40 R 10|47.040,00",
                     "52 R 10|2.933,3", "75 R 10|4.788,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 54),
              (Items{"07 L 17|BOI", "18 R 10|5", "28 R 10|5.040,00", "40 R 10|25.200,00",
                     "52 R 10|1.466,7", "75 R 10|2.565,00"}));
    EXPECT_EQ(itemsOn(typed, 1, 70),
              (Items{"18 R 10|15", "40 R 10|72.240,00", "52 R 10|4.400,0", "75 R 10|7.353,00"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnOrderSlaughteredOverTwoDaysCountsEachDaysOwnEntryInvoice) {
    // 30 BOI at 4.200 on one producer invoice: 126.000, ICMS 15.120 (14.364 less MS's 5 %).
    // Day 1 slaughters 20 heads (84.000, settled with 10.080 paid at origin, 5.800 kg), day 2 the
    // other 10 (42.000, 5.040, 2.900 kg): day 1 carries 20/30 of the ICMS, 10.080 (9.576 less the
    // discount), day 2 10/30, 5.040 (4.788).
    const server::CivilDate first{2025, 3, 4}, second{2025, 3, 5};
    const Bulletin b1 = bulletin(first, kBovinos, 202);
    const Bulletin b2 = bulletin(second, kBovinos, 203);
    const Order ordered = order(first, {{kBoi, 30, 4200, 3780}});
    const double nfe1 =
        deliver(ordered, first, {{kBoi, 20, 4200, 3780}}, 10080, {{kBoi, 5800}}).nfe();
    const double nfe2 =
        deliver(ordered, second, {{kBoi, 10, 4200, 3780}}, 5040, {{kBoi, 2900}}).nfe();

    struct Case {
        Bulletin bulletin;
        double nfe;
        ReportLine sectionIII;
        Items typedSums;
        AnnexRow annex;
        Items typedAnnex;
    };
    const Case cases[] = {
        // Section III: 84.000 + 10.080 = 94.080, credit the lesser of 12 % of it (11.289,60) and
        // 9.576. Annex: the base of the heads it carries, 84.000; paid 9.576; the invoice's
        // 84.000 bearing 10.080; credit 9.576.
        {b1,
         nfe1,
         {20, 94080, 5800, 9576},
         {"18 R 10|20", "40 R 10|94.080,00", "52 R 10|5.800,0", "75 R 10|9.576,00"},
         {84000, 9576, 84000, 10080, 9576},
         {"84.000,00", "9.576,00", "84.000,00", "10.080,00", "9.576,00"}},
        // 42.000 + 5.040 = 47.040, credit the lesser of 5.644,80 and 4.788; annex 42.000, 4.788,
        // 42.000 bearing 5.040, credit 4.788.
        {b2,
         nfe2,
         {10, 47040, 2900, 4788},
         {"18 R 10|10", "40 R 10|47.040,00", "52 R 10|2.900,0", "75 R 10|4.788,00"},
         {42000, 4788, 42000, 5040, 4788},
         {"42.000,00", "4.788,00", "42.000,00", "5.040,00", "4.788,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(server::formatDate(dateOf(c.bulletin.day)));
        EXPECT_EQ(reportSection(c.bulletin), std::vector<ReportLine>{c.sectionIII});
        EXPECT_EQ(reportAnnex(c.bulletin), (std::multimap<double, AnnexRow>{{c.nfe, c.annex}}));
        EXPECT_EQ(itemsOn(listing(print(c.bulletin.day)), 1, 70), c.typedSums);
        EXPECT_EQ(typedAnnex(c.bulletin), (std::multimap<double, Items>{{c.nfe, c.typedAnnex}}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, OnADayOfTwoBulletinsTheScheduleBaseCountsEachHeadOnce) {
    // A bovine and a buffalo bulletin: the annex's base is the schedule value of the invoice's
    // heads, its ICMS paid the settlement's, capped by the ICMS the invoice bears. The buffalo
    // order buys 10 BÚFALO at 3.900 (39.000, ICMS 4.680).
    struct Case {
        const char* what;
        server::CivilDate day;
        std::vector<Item> ordered, delivered;
        double icmsOrigem;
        AnnexRow annex;
    };
    const Case cases[] = {
        {"two items of one schedule value: 3.780 x 15",
         {2025, 3, 6},
         {{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 3780}},
         {{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 3780}},
         7740,
         {56700, 7740, 64500, 7740, 7740}},
        {"two schedule values averaged over the heads: (3.780 x 10 + 4.050 x 5) / 15 = 3.870, x 15",
         {2025, 3, 7},
         {{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 4050}},
         {{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 4050}},
         7740,
         {58050, 7740, 64500, 7740, 7740}},
        {"the day's 20 of an order's 30 heads: 3.780 x 20, paid 10.080 on the day's 84.000",
         {2025, 3, 12},
         {{kBoi, 30, 4200, 3780}},
         {{kBoi, 20, 4200, 3780}},
         10080,
         {75600, 10080, 84000, 10080, 10080}},
    };
    int number = 204;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bulletin bovinos = bulletin(c.day, kBovinos, number++);
        const Bulletin bubalinos = bulletin(c.day, kBubalinos, number++);
        const double nfe =
            deliver(order(c.day, c.ordered), c.day, c.delivered, c.icmsOrigem, {{kBoi, 4400}})
                .nfe();
        const double buffaloNfe = deliverBuffalo(c.day).nfe();

        EXPECT_EQ(reportAnnex(bovinos), (std::multimap<double, AnnexRow>{{nfe, c.annex}}));
        // BÚFALO: 3.510 x 10 = 35.100; its ICMS less the discount, 4.680 - 234 = 4.446.
        EXPECT_EQ(
            reportAnnex(bubalinos),
            (std::multimap<double, AnnexRow>{{buffaloNfe, {35100, 4446, 39000, 4680, 4446}}}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AComplementaryInvoiceIsCreditedOnItsOwnBulletinOnly) {
    // A bovine and a buffalo bulletin of the day, and a complementary invoice of 10.000 at 12 %:
    // 1.200 credited, on one annex.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool tiedToTheBuffaloOrder;
        bool onBovinos, onBubalinos;
    };
    const Case cases[] = {
        {"tied to no settlement: on the day's first bulletin", {2025, 3, 10}, false, true, false},
        {"tied to the buffalo order's settlement: on its bulletin",
         {2025, 3, 11},
         true,
         false,
         true},
    };
    int number = 210;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bulletin bovinos = bulletin(c.day, kBovinos, number++);
        const Bulletin bubalinos = bulletin(c.day, kBubalinos, number++);
        const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
        deliver(order(c.day, boi), c.day, boi, 5040, {{kBoi, 2900}});
        const long long buffaloSettlement = deliverBuffalo(c.day).settlement;
        const double nfe =
            complement(c.day, 10000,
                       c.tiedToTheBuffaloOrder ? std::optional(buffaloSettlement) : std::nullopt);
        const AnnexRow credited{10000, 1200, 0, 1200, 1200};
        for (const auto& [annexOf, listed] :
             {std::pair{bovinos, c.onBovinos}, std::pair{bubalinos, c.onBubalinos}}) {
            SCOPED_TRACE(annexOf.group == kBovinos ? "BOVINOS" : "BUBALINOS");
            const std::multimap<double, AnnexRow> annex = reportAnnex(annexOf);
            EXPECT_EQ(annex.size(), listed ? 2u : 1u);
            if (listed) {
                ASSERT_EQ(annex.count(nfe), 1u);
                EXPECT_EQ(annex.find(nfe)->second, credited);
            }
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnInvoiceOfTwoSpeciesGroupsIsSharedBetweenTheGroupsAnnexes) {
    // One invoice from MS holds 10 BOI at 4.200 (42.000) and a second group's heads, on one
    // settlement that paid its 12 % at origin; each group has its bulletin, so the annexes take
    // the settlement's ICMS paid. Each group's annex carries the part of the invoice that its
    // items hold, as section III does: over the two annexes the operation value, the ICMS paid and
    // the credit add up to the invoice once.
    struct Case {
        const char* what;
        server::CivilDate day;
        int group;
        Item other;
        std::map<int, double> lot;
        double icms;
        ReportLine bovineLine, otherLine;
        Items otherTyped;  // section III's line of the other group on the text form
        AnnexRow bovineAnnex, otherAnnex;
    };
    const Case cases[] = {
        // 20 OVELHA at 400 (8.000): 50.000, ICMS 6.000. Section III: BOI 42.000 + 5.040 =
        // 47.040, credit 5.040 less MS's 5 % = 4.788 (below 12 % of 47.040, 5.644,80); OVELHA
        // 8.000 + 960 = 8.960, 912 (below 1.075,20). Annexes: BOVINOS 42/50 of the invoice,
        // 6.000 x 0,84 = 5.040 paid on the operation's 42.000, bearing 5.040, credited 5.040, on
        // the schedule base 3.780 x 10 = 37.800; OVINOS 8/50: 960 on 8.000, base 342 x 20 = 6.840.
        {"BOI and OVELHA",
         {2025, 3, 13},
         kOvinos,
         {kOvelha, 20, 400, 342},
         {{kBoi, 2900}, {kOvelha, 340}},
         6000,
         {10, 47040, 2900, 4788},
         {20, 8960, 340, 912},
         {"07 L 17|OVELHA", "18 R 10|20", "28 R 10|448,00", "40 R 10|8.960,00", "52 R 10|340,0",
          "75 R 10|912,00"},
         {37800, 5040, 42000, 5040, 5040},
         {6840, 960, 8000, 960, 960}},
        // 6 BÚFALO at 3.000 (18.000): 60.000, ICMS 7.200. Section III: BÚFALO 18.000 + 2.160 =
        // 20.160, 2.160 less 5 % = 2.052 (below 2.419,20). Annexes: BOVINOS 42/60 of the
        // invoice, 7.200 x 0,7 = 5.040 on 42.000; BUBALINOS its own ICMS less the discount,
        // 2.052, capped by the 2.160 its 18.000 bear, on the base 3.510 x 6 = 21.060.
        {"BOI and BÚFALO",
         {2025, 3, 14},
         kBubalinos,
         {kBufalo, 6, 3000, 3510},
         {{kBoi, 2900}, {kBufalo, 1800}},
         7200,
         {10, 47040, 2900, 4788},
         {6, 20160, 1800, 2052},
         {"07 L 17|BUFALO", "18 R 10|6", "28 R 10|3.360,00", "40 R 10|20.160,00", "52 R 10|1.800,0",
          "75 R 10|2.052,00"},
         {37800, 5040, 42000, 5040, 5040},
         {21060, 2052, 18000, 2160, 2052}},
    };
    int number = 220;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bulletin bovinos = bulletin(c.day, kBovinos, number++);
        const Bulletin other = bulletin(c.day, c.group, number++);
        const std::vector<Item> items{{kBoi, 10, 4200, 3780}, c.other};
        const double nfe = deliver(order(c.day, items), c.day, items, c.icms, c.lot).nfe();

        EXPECT_EQ(reportSection(bovinos), std::vector<ReportLine>{c.bovineLine});
        EXPECT_EQ(reportSection(other), std::vector<ReportLine>{c.otherLine});
        EXPECT_EQ(itemsOn(typedForm(bovinos), 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|4.704,00", "40 R 10|47.040,00",
                         "52 R 10|2.900,0", "75 R 10|4.788,00"}));
        EXPECT_EQ(itemsOn(typedForm(other), 1, 53), c.otherTyped);

        expectAnnexOnBothRoads(bovinos, {{nfe, c.bovineAnnex}});
        expectAnnexOnBothRoads(other, {{nfe, c.otherAnnex}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnInvoiceOfTwoSettlementsCountsItsItemsOnceAndListsEachProof) {
    // 10 BOI at 4.200 and 5 BOI at 4.500 (64.500, ICMS 12 % = 7.740) in one lot of 4.400 kg,
    // settled by two valid settlements of the order, each tying the invoice and the lot and
    // proved by a GNRE of its own; one bulletin on the day. Section III counts the items once:
    // 15 heads, 64.500 + 7.740 = 72.240, 4.400 kg, credit 7.740 less MS's 5 % = 7.353. The
    // annex lists each settlement once with its part of the invoice (its gross value's part of
    // the settlements'): of the producer invoice's base 64.500, the 7.353 paid after the
    // discount, the operation's 64.500 and the 7.740 it bears. The same invoice from SP, settled
    // in two as well, is section I's once: 64.500 crediting 12 %, 4.400 kg.
    struct Case {
        const char* what;
        server::CivilDate day;
        double secondGross, secondIcms;
        AnnexRow first, second;
    };
    const Case cases[] = {
        // 50.000 with 6.000 paid and 14.500 with 1.740: 7.353 x 50.000 / 64.500 = 5.700 and the
        // other 1.653; the 7.740 borne, 6.000 and 1.740.
        {"two settlements",
         {2025, 3, 17},
         14500,
         1740,
         {50000, 5700, 50000, 6000, 5700},
         {14500, 1653, 14500, 1740, 1653}},
        // Two alike, 32.250 with 3.870 paid each: half of everything, 3.676,50 credited each.
        {"two settlements alike",
         {2025, 3, 18},
         32250,
         3870,
         {32250, 3676.5, 32250, 3870, 3676.5},
         {32250, 3676.5, 32250, 3870, 3676.5}},
    };
    int number = 230;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bulletin(c.day, kBovinos, number++);
        const std::vector<Item> items{{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 3780}};
        const Order ordered = order(c.day, items);
        const Delivered delivered = deliver(ordered, c.day, items, 7740, {{kBoi, 4400}});
        const long long second =
            splitSettlement(ordered, delivered, c.day, c.secondGross, c.secondIcms);
        const double nfe = delivered.nfe();
        const Order fromSP = order(c.day, items, kFarmSP);
        splitSettlement(fromSP, deliver(fromSP, c.day, items, 0, {{kBoi, 4400}}), c.day,
                        c.secondGross, 0);

        EXPECT_EQ(reportSection(b, "DE"), (std::vector<ReportLine>{{15, 64500, 4400, 7740}}));
        EXPECT_EQ(reportSection(b), (std::vector<ReportLine>{{15, 72240, 4400, 7353}}));
        const std::string typed = typedForm(b);
        EXPECT_EQ(itemsOn(typed, 1, 47), (Items{"18 R 10|15", "40 R 10|64.500,00",
                                                "52 R 10|4.400,0", "75 R 10|7.740,00"}));
        EXPECT_EQ(itemsOn(typed, 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|4.704,00", "40 R 10|47.040,00",
                         "52 R 10|2.933,3", "75 R 10|4.788,00"}));
        EXPECT_EQ(itemsOn(typed, 1, 54),
                  (Items{"07 L 17|BOI", "18 R 10|5", "28 R 10|5.040,00", "40 R 10|25.200,00",
                         "52 R 10|1.466,7", "75 R 10|2.565,00"}));
        EXPECT_TRUE(itemsOn(typed, 1, 55).empty());
        EXPECT_EQ(itemsOn(typed, 1, 70), (Items{"18 R 10|15", "40 R 10|72.240,00",
                                                "52 R 10|4.400,0", "75 R 10|7.353,00"}));
        // The movement: 30 heads entered and 30 slaughtered, nothing carried.
        EXPECT_EQ(itemsOn(typed, 2, 16), (Items{"62 R 10|030"}));
        EXPECT_EQ(itemsOn(typed, 2, 27), (Items{"72 R 10|000"}));

        expectAnnexOnBothRoads(b, {{nfe, c.first}, {nfe, c.second}});
        // Each proof once: the statement rows' documents are the two settlements' GNREs.
        EXPECT_EQ(annexTexts(b, "DOCUMENTO_ICMS"),
                  (std::vector<std::string>{std::to_string(delivered.settlement),
                                            std::to_string(second)}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnInvoiceOfTwoOrdersCountsItsItemsOnceAndListsEachOrdersProof) {
    // The farmer's two purchase orders slaughtered on one day, 10 BOI at 4.200 (42.000, ICMS 12 %
    // = 5.040) and 5 BOI at 4.500 (22.500, 2.700), entered on one invoice of 15 BOI at 4.300
    // (64.500) and settled by a settlement of each order, each tying the invoice and the order's
    // own lot (2.900 and 1.500 kg) and proved by a GNRE of its own. Section III counts the item
    // once: 15 heads, 64.500 + 5.040 + 2.700 = 72.240, 4.816 a head, 4.400 kg, credit 7.740 less
    // MS's 5 % = 7.353 (below 12 % of 72.240, 8.668,80). The annex lists each order's settlement
    // once with its order's producer invoice, ICMS paid and part of the invoice, the settlement's
    // gross value: over its rows the invoice's 64.500 once, bearing 7.740, and the 7.353 credited
    // in section III. The same invoice from SP, of two orders as well, is section I's once:
    // 64.500 crediting 12 %, 4.400 kg; the movement enters 15 + 15 heads and slaughters 30.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBulletin;
        AnnexRow first, second;
    };
    const Case cases[] = {
        // Each order's producer invoice is the base; its ICMS less the discount is credited,
        // 5.040 - 252 = 4.788 and 2.700 - 135 = 2.565; each settlement bears 12 % of its 42.000
        // and 22.500.
        {"one bulletin",
         {2025, 3, 24},
         false,
         {42000, 4788, 42000, 5040, 4788},
         {22500, 2565, 22500, 2700, 2565}},
        // With a buffalo bulletin besides, each settlement credits its own ICMS paid, 5.040 and
        // 2.700, on its order's schedule base, 3.780 x 10 = 37.800 and 3.780 x 5 = 18.900.
        {"a buffalo bulletin besides",
         {2025, 3, 25},
         true,
         {37800, 5040, 42000, 5040, 5040},
         {18900, 2700, 22500, 2700, 2700}},
    };
    int number = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBulletin);
        const std::vector<Item> firstOrder{{kBoi, 10, 4200, 3780}};
        const std::vector<Item> secondOrder{{kBoi, 5, 4500, 3780}};
        const std::vector<Item> entered{{kBoi, 15, 4300, 3780}};
        const Delivered delivered =
            deliver(order(c.day, firstOrder), c.day, entered, 7740, {{kBoi, 2900}});
        const long long second = splitSettlement(order(c.day, secondOrder), delivered, c.day, 22500,
                                                 2700, {{kBoi, 1500}});
        const double nfe = delivered.nfe();
        const Delivered fromSP =
            deliver(order(c.day, firstOrder, kFarmSP), c.day, entered, 0, {{kBoi, 2900}});
        splitSettlement(order(c.day, secondOrder, kFarmSP), fromSP, c.day, 22500, 0,
                        {{kBoi, 1500}});

        EXPECT_EQ(reportSection(b, "DE"), (std::vector<ReportLine>{{15, 64500, 4400, 7740}}));
        EXPECT_EQ(reportSection(b), (std::vector<ReportLine>{{15, 72240, 4400, 7353}}));
        const std::string typed = typedForm(b);
        EXPECT_EQ(itemsOn(typed, 1, 29),
                  (Items{"07 L 17|BOI", "18 R 10|15", "28 R 10|4.300,00", "40 R 10|64.500,00",
                         "52 R 10|4.400,0", "75 R 10|7.740,00"}));
        EXPECT_TRUE(itemsOn(typed, 1, 30).empty());
        EXPECT_EQ(itemsOn(typed, 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|15", "28 R 10|4.816,00", "40 R 10|72.240,00",
                         "52 R 10|4.400,0", "75 R 10|7.353,00"}));
        EXPECT_TRUE(itemsOn(typed, 1, 54).empty());
        EXPECT_EQ(itemsOn(typed, 1, 70), (Items{"18 R 10|15", "40 R 10|72.240,00",
                                                "52 R 10|4.400,0", "75 R 10|7.353,00"}));
        EXPECT_EQ(itemsOn(typed, 2, 12), (Items{"61 R 10|030"}));
        EXPECT_EQ(itemsOn(typed, 2, 16), (Items{"62 R 10|030"}));
        EXPECT_EQ(itemsOn(typed, 2, 27), (Items{"72 R 10|000"}));

        expectAnnexOnBothRoads(b, {{nfe, c.first}, {nfe, c.second}});
        EXPECT_EQ(annexTexts(b, "DOCUMENTO_ICMS"),
                  (std::vector<std::string>{std::to_string(delivered.settlement),
                                            std::to_string(second)}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnInvoiceOfAnOrderPerSpeciesGroupIsListedOnEachGroupsAnnexOnce) {
    // One invoice from MS of 10 BOI at 4.200 (42.000) and 6 BÚFALO at 3.000 (18.000), each
    // species bought on its own order (producer ICMS 12 %: 5.040 and 2.160) and settled by that
    // order's settlement, with the ICMS it paid and a lot of its species (2.900 and 1.800 kg); a
    // bulletin per group. Section III: BOI 42.000 + 5.040 = 47.040, 4.788 after MS's 5 %;
    // BÚFALO 18.000 + 2.160 = 20.160, 2.052. Each group's annex lists its order's settlement,
    // which its order's ICMS wholly belongs to: BOVINOS the 5.040 paid (the day has two
    // bulletins) on 3.780 x 10 = 37.800, the operation's 42.000 bearing 5.040; BUBALINOS its ICMS
    // less the discount, 2.052, on 3.510 x 6 = 21.060, the operation's 18.000 bearing 2.160. Over
    // the two annexes, the invoice's 60.000 once, bearing 7.200, and 7.092 credited.
    const server::CivilDate day{2025, 3, 26};
    const Bulletin bovinos = bulletin(day, kBovinos, 260);
    const Bulletin bubalinos = bulletin(day, kBubalinos, 261);
    const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
    const std::vector<Item> bufalo{{kBufalo, 6, 3000, 3510}};
    const std::vector<Item> entered{{kBoi, 10, 4200, 3780}, {kBufalo, 6, 3000, 3510}};
    const Delivered delivered = deliver(order(day, boi), day, entered, 7200, {{kBoi, 2900}});
    splitSettlement(order(day, bufalo), delivered, day, 18000, 2160, {{kBufalo, 1800}});
    const double nfe = delivered.nfe();

    struct Case {
        Bulletin bulletin;
        ReportLine sectionIII;
        Items typed;
        AnnexRow annex;
    };
    const Case cases[] = {
        {bovinos,
         {10, 47040, 2900, 4788},
         {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.704,00", "40 R 10|47.040,00", "52 R 10|2.900,0",
          "75 R 10|4.788,00"},
         {37800, 5040, 42000, 5040, 5040}},
        {bubalinos,
         {6, 20160, 1800, 2052},
         {"07 L 17|BUFALO", "18 R 10|6", "28 R 10|3.360,00", "40 R 10|20.160,00", "52 R 10|1.800,0",
          "75 R 10|2.052,00"},
         {21060, 2052, 18000, 2160, 2052}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulletin.group == kBovinos ? "BOVINOS" : "BUBALINOS");
        EXPECT_EQ(reportSection(c.bulletin), std::vector<ReportLine>{c.sectionIII});
        const std::string typed = typedForm(c.bulletin);
        EXPECT_EQ(itemsOn(typed, 1, 53), c.typed);
        EXPECT_TRUE(itemsOn(typed, 1, 54).empty());
        expectAnnexOnBothRoads(c.bulletin, {{nfe, c.annex}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, ASettlementWithoutIcmsPaidAtOriginIsCreditedTheSameWhateverTheDaysBulletins) {
    // 12 BOI at 4.200 from MS (50.400), whose settlement records no ICMS paid at origin and no
    // proof: the producer invoice is the proof. Its 12 %, 6.048, less MS's 5 % is 5.745,60:
    // section III's credit on 50.400 + 6.048 = 56.448 (below 12 % of it, 6.773,76), and the
    // annex's, on the producer invoice's base 50.400, the operation's 50.400 bearing 6.048,
    // whether the day has one bulletin or a buffalo one besides.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBulletin;
    };
    const Case cases[] = {
        {"one bulletin", {2025, 3, 19}, false},
        {"two bulletins", {2025, 3, 20}, true},
    };
    int number = 240;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBulletin);
        const std::vector<Item> items{{kBoi, 12, 4200, 3780}};
        const double nfe = deliver(order(c.day, items), c.day, items, 0, {{kBoi, 3500}}).nfe();

        expectSectionOnBothRoads(
            b, {{12, 56448, 3500, 5745.6}},
            {"18 R 10|12", "40 R 10|56.448,00", "52 R 10|3.500,0", "75 R 10|5.745,60"});
        EXPECT_EQ(reportAnnex(b),
                  (std::multimap<double, AnnexRow>{{nfe, {50400, 5745.6, 50400, 6048, 5745.6}}}));
        EXPECT_EQ(typedAnnex(b),
                  (std::multimap<double, Items>{
                      {nfe, {"50.400,00", "5.745,60", "50.400,00", "6.048,00", "5.745,60"}}}));
        EXPECT_EQ(annexTexts(b, "ESPECIE_ICMS"), std::vector<std::string>{"NFP"});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, ABulletinDeletedAndGeneratedAgainKeepsTheDaysComplementaryInvoice) {
    // An own-slaughter order from SP (section I only) and an order for others from MS, 8 BOI at
    // 4.200 (33.600, 4.032 paid at origin), generated as an own and a third-party bulletin, and
    // a complementary invoice of 10.000 at 12 % tied to no order: 1.200 credited on the own
    // bulletin's annex. The third party's annex credits the settlement's 4.032 (the day has two
    // bulletins) on the schedule base 3.780 x 8 = 30.240. The own bulletin deleted and
    // generated again prints what it printed, and the third party's never lists the
    // complementary invoice, on either road.
    const server::CivilDate day{2025, 3, 21};
    const std::vector<Item> own{{kBoi, 10, 4200, 3780}};
    deliver(order(day, own, kFarmSP), day, own, 0, {{kBoi, 2900}});
    const std::vector<Item> others{{kBoi, 8, 4200, 3780}};
    const double nfe =
        deliver(order(day, others, kFarmMS, "T"), day, others, 4032, {{kBoi, 2320}}).nfe();
    const double complementary = complement(day, 10000, std::nullopt);

    const std::multimap<double, AnnexRow> ownAnnex{{complementary, {10000, 1200, 0, 1200, 1200}}};
    const std::multimap<double, Items> ownTyped{
        {complementary, {"10.000,00", "1.200,00", "1.200,00", "1.200,00"}}};
    const std::multimap<double, AnnexRow> othersAnnex{{nfe, {30240, 4032, 33600, 4032, 4032}}};
    const std::multimap<double, Items> othersTyped{
        {nfe, {"30.240,00", "4.032,00", "33.600,00", "4.032,00", "4.032,00"}}};

    const Bulletin first = generate(day, "Próprio");
    const Bulletin thirdParty = generate(day, "Terceiro");
    EXPECT_EQ(reportAnnex(first), ownAnnex);
    EXPECT_EQ(typedAnnex(first), ownTyped);
    EXPECT_EQ(reportAnnex(thirdParty), othersAnnex);
    EXPECT_EQ(typedAnnex(thirdParty), othersTyped);
    const std::vector<ReportLine> sectionI = reportSection(first, "DE");
    EXPECT_EQ(sectionI, (std::vector<ReportLine>{{10, 42000, 2900, 5040}}));

    remove(first);
    const Bulletin again = generate(day, "Próprio");
    ASSERT_NE(again.id, first.id);
    EXPECT_EQ(reportAnnex(again), ownAnnex);
    EXPECT_EQ(typedAnnex(again), ownTyped);
    EXPECT_EQ(reportSection(again, "DE"), sectionI);
    EXPECT_EQ(reportAnnex(thirdParty), othersAnnex);
    EXPECT_EQ(typedAnnex(thirdParty), othersTyped);
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnOrderOverTwoDaysOnAnInvoiceOfTwoOrdersIsCreditedOnce) {
    // Order A buys 30 BOI at 4.200 (126.000, ICMS 12 % = 15.120), order B 5 BOI at 4.500
    // (22.500, 2.700). Day 1's invoice carries 20 of A's heads (84.000) and B's 5 (22.500), 25
    // BOI in all, settled by a settlement of each order (A's of 84.000 with 10.080 paid at origin
    // and a lot of 5.800 kg, B's of 22.500 with 2.700 and 1.450 kg); day 2's carries A's other 10
    // (42.000, 5.040, 2.900 kg). Of day 1's 25 heads A's settlement settles 30 x 84.000 / 126.000
    // = 20 and B's 5: day 1 takes 20/30 of A's ICMS, 10.080, and all of B's, day 2 the other
    // 10/30, 5.040, so that A's 15.120 is credited once over the days. Section III of day 1, by
    // value: 20 BOI at 84.000 + 10.080 = 94.080 crediting 10.080 less MS's 5 % = 9.576 (below 12 %
    // of 94.080, 11.289,60), 5 BOI at 22.500 + 2.700 = 25.200 crediting 2.565; weights 5.800 and
    // 1.450 by heads. Day 2: 42.000 + 5.040 = 47.040, 4.788.
    struct Case {
        const char* what;
        server::CivilDate first, second;
        bool buffaloBulletins;
        AnnexRow firstA, firstB, secondA;
    };
    const Case cases[] = {
        // The producer invoices are the base: A's 126.000 less the 42.000 of the heads day 2
        // carries, 84.000, and B's 22.500; each credits its ICMS less the discount.
        {"one bulletin a day",
         {2025, 4, 1},
         {2025, 4, 2},
         false,
         {84000, 9576, 84000, 10080, 9576},
         {22500, 2565, 22500, 2700, 2565},
         {42000, 4788, 42000, 5040, 4788}},
        // Each settlement credits its own ICMS paid, on the schedule value of the heads it
        // settles: 3.780 x 20 = 75.600, 3.780 x 5 = 18.900 and 3.780 x 10 = 37.800.
        {"a buffalo bulletin besides",
         {2025, 4, 3},
         {2025, 4, 4},
         true,
         {75600, 10080, 84000, 10080, 10080},
         {18900, 2700, 22500, 2700, 2700},
         {37800, 5040, 42000, 5040, 5040}},
    };
    int number = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin first = bovineBulletin(c.first, number, c.buffaloBulletins);
        const Bulletin second = bovineBulletin(c.second, number, c.buffaloBulletins);
        const Order a = order(c.first, {{kBoi, 30, 4200, 3780}});
        const Order b = order(c.first, {{kBoi, 5, 4500, 3780}});
        const Delivered day1 = deliver(a, c.first, {{kBoi, 20, 4200, 3780}, {kBoi, 5, 4500, 3780}},
                                       12780, {{kBoi, 5800}});
        splitSettlement(b, day1, c.first, 22500, 2700, {{kBoi, 1450}});
        const Delivered day2 = deliver(a, c.second, {{kBoi, 10, 4200, 3780}}, 5040, {{kBoi, 2900}});

        // One line of 25 heads, 94.080 + 25.200 = 119.280, 7.250 kg, 9.576 + 2.565 = 12.141.
        EXPECT_EQ(reportSection(first), (std::vector<ReportLine>{{25, 119280, 7250, 12141}}));
        const std::string typed = typedForm(first);
        EXPECT_EQ(itemsOn(typed, 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|20", "28 R 10|4.704,00", "40 R 10|94.080,00",
                         "52 R 10|5.800,0", "75 R 10|9.576,00"}));
        EXPECT_EQ(itemsOn(typed, 1, 54),
                  (Items{"07 L 17|BOI", "18 R 10|5", "28 R 10|5.040,00", "40 R 10|25.200,00",
                         "52 R 10|1.450,0", "75 R 10|2.565,00"}));
        EXPECT_EQ(itemsOn(typed, 1, 70), (Items{"18 R 10|25", "40 R 10|119.280,00",
                                                "52 R 10|7.250,0", "75 R 10|12.141,00"}));
        expectSectionOnBothRoads(
            second, {{10, 47040, 2900, 4788}},
            {"18 R 10|10", "40 R 10|47.040,00", "52 R 10|2.900,0", "75 R 10|4.788,00"});

        expectAnnexOnBothRoads(first, {{day1.nfe(), c.firstA}, {day1.nfe(), c.firstB}});
        expectAnnexOnBothRoads(second, {{day2.nfe(), c.secondA}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, AnInvoiceOfAnOwnAndAThirdPartyOrderIsSharedBetweenTheirBulletins) {
    // An own-slaughter order of 10 BOI at 4.200 (42.000, ICMS 12 % = 5.040) and an order for
    // others of 5 BOI at 4.500 (22.500, 2.700), entered on one invoice of 15 BOI at 4.300 (64.500)
    // and settled by a settlement of each order with the ICMS it paid and a lot of its own (2.900
    // and 1.500 kg); the day's own and third-party bulletins are generated. Each order's
    // settlement settles its own heads, 10 x 42.000 / 42.000 and 5 x 22.500 / 22.500: the own
    // bulletin covers 10 of the 15 heads, 43.000 of the invoice's value, the third party's 5 and
    // 21.500. Section III: 43.000 + 5.040 = 48.040 crediting 5.040 less MS's 5 % = 4.788 (below
    // 12 % of 48.040, 5.764,80), 4.804 a head; 21.500 + 2.700 = 24.200, 2.565 (below 2.904). The
    // annex (the day has two bulletins): each settlement's ICMS paid on the schedule value of its
    // heads, 3.780 x 10 = 37.800 and 3.780 x 5 = 18.900, and its gross value as the operation,
    // 42.000 bearing 5.040 and 22.500 bearing 2.700. The same invoice from SP is section I's: 10
    // heads, 43.000 crediting 12 %, 5.160, and 5 heads, 21.500, 2.580. Each bulletin's movement
    // enters its orders' producer heads, 10 + 10 and 5 + 5, and slaughters as many.
    const server::CivilDate day{2025, 4, 7};
    const std::vector<Item> own{{kBoi, 10, 4200, 3780}};
    const std::vector<Item> others{{kBoi, 5, 4500, 3780}};
    const std::vector<Item> entered{{kBoi, 15, 4300, 3780}};
    const Delivered delivered = deliver(order(day, own), day, entered, 7740, {{kBoi, 2900}});
    splitSettlement(order(day, others, kFarmMS, "T"), delivered, day, 22500, 2700, {{kBoi, 1500}});
    const Delivered fromSP = deliver(order(day, own, kFarmSP), day, entered, 0, {{kBoi, 2900}});
    splitSettlement(order(day, others, kFarmSP, "T"), fromSP, day, 22500, 0, {{kBoi, 1500}});
    const Bulletin ownBulletin = generate(day, "Próprio");
    const Bulletin thirdParty = generate(day, "Terceiro");
    const double nfe = delivered.nfe();

    struct Case {
        Bulletin bulletin;
        ReportLine sectionI, sectionIII;
        Items typedI, typedIII;
        const char* movementHeads;  // entered and slaughtered
        AnnexRow annex;
    };
    const Case cases[] = {
        {ownBulletin,
         {10, 43000, 2900, 5160},
         {10, 48040, 2900, 4788},
         {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.300,00", "40 R 10|43.000,00", "52 R 10|2.900,0",
          "75 R 10|5.160,00"},
         {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.804,00", "40 R 10|48.040,00", "52 R 10|2.900,0",
          "75 R 10|4.788,00"},
         "020",
         {37800, 5040, 42000, 5040, 5040}},
        {thirdParty,
         {5, 21500, 1500, 2580},
         {5, 24200, 1500, 2565},
         {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.300,00", "40 R 10|21.500,00", "52 R 10|1.500,0",
          "75 R 10|2.580,00"},
         {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.840,00", "40 R 10|24.200,00", "52 R 10|1.500,0",
          "75 R 10|2.565,00"},
         "010",
         {18900, 2700, 22500, 2700, 2700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulletin.type);
        EXPECT_EQ(reportSection(c.bulletin, "DE"), std::vector<ReportLine>{c.sectionI});
        EXPECT_EQ(reportSection(c.bulletin), std::vector<ReportLine>{c.sectionIII});
        const std::string typed = typedForm(c.bulletin);
        EXPECT_EQ(itemsOn(typed, 1, 29), c.typedI);
        EXPECT_EQ(itemsOn(typed, 1, 53), c.typedIII);
        EXPECT_EQ(itemsOn(typed, 2, 12), Items{std::string("61 R 10|") + c.movementHeads});
        EXPECT_EQ(itemsOn(typed, 2, 16), Items{std::string("62 R 10|") + c.movementHeads});
        EXPECT_EQ(itemsOn(typed, 2, 27), (Items{"72 R 10|000"}));
        expectAnnexOnBothRoads(c.bulletin, {{nfe, c.annex}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes,
       OnADayOfTwoBulletinsASettlementWithoutIcmsPaidIsCreditedFromItsProducerInvoice) {
    // 15 BOI at 4.300 from MS (64.500; producer ICMS 12 % = 7.740, 7.353 less MS's 5 %), settled
    // in two: 50.000 with a GNRE of 6.000 paid at origin and 14.500 with no ICMS paid and no
    // proof, whose proof is then the producer invoice. Of the producer invoice's credit and base,
    // each settlement takes its gross value's part: 7.353 x 14.500 / 64.500 = 1.653 on 14.500, its
    // credit whatever the day's bulletins, capped by 12 % of its 14.500, 1.740. The GNRE's
    // settlement credits the producer invoice's part, 5.700, on a day of one bulletin, and its
    // own 6.000 paid (within the 6.000 its 50.000 bear) on the schedule value's part, 3.780 x 15
    // x 50.000 / 64.500 = 43.953,49, on a day of two.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBulletin;
        AnnexRow gnre;
    };
    const Case cases[] = {
        {"one bulletin", {2025, 4, 8}, false, {50000, 5700, 50000, 6000, 5700}},
        {"two bulletins", {2025, 4, 9}, true, {43953.49, 6000, 50000, 6000, 6000}},
    };
    const AnnexRow byProducerInvoice{14500, 1653, 14500, 1740, 1653};
    int number = 310;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBulletin);
        const std::vector<Item> items{{kBoi, 15, 4300, 3780}};
        const Order ordered = order(c.day, items);
        const Delivered delivered = deliver(ordered, c.day, items, 6000, {{kBoi, 4400}});
        splitSettlement(ordered, delivered, c.day, 14500, 0);
        const double nfe = delivered.nfe();
        expectAnnexOnBothRoads(b, {{nfe, c.gnre}, {nfe, byProducerInvoice}});
        EXPECT_EQ(annexTexts(b, "ESPECIE_ICMS"), (std::vector<std::string>{"GNRE", "NFP"}));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShapes, TheDaysBulletinsPrintTheSameWhateverTheOrderTheyAreGeneratedIn) {
    // An own-slaughter order of 10 BOI at 4.200 from MS (42.000, 5.040 paid at origin, 2.900 kg),
    // an order for others of 8 BOI at 4.200 (33.600, 4.032, 2.320 kg), and a complementary invoice
    // of 10.000 at 12 % tied to no order: the day has two bulletins, the own one first, whichever
    // is generated first. Each annex credits its settlement's ICMS paid on the schedule value of
    // its heads, 3.780 x 10 = 37.800 and 3.780 x 8 = 30.240; the complementary invoice's 1.200 is
    // the own bulletin's. Each bulletin prints the same on both roads as soon as it is generated,
    // while the other is generated, deleted and generated again.
    struct Case {
        const char* what;
        server::CivilDate day;
        const char* generatedFirst;
        const char* generatedThen;
    };
    const Case cases[] = {
        {"own slaughter first", {2025, 4, 10}, "Próprio", "Terceiro"},
        {"slaughter for others first", {2025, 4, 11}, "Terceiro", "Próprio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const std::vector<Item> own{{kBoi, 10, 4200, 3780}};
        const double ownNfe = deliver(order(c.day, own), c.day, own, 5040, {{kBoi, 2900}}).nfe();
        const std::vector<Item> others{{kBoi, 8, 4200, 3780}};
        const double othersNfe =
            deliver(order(c.day, others, kFarmMS, "T"), c.day, others, 4032, {{kBoi, 2320}}).nfe();
        const double complementary = complement(c.day, 10000, std::nullopt);
        std::map<std::string,
                 std::pair<std::multimap<double, AnnexRow>, std::multimap<double, Items>>>
            expected;
        const AnnexRow ownRow{37800, 5040, 42000, 5040, 5040};
        const AnnexRow othersRow{30240, 4032, 33600, 4032, 4032};
        expected["P"] = {{{ownNfe, ownRow}, {complementary, {10000, 1200, 0, 1200, 1200}}},
                         {{ownNfe, typedAmounts(ownRow)},
                          {complementary, {"10.000,00", "1.200,00", "1.200,00", "1.200,00"}}}};
        expected["T"] = {{{othersNfe, othersRow}}, {{othersNfe, typedAmounts(othersRow)}}};
        const auto printsAsExpected = [&](const Bulletin& b) {
            SCOPED_TRACE(b.type);
            EXPECT_EQ(reportAnnex(b), expected[b.type].first);
            EXPECT_EQ(typedAnnex(b), expected[b.type].second);
        };

        const Bulletin first = generate(c.day, c.generatedFirst);
        printsAsExpected(first);
        const Bulletin then = generate(c.day, c.generatedThen);
        printsAsExpected(then);
        printsAsExpected(first);
        remove(then);
        printsAsExpected(first);
        const Bulletin again = generate(c.day, c.generatedThen);
        ASSERT_NE(again.id, then.id);
        printsAsExpected(again);
        printsAsExpected(first);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
