// Strict parsing and exact writing of xs:dateTime values (YYYY-MM-DDThh:mm:ss[.f][Z|+hh:mm]).
#include "platform/soap/xs_date_time.h"

#include <QDate>

#include "platform/soap/error.h"

namespace soap {
namespace {

class Scanner {
  public:
    explicit Scanner(QStringView text) : text_(text) {}

    int digits(int count) {
        int value = 0;
        for (int k = 0; k < count; ++k) {
            if (pos_ >= text_.size() || text_[pos_] < u'0' || text_[pos_] > u'9')
                fail();
            value = value * 10 + (text_[pos_++].unicode() - u'0');
        }
        return value;
    }
    void expect(char16_t c) {
        if (!accept(c))
            fail();
    }
    bool accept(char16_t c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    QString digitRun() {
        qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9')
            ++pos_;
        if (pos_ == start)
            fail();
        return text_.mid(start, pos_ - start).toString();
    }
    bool atEnd() const { return pos_ == text_.size(); }
    [[noreturn]] void fail() const {
        throw Error(QStringLiteral("\"%1\" is not a date-time").arg(text_.toString()));
    }

  private:
    QStringView text_;
    qsizetype pos_ = 0;
};

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

TXSDateTime::TXSDateTime(QStringView text) {
    Scanner in(text);
    year_ = in.digits(4);
    in.expect(u'-');
    month_ = in.digits(2);
    in.expect(u'-');
    day_ = in.digits(2);
    in.expect(u'T');
    hour_ = in.digits(2);
    in.expect(u':');
    minute_ = in.digits(2);
    in.expect(u':');
    second_ = in.digits(2);
    if (in.accept(u'.'))
        fraction_ = in.digitRun();
    if (in.accept(u'Z')) {
        zone_ = Zone::Utc;
    } else if (bool negative = in.accept(u'-'); negative || in.accept(u'+')) {
        int hours = in.digits(2);
        in.expect(u':');
        int minutes = in.digits(2);
        if (hours > 14 || minutes > 59 || (hours == 14 && minutes > 0))
            in.fail();
        zone_ = Zone::Offset;
        offsetMinutes_ = (negative ? -1 : 1) * (hours * 60 + minutes);
    }
    if (!in.atEnd() || year_ == 0 || !QDate::isValid(year_, month_, day_) || hour_ > 23 ||
        minute_ > 59 || second_ > 59)
        in.fail();
}

TXSDateTime::TXSDateTime(const QDateTime& value) {
    QDate date = value.date();
    QTime time = value.time();
    if (!value.isValid() || date.year() < 1 || date.year() > 9999)
        throw Error(QStringLiteral("date-time out of range"));
    year_ = date.year();
    month_ = date.month();
    day_ = date.day();
    hour_ = time.hour();
    minute_ = time.minute();
    second_ = time.second();
    if (time.msec() != 0)
        fraction_ = QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
    if (value.timeSpec() == Qt::UTC) {
        zone_ = Zone::Utc;
    } else if (value.timeSpec() == Qt::OffsetFromUTC) {
        zone_ = Zone::Offset;
        offsetMinutes_ = value.offsetFromUtc() / 60;
    }
}

QString TXSDateTime::text() const {
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6")
                      .arg(year_, 4, 10, QLatin1Char('0'))
                      .arg(twoDigits(month_), twoDigits(day_), twoDigits(hour_), twoDigits(minute_),
                           twoDigits(second_));
    if (!fraction_.isEmpty())
        out += u'.' + fraction_;
    if (zone_ == Zone::Utc) {
        out += u'Z';
    } else if (zone_ == Zone::Offset) {
        int minutes = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        out += (offsetMinutes_ < 0 ? u'-' : u'+') + twoDigits(minutes / 60) + u':' +
               twoDigits(minutes % 60);
    }
    return out;
}

QDateTime TXSDateTime::toDateTime() const {
    int msec = fraction_.isEmpty() ? 0 : (fraction_ + QStringLiteral("00")).left(3).toInt();
    QDate date(year_, month_, day_);
    QTime time(hour_, minute_, second_, msec);
    switch (zone_) {
        case Zone::Utc:
            return QDateTime(date, time, Qt::UTC);
        case Zone::Offset:
            return QDateTime(date, time, Qt::OffsetFromUTC, offsetMinutes_ * 60);
        case Zone::None:
            break;
    }
    return QDateTime(date, time);
}

}  // namespace soap
