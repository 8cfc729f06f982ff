// The issue-number correction: the whole-number rule, the search and its
// suggestions, the number box, the save that changes exactly the found issue's rows,
// its rollback, and the one modeless window.
#include "MiscariComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "publications/frmDefComis.h"
#include "publications/frmPublicatii.h"
#include "platform/DTPicker.h"
#include "publications/CorectareNumar.h"
#include "publications/frmCorectNr.h"
#include "returns/CerereRetur.h"
#include "foundation/StocPublicatii.h"
#include "publications/CorectareNumar.h"
#include "support/StocVerificat.h"
#include "support/OrdineCasete.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <vector>

namespace {

class CorectNrFixture : public MiscariFixture {
protected:
    CorectNrFixture()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Client(21, QStringLiteral("A"), 1);
        Client(22, QStringLiteral("B"), 2);
        Publicatie(1, QStringLiteral("Gazeta"));
        Publicatie(2, QStringLiteral("Gazeta Sport"));
        Publicatie(3, QStringLiteral("50% Reduceri"));
        // Gazeta on the 4th: issue 10 (line 1) and issue 11 (line 2); issue 10 again on the 5th.
        Intrare(1, 1, 10, QString(), Zi(4), 1, 2.5, 100);
        Intrare(2, 1, 11, QString(), Zi(4), 1, 3, 40);
        Intrare(3, 1, 10, QString(), Zi(5), 1, 2.5, 30);
        Intrare(4, 2, 10, QString(), Zi(4), 1, 2, 10);
        Intrare(5, 1, 10, QStringLiteral("X"), Zi(3), 1, 2.5, 8);  // 10/X, received the day before
        // Deliveries: issue 10 on the 4th to A and B; issue 11 on the 4th to A; issue 10/X on
        // the 4th to B; issue 10 on the 5th to A; Gazeta Sport issue 10 on the 4th.
        Livrare(1, 1, 10, QString(), 21, Zi(4), 5);
        Livrare(2, 1, 10, QString(), 22, Zi(4), 6);
        Livrare(3, 1, 11, QString(), 21, Zi(4), 7);
        Livrare(4, 1, 10, QStringLiteral("X"), 22, Zi(4), 8);
        Livrare(5, 1, 10, QString(), 21, Zi(5), 9);
        Livrare(6, 2, 10, QString(), 21, Zi(4), 1);
    }
    ~CorectNrFixture() override
    {
        if (frmCorectNr *w = frmCorectNr::Deschisa()) delete w;
    }
    static void Cauta(frmCorectNr &w, const QString &nume, const QDate &data)
    {
        w.txtCauta->setText(nume);
        w.dtp->SetValue(data);
        w.cmdCauta->click();
    }
    static void Tasteaza(QWidget *w, const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent p(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &p);
            QKeyEvent r(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &r);
        }
    }
    static QStringList Lista(const frmCorectNr &w)
    {
        QStringList r;
        for (int i = 0; i < w.lstV->Count(); ++i)
            r << w.lstV->Item(i).SubItem(1) + u':' + w.lstV->Item(i).SubItem(2);
        return r;
    }
    static QStringList Sugestii(const frmCorectNr &w)
    {
        QStringList r;
        for (int i = 0; i < w.sugest->count(); ++i) r << w.sugest->item(i)->text();
        return r;
    }
};

} // namespace

TEST(CorectNrReguli, OnlyWholeNumbersPass)
{
    struct Caz {
        const char *text;
        bool numar;
        qint32 valoare;
    } cazuri[] = {
        {"12", true, 12}, {" 12 ", true, 12}, {"0", true, 0}, {"007", true, 7}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0}, {"  ", false, 0}, {"1.5", false, 0}, {"1,5", false, 0},
        {"1e3", false, 0}, {"-4", false, 0}, {"+4", false, 0}, {"12a", false, 0}, {"1 2", false, 0},
    };
    for (const Caz &c : cazuri) {
        qint32 v = -1;
        EXPECT_EQ(CorectareNumar::NumarIntreg(QString::fromLatin1(c.text), &v), c.numar) << c.text;
        if (c.numar) EXPECT_EQ(v, c.valoare) << c.text;
    }
}

