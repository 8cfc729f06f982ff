// The returns window in the modes of the point requests: creating a request (1),
// operating a point's return (2) with its quantity limit and recalculation, and
// correcting a request (3), through the window and the plain functions behind it.
#include "ReturComun.h"

#include "mainwindow/LegareFerestre.h"
#include "platform/ComboMulti.h"
#include "platform/Calendar.h"
#include "returns/CorectareRetur.h"
#include "returns/EditareRetur.h"
#include "returns/ReturGrid.h"
#include "returns/OperareRetur.h"
#include "returns/CerereRetur.h"
#include "returns/ValoareRetur.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/AfisareQString.h"

namespace {

class ModuriCerere : public ReturFixture {
protected:
    ModuriCerere()
    {
        Globale::TelefonSuport = QStringLiteral("0722000000");
        Exec("UPDATE TipPublicatii SET AfisDenRetur = 1, ReturBifat = 1, PrelRetur = 1 WHERE TipID = 1");
        Exec("UPDATE TipPublicatii SET AfisDenRetur = 0, ReturBifat = 0, PrelRetur = 1 WHERE TipID = 2");
    }
    ~ModuriCerere() override { Globale::TelefonSuport.clear(); }

    void Exec(const char *sql, const QVariantList &p = {}) { bd().Execute(QString::fromUtf8(sql), p); }
    qint64 Numar(const char *sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(QString::fromUtf8(sql), p)); }

    void Publicatie(int id, const char *nume, int tip)
    {
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, ?, 5)",
             {id, QString::fromUtf8(nume), tip});
    }
    void Receptie(int id, int publicatie, int nr, const char *nr2, const char *pret, QDate data)
    {
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, 5, 100)",
             {id, publicatie, nr, QString::fromUtf8(nr2), data, QString::fromUtf8(pret)});
    }
    void Livrare(int id, int punct, int publicatie, int nr, const char *nr2, QDate data, int cantitate = 10)
    {
        Exec("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
             "TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, ?, ?, 1, ?, ?, 2.5, 5, 10, 80, 1)",
             {id, publicatie, nr, QString::fromUtf8(nr2), punct, data, cantitate});
    }
    // A return line of a request date, linked to the delivery lines given (marked).
    void LinieRetur(int returID, int punct, int publicatie, int nr, const QVariant &nr2, QDate cerere,
                    std::initializer_list<int> livrari = {}, int cantitate = 0)
    {
        Exec("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
             {returID, publicatie, nr, nr2, punct, cerere, cantitate});
        for (int id : livrari) {
            Exec("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {returID, id});
            Exec("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE ID = ?", {id});
        }
    }
    QStringList Marcate()
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT ID FROM PunctPublicatie WHERE CerutLaRetur <> 0 ORDER BY ID"));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("ID"));
        return l;
    }
    QStringList Coloane(const Grid &g, int r, std::initializer_list<int> coloane)
    {
        QStringList l;
        for (int c : coloane) l << g.Text(r, c);
        return l;
    }
    // Yes to every question, and the save through "Salvare".
    void Salveaza(frmRetur &w)
    {
        d.Mesaje.clear();
        w.cmdSave->click();
    }
};

bool Vizibil(const QWidget *w) { return w->isVisibleTo(w->window()); }

// ---- Mode 1 ------------------------------------------------------------------------

