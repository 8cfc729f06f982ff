#include "foundation/Aplicatie.h"
#include "foundation/Pornire.h"
#include "mainwindow/IdentitateProgram.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Dialoguri.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    // An error a command does not handle is shown, and the program runs on.
    AplicatieZarn app(argc, argv);
    StabilesteIdentitateaProgramului();
    // The toolkit's buttons and dialogs speak the program's language.
    IncarcaTraducereaQt();
    // The main window's own closing step decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<mdiZarn> principala;
    const bool pornit = PornireProgram([&] {
        principala = std::make_unique<mdiZarn>();
        SetFereastraParinte(principala.get());
        principala->showMaximized();
    });
    if (!pornit) return 0;
    const int rc = app.exec();
    // Ended at once: the working windows go without being asked to close.
    SetFereastraParinte(nullptr);
    principala.reset();
    InchideBazaDate();
    return rc;
}
