// libFuzzer target: any bytes read as a registry hive file. Reading must not
// crash, recurse without bound or trip a sanitizer; a hive that reads is
// written, and that text reads back to a hive that writes the same text, so
// that nothing drifts however often a hive is written again.

#include "platform/linux/HiveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv::platform::hive;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto root = ParseHive(text, "HKEY_CURRENT_USER");
    if (!root) {
        return 0;
    }
    const std::string once = FormatHive(*root, "HKEY_CURRENT_USER");
    const auto again = ParseHive(once, "HKEY_CURRENT_USER");
    if (!again || FormatHive(*again, "HKEY_CURRENT_USER") != once) {
        std::abort();
    }
    return 0;
}