TEST_F(ModuriCerere, CreateModeLoadsTheCandidatesSavesAndReloadsWithoutAQuestion)
{
    const QDate zi(2026, 3, 10);
    Punct(1, QStringLiteral("P1"), 1, 1);
    Punct(2, QStringLiteral("P2"), 2, 1);
    Publicatie(1, "Gazeta", 1);
    Publicatie(2, "Revista", 2);
    Receptie(1, 1, 123, "", "2.5", zi);
    Receptie(2, 2, 7, "A", "4", zi);
    Livrare(5, 1, 1, 123, "", zi);
    Livrare(6, 1, 1, 123, "", zi);
    Livrare(7, 2, 1, 123, "", zi);
    Livrare(8, 1, 2, 7, "A", zi);

    frmRetur &w = Deschide(ModRetur::Creare, zi);
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 9);
    EXPECT_EQ(Coloane(g, 7, {2, 3, 4, 7, 10}), (QStringList{"1", "COTGazeta", "123", "2.50", "1"}));
    EXPECT_EQ(Coloane(g, 8, {2, 3, 4, 7, 10}), (QStringList{"2", " Revista", "7/A", "4.00", "0"}));
    EXPECT_EQ(g.Tip(10), Grid::TipBifa);
    EXPECT_FALSE(w.FaraDate);
    EXPECT_TRUE(Vizibil(w.cmdSave));

    // A blank name: its message, nothing stored, the grid kept.
    w.txtDenumire->setText(QStringLiteral("   "));
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur vreti sa salvati aceste date?",
                                            "Introduceti denumirea returului (poate fi data)"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 0);
    EXPECT_EQ(g.Randuri(), 9);

    w.txtDenumire->setText(QStringLiteral("  R1 "));
    Salveaza(w);
    // The question only: the reload after the commit asks nothing.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur vreti sa salvati aceste date?"});
    EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT Denumire || '|' || Data FROM Reture WHERE ID = 1"))),
              QStringLiteral("R1|2026-03-10"));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
    EXPECT_EQ(Marcate(), (QStringList{"5", "6", "7"}));
    EXPECT_TRUE(w.Salvat);
    ASSERT_EQ(g.Randuri(), 8);
    EXPECT_EQ(g.Text(7, 3), QStringLiteral(" Revista"));
}

