// Every window of the program, opened on a small fresh database as its users open
// it: the caption in its title bar is exactly its own (no program name appended) and,
// frame and title bar included, it fits a 1366 x 768 screen with a desktop panel.
#include "distribution/frmDesfAdd.h"
#include "distribution/frmDesfas.h"
#include "distribution/frmDesfasurator.h"
#include "distribution/frmFluturasi.h"
#include "distribution/frmTransferData.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmAvize3.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmListaFacturiCl.h"
#include "documents/frmPrintFact.h"
#include "finance/frmInventar.h"
#include "finance/frmRapoarte.h"
#include "finance/frmRapoarte2.h"
#include "documents/frmPrintFactura.h"
#include "returns/frmAvizeRetur.h"
#include "returns/frmTransferFurn.h"
#include "returns/frmTransferGen.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmFacturiRetur.h"
#include "returns/frmListaFacturiRetur.h"
#include "returns/frmPrintFacturaRetur.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "foundation/frmActe.h"
#include "foundation/frmModificare.h"
#include "foundation/frmParola.h"
#include "mainwindow/IdentitateProgram.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmArhivare.h"
#include "mainwindow/frmDateFirma.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmOptiuni.h"
#include "mainwindow/mdiZarn.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmAddFurnizori.h"
#include "partners/frmAddIntocmit.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmAddSoferi.h"
#include "partners/frmAddVanzator.h"
#include "partners/frmFurnizori.h"
#include "partners/frmIntocmit.h"
#include "partners/frmPLucru.h"
#include "partners/frmSelVanzator.h"
#include "partners/frmSoferi.h"
#include "partners/frmTrasee.h"
#include "partners/frmVanzator.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/ListView.h"
#include "publications/frmAdPublicatii.h"
#include "publications/frmAddFurnComis.h"
#include "publications/frmComision.h"
#include "publications/frmCorectNr.h"
#include "publications/frmDefComis.h"
#include "publications/frmPublic.h"
#include "publications/frmPublicatii.h"
#include "returns/frmAddRetur.h"
#include "returns/frmRetur.h"
#include "returns/frmTransfer.h"
#include "mainwindow/LegareFerestre.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/Ecran.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
#include "support/AfisareQString.h"

namespace {

// An opener of the publication dialog, as the catalogue is.
struct DeschizatorPublicatie : ApelantPublicatie {
    // The test fills Rec before a dialog opens. RecDialog hands out a reference, not a copy, so
    // the row that AdaugaSiModifica finds with FindFirst is still the current one when RecDialog
    // is next called on this opener.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
};

// Adds nothing to ApelantComision: its defaults are enough for the one window that needs this
// opener.
struct DeschizatorComision : ApelantComision {};

// GoogleTest builds a new fixture for each TEST_F, so rows that one test inserts or deletes do not
// reach the next. A test sets a window's public fields, hands it to Modal or opens it by name
// through RegistruFerestre, and Verifica judges it while it is visible. The member d holds the
// script: answers to message boxes in RaspunsuriMsg, and actions to run on open modal windows in
// ActiuniModale.
class Ferestre : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    Ferestre()
    {
        // The members t and d are declared further down but are already built here, because a
        // constructor's body runs after the members' initialization. That is why t.Dosar() and
        // Executa can be used.
        StabilesteIdentitateaProgramului();
        Globale::Reseteaza();
        // Set after Reseteaza, so that the path to the test's own folder stays whatever the reset
        // does to the globals.
        Globale::CaleBD = t.Dosar();
        // An empty handler, so that a request to end the program does nothing through it while a
        // test runs. The destructor sets it back to nullptr.
        SetTerminare([](int) {});

