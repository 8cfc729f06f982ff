// The two transfer dialogs nothing opens: their load behaviour and inert buttons.
#include "foundation/BazaDate.h"
#include "platform/Grid.h"
#include "returns/frmTransferFurn.h"
#include "returns/frmTransferGen.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <gtest/gtest.h>

TEST(frmTransferFurn, ShowsOneRowPerSupplierOfTheRecordsetAndOkClosesIt)
{
    BazaTest t;
    DialoguriScriptate d;
    // The ids 3, 7 and 9 leave gaps, so a supplier id can't be mistaken for a grid row number in
    // the checks below.
    t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (3, 'Editura A'), (7, 'Editura B'), "
                                  "(9, 'Editura C')"));
    // Only the ids are selected, so the names expected in the grid can't come from this recordset.
    Recordset rec = t.bd().OpenRecordset(QStringLiteral("SELECT FurnizorID FROM Furnizori WHERE FurnizorID > 0 ORDER BY FurnizorID"));
    const qint64 inainte = VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Furnizori")));
    bool inchis = false;
    // Queued before the dialog is shown, because the checks need it on screen. `inchis` turns true
    // only on the last line here, so an action that never runs, or stops early, also fails the
    // test.
    d.ActiuniModale.push_back([&](QDialog &w) {
        auto &f = static_cast<frmTransferFurn &>(w);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Form1"));
        const Grid &g = *f.grid;
        // One header row plus three suppliers. The ASSERT leaves only this lambda, before any cell
        // of a missing row is read.
        ASSERT_EQ(g.Randuri(), 4);
        EXPECT_EQ(g.Coloane(), 5);
        EXPECT_EQ((QStringList{g.Text(0, 1), g.Text(0, 2), g.Text(0, 3)}),
                  (QStringList{QStringLiteral("ID"), QStringLiteral("Furnizor"), QStringLiteral("Cantitate")}));
        EXPECT_EQ(g.Tip(4), Grid::TipBifa);
        const char *nume[] = {"Editura A", "Editura B", "Editura C"};
        const char *chei[] = {"3", "7", "9"};
        // Row 0 is the header, hence r - 1: row 2 pairs with key "7" and "Editura B". The key sits
        // in column 0, while the column headed ID stays empty.
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(g.Text(r, 0), QString::fromLatin1(chei[r - 1]));
            EXPECT_TRUE(g.Text(r, 1).isEmpty());
            EXPECT_EQ(g.Text(r, 2), QString::fromLatin1(nume[r - 1]));
            EXPECT_TRUE(g.EsteBlocata(r, 1));
            EXPECT_TRUE(g.EsteBlocata(r, 2));
        }
        // Ticking row 2 must give back that row's key, 7, and not its position.
        f.grid->SetText(2, 4, QStringLiteral("1"));
        EXPECT_EQ(f.CitesteBifate(), QList<qint64>{7});
        f.cmdOK->click();
        inchis = !f.isVisible();
    });
    frmTransferFurn w;
    // The dialog gets a pointer, so `rec` has to outlive it; being declared earlier, it is
    // destroyed later.
    w.RecFurn = &rec;
    Dlg().ArataModal(w);
    EXPECT_TRUE(inchis);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Furnizori"))), inainte);
}

TEST(frmTransferGen, CaptionByTipAndButtonsThatLeaveItOpen)
{
    DialoguriScriptate d;
    const QString titluri[] = {QStringLiteral("Form2"), QStringLiteral("Transfer intre NIR-uri"),
                               QStringLiteral("Transfer intre Avize"), QStringLiteral("Transfer intre Reture"),
                               QStringLiteral("Form2")};
    // Types 1 to 3 have captions of their own; 0 and 4 lie just outside that range and must keep
    // "Form2".
    for (quint8 tip = 0; tip <= 4; ++tip) {
        bool deschis = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            auto &f = static_cast<frmTransferGen &>(w);
            EXPECT_EQ(f.windowTitle(), titluri[tip]);
            f.txt->setText(QStringLiteral("12"));
            f.cmdOK->click();
            f.cmdCancel->click();
            // A plain QDialog hides itself on Escape, so this key must be sent explicitly to show
            // that the form ignores it. sendEvent delivers at once, and the next line already sees
            // the outcome. Visibility is the telling half there, since a rejected dialog has
            // result 0 too.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&f, &esc);
            deschis = f.isVisible() && f.result() == 0;
            EXPECT_EQ(f.txt->text(), QStringLiteral("12"));
        });
        frmTransferGen w;
        w.Tip = tip;
        Dlg().ArataModal(w);
        EXPECT_TRUE(deschis) << int(tip);
    }
}
