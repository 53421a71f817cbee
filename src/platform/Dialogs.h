#pragma once
// The message boxes the program shows, behind one interface.
//
// The program installs its own implementation (Qt message boxes in the window
// program); tests install a scripted one that records what was shown and gives
// prepared answers. Whoever shows a box calls Dialogs(), or one of the
// shorthands below:
//
//     tv::platform::InformationBox("Uninstall complete.");
//     // == Dialogs().Information(ApplicationTitle(), "Uninstall complete.")
//
// With nothing installed, boxes go to standard error and every question is
// answered No / Ignore, so a program without a user interface never blocks.

#include <string>
#include <string_view>

namespace tv::platform {

enum class TRetryIgnore { Retry, Ignore };

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A plain information box: the text, an OK button, `caption` as caption.
    virtual void Information(const std::string& caption, const std::string& text) = 0;
    // Caption "Confirm", question icon, Yes (default) and No. Escape and
    // closing the box answer No. True for Yes.
    virtual bool ConfirmYesNo(const std::string& question) = 0;
    // Caption "Warning", warning icon, Retry (default) and Ignore. Closing the
    // box answers Retry.
    virtual TRetryIgnore RetryIgnore(const std::string& text) = 0;
    // The error box: stop icon, OK, `caption` as caption. `text` is shown as
    // given; ErrorBoxText() makes it from an error message.
    virtual void Error(const std::string& caption, const std::string& text) = 0;
};

// The installed dialogs, or the fallback described above.
IDialogs& Dialogs();

// Installs `dialogs` for the lifetime of the scope, then restores the previous.
class TDialogsScope {
public:
    explicit TDialogsScope(IDialogs& dialogs);
    ~TDialogsScope();
    TDialogsScope(const TDialogsScope&) = delete;
    TDialogsScope& operator=(const TDialogsScope&) = delete;

private:
    IDialogs* previous_;
};

// The text of the error box for an error's message: a period is added when
// the code of the last character is above that of "." (letters, digits, "?",
// but not "." itself, ")" or "%").
//
//     ErrorBoxText("Cannot open clipboard") == "Cannot open clipboard."
//     ErrorBoxText("Uninstall complete.")   == "Uninstall complete."
//     ErrorBoxText("50%")                   == "50%"     ('%' is below '.')
std::string ErrorBoxText(std::string_view message);

// Shows the plain information box: `text`, OK, the application title as caption.
void InformationBox(const std::string& text);

// Shows the default error box for an error's message: stop icon, OK, the
// application title as caption and ErrorBoxText(message) as text. This is how
// an error that leaves an event handler reaches the user.
void ErrorBox(std::string_view message);

// The application title: caption of information and error boxes. Until the
// main window sets it, it is DefaultApplicationTitle() of the executable.
std::string ApplicationTitle();
void SetApplicationTitle(std::string title);

// The executable's file name up to its first ".", every character after the
// first in lower case: "C:\Apps\TALLYVANE.EXE" -> "Tallyvane".
std::string DefaultApplicationTitle(std::string_view executablePath);

} // namespace tv::platform
