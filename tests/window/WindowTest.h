#pragma once
// What the window tests share: a fixture that fails the test when a modal
// window opens unexpectedly (an unattended run would block on it for ever),
// and a recorder of the program's message boxes.

#include "Dialogs.h"

#include <QApplication>
#include <QBasicTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTimerEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv::test {

// Looks for a modal window every 20 ms while it lives. A window that a test
// announced with Expect() goes to the test's handler, which looks at it and
// closes it; any other is closed at once and recorded as unexpected.
class TModalWatch : public QObject {
public:
    TModalWatch() { timer_.start(20, this); }

    // The next modal window goes to `handler`, which must close it.
    void Expect(std::function<void(QWidget*)> handler) { expected_ = std::move(handler); }
    bool ExpectationMet() const { return !expected_; }

    const std::vector<std::string>& Unexpected() const { return unexpected_; }
    void ForgetUnexpected() { unexpected_.clear(); }

protected:
    void timerEvent(QTimerEvent* event) override {
        QWidget* modal = QApplication::activeModalWidget();
        if (event->timerId() != timer_.timerId() || !modal || !modal->isVisible()) {
            return;
        }
        if (expected_) {
            auto handler = std::move(expected_);
            expected_ = nullptr;
            handler(modal);
        } else {
            std::string what = modal->metaObject()->className();
            if (const auto* box = qobject_cast<QMessageBox*>(modal)) {
                what += " \"" + box->text().toStdString() + "\"";
            }
            unexpected_.push_back(what);
        }
        if (modal->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        }
    }

private:
    QBasicTimer timer_;
    std::function<void(QWidget*)> expected_;
    std::vector<std::string> unexpected_;
};

class TWindowTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(Modals.ExpectationMet()) << "an expected modal window never opened";
        for (const auto& window : Modals.Unexpected()) {
            ADD_FAILURE() << "an unexpected modal window opened: " << window;
        }
    }

    TModalWatch Modals;
};

// Records the boxes shown through platform::Dialogs() while it is installed.
class TRecordedDialogs : public platform::IDialogs {
public:
    TRecordedDialogs() : scope_(*this) {}

    void Information(const std::string& caption, const std::string& text) override {
        Shown.push_back("Information|" + caption + "|" + text);
    }
    bool ConfirmYesNo(const std::string& question) override {
        Shown.push_back("Confirm|" + question);
        return false;
    }
    platform::TRetryIgnore RetryIgnore(const std::string& text) override {
        Shown.push_back("RetryIgnore|" + text);
        return platform::TRetryIgnore::Ignore;
    }
    void Error(const std::string& caption, const std::string& text) override {
        Shown.push_back("Error|" + caption + "|" + text);
    }

    std::vector<std::string> Shown;

private:
    platform::TDialogsScope scope_;
};

} // namespace tv::test
