#pragma once
// The notes pad's window tests: the window shown and active, its file dialogs
// answered from a queue the test fills.

#include "WindowTest.h"
#include "window/controls/ListBox.h"
#include "window/main/Form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <deque>
#include <string>
#include <vector>

namespace tv::test {

class TNotesTest : public TWindowTest {
protected:
    TNotesTest() {
        for (TFileDialog* dialog : {&Form.OpenDialog, &Form.SaveDialog}) {
            dialog->SetRunner(
                [this](QWidget*, TFileDialogRequest& request) { return AnswerDialog(request); });
        }
        Form.show();
        QApplication::setActiveWindow(&Form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // The next file dialog is answered with `files` in `filter`; no files
    // cancels it.
    void Answer(const std::vector<std::string>& files, int filter = 0) {
        QStringList names;
        for (const auto& file : files) {
            names.append(QString::fromStdString(file));
        }
        answers_.push_back({names, filter});
    }

    void DoubleClickRow(int row) {
        const QRect place = Form.ConvResults->visualItemRect(Form.ConvResults->item(row));
        QTest::mouseDClick(Form.ConvResults->viewport(), Qt::LeftButton, {}, place.center());
    }
    void ClickRow(int row) {
        const QRect place = Form.ConvResults->visualItemRect(Form.ConvResults->item(row));
        QTest::mouseClick(Form.ConvResults->viewport(), Qt::LeftButton, {}, place.center());
    }
    QString Line(int row) const { return Form.ConvResults->item(row)->text(); }
    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

    // Saves the notes pad as `file` through Save as.
    void SaveAs(const std::string& file, int filter = 0) {
        Answer({file}, filter);
        Form.Saveas1->trigger();
    }
    // Opens `file` through File > Open.
    void Open(const std::string& file) {
        Answer({file});
        Form.Open1->trigger();
    }

    TForm1 Form{ProgramRegistry()};
    // What each file dialog was shown with, in order.
    std::vector<TFileDialogRequest> Requests;

private:
    struct TAnswer {
        QStringList Files;
        int Filter;
    };

    bool AnswerDialog(TFileDialogRequest& request) {
        Requests.push_back(request);
        if (answers_.empty()) {
            ADD_FAILURE() << "a file dialog opened without a prepared answer";
            return false;
        }
        const TAnswer answer = answers_.front();
        answers_.pop_front();
        request.Files = answer.Files;
        request.FilterIndex = answer.Filter;
        return !answer.Files.isEmpty();
    }

    std::deque<TAnswer> answers_;
};

} // namespace tv::test