TEST_F(CorectNrFixture, CorectNrSaveChangesExactlyTheFoundIssue)
{
    frmCorectNr w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corectare numere inainte de reture"));
    EXPECT_FALSE(w.isModal());
    EXPECT_FALSE(w.cmdCauta->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled()) << "nothing found yet";
    EXPECT_TRUE(w.txtNr->isHidden());
    EXPECT_TRUE(w.sugest->isHidden());
    EXPECT_EQ(w.lstV->ColumnCount(), 5);
    EXPECT_EQ(w.lstV->ColumnText(1), QStringLiteral("Punct de lucru"));

    Cauta(w, QStringLiteral("gazeta"), Zi(4)); // as the database compares names
    ASSERT_TRUE(w.Gasit().Gasit);
    EXPECT_EQ(w.Gasit().IntrariID, 1);
    EXPECT_FALSE(w.txtNr->isHidden());
    EXPECT_EQ(w.txtNr->text(), QStringLiteral("10"));
    EXPECT_FALSE(w.cmdSave->isEnabled()) << "the number found: nothing to save";
    EXPECT_EQ(w.lblDenumire->text(), QStringLiteral("Gazeta"));
    EXPECT_EQ(w.lblCant->text(), QStringLiteral("100 buc."));
    EXPECT_EQ(w.lblPret->text(), QStringLiteral("2.5 lei"));
    EXPECT_EQ(w.lblData->text(), QLocale().toString(Zi(4), QLocale::ShortFormat));
    EXPECT_TRUE(w.lblNimic->text().isEmpty());
    // Every delivery of the publication that day, whatever its issue.
    EXPECT_EQ(Lista(w), (QStringList{"A:10", "A:11", "B:10", "B:10"}));

    w.txtNr->setText(QStringLiteral("15"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // A date picked after the search does not count.
    w.dtp->SetValue(Zi(5));
    w.cmdSave->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")),
              (QStringList{"1:15", "2:11", "3:10", "4:10", "5:10"}));
    EXPECT_EQ(Numere(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")),
              (QStringList{"1:15", "2:15", "3:11", "4:10", "5:10", "6:10"}));
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Nr2 FROM PunctPublicatie WHERE ID = 4"))), QStringLiteral("X"));

    // The window shows the saved state of that search.
    EXPECT_EQ(w.dtp->Value(), Zi(4));
    EXPECT_EQ(w.Gasit().IntrariID, 1);
    EXPECT_EQ(w.txtNr->text(), QStringLiteral("15"));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_EQ(Lista(w), (QStringList{"A:15", "A:11", "B:15", "B:10"}));
}

TEST_F(CorectNrFixture, CorectNrTheStoredStockMovesWithTheLinesToTheNewNumber)
{
    StocPublicatii::Reconstruieste(bd()); // the fixture's rows, written without a save
    frmCorectNr w;
    Cauta(w, QStringLiteral("Gazeta"), Zi(4));
    ASSERT_TRUE(w.Gasit().Gasit);
    ASSERT_TRUE(CorectareNumar::Rescrie(bd(), w.Gasit(), 12));
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 12), 100 - 5 - 6);
    EXPECT_EQ(StocPastrat(bd(), 1, 10), 30 - 9);
}

