// The count-list window: its band and points, the list of the first point on
// opening and of the chosen one on OK, the recompute while counting, the print and
// the day's workbook through the frame, and its menu command.
#include "finance/frmInventar.h"
#include "finance/CadruRaport.h"
#include "finance/InventarGrid.h"
#include "finance/Inventar.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/FoaieCalcul.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/Tiparire.h"
#include "FixturaFinante.h"
#include "support/OrdineCasete.h"
#include "support/TextDesenat.h"
#include <map>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Drives the count-list window over a small seeded database and reads the outcome from its grid,
// the recorded dialogs and the workbook it writes. The constructor fills the tables; Deschide then
// builds and loads a window for a fixed day, so a test that changes the data does it before
// Deschide. After that a test types counts, picks a point and presses OK, prints or exports. The
// grid has row 0, six heading rows, the issues from row 7 and five closing rows, with the totals
// two rows below the last issue; the row numbers used here follow from that.
const QDate kZiInventar(2007, 6, 5);

// Both points hold issue 5 of Revista, 10 copies at point 2 and 3 copies at point 1, so a list
// built for the wrong point shows in its numbers.
class Inventar_ : public FixturaFinante {
protected:
    Inventar_()
    {
        // Points, types and publications go in before the receipts and deliveries that name them
        // by ID. Type 8 with AfisDenRetur 1 gives the label "ZZiar", its short name in front; type
        // 9 with 0 gives " Revista", with a blank in that place.
        for (const char *sql : {
                 "INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')",
                 // Listed by Ordonare: Chiosc first, then Depozit.
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip) VALUES (1, 'Depozit', 2, 1)",
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip) VALUES (2, 'Chiosc', 1, 1)",
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (8, 'Ziare', 'Z', 1)",
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (9, 'Reviste', 'R', 0)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (1, 'Ziar', 8, 1)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (2, 'Revista', 9, 1)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (3, 'Acoperit', 9, 1)",
                 // 12/A received twice: the later price 2.5 holds.
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) VALUES (1, 1, 12, 'A', '2007-06-01', 2, 20)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) VALUES (2, 1, 12, 'A', '2007-06-03', 2.5, 20)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) VALUES (3, 2, 5, '', '2007-06-01', 4, 20)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) VALUES (4, 3, 7, '', '2007-06-01', 1, 20)",
                 // The kiosk: Revista 5, Ziar 12/A, and issue 7 covered by a return request.
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (1, 2, 5, '', 2, '2007-06-01', 10, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (2, 1, 12, 'A', 2, '2007-06-03', 6, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (3, 3, 7, '', 2, '2007-06-01', 4, 1)",
                 // The depot: one issue.
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (4, 2, 5, '', 1, '2007-06-01', 3, 0)",
             })
            bd().Execute(QString::fromLatin1(sql));
    }
    // The caller owns the window, so it goes away at the end of the test's scope.
    std::unique_ptr<frmInventar> Deschide()
    {
        auto w = std::make_unique<frmInventar>();
        // Has to be set before Incarca, which builds the heading's date from it. When it is not
        // set, the list carries the current date, as the menu test expects.
        w->Azi = kZiInventar;
        w->Incarca();
        return w;
    }
    // Takes columns c1 to c2, both ends included. In an issue's row, column 1 is the publication's
    // ID, 2 the running number, 3 the label, 4 the issue, 5 the price, 6 the copies entered, 7 the
    // copies counted and 8 the value.
    static QStringList Rand(const Grid &g, int r, int c1 = 2, int c2 = 8)
    {
        QStringList l;
        for (int c = c1; c <= c2; ++c) l << g.Text(r, c);
        return l;
    }
};

} // namespace

