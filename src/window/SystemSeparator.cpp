/*
 * Reduces the system locale's decimal point to one ASCII character for the number code.
 */
#include "window/SystemSeparator.h"

#include <QLocale>

namespace tv {

char DecimalSeparatorOf(const QString& decimalPoint) {
    if (decimalPoint.size() != 1) {
        return '.';
    }
    const char16_t code = decimalPoint.front().unicode();
    // Only printable ASCII that is neither letter nor digit is kept; anything else gives '.'.
    const bool punctuation = code > 0x20 && code < 0x7F && !QChar::isLetterOrNumber(code);
    return punctuation ? static_cast<char>(code) : '.';
}

char SystemDecimalSeparator() {
    return DecimalSeparatorOf(QLocale::system().decimalPoint());
}

} // namespace tv
