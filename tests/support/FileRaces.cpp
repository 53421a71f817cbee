/*
 * Fingerprints a folder tree so that a test can tell whether anything below it changed. It also
 * keeps two names trading places on a background thread until the swapper is destroyed, which
 * stops the thread and joins it.
 */
#include "support/FileRaces.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tv::test {

std::uint64_t TreeChecksum(const std::string& folder) {
    std::vector<std::string> items;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string item = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            item += '\0' + std::string(std::istreambuf_iterator<char>(in), {});
        }
        items.push_back(item);
    }
    // Sorting makes the hash independent of the order the walk returns entries in. Each item ends
    // with a newline, and a NUL separates a file's path from its bytes.
    std::sort(items.begin(), items.end());
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const std::string& item : items) {
        for (const char c : item + '\n') {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        }
    }
    return hash;
}

TNameSwap::TNameSwap(std::string a, std::string b) : a_(std::move(a)), b_(std::move(b)) {
    thread_ = std::thread([this] {
        const std::string parked = a_ + ".swap";
        while (!stop_) {
            std::error_code error;
            std::filesystem::rename(a_, parked, error);
            std::filesystem::rename(b_, a_, error);
            std::filesystem::rename(parked, b_, error);
            // Counts every round, including rounds whose renames failed.
            ++swaps_;
        }
    });
}

TNameSwap::~TNameSwap() {
    stop_ = true;
    thread_.join();
}

} // namespace tv::test
