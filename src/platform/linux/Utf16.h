#pragma once
// UTF-8 text to UTF-16LE bytes and back, for the hex(1) and hex(2) values of
// registry export files. Conversion is lossless for any bytes: a byte that
// does not belong to a valid UTF-8 sequence becomes the lone surrogate
// U+DC80 + (byte - 0x80) and turns back into that byte.

#include <string>
#include <string_view>

namespace tv::platform::hive {

std::string Utf8ToUtf16Le(std::string_view text);
std::string Utf16LeToUtf8(std::string_view bytes); // an odd last byte is dropped

} // namespace tv::platform::hive
