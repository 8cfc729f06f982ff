#include "OrdineCasete.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace {
QString Nume(const QWidget *w)
{
    if (!w) return {};
    return w->objectName().isEmpty() ? QLatin1Char('<') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('>')
                                     : w->objectName();
}

bool PrimesteFocus(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}
} // namespace

QStringList OrdinePeEcran(QWidget *fereastra, int toleranta)
{
    struct Loc { QWidget *w; QPoint p; };
    std::vector<Loc> locuri;
    for (QWidget *w : fereastra->findChildren<QWidget *>()) {
        if (!PrimesteFocus(w)) continue;
        // A control inside another focusable control is part of it.
        bool interior = false;
        for (QWidget *p = w->parentWidget(); p && p != fereastra; p = p->parentWidget())
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)) { interior = true; break; }
        if (interior) continue;
        locuri.push_back({w, w->mapTo(fereastra, QPoint(0, 0))});
    }
    std::stable_sort(locuri.begin(), locuri.end(), [toleranta](const Loc &a, const Loc &b) {
        if (std::abs(a.p.y() - b.p.y()) > toleranta) return a.p.y() < b.p.y();
        return a.p.x() < b.p.x();
    });
    QStringList r;
    for (const Loc &l : locuri) r << Nume(l.w);
    return r;
}

QStringList DrumCuTasta(QWidget *fereastra, QWidget *start, int pasi, int tasta)
{
    if (!fereastra->isVisible()) fereastra->show();
    fereastra->activateWindow();
    QApplication::setActiveWindow(fereastra->window());
    start->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QStringList r;
    const QString text = tasta == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r");
    for (int i = 0; i < pasi; ++i) {
        QWidget *t = QApplication::focusWidget();
        if (!t) { r << QString(); continue; }
        QKeyEvent apasa(QEvent::KeyPress, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(t, &apasa);
        QWidget *dupa = QApplication::focusWidget();
        QKeyEvent elibereaza(QEvent::KeyRelease, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(dupa ? dupa : t, &elibereaza);
        QApplication::processEvents();
        QWidget *f = QApplication::focusWidget();
        // A combo's line edit stands for its combo.
        if (f && f->parentWidget() && (qobject_cast<QComboBox *>(f->parentWidget()) ||
                                       qobject_cast<QAbstractSpinBox *>(f->parentWidget())))
            f = f->parentWidget();
        r << Nume(f);
    }
    return r;
}

QStringList Intre(const QStringList &lista, const QString &primul, const QString &ultimul)
{
    const qsizetype a = lista.indexOf(primul), b = lista.indexOf(ultimul);
    if (a < 0 || b < a) return {};
    return lista.mid(a, b - a + 1);
}