        // One row of each kind, with key 1 in the tables that have a key here. The tests rely on
        // that number in FindFirst, PunctID, PublicatieID, Traseu and the like. Rows that are
        // referred to come first: route 1 before the point and the driver on it, supplier 1 before
        // its publication. The firm's name is also the caption expected of the main window.
        Executa("INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')");
        Executa("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)");
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire, ComisionGen, CotaRetGen) VALUES (1, 'Furnizor Unu', 10, 100)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (1, 'P1', 'Punct Unu', 1, 1, 5)");
        Executa("INSERT INTO Vanzatori (VanzID, Nume, Inactiv) VALUES (1, 'Ion Pop', 0)");
        Executa("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID) VALUES (1, 'VASILE', 1)");
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume) VALUES (1, 'Ana Ionescu')");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID) VALUES (1, 'Ziarul Zilei', 1, 1)");
    }
    ~Ferestre() override { SetTerminare(nullptr); }

    // The text is read as Latin-1, so a UTF-8 literal with Romanian diacritics would reach the
    // database garbled; the statements here keep to plain ASCII.
    void Executa(const char *sql) { t.bd().Execute(QString::fromLatin1(sql)); }

    // What a person sees of the window while it is shown.
    static void Verifica(QWidget &w, const QString &titlu)
    {
        // Showing a window leaves layout, resize and paint events waiting; they are handled first,
        // so that the caption and the size are read from the settled window.
        QApplication::processEvents();
        // Many windows pass through these same checks, so the trace adds the object name to a
        // failure message to tell which one failed.
        SCOPED_TRACE(w.objectName().toStdString());
        // A fatal failure leaves only this function, skipping the caption, size and picture for a
        // hidden window; the calling test goes on with its next step.
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(TitluAfisat(w), titlu);
        EXPECT_TRUE(IncapePeEcran(w));
        // ZARN_CAPTURI=<folder> keeps a picture of each window for a look by eye.
        const QString capturi = qEnvironmentVariable("ZARN_CAPTURI");
        if (!capturi.isEmpty()) {
            QDir().mkpath(capturi);
            // The caption is copied because replace changes a string in place and titlu is const.
            // Slashes must go, or they would be taken for folders: "Aviz / Factura" becomes
            // "Aviz___Factura". Windows with equal object name and caption would write to the same
            // file.
            w.grab().save(QDir(capturi).filePath(w.objectName() + QLatin1Char('_') + QString(titlu).replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'))
                                                 + QStringLiteral(".png")));
        }
    }
    // The grid `Grid` of the window shows its titles whole: every shown column of
    // `coloane` (all when empty) is as wide as the texts of rows `randuri` need.
    static void TitluriIntregi(QWidget &w, const QList<int> &randuri, QList<int> coloane = {})
    {
        auto *g = w.findChild<::Grid *>(QStringLiteral("Grid"));
        // Stops here when the window has no such child, since the lines below use the pointer.
        ASSERT_NE(g, nullptr) << w.objectName().toStdString();
        // An empty list stands for all columns. The list was passed by value, so filling it here
        // leaves the caller's own untouched.
        if (coloane.isEmpty())
            for (int c = 0; c < g->Coloane(); ++c) coloane << c;
        for (int c : coloane) {
            // Width 0 marks a hidden column, which has no title to show whole.
            if (g->LatimeColoana(c) == 0) continue;
            // LatimeNecesara is asked only about the rows given, so a long text in another row
            // does not fail the check. The message quotes row 0 to name the column, even when the
            // rows measured are others.
            EXPECT_GE(g->LatimeColoana(c), g->LatimeNecesara(c, randuri))
                << w.objectName().toStdString() << " column " << c << ": " << g->Text(0, c).toStdString();
        }
    }
    // Shows a modal window through the dialog seam and checks it while it is open.
    void Modal(QDialog &w, const QString &titlu)
    {
        // Stays false if the seam never runs the action. Without this flag a window that was not
        // shown would pass, as none of its checks would have run.
        bool verificat = false;
        // Queued before ArataModal, because the checks have to run while that call is still in
        // progress. It goes to the front so that it comes before any action a test has already
        // queued.
        d.ActiuniModale.push_front([&](QDialog &deschis) {
            verificat = true;
            Verifica(deschis, titlu);
        });
        Dlg().ArataModal(w);
        EXPECT_TRUE(verificat) << w.objectName().toStdString() << " was not shown";
        // The action holds references to locals of this call, so nothing may stay queued once it
        // returns.
        d.ActiuniModale.clear();
    }
    // An add/edit dialog of the protocol: add mode, then edit mode on the row `cheie`.
    template <class Dialog>
    void AdaugaSiModifica(ApelantDialog &deschizator, const QString &campCheie, qint64 cheie, const QString &titluAdaugare,
                          const QString &titluModificare)
    {
        {
            // Adaug is the mode read from the opener: 1 for adding, 2 for editing. It is set
            // before the dialog is built, and the opener is attached before the dialog is shown.
            // Each mode gets a new Dialog in its own block, so nothing typed or loaded in the
            // first is carried into the second.
            deschizator.Adaug = 1;
            Dialog w;
            w.f = &deschizator;
            Modal(w, titluAdaugare);
        }
        {
            // Edit mode works on the opener's current row, so the recordset is moved to the wanted
            // key before the dialog opens.
            deschizator.RecDialog().FindFirst(campCheie, cheie);
            deschizator.Adaug = 2;
            Dialog w;
            w.f = &deschizator;
            Modal(w, titluModificare);
        }
    }

    // Declared after m_acasa, so it is built once the test's home exists and destroyed while that
    // home is still there.
    BazaTest t;
    DialoguriScriptate d;
};

} // namespace

