#pragma once
// Helpers of the tests that race the program over file names.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace tv::test {

// A checksum of every path and byte below `folder` (links not followed).
std::uint64_t TreeChecksum(const std::string& folder);

// Swaps the names `a` and `b` (through a third name beside `a`) over and
// over on a thread of its own while the object lives, as an attacker would
// swap a folder and a link to somewhere else between a program's look and
// its deletion. Failed renames (a name held open, gone) are ignored.
class TNameSwap {
public:
    TNameSwap(std::string a, std::string b);
    ~TNameSwap(); // stops the thread and waits for it
    TNameSwap(const TNameSwap&) = delete;
    TNameSwap& operator=(const TNameSwap&) = delete;
    // How many swaps were done so far.
    std::uint64_t Swaps() const { return swaps_; }

private:
    std::string a_;
    std::string b_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> swaps_{0};
    std::thread thread_;
};

} // namespace tv::test
