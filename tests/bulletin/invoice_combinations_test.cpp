// Invoices whose shapes a plant meets together: an order delivered on two entry invoices and
// settled once, on one day or over two, and a grouped bulletin of an invoice whose entry prices
// are not its producer invoice's. Each is written on a day the demo leaves empty (April 2025) as
// the invoice shapes' fixture writes it, and read on both roads: section III from the report rows
// the server writes and from the text form, the annex from the statement rows the server writes
// and from the statement's text form. Every figure is worked out by hand beside it; over the
// day's annexes each invoice's operation value, ICMS paid and credit add up to it once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

}  // namespace
