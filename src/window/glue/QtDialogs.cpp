/*
 * Shows each box as a Qt message box. Every public method calls ShowBox with its own icon,
 * buttons, default and Escape button. ShowBox builds the box over BoxParent, shows plain text,
 * names the icon for assistive technology, and runs it modally. It returns the button that closed
 * the box, which the callers map to their answer.
 */
#include "window/glue/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace tv {

namespace {

// A modal dialog comes first, so a box raised from a dialog stands over that dialog. With no
// active window the parent is null and the box has no owner.
QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// The box's icon is an unnamed picture to assistive technology: it gets the
// name of what it shows.
void NameIcon(QMessageBox& box, QMessageBox::Icon icon) {
    // NoIcon gives an empty name.
    const char* name = icon == QMessageBox::Critical      ? "Stop"
                       : icon == QMessageBox::Question    ? "Question"
                       : icon == QMessageBox::Warning     ? "Warning"
                       : icon == QMessageBox::Information ? "Information"
                                                          : "";
    // The object name is one Qt gives the icon label internally; when no child has it, nothing is
    // named.
    if (auto* picture = box.findChild<QLabel*>("qt_msgboxex_icon_label")) {
        picture->setAccessibleName(name);
    }
}

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& caption,
                                    const std::string& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton,
                                    QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                    BoxParent());
    // Text with "<" or "&" is shown as written and never taken for rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    NameIcon(box, icon);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

void TQtDialogs::Information(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool TQtDialogs::ConfirmYesNo(const std::string& question) {
    // Any answer but Yes, the Escape key included, gives false.
    return ShowBox(QMessageBox::Question, "Confirm", question, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

platform::TRetryIgnore TQtDialogs::RetryIgnore(const std::string& text) {
    const auto answer =
        ShowBox(QMessageBox::Warning, "Warning", text, QMessageBox::Retry | QMessageBox::Ignore,
                QMessageBox::Retry, QMessageBox::Retry);
    // Every answer but Ignore counts as Retry.
    return answer == QMessageBox::Ignore ? platform::TRetryIgnore::Ignore
                                         : platform::TRetryIgnore::Retry;
}

void TQtDialogs::Error(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok,
            QMessageBox::Ok);
}

} // namespace tv
