#pragma once
// A scripted answerer for the program's message boxes, for tests.
//
// While it lives, it is the installed IDialogs. It records every box shown and
// answers questions from a queue prepared by the test; a question with no
// prepared answer, or an answer of the wrong kind, fails the test (and is
// answered No / Ignore so the code under test goes on), and so does an
// answer left unused at the end. Information and error boxes need no answer.
//
//     tv::test::TScriptedDialogs dialogs;
//     dialogs.AnswerRetryIgnore(TRetryIgnore::Retry, [&] { MakeDeletable(file); });
//     dialogs.AnswerRetryIgnore(TRetryIgnore::Ignore);
//     RunTheCode();
//     EXPECT_EQ(dialogs.Shown(), (std::vector<TShownBox>{...}));

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tv::test {

enum class TBoxKind { Information, Confirm, RetryIgnore, Error };

struct TShownBox {
    TBoxKind Kind;
    std::string Caption;
    std::string Text;
    bool operator==(const TShownBox&) const = default;
};

inline const char* KindName(TBoxKind kind) {
    static const char* const kKinds[] = {"Information", "Confirm", "RetryIgnore", "Error"};
    return kKinds[static_cast<int>(kind)];
}

inline std::ostream& operator<<(std::ostream& out, const TShownBox& box) {
    return out << KindName(box.Kind) << " [" << box.Caption << "] \"" << box.Text << "\"";
}

class TScriptedDialogs : public platform::IDialogs {
public:
    TScriptedDialogs() : scope_(*this) {}
    ~TScriptedDialogs() override {
        for (const TAnswer& unused : answers_) {
            ADD_FAILURE() << "a prepared " << KindName(unused.Kind) << " answer was never used";
        }
    }

    // The next Yes/No question is answered `yes`; `before` runs first.
    void AnswerConfirm(bool yes, std::function<void()> before = {}) {
        answers_.push_back({TBoxKind::Confirm, yes ? 1 : 0, std::move(before)});
    }
    // The next Retry/Ignore warning is answered `answer`; `before` runs first
    // (to change the world the way the user would before pressing the button).
    void AnswerRetryIgnore(platform::TRetryIgnore answer, std::function<void()> before = {}) {
        answers_.push_back({TBoxKind::RetryIgnore, static_cast<int>(answer), std::move(before)});
    }

    // Every box shown so far, in order.
    const std::vector<TShownBox>& Shown() const { return shown_; }

    void Information(const std::string& caption, const std::string& text) override {
        shown_.push_back({TBoxKind::Information, caption, text});
    }
    void Error(const std::string& caption, const std::string& text) override {
        shown_.push_back({TBoxKind::Error, caption, text});
    }
    bool ConfirmYesNo(const std::string& question) override {
        shown_.push_back({TBoxKind::Confirm, "Confirm", question});
        return Answer(TBoxKind::Confirm, 0) == 1;
    }
    platform::TRetryIgnore RetryIgnore(const std::string& text) override {
        shown_.push_back({TBoxKind::RetryIgnore, "Warning", text});
        return static_cast<platform::TRetryIgnore>(
            Answer(TBoxKind::RetryIgnore, static_cast<int>(platform::TRetryIgnore::Ignore)));
    }

private:
    struct TAnswer {
        TBoxKind Kind;
        int Value;
        std::function<void()> Before;
    };

    int Answer(TBoxKind kind, int fallback) {
        if (answers_.empty() || answers_.front().Kind != kind) {
            ADD_FAILURE() << "no answer prepared for " << shown_.back();
            return fallback;
        }
        TAnswer answer = std::move(answers_.front());
        answers_.pop_front();
        if (answer.Before) {
            answer.Before();
        }
        return answer.Value;
    }

    platform::TDialogsScope scope_;
    std::deque<TAnswer> answers_;
    std::vector<TShownBox> shown_;
};

} // namespace tv::test
