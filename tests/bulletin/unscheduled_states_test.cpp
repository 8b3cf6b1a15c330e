// Entry invoices from a state without a purchase schedule (BA): their producer invoices give the
// statement no species ICMS, and section III credits their items their own ICMS with no discount.
// The statement credits them the same, whatever the number of the day's bulletins, so that the
// bulletin and its annex agree. Each shape is written on a day the demo leaves empty, and both
// printing roads are read: section III from the report rows and the text form, the annex from the
// statement rows and the statement's text form.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "server/calendar.h"
#include "tests/bulletin/invoice_shapes_fixture.h"

namespace {

using UnscheduledStates = InvoiceShapeFixture;

TEST_F(UnscheduledStates, AnInvoiceOfAStateWithoutAScheduleIsCreditedItsOwnIcmsOnEveryDay) {
    // 10 BOI at 4.200 (42.000) from MS and the same from BA, each settled with a GNRE. Section III
    // credits MS 5.040 less its 5 % (4.788) and BA 12 % of 42.000 (5.040): one line of 20 heads,
    // 47.040 + 42.000 = 89.040, 5.800 kg, 9.828. The annex's BA row is credited the same 5.040,
    // its ICMS PAGO, whatever it paid at origin: on a day of two bulletins (a buffalo one
    // besides) MS credits its settlement's ICMS paid (5.040 on the schedule base 3.780 x 10),
    // and BA still its items' ICMS on its producer invoice's base.
    struct Case {
        const char* what;
        server::CivilDate day;
        bool buffaloBesides;
        double paidFromBA;
        AnnexRow fromMS, fromBA;
    };
    const Case cases[] = {
        {"one bulletin",
         {2025, 3, 19},
         false,
         5040,
         {42000, 4788, 42000, 5040, 4788},
         {42000, 5040, 42000, 5040, 5040}},
        {"two bulletins",
         {2025, 3, 20},
         true,
         5040,
         {37800, 5040, 42000, 5040, 5040},
         {42000, 5040, 42000, 5040, 5040}},
        {"two bulletins, BA paid 3.000 at origin",
         {2025, 3, 21},
         true,
         3000,
         {37800, 5040, 42000, 5040, 5040},
         {42000, 5040, 42000, 5040, 5040}},
    };
    int number = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        const Bulletin b = bovineBulletin(c.day, number, c.buffaloBesides);
        const std::vector<Item> boi{{kBoi, 10, 4200, 3780}};
        const double fromMS = deliver(order(c.day, boi), c.day, boi, 5040, {{kBoi, 2900}}).nfe();
        const double fromBA =
            deliver(order(c.day, boi, kFarmBA), c.day, boi, c.paidFromBA, {{kBoi, 2900}}).nfe();

        const ReportLine sectionIII{20, 89040, 5800, 9828};
        expectSectionOnBothRoads(b, {sectionIII}, typedSums(sectionIII));
        expectAnnexOnBothRoads(b, {{fromMS, c.fromMS}, {fromBA, c.fromBA}});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(UnscheduledStates, AnInvoiceOfAStateWithoutAScheduleIsSharedAsSectionIIISharesIt) {
    // BA invoices alone on their day, one bulletin per species group slaughtered.
    {
        SCOPED_TRACE("10 BOI at 4.200 and 20 OVELHA at 400 on one invoice, 6.000 paid");
        // Each group's bulletin credits its items' 12 %: BOVINOS 5.040 on 42.000, OVINOS 960 on
        // 8.000; each annex lists its part of the invoice and of the producer invoice's base.
        const server::CivilDate day{2025, 3, 24};
        const Bulletin bovinos = bulletin(day, kBovinos, 310);
        const Bulletin ovinos = bulletin(day, kOvinos, 311);
        const std::vector<Item> items{{kBoi, 10, 4200, 3780}, {kOvelha, 20, 400, 342}};
        const double nfe =
            deliver(order(day, items, kFarmBA), day, items, 6000, {{kBoi, 2900}, {kOvelha, 340}})
                .nfe();

        expectSectionOnBothRoads(bovinos, {{10, 42000, 2900, 5040}},
                                 typedSums({10, 42000, 2900, 5040}));
        expectSectionOnBothRoads(ovinos, {{20, 8000, 340, 960}}, typedSums({20, 8000, 340, 960}));
        expectAnnexOnBothRoads(bovinos, {{nfe, {42000, 5040, 42000, 5040, 5040}}});
        expectAnnexOnBothRoads(ovinos, {{nfe, {8000, 960, 8000, 960, 960}}});
    }
    {
        SCOPED_TRACE("10 BOI at 4.200 and 5 BOI at 4.500 settled in two, 50.000 and 14.500");
        // Section III credits 5.040 + 2.700 = 7.740 on 64.500; the annex shares it, and the
        // producer invoice's base, by the settlements' gross values: 6.000 and 1.740.
        const server::CivilDate day{2025, 3, 25};
        window.reset();
        const Bulletin b = bulletin(day, kBovinos, 312);
        const std::vector<Item> items{{kBoi, 10, 4200, 3780}, {kBoi, 5, 4500, 3780}};
        const Order ordered = order(day, items, kFarmBA);
        const Delivered delivered = deliver(ordered, day, items, 7740, {{kBoi, 4400}});
        splitSettlement(ordered, delivered, day, 14500, 1740);

        expectSectionOnBothRoads(b, {{15, 64500, 4400, 7740}}, typedSums({15, 64500, 4400, 7740}));
        expectAnnexOnBothRoads(b, {{delivered.nfe(), {50000, 6000, 50000, 6000, 6000}},
                                   {delivered.nfe(), {14500, 1740, 14500, 1740, 1740}}});
    }
    {
        SCOPED_TRACE("10 BÚFALO at 3.900 on a BUBALINOS bulletin, 4.680 paid");
        // BUBALINOS reads its species ICMS by group: still none from BA, so its 12 %, 4.680.
        const server::CivilDate day{2025, 3, 26};
        window.reset();
        const Bulletin b = bulletin(day, kBubalinos, 313);
        const std::vector<Item> bufalo{{kBufalo, 10, 3900, 3510}};
        const double nfe =
            deliver(order(day, bufalo, kFarmBA), day, bufalo, 4680, {{kBufalo, 3000}}).nfe();

        expectSectionOnBothRoads(b, {{10, 39000, 3000, 4680}}, typedSums({10, 39000, 3000, 4680}));
        expectAnnexOnBothRoads(b, {{nfe, {39000, 4680, 39000, 4680, 4680}}});
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
