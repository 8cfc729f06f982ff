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

namespace {
bool Interior(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// Whether a control taking the focus lies inside `w` (not inside a combo or spin box).
bool AreCampuri(const QWidget *w)
{
    if (Interior(w)) return false;
    for (const QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow() || !c->isVisible()) continue;
        if (PrimesteFocus(c) || AreCampuri(c)) return true;
    }
    return false;
}

// The controls of `container` in reading order. Its direct children stand in lines
// (tops within `toleranta` of the line's first top), each line left to right; a child
// holding controls of its own (a frame, a group box, a panel) is read whole at its
// place, so two frames side by side are not interleaved line by line.
void Aduna(QWidget *container, QWidget *fereastra, int toleranta, QStringList &r)
{
    struct Loc {
        QWidget *w;
        QPoint p;
        bool bloc;
    };
    std::vector<Loc> locuri;
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisible()) continue;
        const QPoint p = w->mapTo(fereastra, QPoint(0, 0));
        if (PrimesteFocus(w)) locuri.push_back({w, p, false});
        if (AreCampuri(w)) locuri.push_back({w, p, true});
    }
    std::stable_sort(locuri.begin(), locuri.end(), [](const Loc &a, const Loc &b) { return a.p.y() < b.p.y(); });
    for (size_t i = 0; i < locuri.size();) {
        size_t j = i + 1;
        while (j < locuri.size() && locuri[j].p.y() - locuri[i].p.y() <= toleranta) ++j;
        std::stable_sort(locuri.begin() + qsizetype(i), locuri.begin() + qsizetype(j),
                         [](const Loc &a, const Loc &b) { return a.p.x() < b.p.x(); });
        i = j;
    }
    for (const Loc &l : locuri) {
        if (l.bloc) Aduna(l.w, fereastra, toleranta, r);
        else r << Nume(Control(l.w, fereastra), fereastra);
    }
}
} // namespace

QStringList OrdinePeEcran(QWidget *fereastra, int toleranta)
{
    // Hidden, a window has no places yet.
    Arata(fereastra);
    QStringList r;
    Aduna(fereastra, fereastra, toleranta, r);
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
