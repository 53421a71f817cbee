// libFuzzer target: any bytes as a settings (INI) file. Finding a value must
// not crash or trip a sanitizer; a value that is set is found again, and
// setting it once more changes nothing.

#include "platform/linux/IniText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv::platform::ini;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view places[][2] = {{"Form", "Top"}, {"Settings", "cb3"}};
    for (const auto& [section, key] : places) {
        (void)FindValue(text, section, key);
        const std::string set = SetValue(text, section, key, "-12");
        if (FindValue(set, section, key) != "-12" || SetValue(set, section, key, "-12") != set) {
            std::abort();
        }
    }
    return 0;
}