TEST_F(CorectNrFixture, CorectNrNothingFoundOrNoDeliveriesChangesNothing)
{
    frmCorectNr w;
    // Nothing that day, a trailing blank, another name: "Nici un rezultat.".
    for (const char *nume : {"Gazeta ", "Gazet", "50% Reduceri"}) {
        Cauta(w, QString::fromLatin1(nume), Zi(4));
        EXPECT_FALSE(w.Gasit().Gasit) << nume;
        EXPECT_EQ(w.lblNimic->text(), QStringLiteral("Nici un rezultat.")) << nume;
        EXPECT_TRUE(w.txtNr->isHidden());
        EXPECT_EQ(w.lstV->Count(), 0);
        EXPECT_FALSE(w.cmdSave->isEnabled()) << nume;
        w.cmdSave->click();
    }
    // Nor after a line was found and a new number typed, then a search found nothing.
    Cauta(w, QStringLiteral("Gazeta"), Zi(4));
    ASSERT_TRUE(w.Gasit().Gasit);
    w.txtNr->setText(QStringLiteral("15"));
    ASSERT_TRUE(w.cmdSave->isEnabled());
    Cauta(w, QStringLiteral("Gazeta"), Zi(6));
    EXPECT_FALSE(w.Gasit().Gasit);
    EXPECT_FALSE(w.cmdSave->isEnabled());
    Cauta(w, QStringLiteral("Gazeta"), Zi(6));
    EXPECT_FALSE(w.Gasit().Gasit);

    // A receipt line without deliveries of its issue: the save changes nothing, silently.
    bd().Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE PublicatieID = 2"));
    Cauta(w, QStringLiteral("Gazeta Sport"), Zi(4));
    ASSERT_TRUE(w.Gasit().Gasit);
    w.txtNr->setText(QStringLiteral("12"));
    w.cmdSave->click();
    EXPECT_EQ(VarLong(Valoare(QStringLiteral("SELECT Nr FROM DetaliiPublicatie WHERE IntrariID = 4"))), 10);
    EXPECT_EQ(w.txtNr->text(), QStringLiteral("12"));
    EXPECT_TRUE(d.Mesaje.empty());
}

