/*
 * Checked output and input: TOutput gathers text and writes it with one fwrite per flush, and
 * TIoStatus keeps only the first failed read or write. After a failure, writing stops and
 * ReadBlock returns 0 for that status, so Report prints one line and returns kIoErrorStatus.
 */
#include "cli/CliStreams.h"

#include <cerrno>
#include <cstring>

namespace tv::cli {

namespace {

// FlushIfFull writes once the gathered text reaches 64 KiB, and the constructor reserves twice
// this.
constexpr std::size_t kBlockSize = 1 << 16;

// errno after a failed call; some C libraries leave it 0 on a stream error.
int LastError() {
    return errno != 0 ? errno : EIO;
}

} // namespace

void TIoStatus::Fail(const char* operation, int errorNumber) {
    if (!operation_) {
        operation_ = operation;
        errorNumber_ = errorNumber;
    }
}

int TIoStatus::Report(std::FILE* err, int status) const {
    if (!operation_) {
        return status;
    }
    std::fprintf(err, "tallyvane-cli: %s error: %s\n", operation_, std::strerror(errorNumber_));
    return kIoErrorStatus;
}

TOutput::TOutput(std::FILE* file, TIoStatus& status) : file_(file), status_(status) {
    text_.reserve(2 * kBlockSize);
}

TOutput::~TOutput() {
    Finish();
}

void TOutput::Line(std::string_view line) {
    text_ += line;
    text_ += '\n';
}

void TOutput::FlushIfFull() {
    if (text_.size() >= kBlockSize) {
        Flush();
    }
}

void TOutput::Flush() {
    if (!text_.empty() && !failed_) {
        // errno is cleared so that a stale value from an earlier call is not reported as this
        // write's cause.
        errno = 0;
        if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) {
            failed_ = true;
            status_.Fail("write", LastError());
        }
    }
    // The text is dropped even after a failure, so memory stays bounded once the output is broken.
    text_.clear();
}

void TOutput::Finish() {
    Flush();
    if (!failed_) {
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_)) {
            failed_ = true;
            status_.Fail("write", LastError());
        }
    }
}

std::size_t ReadBlock(std::FILE* in, char* buffer, std::size_t size, TIoStatus& status) {
    if (status.Failed()) {
        return 0;
    }
    errno = 0;
    const std::size_t n = std::fread(buffer, 1, size, in);
    // A short count without ferror is the end of the input and is returned as it is.
    if (n < size && std::ferror(in)) {
        status.Fail("read", LastError());
        return 0;
    }
    return n;
}

} // namespace tv::cli