TEST_F(Inventar_, OpensOnTheFirstPointAndCountingRecomputes)
{
    auto w = Deschide();
    const Grid &g = *w->Grid;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventar"));
    EXPECT_EQ(w->Picture2->objectName(), QStringLiteral("Picture2"));
    EXPECT_EQ(w->cmdClose->text(), QStringLiteral("Iesire din Inventar"));
    EXPECT_EQ(w->cmdExport->text(), QStringLiteral("Export Excel"));
    EXPECT_EQ(w->txtLuna->text(), QStringLiteral("Iunie"));
    EXPECT_EQ(w->txtAn->text(), QStringLiteral("2007"));
    ASSERT_EQ(w->cboPuncte->count(), 2);
    EXPECT_EQ(w->cboPuncte->itemText(0), QStringLiteral("Chiosc"));
    // The item data is the PunctID, not the position: Chiosc stands first by its Ordonare of 1,
    // although its ID is 2.
    EXPECT_EQ(w->cboPuncte->itemData(0).toInt(), 2);
    EXPECT_EQ(w->cboPuncte->itemData(1).toInt(), 1);
    EXPECT_EQ(w->cboPuncte->currentIndex(), 0);
    EXPECT_FALSE(w->cboPuncte->isEditable());
    EXPECT_EQ(w->cboPuncte->toolTip(), QStringLiteral("Selectati si dati clic pe OK"));
    // Back at 0: whatever raised the hourglass during loading has lowered it again.
    EXPECT_EQ(d.NivelClepsidra, 0);

    // The kiosk's list: two issues (the covered one left out), the heading of the entry.
    EXPECT_EQ(g.Randuri(), 1 + 6 + 2 + 5);
    EXPECT_EQ(g.Text(1, 2), QStringLiteral("Unitatea: Firma Test SRL"));
    EXPECT_EQ(g.Text(2, 6), QStringLiteral("Chiosc"));
    // Day and month are written without leading zeros.
    EXPECT_EQ(g.Text(4, 2), QStringLiteral("Data: 5-6-2007"));
    EXPECT_EQ(g.Text(4, 6), QStringLiteral("Chiosc"));
    EXPECT_EQ(Rand(g, 7, 1), (QStringList{"2", "1", " Revista", "5", "4.00", "10", "", ""}));
    // Nr and Nr2 are joined as 12/A; an empty Nr2, as in the row above, leaves the bare number.
    EXPECT_EQ(Rand(g, 8, 1), (QStringList{"1", "2", "ZZiar", "12/A", "2.50", "6", "", ""}));
    EXPECT_EQ(g.Text(10, 2), QStringLiteral("Total pagina"));

    // Counting: the row's value and both totals follow every edit.
    Grid &e = *w->Grid;
    // 3 x 2.50 = 7.50, and as the only count so far it is also the total.
    ASSERT_TRUE(e.SimuleazaScriere(8, 7, QStringLiteral("3")));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("7.50"));
    EXPECT_EQ(Rand(g, 10, 7), (QStringList{"3", "7.50"}));
    // 2 x 4.00 = 8.00 is added to the 7.50: 5 copies worth 15.50.
    ASSERT_TRUE(e.SimuleazaScriere(7, 7, QStringLiteral("2")));
    EXPECT_EQ(Rand(g, 10, 7), (QStringList{"5", "15.50"}));
    // Erasing a count is accepted and works as zero: the value reads 0.00 instead of going blank
    // again, and the totals fall back to 2 copies and 8.00.
    ASSERT_TRUE(e.SimuleazaScriere(8, 7, QString()));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("0.00"));
    EXPECT_EQ(Rand(g, 10, 7), (QStringList{"2", "8.00"}));
    // Only the issues' counted copies take typing, whole copies only.
    EXPECT_FALSE(e.SimuleazaScriere(7, 5, QStringLiteral("9")));
    // Column 7 is open to typing in the issues' rows, but in row 10 it is the computed total.
    EXPECT_FALSE(e.SimuleazaScriere(10, 7, QStringLiteral("9")));
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("4.00"));
    // The refused edits are silent; no message is shown for them.
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
}