// Tab goes through the controls as they stand: name, date, "Cauta", the number (once a
// line is found), the list, "Salveaza" (once there is something to save), "Renunta".
// Enter in the name searches ("Cauta" is the default button) and in the number saves,
// so the whole correction runs from the keyboard.
TEST_F(CorectNrFixture, CorectNrTabFollowsTheScreenAndEnterSearchesThenSaves)
{
    frmCorectNr w;
    w.show();
    w.txtCauta->setText(QStringLiteral("Gazeta"));
    w.dtp->SetValue(Zi(4));
    const QStringList inainte = OrdinePeEcran(&w);
    EXPECT_EQ(inainte, (QStringList{"txtCauta", "dtp", "cmdCauta", "lstV", "cmdCancel"}));
    // Tab leaves the date box at once, as every other box.
    EXPECT_EQ(DrumCuTasta(&w, w.txtCauta, 4, Qt::Key_Tab), inainte.mid(1));
    // The line found, the number box takes the focus.
    EXPECT_EQ(DrumCuTasta(&w, w.txtCauta, 1, Qt::Key_Return), (QStringList{"txtNr"}));
    ASSERT_TRUE(w.Gasit().Gasit);

    w.txtNr->setText(QStringLiteral("15"));
    const QStringList dupa = OrdinePeEcran(&w);
    EXPECT_EQ(dupa, (QStringList{"txtCauta", "dtp", "cmdCauta", "txtNr", "lstV", "cmdSave", "cmdCancel"}));
    EXPECT_EQ(DrumCuTasta(&w, w.txtCauta, 6, Qt::Key_Tab), dupa.mid(1));
    DrumCuTasta(&w, w.txtNr, 1, Qt::Key_Return);
    EXPECT_EQ(Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")).first(), QStringLiteral("1:15"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(CorectNrFixture, CorectNrNumberBoxTakesOnlyWholeNumbersOtherThanTheFoundOne)
{
    frmCorectNr w;
    Cauta(w, QStringLiteral("Gazeta"), Zi(4));
    struct Caz {
        const char *text, *ramas;
        bool salvare;
    } cazuri[] = {
        {"10", "10", false}, {"0", "", false},   {"12a", "", false}, {"1.5", "", false}, {"1e3", "", false},
        {"-4", "", false},   {"25", "25", true}, {" 25 ", " 25 ", true}, {"", "", false},
    };
    for (const Caz &c : cazuri) {
        w.txtNr->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(w.txtNr->text(), QString::fromLatin1(c.ramas)) << c.text;
        EXPECT_EQ(w.cmdSave->isEnabled(), c.salvare) << c.text;
    }
    // A typed blank is dropped.
    w.txtNr->clear();
    Tasteaza(w.txtNr, QStringLiteral("1 2"));
    EXPECT_EQ(w.txtNr->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.cmdSave->isEnabled());
}

TEST_F(CorectNrFixture, CorectNrSuggestionsMatchTheStartLiterally)
{
    Publicatie(4, QStringLiteral("500 Retete"));
    frmCorectNr w;
    Tasteaza(w.txtCauta, QStringLiteral("gaz"));
    EXPECT_TRUE(w.cmdCauta->isEnabled());
    EXPECT_FALSE(w.sugest->isHidden());
    EXPECT_EQ(Sugestii(w), (QStringList{"Gazeta", "Gazeta Sport"}));
    // A pattern character is only a character.
    w.txtCauta->clear();
    Tasteaza(w.txtCauta, QStringLiteral("50%"));
    EXPECT_EQ(Sugestii(w), QStringList{"50% Reduceri"});
    // Only blanks: every publication; nothing found keeps the list as it was shown.
    w.txtCauta->clear();
    Tasteaza(w.txtCauta, QStringLiteral(" "));
    EXPECT_EQ(Sugestii(w).size(), 4);
    Tasteaza(w.txtCauta, QStringLiteral("q"));
    EXPECT_TRUE(Sugestii(w).isEmpty());
    EXPECT_FALSE(w.sugest->isHidden());

    // Choosing an item puts it in the box; Esc hides the list.
    w.txtCauta->clear();
    Tasteaza(w.txtCauta, QStringLiteral("g"));
    w.sugest->setCurrentRow(1);
    EXPECT_EQ(w.txtCauta->text(), QStringLiteral("Gazeta Sport"));
    EXPECT_FALSE(w.sugest->isHidden());
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.sugest, &esc);
    EXPECT_TRUE(w.sugest->isHidden());

    // An emptied box disables the search and hides the list.
    w.sugest->show();
    w.txtCauta->clear();
    QKeyEvent bs(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w.txtCauta, &bs);
    EXPECT_FALSE(w.cmdCauta->isEnabled());
    EXPECT_TRUE(w.sugest->isHidden());
}

// Once an issue has returns (requested, operated, archived) or copies sent back to its
// supplier, its number stays: the save says why and changes nothing, since the return
// rows would keep the old number while the receipt and delivery lines took the new one.
TEST_F(CorectNrFixture, CorectNrIsRefusedOnceTheIssueHasReturns)
{
    // Stored as the program's saves store an issue without a second part.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Nr2 = '' WHERE Nr2 IS NULL"));
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Nr2 = '' WHERE Nr2 IS NULL"));
    const QStringList primite{"1:10", "2:11", "3:10", "4:10", "5:10"};
    const QStringList livrate{"1:10", "2:10", "3:11", "4:10", "5:10", "6:10"};
    auto cere = [this] {
        ASSERT_TRUE(CerereRetur::SalveazaCerere(bd(), Zi(6), QStringLiteral("R1"),
                                                {CerereRetur::RandCerere{7, 1, QStringLiteral("10"), true}})
                        .Salvat);
    };
    struct Caz {
        const char *cum;
        std::function<void()> pregateste;
    };
    const std::vector<Caz> cazuri{
        {"requested from the points", cere},
        {"operated", [&] {
             cere();
             bd().Execute(QStringLiteral("UPDATE ReturIesiri SET CantitateRetur = 2, Returnat = 1, DataRetur = ?"), {Zi(6)});
         }},
        {"sent back to the supplier from the issue's other receipt line",
         [&] {
             bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = 3 "
                                         "WHERE IntrariID = 3"),
                          {Zi(7)});
         }},
        {"returned and archived", [&] {
             bd().Execute(QStringLiteral("INSERT INTO ReturIesiriArhiva (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur, "
                                         "Returnat, DataRetur) VALUES (9, 1, 10, '', 21, 2, 1, ?)"),
                          {Zi(6)});
         }},
    };
    for (const Caz &c : cazuri) {
        Tranzactie inapoi(bd()); // each case undone before the next
        c.pregateste();
        frmCorectNr w;
        Cauta(w, QStringLiteral("Gazeta"), Zi(4));
        ASSERT_TRUE(w.Gasit().Gasit) << c.cum;
        w.txtNr->setText(QStringLiteral("15"));
        d.Mesaje.clear();
        w.cmdSave->click();
        ASSERT_EQ(d.Mesaje.size(), 1u) << c.cum;
        EXPECT_EQ(d.Mesaje[0].Text, CorectareNumar::MesajDupaRetur) << c.cum;
        EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Exclamation) << c.cum;
        EXPECT_FALSE(CorectareNumar::Rescrie(bd(), w.Gasit(), 15)) << c.cum;
        EXPECT_EQ(Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")), primite) << c.cum;
        EXPECT_EQ(Numere(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), livrate) << c.cum;
        // Gazeta Sport's issue 10 has no returns: its number is still corrected.
        Cauta(w, QStringLiteral("Gazeta Sport"), Zi(4));
        EXPECT_TRUE(CorectareNumar::MotivRefuz(bd(), w.Gasit()).isEmpty()) << c.cum;
    }
}