// The caption depends on the row in DateFirma, so two windows are built: one with the fixture's
// row, one after it is deleted. The first is destroyed at its closing brace, before the table
// changes.
TEST_F(Ferestre, MainWindowShowsTheFirmAloneAndFitsTheScreen)
{
    {
        mdiZarn w;
        w.showMaximized();
        Verifica(w, QStringLiteral("Firma Test SRL"));
    }
    Executa("DELETE FROM DateFirma");
    // Queued before the window is built, so that the answer is ready whenever the question comes.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo); // no company data entered now
    mdiZarn w;
    w.showMaximized();
    Verifica(w, QStringLiteral("Zarn -"));
}

// Each window lives in its own block and is gone before the next one opens. Fields such as f, Tip
// or TipForm are set between building and showing.
TEST_F(Ferestre, AdministrationWindows)
{
    {
        frmOptiuni w;
        Modal(w, QStringLiteral("Optiuni"));
    }
    {
        frmInfo w;
        Modal(w, QStringLiteral("Mentenanta ( Intretinere program)"));
    }
    {
        frmArhivare w;
        Modal(w, QStringLiteral("Arhivare"));
    }
    {
        frmDateFirma w;
        Modal(w, QStringLiteral("Introduceti datele firmei"));
    }
    {
        frmAbout w;
        Modal(w, QStringLiteral("About Zarn"));
    }
    {
        frmParola w;
        Modal(w, QStringLiteral("Parola"));
    }
    {
        frmModificare w;
        ApelantModificare apelant;
        w.f = &apelant;
        Modal(w, QStringLiteral("Modificare"));
    }
    {
        // The supplier list is never shown here; it only serves as the opener that frmActe points
        // to.
        frmFurnizori deschizator;
        frmActe w;
        w.f = &deschizator;
        // ZARN_SOURCE_DIR must expand to a string literal, as it is joined to the rest of the path
        // at compile time. The template is thus read from the source tree.
        w.NumeFisier = QStringLiteral(ZARN_SOURCE_DIR "/sabloane/date/Acte/furnizor.xml");
        Modal(w, QStringLiteral("LISTARE"));
    }
    {
        frmAvize3 w;
        // A local opener that answers with today's date, so the window needs no real main window
        // behind it.
        struct : ApelantAvize {
            QDate DataDeTransmis() const override { return QDate::currentDate(); }
        } azi;
        w.f = &azi;
        Modal(w, QStringLiteral("Listare avize/facturi"));
    }
    {
        frmPrintFact w;
        Modal(w, QStringLiteral("Aviz / Factura"));
    }
    // The value picks the kind of form and the caption expected: 2 gives "Aviz de retur", 3 gives
    // "Formular de retur".
    for (quint8 tipForm : {quint8(2), quint8(3)}) {
        frmAvizeRetur w;
        struct : ApelantAvize {
            QDate DataDeTransmis() const override { return QDate::currentDate(); }
        } azi;
        w.f = &azi;
        w.TipForm = tipForm;
        Modal(w, tipForm == 2 ? QStringLiteral("Aviz de retur") : QStringLiteral("Formular de retur"));
    }
    {
        // Declared before the window, which keeps only a pointer to it, so that the recordset
        // outlives the window.
        Recordset furnizori = t.bd().OpenRecordset(QStringLiteral("SELECT FurnizorID FROM Furnizori ORDER BY FurnizorID"));
        frmTransferFurn w;
        w.RecFurn = &furnizori;
        Modal(w, QStringLiteral("Form1"));
    }
    for (quint8 tip : {quint8(1), quint8(2), quint8(3), quint8(0)}) {
        frmTransferGen w;
        w.Tip = tip;
        // Indexed by Tip, so the order of the texts matters: Tip 0 expects "Form2" and Tip 3
        // "Transfer intre Reture". A further value in the loop needs its text here too, or the
        // index runs past the array.
        const QString titluri[] = {QStringLiteral("Form2"), QStringLiteral("Transfer intre NIR-uri"),
                                   QStringLiteral("Transfer intre Avize"), QStringLiteral("Transfer intre Reture")};
        Modal(w, titluri[tip]);
    }
    FereastraPrincipalaSimpla principala;
    for (quint8 tip : {quint8(1), quint8(2)}) {
        frmDesfas w;
        w.Tip = tip;
        w.f = &principala;
        Modal(w, tip == 1 ? QStringLiteral("Receptii") : QStringLiteral("Trasee"));
    }
}

