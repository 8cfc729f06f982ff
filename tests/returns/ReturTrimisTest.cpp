// What went back to a supplier, or onto a return invoice, stays so: a point's return
// goes no lower than what of it was sent back, the supplier returns count what is left
// to send in copies, copies returned after every receipt line went back can still be
// sent, and a line of an invoiced return document keeps its copies. Driven through the
// returns window in its modes 2, 3, 11 and 12, as the clerk works it.
#include "ReturComun.h"

#include "foundation/StocPublicatii.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ComboMulti.h"
#include "returns/CopiiRetur.h"
#include "returns/CorectareRetur.h"
#include "returns/ReturFurnizor.h"
#include "support/StocVerificat.h"
#include "support/TastareGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "support/AfisareQString.h"

namespace {

const QString kNemodificabila = QStringLiteral("Aceasta celula nu se poate modifica.");

// Issue 5 of "Gazeta" (9 % VAT, supplier 1, 10 % commission): 10 copies received on
// 1 March 2015 at 2.50, 5 delivered to P1 and 5 to P2; the request of 5 March asks
// both back (P1 returned 4, P2 not operated yet). A depot exists.
class ReturTrimis : public ReturFixture {
protected:
    const QDate Cerere{2015, 3, 5}, Zi1{2015, 3, 10}, Zi2{2015, 3, 14};
    ReturTrimis()
    {
        Globale::Furn = 1;
        Exec("UPDATE TipPublicatii SET AfisDenRetur = 0 WHERE TipID = 1");
        Furnizor(1, QStringLiteral("Furnizor"));
        Punct(1, QStringLiteral("P1"), 1, 1);
        Punct(2, QStringLiteral("P2"), 2, 1);
        Punct(9, QStringLiteral("Depozit"), 9, 2);
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES (1, 'Gazeta', 1, 9, 1)");
        Exec("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) "
             "VALUES (1, 1, '2000-01-01', '2100-01-01', 10)");
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, TVA) "
             "VALUES (10, 1, 1, 5, '', 1, '2015-03-01', 2.5, 10, 9)");
        for (int p : {1, 2})
            Exec("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
                 "CerutLaRetur) VALUES (?, 1, 1, 5, '', ?, 1, '2015-03-01', 5, 2.5, 9, 1)",
                 {99 + p, p});
        Exec("INSERT INTO Reture (ID, Denumire, Data) VALUES (1, 'R5', '2015-03-05')");
        Linie(1, 1, 4);
        Linie(2, 2, 0);
        StocPublicatii::Reconstruieste(bd());
    }
    ~ReturTrimis() override { Globale::Furn = 0; }

    void Exec(const char *sql, const QVariantList &p = {}) { bd().Execute(QString::fromUtf8(sql), p); }
    qint64 Numar(const char *sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(QString::fromUtf8(sql), p)); }
    void Linie(int returID, int punct, int cantitate)
    {
        Exec("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, Returnat) "
             "VALUES (?, 1, 1, 5, '', ?, '2015-03-05', ?, ?)",
             {returID, punct, cantitate, cantitate > 0 ? 1 : 0});
        Exec("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {returID, 99 + punct});
    }
    qint64 Returnat(int returID) { return Numar("SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = ?", {returID}); }
    qint64 Trimis() { return CopiiRetur::CopiiEditie(bd(), 1, 5, QStringLiteral("")).Trimise; }

    // Mode 11 on `zi`: the row ticked, `cantitate` typed first when given, saved.
    frmRetur &Trimite(const QDate &zi, const QString &cantitate = {})
    {
        frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
        Grid &g = *w.Grid;
        EXPECT_EQ(g.Text(7, 1), QStringLiteral("1"));
        if (!cantitate.isEmpty()) EXPECT_TRUE(g.SimuleazaScriere(7, 6, cantitate));
        EXPECT_TRUE(g.SimuleazaBifare(7, 11));
        w.txtDenumire->setText(QStringLiteral("Retur furnizor"));
        EXPECT_TRUE(w.SalveazaModul()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
        return w;
    }
    // Mode 2 for a point on the request date, a document kind chosen.
    frmRetur &Opereaza(int punct)
    {
        frmRetur &w = Deschide(ModRetur::Operare, Cerere);
        w.cboPuncte->SetListIndex(punct - 1);
        EXPECT_TRUE(w.cmdOK_Click());
        w.cboTipAct->addItem(QStringLiteral("Formular"), 7);
        w.cboTipAct->setCurrentIndex(0);
        return w;
    }
};

// A point returns 4 and the 4 go to the supplier: its return can no longer drop below
// 4, in the grid or past it, nor its line be taken out by the request's correction;
// once another point returns 3, it may drop to 1.
TEST_F(ReturTrimis, APointsReturnGoesNoLowerThanWhatOfItWasSentBack)
{
    Trimite(Zi1);
    ASSERT_EQ(Trimis(), 4);
    {
        frmRetur &w = Opereaza(1);
        Grid &g = *w.Grid;
        ASSERT_EQ(g.Text(7, 6), QStringLiteral("4"));
        for (const char *tastat : {"0", "2"}) {
            d.Mesaje.clear();
            EXPECT_TRUE(g.SimuleazaScriere(7, 6, QString::fromLatin1(tastat)));
            EXPECT_EQ(d.TexteMesaje(), QStringList{CopiiRetur::MesajSubTrimis(QStringLiteral(" Gazeta"), QStringLiteral("5"), 4)})
                << tastat;
            EXPECT_EQ(g.Text(7, 6), QStringLiteral("4")) << tastat;
            EXPECT_EQ(g.Text(8, 6), QStringLiteral("4")) << "the total row follows the quantity put back";
        }
        // More is taken as before.
        d.Mesaje.clear();
        EXPECT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("5")));
        EXPECT_TRUE(d.Mesaje.empty());
        // Past the grid (a cell set without its checks): the save refuses the whole of it.
        g.SetText(7, 6, QString());
        EXPECT_FALSE(w.SalveazaModul());
        EXPECT_EQ(d.TexteMesaje(), QStringList{CopiiRetur::MesajSubTrimis(QStringLiteral(" Gazeta"), QStringLiteral("5"), 4)});
        EXPECT_EQ(Returnat(1), 4);
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w.close();
    }
    // The request's correction cannot take the issue out either.
    {
        frmRetur &w = Deschide(ModRetur::Corectare, Cerere);
        Grid &g = *w.Grid;
        ASSERT_EQ(g.Text(7, 1), QStringLiteral("1"));
        EXPECT_TRUE(g.SimuleazaBifare(7, 10));
        w.txtDenumire->setText(QStringLiteral("Corectie"));
        d.Mesaje.clear();
        EXPECT_FALSE(w.SalveazaModul());
        EXPECT_EQ(d.TexteMesaje(), QStringList{"Publicatia  Gazeta nr. 5 nu poate fi scoasa din retur: furnizorului i s-au trimis "
                                               "deja 4 buc. din returul punctelor."});
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w.close();
    }
    // P2 returns 3: P1 may now go down to 1, and no further.
    {
        frmRetur &w = Opereaza(2);
        EXPECT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("3")));
        EXPECT_TRUE(w.SalveazaModul());
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w.close();
    }
    frmRetur &w = Opereaza(1);
    Grid &g = *w.Grid;
    d.Mesaje.clear();
    EXPECT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("0")));
    EXPECT_EQ(d.TexteMesaje(), QStringList{CopiiRetur::MesajSubTrimis(QStringLiteral(" Gazeta"), QStringLiteral("5"), 1)});
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("1"));
    d.Mesaje.clear();
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Returnat(1), 1);
    EXPECT_LE(Trimis(), Returnat(1) + Returnat(2));
    EXPECT_TRUE(StocLaZi(bd()));
}

