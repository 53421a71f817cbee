// The default error box, the application object's last edge, the Qt message
// boxes behind the program's dialogs, and the system decimal separator.

#include "WindowTest.h"
#include "window/glue/HandlerGuard.h"
#include "window/glue/QtDialogs.h"
#include "window/glue/SystemSeparator.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>
#include <stdexcept>

namespace tv {
namespace {

using test::TRecordedDialogs;

// Builds the string the recorded dialogs are compared with for an error box: the kind, the
// application title and the shown text, joined by bars.
std::string ErrorBox(const std::string& text) {
    return "Error|" + platform::ApplicationTitle() + "|" + text;
}

class TErrorBoxTest : public test::TWindowTest {};

// The cases pin down the period rule: text ending in '.' or '%' is shown unchanged, other text
// (even text ending in '?') gets a period, and a thrown value that is not a std::exception shows a
// fixed message.
TEST_F(TErrorBoxTest, AnErrorLeavingAHandlerEndsItAndShowsItsMessageWithAPeriod) {
    struct TCase {
        std::function<void()> Fail;
        std::string Shown;
    };
    const TCase cases[] = {
        {[] { throw std::runtime_error("Cannot open clipboard"); }, "Cannot open clipboard."},
        {[] { throw std::runtime_error("Stream write error?"); }, "Stream write error?."},
        {[] { throw std::runtime_error("Uninstall complete."); }, "Uninstall complete."},
        {[] { throw std::runtime_error("Disk at 100%"); }, "Disk at 100%"},
        {[] { throw 42; }, "An unexpected error occurred."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // A fresh recorder for each case, so a box from one case cannot appear in the next case's
        // expectation.
        TRecordedDialogs dialogs;
        bool finished = false;
        // RunHandler answers false when the handler threw; `finished` staying false proves the
        // throw ended the handler before its last step.
        EXPECT_FALSE(RunHandler([&] {
            c.Fail();
            finished = true;
        }));
        EXPECT_FALSE(finished);
        EXPECT_EQ(dialogs.Shown, std::vector<std::string>{ErrorBox(c.Shown)});
    }
    // A handler that returns normally gives true and shows no box.
    TRecordedDialogs quiet;
    EXPECT_TRUE(RunHandler([] {}));
    EXPECT_TRUE(quiet.Shown.empty());
}

// An object whose event function fails, as an overridden one might.
class TFailingObject : public QObject {
public:
    // Every event delivered to this object throws, whatever its type.
    bool event(QEvent*) override { throw std::runtime_error("Floating point overflow"); }
};

// Both delivery paths are covered: a direct sendEvent and a posted event run by the loop. Each
// failure shows one box, and the test keeps running, so the exception goes no further than the
// application object.
TEST_F(TErrorBoxTest, TheApplicationCatchesWhatLeavesAnEventAndTheLoopGoesOn) {
    TRecordedDialogs dialogs;
    TFailingObject failing;
    QEvent sent(QEvent::User);
    // sendEvent answers false because the event failed rather than being handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &sent));
    // postEvent takes ownership of the heap event; processEvents delivers it to the throwing
    // object.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Shown, std::vector<std::string>(2, ErrorBox("Floating point overflow.")));
}

// How each kind of box looks, and what closing it in a given way answers.
TEST_F(TErrorBoxTest, QtBoxesHaveTheirIconsCaptionsButtonsAndAnswers) {
    // TQtDialogs shows real QMessageBoxes, whose calls block until the box closes. Each case's
    // Close callback ends that wait and decides the answer.
    TQtDialogs dialogs;
    struct TCase {
        const char* Name;
        std::function<std::string()> Show;
        QMessageBox::Icon Icon;
        QString Caption;
        QString Text;
        std::function<void(QMessageBox*)> Close;
        std::string Answer;
    };
    // Makes a closer that presses one key on the box, as the user would.
    const auto key = [](Qt::Key pressed) {
        return [pressed](QMessageBox* box) { QTest::keyClick(box, pressed); };
    };
    // Closing without a button stands for the title bar's close: a confirmation then answers "no"
    // and a warning answers "retry".
    const auto closeBox = [](QMessageBox* box) { box->close(); };
    const auto answer = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    const auto retry = [](platform::TRetryIgnore r) {
        return std::string(r == platform::TRetryIgnore::Retry ? "retry" : "ignore");
    };
    // Error and Information take their caption from the caller, while the confirmation and the
    // warning always use "Confirm" and "Warning". The "<b>" text must come back verbatim because
    // every box shows plain text.
    const TCase cases[] = {
        {"error",
         [&] {
             dialogs.Error("Tallyvane Pro", "Cannot <b>open</b>.");
             return std::string();
         },
         QMessageBox::Critical, "Tallyvane Pro", "Cannot <b>open</b>.", key(Qt::Key_Return), ""},
        {"information",
         [&] {
             dialogs.Information("Tallyvane", "Done.");
             return std::string();
         },
         QMessageBox::NoIcon, "Tallyvane", "Done.", key(Qt::Key_Return), ""},
        {"confirm, Enter", [&] { return answer(dialogs.ConfirmYesNo("Remove?")); },
         QMessageBox::Question, "Confirm", "Remove?", key(Qt::Key_Return), "yes"},
        {"confirm, Escape", [&] { return answer(dialogs.ConfirmYesNo("Remove?")); },
         QMessageBox::Question, "Confirm", "Remove?", key(Qt::Key_Escape), "no"},
        {"confirm, closed", [&] { return answer(dialogs.ConfirmYesNo("Remove?")); },
         QMessageBox::Question, "Confirm", "Remove?", closeBox, "no"},
        {"warning, closed", [&] { return retry(dialogs.RetryIgnore("Locked")); },
         QMessageBox::Warning, "Warning", "Locked", closeBox, "retry"},
        {"warning, Ignore", [&] { return retry(dialogs.RetryIgnore("Locked")); },
         QMessageBox::Warning, "Warning", "Locked",
         [](QMessageBox* box) { box->button(QMessageBox::Ignore)->click(); }, "ignore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The expectation must be set before Show, because Show does not return until the callback
        // closes the modal box.
        Modals.Expect([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), c.Icon);
            EXPECT_EQ(box->windowTitle(), c.Caption);
            EXPECT_EQ(box->text(), c.Text);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            c.Close(box);
        });
        EXPECT_EQ(c.Show(), c.Answer);
        // Confirms the callback really ran, so a box that never appeared cannot pass.
        EXPECT_TRUE(Modals.ExpectationMet());
    }
}

// With no expectation set, the watch closes the box itself and records it by class name and text.
// ForgetUnexpected then clears that record once it has been checked.
TEST_F(TErrorBoxTest, TheWatchClosesAndReportsABoxNobodyExpected) {
    TQtDialogs dialogs;
    dialogs.Error("Tallyvane Pro", "Surprise.");
    ASSERT_EQ(Modals.Unexpected(), std::vector<std::string>{"QMessageBox \"Surprise.\""});
    Modals.ForgetUnexpected();
}

// Only a single character that is not a digit, a letter or a space, and that fits in one byte of
// the lines, is taken. Empty text, two characters, a character outside ASCII, "5", "e" and " " all
// fall back to '.'.
TEST(SystemSeparatorTest, TheLocalesDecimalPointWhenItIsOneCharacterTheLinesCanCarry) {
    const std::pair<QString, char> cases[] = {
        {".", '.'}, {",", ','}, {"'", '\''}, {"", '.'}, {",,", '.'}, {QString(QChar(0x066B)), '.'},
        {"5", '.'}, {"e", '.'}, {" ", '.'}};
    for (const auto& [point, separator] : cases) {
        SCOPED_TRACE(point.toStdString());
        EXPECT_EQ(DecimalSeparatorOf(point), separator);
    }
    // A real locale goes the same way: German's decimal point gives ','.
    EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::German).decimalPoint()), ',');
}

} // namespace
} // namespace tv
