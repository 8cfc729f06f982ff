// A cell typed but not left: the clerk types into a grid cell and, without Enter or
// Tab, clicks the window's save or closes the window. The window's steps of leaving the
// cell run first, exactly as if the cell had been left, and a value they refuse stops
// the command. Every grid window is opened through the main window's command.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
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
#include <deque>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiNeparasita(2026, 3, 5);

class EditareNeparasita : public FixturaFerestre {
protected:
    EditareNeparasita()
    {
        // The receipt's supplier and purchase-price columns shown, as the options set them.
        Globale::LatNrAct = 90;
        Globale::LatPret = 60;
        // A saved estimated receipt: issue 125 of Ziar (kind 2, shipped: numbered, one
        // quantity, in the client orders), 10 copies from Distrib.
        ScrieZiarPrimit(t, kZiNeparasita, 10);
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (2, 'Presa')");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (1, 0, 1, 10, 100)");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (2, 0, 1, 12, 100)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (1, 'C1', 'Client Unu', 1, 1, 5)");
    }
};

} // namespace

TEST_F(EditareNeparasita, AClickOnSaveOrClosingRunsTheCellLeftStepsFirst)
{
    using namespace AnteReceptie;
    struct Caz {
        const char *nume;
        const char *fereastra;
        int creare;
        int rand, coloana;
        const char *text;
        const char *buton;            // the window's save button; none: the window is closed
        std::deque<int> raspunsuri;   // answers to its questions, in order
        const char *sql;              // the stored value
        qint64 asteptat;
    } cazuri[] = {
        // The typed supplier's name takes its key: the line is Presa's.
        {"receipt supplier, Save", "frmAnteReceptie", 2, 7, ColFurnizor, "Presa", "cmdSave", {},
         "SELECT FurnizorID FROM DetaliiPublicatie WHERE IntrariID = 1", 2},
        {"receipt supplier, closing", "frmAnteReceptie", 2, 7, ColFurnizor, "Presa", nullptr,
         {Mesaj::RaspunsYes, Mesaj::RaspunsYes}, "SELECT FurnizorID FROM DetaliiPublicatie WHERE IntrariID = 1", 2},
        // A wrong issue number is refused with its message and nothing is saved.
        {"receipt number, Save", "frmAnteReceptie", 2, 7, ColNr, "12abc", "cmdSave", {},
         "SELECT Nr FROM DetaliiPublicatie WHERE IntrariID = 1", 125},
        // The client standing orders: the typed quantity is saved.
        {"client orders, Save", "frmComenzi", 0, 4, 5, "7", "cmdSave", {},
         "SELECT Cantitate FROM Comanda WHERE PublicatieID = 1 AND PunctID = 1", 7},
        {"client orders, closing", "frmComenzi", 0, 4, 5, "7", nullptr, {Mesaj::RaspunsYes},
         "SELECT Cantitate FROM Comanda WHERE PublicatieID = 1 AND PunctID = 1", 7},
        // The supplier standing orders.
        {"supplier orders, Save", "frmComandFurn", 3, 4, 5, "7", "cmdSave", {},
         "SELECT Cantitate FROM Comanda WHERE PublicatieID = 1 AND FurnizorID = 1", 7},
        {"supplier orders, closing", "frmComandFurn", 3, 4, 5, "7", nullptr, {Mesaj::RaspunsYes, Mesaj::RaspunsYes},
         "SELECT Cantitate FROM Comanda WHERE PublicatieID = 1 AND FurnizorID = 1", 7},
        // The day's collections: an amount with a decimal comma.
        {"collections, Save", "frmIncasari", 1, 7, 5, "12,5", "cmdSave", {},
         "SELECT CAST(ROUND(SumaIesita * 10) AS INTEGER) FROM Incasari WHERE PunctID = 1", 125},
        {"collections, closing", "frmIncasari", 1, 7, 5, "12,5", nullptr, {Mesaj::RaspunsYes, Mesaj::RaspunsYes},
         "SELECT CAST(ROUND(SumaIesita * 10) AS INTEGER) FROM Incasari WHERE PunctID = 1", 125},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ContextZiarPrimit(f, c.creare, kZiNeparasita);
        d.Mesaje.clear();
        const QString nume = QString::fromLatin1(c.fereastra);
        QWidget *w = DeschideActiva(nume);
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);

        ClicPeCelula(*g, c.rand, c.coloana);
        TasteazaInGrid(*g, QString::fromLatin1(c.text));
        ASSERT_TRUE(g->EditareDeschisa());
        d.RaspunsuriMsg.assign(c.raspunsuri.begin(), c.raspunsuri.end());
        if (c.buton) {
            auto *b = w->findChild<QPushButton *>(QString::fromLatin1(c.buton));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            w->close();
        }
        EXPECT_EQ(VarLong(t.bd().Scalar(QString::fromLatin1(c.sql))), c.asteptat) << d.TexteMesaje().join(u'|').toStdString();
        // Put the stored rows back for the next case and let the window go.
        t.bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET FurnizorID = 1, Nr = 125 WHERE IntrariID = 1"));
        t.bd().Execute(QStringLiteral("DELETE FROM Comanda"));
        t.bd().Execute(QStringLiteral("DELETE FROM Incasari"));
        InchideRamasa(nume);
    }
}

// A refused value stops the command: the receipt's wrong number keeps the cursor in
// its cell with the number's message, and the save does not even ask.
TEST_F(EditareNeparasita, ARefusedValueStopsTheCommandAndKeepsTheCell)
{
    ContextZiarPrimit(f, 2, kZiNeparasita);
    QWidget *w = DeschideActiva(QStringLiteral("frmAnteReceptie"));
    ASSERT_NE(w, nullptr);
    auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
    ASSERT_NE(g, nullptr);
    ClicPeCelula(*g, 7, AnteReceptie::ColNr);
    TasteazaInGrid(*g, QStringLiteral("0"));
    d.Mesaje.clear();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
    ASSERT_EQ(d.Mesaje.size(), 1u) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("Nr revista incorect.")));
    EXPECT_EQ(g->RandActiv(), 7);
    EXPECT_EQ(g->ColoanaActiva(), AnteReceptie::ColNr);
    EXPECT_TRUE(g->EditareNeparasita());
    // Corrected and saved by a click: the number is the one typed.
    ClicPeCelula(*g, 7, AnteReceptie::ColNr);
    TasteazaInGrid(*g, QStringLiteral("126"));
    d.Mesaje.clear();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT Nr FROM DetaliiPublicatie WHERE IntrariID = 1"))), 126)
        << d.TexteMesaje().join(u'|').toStdString();
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
    w->close();
}
