#pragma once
// Checked standard streams for tallyvane-cli. Every write and read is checked
// and the first failure is kept, so that a full disk, a closed output, a broken
// pipe (with SIGPIPE ignored) or an unreadable input ends the program with
// one line on standard error and kIoErrorStatus, never with success:
//
//     tallyvane-cli: write error: No space left on device
//     tallyvane-cli: read error: Is a directory

#include <cstdio>
#include <string>
#include <string_view>

namespace tv::cli {

constexpr int kIoErrorStatus = 3;

// The first failed read or write of a run.
class TIoStatus {
public:
    // Keeps `operation` ("read" or "write") and the system's error number,
    // unless an earlier failure is kept already.
    void Fail(const char* operation, int errorNumber);
    bool Failed() const { return operation_ != nullptr; }
    // With a failure: prints its line on `err` and returns kIoErrorStatus.
    // Without: returns `status`.
    int Report(std::FILE* err, int status) const;

private:
    const char* operation_ = nullptr;
    int errorNumber_ = 0;
};

// Output gathered into large blocks; one checked fwrite per block. After a
// failed write nothing more is written.
class TOutput {
public:
    TOutput(std::FILE* file, TIoStatus& status);
    ~TOutput(); // Finish()
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    std::string& Text() { return text_; }
    void Line(std::string_view line);
    void FlushIfFull();
    void Flush();  // the gathered text to the stream
    void Finish(); // Flush, then the stream's own buffer to the system

private:
    std::FILE* file_;
    TIoStatus& status_;
    std::string text_;
    bool failed_ = false;
};

// fread that keeps a failure in `status`; 0 at the end of the input and after
// a failure.
std::size_t ReadBlock(std::FILE* in, char* buffer, std::size_t size, TIoStatus& status);

} // namespace tv::cli
