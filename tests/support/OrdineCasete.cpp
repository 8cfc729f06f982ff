#include "OrdineCasete.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The control a focused widget stands for: the editor of a combo or spin box is its
// box, and a widget that is the focus proxy of a composite control (a date picker's
// date box) is that control.
QWidget *Control(QWidget *w, const QWidget *fereastra)
{
    if (!w) return nullptr;
    for (QWidget *p = w->parentWidget(); p && p != fereastra; p = p->parentWidget()) {
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)) w = p;
        else break;
    }
    for (QWidget *p = w->parentWidget(); p && p != fereastra; p = p->parentWidget()) {
        QWidget *proxy = p->focusProxy();
        while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
        if (proxy == w) w = p;
        else break;
    }
    return w;
}

QString Nume(const QWidget *w, const QWidget *fereastra)
{
    if (!w) return {};
    QString n = w->objectName().isEmpty()
        ? QLatin1Char('<') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('>')
        : w->objectName();
    // A part of a composite control (the tick box of a date picker) is named after it.
    const QWidget *p = w->parentWidget();
    if (p && p != fereastra && p->focusProxy() && !p->objectName().isEmpty()) n = p->objectName() + QLatin1Char('.') + n;
    return n;
}

bool PrimesteFocus(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void Arata(QWidget *fereastra)
{
    if (!fereastra->isVisible()) fereastra->show();
    if (fereastra->layout()) fereastra->layout()->activate();
    QApplication::processEvents();
}

} // namespace

QStringList OrdinePeEcran(QWidget *fereastra, int toleranta)
{
    // Hidden, a window has no places yet.
    Arata(fereastra);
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
    // Lines: the controls sorted by their top edge; a line takes every control whose
    // top lies within `toleranta` of the line's first one. Each line left to right.
    std::stable_sort(locuri.begin(), locuri.end(), [](const Loc &a, const Loc &b) { return a.p.y() < b.p.y(); });
    QStringList r;
    for (size_t i = 0; i < locuri.size();) {
        size_t j = i + 1;
        while (j < locuri.size() && locuri[j].p.y() - locuri[i].p.y() <= toleranta) ++j;
        std::stable_sort(locuri.begin() + std::ptrdiff_t(i), locuri.begin() + std::ptrdiff_t(j),
                         [](const Loc &a, const Loc &b) { return a.p.x() < b.p.x(); });
        for (size_t k = i; k < j; ++k) r << Nume(Control(locuri[k].w, fereastra), fereastra);
        i = j;
    }
    return r;
}

QStringList DrumCuTasta(QWidget *fereastra, QWidget *start, int pasi, int tasta)
{
    Arata(fereastra);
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
        r << Nume(Control(f, fereastra), fereastra);
    }
    return r;
}

QStringList Intre(const QStringList &lista, const QString &primul, const QString &ultimul)
{
    const qsizetype a = lista.indexOf(primul), b = lista.indexOf(ultimul);
    if (a < 0 || b < a) return {};
    return lista.mid(a, b - a + 1);
}