TEST_F(Ferestre, SlipsAndDeliveryNotes)
{
    IncarcaNumeLuna();
    // A sheet of three issues over two points, as the distribution sheet lays it out.
    Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (2, 'P2', 'Chiosc Gara', 1, 2, 1)");
    Grid foaie;
    // Columns 0 to 7 come before the points, the two points take columns 8 and 9, and four more
    // follow: 14 in all.
    foaie.SetColoane(8 + 2 + 1 + 3);
    foaie.SetRanduri(7);
    // Row 0 gets the point's short name and row 1 its PunctID as text: P1 and 1 in column 8, P2
    // and 2 in column 9. Both must match rows in PuncteLucru, the first from the fixture and the
    // second inserted above.
    for (int i = 0; i < 2; ++i) {
        foaie.SetText(0, 8 + i, i == 0 ? QStringLiteral("P1") : QStringLiteral("P2"));
        foaie.SetText(1, 8 + i, QString::number(i + 1));
    }
    // Each text has nine fields parted by tabs. The second row leaves the eighth field empty and
    // the third row the ninth, so the slips also meet an issue with a quantity missing.
    foaie.AdaugaRand(QStringLiteral("1\tZiarul Zilei\tZ\t123\t2.50\t10\t\t4\t6"));
    foaie.AdaugaRand(QStringLiteral("1\tZiarul Zilei\tZ\t124\t2.50\t10\t\t\t3"));
    foaie.AdaugaRand(QStringLiteral("1\tZiarul Zilei\tZ\t125\t2.50\t10\t\t1\t"));
    // The view points to the sheet instead of copying it, so foaie must outlive the windows. The 7
    // equals the row count set before the issues were added, which makes row 7 the first issue,
    // and the 8 is the column of the first point.
    const Fluturasi::VedereDesfasurator vedere{&foaie, 7, 8, 3, QDate(2026, 3, 5), QDate(2026, 3, 5)};
    struct Caz {
        quint8 tip;
        const char *titlu;
    } cazuri[] = {{1, "Fluturasi"}, {2, "Fluturasi"}, {3, "Note de livrare"}};
    for (const Caz &c : cazuri) {
        frmFluturasi w(vedere);
        w.Tip = c.tip;
        w.setWindowState(Qt::WindowMaximized);
        // Kinds 1 and 2 share the caption "Fluturasi"; without the number in the object name their
        // pictures would overwrite each other and their failure messages would look the same.
        w.setObjectName(QStringLiteral("frmFluturasi%1").arg(c.tip));
        Modal(w, QString::fromLatin1(c.titlu));
    }
}

TEST_F(Ferestre, ClientInvoiceWindows)
{
    // A delivery note and an invoice for point 1. The amounts agree, 10 + 0.5 = 10.5, and
    // FacturaID 1 is the invoice printed at the end of the test.
    Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Data) VALUES (1, 'AI', 1, 1, '2024-03-05')");
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, Valoare, ValTVA, ValTotala) "
            "VALUES (1, 'FC', '1', 1, 1, '2024-03-05', 10, 0.5, 10.5)");
    FereastraPrincipalaSimpla f;
    // The windows below are opened by name, so they have to be registered before the first
    // Deschide.
    InregistreazaFerestrele();
    for (const char *nume : {"frmFacturiCl", "frmListaFacturiCl"}) {
        bool vazut = false;
        // Modal cannot be used here because Deschide builds the window itself. The action is
        // queued beforehand, and the object name confirms that the name led to the right window.
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            EXPECT_EQ(w.objectName(), QString::fromLatin1(nume));
            Verifica(w, QString::fromLatin1(nume) == QStringLiteral("frmFacturiCl") ? QStringLiteral("Generare facturi")
                                                                                    : QStringLiteral("Lista facturi clienti"));
        });
        EXPECT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(nume), f));
        EXPECT_TRUE(vazut) << nume;
        // Drops what may be left in the queue, since the action refers to vazut and nume, which
        // end with this pass of the loop.
        d.ActiuniModale.clear();
    }
    {
        ListView lista;
        // The list receives the invoice's columns before the dialog gets it as its destination. It
        // is declared first, so the pointer in Destinatie stays valid as long as the dialog lives.
        frmAddAvizeInFact::ColoaneFactura(&lista);
        frmAddAvizeInFact w;
        w.PunctID = 1;
        w.Destinatie = &lista;
        Modal(w, QStringLiteral("Avize nefacturate"));
    }
    {
        frmPrintFactura w;
        w.FacturaID = 1;
        Modal(w, QStringLiteral("Aviz / Factura"));
    }
}