// A second return to the supplier offers what is left in copies: the points returned
// 4 + 6, the first return sent 7, the second offers and sends 3, a third has nothing.
TEST_F(ReturTrimis, ASecondRoundOffersTheCopiesNotYetSentWhateverLinesTheyAreOn)
{
    Exec("UPDATE ReturIesiri SET CantitateRetur = 6, Returnat = 1 WHERE ReturID = 2");
    StocPublicatii::Reconstruieste(bd());
    {
        frmRetur &w = Trimite(Zi1, QStringLiteral("7"));
        EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("7"));
    }
    ASSERT_EQ(Trimis(), 7);
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, Zi2);
    Grid &g = *w.Grid;
    ASSERT_FALSE(w.FaraDate);
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
    // No more than that goes.
    d.Mesaje.clear();
    EXPECT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("5")));
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
    EXPECT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(g.SimuleazaBifare(7, 11));
    w.txtDenumire->setText(QStringLiteral("Retur 2"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Trimis(), 10);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_TRUE(Deschide(ModRetur::GenerareFurnizor, QDate(2015, 3, 20)).FaraDate);
}

// Mode 12 may raise what went back only by what the points returned and no return
// sent yet: 4 returned, 4 sent, 6 typed is held to 4; once P2 returns 2, 6 is taken.
TEST_F(ReturTrimis, TheViewOfASupplierReturnSendsNoMoreThanWasReturnedAndNotYetSent)
{
    Trimite(Zi1);
    {
        frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, Zi1);
        Grid &g = *w.Grid;
        ASSERT_EQ(g.Text(7, 6), QStringLiteral("4"));
        d.Mesaje.clear();
        g.SetText(7, 6, QStringLiteral("6"));
        emit g.DupaEditare(7, 6);
        EXPECT_EQ(g.Text(7, 6), QStringLiteral("4"));
        EXPECT_EQ(d.Mesaje.size(), 1u);
        // Past the grid: refused by the save, nothing written.
        w.txtDenumire->setText(QStringLiteral("Corectie"));
        g.SetText(7, 6, QStringLiteral("6"));
        d.Mesaje.clear();
        EXPECT_FALSE(w.SalveazaModul());
        EXPECT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(Trimis(), 4);
    }
    Exec("UPDATE ReturIesiri SET CantitateRetur = 2, Returnat = 1 WHERE ReturID = 2");
    StocPublicatii::Reconstruieste(bd());
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, Zi1);
    Grid &g = *w.Grid;
    g.SetText(7, 6, QStringLiteral("6"));
    emit g.DupaEditare(7, 6);
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("6"));
    w.txtDenumire->setText(QStringLiteral("Corectie"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Trimis(), 6);
    EXPECT_TRUE(StocLaZi(bd()));
}

