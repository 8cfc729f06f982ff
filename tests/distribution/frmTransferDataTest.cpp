// Moving a day to another date: only the receipt and delivery lines move, in one
// transaction, and the hidden menu item opens the dialog once it is registered.
#include "distribution/TransferData.h"
#include "distribution/frmTransferData.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/Ecran.h"
#include "support/OrdineCasete.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The two days are neighbours, and the fixture also puts a line on the day before kDin, 4 March,
// so a move is seen to take one exact date and not everything up to it.
const QDate kDin(2026, 3, 5);
const QDate kIn(2026, 3, 6);

// Every test starts from the same counts: on kDin two receipt lines and one delivery line, on kIn
// one delivery line, on the day before kDin one receipt line.
class FrmTransferDataTest : public ::testing::Test {
protected:
    FrmTransferDataTest()
    {
        Globale::Reseteaza();
        bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', ?, 1)"), {kDin});
        bd().Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) "
                                    "VALUES (1, 'D1', ?, 1, 1)"),
                     {kDin});
        bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Numar, DesfasuratorID, PunctID, Data) VALUES (1, 5, 1, 11, ?)"), {kDin});
        for (int id : {1, 2}) Receptie(id, kDin);
        Receptie(3, kDin.addDays(-1));
        Livrare(1, kDin);
        Livrare(2, kIn);  // the target day has lines already
    }
    BazaDate &bd() { return t.bd(); }
    // All receipt lines hold the same issue of publication 1, 5 copies, and no price: a test about
    // prices has to set Pret and TVA itself.
    void Receptie(int id, const QDate &zi)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma, Data) "
                                    "VALUES (?, 1, 1, 1, '', 5, ?)"),
                     {id, zi});
    }
    // Both delivery lines hang on note 1 and name the same publication and issue as the receipt
    // lines, so marking that one note as invoiced covers them on both days.
    void Livrare(int id, const QDate &zi)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Data) "
                                    "VALUES (?, 1, 1, 1, '', 11, 1, 2, ?)"),
                     {id, zi});
    }
    // The statement must hold exactly one placeholder, which takes the day.
    qint64 Numar(const char *sql, const QDate &zi)
    {
        return VarLong(bd().Scalar(QString::fromLatin1(sql), {zi}));
    }

    BazaTest t;
    DialoguriScriptate d;
};

TEST_F(FrmTransferDataTest, MovesOnlyTheReceiptAndDeliveryLinesOfTheDay)
{
    frmTransferData w;
    EXPECT_EQ(w.datDataI->Data(), QDate::currentDate());
    EXPECT_EQ(w.dataDataF->Data(), QDate::currentDate());
    w.datDataI->SetData(kDin);
    w.dataDataF->SetData(kIn);
    w.cmdOK->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Transfer efectuat cu succes!")});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kIn), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kDin.addDays(-1)), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kIn), 2);  // merged
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kDin), 0);
    // The headers keep their date.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Receptii WHERE Data = ?", kDin), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Desfasuratoare WHERE Data = ?", kDin), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ActeIesiri WHERE Data = ?", kDin), 1);

    // A date onto itself, or a date without lines: nothing moves, the message shows.
    frmTransferData x;
    x.datDataI->SetData(kIn);
    x.dataDataF->SetData(kIn);
    // The message log belongs to the fixture and not to a dialog, so without clearing it the
    // comparison below would also see the first transfer's message.
    d.Mesaje.clear();
    x.cmdOK->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Transfer efectuat cu succes!")});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kIn), 2);
}

// The day's receipt lines moved onto a day whose invoiced delivery was given out from
// stock would become its first receipt line, so its price: refused, naming the invoice,
// and nothing moves; at the price the invoice reads, the day moves.
TEST_F(FrmTransferDataTest, ADayMovedOntoAnInvoicedDeliveryFromStockKeepsItsPrice)
{
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 2.5, TVA = 5"));
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Pret = 2.5, TVA = 5 WHERE ID = 1"));
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Pret = 2, TVA = 5 WHERE ID = 2"));
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '9', 11, 1)"));
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1"));
    const QString refuz = QStringLiteral("Ziua nu poate fi mutata: factura F 9 isi ia pretul din el.");
    // A refusal comes back as text and not as an exception; an empty text means the day was moved,
    // as the last call of this test shows.
    EXPECT_EQ(TransferaData(bd(), kDin, kIn), refuz);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kDin), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kDin), 1);

    frmTransferData w;
    w.datDataI->SetData(kDin);
    w.dataDataF->SetData(kIn);
    w.cmdOK->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, refuz);
    EXPECT_NE(w.result(), QDialog::Accepted);

    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Pret = 2.5 WHERE ID = 2"));
    EXPECT_EQ(TransferaData(bd(), kDin, kIn), QString());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kIn), 2);
}

