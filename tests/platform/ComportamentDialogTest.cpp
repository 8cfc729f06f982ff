#include "platform/ComportamentDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

QColor Fond(const QWidget *w) { return w->palette().color(QPalette::Base); }

// A dialog shaped like the add/edit dialogs: three boxes (the third inside a
// frame), a spin box, a combo box and a default OK button, shown and active.
struct Dialog {
    QDialog dlg;
    QLineEdit *a, *b, *c;
    QSpinBox *spin;
    QComboBox *combo;
    QPushButton *ok;
    int apasariOK = 0;

    explicit Dialog(bool cuButonImplicit = true)
    {
        auto *lay = new QVBoxLayout(&dlg);
        a = new QLineEdit(L("Alfa"), &dlg);
        b = new QLineEdit(L("Beta"), &dlg);
        auto *cadru = new QGroupBox(&dlg);
        auto *layCadru = new QVBoxLayout(cadru);
        c = new QLineEdit(L("Gama"), cadru);
        layCadru->addWidget(c);
        spin = new QSpinBox(&dlg);
        combo = new QComboBox(&dlg);
        combo->setEditable(true);
        combo->addItems({L("unu"), L("doi")});
        ok = new QPushButton(L("OK"), &dlg);
        lay->addWidget(a);
        lay->addWidget(b);
        lay->addWidget(cadru);
        lay->addWidget(spin);
        lay->addWidget(combo);
        lay->addWidget(ok);
        if (cuButonImplicit) {
            ok->setDefault(true);
        } else {
            ok->setAutoDefault(false);
        }
        QObject::connect(ok, &QPushButton::clicked, &dlg, [this] { ++apasariOK; });
    }

    void Arata()
    {
        dlg.show();
        dlg.activateWindow();
        QApplication::processEvents();
    }

    // Focus as the user gives it: Tab, a click or the program.
    void Focus(QWidget *w, Qt::FocusReason r = Qt::TabFocusReason)
    {
        w->setFocus(r);
        QApplication::processEvents();
    }
    QWidget *Curent() const { return dlg.focusWidget(); }
};

void Apasa(QWidget *w, int tasta, const QString &text = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent p(QEvent::KeyPress, tasta, mod, text);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, tasta, mod, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &r);
}

void Tasteaza(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        int tasta = ch.toUpper().unicode();
        Apasa(w, tasta, QString(ch));
    }
}

} // namespace

TEST(ComportamentDialog, FocusColoursAndSelectsTheWholeText)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    d.Arata();
    ASSERT_TRUE(d.dlg.isActiveWindow());

    for (Qt::FocusReason r : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::BacktabFocusReason}) {
        d.Focus(d.a, r);
        d.Focus(d.b, r);
        EXPECT_EQ(Fond(d.b), ComportamentDialog::CuloareFocus()) << r;
        EXPECT_EQ(d.b->selectedText(), L("Beta")) << r;
        EXPECT_EQ(d.b->cursorPosition(), 4) << r; // as Home then Shift+End leave it
        EXPECT_EQ(Fond(d.a), QColor(Qt::white)) << r;
    }
    // The box inside a frame is reached too.
    d.Focus(d.c, Qt::OtherFocusReason);
    EXPECT_EQ(Fond(d.c), QColor(192, 255, 255));
    EXPECT_EQ(d.c->selectedText(), L("Gama"));
    EXPECT_EQ(Fond(d.b), QColor(255, 255, 255));
}

TEST(ComportamentDialog, AClickIntoABoxStillLeavesTheWholeTextSelected)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    d.Arata();
    d.Focus(d.b, Qt::MouseFocusReason);
    const QPointF loc(3, d.b->height() / 2.0);
    QMouseEvent apasa(QEvent::MouseButtonPress, loc, d.b->mapToGlobal(loc), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.b, &apasa);
    ASSERT_FALSE(d.b->hasSelectedText()); // the click itself placed the cursor
    QMouseEvent elibereaza(QEvent::MouseButtonRelease, loc, d.b->mapToGlobal(loc), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(d.b, &elibereaza);
    EXPECT_EQ(d.b->selectedText(), L("Beta"));

    // A later click inside the box that already has the focus places the cursor as usual.
    QApplication::sendEvent(d.b, &apasa);
    QApplication::sendEvent(d.b, &elibereaza);
    EXPECT_FALSE(d.b->hasSelectedText());
}