TEST_F(ModuriCerere, ReturnsCommandsOpenOneWindowAndTheirEntriesStandApart)
{
    InregistreazaFerestrele();
    for (const char *intrare : {"frmRetur", "frmReturOperare"})
        EXPECT_TRUE(RegistruFerestre::Exista(QString::fromLatin1(intrare))) << intrare;
    // The supplier commands have entries of their own, which the point modes do not fill.
    RegistruFerestre::Sterge(QStringLiteral("frmReturGenerare"));
    RegistruFerestre::Sterge(QStringLiteral("frmReturVizualizare"));
    EXPECT_FALSE(RegistruFerestre::Exista(QStringLiteral("frmReturGenerare")));

    Punct(1, QStringLiteral("Unu"), 1, 1);
    Punct(2, QStringLiteral("Doi"), 2, 1);
    f.Creare = ModRetur::Operare;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmReturOperare"), f));
    auto *w = qobject_cast<frmRetur *>(f.Copil(QStringLiteral("frmRetur")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Creare, ModRetur::Operare);
    EXPECT_EQ(w->PunctID, 1);
    EXPECT_EQ(w->DataLucru, QDate::currentDate());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Retur: Operare Retur"));

    // "Creare Retur..." with the window open only brings it forward, in its own mode.
    f.Creare = ModRetur::Creare;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmRetur"), f));
    EXPECT_EQ(f.Copil(QStringLiteral("frmRetur")), w);
    EXPECT_EQ(w->Creare, ModRetur::Operare);
    for (const char *intrare : {"frmRetur", "frmReturOperare"}) RegistruFerestre::Sterge(QString::fromLatin1(intrare));
}

// ---- Mode 2 ------------------------------------------------------------------------

class Operare : public ModuriCerere {
protected:
    const QDate Cerere{2015, 3, 5};
    Operare()
    {
        Punct(1, QStringLiteral("P"), 1, 1);
        Punct(2, QStringLiteral("Altul"), 2, 1);
        Publicatie(1, "Gazeta", 2);
        Publicatie(2, "Revista", 2);
        Receptie(1, 1, 123, "", "2.50", QDate(2015, 3, 2));
        Receptie(2, 2, 9, "", "4", QDate(2015, 3, 3));
        Livrare(10, 1, 1, 123, "", QDate(2015, 3, 2), 2);
        Livrare(11, 1, 1, 123, "", QDate(2015, 3, 3), 1);
        Livrare(12, 2, 1, 123, "", QDate(2015, 3, 2), 7); // another point's
        Livrare(13, 1, 2, 9, "", QDate(2015, 3, 3), 4);
        LinieRetur(1, 1, 1, 123, QStringLiteral(""), Cerere, {10, 11});
        LinieRetur(2, 1, 2, 9, QStringLiteral(""), Cerere, {13});
        LinieRetur(3, 2, 1, 123, QStringLiteral(""), Cerere, {12}, 5);
    }
    frmRetur &DeschideOperare()
    {
        frmRetur &w = Deschide(ModRetur::Operare, Cerere);
        w.cboTipAct->addItem(QStringLiteral("Formular"), 7);
        w.cboTipAct->setCurrentIndex(-1);
        return w;
    }
};

TEST_F(Operare, APointsLinesTheLimitTheRecalculationAndTheSave)
{
    frmRetur &w = DeschideOperare();
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 10);
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"1", "1", " Gazeta", "123", "3", "", "2.50", "", "02-03-2015", ""}));
    EXPECT_EQ(RandGrid(g, 8), (QStringList{"2", "2", " Revista", "9", "4", "", "4.00", "", "03-03-2015", ""}));
    EXPECT_EQ(RandGrid(g, 9), (QStringList{"", "", "TOTAL", "", "", "0", "", "0.00", "", ""}));
    EXPECT_EQ(g.Tag(7, 1), QStringLiteral("1"));
    EXPECT_EQ(g.Tag(8, 1), QStringLiteral("2"));
    EXPECT_EQ(g.Tag(7, 7), QStringLiteral("2.5"));
    EXPECT_TRUE(w.Salvat);

    // Above "Intrate": the message, the cell set to "Intrate", the value and total of 3.
    d.Mesaje.clear();
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("5")));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("ATENTIE: Cantitate depasita\n"
                                               "Pentru publicatia  Gazeta nr. 123 au intrat in Baza de Date 3 buc."));
    EXPECT_EQ(d.Mesaje[0].Butoane, int(Mesaj::OK | Mesaj::Critical));
    EXPECT_EQ(Coloane(g, 7, {6, 8}), (QStringList{"3", "7.50"}));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"3", "7.50"}));
    EXPECT_FALSE(w.Salvat);

    // Equal to "Intrate" is accepted.
    d.Mesaje.clear();
    ASSERT_TRUE(g.SimuleazaScriere(8, 6, QStringLiteral("4")));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Coloane(g, 8, {6, 8}), (QStringList{"4", "16.00"}));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"7", "23.50"}));

    // The total row's own quantity is the sum: it takes no typing.
    EXPECT_FALSE(g.SimuleazaScriere(9, 6, QStringLiteral("1")));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"7", "23.50"}));

    // No document type: nothing written.
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur vreti sa salvati aceste date?", "Selectati un tip de act!"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE Returnat <> 0"), 0);
    EXPECT_FALSE(w.Salvat);

    // With a type: every line of the grid, the one left empty with 0. The grid stays.
    ASSERT_TRUE(g.SimuleazaScriere(8, 6, QString()));
    w.cboTipAct->setCurrentIndex(w.cboTipAct->count() - 1);
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur vreti sa salvati aceste date?"});
    EXPECT_TRUE(w.Salvat);
    Recordset rs = bd().OpenRecordset(
        QStringLiteral("SELECT ReturID, CantitateRetur, Returnat, DataRetur FROM ReturIesiri ORDER BY ReturID"));
    QStringList linii;
    for (; !rs.Eof(); rs.MoveNext())
        linii << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs.Text(QStringLiteral("ReturID")), rs.Text(QStringLiteral("CantitateRetur")),
                          rs.Text(QStringLiteral("Returnat")), rs.Text(QStringLiteral("DataRetur")));
    EXPECT_EQ(linii, (QStringList{"1 3 1 2015-03-05", "2 0 1 2015-03-05", "3 5 0 "}));
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
}

TEST_F(Operare, TheReturnedQuantityTakesWholeNumbersUpTo99999Only)
{
    frmRetur &w = DeschideOperare();
    Grid &g = *w.Grid;
    for (const char *refuzat : {"-1", "a", "1.5", "1,5", "123456", "-"})
        EXPECT_FALSE(g.SimuleazaScriere(7, 6, QString::fromLatin1(refuzat))) << refuzat;
    EXPECT_EQ(g.Text(7, 6), QString());
    EXPECT_TRUE(w.Salvat);
    d.Mesaje.clear();
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral(" 2 ")));
    EXPECT_EQ(Coloane(g, 7, {6, 8}), (QStringList{"2", "5.00"}));
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("0")));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Coloane(g, 7, {6, 8}), (QStringList{"0", "0.00"}));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"0", "0.00"}));
    // Only column 6 takes part: another column of the grid is locked anyway.
    EXPECT_FALSE(g.SimuleazaScriere(7, 5, QStringLiteral("9")));
}

