#include "platform/TaiereText.h"

#include "platform/ComportamentDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }
const QString Emoji = L("\xf0\x9f\x98\x80");          // two UTF-16 units
const QString EAcut = QStringLiteral("e\u0301");      // a letter and its combining mark

bool FaraJumatati(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate())) return false;
        if (t[i].isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate())) return false;
    }
    return true;
}

void Apasa(QWidget *w, const QString &text, int tasta = Qt::Key_unknown, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent p(QEvent::KeyPress, tasta, mod, text);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, tasta, mod, text);
    QApplication::sendEvent(w, &r);
}

} // namespace

TEST(TaiereText, CutsFallBetweenWholeCharacters)
{
    struct Caz { QString text; qsizetype lungime; QString inceput, sfarsit; };
    const Caz cazuri[] = {
        {L("abcdef"), 3, L("abc"), L("def")},
        {L("abc") + Emoji, 4, L("abc"), L("bc") + Emoji},
        {Emoji + L("abc"), 4, Emoji + L("ab"), L("abc")},
        {L("ab") + EAcut + L("x"), 3, L("ab"), EAcut + L("x")},
        {L("ab") + EAcut + L("x"), 4, L("ab") + EAcut, L("b") + EAcut + L("x")},
        {L("x") + EAcut + L("ab"), 3, L("x") + EAcut, L("ab")},
        {L("ab"), 5, L("ab"), L("ab")},
        {L("ab"), 0, QString(), QString()},
        {Emoji, 1, QString(), QString()},
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(TaieInceput(c.text, c.lungime), c.inceput) << c.text.toStdString() << " " << c.lungime;
        EXPECT_EQ(TaieSfarsit(c.text, c.lungime), c.sfarsit) << c.text.toStdString() << " " << c.lungime;
    }
    EXPECT_EQ(TaieMijloc(L("x") + Emoji + L("abc") + Emoji + L("y"), 2, 5), L("abc"));
    EXPECT_EQ(TaieMijloc(L("abcdef"), 1, 3), L("bcd"));
    EXPECT_EQ(LimitaInainte(L("a") + Emoji, 2), 1);
    EXPECT_EQ(LimitaDupa(L("a") + Emoji, 2), 3);
}

TEST(TaiereText, ATextBoxLimitNeverLeavesHalfACharacter)
{
    QLineEdit box;
    box.setMaxLength(4);
    LimitaSigura(&box);
    EXPECT_TRUE(AreLimitaSigura(&box));

    // A text set longer than the limit: the box's own cut would leave half of the
    // character at the end; it is taken out again.
    box.setText(L("abc") + Emoji + L("x"));
    EXPECT_EQ(box.text(), L("abc"));
    box.setText(L("ab") + Emoji + L("x"));
    EXPECT_EQ(box.text(), L("ab") + Emoji);

    // Typed: a character of two units with one unit left goes in whole or not at all.
    box.setText(L("abc"));
    box.setCursorPosition(3);
    Apasa(&box, Emoji);
    EXPECT_EQ(box.text(), L("abc"));
    box.setText(L("ab"));
    box.setCursorPosition(2);
    Apasa(&box, Emoji);
    EXPECT_EQ(box.text(), L("ab") + Emoji);

    // Several characters typed at once (an input method): the whole ones that fit.
    box.setText(L("ab"));
    box.setCursorPosition(2);
    Apasa(&box, L("c") + EAcut + L("d"));
    EXPECT_EQ(box.text(), L("abc"));
    box.setText(L("ab"));
    box.setCursorPosition(2);
    QInputMethodEvent im;
    im.setCommitString(L("c") + Emoji);
    QApplication::sendEvent(&box, &im);
    EXPECT_EQ(box.text(), L("abc"));

    // Pasted over a selection: the selection's place counts as free.
    QApplication::clipboard()->setText(L("x") + EAcut + L("yz"));
    box.setText(L("abcd"));
    box.setSelection(1, 2);   // "bc"
    Apasa(&box, QString(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), L("a") + L("x") + L("d"));
    EXPECT_TRUE(FaraJumatati(box.text()));
    // What fits whole is the box's own business.
    box.setText(L("a"));
    box.setCursorPosition(1);
    QApplication::clipboard()->setText(L("bc"));
    Apasa(&box, QString(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), L("abc"));
}

TEST(TaiereText, TheDialogBehaviourBringsTheSafeLimit)
{
    // Every box of a dialog that takes the shared behaviour has the safe cut,
    // digits-only boxes included, and a digits-only box still refuses a paste.
    QDialog dlg;
    auto *lay = new QVBoxLayout(&dlg);
    auto *nume = new QLineEdit(&dlg);
    auto *cifre = new QLineEdit(&dlg);
    lay->addWidget(nume);
    lay->addWidget(cifre);
    ComportamentDialog::Aplica(&dlg);
    ComportamentDialog::DoarCifre(cifre);
    EXPECT_TRUE(AreLimitaSigura(nume));
    EXPECT_TRUE(AreLimitaSigura(cifre));

    nume->setMaxLength(3);
    nume->setText(L("ab") + Emoji);
    EXPECT_EQ(nume->text(), L("ab"));

    cifre->setMaxLength(3);
    QApplication::clipboard()->setText(L("12x"));
    Apasa(cifre, QString(QChar(0x16)), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cifre->text(), QString());
}

TEST(TaiereText, EveryTextBoxHasTheSafeLimitOnceShown)
{
    // A box no dialog behaviour reaches, its text set before it was shown: the
    // half character the box's own cut left is gone when it is shown.
    QDialog dlg;
    auto *lay = new QVBoxLayout(&dlg);
    auto *box = new QLineEdit(&dlg);
    lay->addWidget(box);
    box->setMaxLength(3);
    box->setText(L("ab") + Emoji);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(AreLimitaSigura(box));
    EXPECT_EQ(box->text(), L("ab"));
    box->setText(L("xy") + Emoji);
    EXPECT_EQ(box->text(), L("xy"));
}