TEST_F(Ferestre, ReturnInvoiceWindows)
{
    // Facturat is 0, so the return slip counts as not yet invoiced; the invoice below carries
    // TipActID 2, where the client invoice test uses 1.
    Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, PunctID, Data, Facturat) VALUES (1, 'R', 1, 1, '2024-03-05', 0)");
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, Valoare, ValTVA, ValTotala) "
            "VALUES (1, 'FR', '1', 1, 2, '2024-03-05', 10, 0.5, 10.5)");
    FereastraPrincipalaSimpla f;
    InregistreazaFerestrele();
    for (const char *nume : {"frmFacturiRetur", "frmListaFacturiRetur"}) {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            EXPECT_EQ(w.objectName(), QString::fromLatin1(nume));
            Verifica(w, QString::fromLatin1(nume) == QStringLiteral("frmFacturiRetur") ? QStringLiteral("Facturi Retur")
                                                                                       : QStringLiteral("Lista facturi retur"));
        });
        EXPECT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(nume), f));
        EXPECT_TRUE(vazut) << nume;
        d.ActiuniModale.clear();
    }
    {
        ListView lista;
        // The return dialog takes a list with the same columns as the client invoice one, so the
        // same helper lays them out.
        frmAddAvizeInFact::ColoaneFactura(&lista);
        frmAddAvizeInFactRetur w;
        w.PunctID = 1;
        w.Destinatie = &lista;
        Modal(w, QStringLiteral("Adauga Avize in Factura de retur"));
    }
    {
        frmPrintFacturaRetur w;
        w.FacturaID = 1;
        Modal(w, QStringLiteral("Aviz / Factura"));
    }
}

// Each list window is shown and checked first, then stays alive as the opener of its own add and
// edit dialogs: FindFirst searches the recordset that the list hands out through RecDialog.
TEST_F(Ferestre, PartnersListsAndDialogs)
{
    {
        frmTrasee w;
        Modal(w, QStringLiteral("Trasee"));
        AdaugaSiModifica<frmAdTraseu>(w, QStringLiteral("TraseuID"), 1, QStringLiteral("Adaugare traseu"),
                                      QStringLiteral("Modificare traseu"));
    }
    {
        frmFurnizori w;
        Modal(w, QStringLiteral("Gestionare Furnizori"));
        AdaugaSiModifica<frmAddFurnizori>(w, QStringLiteral("FurnizorID"), 1, QStringLiteral("Adaugare date Furnizori"),
                                          QStringLiteral("Modificare date Furnizori"));
    }
    {
        frmPLucru w;
        Modal(w, QStringLiteral("Gestionare puncte de lucru si clienti"));
        AdaugaSiModifica<frmAddPLucru>(w, QStringLiteral("PunctID"), 1,
                                       QStringLiteral("Adaugare date Clienti si Puncte de lucru"),
                                       QStringLiteral("Modificare date Clienti si Puncte de lucru"));
        // States the edit mode again, so that the seller chooser does not depend on what the
        // dialogs before it left in Adaug.
        w.Adaug = 2;
        frmSelVanzator s;
        s.f = &w;
        Modal(s, QStringLiteral("Selecati un vanzator din lista"));
    }
    {
        frmVanzator w;
        Modal(w, QStringLiteral("Vanzatori"));
        AdaugaSiModifica<frmAddVanzator>(w, QStringLiteral("VanzID"), 1, QStringLiteral("Adaugare date Vanzatori"),
                                         QStringLiteral("Modificare date Vanzatori"));
    }
    {
        frmSoferi w;
        Modal(w, QStringLiteral("Delegati (conducatori auto)"));
        AdaugaSiModifica<frmAddSoferi>(w, QStringLiteral("SoferID"), 1, QStringLiteral("Adaugare date delegat"),
                                       QStringLiteral("Modificare date delegat"));
    }
    {
        frmIntocmit w;
        Modal(w, QStringLiteral("Intocmitori"));
        AdaugaSiModifica<frmAddIntocmit>(w, QStringLiteral("IntocmitorID"), 1, QStringLiteral("Adaugare date intocmitor"),
                                         QStringLiteral("Modificare date intocmitor"));
    }
}

