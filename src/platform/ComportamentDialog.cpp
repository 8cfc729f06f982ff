#include "platform/ComportamentDialog.h"

#include "platform/TaiereText.h"
#include "platform/Taste.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

void SeteazaCuloare(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    if (qobject_cast<QComboBox *>(w)) p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void SelecteazaTot(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w)) le->selectAll();
    else if (auto *cb = qobject_cast<QComboBox *>(w)) { if (cb->lineEdit()) cb->lineEdit()->selectAll(); }
    else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w)) sb->selectAll();
    else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) pt->selectAll();
    else if (auto *te = qobject_cast<QTextEdit *>(w)) te->selectAll();
}

// A key a digits-only box refuses: one that types a character other than a digit
// or Backspace. Keys that move, delete, confirm or cancel pass.
bool RefuzatDeCifre(const QKeyEvent *k)
{
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    default: break;
    }
    const QString t = k->text();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c >= u'0' && c <= u'9') && c != u'\b') return true;
    return false;
}

// The behaviour of one control; a child of the control, installed as its event filter.
class FiltruControl : public QObject {
public:
    explicit FiltruControl(QWidget *control) : QObject(control), m_control(control)
    {
        setObjectName(QStringLiteral("ComportamentDialog"));
        control->installEventFilter(this);
    }

    OptiuniComportament Optiuni;
    bool Activ = false;
    bool Cifre = false;

    static FiltruControl *Al(QWidget *control)
    {
        for (QObject *c : control->children())
            if (auto *f = dynamic_cast<FiltruControl *>(c)) return f;
        return nullptr;
    }
    static FiltruControl *AlSauNou(QWidget *control)
    {
        if (auto *f = Al(control)) return f;
        return new FiltruControl(control);
    }

    // The box has just received the focus.
    void Intrare(bool revenire = false, bool prinClic = false)
    {
        m_areFocus = true;
        if (Optiuni.Coloreaza) SeteazaCuloare(m_control, ComportamentDialog::CuloareFocus());
        if (!revenire && Optiuni.SelecteazaTot) {
            SelecteazaTot(m_control);
            // The click that brought the focus would place the cursor; the
            // selection is made again when the button is released.
            m_clic = prinClic;
        }
    }

    void Opreste()
    {
        // A box left while coloured goes back to white.
        if (Activ && Optiuni.Coloreaza && m_areFocus) SeteazaCuloare(m_control, ComportamentDialog::CuloareNormala());
        Activ = false;
        m_areFocus = false;
        m_clic = false;
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj != m_control) return false;
        switch (ev->type()) {
        case QEvent::FocusIn: {
            if (!Activ) return false;
            const auto *fe = static_cast<QFocusEvent *>(ev);
            // Coming back from a message box, a menu or another application is not a
            // new arrival in the box: its selection stays as the user left it.
            const bool revenire = m_areFocus
                && (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason);
            // The boxes' own focus handling keeps a selection, so it is made here,
            // and the event goes on to the box and to any other filter.
            Intrare(revenire, fe->reason() == Qt::MouseFocusReason);
            return false;
        }
        case QEvent::FocusOut: {
            if (!Activ) return false;
            const auto *fe = static_cast<QFocusEvent *>(ev);
            m_clic = false;
            // A message box, a menu or another application taking the keyboard for
            // a while does not count as leaving the box.
            if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) return false;
            m_areFocus = false;
            if (Optiuni.Coloreaza) SeteazaCuloare(m_control, ComportamentDialog::CuloareNormala());
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (Activ && m_clic) {
                m_clic = false;
                SelecteazaTot(m_control);
            }
            return false;
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(ev);
            if (Cifre && RefuzatDeCifre(k)) return true;
            if (!Activ) return false;
            if (Optiuni.EnterUrmatorul && EsteEnter(k)) {
                TasteNavigare(13, m_control);
                return Optiuni.InghiteEnter;
            }
            if (Optiuni.Sageti && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
                TasteNavigare(k, m_control);
                return false;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_control;
    bool m_areFocus = false;
    bool m_clic = false;
};

// The line edits that belong to another control (the editor of a spin box, a date
// box or a combo box) are not boxes of their own.
bool EditorInterior(const QLineEdit *le)
{
    const QWidget *p = le->parentWidget();
    return p && (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p));
}

} // namespace

void ComportamentDialog::Aplica(QWidget *dialog, const OptiuniComportament &optiuni)
{
    if (!dialog) return;
    for (QLineEdit *le : dialog->findChildren<QLineEdit *>())
        if (!EditorInterior(le)) AplicaControl(le, optiuni);
    if (optiuni.SiCombo)
        for (QComboBox *cb : dialog->findChildren<QComboBox *>()) AplicaControl(cb, optiuni);
}

void ComportamentDialog::AplicaControl(QWidget *control, const OptiuniComportament &optiuni)
{
    if (!control) return;
    FiltruControl *f = FiltruControl::AlSauNou(control);
    if (f->Activ) f->Opreste();
    f->Optiuni = optiuni;
    f->Activ = true;
    // A box's length limit cuts only whole characters.
    if (auto *le = qobject_cast<QLineEdit *>(control)) LimitaSigura(le);
    else if (auto *cb = qobject_cast<QComboBox *>(control); cb && cb->lineEdit()) LimitaSigura(cb->lineEdit());
    // A control that already has the focus gets its look at once.
    if (control->hasFocus()) f->Intrare();
}

void ComportamentDialog::Exclude(QWidget *control)
{
    if (!control) return;
    if (FiltruControl *f = FiltruControl::Al(control)) f->Opreste();
}

bool ComportamentDialog::Activ(QWidget *control)
{
    const FiltruControl *f = control ? FiltruControl::Al(control) : nullptr;
    return f && f->Activ;
}

void ComportamentDialog::DoarCifre(QLineEdit *box, bool activ)
{
    if (!box) return;
    if (activ) FiltruControl::AlSauNou(box)->Cifre = true;
    else if (FiltruControl *f = FiltruControl::Al(box)) f->Cifre = false;
}

bool ComportamentDialog::EsteDoarCifre(QLineEdit *box)
{
    const FiltruControl *f = box ? FiltruControl::Al(box) : nullptr;
    return f && f->Cifre;
}
