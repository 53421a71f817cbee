#pragma once
// The program's message boxes as Qt message boxes. main() installs one with
// platform::TDialogsScope, so that the start-up routine, the default error box
// and every other caller of platform::Dialogs() show real boxes. Each box is
// modal over the active window (application-modal before a window exists) and
// shows its text as plain text.

#include "platform/Dialogs.h"

namespace tv {

class TQtDialogs final : public platform::IDialogs {
public:
    // No icon, OK, `caption` as caption.
    void Information(const std::string& caption, const std::string& text) override;
    // Caption "Confirm", question icon, Yes (default) and No; Escape and the
    // close button answer No.
    bool ConfirmYesNo(const std::string& question) override;
    // Caption "Warning", warning icon, Retry (default) and Ignore; Escape and
    // the close button answer Retry.
    platform::TRetryIgnore RetryIgnore(const std::string& text) override;
    // Stop icon, OK, `caption` as caption.
    void Error(const std::string& caption, const std::string& text) override;
};

} // namespace tv
