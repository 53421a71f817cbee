/*
 * Maps the raw settings-file choices onto the result list's format.
 */
#include "state/WindowState.h"

namespace tv {

TResultFormat ResultFormatOf(const TFormatChoices& choices, char systemDecimalSeparator) {
    TResultFormat format;
    format.Style = choices.UseFormat ? TNumberStyle::Picture : TNumberStyle::General;
    // Only index 1 selects space grouping or ","; 0, -1 or any other index gives no grouping and
    // ".".
    format.Grouping = choices.Thousands == 1 ? TGrouping::Space : TGrouping::None;
    format.DecimalSeparator = choices.Separator == 1 ? ',' : '.';
    // Entry i asks for i + 1 decimals, so Digits 9 gives 10; -1 or kListedDecimals and above give
    // kNoDecimals.
    const bool listed = choices.Digits >= 0 && choices.Digits < kListedDecimals;
    format.Decimals = listed ? choices.Digits + 1 : kNoDecimals;
    format.SystemDecimalSeparator = systemDecimalSeparator;
    return format;
}

} // namespace tv
