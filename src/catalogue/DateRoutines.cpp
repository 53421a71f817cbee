/*
 * Converts between calendar dates, day-number date-times and Julian or modified Julian dates.
 * EncodeDateSerial and DecodeDateSerial map a date to and from its day count, using 400-year eras
 * of 146097 days that start on 1 March, so the leap day is the last day of each shifted year.
 * JulianDateToBase finds the calendar date of a Julian day number, checks it against years 1 to
 * 9999 and encodes it. JulianDateFromBase decodes the day and rebuilds the Julian day number with
 * a second formula. Values out of range throw EConvertError quoting the value with two decimals.
 */
#include "catalogue/DateRoutines.h"

#include "catalogue/Errors.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tv {

namespace {

// Date-time 0 (30 December 1899) counted from 1 March of year 0.
constexpr std::int64_t kSerialOffset = 693899;

// 24 * 60 * 60 * 1000, used to round a date-time to whole milliseconds.
constexpr double kMsPerDay = 86400000.0;
// A modified Julian date is the Julian date minus this, so MJD 0 is JD 2400000.5.
constexpr double kModifiedJulianOffset = 2400000.5;

// The first and last day numbers of years 1 and 9999.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;

std::string FixedTwoDecimals(double x) {
    // The %.2f text of the largest double has 309 integer digits, so 400 characters hold any
    // finite value.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

[[noreturn]] void JulianOutOfRange(double julian) {
    throw EConvertError(FixedTwoDecimals(julian) + " Julian cannot be represented as a DateTime");
}

[[noreturn]] void DateTimeOutOfRange(double dateTime) {
    throw EConvertError(FixedTwoDecimals(dateTime) +
                        " DateTime lies outside the years 1 to 9999 and has no Julian date");
}

// Ties go to the even neighbour, whatever the process's rounding mode.
double RoundHalfEven(double x) {
    const double r = std::round(x); // ties away from zero
    // Worked cases: 2.5 rounds to 3, is a tie, and becomes 2 * round(1.25) = 2; -2.5 becomes -2;
    // 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(r - x) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return r;
}

} // namespace

bool IsValidDate(const TCalendarDate& date) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12 || date.Day < 1) {
        return false;
    }
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = date.Year % 4 == 0 && (date.Year % 100 != 0 || date.Year % 400 == 0);
    const int last = kDays[date.Month - 1] + (date.Month == 2 && leap ? 1 : 0);
    return date.Day <= last;
}

// Days-from-civil over 400-year eras that start on 1 March.
std::int64_t EncodeDateSerial(const TCalendarDate& date) {
    // January and February count as months 10 and 11 of the previous year. So 1 January 2000 is
    // shifted month 10 of 1999 with dayOfYear 306, and the whole walk gives 730425 - 693899 =
    // 36526.
    const std::int64_t y = date.Year - (date.Month <= 2 ? 1 : 0);
    // Floors negative years, so year -1 falls in era -1, not era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t shiftedMonth = date.Month > 2 ? date.Month - 3 : date.Month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + date.Day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - kSerialOffset;
}

TCalendarDate DecodeDateSerial(std::int64_t day) {
    const std::int64_t z = day + kSerialOffset;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days that lie before dayOfEra, so a plain division by 365 gives the year
    // within the era.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month-start formula of EncodeDateSerial, with month 0 as March: dayOfYear 306
    // gives 10, January.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, dayOfMonth};
}

// The classic integer algorithm from a Julian day number to a calendar date.
// Its steps are defined on 32-bit integers; they run here in 64 bits, which
// gives the same results wherever 32 bits do not overflow. Julian dates whose
// day numbers lie far outside the calendar are refused before any step runs.
double JulianDateToBase(double julian) {
    // The negated test also refuses NaN and infinities. The bound keeps every step far from 64-bit
    // overflow and keeps the year within int.
    if (!(std::fabs(julian) < 1.0e8)) {
        JulianOutOfRange(julian);
    }
    const auto n = static_cast<std::int64_t>(std::trunc(julian));
    // Starting from n + 68570, the steps yield the day after the noon of n. For JD 2451545.0 they
    // give 2 January 2000 (36527), and the final - 0.5 brings this to 36526.5, which is 1 January
    // 2000, 12:00.
    std::int64_t l = n + 68570;
    const std::int64_t centuries = (4 * l) / 146097;
    l = l - (146097 * centuries + 3) / 4;
    const std::int64_t years = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * years) / 4 + 31;
    const std::int64_t j = (80 * l) / 2447;
    const std::int64_t day = l - (2447 * j) / 80;
    const std::int64_t k = j / 11;
    const std::int64_t month = j + 2 - 12 * k;
    const std::int64_t year = 100 * (centuries - 49) + years + k;
    const TCalendarDate date{static_cast<int>(year), static_cast<int>(month),
                             static_cast<int>(day)};
    if (year < 1 || year > 9999 || !IsValidDate(date)) {
        JulianOutOfRange(julian);
    }
    const double serial = static_cast<double>(EncodeDateSerial(date));
    return serial + (julian - static_cast<double>(n)) - 0.5;
}

double JulianDateFromBase(double dateTime) {
    if (!(std::fabs(dateTime) < 1.0e7)) {
        DateTimeOutOfRange(dateTime);
    }
    // Only the day comes from the millisecond-rounded value; the fraction below uses the unrounded
    // one. So 0.999999999 takes day 1 (31 December 1899) but keeps its full fraction.
    const double rounded = RoundHalfEven(dateTime * kMsPerDay) / kMsPerDay;
    const auto dayNumber = static_cast<std::int64_t>(std::trunc(rounded));
    if (dayNumber < kFirstDay || dayNumber > kLastDay) {
        DateTimeOutOfRange(dateTime);
    }
    const TCalendarDate date = DecodeDateSerial(dayNumber);
    const double fraction = dateTime - std::trunc(dateTime);
    // a is -1 for January and February and 0 otherwise, because integer division truncates toward
    // zero.
    const std::int64_t a = (date.Month - 14) / 12;
    // The day-number formula without its final - 32075. Subtracting 32075.5 below gives the Julian
    // date of that day's midnight: for day 1, s - 32075 is 2415020, so 0.999999999 ends at
    // 2415020.499999999.
    const std::int64_t s = (1461 * (date.Year + 4800 + a)) / 4 +
                           (367 * (date.Month - 2 - 12 * a)) / 12 -
                           (3 * ((date.Year + 4900 + a) / 100)) / 4 + date.Day;
    return fraction + (static_cast<double>(s) - 32075.5);
}

double ModifiedJulianDateToBase(double modifiedJulian) {
    // Errors come from JulianDateToBase, so their text quotes the shifted Julian value, not the
    // typed one.
    return JulianDateToBase(modifiedJulian + kModifiedJulianOffset);
}

double ModifiedJulianDateFromBase(double dateTime) {
    // A range error quotes the date-time, as thrown by JulianDateFromBase.
    return JulianDateFromBase(dateTime) - kModifiedJulianOffset;
}

} // namespace tv
