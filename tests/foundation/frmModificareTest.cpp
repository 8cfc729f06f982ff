#include "foundation/frmModificare.h"

#include "support/DialoguriScriptate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString LfrmModificare(const char *s) { return QString::fromLatin1(s); }

// A caller as the price and name corrections are: it owns the answer members.
struct Corectare : ApelantModificare {
    // Opens the dialog on `vechi`, lets `actiune` act on it while it is open, and
    // returns the dialog's result.
    int Modifica(const QString &vechi, DialoguriScriptate &d, std::function<void(frmModificare &)> actiune)
    {
        frmModificare dlg;
        dlg.lblAfisare->setText(LfrmModificare("Noul pret:"));
        dlg.RetineText = vechi;
        dlg.txtAfisare->setText(vechi);
        dlg.f = this;
        d.ActiuniModale.push_back([actiune](QDialog &w) { actiune(static_cast<frmModificare &>(w)); });
        return Dlg().ArataModal(dlg);
    }
};

void Tasta(QWidget *w, int tasta)
{
    QKeyEvent p(QEvent::KeyPress, tasta, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
}

} // namespace

TEST(frmModificare, ControlsAndCaptions)
{
    frmModificare dlg;
    EXPECT_EQ(dlg.objectName(), LfrmModificare("frmModificare"));
    EXPECT_EQ(dlg.windowTitle(), LfrmModificare("Modificare"));
    EXPECT_EQ(dlg.cmdOK->text(), LfrmModificare("&OK"));
    EXPECT_EQ(dlg.cmdCancel->text(), LfrmModificare("&Renunt"));
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    EXPECT_FALSE(dlg.cmdCancel->isDefault());
    for (const char *n : {"lblAfisare", "txtAfisare", "cmdOK", "cmdCancel"})
        EXPECT_NE(dlg.findChild<QWidget *>(LfrmModificare(n)), nullptr) << n;
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dlg.f, nullptr);
}

TEST(frmModificare, OKReportsAChangeOnlyWhenTheTextDiffersExactly)
{
    struct Caz { const char *vechi; const char *nou; bool schimbat; };
    const Caz cazuri[] = {
        {"12.50", "13.00", true},
        {"12.50", "12.50", false},   // retyped unchanged
        {"Ziarul", "ziarul", true},  // letter case counts
        {"Ziarul", "Ziarul ", true}, // so do blanks
        {"Ziarul", "", true},        // an emptied box is a change too
        {"", "", false},
    };
    for (const Caz &c : cazuri) {
        DialoguriScriptate d;
        Corectare apelant;
        apelant.OK = !c.schimbat;             // the dialog sets it either way
        apelant.Get_Modif = LfrmModificare("neatins");
        const int rez = apelant.Modifica(LfrmModificare(c.vechi), d, [&](frmModificare &w) {
            w.txtAfisare->setText(LfrmModificare(c.nou));
            w.cmdOK->click();
        });
        EXPECT_EQ(rez, QDialog::Accepted) << c.nou;
        EXPECT_EQ(apelant.OK, c.schimbat) << c.vechi << " -> " << c.nou;
        EXPECT_EQ(apelant.Get_Modif, c.schimbat ? LfrmModificare(c.nou) : LfrmModificare("neatins")) << c.nou;
        EXPECT_EQ(d.FerestreModale, QStringList{LfrmModificare("frmModificare")});
        EXPECT_TRUE(d.Mesaje.empty());
    }
}

TEST(frmModificare, RenuntEscAndEnter)
{
    {
        // Renunt after a change: no answer, whatever the caller held before.
        DialoguriScriptate d;
        Corectare apelant;
        apelant.OK = true;
        apelant.Get_Modif = LfrmModificare("vechi");
        const int rez = apelant.Modifica(LfrmModificare("1"), d, [](frmModificare &w) {
            w.txtAfisare->setText(LfrmModificare("2"));
            w.cmdCancel->click();
        });
        EXPECT_EQ(rez, QDialog::Rejected);
        EXPECT_FALSE(apelant.OK);
        EXPECT_EQ(apelant.Get_Modif, LfrmModificare("vechi"));
    }
    {
        // Esc in the box is Renunt.
        DialoguriScriptate d;
        Corectare apelant;
        apelant.OK = true;
        apelant.Modifica(LfrmModificare("1"), d, [](frmModificare &w) {
            w.txtAfisare->setText(LfrmModificare("2"));
            Tasta(w.txtAfisare, Qt::Key_Escape);
        });
        EXPECT_FALSE(apelant.OK);
    }
    {
        // Enter in the box is OK.
        DialoguriScriptate d;
        Corectare apelant;
        const int rez = apelant.Modifica(LfrmModificare("1"), d, [](frmModificare &w) {
            w.txtAfisare->setText(LfrmModificare("2"));
            Tasta(w.txtAfisare, Qt::Key_Return);
        });
        EXPECT_EQ(rez, QDialog::Accepted);
        EXPECT_TRUE(apelant.OK);
        EXPECT_EQ(apelant.Get_Modif, LfrmModificare("2"));
    }
    {
        // Without a caller the dialog still closes.
        DialoguriScriptate d;
        frmModificare dlg;
        d.ActiuniModale.push_back([](QDialog &w) { static_cast<frmModificare &>(w).cmdOK->click(); });
        EXPECT_EQ(Dlg().ArataModal(dlg), QDialog::Accepted);
    }
}