// Copies returned after every receipt line of the issue went back: the supplier return
// lists them at the latest receipt line's price and sends them as a return of their
// own date; the first return keeps its date and copies; the view of each date shows
// its own, and the later one can be corrected within what was returned.
TEST_F(ReturTrimis, CopiesReturnedAfterTheSupplierReturnAreSentBackAtTheLatestPrice)
{
    Trimite(Zi1);
    Exec("UPDATE ReturIesiri SET CantitateRetur = 3, Returnat = 1 WHERE ReturID = 2");
    StocPublicatii::Reconstruieste(bd());
    ASSERT_EQ(StocPastrat(bd(), 1, 5), 3);
    {
        frmRetur &w = Deschide(ModRetur::GenerareFurnizor, Zi2);
        Grid &g = *w.Grid;
        ASSERT_FALSE(w.FaraDate);
        EXPECT_EQ(RandGrid(g, 7).mid(2, 7), (QStringList{" Gazeta", "5", "10", "3", "", "2.50", "6.88"}));
        EXPECT_TRUE(g.SimuleazaBifare(7, 11));
        w.txtDenumire->setText(QStringLiteral("Retur tarziu"));
        d.Mesaje.clear();
        EXPECT_TRUE(w.SalveazaModul());
        EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Trimis(), 7);
    EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT Returnat || ':' || DataRetur || ':' || CantitateReturSuma FROM "
                                                 "DetaliiPublicatie WHERE IntrariID = 10"))),
              QStringLiteral("1:2015-03-10:4"));
    EXPECT_EQ(StocPastrat(bd(), 1, 5), 0);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_TRUE(Deschide(ModRetur::GenerareFurnizor, QDate(2015, 3, 20)).Grid->Text(7, 1).isEmpty());

    // Each date's view shows what went back that day.
    EXPECT_EQ(Deschide(ModRetur::VizualizareFurnizor, Zi1).Grid->Text(7, 6), QStringLiteral("4"));
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, Zi2);
    Grid &g = *w.Grid;
    ASSERT_FALSE(w.FaraDate);
    EXPECT_EQ(RandGrid(g, 7).mid(2, 4), (QStringList{" Gazeta (2.50)", "5", "10", "3"}));
    g.SetText(7, 6, QStringLiteral("5"));
    emit g.DupaEditare(7, 6);
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
    g.SetText(7, 6, QStringLiteral("2"));
    emit g.DupaEditare(7, 6);
    w.txtDenumire->setText(QStringLiteral("Corectie"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Trimis(), 6);
    EXPECT_TRUE(StocLaZi(bd()));
}

