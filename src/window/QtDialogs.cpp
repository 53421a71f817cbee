/*
 * Shows TQtDialogs' prompts as modal QMessageBox dialogs: each method fixes the icon, buttons,
 * default and Escape button and hands them to ShowBox, which parents the box on the active modal
 * widget, or else the active window, and returns the button pressed.
 */
#include "window/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace tv {

namespace {

QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& caption,
                                    const std::string& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton,
                                    QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                    BoxParent());
    // Plain text, so characters such as < in a message are shown as they are, not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    // Blocks in a local event loop until the box is closed.
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

void TQtDialogs::Information(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool TQtDialogs::ConfirmYesNo(const std::string& question) {
    // Enter answers Yes by default; Escape answers No.
    return ShowBox(QMessageBox::Question, "Confirm", question, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

platform::TRetryIgnore TQtDialogs::RetryIgnore(const std::string& text) {
    const auto answer =
        ShowBox(QMessageBox::Warning, "Warning", text, QMessageBox::Retry | QMessageBox::Ignore,
                QMessageBox::Retry, QMessageBox::Retry);
    // Any answer but Ignore counts as Retry.
    return answer == QMessageBox::Ignore ? platform::TRetryIgnore::Ignore
                                         : platform::TRetryIgnore::Retry;
}

void TQtDialogs::Error(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok,
            QMessageBox::Ok);
}

} // namespace tv
