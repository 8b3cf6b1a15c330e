// The record builder of the remittance files: a field given at a position other than where the
// fields before it end is a fault of the layout, refused before its value is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "bankslip/file_record.h"
#include "tests/bankslip/slip_fixture.h"

namespace {

// The logic_error's message; empty when the call raises none.
QString layoutFault(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

TEST(RecordBuilder, RefusesAFieldOutOfItsPlace) {
    const TDateTime date = dayCountOf(2025, 3, 10);
    struct Case {
        const char* what;
        std::function<void(RecordBuilder&)> fields;
        QString fault;
    };
    const Case cases[] = {
        {"in place", [&](RecordBuilder& r) { r.put(1, "AB").Z(3, 3, "7").date(6, date, "ddMMyy"); },
         ""},
        {"gap", [](RecordBuilder& r) { r.put(1, "AB").Z(4, 3, "7"); },
         "layout field at 4-6 would fall at 3-5 - cabeçalho"},
        {"overlap", [](RecordBuilder& r) { r.put(1, "AB").L(2, 3, "x"); },
         "layout field at 2-4 would fall at 3-5 - cabeçalho"},
        {"date", [&](RecordBuilder& r) { r.blanks(1, 4).date(6, date, "ddMMyy"); },
         "layout field at 6-11 would fall at 5-10 - cabeçalho"},
        {"amount that would not fit either",
         [](RecordBuilder& r) { r.zeros(1, 2).cents(4, 3, Currency::fromCents(-1)); },
         "layout field at 4-6 would fall at 3-5 - cabeçalho"},
        {"value that would not fit either", [](RecordBuilder& r) { r.zeros(1, 2).Z(2, 3, "1234"); },
         "layout field at 2-4 would fall at 3-5 - cabeçalho"},
    };
    for (const Case& c : cases) {
        RecordBuilder record(11, QStringLiteral("cabeçalho"));
        EXPECT_EQ(layoutFault([&] { c.fields(record); }), c.fault) << c.what;
    }
    RecordBuilder record(11);
    record.put(1, "AB").Z(3, 3, "7").date(6, date, "ddMMyy");
    EXPECT_EQ(record.line(), "AB007100325");
    EXPECT_EQ(layoutFault([] { RecordBuilder(4).put(1, "ABC").line(); }),
              "record of 3 characters, layout 4");
}

}  // namespace