// A line on a return document already in a return invoice keeps its copies: its cell
// takes no typing, a value set past the grid is refused by the save, the correction
// cannot take it out. A document not invoiced leaves the line as free as any.
TEST_F(ReturTrimis, ALineOfAnInvoicedReturnDocumentKeepsItsCopies)
{
    Exec("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat, FacturaID) VALUES (1, 'RC', 1, '2015-03-06', 1, 1, 7)");
    Exec("UPDATE ReturIesiri SET ActID = 1 WHERE ReturID = 1");
    {
        frmRetur &w = Opereaza(1);
        Grid &g = *w.Grid;
        ASSERT_EQ(g.Text(7, 6), QStringLiteral("4"));
        EXPECT_TRUE(g.EsteBlocata(7, 6));
        EXPECT_FALSE(g.SimuleazaScriere(7, 6, QStringLiteral("2")));
        EXPECT_EQ(g.Text(7, 6), QStringLiteral("4"));
        // Unchanged, the save passes it over.
        d.Mesaje.clear();
        EXPECT_TRUE(w.SalveazaModul());
        EXPECT_TRUE(d.Mesaje.empty());
        for (const char *pus : {"", "0", "6"}) {
            g.SetText(7, 6, QString::fromLatin1(pus));
            d.Mesaje.clear();
            EXPECT_FALSE(w.SalveazaModul()) << pus;
            EXPECT_EQ(d.TexteMesaje(), QStringList{CopiiRetur::MesajLinieFacturata(QStringLiteral(" Gazeta"), QStringLiteral("5"))})
                << pus;
            EXPECT_EQ(Returnat(1), 4) << pus;
        }
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w.close();
    }
    {
        frmRetur &w = Deschide(ModRetur::Corectare, Cerere);
        EXPECT_TRUE(w.Grid->SimuleazaBifare(7, 10));
        w.txtDenumire->setText(QStringLiteral("Corectie"));
        d.Mesaje.clear();
        EXPECT_FALSE(w.SalveazaModul());
        EXPECT_EQ(d.TexteMesaje(), QStringList{"Publicatia  Gazeta nr. 5 nu poate fi scoasa din retur: returul ei este pe un act "
                                               "de retur facturat."});
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w.close();
    }
    // Not invoiced: typed and saved as any line.
    Exec("UPDATE ActeRetur SET Facturat = 0, FacturaID = NULL");
    frmRetur &w = Opereaza(1);
    EXPECT_FALSE(w.Grid->EsteBlocata(7, 6));
    EXPECT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("2")));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Returnat(1), 2);
}

