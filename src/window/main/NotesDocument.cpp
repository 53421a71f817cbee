#include "window/main/NotesDocument.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <cstring>

namespace tv {

namespace {

// U+2029, with which the document separates its paragraphs (lines).
constexpr char kParagraphSeparator[] = "\xE2\x80\xA9";

// Replaces each U+2029 in `bytes` by CR LF, in place: one byte shorter each,
// so that the rest moves down a chunk at a time.
void SeparateLinesWithCrLf(std::string& bytes) {
    char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t in = 0;
    std::size_t out = 0;
    while (in < size) {
        const void* lead = std::memchr(data + in, kParagraphSeparator[0], size - in);
        const std::size_t stop =
            lead ? static_cast<std::size_t>(static_cast<const char*>(lead) - data) : size;
        std::memmove(data + out, data + in, stop - in);
        out += stop - in;
        in = stop;
        if (in == size) {
            break;
        }
        if (size - in >= 3 && std::memcmp(data + in, kParagraphSeparator, 3) == 0) {
            data[out++] = '\r';
            data[out++] = '\n';
            in += 3;
        } else {
            data[out++] = data[in++];
        }
    }
    bytes.resize(out);
}

} // namespace

std::string NotesDocumentText(const QTextDocument& document) {
    const QString raw = document.toRawText();
    // Encoded straight into the string the file is written from.
    QStringEncoder encoder(QStringConverter::Utf8);
    std::string bytes(static_cast<std::size_t>(encoder.requiredSpace(raw.size())), '\0');
    const char* end = encoder.appendToBuffer(bytes.data(), raw);
    bytes.resize(static_cast<std::size_t>(end - bytes.data()));
    SeparateLinesWithCrLf(bytes);
    return bytes;
}

QString NotesTextForEdit(std::string_view utf8) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace tv
