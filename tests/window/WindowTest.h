#pragma once
// What the window tests share: a fixture that gives each test a home of its
// own (settings, registry, files) and fails the test when a modal window
// opens unexpectedly (an unattended run would block on it for ever), a
// recorder of the program's message boxes, the program's catalogue, and the
// lines of a list.

#include "catalogue/Catalogue.h"
#include "platform/Dialogs.h"
#include "support/Hermetic.h"
#include "support/UserFolders.h"

#include <QApplication>
#include <QBasicTimer>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

// Qt's texts in test failures, as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tv::test {

// The program's catalogue; the windows only read it.
// Shows `window` and makes it the active window, as a start by the user does;
// false when the platform never activates it.
inline bool ShowActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline const TConvRegistry& ProgramRegistry() {
    static const TCatalogue catalogue;
    return catalogue.Registry();
}

// The texts of a list's lines, top to bottom.
inline QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) {
        lines.append(list->item(row)->text());
    }
    return lines;
}

// A fresh folder for one test, with the program's per-user folders pointed
// into it while the object lives (UserFolders.h): the settings file and the
// registry hives a window reads and writes are the test's own. Removed at the
// end.
class TTestHome {
public:
    TTestHome() : path_(MakeFolder()), folders_(path_.string()) {}
    ~TTestHome() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TTestHome(const TTestHome&) = delete;
    TTestHome& operator=(const TTestHome&) = delete;

    // The folder, or `name` inside it.
    std::string Path(const std::string& name = {}) const { return (path_ / name).string(); }
    std::string SettingsFile() const {
        return (path_ / "config" / "Tallyvane Pro" / "tallyvane.ini").string();
    }

    // Creates the file `name` (and its folders) with exactly `bytes`.
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    // The exact bytes of a file; "<missing>" when it cannot be read.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
    }

private:
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> count = 0;
        auto folder = RunFolder() / ("test-home-" + std::to_string(++count));
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path path_;
    TScopedUserFolders folders_;
};

// Looks for a modal window every 20 ms while it lives. A window that a test
// announced with Expect() goes to the test's handler, which looks at it and
// closes it; a window the test opened itself (Allow()) is left alone; any
// other is closed at once and recorded as unexpected.
class TModalWatch : public QObject {
public:
    TModalWatch() { timer_.start(20, this); }

    // The next modal window goes to `handler`, which must close it.
    void Expect(std::function<void(QWidget*)> handler) { expected_ = std::move(handler); }
    bool ExpectationMet() const { return !expected_; }
    // `window` is the test's own: it may stay open as long as the test likes.
    void Allow(QWidget* window) { allowed_.push_back(window); }

    const std::vector<std::string>& Unexpected() const { return unexpected_; }
    void ForgetUnexpected() { unexpected_.clear(); }

protected:
    void timerEvent(QTimerEvent* event) override {
        QWidget* modal = QApplication::activeModalWidget();
        if (event->timerId() != timer_.timerId() || !modal || !modal->isVisible() ||
            std::find(allowed_.begin(), allowed_.end(), modal) != allowed_.end()) {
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
    std::vector<QPointer<QWidget>> allowed_;
};

class TWindowTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(Modals.ExpectationMet()) << "an expected modal window never opened";
        for (const auto& window : Modals.Unexpected()) {
            ADD_FAILURE() << "an unexpected modal window opened: " << window;
        }
    }

    TTestHome Home;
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