// The supplier return's total rows: a zero commission reads "0.00", every amount with
// two decimals; large sums show whole; publications without a commission of the
// supplier are named once, with the command that fills them.
TEST_F(ReturTrimis, TheSupplierTotalsReadWholeAndAMissingCommissionIsToldOnce)
{
    Exec("UPDATE ComisioaneFurnizori SET Comision = 0");
    Exec("UPDATE DetaliiPublicatie SET Pret = 12550");
    Trimite(Zi1);
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, Zi1);
    Grid &g = *w.Grid;
    const int n = g.Randuri();
    ASSERT_EQ(g.Text(n - 3, 3), QStringLiteral("COMISION"));
    EXPECT_EQ(RandGrid(g, n - 3).mid(7, 3), (QStringList{"0.00", "0.00", " = 0.00"}));
    EXPECT_EQ(RandGrid(g, n - 4).mid(7, 3), (QStringList{"46055.05", "4144.95", " = 50200.00"}));
    for (int r = n - 4; r < n; ++r)
        for (int c = 8; c <= 10; ++c)
            EXPECT_GE(g.LatimeColoana(c), g.LatimeNecesara(c, {r})) << "row " << r << ", column " << c << ": " << g.Text(r, c).toStdString();
    // A retyped quantity keeps the zero commission as "0.00".
    g.SetText(7, 6, QStringLiteral("3"));
    emit g.DupaEditare(7, 6);
    EXPECT_EQ(RandGrid(g, n - 3).mid(7, 3), (QStringList{"0.00", "0.00", " = 0.00"}));
    EXPECT_EQ(g.Text(n - 4, 10), QStringLiteral(" = 37650.00"));
    EXPECT_GE(g.LatimeColoana(10), g.LatimeNecesara(10, {n - 4}));

    Exec("DELETE FROM ComisioaneFurnizori");
    for (quint8 mod : {ModRetur::VizualizareFurnizor, ModRetur::GenerareFurnizor}) {
        if (mod == ModRetur::GenerareFurnizor) Exec("UPDATE ReturIesiri SET CantitateRetur = 5, Returnat = 1 WHERE ReturID = 2");
        d.Mesaje.clear();
        frmRetur &x = Deschide(mod, Zi1);
        ASSERT_FALSE(x.FaraDate) << int(mod);
        EXPECT_EQ(d.TexteMesaje(), QStringList{ReturFurnizor::MesajComisionLipsa({QStringLiteral("Gazeta")})}) << int(mod);
    }
    EXPECT_EQ(ReturFurnizor::MesajComisionLipsa({QStringLiteral("Gazeta"), QStringLiteral("Sport")}),
              QStringLiteral("Furnizorul nu are comision pentru: Gazeta, Sport.\nReturul le socoteste cu comision 0. Comisioanele "
                             "lipsa se completeaza din \"Mentenanta...\" > \"Corectare comisioane\"."));
}

// "Operare Retur..." from the main window's menu: the clerk clicks the first "Retur"
// cell and types 100 Enter 20 Enter; Enter goes down the column, both quantities stay
// and are saved.
TEST_F(ReturTrimis, EnterInThePointReturnsGridGoesDownTheColumn)
{
    const QDate azi = QDate::currentDate();
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES (2, 'Revista', 1, 9, 1)");
    for (int pub : {1, 2}) {
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
             "VALUES (?, ?, 77, '', ?, 2.5, 9, 200)",
             {200 + pub, pub, azi});
        Exec("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA) "
             "VALUES (?, 1, ?, 77, '', 1, 1, ?, 200, 2.5, 9)",
             {200 + pub, pub, azi});
        Exec("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere) VALUES (?, 1, ?, 77, '', 1, ?)",
             {10 + pub, pub, azi});
        Exec("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {10 + pub, 200 + pub});
    }
    Exec("INSERT INTO DateFirma (Denumire) VALUES ('Firma')");
    InregistreazaFerestrele();
    mdiZarn m;
    m.show();
    m.mnuModifRetur->trigger();
    auto *w = m.findChild<frmRetur *>();
    ASSERT_NE(w, nullptr);
    Grid &g = *w->Grid;
    ASSERT_EQ(g.Text(7, 1), QStringLiteral("1"));
    ASSERT_EQ(g.Text(8, 1), QStringLiteral("2"));
    d.Mesaje.clear();
    ClicPeCelula(g, 7, 6);
    TasteazaInGrid(g, QStringLiteral("100\n20\n"));
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("100"));
    EXPECT_EQ(g.Text(8, 6), QStringLiteral("20"));
    if (w->cboTipAct->count() == 0) w->cboTipAct->addItem(QStringLiteral("Formular"), 7);
    w->cboTipAct->setCurrentIndex(0);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave->click();
    EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT group_concat(CantitateRetur, ',') FROM (SELECT CantitateRetur FROM "
                                                 "ReturIesiri WHERE ReturID > 10 ORDER BY ReturID)"))),
              QStringLiteral("100,20"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    RegistruFerestre::Sterge(QStringLiteral("frmReturOperare"));
}

} // namespace