TEST_F(Operare, AStoredPriceOfFourDecimalsIsNotLostToTheShownOne)
{
    // The price of a return line is its delivery line's (the receipt line of its date,
    // else its own): both at four decimals.
    Exec("UPDATE DetaliiPublicatie SET Pret = 1.005");
    Exec("UPDATE PunctPublicatie SET Pret = 1.005");
    Exec("UPDATE ReturIesiri SET CantitateRetur = 1 WHERE ReturID = 2");
    Exec("UPDATE ReturIesiri SET CantitateRetur = 2 WHERE ReturID = 1");
    frmRetur &w = DeschideOperare();
    Grid &g = *w.Grid;
    // The price shown with its stored decimals; each row's value rounded once to the cent
    // (2.01, and 1.005 to 1.00 half to even), the total their sum.
    EXPECT_EQ(Coloane(g, 7, {6, 7, 8}), (QStringList{"2", "1.005", "2.01"}));
    EXPECT_EQ(Coloane(g, 8, {6, 7, 8}), (QStringList{"1", "1.005", "1.00"}));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"3", "3.01"}));
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("1")));
    EXPECT_EQ(Coloane(g, 7, {6, 8}), (QStringList{"1", "1.00"}));
    EXPECT_EQ(Coloane(g, 9, {6, 8}), (QStringList{"2", "2.00"}));
}

TEST_F(Operare, NoLinesGiveTheTotalRowAloneAndNoReceiptLineLeavesThePriceEmpty)
{
    frmRetur &w = Deschide(ModRetur::Operare, QDate(2015, 3, 6));
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 8);
    EXPECT_EQ(Coloane(g, 7, {3, 6, 8}), (QStringList{"TOTAL", "", "0.00"}));
    EXPECT_TRUE(w.FaraDate);
    for (QWidget *b : std::initializer_list<QWidget *>{w.cmdSave, w.cmdPrint, w.cmdPrintPreview, w.cmdExport})
        EXPECT_FALSE(Vizibil(b)) << b->objectName().toStdString();

    // An issue without a receipt line, delivered nowhere, with a Null Nr2.
    Publicatie(3, "Fara", 2);
    LinieRetur(4, 1, 3, 1, QVariant(), QDate(2015, 3, 6), {}, 2);
    w.datData->SetData(QDate(2015, 3, 6));
    ASSERT_TRUE(w.cmdOK_Click());
    ASSERT_EQ(g.Randuri(), 9);
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"3", "1", " Fara", "1", "", "2", "", "", "", ""}));
    EXPECT_EQ(Coloane(g, 8, {6, 8}), (QStringList{"2", "0.00"}));
    EXPECT_TRUE(Vizibil(w.cmdSave));
    w.cboTipAct->addItem(QStringLiteral("Formular"), 7);
    w.cboTipAct->setCurrentIndex(0);
    // Delivered nowhere, it can return nothing: the save refuses the 2 it holds and
    // writes nothing; 0 is saved.
    d.Mesaje.clear();
    EXPECT_FALSE(w.SalveazaModul());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("ATENTIE: Cantitate depasita")));
    EXPECT_EQ(Numar("SELECT CantitateRetur * 10 + Returnat FROM ReturIesiri WHERE ReturID = 4"), 20);
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("0")));
    ASSERT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Numar("SELECT CantitateRetur * 10 + Returnat FROM ReturIesiri WHERE ReturID = 4"), 1);
}