TEST_F(FrmTransferDataTest, AFailureShowsTheErrorAndMovesNothing)
{
    bd().Execute(QStringLiteral("CREATE TRIGGER opreste BEFORE UPDATE ON PunctPublicatie BEGIN SELECT RAISE(ABORT, 'oprit'); END"));
    frmTransferData w;
    w.datDataI->SetData(kDin);
    w.dataDataF->SetData(kIn);
    w.cmdOK->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("oprit"))) << d.Mesaje[0].Text.toStdString();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kDin), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kDin), 1);
}

// The move on its own: the delivery lines refused leave the receipt lines where they
// were, and the other way round.
TEST_F(FrmTransferDataTest, TheRuleMovesBothKindsOfLinesOrNeither)
{
    bd().Execute(QStringLiteral("CREATE TRIGGER opreste BEFORE UPDATE ON PunctPublicatie BEGIN SELECT RAISE(ABORT, 'oprit'); END"));
    // Called without the dialog, the failure reaches the caller as an exception; the empty message
    // log at the end shows that the rule itself displays nothing.
    EXPECT_THROW(TransferaData(bd(), kDin, kIn), DbEroare);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kDin), 2);
    bd().Execute(QStringLiteral("DROP TRIGGER opreste"));
    // The same call works on the same connection once the trigger is gone, so the failed attempt
    // must not leave a transaction open.
    TransferaData(bd(), kDin, kIn);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kIn), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = ?", kIn), 2);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmTransferDataTest, TheHiddenMenuItemOpensItOnceRegisteredAndCancelMovesNothing)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    mdiZarn m;
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmTransferData")));
    EXPECT_FALSE(m.mnuTransfDate->isVisible());
    // Its command is enabled: a hidden action only reports it once shown.
    m.mnuTransfDate->setVisible(true);
    EXPECT_TRUE(m.mnuTransfDate->isEnabled());
    // This must be queued before the trigger call, which returns once the modal dialog has closed.
    // The cast is unchecked: it holds because the next modal window is frmTransferData, as the
    // list of opened windows confirms afterwards.
    d.ActiuniModale.push_back([](QDialog &dlg) {
        auto &w = static_cast<frmTransferData &>(dlg);
        // The dates are a pair that would move lines, so the unchanged count is owed to Cancel and
        // not to an empty day.
        w.datDataI->SetData(kDin);
        w.dataDataF->SetData(kIn);
        w.cmdCancel->click();
    });
    m.mnuTransfDate->trigger();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmTransferData")});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?", kDin), 2);
    EXPECT_TRUE(d.Mesaje.empty());

    RegistruFerestre::Sterge(QStringLiteral("frmTransferData"));
    EXPECT_FALSE(m.mnuTransfDate->isEnabled());
    // The registry is static and outlives the test: without registering again, later tests in the
    // process would find the window missing.
    InregistreazaFerestrele();
}

TEST_F(FrmTransferDataTest, FitsTheScreenAndEnterPressesOK)
{
    frmTransferData w;
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(IncapePeEcran(w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    const QStringList ecran = OrdinePeEcran(&w);
    ASSERT_EQ(ecran, (QStringList{"datDataI", "dataDataF", "cmdOK", "cmdCancel"}));
    // Enter in either date presses "&OK", the default button; the focus stays.
    int apasari = 0;
    // Takes the transfer off the button, so Enter can be counted without moving lines or raising a
    // message.
    QObject::disconnect(w.cmdOK, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&apasari] { ++apasari; });
    // A path holding just the starting box means the focus did not move, while the count of 2
    // shows that the button was pressed from each date.
    EXPECT_EQ(DrumCuTasta(&w, w.datDataI, 1, Qt::Key_Return), QStringList{"datDataI"});
    EXPECT_EQ(DrumCuTasta(&w, w.dataDataF, 1, Qt::Key_Return), QStringList{"dataDataF"});
    EXPECT_EQ(apasari, 2);
    w.close();
}

} // namespace
