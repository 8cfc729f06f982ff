/*
 * Wraps Qt's event delivery in a try block, so that an exception thrown by a handler becomes a
 * message box instead of leaving the event loop.
 */
#include "foundation/Aplicatie.h"

#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"

#include <QEvent>
#include <exception>

void ArataEroareComanda(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
}

AplicatieZarn::AplicatieZarn(int &argc, char **argv) : QApplication(argc, argv) {}

bool AplicatieZarn::notify(QObject *destinatar, QEvent *ev)
{
    try {
        return QApplication::notify(destinatar, ev);
    } catch (const DbEroare &e) {
        // A window whose closing question ran into the error keeps its data.
        if (ev->type() == QEvent::Close) ev->ignore();
        ArataEroareComanda(e);
    } catch (const std::exception &e) {
        if (ev->type() == QEvent::Close) ev->ignore();
        MsgBox(QStringLiteral("Eroare: ") + QString::fromLocal8Bit(e.what()), Mesaj::OK | Mesaj::Critical);
    }
    // Reached only after a caught exception: the sender is told the event was not handled, however
    // far its receiver had got.
    return false;
}
