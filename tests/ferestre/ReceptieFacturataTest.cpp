// A receipt line that prices an invoiced delivery, typed into by a clerk: a new
// publication, issue number or price is refused as the cell is left with Enter, naming the invoice, and
// the cell shows the line's own value again; saved, the line is unchanged. The receipt
// is opened through the main window's command.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/Grid.h"
#include "receiving/RandAnteReceptie.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/FixturaFerestre.h"
#include "support/TastareGrid.h"
#include "ZiarPrimit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiFacturata(2026, 3, 5);

class ReceptieFacturata : public FixturaFerestre {
protected:
    ReceptieFacturata()
    {
        Globale::LatNrAct = 90;
        Globale::LatPret = 60;
        // Issue 125 of Ziar, 10 copies at 2.50; 4 given to client C1 on note 3, which is
        // on invoice FCL 1001.
        ScrieZiarPrimit(t, kZiFacturata, 10);
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (1, 0, 1, 10, 100)");
        // A second publication of the same supplier, for the line to be moved to.
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
                "VALUES (2, 'Revista', 2, 1, 5, 1, '1111111')");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (1, 0, 2, 10, 100)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (1, 'C1', 'Client Unu', 1, 1, 5)");
        Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'FCL', '1001', 1, 1)");
        Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Facturat, FacturaID) VALUES (3, 'A', 1, 1, 1, 1)");
        t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, "
                                      "Pret, TVA) VALUES (1, 1, 125, '', 1, 3, ?, 4, 2.5, 5)"),
                       {kZiFacturata});
    }
};

} // namespace

TEST_F(ReceptieFacturata, TheNumberAndPriceCellsRefuseWithTheInvoicesName)
{
    using namespace AnteReceptie;
    ContextZiarPrimit(f, 2, kZiFacturata);
    QWidget *w = DeschideActiva(QStringLiteral("frmAnteReceptie"));
    ASSERT_NE(w, nullptr);
    auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
    ASSERT_NE(g, nullptr);

    const struct {
        int coloana;
        const char *tastat, *refuz, *ramas;
    } cazuri[] = {
        {ColNr, "126\n", "Numarul din randul 7 nu poate fi schimbat: factura FCL 1001 isi ia pretul din el.", "125"},
        {ColPublicatie, "Revista\n", "Numarul din randul 7 nu poate fi schimbat: factura FCL 1001 isi ia pretul din el.",
         "Ziar"},
        {ColPret, "3\n", "Pretul din randul 7 nu poate fi schimbat: factura FCL 1001 isi ia pretul din el.", "2.50"},
        {ColCotaTVA, "9\n", "Pretul din randul 7 nu poate fi schimbat: factura FCL 1001 isi ia pretul din el.", "5"},
    };
    for (const auto &c : cazuri) {
        SCOPED_TRACE(c.tastat);
        d.Mesaje.clear();
        ClicPeCelula(*g, 7, c.coloana);
        TasteazaInGrid(*g, QString::fromLatin1(c.tastat));
        EXPECT_EQ(d.TexteMesaje(), QStringList{QString::fromLatin1(c.refuz)});
        EXPECT_EQ(g->Text(7, c.coloana), QString::fromLatin1(c.ramas));
        EXPECT_EQ(g->Text(7, ColPublicatieID), QStringLiteral("1"));
    }
    // The quantity is no price: it is taken and saved.
    ClicPeCelula(*g, 7, ColCantitate);
    TasteazaInGrid(*g, QStringLiteral("12\n"));
    d.Mesaje.clear();
    d.RaspunsuriMsg.assign(2, Mesaj::RaspunsYes);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT PublicatieID || ' ' || Nr || ' ' || Pret || ' ' || TVA || ' ' || "
                                                   "CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1"))),
              QStringLiteral("1 125 2.5 5 12"))
        << d.TexteMesaje().join(u'|').toStdString();
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
    w->close();
}
