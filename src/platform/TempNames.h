#pragma once
// The names of the temporary files that saves write. A save writes the new
// content to a temporary file beside the target and then puts it in the
// target's place, so that a failed save leaves the old file whole. The name
// says which file and which process it is for:
//
//     TempFileName("C:\\Notes\\lines.txt", 4242, 0, 17) == "C:\\Notes\\.lines.txt.4242-0-17.tmp"
//     TempFileName("lines.txt", 4242, 3, 5)             == ".lines.txt.4242-3-5.tmp"
//
// A save killed half-way leaves its temporary file behind; the next save of
// the same target recognises it by its name and removes it once the process
// that made it has ended:
//
//     TempFileOwner(".lines.txt.4242-0-17.tmp", "lines.txt") == 4242
//     TempFileOwner(".lines.txt.x-0-17.tmp", "lines.txt")    == 0   (not one)
//     TempFileOwner(".other.txt.4242-0-17.tmp", "lines.txt") == 0   (another target's)

#include <cstdint>
#include <string>
#include <string_view>

namespace tv::platform {

// The temporary file name for `target` (a path with "\" or "/" between
// folders) made by process `pid`: its `n`th save, at `tick`.
std::string TempFileName(std::string_view target, std::uint32_t pid, std::uint32_t n,
                         std::uint32_t tick);

// A fresh TempFileName for `target` from process `pid`: each call takes the
// next number, and the tick is the clock's, so that names rarely meet.
std::string NewTempFileName(std::string_view target, std::uint32_t pid);

// The process that made `fileName` (a name without folder) when it is a
// temporary file of a target named `targetName`; 0 when it is not.
std::uint32_t TempFileOwner(std::string_view fileName, std::string_view targetName);

} // namespace tv::platform
