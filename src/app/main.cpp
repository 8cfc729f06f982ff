#include "foundation/Pornire.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Dialoguri.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zarn"));

    std::unique_ptr<mdiZarn> principala;
    const bool pornit = PornireProgram([&] {
        principala = std::make_unique<mdiZarn>();
        SetFereastraParinte(principala.get());
        principala->showMaximized();
    });
    if (!pornit) return 0;
    const int rc = app.exec();
    principala.reset();
    InchideBazaDate();
    return rc;
}