TEST_F(Operare, TheSaveIsOneTransactionAndPassesOverALineGoneMeanwhile)
{
    frmRetur &w = DeschideOperare();
    Grid &g = *w.Grid;
    w.cboTipAct->setCurrentIndex(w.cboTipAct->count() - 1);
    ASSERT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("1")));
    ASSERT_TRUE(g.SimuleazaScriere(8, 6, QStringLiteral("2")));

    // A database error on the second line: nothing stays written, the grid is kept.
    Exec("CREATE TRIGGER refuz BEFORE UPDATE ON ReturIesiri WHEN NEW.ReturID = 2 "
         "BEGIN SELECT RAISE(ABORT, 'linie refuzata'); END");
    d.Mesaje.clear();
    EXPECT_FALSE(w.SalveazaModul());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    const QStringList parti = d.Mesaje[0].Text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(parti.size(), 3);
    EXPECT_TRUE(parti[1].contains(QStringLiteral("linie refuzata")));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE Returnat <> 0 OR CantitateRetur NOT IN (0, 5)"), 0);
    EXPECT_FALSE(w.Salvat);
    EXPECT_EQ(Coloane(g, 8, {6}), QStringList{"2"});
    EXPECT_EQ(d.NivelClepsidra, 0);

    // The second line deleted meanwhile: its message, the first saved.
    Exec("DROP TRIGGER refuz");
    Exec("DELETE FROM ReturIesiri WHERE ReturID = 2");
    d.Mesaje.clear();
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"});
    EXPECT_EQ(Numar("SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = 1 AND Returnat = 1"), 1);
}

TEST_F(Operare, TheLimitInEveryModeAndOnlyOnLineRows)
{
    // A row without "Intrate" (the create mode's) refuses any positive quantity.
    Grid g;
    g.SetColoane(11);
    g.SetRanduri(9);
    g.SetText(7, 1, QStringLiteral("4"));
    g.SetText(7, 3, QStringLiteral("COTGazeta"));
    g.SetText(7, 4, QStringLiteral("12/A"));
    g.SetText(7, 6, QStringLiteral("2"));
    EXPECT_TRUE(EditareRetur::LimitaCantitate(g, 7));
    EXPECT_EQ(d.TexteMesaje(), QStringList{"ATENTIE: Cantitate depasita\n"
                                           "Pentru publicatia COTGazeta nr. 12/A au intrat in Baza de Date 0 buc."});
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("0"));
    // No key (a total row), or 0 returned: never compared.
    g.SetText(8, 6, QStringLiteral("3"));
    EXPECT_FALSE(EditareRetur::LimitaCantitate(g, 8));
    EXPECT_EQ(g.Text(8, 6), QStringLiteral("3"));
    g.SetText(7, 6, QString());
    EXPECT_FALSE(EditareRetur::LimitaCantitate(g, 7));
    EXPECT_EQ(d.Mesaje.size(), 1u);
}

// ---- Mode 3 ------------------------------------------------------------------------

class Corectare : public ModuriCerere {
protected:
    const QDate Zi5{2015, 3, 5}, Zi12{2015, 3, 12};
    Corectare()
    {
        Punct(1, QStringLiteral("P1"), 1, 1);
        Punct(2, QStringLiteral("P2"), 2, 1);
        Publicatie(1, "Gazeta", 2);
        Publicatie(2, "Ziar", 1);
        // Received as given out.
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) VALUES "
             "(1, 1, 123, '', '2015-03-02', 2.5, 5, 20), (2, 2, 4, 'B', '2015-03-02', 2.5, 5, 10)");
        Livrare(100, 1, 1, 123, "", QDate(2015, 3, 2));
        Livrare(101, 2, 1, 123, "", QDate(2015, 3, 2));
        Livrare(102, 1, 2, 4, "B", QDate(2015, 3, 2));
        Exec("INSERT INTO Reture (ID, Denumire, Data) VALUES (1, 'R5', '2015-03-05'), (2, 'R12', '2015-03-12')");
        LinieRetur(1, 1, 1, 123, QStringLiteral(""), Zi5, {100});
        LinieRetur(2, 2, 1, 123, QStringLiteral(""), Zi5, {101}, 3); // operated already
        LinieRetur(3, 1, 2, 4, QStringLiteral("B"), Zi5, {102});
        LinieRetur(4, 1, 1, 123, QStringLiteral(""), Zi12, {100});
    }
};

