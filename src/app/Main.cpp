// The program entry of Tallyvane Pro.
//
// In this order: the catalogue modules fill the conversion registry; the
// application object starts; the start-up routine runs; unless it asks to
// stop, the main window and then the about box are created and the message
// loop runs until the main window closes; the modules are finalised in the
// reverse order (the objects below end in reverse order of their creation).
// The exit code is 0, or 1 when an error leaves the start-up (shown by a
// last-resort error box).

#include "catalogue/Catalogue.h"
#include "platform/Dialogs.h"
#include "upkeep/MainFunctions.h"
#include "window/glue/Application.h"
#include "window/glue/HandlerGuard.h"
#include "window/glue/QtDialogs.h"
#include "window/main/AboutB.h"
#include "window/main/Form1.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int RunProgram(tv::TCatalogue& catalogue, int& argc, char** argv) {
    // The first argument as given: the application object removes the
    // options it knows (-style, -platform ...) from argv.
    const std::string firstArgument = argc > 1 ? argv[1] : "";
    tv::TApplication application(argc, argv);
    tv::TQtDialogs dialogs;
    const tv::platform::TDialogsScope dialogsScope(dialogs);
    try {
        tv::TStartupState startup;
        tv::RunStartupChecks(startup, firstArgument);
        if (startup.StopAfterStartup) {
            return 0;
        }
        tv::TForm1 form1(catalogue);
        tv::TAboutBox1 aboutBox1(&form1);
        form1.AttachAboutBox(aboutBox1);
        form1.show();
        tv::TApplication::exec();
        return 0;
    } catch (...) {
        tv::ShowCurrentErrorBox();
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        tv::TCatalogue catalogue; // the further families come on request
        return RunProgram(catalogue, argc, argv);
    } catch (const std::exception& error) {
        // Before the application object exists there is no box to show.
        std::fprintf(stderr, "tallyvane: %s\n", error.what());
        return 1;
    }
}