// No correction may change what a saved invoice prints nor leave either number short of
// copies: the one receipt line of an issue whose delivery from stock is invoiced keeps
// its number (the invoice named), as it does, not invoiced, when that delivery would be
// left without copies; a line that would become the first of the new number's day, so
// the price of its invoiced delivery, keeps its number too. Nothing is written.
TEST_F(CorectNrFixture, CorectNrNeverChangesAnInvoicedPriceNorLeavesAnIssueShort)
{
    // Stored as the program's saves store an issue without a second part.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Nr2 = '' WHERE Nr2 IS NULL"));
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Nr2 = '' WHERE Nr2 IS NULL"));
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '1', 21, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (50, 21, 1, 1), (51, 21, 0, NULL)"));
    // Gazeta Sport 10 given out from stock on the 6th.
    Livrare(7, 2, 10, QStringLiteral(""), 21, Zi(6), 1);
    const QStringList primite = Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID"));
    const QStringList livrate = Numere(QStringLiteral("PunctPublicatie"), QStringLiteral("ID"));
    struct Caz {
        const char *cum;
        const char *pregatire;
        const char *denumire;
        qint32 nr;
        QString refuz;
    };
    const Caz cazuri[] = {
        {"the one line of an issue whose delivery from stock is invoiced", "UPDATE PunctPublicatie SET ActID = 50 WHERE ID = 7",
         "Gazeta Sport", 12, QStringLiteral("Numarul nu poate fi corectat: factura F 1 isi ia pretul din el.")},
        {"the same delivery not invoiced, left without copies", "UPDATE PunctPublicatie SET ActID = 51 WHERE ID = 7", "Gazeta Sport", 12,
         QStringLiteral("Numarul nu poate fi corectat.\r\nStocul publicatiei Gazeta Sport nr. 10 ar ramane negativ: lipseste 1 exemplar.")},
        {"the first line of the new number's day, whose delivery is invoiced", "UPDATE PunctPublicatie SET ActID = 50 WHERE ID = 3",
         "Gazeta", 11, QStringLiteral("Numarul nu poate fi corectat: factura F 1 isi ia pretul din el.")},
        {"the same delivery not invoiced", "UPDATE PunctPublicatie SET ActID = 51 WHERE ID = 3", "Gazeta", 11, {}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.cum);
        Tranzactie inapoi(bd()); // each case undone before the next
        bd().Execute(QString::fromLatin1(c.pregatire));
        const CorectareNumar::Exemplar e = CorectareNumar::Cauta(bd(), QString::fromLatin1(c.denumire), Zi(4));
        ASSERT_TRUE(e.Gasit);
        QString refuz;
        EXPECT_EQ(CorectareNumar::Rescrie(bd(), e, c.nr, &refuz), c.refuz.isEmpty());
        EXPECT_EQ(refuz, c.refuz);
        if (c.refuz.isEmpty()) continue;
        EXPECT_EQ(Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")), primite);
        EXPECT_EQ(Numere(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), livrate);
    }
}

TEST_F(CorectNrFixture, CorectNrAFailedSaveRollsBackBothTables)
{
    bd().Execute(QStringLiteral("CREATE TRIGGER refuz BEFORE UPDATE ON PunctPublicatie WHEN NEW.PunctID = 22 "
                                "BEGIN SELECT RAISE(ABORT, 'livrare blocata'); END"));
    frmCorectNr w;
    Cauta(w, QStringLiteral("Gazeta"), Zi(4));
    w.txtNr->setText(QStringLiteral("15"));
    w.cmdSave->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("livrare blocata")));
    EXPECT_EQ(Numere(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")),
              (QStringList{"1:10", "2:11", "3:10", "4:10", "5:10"}));
    EXPECT_EQ(Numere(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")),
              (QStringList{"1:10", "2:10", "3:11", "4:10", "5:10", "6:10"}));
    EXPECT_EQ(bd().TransactionDepth(), 0);
}

TEST_F(CorectNrFixture, CorectNrIsOneModelessWindowReachedFromTheMainWindow)
{
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmCorectNr")));
    FereastraPrincipalaSimpla principala;
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmCorectNr"), principala));
    QPointer<frmCorectNr> w = frmCorectNr::Deschisa();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), principala.Widget());
    EXPECT_TRUE(d.FerestreModale.isEmpty());

    // Open: the command brings the same window forward, unchanged.
    Cauta(*w, QStringLiteral("Gazeta"), Zi(4));
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmCorectNr"), principala));
    EXPECT_EQ(frmCorectNr::Deschisa(), w.data());
    EXPECT_EQ(w->lblDenumire->text(), QStringLiteral("Gazeta"));

    // Esc does nothing; Renunta closes and discards it; the next opening is fresh.
    w->reject();
    EXPECT_TRUE(w->isVisible());
    w->cmdCancel->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    frmCorectNr *nou = frmCorectNr::Arata(principala.Widget());
    EXPECT_TRUE(nou->lblDenumire->text().isEmpty());
    EXPECT_TRUE(nou->txtNr->isHidden());
    delete nou;
}