TEST_F(Inventar_, OKBuildsTheChosenPointAndDropsTheCount)
{
    auto w = Deschide();
    // This count has to be gone after OK: the depot's list has a single issue, in row 7.
    ASSERT_TRUE(w->Grid->SimuleazaScriere(8, 7, QStringLiteral("3")));
    // Choosing alone changes nothing; OK builds the chosen point, under the hourglass.
    w->cboPuncte->setCurrentIndex(1);
    EXPECT_EQ(w->Grid->Text(2, 6), QStringLiteral("Chiosc"));
    // Month and year are shown only: what is typed there changes nothing.
    w->txtAn->setText(QStringLiteral("1999"));
    w->cmdOK->click();
    EXPECT_EQ(d.NivelClepsidra, 0);
    const Grid &g = *w->Grid;
    // One issue gives 13 rows, and the totals move up from row 10 to row 9.
    EXPECT_EQ(g.Randuri(), 1 + 6 + 1 + 5);
    EXPECT_EQ(g.Text(2, 6), QStringLiteral("Depozit"));
    EXPECT_EQ(g.Text(4, 2), QStringLiteral("Data: 5-6-2007"));
    EXPECT_EQ(Rand(g, 7, 1), (QStringList{"2", "1", " Revista", "5", "4.00", "3", "", ""}));
    // A freshly built list has blank totals, not 0.00; the first edit fills them.
    EXPECT_EQ(Rand(g, 9, 7), (QStringList{"", ""}));
    // The recompute still follows the new list.
    ASSERT_TRUE(w->Grid->SimuleazaScriere(7, 7, QStringLiteral("3")));
    EXPECT_EQ(Rand(g, 9, 7), (QStringList{"3", "12.00"}));
}

TEST_F(Inventar_, WithoutPointsTheListStaysEmptyAndOKDoesNothing)
{
    // The deliveries stay in their table, but with no point to choose there is nothing to list
    // them under.
    bd().Execute(QStringLiteral("DELETE FROM PuncteLucru"));
    auto w = Deschide();
    EXPECT_EQ(w->cboPuncte->count(), 0);
    // Row 0 alone: without a point not even the heading rows are laid out.
    EXPECT_EQ(w->Grid->Randuri(), 1);
    w->cmdOK->click();
    EXPECT_EQ(w->Grid->Randuri(), 1);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Inventar_, PrintAndTheDaysWorkbookThroughTheFrame)
{
    auto w = Deschide();
    ASSERT_TRUE(w->Grid->SimuleazaScriere(8, 7, QStringLiteral("3")));
    {
        // Nothing hands the recorder to the window; it takes the print jobs while it is alive, and
        // the block ends that before the export starts.
        TiparireInregistrata tip;
        w->cmdPrintPreview->click();
        w->cmdPrint->click();
        ASSERT_EQ(tip.Lucrari.size(), 2u);
        // Lucrari keeps the jobs in the order of the clicks.
        EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Previzualizare);
        EXPECT_EQ(tip.Lucrari[1].Mod, TiparireInregistrata::CuAlegere);
    }
    // "Export Excel" fills the template into the documents folder (else home), no
    // save dialog, and opens the workbook with the desktop's program.
    const QString tinta = QDir(Inventar::DosarExport()).filePath(QStringLiteral("Inventar_5Iunie2007.xlsx"));
    // The export writes a real file, so its path is checked to lie under the fixture's Home()
    // before the click.
    EXPECT_TRUE(tinta.startsWith(Home()));
    w->cmdExport->click();
    EXPECT_TRUE(d.CereriSalvare.empty());
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    ASSERT_EQ(d.Deschise, QStringList{tinta});
    QString eroare;
    const auto f = FoaieCalcul::Citeste(tinta, &eroare);
    ASSERT_TRUE(f) << eroare.toStdString();
    // FoaieCalcul counts rows and columns from 0, so each index is one less than in the grid: (1,
    // 5) here is (2, 6) there.
    EXPECT_EQ(f->Text(1, 5), QStringLiteral("Chiosc"));
    EXPECT_EQ(f->Text(6, 1), QStringLiteral("1"));
    EXPECT_EQ(f->Text(7, 1), QStringLiteral("2"));
    EXPECT_EQ(f->Text(7, 2), QStringLiteral("ZZiar"));
    EXPECT_EQ(f->Text(7, 6), QStringLiteral("3"));
    // The value is exported as a formula, not as the 7.50 shown in the grid. FormulaValoare takes
    // the row number as the spreadsheet shows it, 8 for index 7.
    EXPECT_EQ(f->Formula(7, 7), Inventar::FormulaValoare(8));
    // Index (9, 6) is cell G10, the total of the counts; G7 and G8 are the two issues' counts.
    EXPECT_EQ(f->Formula(9, 6), QStringLiteral("=SUM(G7:G8)"));
    // Still open in the spreadsheet program: refused, the open workbook left alone.
    QFile blocare(Inventar::BlocareFoaie(tinta));
    // The lock counts by being there: the file is created empty and closed again before the export
    // is tried.
    ASSERT_TRUE(blocare.open(QIODevice::WriteOnly));
    blocare.close();
    // A refused export returns an empty path.
    EXPECT_EQ(w->ExportaInventar(), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Inchideti inventarul deschis anterior!"));
    // Still the single entry of the first export.
    EXPECT_EQ(d.Deschise.size(), 1);
}