TEST(ComportamentDialog, AMessageBoxOrAnotherWindowDoesNotCountAsLeavingTheBox)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    d.Arata();
    d.Focus(d.a);
    d.a->setCursorPosition(2);
    QFocusEvent iese(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(d.a, &iese);
    EXPECT_EQ(Fond(d.a), ComportamentDialog::CuloareFocus());
    QFocusEvent revine(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(d.a, &revine);
    EXPECT_FALSE(d.a->hasSelectedText());
    EXPECT_EQ(d.a->cursorPosition(), 2);
    // Leaving for another box does.
    d.Focus(d.b);
    EXPECT_EQ(Fond(d.a), QColor(Qt::white));
}

TEST(ComportamentDialog, EnterMovesToTheNextFieldAndPressesNothing)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    d.Arata();
    d.Focus(d.a);
    Apasa(d.a, Qt::Key_Return, L("\r"));
    EXPECT_EQ(d.Curent(), d.b);
    EXPECT_EQ(d.b->selectedText(), L("Beta"));
    EXPECT_EQ(Fond(d.a), QColor(Qt::white));
    Apasa(d.b, Qt::Key_Enter, L("\r"), Qt::KeypadModifier);
    EXPECT_EQ(d.Curent(), d.c);
    // From the last box on to the next control, never clicking the default button.
    Apasa(d.c, Qt::Key_Return, L("\r"));
    EXPECT_EQ(d.Curent(), d.spin);
    EXPECT_EQ(d.apasariOK, 0);
    EXPECT_TRUE(d.dlg.isVisible());
    EXPECT_EQ(d.a->text(), L("Alfa"));
    // Arrows are left alone by the standard behaviour.
    d.Focus(d.a);
    Apasa(d.a, Qt::Key_Down);
    EXPECT_EQ(d.Curent(), d.a);
}

TEST(ComportamentDialog, DigitBoxesTakeDigitsAndBackspaceOnly)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    ComportamentDialog::DoarCifre(d.b);
    EXPECT_TRUE(ComportamentDialog::EsteDoarCifre(d.b));
    EXPECT_FALSE(ComportamentDialog::EsteDoarCifre(d.a));
    d.Arata();
    d.Focus(d.b);
    d.b->clear();
    Tasteaza(d.b, L("1a2.-, 3+e"));
    EXPECT_EQ(d.b->text(), L("123"));
    Apasa(d.b, Qt::Key_Backspace, L("\b"));
    EXPECT_EQ(d.b->text(), L("12"));
    // Ctrl+V and the other control characters are typed keys too, and dropped.
    d.a->setText(L("x9"));
    d.a->selectAll();
    d.a->copy();
    Apasa(d.b, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    Apasa(d.b, Qt::Key_A, QString(QChar(0x01)), Qt::ControlModifier);
    EXPECT_EQ(d.b->text(), L("12"));
    // Keys that type nothing keep their meaning.
    Apasa(d.b, Qt::Key_Home);
    EXPECT_EQ(d.b->cursorPosition(), 0);
    Apasa(d.b, Qt::Key_Delete, QString(QChar(0x7f)));
    EXPECT_EQ(d.b->text(), L("2"));
    Apasa(d.b, Qt::Key_Return, L("\r"));
    EXPECT_EQ(d.Curent(), d.c);
    // Other boxes take any character.
    d.Focus(d.a);
    Tasteaza(d.a, L("a.1"));
    EXPECT_EQ(d.a->text(), L("a.1"));

    // The switch works without the rest of the behaviour, and can be taken off.
    Dialog e;
    ComportamentDialog::DoarCifre(e.a);
    EXPECT_FALSE(ComportamentDialog::Activ(e.a));
    e.Arata();
    e.Focus(e.a);
    e.a->clear();
    Tasteaza(e.a, L("4x5"));
    EXPECT_EQ(e.a->text(), L("45"));
    ComportamentDialog::DoarCifre(e.a, false);
    Tasteaza(e.a, L("x"));
    EXPECT_EQ(e.a->text(), L("45x"));
}

