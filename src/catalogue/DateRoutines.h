#pragma once
// Calendar dates, date-times and Julian dates.
//
// A date-time counts days from 30 December 1899, 00:00 (day 0), with the time
// of day as the fraction: 36526.5 is 1 January 2000, 12:00. Dates follow the
// Gregorian calendar, extended backwards, and only years 1 to 9999 exist.
//
// Julian dates count days from noon of 1 January 4713 BC (Julian calendar), so
// within the calendar range
//
//     JulianDateToBase(j)   == j - 2415018.5          (date-time 0 is JD 2415018.5)
//     JulianDateFromBase(d) == d + 2415018.5
//
// except that JulianDateFromBase takes its calendar day from d rounded to the
// nearest millisecond: 0.999999999 gives 2415020.499999999, one day more than
// the plain sum. Values outside years 1 to 9999 throw EConvertError.

#include <cstdint>

namespace tv {

struct TCalendarDate {
    int Year;
    int Month;
    int Day;
};

// Day number of a valid calendar date (1 January 2000 is 36526).
std::int64_t EncodeDateSerial(const TCalendarDate& date);
// Calendar date of a day number; exact for any day of years -10^6 to 10^6.
TCalendarDate DecodeDateSerial(std::int64_t day);
bool IsValidDate(const TCalendarDate& date);

double JulianDateToBase(double julian);
double JulianDateFromBase(double dateTime);
double ModifiedJulianDateToBase(double modifiedJulian);
double ModifiedJulianDateFromBase(double dateTime);

} // namespace tv