TEST_F(Corectare, UntickingAnIssueTakesItOutAtEveryPointAndKeepsSharedMarks)
{
    frmRetur &w = Deschide(ModRetur::Corectare, Zi5);
    Grid &g = *w.Grid;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Corectare Retur Creat"));
    ASSERT_EQ(g.Randuri(), 9);
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"1", "1", " Gazeta", "123", "", "", "", "", "", "1"}));
    EXPECT_EQ(RandGrid(g, 8), (QStringList{"2", "2", "COTZiar", "4/B", "", "", "", "", "", "1"}));

    // Nothing unticked: its message, nothing written, no reload needed.
    w.txtDenumire->setText(QStringLiteral("x"));
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur vreti sa salvati aceste date?",
                                            "Nu ati debifat nimic, deci nu sunt date pentru salvare"}));

    // An empty name: its message, the unticks kept, nothing written.
    ASSERT_TRUE(g.SimuleazaScriere(7, 10, QStringLiteral("0")));
    w.txtDenumire->clear();
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur vreti sa salvati aceste date?",
                                            "Introduceti denumirea returului (poate fi data)"}));
    EXPECT_EQ(g.Text(7, 10), QStringLiteral("0"));
    EXPECT_FALSE(w.Salvat);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 4);

    w.txtDenumire->setText(QStringLiteral("corectie"));
    Salveaza(w);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur vreti sa salvati aceste date?"});
    EXPECT_TRUE(w.Salvat);
    // Both points' lines of the 5th, the operated one too, with their links; 100 is
    // still named by the line of the 12th.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE ReturID IN (1, 2)"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM RetPublic WHERE ReturID IN (1, 2)"), 0);
    EXPECT_EQ(Marcate(), (QStringList{"100", "102"}));
    ASSERT_EQ(g.Randuri(), 8);
    EXPECT_EQ(g.Text(7, 3), QStringLiteral("COTZiar"));

    // The 12th too: the mark goes; the headers stay.
    w.datData->SetData(Zi12);
    ASSERT_TRUE(w.cmdOK_Click());
    ASSERT_EQ(g.Randuri(), 8);
    ASSERT_TRUE(g.SimuleazaScriere(7, 10, QStringLiteral("0")));
    Salveaza(w);
    EXPECT_EQ(Marcate(), QStringList{"102"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 2);
    EXPECT_TRUE(w.FaraDate);
    EXPECT_FALSE(Vizibil(w.cmdSave));
}

TEST_F(Corectare, ANullSecondNumberIsTheEmptyOneAndAnErrorUndoesEverything)
{
    Exec("UPDATE ReturIesiri SET Nr2 = NULL WHERE ReturID = 2");
    Grid g;
    g.SetColoane(11);
    g.SetRanduri(7);
    g.SetTip(10, Grid::TipBifa);
    ASSERT_FALSE(CorectareRetur::IncarcaRanduriCorectare(bd(), g, Zi5));
    // One row for the issue, whether its Nr2 is Null or empty.
    ASSERT_EQ(g.Randuri(), 9);
    g.SetText(7, 10, QStringLiteral("0"));
    g.SetText(8, 10, QStringLiteral("0"));

    Exec("CREATE TRIGGER refuz BEFORE DELETE ON ReturIesiri WHEN OLD.ReturID = 3 "
         "BEGIN SELECT RAISE(ABORT, 'stergere refuzata'); END");
    EXPECT_FALSE(CorectareRetur::SaveData3(bd(), g, QStringLiteral("x"), Zi5));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("stergere refuzata")));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 4);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM RetPublic"), 4);
    EXPECT_EQ(Marcate(), (QStringList{"100", "101", "102"}));

    // The same on plain rows: the error comes back, nothing is shown from the save.
    d.Mesaje.clear();
    const CorectareRetur::RandCorectat scos{g.ValoareIntreaga(7, 1), g.Text(7, 3), g.Text(7, 4), false};
    const RezultatRetur rez = CorectareRetur::SalveazaCorectare(bd(), Zi5, {scos, {g.ValoareIntreaga(8, 1), {}, g.Text(8, 4), false}});
    EXPECT_FALSE(rez.Salvat);
    ASSERT_EQ(rez.Mesaje.size(), 1u);
    EXPECT_TRUE(rez.Mesaje[0].Text.contains(QStringLiteral("stergere refuzata")));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 4);

    Exec("DROP TRIGGER refuz");
    EXPECT_TRUE(CorectareRetur::SaveData3(bd(), g, QStringLiteral("x"), Zi5));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 1);
    EXPECT_EQ(Marcate(), QStringList{"100"});
}

} // namespace

// ---- A second round of requests for an issue already partly returned ----------------