TEST_F(Inventar_, TwoPointsOfOneDayKeepTheirOwnWorkbooks)
{
    // With DenScurta filled, the short name becomes part of the file name; the test above leaves
    // it out and gets Inventar_5Iunie2007.xlsx.
    bd().Execute(QStringLiteral("UPDATE PuncteLucru SET DenScurta = CASE PunctID WHEN 1 THEN 'DEP' ELSE 'CH' END"));
    auto w = Deschide();  // the kiosk's list
    ASSERT_TRUE(w->Grid->SimuleazaScriere(8, 7, QStringLiteral("3")));
    const QString chiosc = w->ExportaInventar();
    EXPECT_EQ(QFileInfo(chiosc).fileName(), QStringLiteral("Inventar_CH_5Iunie2007.xlsx"));
    // The depot's list, the same day: its own workbook; the kiosk's count stays on disk.
    w->cboPuncte->setCurrentIndex(w->cboPuncte->findText(QStringLiteral("Depozit")));
    w->cmdOK->click();
    const QString depozit = w->ExportaInventar();
    EXPECT_EQ(QFileInfo(depozit).fileName(), QStringLiteral("Inventar_DEP_5Iunie2007.xlsx"));
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    // Read only after the depot's export, to see that the second workbook did not replace the
    // first.
    const auto f = FoaieCalcul::Citeste(chiosc);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text(1, 5), QStringLiteral("Chiosc"));
    EXPECT_EQ(f->Text(7, 6), QStringLiteral("3"));
    // The kiosk's again: asked first; No keeps the counts.
    w->cboPuncte->setCurrentIndex(w->cboPuncte->findText(QStringLiteral("Chiosc")));
    w->cmdOK->click();
    // The answer is queued before the call, because the question is asked and answered inside it.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    EXPECT_EQ(w->ExportaInventar(), QString());
    EXPECT_EQ(d.TexteMesaje(), QStringList{Inventar::IntrebareInlocuire(chiosc)});
    // The rebuilt kiosk list has blank counts, so a replacement would have lost this 3.
    EXPECT_EQ(FoaieCalcul::Citeste(chiosc)->Text(7, 6), QStringLiteral("3"));
}

