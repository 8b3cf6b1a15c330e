// Invoices whose amounts the day's bulletins, an order's invoices or a settlement's share among
// them: an invoice of an own and a third-party order holding two species groups, settled in three
// and weighed in one lot; an invoice of three species groups; an order delivered on three
// invoices and settled once; an invoice of one head of each slaughter type; and items whose
// credit has a fraction of a cent. Each is written on a day the demo leaves empty (April 2025) as
// the invoice shapes' fixture writes it, and read on both roads: the sections from the report rows
// the server writes and from the text form, the annex from the statement rows the server writes
// and from the statement's text form. Every figure is worked out by hand beside it; over the
// day's bulletins each amount adds up to the invoice's, to the cent, and each road prints the
// other's figures.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

class InvoiceShares : public InvoiceShapeFixture {};

TEST_F(InvoiceShares, AnInvoiceOfAnOwnAndAThirdPartyOrderOfTwoGroupsIsSharedAsItsSectionsShareIt) {
    // An own-slaughter order of 10 BOI at 4.000 and 20 OVELHA at 500 (50.000; producer ICMS 12 %:
    // 4.800 and 1.200) and an order for others of 5 BOI at 4.000 (20.000, ICMS 2.400), entered on
    // one invoice from MS of 15 BOI at 4.000 and 20 OVELHA at 500 (70.000), weighed in one lot
    // (4.350 kg of BOI, 340 of OVELHA) and settled three times: the own order by 37.500 with a
    // GNRE of 4.500 and 12.500 with no ICMS paid, the order for others by 20.000 with 2.400. Two
    // complementary invoices, 10.000 tied to no order and 5.000 tied to the order for others, and
    // the same invoice from SP. The day is generated grouped: own BOVINOS and OVINOS, and BOVINOS
    // for others; each bulletin's movement enters its orders' producer heads of both states and
    // slaughters as many.
    //
    // Each order holds its heads of the invoice's BOI, 10 and 5 of 15, and so 40.000 and 20.000 of
    // their value and 2.900 and 1.450 kg of the lot; the own order all the OVELHA. Section III:
    // 40.000 + 4.800 = 44.800 crediting 4.800 less MS's 5 % = 4.560 (below 12 % of it, 5.376);
    // 10.000 + 1.200 = 11.200 crediting 1.140; 20.000 + 2.400 = 22.400 crediting 2.280. Section
    // I: the items' values and their 12 %.
    //
    // The annex (the day has three bulletins): of what the own order holds of the invoice, 40.000
    // of 50.000 is BOVINOS's (0,8), as in section III. The GNRE's 37.500 is BOVINOS's for 30.000
    // bearing 3.600, with 4.500 x 4.800 / 6.000 = 3.600 of the ICMS paid, on the schedule base
    // 3.600 x 10 x 37.500 / 50.000 = 27.000; OVINOS's for 7.500 bearing 900, with 900 paid, on 450
    // x 20 x 0,75 = 6.750. The settlement without ICMS paid credits its part (12.500 / 50.000) of
    // each group's producer ICMS less the discount, 1.140 and 285, on 10.000 and 2.500 bearing
    // 1.200 and 300, on the producer invoice's base, 10.000 and 2.500. The order for others' 20.000
    // bears its 2.400 paid, on 3.600 x 5 = 18.000. Over the day the annexes carry the invoice's
    // 70.000 once. Each complementary invoice is on its order's bulletin, the untied one on the
    // day's first. The day's bulletins print the same once deleted and generated again.
    const server::CivilDate day{2025, 4, 14};
    const std::vector<Item> own{{kBoi, 10, 4000, 3600}, {kOvelha, 20, 500, 450}};
    const std::vector<Item> others{{kBoi, 5, 4000, 3600}};
    const std::vector<Item> entered{{kBoi, 15, 4000, 3600}, {kOvelha, 20, 500, 450}};
    const std::map<int, double> lot{{kBoi, 4350}, {kOvelha, 340}};
    long long thirdParty = 0;
    double nfe = 0;
    for (const int farm : {kFarmMS, kFarmSP}) {
        const bool fromMS = farm == kFarmMS;
        const Order ownOrder = order(day, own, farm);
        const Delivered delivered = deliver(ownOrder, day, entered, fromMS ? 6900 : 0, lot);
        const long long settled = splitSettlement(order(day, others, farm, "T"), delivered, day,
                                                  20000, fromMS ? 2400 : 0);
        splitSettlement(ownOrder, delivered, day, 12500, 0);
        if (fromMS) {
            thirdParty = settled;
            nfe = delivered.nfe();
        }
    }
    const double untied = complement(day, 10000, std::nullopt);
    const double tied = complement(day, 5000, thirdParty);

    struct Prints {
        ReportLine sectionI, sectionIII;
        Items typedI, typedIII;  // the rows on the text form
        const char* heads;       // entered and slaughtered, on the movement page
        std::multimap<double, AnnexRow> annex;
    };
    std::map<std::pair<std::string, int>, Prints> expected;
    expected[{"P", kBovinos}] = {{10, 40000, 2900, 4800},
                                 {10, 44800, 2900, 4560},
                                 {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.000,00",
                                  "40 R 10|40.000,00", "52 R 10|2.900,0", "75 R 10|4.800,00"},
                                 {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.480,00",
                                  "40 R 10|44.800,00", "52 R 10|2.900,0", "75 R 10|4.560,00"},
                                 "020",
                                 {{nfe, {27000, 3600, 30000, 3600, 3600}},
                                  {nfe, {10000, 1140, 10000, 1200, 1140}},
                                  {untied, {10000, 1200, 0, 1200, 1200}}}};
    expected[{"P", kOvinos}] = {
        {20, 10000, 340, 1200},
        {20, 11200, 340, 1140},
        {"07 L 17|OVELHA", "18 R 10|20", "28 R 10|500,00", "40 R 10|10.000,00", "52 R 10|340,0",
         "75 R 10|1.200,00"},
        {"07 L 17|OVELHA", "18 R 10|20", "28 R 10|560,00", "40 R 10|11.200,00", "52 R 10|340,0",
         "75 R 10|1.140,00"},
        "040",
        {{nfe, {6750, 900, 7500, 900, 900}}, {nfe, {2500, 285, 2500, 300, 285}}}};
    expected[{"T", kBovinos}] = {
        {5, 20000, 1450, 2400},
        {5, 22400, 1450, 2280},
        {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.000,00", "40 R 10|20.000,00", "52 R 10|1.450,0",
         "75 R 10|2.400,00"},
        {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.480,00", "40 R 10|22.400,00", "52 R 10|1.450,0",
         "75 R 10|2.280,00"},
        "010",
        {{nfe, {18000, 2400, 20000, 2400, 2400}}, {tied, {5000, 600, 0, 600, 600}}}};
    const auto printAsExpected = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<Bulletin> bulletins = bulletinsOf(day);
        ASSERT_EQ(bulletins.size(), 3u);
        for (const Bulletin& b : bulletins) {
            SCOPED_TRACE(b.type + std::to_string(b.group));
            const Prints& prints = expected.at({b.type, b.group});
            EXPECT_EQ(reportSection(b, "DE"), std::vector<ReportLine>{prints.sectionI});
            EXPECT_EQ(reportSection(b), std::vector<ReportLine>{prints.sectionIII});
            const std::string typed = typedForm(b);
            EXPECT_EQ(itemsOn(typed, 1, 29), prints.typedI);
            EXPECT_EQ(itemsOn(typed, 1, 53), prints.typedIII);
            EXPECT_EQ(itemsOn(typed, 2, 12), Items{std::string("61 R 10|") + prints.heads});
            EXPECT_EQ(itemsOn(typed, 2, 16), Items{std::string("62 R 10|") + prints.heads});
            EXPECT_EQ(itemsOn(typed, 2, 27), Items{"72 R 10|000"});
            expectAnnexOnBothRoads(b, prints.annex, {untied, tied});
        }
    };

    generate(day, "Próprio");
    generate(day, "Terceiro");
    printAsExpected("generated");
    for (const std::string type : {"P", "T"})
        for (const Bulletin& b : bulletinsOf(day))
            if (b.type == type)
                remove(b);
    ASSERT_TRUE(bulletinsOf(day).empty());
    generate(day, "Terceiro");
    generate(day, "Próprio");
    printAsExpected("deleted and generated again");
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShares, AnInvoicesGroupsTakeTheirPartsOfItsAmountsInCentsThatAddUpToThem) {
    // One invoice from MS of several species groups on one settlement, each group on a bulletin of
    // its own: each group's annex takes of the settlement's gross value and of the ICMS it bears
    // the part of the invoice's items that its species hold, and of the ICMS paid at origin the
    // part of the producer ICMS; each part cut to cents where the parts before it end, so that the
    // parts add up to the whole and the last takes what the others leave.
    struct Group {
        int group;
        ReportLine sectionIII;
        AnnexRow annex;
    };
    struct Case {
        const char* what;
        server::CivilDate day;
        std::vector<Item> items;
        std::map<int, double> lot;
        double gross, icmsOrigem;
        std::vector<Group> groups;
    };
    const Case cases[] = {
        // 1 BOI at 4.000 and 10 OVELHA at 400: 8.000, ICMS 960; 960,01 paid at origin. Each group
        // holds half: 480,005 of the ICMS paid is 480,01 for BOVINOS and the other 480,00 for
        // OVINOS, each capped by the 480 its 4.000 bear. Bases 3.600 x 1 and 360 x 10. Section
        // III: 4.000 + 480 = 4.480 crediting 456.
        {"two groups' halves",
         {2025, 4, 15},
         {{kBoi, 1, 4000, 3600}, {kOvelha, 10, 400, 360}},
         {{kBoi, 290}, {kOvelha, 170}},
         8000,
         960.01,
         {{kBovinos, {1, 4480, 290, 456}, {3600, 480.01, 4000, 480, 480}},
          {kOvinos, {10, 4480, 170, 456}, {3600, 480, 4000, 480, 480}}}},
        // 1 BOI, 1 BÚFALO and 2 OVELHA at 250: 1.000 (producer ICMS 30, 30 and 60), settled for
        // 1.000,02 with 120,02 paid at origin. The gross value's quarters and half end at
        // 250,005, 500,01 and 1.000,02: 250,01, 250,00 and 500,01. The ICMS it bears, 120,0024,
        // ends at 30,0006, 60,0012 and 120,0024: 30, 30 and 60; of the 120 the invoice's own ICMS
        // makes, the same. BOVINOS's quarter of the ICMS paid ends at 30,005: 30,01, capped by its
        // 30; OVINOS's half the rest from 60,01, 60,01, capped by 60. BUBALINOS credits its
        // producer ICMS less the discount, 28,50. Bases 225, 234 and 45 x 2. Section III: 250 + 30
        // = 280 crediting 28,50, twice, and 500 + 60 = 560 crediting 57.
        {"three groups' quarters and half",
         {2025, 4, 16},
         {{kBoi, 1, 250, 225}, {kBufalo, 1, 250, 234}, {kOvelha, 2, 250, 45}},
         {{kBoi, 290}, {kBufalo, 300}, {kOvelha, 34}},
         1000.02,
         120.02,
         {{kBovinos, {1, 280, 290, 28.5}, {225, 30.01, 250.01, 30, 30}},
          {kBubalinos, {1, 280, 300, 28.5}, {234, 28.5, 250, 30, 28.5}},
          {kOvinos, {2, 560, 34, 57}, {90, 60.01, 500.01, 60, 60}}}},
    };
    int number = 440;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        std::vector<Bulletin> bulletins;
        for (const Group& g : c.groups)
            bulletins.push_back(bulletin(c.day, g.group, number++));
        const Delivered delivered =
            deliver(order(c.day, c.items), c.day, c.items, c.icmsOrigem, c.lot);
        exec("UPDATE ZELNA_PEC.ACERTO SET VALOR_BRUTO = :BRUTO WHERE ID_ACERTO = :ACERTO",
             {{"BRUTO", c.gross}, {"ACERTO", delivered.settlement}});
        for (std::size_t k = 0; k < c.groups.size(); ++k) {
            const Bulletin& b = bulletins[k];
            const Group& g = c.groups[k];
            SCOPED_TRACE(g.group);
            expectSectionOnBothRoads(b, {g.sectionIII}, typedSums(g.sectionIII));
            expectAnnexOnBothRoads(b, {{delivered.nfe(), g.annex}});
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShares, TheInvoicesOfOneSettlementTakeItsAmountsInCentsThatAddUpToThem) {
    // An order of 4 BOI at 250,125 on one producer invoice at 12 % (1.000,50, ICMS 120,06, 114,057
    // less MS's 5 %), delivered on three entry invoices of the day, of 1, 1 and 2 BOI at 250
    // (250, 250 and 500), settled once for 1.000 with 100,02 paid at origin, in one lot of 1.000
    // kg. The invoices take a quarter, a quarter and the half of each amount, each cut to cents
    // where the parts before it end, so that the parts add up to the whole: of the producer ICMS,
    // ending at 30,015, 60,03 and 120,06, 30,02, 30,01 and 60,03; of the 114,057 less the
    // discount, ending at 28,51425, 57,0285 and 114,057, 28,51, 28,52 and 57,03; of the producer
    // invoice's base, ending at 250,125, 500,25 and 1.000,50, 250,13, 250,12 and 500,25. Section
    // III: 250 + 30,02 = 280,02, 280,01 and 500 + 60,03 = 560,03, 1.120,06 crediting 114,06.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBulletin;
        std::vector<AnnexRow> rows;  // the first, second and third invoice's
    };
    const Case cases[] = {
        // The producer invoice is the proof: its credit and base, within the 30, 30 and 60 that
        // the invoices' 250, 250 and 500 bear.
        {"one bulletin",
         {2025, 4, 22},
         false,
         {{250.13, 28.51, 250, 30, 28.51},
          {250.12, 28.52, 250, 30, 28.52},
          {500.25, 57.03, 500, 60, 57.03}}},
        // The ICMS paid, ending at 25,005, 50,01 and 100,02: 25,01, 25,00 and 50,01, on the
        // schedule value of the heads, 225 a head.
        {"two bulletins",
         {2025, 4, 23},
         true,
         {{225, 25.01, 250, 30, 25.01}, {225, 25, 250, 30, 25}, {450, 50.01, 500, 60, 50.01}}},
    };
    int number = 450;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBulletin);
        const Order ordered = order(c.day, {{kBoi, 4, 250.125, 225}});
        const Delivered first =
            deliver(ordered, c.day, {{kBoi, 1, 250, 225}}, 100.02, {{kBoi, 1000}});
        const Delivered second = deliverAgain(ordered, first, c.day, {{kBoi, 1, 250, 225}}, 0);
        const Delivered third = deliverAgain(ordered, first, c.day, {{kBoi, 2, 250, 225}}, 0);

        const ReportLine sectionIII{4, 1120.06, 1000, 114.06};
        expectSectionOnBothRoads(b, {sectionIII}, typedSums(sectionIII));
        expectAnnexOnBothRoads(
            b, {{first.nfe(), c.rows[0]}, {second.nfe(), c.rows[1]}, {third.nfe(), c.rows[2]}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShares, AnInvoiceOfAnOwnAndAThirdPartyOrderGivesEachItsOwnHeadsAndTheirParts) {
    // An own-slaughter order and an order for others from MS, each on a producer invoice at 12 %,
    // entered on one invoice weighed in one lot and settled by a settlement of each order with
    // the ICMS it paid at origin; the same from SP; the day's own and third-party bulletins are
    // generated. Each order holds its own heads of the invoice, whatever its settlement's gross
    // value, and so their part of the invoice's value and of the lot. The annex (two bulletins):
    // each settlement's ICMS paid on the schedule value of its heads, capped by the ICMS its gross
    // value bears.
    struct Bulletins {
        ReportLine sectionI, sectionIII;
        Items typedI, typedIII;
        AnnexRow annex;
    };
    struct Case {
        const char* what;
        server::CivilDate day;
        std::vector<Item> own, others, entered;
        double lot, ownGross, ownIcms, othersGross, othersIcms;
        Bulletins ownBulletin, thirdParty;
    };
    const Case cases[] = {
        // 1 BOI at 4.200 each (ICMS 504), entered as 2 BOI for 8.400,01, 580,001 kg, settled for
        // 4.200,01 and 4.200 with 504 paid each. The own bulletin takes the half of the value
        // ending at 4.200,005, 4.200,01, and of the lot ending at 290,0005 kg, 290,001; the other
        // the rest, 4.200,00 and 290,000; section I prints the item's unit price, 4.200,01, on
        // both. Section I credits the half of 12 % (1.008,0012), 504,00 each; section III adds the
        // order's 504 and credits 504 less MS's 5 % = 478,80. The annex: 504 on 3.780.
        {"one head each, in cents that add up to the invoice",
         {2025, 4, 24},
         {{kBoi, 1, 4200, 3780}},
         {{kBoi, 1, 4200, 3780}},
         {{kBoi, 2, 4200.005, 3780}},
         580.001,
         4200.01,
         504,
         4200,
         504,
         {{1, 4200.01, 290.001, 504},
          {1, 4704.01, 290.001, 478.8},
          {"07 L 17|BOI", "18 R 10|1", "28 R 10|4.200,01", "40 R 10|4.200,01", "52 R 10|290,0",
           "75 R 10|504,00"},
          {"07 L 17|BOI", "18 R 10|1", "28 R 10|4.704,01", "40 R 10|4.704,01", "52 R 10|290,0",
           "75 R 10|478,80"},
          {3780, 504, 4200.01, 504, 504}},
         {{1, 4200, 290, 504},
          {1, 4704, 290, 478.8},
          {"07 L 17|BOI", "18 R 10|1", "28 R 10|4.200,01", "40 R 10|4.200,00", "52 R 10|290,0",
           "75 R 10|504,00"},
          {"07 L 17|BOI", "18 R 10|1", "28 R 10|4.704,00", "40 R 10|4.704,00", "52 R 10|290,0",
           "75 R 10|478,80"},
          {3780, 504, 4200, 504, 504}}},
        // 10 BOI at 4.200 (42.000, ICMS 5.040) and 5 BOI at 4.500 (22.500, ICMS 2.700), entered
        // as 15 BOI at 4.300 (64.500) in a lot of 4.350 kg and settled at the entry's price,
        // 43.000 and 21.500: 10 and 5 heads, 43.000 and 21.500, 2.900 and 1.450 kg. Section I
        // credits 12 %, 5.160 and 2.580; section III: 43.000 + 5.040 = 48.040 crediting 5.040 less
        // 5 % = 4.788 (4.804 a head), 21.500 + 2.700 = 24.200 crediting 2.565 (4.840 a head). The
        // annex: 5.040 on 3.780 x 10 = 37.800, within the 5.160 that 43.000 bear; 2.700 on 3.780 x
        // 5 = 18.900, capped by the 2.580 that 21.500 bear.
        {"entered at other prices than produced",
         {2025, 4, 28},
         {{kBoi, 10, 4200, 3780}},
         {{kBoi, 5, 4500, 3780}},
         {{kBoi, 15, 4300, 3780}},
         4350,
         43000,
         5040,
         21500,
         2700,
         {{10, 43000, 2900, 5160},
          {10, 48040, 2900, 4788},
          {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.300,00", "40 R 10|43.000,00", "52 R 10|2.900,0",
           "75 R 10|5.160,00"},
          {"07 L 17|BOI", "18 R 10|10", "28 R 10|4.804,00", "40 R 10|48.040,00", "52 R 10|2.900,0",
           "75 R 10|4.788,00"},
          {37800, 5040, 43000, 5160, 5040}},
         {{5, 21500, 1450, 2580},
          {5, 24200, 1450, 2565},
          {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.300,00", "40 R 10|21.500,00", "52 R 10|1.450,0",
           "75 R 10|2.580,00"},
          {"07 L 17|BOI", "18 R 10|5", "28 R 10|4.840,00", "40 R 10|24.200,00", "52 R 10|1.450,0",
           "75 R 10|2.565,00"},
          {18900, 2700, 21500, 2580, 2580}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        double nfe = 0;
        for (const int farm : {kFarmMS, kFarmSP}) {
            const bool fromMS = farm == kFarmMS;
            const Delivered delivered =
                deliver(order(c.day, c.own, farm), c.day, c.entered,
                        fromMS ? c.ownIcms + c.othersIcms : 0, {{kBoi, c.lot}});
            splitSettlement(order(c.day, c.others, farm, "T"), delivered, c.day, c.othersGross,
                            fromMS ? c.othersIcms : 0);
            if (fromMS)
                nfe = delivered.nfe();
        }
        const Bulletin own = generate(c.day, "Próprio");
        const Bulletin thirdParty = generate(c.day, "Terceiro");
        for (const auto& [b, prints] :
             {std::pair{own, c.ownBulletin}, std::pair{thirdParty, c.thirdParty}}) {
            SCOPED_TRACE(b.type);
            EXPECT_EQ(reportSection(b, "DE"), std::vector<ReportLine>{prints.sectionI});
            EXPECT_EQ(reportSection(b), std::vector<ReportLine>{prints.sectionIII});
            const std::string typed = typedForm(b);
            EXPECT_EQ(itemsOn(typed, 1, 29), prints.typedI);
            EXPECT_EQ(itemsOn(typed, 1, 53), prints.typedIII);
            expectAnnexOnBothRoads(b, {{nfe, prints.annex}});
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceShares, ItemsWhoseCreditHasAFractionOfACentAddUpToTheSameSumsOnBothRoads) {
    // An invoice of 10 BOI at 4.200 (42.000) and 1 VACA and 1 NOVILHA at 100,05, whose producer
    // invoice lists the BOI only, one lot of 2.900 kg of BOI and 200 of each of the others: from
    // SP each item credits 12 % of its value, 5.040 and 12,006 twice, 12,01 each as printed, so
    // that section I's credits add up to 5.064,02 as printed; from MS the BOI credits its
    // producer ICMS less MS's 5 % (4.788, on 42.000 + 5.040 = 47.040) and the others, of which
    // the producer invoice holds none, their own 12,01 each: 4.812,02. Both roads print those
    // sums. The MS invoice's annex credits the same 4.812,02 on its producer invoice's base,
    // 42.000, within the 5.064,01 that its 42.200,10 bear.
    const server::CivilDate day{2025, 4, 25};
    const Bulletin b = bulletin(day, kBovinos, 460);
    const std::vector<Item> produced{{kBoi, 10, 4200, 3780}};
    const std::vector<Item> entered{
        {kBoi, 10, 4200, 3780}, {2, 1, 100.05, 2970}, {3, 1, 100.05, 2790}};
    const std::map<int, double> lot{{kBoi, 2900}, {2, 200}, {3, 200}};
    deliver(order(day, produced, kFarmSP), day, entered, 0, lot);
    const double fromMS = deliver(order(day, produced), day, entered, 5040, lot).nfe();

    const std::vector<ReportLine> sectionI{
        {10, 42000, 2900, 5040}, {1, 100.05, 200, 12.01}, {1, 100.05, 200, 12.01}};
    const std::vector<ReportLine> sectionIII{
        {10, 47040, 2900, 4788}, {1, 100.05, 200, 12.01}, {1, 100.05, 200, 12.01}};
    EXPECT_EQ(reportSection(b, "DE"), sectionI);
    EXPECT_EQ(reportSection(b), sectionIII);
    const std::string typed = typedForm(b);
    EXPECT_EQ(itemsOn(typed, 1, 30), (Items{"07 L 17|VACA", "18 R 10|1", "28 R 10|100,05",
                                            "40 R 10|100,05", "52 R 10|200,0", "75 R 10|12,01"}));
    EXPECT_EQ(itemsOn(typed, 1, 47), typedSums({12, 42200.1, 3300, 5064.02}));
    EXPECT_EQ(itemsOn(typed, 1, 70), typedSums({12, 47240.1, 3300, 4812.02}));
    expectAnnexOnBothRoads(b, {{fromMS, {42000, 4812.02, 42200.1, 5064.01, 4812.02}}});
    EXPECT_TRUE(errors.empty());
}

}  // namespace
