// Decimal and date-time values: what is accepted, what is refused, and that the text written is
// the text read.
#include <gtest/gtest.h>

#include "platform/soap/error.h"
#include "platform/soap/xml_values.h"
#include "platform/soap/xs_date_time.h"
#include "platform/soap/xs_decimal.h"

namespace {

TEST(Decimal, KeepsItsTextExactly) {
    for (const char* text :
         {"0", "-12.50", "+.5", "7.", "123456789012345678901234567890.000000001"})
        EXPECT_EQ(soap::TXSDecimal(QString::fromLatin1(text)).text(), QLatin1String(text));
    for (const char* text : {"", "-", ".", "1e5", "1,5", "12.3.4", " 1", "NaN", "0x10"})
        EXPECT_THROW(soap::TXSDecimal(QString::fromLatin1(text)), soap::Error) << text;
}

TEST(DateTime, KeepsNoOffsetUtcAndOffsetApart) {
    struct Case {
        const char* text;
        soap::TXSDateTime::Zone zone;
        int offset;
    } cases[] = {
        {"2024-02-29T23:59:59", soap::TXSDateTime::Zone::None, 0},
        {"2024-02-29T23:59:59Z", soap::TXSDateTime::Zone::Utc, 0},
        {"2024-02-29T23:59:59+00:00", soap::TXSDateTime::Zone::Offset, 0},
        {"2024-02-29T23:59:59.1234567-03:00", soap::TXSDateTime::Zone::Offset, -180},
        {"0001-01-01T00:00:00", soap::TXSDateTime::Zone::None, 0},
        {"9999-12-31T10:00:00+14:00", soap::TXSDateTime::Zone::Offset, 840},
    };
    for (const Case& c : cases) {
        soap::TXSDateTime value{QString::fromLatin1(c.text)};
        EXPECT_EQ(value.text(), QLatin1String(c.text));
        EXPECT_EQ(value.zone(), c.zone) << c.text;
        EXPECT_EQ(value.offsetMinutes(), c.offset) << c.text;
    }
    EXPECT_EQ(soap::TXSDateTime().text(), "0001-01-01T00:00:00");
}

TEST(DateTime, RefusesWhatIsNoDateTime) {
    for (const char* text :
         {"", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
          "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00", "2024-01-01",
          "2024-01-01 00:00:00", "2024-01-01T00:00:00+15:00", "2024-01-01T00:00:00+0300",
          "2024-01-01T00:00:00.Z", "2024-01-01T00:00:00Zx", "0000-01-01T00:00:00",
          "24-01-01T00:00:00"})
        EXPECT_THROW(soap::TXSDateTime{QString::fromLatin1(text)}, soap::Error) << text;
}

TEST(DateTime, ConvertsWithQtDateTimesKeepingTheZone) {
    QDateTime utc(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    EXPECT_EQ(soap::TXSDateTime(utc).text(), "2024-05-06T07:08:09.010Z");
    QDateTime offset(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_EQ(soap::TXSDateTime(offset).text(), "2024-05-06T07:08:09-03:00");
    EXPECT_EQ(soap::TXSDateTime(offset).toDateTime(), offset);
    QDateTime local(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(soap::TXSDateTime(local).text(), "2024-05-06T07:08:09");
    EXPECT_EQ(soap::TXSDateTime(u"2024-05-06T07:08:09").toDateTime().timeSpec(), Qt::LocalTime);
}

TEST(SimpleValues, ParseStrictlyAndWriteLocaleFree) {
    EXPECT_EQ(soap::parseInt32(u" +42 "), 42);
    EXPECT_EQ(soap::parseInt32(u"-2147483648"), INT32_MIN);
    EXPECT_EQ(soap::parseInt64(u"9007199254740993"), 9007199254740993LL);
    EXPECT_TRUE(soap::parseBoolean(u"1"));
    EXPECT_FALSE(soap::parseBoolean(u"false"));
    EXPECT_DOUBLE_EQ(soap::parseDouble(u"-1.5E3"), -1500.0);
    EXPECT_EQ(soap::formatDouble(0.1), "0.1");
    EXPECT_EQ(soap::formatDouble(-1e300), "-1e+300");
    EXPECT_EQ(soap::formatDouble(1.0 / 0.0), "INF");
    for (const char* text : {"", "2147483648", "1.0", "0x1", "+-1", "1 2", "--1"})
        EXPECT_THROW(soap::parseInt32(QString::fromLatin1(text)), soap::Error) << text;
    for (const char* text : {"yes", "TRUE", ""})
        EXPECT_THROW(soap::parseBoolean(QString::fromLatin1(text)), soap::Error) << text;
    for (const char* text : {"1,5", "inf", "nan", "", "1e"})
        EXPECT_THROW(soap::parseDouble(QString::fromLatin1(text)), soap::Error) << text;
}

}  // namespace