TEST_F(Inventar_, TheMenuCommandIsEnabledAndOpensOneWindow)
{
    // The do-nothing handler stays in place for as long as the main window exists; it is taken out
    // after the inner block has destroyed that window.
    SetTerminare([](int) {});
    // Comes before RegistruFerestre::Deschide, which is asked for the window by name.
    InregistreazaFerestrele();
    {
        mdiZarn m;
        EXPECT_TRUE(m.mnuInventar->isEnabled());
        EXPECT_EQ(m.mnuInventar->text(), QStringLiteral("Genereaza Inventar..."));
    }
    SetTerminare(nullptr);
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmInventar"), f));
    auto *w = qobject_cast<frmInventar *>(f.Copil(QStringLiteral("frmInventar")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Grid->Text(2, 6), QStringLiteral("Chiosc"));
    EXPECT_EQ(w->Grid->Text(4, 2), Inventar::TextData(QDate::currentDate()));
    RegistruFerestre::Deschide(QStringLiteral("frmInventar"), f);
    // The second request brings the open window forward, and the pointer below is still the same
    // one.
    EXPECT_EQ(f.AduseInFata, 1);
    EXPECT_EQ(f.Copil(QStringLiteral("frmInventar")), w);
    // Tab goes along the band from left to right.
    w->show();
    // Four presses of Tab starting from txtLuna; the starting box is not part of the returned
    // path.
    EXPECT_EQ(DrumCuTasta(w, w->txtLuna, 4, Qt::Key_Tab),
              (QStringList{"txtAn", "cboPuncte", "cmdOK", "cmdPrintPreview"}));
    w->close();
    // Closing leaves the deletion as a posted event, and no event loop runs here to deliver it.
    // Sending it by hand destroys the window before the fixture goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The count list as the clerk counts on it: every column on the sheet's width, with
// large prices and counts; "Nr crt" as narrow as its numbers; prices with two decimals.
TEST_F(Inventar_, ThePrintedListHasEveryColumnOnTheSheetsWidth)
{
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 4999.99 WHERE IntrariID = 3"));
    // Keeps the received quantity equal to what the points hold: 99999 at the kiosk plus 3 at the
    // depot.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 100002 WHERE IntrariID = 3"));
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET Cantitate = 99999 WHERE ID = 1"));
    auto w = Deschide();
    // 9999999 x 4999.99 = 49999895000.01, the wide value looked for at the end.
    ASSERT_TRUE(w->Grid->SimuleazaScriere(7, 7, QStringLiteral("9999999")));
    TiparireInregistrata tip;
    tip.DeseneazaImagini = false;
    std::vector<LucrareDesenata> lucrari;
    // Connected before the click, since the texts are gathered while the job is drawn.
    InregistreazaTexte(tip, lucrari);
    w->cmdPrint->click();
    ASSERT_EQ(lucrari.size(), 1u);
    const LucrareDesenata &l = lucrari[0];
    ASSERT_EQ(l.Pagini.size(), 1u);
    QString afara;
    EXPECT_TRUE(l.PeLatimeaHartiei(&afara)) << afara.toStdString();
    std::map<QString, double> x;
    // emplace keeps the first position of a text that occurs more than once, so a later repeat
    // does not move a caption.
    for (const BucataText &b : l.Pagini[0]) x.emplace(b.Text.trimmed(), b.Loc.x());
    for (const char *t : {"Nr crt", "Publicatie", "Nr", "Pret unitar", "Cant. Intrat", "Cant. Inventar", "Valoare"})
        EXPECT_TRUE(x.count(QString::fromLatin1(t))) << t;
    // "Publicatie" starts within 15 mm of "Nr crt".
    ASSERT_TRUE(x.count(QStringLiteral("Nr crt")) && x.count(QStringLiteral("Publicatie")));
    // At 96 units and 25.4 mm to the inch, 15 mm is about 56.7 units. The assertion before this
    // matters: reading a missing key with [] would insert 0 and make the distance meaningless.
    EXPECT_LT(x[QStringLiteral("Publicatie")] - x[QStringLiteral("Nr crt")], 15 * 96 / 25.4);
    for (const char *t : {"4999.99", "2.50", "49999895000.01", "Numele si prenumele", "Total pagina"}) EXPECT_TRUE(l.Text(0).contains(QString::fromLatin1(t))) << t;
}
