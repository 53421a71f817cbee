#include "notes/NotesFile.h"

#include <optional>
#include <utility>

namespace tv {

void TNotesFile::New() {
    name_.clear();
    encoding_ = TNotesEncoding::Utf8;
    cutAtNul_ = false;
}

void TNotesFile::Open(std::string name, std::string& bytes) {
    if (bytes.size() > limits_.Bytes) {
        throw ENotesCapacityError();
    }
    // One pass finds the line breaks, counts the lines and checks the limits:
    // a file is refused as soon as it crosses one.
    const std::optional<TNotesFileScan> scan = ScanNotesFile(bytes, limits_);
    if (!scan) {
        throw ENotesCapacityError();
    }
    if (scan->Encoding == TNotesEncoding::Utf8) {
        bytes.resize(scan->TextEnd);
    } else {
        bytes = DecodeNotesFile(bytes).Text;
    }
    name_ = std::move(name);
    encoding_ = scan->Encoding;
    cutAtNul_ = scan->CutAtNul;
}

TSaveStep TNotesFile::SaveStep() const {
    if (name_.empty()) {
        return TSaveStep::AskName;
    }
    return cutAtNul_ ? TSaveStep::ConfirmOverCut : TSaveStep::Write;
}

void TNotesFile::SaveAs(std::string name) {
    name_ = std::move(name);
    cutAtNul_ = false;
}

TNotesSave TNotesFile::PrepareSave(std::string text) const {
    // Windows-1252 while it can hold the text, else UTF-8: the text itself.
    std::optional<std::string> windows1252;
    if (encoding_ == TNotesEncoding::Windows1252) {
        windows1252 = EncodeWindows1252(text);
    }
    const std::size_t savedBytes = windows1252 ? windows1252->size() : text.size();
    if (!FitsNotesCapacity(text, savedBytes, limits_)) {
        throw ENotesCapacityError();
    }
    if (windows1252) {
        return {std::move(*windows1252), TNotesEncoding::Windows1252};
    }
    return {std::move(text), TNotesEncoding::Utf8};
}

void TNotesFile::Saved(const TNotesSave& save) {
    encoding_ = save.Encoding;
    cutAtNul_ = false;
}

} // namespace tv