TEST(ComportamentDialog, VariantsAreExpressedByOptions)
{
    {
        // Company data editor: colour and selection, Enter keeps its usual meaning.
        Dialog d;
        ComportamentDialog::Aplica(&d.dlg, OptiuniComportament::CuloareSiSelectie());
        d.Arata();
        d.Focus(d.a);
        EXPECT_EQ(Fond(d.a), ComportamentDialog::CuloareFocus());
        EXPECT_EQ(d.a->selectedText(), L("Alfa"));
        Apasa(d.a, Qt::Key_Return, L("\r"));
        EXPECT_EQ(d.apasariOK, 1); // the default button
    }
    {
        // Driver dialog: boxes keep their look, Enter moves on.
        Dialog d;
        const QColor inainte = Fond(d.a);
        ComportamentDialog::Aplica(&d.dlg, OptiuniComportament::FaraCuloare());
        d.Arata();
        d.Focus(d.a, Qt::OtherFocusReason);
        EXPECT_EQ(Fond(d.a), inainte);
        EXPECT_NE(Fond(d.a), ComportamentDialog::CuloareFocus());
        EXPECT_FALSE(d.a->hasSelectedText());
        Apasa(d.a, Qt::Key_Return, L("\r"));
        EXPECT_EQ(d.Curent(), d.b);
        EXPECT_EQ(d.apasariOK, 0);
    }
    {
        // Arrow navigation, Enter left to the default button.
        Dialog d;
        ComportamentDialog::Aplica(&d.dlg, OptiuniComportament::SelectieSiSageti());
        d.Arata();
        d.Focus(d.a);
        Apasa(d.a, Qt::Key_Down);
        EXPECT_EQ(d.Curent(), d.b);
        Apasa(d.b, Qt::Key_Down);
        EXPECT_EQ(d.Curent(), d.c);
        Apasa(d.c, Qt::Key_Up);
        EXPECT_EQ(d.Curent(), d.b);
        EXPECT_EQ(d.b->selectedText(), L("Beta"));
        Apasa(d.b, Qt::Key_Return, L("\r"));
        EXPECT_EQ(d.Curent(), d.b);
        EXPECT_EQ(d.apasariOK, 1);
    }
    {
        // Enter moves on and also reaches the box (no default button in this dialog).
        Dialog d(false);
        OptiuniComportament o;
        o.InghiteEnter = false;
        ComportamentDialog::Aplica(&d.dlg, o);
        int enterInA = 0;
        QObject::connect(d.a, &QLineEdit::returnPressed, [&] { ++enterInA; });
        d.Arata();
        d.Focus(d.a);
        Apasa(d.a, Qt::Key_Return, L("\r"));
        EXPECT_EQ(d.Curent(), d.b);
        EXPECT_EQ(enterInA, 1);
        EXPECT_EQ(d.apasariOK, 0);
    }
}

TEST(ComportamentDialog, ExcludedBoxesAndInnerEditorsKeepTheirOwnWays)
{
    Dialog d;
    ComportamentDialog::Aplica(&d.dlg);
    EXPECT_TRUE(ComportamentDialog::Activ(d.a));
    EXPECT_TRUE(ComportamentDialog::Activ(d.c));
    // The editors inside the spin box and the combo box are not boxes of the dialog,
    // and combo boxes take part only when asked.
    for (QLineEdit *interior : d.spin->findChildren<QLineEdit *>()) EXPECT_FALSE(ComportamentDialog::Activ(interior));
    for (QLineEdit *interior : d.combo->findChildren<QLineEdit *>()) EXPECT_FALSE(ComportamentDialog::Activ(interior));
    EXPECT_FALSE(ComportamentDialog::Activ(d.combo));

    ComportamentDialog::Exclude(d.b);
    EXPECT_FALSE(ComportamentDialog::Activ(d.b));
    d.Arata();
    d.Focus(d.b, Qt::OtherFocusReason);
    EXPECT_NE(Fond(d.b), ComportamentDialog::CuloareFocus());
    EXPECT_FALSE(d.b->hasSelectedText());
    Apasa(d.b, Qt::Key_Return, L("\r"));
    EXPECT_EQ(d.Curent(), d.b);

    // Excluding the box that has the focus takes its colour off at once.
    d.Focus(d.a);
    ASSERT_EQ(Fond(d.a), ComportamentDialog::CuloareFocus());
    ComportamentDialog::Exclude(d.a);
    EXPECT_EQ(Fond(d.a), QColor(Qt::white));

    // A combo box switched on by itself.
    ComportamentDialog::AplicaControl(d.combo);
    d.Focus(d.combo);
    EXPECT_EQ(Fond(d.combo), ComportamentDialog::CuloareFocus());
    EXPECT_EQ(d.combo->lineEdit()->selectedText(), L("unu"));
    Apasa(d.combo, Qt::Key_Return, L("\r"));
    EXPECT_EQ(d.Curent(), d.ok);
    EXPECT_EQ(Fond(d.combo), QColor(Qt::white));

    // Switching on a box that already has the focus colours it at once.
    Dialog e;
    e.Arata();
    e.Focus(e.b);
    ComportamentDialog::Aplica(&e.dlg, OptiuniComportament::Standard());
    EXPECT_EQ(Fond(e.b), ComportamentDialog::CuloareFocus());
    EXPECT_EQ(Fond(e.a), Fond(e.c));
}
