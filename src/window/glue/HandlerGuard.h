#pragma once
// The edge of every event handler. An error that leaves a handler ends that
// handler and is shown in the default error box: stop icon, the application
// title as caption, the error's message with a period added by ErrorBoxText.
// The program then goes on. No C++ exception ever travels through Qt's own
// code: the window runs each handler through RunHandler, and the application
// object catches what an overridden event function lets through (Application.h).
//
//     RunHandler([] { throw tv::EClipboardError(); }); // see Clipboard.h
//     // shows "Cannot open clipboard." under the application title

#include <exception>
#include <string_view>
#include <utility>

namespace tv {

// The message shown for an error that carries none of its own.
inline constexpr std::string_view kUnknownErrorMessage = "An unexpected error occurred";

// Shows `message` in the default error box through the installed dialogs.
void ShowDefaultErrorBox(std::string_view message) noexcept;

// Shows the default error box for the exception being handled.
void ShowCurrentErrorBox() noexcept;

// Runs `handler`; an error it raises goes to the default error box. True when
// the handler ran to its end.
template <class THandler>
bool RunHandler(THandler&& handler) noexcept {
    try {
        std::forward<THandler>(handler)();
        return true;
    } catch (...) {
        ShowCurrentErrorBox();
        return false;
    }
}

} // namespace tv
