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

QString LTaiere(const char *s) { return QString::fromUtf8(s); }
const QString Emoji = LTaiere("\xf0\x9f\x98\x80");          // two UTF-16 units
const QString EAcut = QStringLiteral("e\u0301");      // a letter and its combining mark

bool FaraJumatati(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate())) return false;
        if (t[i].isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate())) return false;
    }
    return true;
}

void ApasaTaiere(QWidget *w, const QString &text, int tasta = Qt::Key_unknown, Qt::KeyboardModifiers mod = Qt::NoModifier)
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
        {LTaiere("abcdef"), 3, LTaiere("abc"), LTaiere("def")},
        {LTaiere("abc") + Emoji, 4, LTaiere("abc"), LTaiere("bc") + Emoji},
        {Emoji + LTaiere("abc"), 4, Emoji + LTaiere("ab"), LTaiere("abc")},
        {LTaiere("ab") + EAcut + LTaiere("x"), 3, LTaiere("ab"), EAcut + LTaiere("x")},
        {LTaiere("ab") + EAcut + LTaiere("x"), 4, LTaiere("ab") + EAcut, LTaiere("b") + EAcut + LTaiere("x")},
        {LTaiere("x") + EAcut + LTaiere("ab"), 3, LTaiere("x") + EAcut, LTaiere("ab")},
        {LTaiere("ab"), 5, LTaiere("ab"), LTaiere("ab")},
        {LTaiere("ab"), 0, QString(), QString()},
        {Emoji, 1, QString(), QString()},
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(TaieInceput(c.text, c.lungime), c.inceput) << c.text.toStdString() << " " << c.lungime;
        EXPECT_EQ(TaieSfarsit(c.text, c.lungime), c.sfarsit) << c.text.toStdString() << " " << c.lungime;
    }
    EXPECT_EQ(TaieMijloc(LTaiere("x") + Emoji + LTaiere("abc") + Emoji + LTaiere("y"), 2, 5), LTaiere("abc"));
    EXPECT_EQ(TaieMijloc(LTaiere("abcdef"), 1, 3), LTaiere("bcd"));
    EXPECT_EQ(LimitaInainte(LTaiere("a") + Emoji, 2), 1);
    EXPECT_EQ(LimitaDupa(LTaiere("a") + Emoji, 2), 3);
}

TEST(TaiereText, ATextBoxLimitNeverLeavesHalfACharacter)
{
    QLineEdit box;
    box.setMaxLength(4);
    LimitaSigura(&box);
    EXPECT_TRUE(AreLimitaSigura(&box));

    // A text set longer than the limit: the box's own cut would leave half of the
    // character at the end; it is taken out again.
    box.setText(LTaiere("abc") + Emoji + LTaiere("x"));
    EXPECT_EQ(box.text(), LTaiere("abc"));
    box.setText(LTaiere("ab") + Emoji + LTaiere("x"));
    EXPECT_EQ(box.text(), LTaiere("ab") + Emoji);

    // Typed: a character of two units with one unit left goes in whole or not at all.
    box.setText(LTaiere("abc"));
    box.setCursorPosition(3);
    ApasaTaiere(&box, Emoji);
    EXPECT_EQ(box.text(), LTaiere("abc"));
    box.setText(LTaiere("ab"));
    box.setCursorPosition(2);
    ApasaTaiere(&box, Emoji);
    EXPECT_EQ(box.text(), LTaiere("ab") + Emoji);

    // Several characters typed at once (an input method): the whole ones that fit.
    box.setText(LTaiere("ab"));
    box.setCursorPosition(2);
    ApasaTaiere(&box, LTaiere("c") + EAcut + LTaiere("d"));
    EXPECT_EQ(box.text(), LTaiere("abc"));
    box.setText(LTaiere("ab"));
    box.setCursorPosition(2);
    QInputMethodEvent im;
    im.setCommitString(LTaiere("c") + Emoji);
    QApplication::sendEvent(&box, &im);
    EXPECT_EQ(box.text(), LTaiere("abc"));

    // Pasted over a selection: the selection's place counts as free.
    QApplication::clipboard()->setText(LTaiere("x") + EAcut + LTaiere("yz"));
    box.setText(LTaiere("abcd"));
    box.setSelection(1, 2);   // "bc"
    ApasaTaiere(&box, QString(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), LTaiere("a") + LTaiere("x") + LTaiere("d"));
    EXPECT_TRUE(FaraJumatati(box.text()));
    // What fits whole is the box's own business.
    box.setText(LTaiere("a"));
    box.setCursorPosition(1);
    QApplication::clipboard()->setText(LTaiere("bc"));
    ApasaTaiere(&box, QString(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), LTaiere("abc"));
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
    nume->setText(LTaiere("ab") + Emoji);
    EXPECT_EQ(nume->text(), LTaiere("ab"));

    cifre->setMaxLength(3);
    QApplication::clipboard()->setText(LTaiere("12x"));
    ApasaTaiere(cifre, QString(QChar(0x16)), Qt::Key_V, Qt::ControlModifier);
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
    box->setText(LTaiere("ab") + Emoji);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(AreLimitaSigura(box));
    EXPECT_EQ(box->text(), LTaiere("ab"));
    box->setText(LTaiere("xy") + Emoji);
    EXPECT_EQ(box->text(), LTaiere("xy"));
}
