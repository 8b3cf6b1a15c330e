// Invoices whose shapes a plant meets together: an order delivered on two entry invoices and
// settled once, on one day or over two; an invoice of several items of two species groups settled
// in two; a grouped bulletin of an invoice whose entry prices are not its producer invoice's; and
// a grouped day whose bulletins are each deleted and generated again. Each is written on a day
// the demo leaves empty (April 2025) as the invoice shapes' fixture writes it, and read on both
// roads: section III from the report rows the server writes and from the text form, the annex
// from the statement rows the server writes and from the statement's text form. Every figure is
// worked out by hand beside it; over the day's annexes each invoice's operation value, ICMS paid
// and credit add up to it once.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/format.h"
#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

using InvoiceCombinations = InvoiceShapeFixture;

TEST_F(InvoiceCombinations, AnOrderDeliveredOnTwoInvoicesAndSettledOnceSharesItsSettlementAndLot) {
    // 20 BOI at 4.200 (84.000, producer ICMS 12 % = 10.080, 9.576 less MS's 5 %) delivered on two
    // entry invoices of the day, 12 BOI (50.400) and 8 BOI (33.600), settled by one settlement of
    // 84.000 with 10.080 paid at origin, one lot of 5.800 kg. Each invoice takes its heads' part
    // of the producer ICMS, 12/20 = 6.048 (5.745,60 less the discount) and 8/20 = 4.032
    // (3.830,40), and of the lot, 3.480 and 2.320 kg; of the settlement its value's part, 50.400
    // and 33.600 of the gross, 6.048 and 4.032 of the ICMS paid. Section III: 50.400 + 6.048 =
    // 56.448 crediting 5.745,60 (below 12 % of it, 6.773,76), 33.600 + 4.032 = 37.632 crediting
    // 3.830,40. The same from SP is section I's: 50.400 and 33.600 crediting 12 %, 6.048 and
    // 4.032, on 3.480 and 2.320 kg.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBulletin;
        AnnexRow first, second;
    };
    const Case cases[] = {
        // The producer invoice is the proof's base: 84.000 less the other invoice's heads.
        {"one bulletin",
         {2025, 4, 14},
         false,
         {50400, 5745.6, 50400, 6048, 5745.6},
         {33600, 3830.4, 33600, 4032, 3830.4}},
        // Each invoice credits its part of the ICMS paid on the schedule value of its heads,
        // 3.780 x 12 = 45.360 and 3.780 x 8 = 30.240.
        {"a buffalo bulletin besides",
         {2025, 4, 15},
         true,
         {45360, 6048, 50400, 6048, 6048},
         {30240, 4032, 33600, 4032, 4032}},
    };
    int number = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBulletin);
        const Order ordered = order(c.day, {{kBoi, 20, 4200, 3780}});
        const Delivered first =
            deliver(ordered, c.day, {{kBoi, 12, 4200, 3780}}, 6048, {{kBoi, 5800}});
        const Delivered second = deliverAgain(ordered, first, c.day, {{kBoi, 8, 4200, 3780}}, 4032);
        const Order fromSP = order(c.day, {{kBoi, 20, 4200, 3780}}, kFarmSP);
        deliverAgain(fromSP, deliver(fromSP, c.day, {{kBoi, 12, 4200, 3780}}, 0, {{kBoi, 5800}}),
                     c.day, {{kBoi, 8, 4200, 3780}}, 0);

        EXPECT_EQ(reportSection(b, "DE"), (std::vector<ReportLine>{{20, 84000, 5800, 10080}}));
        EXPECT_EQ(reportSection(b), (std::vector<ReportLine>{{20, 94080, 5800, 9576}}));
        const std::string form = typedForm(b);
        EXPECT_EQ(itemsOn(form, 1, 29),
                  (Items{"07 L 17|BOI", "18 R 10|12", "28 R 10|4.200,00", "40 R 10|50.400,00",
                         "52 R 10|3.480,0", "75 R 10|6.048,00"}));
        EXPECT_EQ(itemsOn(form, 1, 30),
                  (Items{"07 L 17|BOI", "18 R 10|8", "28 R 10|4.200,00", "40 R 10|33.600,00",
                         "52 R 10|2.320,0", "75 R 10|4.032,00"}));
        EXPECT_EQ(itemsOn(form, 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|12", "28 R 10|4.704,00", "40 R 10|56.448,00",
                         "52 R 10|3.480,0", "75 R 10|5.745,60"}));
        EXPECT_EQ(itemsOn(form, 1, 54),
                  (Items{"07 L 17|BOI", "18 R 10|8", "28 R 10|4.704,00", "40 R 10|37.632,00",
                         "52 R 10|2.320,0", "75 R 10|3.830,40"}));
        EXPECT_EQ(itemsOn(form, 1, 70), (Items{"18 R 10|20", "40 R 10|94.080,00", "52 R 10|5.800,0",
                                               "75 R 10|9.576,00"}));

        const std::multimap<double, AnnexRow> annex{{first.nfe(), c.first},
                                                    {second.nfe(), c.second}};
        EXPECT_EQ(reportAnnex(b), annex);
        EXPECT_EQ(typedAnnex(b), typedAmounts(annex));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceCombinations, AnOrderSlaughteredOverTwoDaysAndSettledOnceCreditsEachDayItsPart) {
    // 30 BOI at 4.200 on one producer invoice (126.000, ICMS 15.120, 14.364 less MS's 5 %):
    // day 1 slaughters 20 heads on an entry invoice of 84.000 in a lot of 6.000 kg, day 2 the
    // other 10 on one of 42.000 in a lot of 2.700 kg, and one settlement of 126.000 with 15.120
    // paid at origin ties both invoices and both lots. Each day's invoice takes its heads' part of
    // the producer ICMS, 10.080 (9.576) and 5.040 (4.788), the lot of its own day, and its value's
    // part of the settlement: 84.000 and 42.000 of the gross, 10.080 and 5.040 of the ICMS paid.
    struct Case {
        const char* what;
        server::CivilDate first, second;
        bool buffaloBulletins;
        AnnexRow firstDay, secondDay;
    };
    const Case cases[] = {
        {"one bulletin a day",
         {2025, 4, 16},
         {2025, 4, 17},
         false,
         {84000, 9576, 84000, 10080, 9576},
         {42000, 4788, 42000, 5040, 4788}},
        // The ICMS paid on the schedule value of the day's heads: 3.780 x 20 and 3.780 x 10.
        {"a buffalo bulletin besides",
         {2025, 4, 18},
         {2025, 4, 22},
         true,
         {75600, 10080, 84000, 10080, 10080},
         {37800, 5040, 42000, 5040, 5040}},
    };
    int number = 410;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin first = bovineBulletin(c.first, number, c.buffaloBulletins);
        const Bulletin second = bovineBulletin(c.second, number, c.buffaloBulletins);
        const Order ordered = order(c.first, {{kBoi, 30, 4200, 3780}});
        const Delivered day1 =
            deliver(ordered, c.first, {{kBoi, 20, 4200, 3780}}, 10080, {{kBoi, 6000}});
        const Delivered day2 =
            deliverAgain(ordered, day1, c.second, {{kBoi, 10, 4200, 3780}}, 5040, {{kBoi, 2700}});

        // 84.000 + 10.080 = 94.080 crediting 9.576 (below 11.289,60); 42.000 + 5.040 = 47.040
        // crediting 4.788 (below 5.644,80).
        EXPECT_EQ(reportSection(first), (std::vector<ReportLine>{{20, 94080, 6000, 9576}}));
        EXPECT_EQ(itemsOn(typedForm(first), 1, 70), (Items{"18 R 10|20", "40 R 10|94.080,00",
                                                           "52 R 10|6.000,0", "75 R 10|9.576,00"}));
        EXPECT_EQ(reportSection(second), (std::vector<ReportLine>{{10, 47040, 2700, 4788}}));
        EXPECT_EQ(
            itemsOn(typedForm(second), 1, 70),
            (Items{"18 R 10|10", "40 R 10|47.040,00", "52 R 10|2.700,0", "75 R 10|4.788,00"}));
        for (const auto& [b, annex] :
             {std::pair{first, std::multimap<double, AnnexRow>{{day1.nfe(), c.firstDay}}},
              std::pair{second, std::multimap<double, AnnexRow>{{day2.nfe(), c.secondDay}}}}) {
            SCOPED_TRACE(server::formatDate(dateOf(b.day)));
            EXPECT_EQ(reportAnnex(b), annex);
            EXPECT_EQ(typedAnnex(b), typedAmounts(annex));
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceCombinations, AnInvoiceOfSeveralItemsAndGroupsSettledInTwoIsSharedByGroupAndProof) {
    // One invoice from MS of two species groups, settled by two settlements of its order (75 %
    // and 25 % of its value, each with its 12 % paid at origin and a GNRE of its own); a bulletin
    // per group, so each annex credits the ICMS paid. Each group's annex lists each settlement
    // once with the group's part of it: of the operation value the group's items' value, of the
    // ICMS paid the group's producer ICMS.
    struct Case {
        const char* what;
        server::CivilDate day;
        int group;
        std::vector<Item> items;
        std::map<int, double> lot;
        double icms, secondGross, secondIcms;
        std::vector<ReportLine> bovine, other;
        std::vector<AnnexRow> bovineAnnex, otherAnnex;  // the first settlement's row, the second's
    };
    const Case cases[] = {
        // 10 BOI at 4.200 (42.000), 5 BOI at 4.800 (24.000) and 20 OVELHA at 300 (6.000):
        // 72.000, ICMS 8.640; settled 54.000 with 6.480 and 18.000 with 2.160. BOI's ICMS 7.920
        // (11/12 of the invoice's), 7.524 less the discount, shared by value 5.040 / 2.880 (4.788
        // / 2.736): 42.000 + 5.040 = 47.040 crediting 4.788 (below 5.644,80), 24.000 + 2.880 =
        // 26.880 crediting 2.736 (below 3.225,60), 4.400 kg. OVELHA: 6.000 + 720 = 6.720 crediting
        // 684 (below 806,40), 340 kg. Annexes: BOVINOS 11/12 of 6.480 = 5.940 and of 2.160 =
        // 1.980 on the operation's 66.000 (49.500 and 16.500) and the schedule base 3.780 x 15 =
        // 56.700 (42.525 and 14.175); OVINOS 540 and 180 on 6.000 (4.500 and 1.500), base 342 x
        // 20 = 6.840 (5.130 and 1.710).
        {"two BOI items and OVELHA",
         {2025, 4, 23},
         kOvinos,
         {{kBoi, 10, 4200, 3780}, {kBoi, 5, 4800, 3780}, {kOvelha, 20, 300, 342}},
         {{kBoi, 4400}, {kOvelha, 340}},
         8640,
         18000,
         2160,
         {{15, 73920, 4400, 7524}},
         {{20, 6720, 340, 684}},
         {{42525, 5940, 49500, 5940, 5940}, {14175, 1980, 16500, 1980, 1980}},
         {{5130, 540, 4500, 540, 540}, {1710, 180, 1500, 180, 180}}},
        // 10 BOI at 4.200 (42.000) and 6 BÚFALO at 3.000 (18.000): 60.000, ICMS 7.200; settled
        // 45.000 with 5.400 and 15.000 with 1.800. BOVINOS 7/10 of each, 3.780 and 1.260, on
        // 42.000 (31.500 and 10.500) and the base 37.800 (28.350 and 9.450). BUBALINOS credits
        // its producer ICMS less the discount, 2.160 - 108 = 2.052, by the settlements' gross,
        // 1.539 and 513 (within the 1.620 and 540 their 13.500 and 4.500 bear), on 3.510 x 6 =
        // 21.060 (15.795 and 5.265).
        {"BOI and BÚFALO",
         {2025, 4, 24},
         kBubalinos,
         {{kBoi, 10, 4200, 3780}, {kBufalo, 6, 3000, 3510}},
         {{kBoi, 2900}, {kBufalo, 1800}},
         7200,
         15000,
         1800,
         {{10, 47040, 2900, 4788}},
         {{6, 20160, 1800, 2052}},
         {{28350, 3780, 31500, 3780, 3780}, {9450, 1260, 10500, 1260, 1260}},
         {{15795, 1539, 13500, 1620, 1539}, {5265, 513, 4500, 540, 513}}},
    };
    int number = 420;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin bovinos = bulletin(c.day, kBovinos, number++);
        const Bulletin other = bulletin(c.day, c.group, number++);
        const Order ordered = order(c.day, c.items);
        const Delivered delivered = deliver(ordered, c.day, c.items, c.icms, c.lot);
        const long long second =
            splitSettlement(ordered, delivered, c.day, c.secondGross, c.secondIcms);
        const double nfe = delivered.nfe();

        for (const auto& [b, lines, rows] : {std::tuple{bovinos, c.bovine, c.bovineAnnex},
                                             std::tuple{other, c.other, c.otherAnnex}}) {
            SCOPED_TRACE(b.group);
            EXPECT_EQ(reportSection(b), lines);
            Items sums{"18 R 10|" + db::FormatFloat("0", lines.front().heads),
                       "40 R 10|" + db::FormatFloat("###,###,##0.00", lines.front().total),
                       "52 R 10|" + db::FormatFloat("###,###,##0.0", lines.front().weight),
                       "75 R 10|" + db::FormatFloat("###,###,##0.00", lines.front().credit)};
            EXPECT_EQ(itemsOn(typedForm(b), 1, 70), sums);
            std::multimap<double, AnnexRow> annex;
            for (const AnnexRow& row : rows)
                annex.emplace(nfe, row);
            EXPECT_EQ(reportAnnex(b), annex);
            EXPECT_EQ(typedAnnex(b), typedAmounts(annex));
            EXPECT_EQ(annexTexts(b, "DOCUMENTO_ICMS"),
                      (std::vector<std::string>{std::to_string(delivered.settlement),
                                                std::to_string(second)}));
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceCombinations, AGroupedBulletinTakesItsGroupsProducerIcmsWhateverTheEntryPrices) {
    // An order of 10 BOI at 4.200 (42.000) and 20 OVELHA at 400 (8.000) on a producer invoice at
    // 12 %: 5.040 and 960, 4.788 and 912 less MS's 5 %. Its entry invoice prices the BOI at 4.500
    // (45.000 and 8.000: 53.000, bearing 6.360), settled by one settlement of 53.000; a bulletin
    // per group. Section III: BOI 45.000 + 5.040 = 50.040 crediting 4.788 (below 6.004,80),
    // OVELHA 8.000 + 960 = 8.960 crediting 912 (below 1.075,20). Each group's annex takes of the
    // producer invoice and of the ICMS paid its species' part, and of the entry invoice its items'
    // part: BOVINOS the operation's 45.000 bearing 5.400, OVINOS 8.000 bearing 960.
    struct Case {
        const char* what;
        server::CivilDate day;
        double icmsOrigem;
        AnnexRow bovine, other;
    };
    const Case cases[] = {
        // The producer invoice is the proof: the credit is section III's, 4.788 and 912, on the
        // producer invoice's 42.000 and 8.000.
        {"no ICMS paid at origin",
         {2025, 4, 25},
         0,
         {42000, 4788, 45000, 5400, 4788},
         {8000, 912, 8000, 960, 912}},
        // 6.000 paid: BOVINOS 6.000 x 5.040 / 6.000 = 5.040 on 3.780 x 10 = 37.800, OVINOS 960
        // on 342 x 20 = 6.840.
        {"6.000 paid at origin",
         {2025, 4, 28},
         6000,
         {37800, 5040, 45000, 5400, 5040},
         {6840, 960, 8000, 960, 960}},
    };
    int number = 430;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin bovinos = bulletin(c.day, kBovinos, number++);
        const Bulletin ovinos = bulletin(c.day, kOvinos, number++);
        const double nfe = deliver(order(c.day, {{kBoi, 10, 4200, 3780}, {kOvelha, 20, 400, 342}}),
                                   c.day, {{kBoi, 10, 4500, 3780}, {kOvelha, 20, 400, 342}},
                                   c.icmsOrigem, {{kBoi, 2900}, {kOvelha, 340}})
                               .nfe();

        EXPECT_EQ(reportSection(bovinos), (std::vector<ReportLine>{{10, 50040, 2900, 4788}}));
        EXPECT_EQ(itemsOn(typedForm(bovinos), 1, 53),
                  (Items{"07 L 17|BOI", "18 R 10|10", "28 R 10|5.004,00", "40 R 10|50.040,00",
                         "52 R 10|2.900,0", "75 R 10|4.788,00"}));
        EXPECT_EQ(reportSection(ovinos), (std::vector<ReportLine>{{20, 8960, 340, 912}}));
        EXPECT_EQ(itemsOn(typedForm(ovinos), 1, 53),
                  (Items{"07 L 17|OVELHA", "18 R 10|20", "28 R 10|448,00", "40 R 10|8.960,00",
                         "52 R 10|340,0", "75 R 10|912,00"}));
        for (const auto& [b, row] : {std::pair{bovinos, c.bovine}, std::pair{ovinos, c.other}}) {
            SCOPED_TRACE(b.group);
            const std::multimap<double, AnnexRow> annex{{nfe, row}};
            EXPECT_EQ(reportAnnex(b), annex);
            EXPECT_EQ(typedAnnex(b), typedAmounts(annex));
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InvoiceCombinations, EachBulletinOfAGroupedDayGeneratedAgainPrintsWhatItPrinted) {
    // A bovine order (10 BOI at 4.200, 5.040 paid at origin, 2.900 kg) and a buffalo order (10
    // BÚFALO at 3.900, 4.680 paid, 3.000 kg) for own slaughter, a bovine order for others (8 BOI
    // at 4.200, 4.032 paid, 2.320 kg), all from MS, and a complementary invoice of 10.000 at 12 %
    // tied to no order: generated grouped, the day has three bulletins, and the complementary
    // invoice's 1.200 is the own bovine one's. Section III: 42.000 + 5.040 = 47.040 crediting
    // 4.788; 39.000 + 4.680 = 43.680 crediting 4.446 (4.680 less 5 %, below 5.241,60); 33.600 +
    // 4.032 = 37.632 crediting 3.830,40. The annexes: the ICMS paid on the schedule bases 3.780 x
    // 10 = 37.800 and 3.780 x 8 = 30.240, BUBALINOS its ICMS less the discount on 3.510 x 10 =
    // 35.100. The day's own bulletins deleted and generated again, and then the one for others,
    // print what they printed, on both roads.
    const server::CivilDate day{2025, 4, 29};
    const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
    const double boiNfe = deliver(order(day, boi), day, boi, 5040, {{kBoi, 2900}}).nfe();
    const double buffaloNfe = deliverBuffalo(day).nfe();
    const std::vector<Item> others{{kBoi, 8, 4200, 3780}};
    const double othersNfe =
        deliver(order(day, others, kFarmMS, "T"), day, others, 4032, {{kBoi, 2320}}).nfe();
    const double complementary = complement(day, 10000, std::nullopt);

    struct Prints {
        ReportLine sectionIII;
        Items sums;  // of section III on the text form
        std::multimap<double, AnnexRow> annex;
    };
    std::map<std::pair<std::string, int>, Prints> expected;
    expected[{"P", kBovinos}] = {
        {10, 47040, 2900, 4788},
        {"18 R 10|10", "40 R 10|47.040,00", "52 R 10|2.900,0", "75 R 10|4.788,00"},
        {{boiNfe, {37800, 5040, 42000, 5040, 5040}},
         {complementary, {10000, 1200, 0, 1200, 1200}}}};
    expected[{"P", kBubalinos}] = {
        {10, 43680, 3000, 4446},
        {"18 R 10|10", "40 R 10|43.680,00", "52 R 10|3.000,0", "75 R 10|4.446,00"},
        {{buffaloNfe, {35100, 4446, 39000, 4680, 4446}}}};
    expected[{"T", kBovinos}] = {
        {8, 37632, 2320, 3830.4},
        {"18 R 10|8", "40 R 10|37.632,00", "52 R 10|2.320,0", "75 R 10|3.830,40"},
        {{othersNfe, {30240, 4032, 33600, 4032, 4032}}}};
    const auto printAsExpected = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<Bulletin> bulletins = bulletinsOf(day);
        ASSERT_EQ(bulletins.size(), 3u);
        for (const Bulletin& b : bulletins) {
            SCOPED_TRACE(b.type + std::to_string(b.group));
            const Prints& prints = expected[{b.type, b.group}];
            EXPECT_EQ(reportSection(b), std::vector<ReportLine>{prints.sectionIII});
            EXPECT_EQ(itemsOn(typedForm(b), 1, 70), prints.sums);
            EXPECT_EQ(reportAnnex(b), prints.annex);
            std::multimap<double, Items> typedRows = typedAmounts(prints.annex);
            // A complementary row types no operation value.
            for (auto& [nfe, amounts] : typedRows)
                if (nfe == complementary)
                    amounts.erase(amounts.begin() + 2);
            EXPECT_EQ(typedAnnex(b), typedRows);
        }
    };

    generate(day, "Terceiro");
    generate(day, "Próprio");
    printAsExpected("generated");
    for (const Bulletin& b : bulletinsOf(day))
        if (b.type == "P")
            remove(b);
    generate(day, "Próprio");
    printAsExpected("the own bulletins generated again");
    for (const Bulletin& b : bulletinsOf(day))
        if (b.type == "T")
            remove(b);
    generate(day, "Terceiro");
    printAsExpected("the bulletin for others generated again");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
