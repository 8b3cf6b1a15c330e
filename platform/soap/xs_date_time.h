// TXSDateTime: an XML Schema dateTime that keeps "no offset", "Z" and a numeric offset apart and
// writes back exactly the value it read.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace soap {

class TXSDateTime {
  public:
    enum class Zone { None, Utc, Offset };

    // 0001-01-01T00:00:00, no offset: the value written for a required date-time never assigned.
    TXSDateTime() = default;
    // Throws soap::Error when the text is not an xs:dateTime.
    explicit TXSDateTime(QStringView text);
    // From a Qt date-time: local time gives no offset, UTC gives "Z", an offset keeps its minutes.
    explicit TXSDateTime(const QDateTime& value);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    // Digits after the decimal point of the seconds, as written ("" when none).
    const QString& fraction() const { return fraction_; }
    Zone zone() const { return zone_; }
    // Minutes east of UTC; 0 unless zone() is Offset.
    int offsetMinutes() const { return offsetMinutes_; }

    QString text() const;
    QDateTime toDateTime() const;
    bool operator==(const TXSDateTime& other) const = default;

  private:
    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    QString fraction_;
    Zone zone_ = Zone::None;
    int offsetMinutes_ = 0;
};

}  // namespace soap
