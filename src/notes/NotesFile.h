#pragma once
// The notes pad's file as a document: which file Save writes to, in which
// encoding, and the rules of New, Open and Save, apart from the edit control
// and the disk. The window reads a file's bytes and hands them to Open, shows
// the text Open leaves, and hands the pad's text to PrepareSave, writing the
// bytes it returns and then calling Saved. Standard library only.
//
//     TNotesFile file(limits);
//     std::string bytes = "caf\xE9\n";        // read from "a.txt"
//     file.Open("a.txt", bytes);              // bytes == "caf\xC3\xA9\r\n" (Windows-1252, decoded)
//     auto save = file.PrepareSave("caf\xC3\xA9!");  // save.Bytes == "caf\xE9!"
//     std::string big(limits.Bytes + 1, 'x');
//     file.Open("big.txt", big);              // throws ENotesCapacityError; Name() == "a.txt"

#include "notes/NotesText.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tv {

// Open refuses a file, and Save refuses text, that the pad cannot hold.
class ENotesCapacityError : public std::runtime_error {
public:
    ENotesCapacityError() : std::runtime_error("Text exceeds memo capacity") {}
};

// What Save does: write the file, or ask for a name first (no file yet), or
// ask before writing over a file that was opened only up to a NUL byte.
enum class TSaveStep { Write, AskName, ConfirmOverCut };

// The bytes to write for the pad's text, and the encoding they are in.
struct TNotesSave {
    std::string Bytes;
    TNotesEncoding Encoding = TNotesEncoding::Utf8;
};

class TNotesFile {
public:
    explicit TNotesFile(const TNotesCapacity& limits) : limits_(limits) {}

    // The file that Save writes to; empty before the first Open or Save as.
    const std::string& Name() const { return name_; }
    // The encoding Save keeps: the file's own, until the pad holds a
    // character that Windows-1252 cannot.
    TNotesEncoding Encoding() const { return encoding_; }
    // The file went on after a NUL byte that its text stops at.
    bool CutAtNul() const { return cutAtNul_; }
    const TNotesCapacity& Limits() const { return limits_; }

    // New: no file, and the next file saved is UTF-8.
    void New();

    // Whether a file of `size` bytes is refused before it is read.
    bool TooLargeToRead(std::uintmax_t size) const { return size > limits_.Bytes; }

    // Turns the bytes of the file `name` into the pad's text, in place, and
    // makes `name` the file that Save writes to. A UTF-8 file's text is its
    // bytes up to the first NUL with its line breaks as they stand (the edit
    // control takes CR LF, a lone CR and a lone LF alike as one break); any
    // other file is decoded from Windows-1252 with CR LF breaks. Throws
    // ENotesCapacityError for a file beyond the limits, as Save would write
    // it back (a file of lone LF breaks grows by a byte a line); the file and
    // `bytes` then stay as they were, so that a failed Open never makes Save
    // write over a file the pad could not load.
    void Open(std::string name, std::string& bytes);

    // What Save does with the current file.
    TSaveStep SaveStep() const;
    // Save as: `name` becomes the file, written whole from now on.
    void SaveAs(std::string name);

    // The bytes to write for the pad's `text` (UTF-8, CR LF breaks), in the
    // file's encoding, or in UTF-8 when Windows-1252 cannot hold the text.
    // Throws ENotesCapacityError when the file written would not open again.
    // UTF-8 text is moved into the result, not copied.
    TNotesSave PrepareSave(std::string text) const;
    // After `save`'s bytes are written: its encoding is kept, and the file is
    // whole again.
    void Saved(const TNotesSave& save);

private:
    TNotesCapacity limits_;
    std::string name_;
    TNotesEncoding encoding_ = TNotesEncoding::Utf8;
    bool cutAtNul_ = false;
};

} // namespace tv