TEST_F(Ferestre, PublicationsWindows)
{
    {
        frmPublic w;
        Modal(w, QStringLiteral("Publicatii"));
    }
    {
        DeschizatorPublicatie deschizator;
        // Has to be filled before AdaugaSiModifica, whose edit step looks for PublicatieID 1 in
        // it.
        deschizator.Rec = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii ORDER BY DenPublicatie"));
        AdaugaSiModifica<frmAdPublicatii>(deschizator, QStringLiteral("PublicatieID"), 1,
                                          QStringLiteral("Introducere date despre articol presa si comisioane"),
                                          QStringLiteral("Corectare date despre articol presa si comisioane"));
        {
            // The clients' commission grid shows its titles whole.
            deschizator.Adaug = 1;
            frmAdPublicatii w;
            w.f = &deschizator;
            bool vazut = false;
            // A queued action instead of Modal, because the caption was checked above and this
            // pass measures the grid; {0} limits the measure to the title row.
            d.ActiuniModale.push_back([&](QDialog &deschis) {
                vazut = true;
                TitluriIntregi(deschis, {0});
            });
            Dlg().ArataModal(w);
            EXPECT_TRUE(vazut);
            d.ActiuniModale.clear();
        }
        deschizator.Adaug = 1;
        // Never shown: it is only the opener of the commission dialog, but it still gets its own
        // opener and mode, as it would have when open.
        frmAdPublicatii publicatie;
        publicatie.f = &deschizator;
        publicatie.Adaug = 1;
        frmAddFurnComis w;
        w.f = &publicatie;
        Modal(w, QStringLiteral("Adaugare comision si cota retur"));
    }
    {
        DeschizatorComision deschizator;
        frmComision w;
        w.f = &deschizator;
        // Tip is set together with the point and the publication, and both keys exist among the
        // fixture's rows.
        w.Tip = 2;
        w.PunctID = 1;
        w.PublicatieID = 1;
        Modal(w, QStringLiteral("Comisioane si Cote de retur"));
    }
    {
        frmDefComis w;
        Modal(w, QStringLiteral("Definire comisioane si cote de retur"));
    }
    {
        frmPublicatii w;
        Modal(w, QStringLiteral("Publicatii"));
    }
    {
        frmCorectNr w;
        Modal(w, QStringLiteral("Corectare numere inainte de reture"));
    }
}

