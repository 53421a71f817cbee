// The program's start as main() makes it, ending after the first paint of the
// main window: catalogue, application object, message boxes, start-up
// routine, main window, about box.

#include "FirstPaint.h"
#include "catalogue/Catalogue.h"
#include "upkeep/MainFunctions.h"
#include "window/glue/Application.h"
#include "window/glue/QtDialogs.h"
#include "window/main/AboutB.h"
#include "window/main/Form1.h"

int main(int argc, char** argv) {
    tv::TCatalogue catalogue; // the further families come on request, as in main()
    tv::TApplication application(argc, argv);
    tv::TQtDialogs dialogs;
    const tv::platform::TDialogsScope dialogsScope(dialogs);
    tv::TStartupState startup;
    tv::RunStartupChecks(startup, "");
    tv::TForm1 form1(catalogue);
    tv::TAboutBox1 aboutBox1(&form1);
    form1.AttachAboutBox(aboutBox1);
    TQuitAfterFirstPaint quit(&form1);
    form1.show();
    return tv::TApplication::exec();
}
