#pragma once
// The system decimal separator: the decimal point of the user's locale. It
// reads the typed value and writes unformatted results; the window reads it
// when it is created and again whenever Qt announces a change of the locale.
//
//     DecimalSeparatorOf(",")       == ','
//     DecimalSeparatorOf("")        == '.'   (no single character)
//     DecimalSeparatorOf("\u066B")  == '.'   (not a character the lines can carry)

#include <QString>

namespace tv {

// `decimalPoint` as one ASCII punctuation character, or '.': the rule of
// DecimalSeparatorOf in results/ResultFormat.h.
char DecimalSeparatorOf(const QString& decimalPoint);

// DecimalSeparatorOf the decimal point of QLocale::system().
char SystemDecimalSeparator();

} // namespace tv