TEST_F(Ferestre, ReceiptSheetAndOrderWindows)
{
    // The working windows open through the main window's commands, as a user opens them.
    Executa("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, '1', '2026-03-05', 1)");
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    // The number in creare goes into the main window's Creare and decides what a shared window
    // shows: frmTotal, for one, has five captions for the values 1 to 5.
    struct Caz {
        const char *fereastra;
        int creare;
        const char *titlu;
    } cazuri[] = {
        {"frmAnteReceptie", 1, "Creare Receptie estimata pentru: Ziare"},
        {"frmDesfasurator", 1, "Desfasurator: Creare - Ziare; Nord"},
        {"frmComenzi", 0, "Comanda clienti"},
        {"frmComandFurn", 0, "Comanda furnizori"},
        {"frmIncasari", 1, "Incasari zilnice"},
        {"frmIncasari", 2, "Plati zilnice"},
        {"frmFisa", 1, "Fisa de gestiune lunara"},
        {"frmFisa", 2, "Fisa de gestiune lunara"},
        {"frmTotal", 1, "Lista incasarilor"},
        {"frmTotal", 2, "Lista platilor"},
        {"frmTotal", 3, "Situatie Puncte Lucru"},
        {"frmTotal", 4, "Situatie Clienti"},
        {"frmTotal", 5, "Situatie Furnizori"},
    };
    for (const Caz &c : cazuri) {
        const QString nume = QString::fromLatin1(c.fereastra);
        // All the choices are written again on each pass, so a window that changes them does not
        // affect the next.
        f.Creare = quint8(c.creare);
        f.TipDesfasurator = 1;
        f.ReceptieID = 1;
        f.Traseu = 1;
        // assign replaces whatever was left over, so each pass starts with exactly eight "No"
        // answers for questions asked while the window opens, works or closes.
        d.RaspunsuriMsg.assign(8, Mesaj::RaspunsNo);
        ASSERT_TRUE(RegistruFerestre::Deschide(nume, f)) << c.fereastra;
        QWidget *w = f.Copil(nume);
        ASSERT_NE(w, nullptr) << c.fereastra;
        w->show();
        Verifica(*w, QString::fromLatin1(c.titlu));
        // The titles of the estimated receipt and of the sheet (but its points, which
        // keep the widths set for them and wrap their names) show whole.
        if (nume == QStringLiteral("frmAnteReceptie")) TitluriIntregi(*w, {0, 5});
        // Enter presses a focused button: the standing orders open on the publication
        // or the supplier to choose.
        if (nume == QStringLiteral("frmComenzi"))
            EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("cboPublicatii")));
        if (nume == QStringLiteral("frmComandFurn"))
            EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("cmbFurnizori")));
        if (nume == QStringLiteral("frmDesfasurator")) {
            auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
            ASSERT_NE(g, nullptr);
            QList<int> coloane;
            // Takes the eight columns before the points and the last four, leaving out the points
            // between. With 13 columns, for example, only column 8 is skipped.
            for (int col = 0; col < g->Coloane(); ++col)
                if (col < 8 || col >= g->Coloane() - 4) coloane << col;
            TitluriIntregi(*w, {0, 2, 3, 4, 5}, coloane);
        }
        // Closed before the next pass, because frmIncasari, frmFisa and frmTotal come up again
        // under the same name with another Creare, and Copil looks a window up by name.
        w->close();
    }
    // The sheet's issues from stock, over a few issues in the depot.
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma, Data) "
            "VALUES (1, 1, 1, 1234, '', 40, '2026-03-05')");
    // Added only after the loop, so the windows above open without these issues. The two differ in
    // Nr2, one empty and one with a letter, to cover both forms of an issue number.
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma, Data) "
            "VALUES (2, 1, 1, 1235, 'B', 12, '2026-03-05')");
    {
        // Not shown; it is the sheet that the dialog's constructor asks for, declared first so
        // that it outlives the dialog.
        frmDesfasurator foaie;
        frmDesfAdd w(&foaie);
        Modal(w, QStringLiteral("Publicatii existente in magazie"));
    }
    // Moving a day to another date, from the hidden menu item.
    {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            // Several windows here have the caption "Form1", so it is the object name that tells
            // this one apart.
            EXPECT_EQ(w.objectName(), QStringLiteral("frmTransferData"));
            Verifica(w, QStringLiteral("Form1"));
        });
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmTransferData"), f));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
    // The goods-received note: a new modal window for each command.
    for (int tip : {1, 2}) {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            EXPECT_EQ(w.objectName(), QStringLiteral("frmNIR"));
            // Only the name and the size are checked for this window; no caption is compared, and
            // vazut is the proof that it opened.
            EXPECT_TRUE(IncapePeEcran(w));
        });
        RegistruFerestre::Deschide(QStringLiteral("frmNIR"), f, tip);
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
    // The document list in each of its kinds.
    for (int tip : {1, 2, 3}) {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            Verifica(w, tip == 1 ? QStringLiteral("Lista Receptiilor")
                                 : tip == 2 ? QStringLiteral("Lista Livrarilor") : QStringLiteral("Lista Returelor"));
        });
        // The third argument picks the kind of list: 1 for receipts, 2 for deliveries, 3 for
        // returns, each with its own caption.
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmListaActe"), f, tip));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
}

