#include "support/Ecran.h"

#include <QGuiApplication>
#include <QWidget>

QSize MarimeCuRama(const QWidget &w)
{
    // A maximized window takes what the screen offers; it fits when the least it
    // can be made to take does.
    const QSize interior = w.isMaximized() ? w.minimumSizeHint().expandedTo(w.minimumSize()) : w.size();
    const QSize rama = w.frameGeometry().size() - w.size();
    return interior + rama.expandedTo(RamaImplicita);
}

::testing::AssertionResult IncapePeEcran(const QWidget &w)
{
    const QSize m = MarimeCuRama(w);
    if (m.width() <= EcranMaxim.width() && m.height() <= EcranMaxim.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w.objectName().toStdString() << " takes " << m.width() << " x " << m.height()
                                         << " with its frame; the screen leaves " << EcranMaxim.width() << " x "
                                         << EcranMaxim.height();
}

namespace {

// Whether the program named itself for display: an unset display name follows the
// application name, a set one does not.
bool NumeAfisareSetat()
{
    const QString nume = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(nume + QStringLiteral("#proba"));
    const bool setat = QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(nume);
    return setat;
}

} // namespace

QString TitluAfisat(const QWidget &w)
{
    QString titlu = w.windowTitle();
    if (NumeAfisareSetat()) {
        const QString afisat = QGuiApplication::applicationDisplayName();
        if (!titlu.endsWith(afisat)) {
            if (!titlu.isEmpty()) titlu += QStringLiteral(" \u2014 ");
            titlu += afisat;
        }
    } else if (titlu.isEmpty()) {
        titlu = QCoreApplication::applicationName();
    }
    return titlu;
}
