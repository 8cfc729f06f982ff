#include "mainwindow/IdentitateProgram.h"

#include <QApplication>

void StabilesteIdentitateaProgramului()
{
    QApplication::setApplicationName(QStringLiteral("Zarn"));
    // No display name of its own: the toolkit would append it to every window's
    // caption on some desktops, and each window's caption is exactly its own. The
    // name shown where one is needed (a message box's default title) is the
    // application name.
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
}