namespace {

class AlDoileaRetur : public ModuriCerere {
protected:
    const QDate Zi1{2015, 3, 2}, Cerere1{2015, 3, 3}, Zi2{2015, 3, 4}, Cerere2{2015, 3, 5};
    AlDoileaRetur()
    {
        Punct(1, QStringLiteral("P"), 1, 1);
        Publicatie(1, "Gazeta", 1);
        Receptie(1, 1, 123, "", "2.50", Zi1);
        Livrare(20, 1, 1, 123, "", Zi1, 10);
    }
    bool Cere(QDate data)
    {
        const RezultatRetur rez =
            CerereRetur::SalveazaCerere(bd(), data, data.toString(Qt::ISODate), {CerereRetur::RandCerere{7, 1, "123", true}});
        ArataMesajeRetur(rez.Mesaje);  // as the window shows them
        return rez.Salvat;
    }
    qint64 ReturID(QDate data) { return Numar("SELECT ReturID FROM ReturIesiri WHERE DataCerere = ?", {data}); }
    QStringList Legaturi(qint64 returID)
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT ID FROM RetPublic WHERE ReturID = ? ORDER BY ID"), {returID});
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("ID"));
        return l;
    }
    // The operating rows of the point on `data`, then column 6 typed as the window's
    // edit does: the limit applied; returns what the cell holds.
    QString Tasteaza(Grid &g, QDate data, const QString &cantitate)
    {
        g.SetRanduri(1);
        g.SetColoane(11);
        g.SetRanduri(7);
        OperareRetur::IncarcaRanduriOperare(bd(), g, 1, data);
        g.SetText(7, 6, cantitate);
        EditareRetur::LimitaCantitate(g, 7);
        return g.Text(7, 6);
    }
    bool Opereaza(Grid &g, QDate data) { return OperareRetur::SalveazaReturPunct(bd(), g, true, data); }
};

} // namespace

TEST_F(AlDoileaRetur, ThePointReturnsAtMostWhatItReceivedOverAllItsRequests)
{
    // Deliver 10, request, deliver 5, request again, both still pending.
    ASSERT_TRUE(Cere(Cerere1));
    Livrare(21, 1, 1, 123, "", Zi2, 5);
    ASSERT_TRUE(Cere(Cerere2));

    Grid g;
    EXPECT_EQ(Tasteaza(g, Cerere1, QStringLiteral("15")), QStringLiteral("15"));
    ASSERT_TRUE(Opereaza(g, Cerere1));
    // The second request may return nothing more: the grid holds it to 0 and says why.
    d.Mesaje.clear();
    EXPECT_EQ(Tasteaza(g, Cerere2, QStringLiteral("15")), QStringLiteral("0"));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("ATENTIE: Cantitate depasita\n")));
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("\nSe mai pot returna 0 buc.")));

    // The save checks it again from the stored lines: a grid that still holds 15 is
    // refused and nothing is written.
    g.SetText(7, 6, QStringLiteral("15"));
    d.Mesaje.clear();
    EXPECT_FALSE(Opereaza(g, Cerere2));
    EXPECT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(Numar("SELECT Returnat FROM ReturIesiri WHERE ReturID = ?", {ReturID(Cerere2)}), 0);
    EXPECT_LE(Numar("SELECT SUM(CantitateRetur) FROM ReturIesiri WHERE PunctID = 1"),
              Numar("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PunctID = 1"));
}

