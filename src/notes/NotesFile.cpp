#include "notes/NotesFile.h"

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
    TNotesSave save;
    save.Encoding = encoding_;
    if (save.Encoding == TNotesEncoding::Windows1252) {
        save.Bytes = EncodeNotesFile(text, save.Encoding);
    }
    if (save.Encoding == TNotesEncoding::Utf8) {
        save.Bytes = std::move(text);
        if (!FitsNotesCapacity(save.Bytes, save.Bytes.size(), limits_)) {
            throw ENotesCapacityError();
        }
    } else if (!FitsNotesCapacity(text, save.Bytes.size(), limits_)) {
        throw ENotesCapacityError();
    }
    return save;
}

void TNotesFile::Saved(const TNotesSave& save) {
    encoding_ = save.Encoding;
    cutAtNul_ = false;
}

} // namespace tv