TEST_F(Ferestre, ReturnsWindowInEachModeAndItsAddDialog)
{
    // Opened as the main window's returns commands open it: the mode in Creare first.
    FereastraPrincipalaSimpla f;
    struct Caz {
        quint8 creare;
        const char *titlu;
    } cazuri[] = {
        {1, "Retur: Creare Retur"},
        {2, "Retur: Operare Retur"},
        {3, "Retur: Corectare Retur Creat"},
        {11, "Retur: Generare Retur catre Furnizori"},
        {12, "Retur: Corectare Retur Generat catre Furnizori"},
    };
    for (const Caz &c : cazuri) {
        f.Creare = c.creare;
        // ArataCopil gets the window's name and a function that builds it. Principala must be set
        // before Incarca, and f.Creare before both, so that loading finds the main window and the
        // mode already in place.
        QWidget *w = f.ArataCopil(QStringLiteral("frmRetur"), [&f] {
            auto *r = new frmRetur;
            r->Principala = &f;
            r->Incarca();
            return r;
        });
        ASSERT_NE(w, nullptr);
        w->showMaximized();
        Verifica(*w, QString::fromLatin1(c.titlu));
        // The titles are not in row 0 here, so the row number comes from the window's own
        // constant.
        TitluriIntregi(*w, {frmRetur::RandTitluri});
        // close returns false when a window refuses to close, so this also shows that a window
        // with nothing changed lets go at once.
        EXPECT_TRUE(w->close());
    }
    // Nothing changed in any mode: no question on closing.
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    frmRetur opener;
    frmAddRetur w;
    w.f = &opener;
    Modal(w, QStringLiteral("Form1"));
}

TEST_F(Ferestre, ReportWindows)
{
    // The chooser (maximized) and the query window (its designed size), as the
    // "Rapoarte" menu opens them; the query window after a run.
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmRapoarte2"), f));
    QWidget *alegere = f.Copil(QStringLiteral("frmRapoarte2"));
    ASSERT_NE(alegere, nullptr);
    // The flag is added to the current state instead of replacing it, so other state flags are
    // kept.
    alegere->setWindowState(alegere->windowState() | Qt::WindowMaximized);
    Verifica(*alegere, QStringLiteral("Form1"));
    alegere->close();

    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmRapoarte"), f));
    // qobject_cast gives null both for a missing child and for one of another class, so the check
    // below covers both before txtSQL is used.
    auto *interogare = qobject_cast<frmRapoarte *>(f.Copil(QStringLiteral("frmRapoarte")));
    ASSERT_NE(interogare, nullptr);
    interogare->txtSQL->setPlainText(QStringLiteral("SELECT PunctID, DenScurta, DenPunct FROM PuncteLucru"));
    // The button's handler is called directly, and its result tells whether the query ran. The
    // caption and size are checked afterwards, with the result loaded.
    EXPECT_TRUE(interogare->cmdOK_Click());
    Verifica(*interogare, QStringLiteral("Rapoarte"));
    interogare->close();

    // The count list of the first point (maximized, as a working window opens).
    Executa("INSERT OR IGNORE INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (1, 'Ziare', 'Z', 0)");
    // Issue 12 'A' of publication 1 stands here with quantity 6, and the next row gives those same
    // 6 to point 1. Publication, number, Nr2 and date must agree in both rows for them to describe
    // one issue.
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) "
            "VALUES (1, 1, 12, 'A', '2026-03-05', 2.5, 6)");
    Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) "
            "VALUES (1, 1, 12, 'A', 1, '2026-03-05', 6, 0)");
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmInventar"), f));
    auto *inventar = qobject_cast<frmInventar *>(f.Copil(QStringLiteral("frmInventar")));
    ASSERT_NE(inventar, nullptr);
    IncarcaNumeLuna();
    // Called after the rows above are in place, so that the list has the issue to load.
    inventar->IncarcaPuncte();
    inventar->showMaximized();
    // Writes 3 in row 7, column 7, directly under the titles in row 6. It must succeed, or the
    // sheet would be judged without a counted quantity.
    ASSERT_TRUE(inventar->Grid->SimuleazaScriere(7, 7, QStringLiteral("3")));
    Verifica(*inventar, QStringLiteral("Inventar"));
    {
        // The column titles and the footer's texts under the one issue show whole.
        const int randuri = inventar->Grid->Randuri();
        TitluriIntregi(*inventar, {6, randuri - 4, randuri - 3, randuri - 2, randuri - 1});
    }
    inventar->close();
}

TEST_F(Ferestre, DepotTransferDialog)
{
    // Shown just as it is built, with no opener and no field set first.
    frmTransfer w;
    Modal(w, QStringLiteral("Transfer in Depozit"));
}