// The mode 2 save on plain rows: the refusal comes back with its icon, after the
// rollback, for the window to show; nothing is shown from the save.
TEST_F(AlDoileaRetur, ThePlainOperatingSaveGivesItsRefusalBack)
{
    ASSERT_TRUE(Cere(Cerere1));
    Livrare(21, 1, 1, 123, "", Zi2, 5);
    ASSERT_TRUE(Cere(Cerere2));
    d.Mesaje.clear();
    using OperareRetur::RandOperat;
    RezultatRetur rez = OperareRetur::SalveazaOperare(
        bd(), Cerere1, {RandOperat{0, 0, 0, {}, {}}, RandOperat{1, ReturID(Cerere1), 15, QStringLiteral("Gazeta"), QStringLiteral("123")}});
    ASSERT_TRUE(rez.Salvat);
    EXPECT_TRUE(rez.Mesaje.empty());
    rez = OperareRetur::SalveazaOperare(bd(), Cerere2,
                                        {RandOperat{1, 999, 1, QStringLiteral("Gazeta"), QStringLiteral("123")},
                                         RandOperat{1, ReturID(Cerere2), 2, QStringLiteral("Gazeta"), QStringLiteral("123")}});
    EXPECT_FALSE(rez.Salvat);
    ASSERT_EQ(rez.Mesaje.size(), 2u);
    EXPECT_EQ(rez.Mesaje[0], (MesajRetur{QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK}));
    EXPECT_TRUE(rez.Mesaje[1].Text.startsWith(QStringLiteral("ATENTIE: Cantitate depasita\n"))) << rez.Mesaje[1].Text.toStdString();
    EXPECT_EQ(rez.Mesaje[1].Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_EQ(Numar("SELECT Returnat FROM ReturIesiri WHERE ReturID = ?", {ReturID(Cerere2)}), 0);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(AlDoileaRetur, ASecondRequestLinksOnlyTheLinesTheFirstDidNotCoverAndOffersTheRest)
{
    // Deliver 10, request, the point returns 10; deliver 5, request again.
    ASSERT_TRUE(Cere(Cerere1));
    Grid g;
    EXPECT_EQ(Tasteaza(g, Cerere1, QStringLiteral("10")), QStringLiteral("10"));
    ASSERT_TRUE(Opereaza(g, Cerere1));
    Livrare(21, 1, 1, 123, "", Zi2, 5);
    ASSERT_TRUE(Cere(Cerere2));
    EXPECT_EQ(Legaturi(ReturID(Cerere1)), QStringList{"20"});
    EXPECT_EQ(Legaturi(ReturID(Cerere2)), QStringList{"21"});

    d.Mesaje.clear();
    EXPECT_EQ(Tasteaza(g, Cerere2, QStringLiteral("15")), QStringLiteral("5"));
    EXPECT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(Tasteaza(g, Cerere2, QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_TRUE(Opereaza(g, Cerere2));
    EXPECT_EQ(Numar("SELECT SUM(CantitateRetur) FROM ReturIesiri WHERE PunctID = 1"), 15);
}

// One value for one returned copy: an issue received at two prices, the point's line
// delivered at the second; the operating grid shows the price the return note takes.
TEST_F(AlDoileaRetur, TheOperatingGridShowsThePriceOfTheReturnDocuments)
{
    Receptie(2, 1, 123, "", "3", Zi2);
    Livrare(21, 1, 1, 123, "", Zi2, 5);
    ASSERT_TRUE(Cere(Cerere2));
    const std::optional<PretRetur> pret = PretLinieRetur(bd(), ReturID(Cerere2));
    ASSERT_TRUE(pret.has_value());
    EXPECT_EQ(pret->Pret.Pret, Currency::FromDouble(3));
    Grid g;
    EXPECT_EQ(Tasteaza(g, Cerere2, QStringLiteral("4")), QStringLiteral("4"));
    OperareRetur::Recalculeaza(g, 7);
    EXPECT_EQ(g.Text(7, 7), QStringLiteral("3.00"));
    EXPECT_EQ(g.Text(7, 8), QStringLiteral("12.00"));
}

// The operating figures as the rule computes them from the rows as read: a row without
// a stored price is worth 0, a row's value is rounded once to the cent (3 x 0.3333 is
// 1.00, as its return note prints it), the total adds the copies and the rows' values.
TEST(OperareReturValori, RowValuesAndTheTotal)
{
    using OperareRetur::RandValoare;
    const std::vector<RandValoare> randuri{{QStringLiteral("2.5"), 4}, {QString(), 7}, {QStringLiteral("0.3333"), 3}};
    EXPECT_EQ(OperareRetur::ValoareRand(randuri[0]), Currency::FromInt(10));
    EXPECT_EQ(OperareRetur::ValoareRand(randuri[1]), Currency());
    const OperareRetur::TotalOperare t = OperareRetur::Totaluri(randuri);
    EXPECT_EQ(t.Cantitate, 14);
    EXPECT_EQ(OperareRetur::ValoareRand(randuri[2]), Currency::FromInt(1));
    EXPECT_EQ(t.Valoare, Currency::FromInt(11));
}