TEST_F(CorectNrFixture, CorectNrDefComisAndViewerCommandsOfTheMainWindow)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    mdiZarn w;
    for (QAction *a : {w.mnuComision, w.mnuPublicatii, w.mnuCorectNr}) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(w.mnuComision->text(), QStringLiteral("Definire Comisioane si Cote de retur..."));
    EXPECT_EQ(w.mnuPublicatii->text(), QStringLiteral("Vizualizare Publicatii ..."));
    EXPECT_EQ(w.mnuCorectNr->text(), QStringLiteral("Corectare numere inainte de reture"));

    d.ActiuniModale.push_back([](QDialog &dlg) { dynamic_cast<frmDefComis &>(dlg).cmdClose->click(); });
    w.mnuComision->trigger();
    d.ActiuniModale.push_back([](QDialog &dlg) { dynamic_cast<frmPublicatii &>(dlg).cmdSave->click(); });
    w.mnuPublicatii->trigger();
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmDefComis", "frmPublicatii"}));

    w.mnuCorectNr->trigger();
    frmCorectNr *c = frmCorectNr::Deschisa();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parentWidget(), &w);
    EXPECT_FALSE(c->isModal());
    w.mnuCorectNr->trigger();
    EXPECT_EQ(frmCorectNr::Deschisa(), c);
    delete c;
}
