/*
 * Converts Qt's decimal point to UTF-8 and applies the rule of results/ResultFormat.h to it.
 */
#include "window/glue/SystemSeparator.h"

#include "results/ResultFormat.h"

#include <QLocale>

namespace tv {

char DecimalSeparatorOf(const QString& decimalPoint) {
    return DecimalSeparatorOf(std::string_view(decimalPoint.toStdString()));
}

char SystemDecimalSeparator() {
    return DecimalSeparatorOf(QLocale::system().decimalPoint());
}

} // namespace tv
