/*
 * Routes every message box through one installed IDialogs pointer, which starts at a console
 * implementation that writes to standard error and answers No or Ignore. TDialogsScope swaps that
 * pointer and restores the previous one when it ends, so scopes must end in reverse order of
 * creation. The caption is a title set once, or else derived from the executable path on each
 * call.
 */
#include "platform/Dialogs.h"

#include "base/AsciiText.h"
#include "base/Paths.h"
#include "platform/Files.h"

#include <cstdio>

namespace tv::platform {

namespace {

// Boxes without a user interface: written to standard error, questions
// answered No / Ignore.
class TConsoleDialogs : public IDialogs {
public:
    void Information(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    bool ConfirmYesNo(const std::string& question) override {
        std::fprintf(stderr, "Confirm: %s [answered No]\n", question.c_str());
        return false;
    }
    TRetryIgnore RetryIgnore(const std::string& text) override {
        std::fprintf(stderr, "Warning: %s [answered Ignore]\n", text.c_str());
        return TRetryIgnore::Ignore;
    }
    void Error(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

TConsoleDialogs gConsoleDialogs;
// Never null: it starts at the console object, and each scope puts back what it found.
IDialogs* gDialogs = &gConsoleDialogs;
std::string gTitle;
bool gTitleSet = false;

} // namespace

IDialogs& Dialogs() {
    return *gDialogs;
}

TDialogsScope::TDialogsScope(IDialogs& dialogs) : previous_(gDialogs) {
    gDialogs = &dialogs;
}
TDialogsScope::~TDialogsScope() {
    gDialogs = previous_;
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The comparison is on unsigned bytes, so a message ending in a UTF-8 byte above 0x7F also
    // gets a period; an empty message stays empty.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void InformationBox(const std::string& text) {
    Dialogs().Information(ApplicationTitle(), text);
}

void ErrorBox(std::string_view message) {
    Dialogs().Error(ApplicationTitle(), ErrorBoxText(message));
}

std::string DefaultApplicationTitle(std::string_view executablePath) {
    std::string_view name = FileNamePart(executablePath);
    // No "." keeps the whole name; "TALLYVANE.EXE" gives "TALLYVANE", then "T" plus "allyvane". A
    // name starting with "." gives an empty title.
    name = name.substr(0, name.find('.'));
    return name.empty() ? std::string() : name.front() + LowerAscii(name.substr(1));
}

std::string ApplicationTitle() {
    return gTitleSet ? gTitle : DefaultApplicationTitle(ExecutablePath());
}

void SetApplicationTitle(std::string title) {
    gTitle = std::move(title);
    // The separate flag lets an empty title count as set instead of falling back to the
    // executable's name.
    gTitleSet = true;
}

} // namespace tv::platform
