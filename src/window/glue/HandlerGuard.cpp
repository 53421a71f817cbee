#include "window/glue/HandlerGuard.h"

#include "platform/Dialogs.h"

#include <cstdio>
#include <string>

namespace tv {

void ShowDefaultErrorBox(std::string_view message) noexcept {
    try {
        platform::Dialogs().Error(platform::ApplicationTitle(), platform::ErrorBoxText(message));
    } catch (...) {
        // Out of memory while showing a box: standard error is all that is left.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

void ShowCurrentErrorBox() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowDefaultErrorBox(error.what());
    } catch (...) {
        ShowDefaultErrorBox(kUnknownErrorMessage);
    }
}

} // namespace tv
