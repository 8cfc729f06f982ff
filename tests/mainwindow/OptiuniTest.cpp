// The options dialog: what it shows for the held settings, its checks (all before
// anything is written), the file it writes and the held values after OK, read back
// through a new start of the settings loader.
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "mainwindow/Optiuni.h"
#include "mainwindow/frmOptiuni.h"
#include "support/DialoguriScriptate.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder holding a full settings file, with the Globale values
// loaded from it. Those values are process-wide, so without the reset and reload one test would
// start from what another left.
class OptiuniTest : public ::testing::Test {
protected:
    // SetDosarProgram must run first: Fisier() takes its path from Cai::FisierSetari(), and the
    // writes below must land in the temporary folder. The member dir already exists when this body
    // runs.
    OptiuniTest()
    {
        Cai::SetDosarProgram(dir.path());
        Globale::Reseteaza();
        // A file as a previous run left it: every key present.
        const QString ini = QStringLiteral(
            "[Generale]\r\nCaleBD=/date\r\nPasword=secret\r\nTipFirma=3\r\nCaBDI=/in.mdb\r\nCaBDE=/vechi.mdb\r\n"
            "NirPersonalizat=True\r\n"
            "[Aviz]\r\nAvizPersonalizat=False\r\nNrRandAviz=33\r\n"
            "[Desfasurator]\r\nLatPret=60\r\nLatDRetur=70\r\nLatNrAct=80\r\nLatPret2=61\r\nLatDRetur2=71\r\nLatNrAct2=81\r\n"
            "RandMultiplu=1\r\nDenPunctDesfasurator=0\r\n"
            "[Factura]\r\nNrRandFactura=31\r\nNrRandNLivrare=40\r\nNrRandFluturi=40\r\n"
            "[Reture]\r\nFurn=2\r\nReturPrecizat=2\r\nDenPunctRetur=1\r\nHeightRowRetur=18\r\n"
            "[Comanda]\r\nDenPunctComanda=1\r\n");
        Fisiere::ScrieText(Fisier(), ini);
        CitesteSetari(Fisier());
        // Slot 1 (hidden) with values of its own, to see it written back unchanged.
        Fisiere::ScrieIni(Fisier(), QStringLiteral("Fonturi"), QStringLiteral("FontName1"), QStringLiteral("Courier New"));
        // Font flags are stored as bytes: 255 means set and 0 means clear, so FontB1=255 is shown
        // as "B" in the slot's description.
        Fisiere::ScrieIni(Fisier(), QStringLiteral("Fonturi"), QStringLiteral("FontSize1"), QStringLiteral("9"));
        Fisiere::ScrieIni(Fisier(), QStringLiteral("Fonturi"), QStringLiteral("FontB1"), QStringLiteral("255"));
        // The fixture sets just the size of slot 5. The name "Arial" that the tests expect for it
        // comes from the settings loader.
        Fisiere::ScrieIni(Fisier(), QStringLiteral("Fonturi"), QStringLiteral("FontSize5"), QStringLiteral("12"));
        // The first load ran before the font keys were added. Resetting before the second one
        // keeps its values from standing in for something the file does not give.
        Globale::Reseteaza();
        CitesteSetari(Fisier());
    }
    // The program folder is a process-wide setting, and dir deletes its folder right after this
    // body, so the path is cleared before it points to nothing.
    ~OptiuniTest() override { Cai::SetDosarProgram({}); }

    QString Fisier() const { return Cai::FisierSetari(); }
    // Reads straight from the file and bypasses Globale, so a test can tell what was written from
    // what is merely held in memory.
    QString Cheie(const char *sec, const QString &cheie) const
    {
        return Fisiere::CitesteIni(Fisier(), QString::fromLatin1(sec), cheie);
    }
    QString Cheie(const char *sec, const char *cheie) const { return Cheie(sec, QString::fromLatin1(cheie)); }

    QTemporaryDir dir;
    // Stands in for the user at message and font dialogs. Answers are queued in Fonturi before the
    // font button is pressed, with std::nullopt for a cancelled dialog. Messages pile up in
    // Mesaje, which is why loops clear it on every pass.
    DialoguriScriptate d;
};

// Everything a reload could change, to compare held values before and after.
struct Instantaneu {
    int TipFirma, NrRandAviz, NrRandFactura, LatPret, LatNrAct2, Furn, ReturPrecizat, HeightRowRetur, DenPunctComanda;
    qint32 NrRandNLivrare, NrRandFluturi;
    QString CaBDI, CaBDE, DenColoana4, Pasword;
    bool Nir, Aviz;
    // The defaulted comparison below also needs an operator== on this type, so one snapshot covers
    // the fonts along with the plain values.
    Optiuni::FonturiLucru Fonturi;
    // The values are copied in the order the fields are declared, because the braces fill the
    // aggregate by position. A new field has to go at the same place in both lists.
    static Instantaneu Acum()
    {
        namespace G = Globale;
        return {G::TipFirma,       G::NrRandAviz,    G::NrRandFactura,   G::LatPret,           G::LatNrAct2,
                G::Furn,           G::ReturPrecizat, G::HeightRowRetur,  G::DenPunctComanda,   G::NrRandNLivrare,
                G::NrRandFluturi,  G::CaBDI,         G::CaBDE,           G::DenColoana4,       G::Pasword,
                G::NirPersonalizat, G::AvizPersonalizat, Optiuni::FonturiDinSetari()};
    }
    // Compares field by field, so a field added to the struct takes part in every before-and-after
    // check without further work.
    bool operator==(const Instantaneu &) const = default;
};

} // namespace

TEST_F(OptiuniTest, ShowsTheHeldSettings)
{
    // The constructor alone fills the boxes from the held values. A test that needs other values
    // must set Globale before it creates the dialog.
    frmOptiuni f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Optiuni"));
    // ASSERT rather than EXPECT, because the loop below asks for the titles of pages 0 to 5.
    ASSERT_EQ(f.SSTab1->count(), 6);
    const char *pagini[] = {"Generale", "Desfasurator", "Reture", "Fonturi", "Denumire coloane", "Facturi/Avize"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.SSTab1->tabText(i), QString::fromLatin1(pagini[i]));

    // TipFirma 3: the second option, input database ticked with its path; output not.
    EXPECT_TRUE(f.optBD[1]->isChecked());
    // isHidden() is used because this dialog is never shown: isVisible() would be false for every
    // child, while isHidden() reports just what was hidden on purpose.
    EXPECT_FALSE(f.fraBD->isHidden());
    EXPECT_TRUE(f.chkBDI->isChecked());
    EXPECT_EQ(f.txtCaleBDI->text(), QStringLiteral("/in.mdb"));
    EXPECT_FALSE(f.chkBDE->isChecked());
    EXPECT_TRUE(f.txtCaleBDE->isHidden());
    // The file does hold CaBDE=/vechi.mdb, but kind 3 has no output database, so the box starts
    // empty. With kind 4 the same held path is shown.
    EXPECT_TRUE(f.txtCaleBDE->text().isEmpty());

    EXPECT_EQ(f.txtLatPret->text(), QStringLiteral("60"));
    EXPECT_EQ(f.txtNrAct2->text(), QStringLiteral("81"));
    EXPECT_TRUE(f.chkRandMultiplu->isChecked());
    EXPECT_FALSE(f.chkDenPunctDesfasurator->isChecked());
    EXPECT_EQ(f.txtNrRandPag->text(), QStringLiteral("33"));
    EXPECT_TRUE(f.chkNirPerson->isChecked());
    EXPECT_FALSE(f.chkAviz->isChecked());
    // Furn counts from 1 and the option array from 0: the file's Furn=2 selects optReturFurn[1].
    EXPECT_TRUE(f.optReturFurn[1]->isChecked());
    EXPECT_FALSE(f.chkReturPrecizat->isChecked()); // held 2
    EXPECT_EQ(f.txtHeightRetur->text(), QStringLiteral("18"));
    EXPECT_TRUE(f.chkDenPunctRetur->isChecked());
    EXPECT_TRUE(f.chkDenPunctComanda->isChecked());

    // Fonts: slots 1 and 2 hidden; the description and the sample of a slot.
    EXPECT_TRUE(f.fraFont[1]->isHidden());
    EXPECT_TRUE(f.fraFont[2]->isHidden());
    EXPECT_FALSE(f.fraFont[0]->isHidden());
    EXPECT_EQ(f.fraFont[13]->title(), QStringLiteral("Font in Rapoarte Plati"));
    EXPECT_EQ(f.lblFont1[5]->text(), QStringLiteral("Arial, 12"));
    // A description is the name, the size and then a letter for each style that is set, here B
    // from FontB1=255.
    EXPECT_EQ(f.lblFont1[1]->text(), QStringLiteral("Courier New, 9, B"));
    EXPECT_EQ(f.lblFont[5]->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(f.lblFont[5]->font().pointSize(), 12);
}

TEST_F(OptiuniTest, LinkKindAtLoadAndOnTheOptions)
{
    // One row per link kind: 1 is no link, 2 output only, 3 input only, 4 both. Kind 7 lies
    // outside these and selects the first option with no box ticked, yet the frame stays shown.
    struct Caz { int tip; bool opt1; bool cadruAscuns; bool bdi; bool bde; };
    const Caz cazuri[] = {
        {1, false, true, false, false}, {2, true, false, false, true}, {3, true, false, true, false},
        {4, true, false, true, true},   {7, false, false, false, false},
    };
    for (const Caz &c : cazuri) {
        Globale::TipFirma = c.tip;
        frmOptiuni f;
        EXPECT_EQ(f.optBD[1]->isChecked(), c.opt1) << c.tip;
        EXPECT_EQ(f.optBD[0]->isChecked(), !c.opt1) << c.tip;
        EXPECT_EQ(f.fraBD->isHidden(), c.cadruAscuns) << c.tip;
        EXPECT_EQ(f.chkBDI->isChecked(), c.bdi) << c.tip;
        EXPECT_EQ(f.chkBDE->isChecked(), c.bde) << c.tip;
    }
    // Kind 4 starts with both boxes ticked, so the checks after choosing the first option can only
    // pass if that choice itself cleared them.
    Globale::TipFirma = 4;
    frmOptiuni f;
    // Choosing "no link" takes effect at once, before any OK: the frame and the path box hide and
    // both ticks go.
    f.optBD[0]->setChecked(true);
    EXPECT_TRUE(f.fraBD->isHidden());
    EXPECT_FALSE(f.chkBDI->isChecked());
    EXPECT_FALSE(f.chkBDE->isChecked());
    EXPECT_TRUE(f.txtCaleBDI->isHidden());
    f.optBD[1]->setChecked(true);
    EXPECT_FALSE(f.fraBD->isHidden());
    f.chkBDE->setChecked(true);
    EXPECT_FALSE(f.txtCaleBDE->isHidden());
    EXPECT_EQ(f.txtCaleBDE->text(), QStringLiteral("/vechi.mdb")); // the text stays while hidden
}

TEST_F(OptiuniTest, OkWritesEveryKeyAndARestartReadsThemBack)
{
    frmOptiuni f;
    // The fixture starts at kind 3, input only. Ticking the output box as well makes it kind 4,
    // which the table below expects in TipFirma.
    f.chkBDE->setChecked(true);
    f.txtCaleBDE->setText(QStringLiteral("/iesire.mdb"));
    // 255 is the largest width accepted; the test of refused entries covers 256 and 255.4.
    f.txtLatPret->setText(QStringLiteral("255"));
    f.txtDRetur->setText(QString());          // empty: 0, accepted
    f.txtNrAct->setText(QStringLiteral("40.5")); // half to even: 40
    f.txtLatPret2->setText(QStringLiteral("12"));
    f.chkRandMultiplu->setChecked(false);
    f.chkDenPunctDesfasurator->setChecked(true);
    // Together with "40.5" above this pins the rounding: plain half-up would give 41 there, and
    // cutting off the fraction would give 33 here.
    f.txtNrRandPag->setText(QStringLiteral("33.5")); // 34
    f.txtNrRandFact->setText(QStringLiteral("1"));
    f.txtNrRandNL->setText(QStringLiteral("255"));
    // The leading number is taken and the rest ignored, so this is saved as 25. Text with no
    // leading number counts as 0 and is refused for this kind of box.
    f.txtNrRandFluturi->setText(QStringLiteral("25 randuri"));
    f.chkAviz->setChecked(true);
    f.chkNirPerson->setChecked(false);
    f.chkReturPrecizat->setChecked(true);
    f.optReturFurn[0]->setChecked(true);
    f.chkDenPunctRetur->setChecked(false);
    // A row height of 0 is allowed, unlike the row counts per page, which must be at least 1.
    f.txtHeightRetur->setText(QStringLiteral("0"));
    f.txtColoana4->setText(QStringLiteral("Incasat ; 'x'"));
    f.txtColoana5->setText(QString());
    f.chkDenPunctComanda->setChecked(false);
    QFont ales(QStringLiteral("Times New Roman"));
    // 72 here and 2 for the second font are the two ends of the accepted size range; 73 and 1 are
    // refused in the next test.
    ales.setPointSize(72);
    ales.setItalic(true);
    ales.setUnderline(true);
    // The answer has to be queued before cmdFont_Click, which takes it as if the user had picked
    // that font.
    d.Fonturi.push_back(ales);
    f.cmdFont_Click(0);
    QFont mic(QStringLiteral("Verdana"));
    mic.setPointSize(2);
    mic.setBold(true);
    d.Fonturi.push_back(mic);
    f.cmdFont_Click(13);

    f.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The texts written.
    const std::pair<std::pair<const char *, const char *>, const char *> scrise[] = {
        {{"Generale", "TipFirma"}, "4"},         {{"Generale", "CaBDI"}, "/in.mdb"},
        {{"Generale", "CaBDE"}, "/iesire.mdb"},  {{"Generale", "NirPersonalizat"}, "False"},
        {{"Generale", "CaleBD"}, "/date"},       {{"Generale", "Pasword"}, "secret"},
        {{"Aviz", "AvizPersonalizat"}, "True"},  {{"Aviz", "NrRandAviz"}, "34"},
        {{"Desfasurator", "LatPret"}, "255"},    {{"Desfasurator", "LatDRetur"}, "0"},
        {{"Desfasurator", "LatNrAct"}, "40"},    {{"Desfasurator", "LatPret2"}, "12"},
        {{"Desfasurator", "RandMultiplu"}, "0"}, {{"Desfasurator", "DenPunctDesfasurator"}, "1"},
        {{"Factura", "NrRandFactura"}, "1"},     {{"Factura", "NrRandNLivrare"}, "255"},
        {{"Factura", "NrRandFluturi"}, "25"},    {{"Reture", "Furn"}, "1"},
        {{"Reture", "ReturPrecizat"}, "1"},      {{"Reture", "DenPunctRetur"}, "0"},
        {{"Reture", "HeightRowRetur"}, "0"},     {{"Comanda", "DenPunctComanda"}, "0"},
        {{"Fonturi", "DenColoana4"}, "Incasat ; 'x'"}, {{"Fonturi", "DenColoana5"}, ""},
        {{"Fonturi", "FontName0"}, "Times New Roman"}, {{"Fonturi", "FontSize0"}, "72"},
        {{"Fonturi", "FontB0"}, "0"},            {{"Fonturi", "FontI0"}, "255"},
        {{"Fonturi", "FontU0"}, "255"},          {{"Fonturi", "FontName13"}, "Verdana"},
        {{"Fonturi", "FontSize13"}, "2"},        {{"Fonturi", "FontB13"}, "255"},
        {{"Fonturi", "FontName1"}, "Courier New"}, {{"Fonturi", "FontSize1"}, "9"},
        {{"Fonturi", "FontB1"}, "255"},          {{"Fonturi", "FontSize5"}, "12"},
    };
    // The table holds three spellings of yes and no: "True"/"False" for the two Personalizat keys,
    // "1"/"0" for the other check boxes and "255"/"0" for font styles. CaleBD, Pasword and slot 1
    // are not touched by this test, so they show that saving keeps what was not edited.
    for (const auto &[k, v] : scrise)
        EXPECT_EQ(Cheie(k.first, k.second), QString::fromUtf8(v)) << k.first << "/" << k.second;

    // Held at once ...
    const Instantaneu dupaOK = Instantaneu::Acum();
    EXPECT_EQ(Globale::TipFirma, 4);
    EXPECT_EQ(Globale::NrRandAviz, 34);
    EXPECT_EQ(Globale::FontRaport.FontI[0], 255);
    EXPECT_EQ(Globale::FontRaport.FontB[0], 0);
    // ... and the same after a new start of the loader.
    Globale::Reseteaza();
    // The held values were wiped just before this load, so equality with the snapshot can only
    // come from the file.
    CitesteSetari(Fisier());
    EXPECT_TRUE(Instantaneu::Acum() == dupaOK);
    // LatDRetur and DenPunctDesfasurator are not part of Instantaneu, so they are checked by name.
    // The emptied width box comes back as 0.
    EXPECT_EQ(Globale::LatDRetur, 0);
    EXPECT_EQ(Globale::DenPunctDesfasurator, 1);
    EXPECT_EQ(Globale::ReturPrecizat, 1);

    // Reopened, the dialog shows what was taken; OK again changes no byte.
    const QString inainte = Fisiere::CitesteText(Fisier());
    frmOptiuni g;
    EXPECT_EQ(g.txtNrRandPag->text(), QStringLiteral("34"));
    EXPECT_TRUE(g.chkBDI->isChecked());
    EXPECT_TRUE(g.chkBDE->isChecked());
    EXPECT_EQ(g.lblFont1[0]->text(), QStringLiteral("Times New Roman, 72, I, U"));
    g.cmdOK->click();
    // The whole text is compared, so key order, line ends and number formats must also survive a
    // second save, not just the values.
    EXPECT_EQ(Fisiere::CitesteText(Fisier()), inainte);
}

TEST_F(OptiuniTest, ARefusedEntryChangesNeitherTheFileNorTheHeldValues)
{
    struct Caz {
        const char *nume;
        // Makes the entry that must be refused. It may press buttons and queue fonts as well as
        // fill boxes.
        std::function<void(frmOptiuni &)> intrare;
        const char *mesaj;
    };
    // The upper limit is checked before rounding: 255.4 is refused although it would round to 255.
    // The zero check treats 0.4 as 0, and an empty box or plain words also count as 0. "1e9" is
    // read as a number with an exponent, so it fails as too large.
    const Caz cazuri[] = {
        {"latime 256", [](frmOptiuni &f) { f.txtLatPret->setText(QStringLiteral("256")); },
         "Latimea coloanei Pret nu poate fi mai mare de 255"},
        {"latime 255.4", [](frmOptiuni &f) { f.txtDRetur2->setText(QStringLiteral("255.4")); },
         "Latimea coloanei Data Retur nu poate fi mai mare de 255"},
        {"latime negativa", [](frmOptiuni &f) { f.txtNrAct->setText(QStringLiteral("-3")); },
         "Latimea coloanei Nr Act nu poate fi mai mica de 0"},
        {"avize 0", [](frmOptiuni &f) { f.txtNrRandPag->setText(QStringLiteral("0")); },
         "Nr de randuri care intra pe o pagina a avizului nu poate fi 0"},
        {"facturi gol", [](frmOptiuni &f) { f.txtNrRandFact->setText(QString()); },
         "Nr de randuri care intra pe o pagina a Facturii nu poate fi 0"},
        {"NL text", [](frmOptiuni &f) { f.txtNrRandNL->setText(QStringLiteral("patruzeci")); },
         "Nr. de randuri din Nota de Livrare nu poate fi 0"},
        {"fluturi 0.4", [](frmOptiuni &f) { f.txtNrRandFluturi->setText(QStringLiteral("0.4")); },
         "Nr. de randuri din Fluturasi nu poate fi 0"},
        {"NL 256", [](frmOptiuni &f) { f.txtNrRandNL->setText(QStringLiteral("256")); },
         "Nr. de randuri din Nota de Livrare nu poate fi mai mare de 255"},
        {"avize 1e9", [](frmOptiuni &f) { f.txtNrRandPag->setText(QStringLiteral("1e9")); },
         "Nr de randuri care intra pe o pagina a avizului nu poate fi mai mare de 255"},
        {"inaltime 300", [](frmOptiuni &f) { f.txtHeightRetur->setText(QStringLiteral("300")); },
         "Inaltimea randului din Reture nu poate fi mai mare de 255"},
        {"cale intrare lipsa", [](frmOptiuni &f) { f.txtCaleBDI->setText(QString()); },
         "Ati selectat Baza de Date de Intrare dar nu ati precizat calea"},
        {"cale iesire lipsa", [](frmOptiuni &f) { f.chkBDE->setChecked(true); f.txtCaleBDE->setText(QString()); },
         "Ati selectat Baza de Date de Iesire dar nu ati precizat calea"},
        {"font 73", [](frmOptiuni &f) {
             QFont x(QStringLiteral("Arial"));
             x.setPointSize(73);
             // These lambdas capture nothing, so they reach the fixture's scripted dialogs through
             // Dlg(). The cast is unchecked and holds only while that object is the one installed.
             static_cast<DialoguriScriptate &>(Dlg()).Fonturi.push_back(x);
             // The font button accepts size 73 without a message. The 2 to 72 range is checked on
             // OK, which is why exactly one message is expected further down.
             f.cmdFont_Click(4);
         },
         "Marimea caracterelor nu poate fi mai mare de 72"},
        {"font 1", [](frmOptiuni &f) {
             QFont x(QStringLiteral("Arial"));
             x.setPointSize(1);
             static_cast<DialoguriScriptate &>(Dlg()).Fonturi.push_back(x);
             f.cmdFont_Click(12);
         },
         "Marimea caracterelor nu poate fi mai mica de 2"},
    };
    // Taken once, before the loop, so a change that slips through in one case also fails the cases
    // after it.
    const QString fisierInainte = Fisiere::CitesteText(Fisier());
    const Instantaneu inainte = Instantaneu::Acum();
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        frmOptiuni f;
        // Entries that would pass, changed before the refused one, must not be written either.
        f.txtLatPret2->setText(QStringLiteral("99"));
        f.chkDenPunctDesfasurator->setChecked(true);
        c.intrare(f);
        // The dialog must be shown for isVisible() to mean anything. result() could not tell a
        // dialog still open from a cancelled one, since it starts out as Rejected.
        f.show();
        f.cmdOK->click();
        // ASSERT guards the access to Mesaje[0] on the next line.
        ASSERT_EQ(d.Mesaje.size(), 1u) << c.nume;
        EXPECT_EQ(d.Mesaje[0].Text, QString::fromLatin1(c.mesaj)) << c.nume;
        EXPECT_TRUE(f.isVisible()) << c.nume; // the dialog stays open with its entries
        EXPECT_EQ(Fisiere::CitesteText(Fisier()), fisierInainte) << c.nume;
        EXPECT_TRUE(Instantaneu::Acum() == inainte) << c.nume;
        f.reject();
    }
}

TEST_F(OptiuniTest, LinkChosenRoundTripsThroughTheFile)
{
    // Linked with neither box ticked: the kind and both paths keep their values, are
    // written as they were and the dialog closes.
    struct Caz { int tipInainte; bool untick; };
    // Two ways to reach a link with no box ticked: switch from "no link" to the link option, or
    // start from output only and untick its box.
    for (const Caz &c : {Caz{1, false}, Caz{2, true}}) {
        Globale::TipFirma = c.tipInainte;
        Globale::CaBDI = QStringLiteral("/in.mdb");
        Globale::CaBDE = QStringLiteral("/out.mdb");
        d.Mesaje.clear();
        frmOptiuni f;
        f.optBD[1]->setChecked(true);
        if (c.untick) f.chkBDE->setChecked(false);
        ASSERT_FALSE(f.chkBDI->isChecked());
        ASSERT_FALSE(f.chkBDE->isChecked());
        f.show();
        f.cmdOK->click();
        EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_FALSE(f.isVisible()) << c.tipInainte;
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.tipInainte;
        // Kinds 2, 3 and 4 each need a ticked box, so this choice has no number of its own and the
        // earlier kind stays: 1 remains 1, 2 remains 2.
        EXPECT_EQ(Globale::TipFirma, c.tipInainte);
        EXPECT_EQ(Globale::CaBDI, QStringLiteral("/in.mdb"));
        EXPECT_EQ(Globale::CaBDE, QStringLiteral("/out.mdb"));
        EXPECT_EQ(Cheie("Generale", "TipFirma"), QString::number(c.tipInainte));
        EXPECT_EQ(Cheie("Generale", "CaBDI"), QStringLiteral("/in.mdb"));
        EXPECT_EQ(Cheie("Generale", "CaBDE"), QStringLiteral("/out.mdb"));
    }

    // Chosen with a box ticked: written, read back by a new start, shown again.
    struct Alegere { bool bdi, bde; int tip; };
    for (const Alegere &a : {Alegere{false, true, 2}, Alegere{true, false, 3}, Alegere{true, true, 4}}) {
        // Every pass starts from no link and empty paths, so a path seen at the end must come from
        // this pass.
        Globale::TipFirma = 1;
        Globale::CaBDI.clear();
        Globale::CaBDE.clear();
        d.Mesaje.clear();
        {
            // The inner block destroys this dialog before the reload, so the second one depends on
            // the held values alone.
            frmOptiuni f;
            ASSERT_TRUE(f.optBD[0]->isChecked());
            f.optBD[1]->setChecked(true);
            f.chkBDI->setChecked(a.bdi);
            f.chkBDE->setChecked(a.bde);
            // Both paths are typed whatever is ticked. The one whose box is not ticked must be
            // empty when the dialog is reopened: with output only, kind 2, the input path is gone.
            f.txtCaleBDI->setText(QStringLiteral("/alt/intrare.db"));
            f.txtCaleBDE->setText(QStringLiteral("/alt/iesire.db"));
            f.cmdOK->click();
            ASSERT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
        }
        EXPECT_EQ(Cheie("Generale", "TipFirma"), QString::number(a.tip));
        Globale::Reseteaza();
        CitesteSetari(Fisier());
        frmOptiuni g;
        EXPECT_TRUE(g.optBD[1]->isChecked()) << a.tip;
        EXPECT_FALSE(g.fraBD->isHidden()) << a.tip;
        EXPECT_EQ(g.chkBDI->isChecked(), a.bdi) << a.tip;
        EXPECT_EQ(g.chkBDE->isChecked(), a.bde) << a.tip;
        EXPECT_EQ(g.txtCaleBDI->text(), a.bdi ? QStringLiteral("/alt/intrare.db") : QString()) << a.tip;
        EXPECT_EQ(g.txtCaleBDE->text(), a.bde ? QStringLiteral("/alt/iesire.db") : QString()) << a.tip;
    }
}

// The settings file is read line by line, so a break inside a value would start a new line of its
// own. The first case would add a second TipFirma key, and the "[Generale]" one would open a
// section.
TEST_F(OptiuniTest, ALineBreakInAPathOrColumnBoxIsRefusedNamingTheBox)
{
    struct Caz {
        const char *nume;
        std::function<void(frmOptiuni &)> intrare;
        // The name the user sees in the message, which differs from the member's number:
        // txtColoana4 is "Coloana 3" and txtColoana5 is "Coloana 4".
        const char *caseta;
    };
    // The cases cover \r\n, a lone \n and a lone \r, both inside the text and at its very end.
    const Caz cazuri[] = {
        {"cale intrare", [](frmOptiuni &f) { f.txtCaleBDI->setText(QStringLiteral("/in.mdb\r\nTipFirma=1")); },
         "Precizati calea catre Baza de date de Intrare"},
        {"cale iesire", [](frmOptiuni &f) { f.chkBDE->setChecked(true); f.txtCaleBDE->setText(QStringLiteral("/out.mdb\n")); },
         "Precizati calea catre Baza de date de Iesire"},
        {"coloana 3", [](frmOptiuni &f) { f.txtColoana4->setText(QStringLiteral("Incasat\n[Generale]")); }, "Coloana 3"},
        {"coloana 4", [](frmOptiuni &f) { f.txtColoana5->setText(QStringLiteral("Rest\r")); }, "Coloana 4"},
    };
    const QString fisierInainte = Fisiere::CitesteText(Fisier());
    const Instantaneu inainte = Instantaneu::Acum();
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        frmOptiuni f;
        c.intrare(f);
        f.show();
        f.cmdOK->click();
        ASSERT_EQ(d.Mesaje.size(), 1u) << c.nume;
        EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Caseta \"%1\" nu poate contine un sfarsit de rand (Enter).")
                                        .arg(QString::fromLatin1(c.caseta)))
            << c.nume;
        EXPECT_TRUE(f.isVisible()) << c.nume;
        EXPECT_EQ(Fisiere::CitesteText(Fisier()), fisierInainte) << c.nume;
        EXPECT_TRUE(Instantaneu::Acum() == inainte) << c.nume;
        f.reject();
    }
    // A path box that is hidden (its box not ticked) is not taken, so not checked.
    d.Mesaje.clear();
    frmOptiuni f;
    f.txtCaleBDE->setText(QStringLiteral("/nefolosit\n"));
    f.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The fixture's file had /vechi.mdb here. Saving as input only replaces it with an empty
    // value, and the text typed in the hidden box is dropped.
    EXPECT_EQ(Cheie("Generale", "CaBDE"), QString());
}

TEST_F(OptiuniTest, LinkKindsAndPathsTaken)
{
    // A path of blanks counts as given; the input-only kind empties the output path.
    frmOptiuni g;
    g.chkBDI->setChecked(true);
    // The path is neither trimmed nor treated as missing: the three blanks are stored as typed,
    // while a truly empty box is refused.
    g.txtCaleBDI->setText(QStringLiteral("   "));
    g.chkBDE->setChecked(false);
    g.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Globale::TipFirma, 3);
    EXPECT_EQ(Globale::CaBDI, QStringLiteral("   "));
    EXPECT_EQ(Cheie("Generale", "CaBDE"), QString());

    // No link: kind 1 and both paths emptied.
    frmOptiuni h;
    // This dialog was created after the save above, so it starts from kind 3 with the blank path;
    // both have to be gone after OK.
    h.optBD[0]->setChecked(true);
    h.cmdOK->click();
    EXPECT_EQ(Globale::TipFirma, 1);
    EXPECT_TRUE(Globale::CaBDI.isEmpty());
    EXPECT_EQ(Cheie("Generale", "TipFirma"), QStringLiteral("1"));
}

TEST_F(OptiuniTest, FontButtonCancelAndOversizedChoiceChangeNothing)
{
    const QString fisierInainte = Fisiere::CitesteText(Fisier());
    frmOptiuni f;
    // A copy of the slot, not a reference, so it can be compared with the dialog's working fonts
    // after each button press.
    const Optiuni::SlotFont slotInainte = f.CopieFonturi()[3];

    d.Fonturi.push_back(std::nullopt); // the font dialog cancelled
    f.cmdFont_Click(3);
    EXPECT_TRUE(f.CopieFonturi()[3] == slotInainte);
    EXPECT_TRUE(d.Mesaje.empty());

    QFont urias(QStringLiteral("Georgia"));
    urias.setPointSize(300); // does not fit the slot's byte
    d.Fonturi.push_back(urias);
    // Sizes are checked in two stages. One too big for a byte is refused here, as soon as it is
    // picked, and the slot keeps its old font; one that fits but is outside 2 to 72 waits for OK.
    f.cmdFont_Click(3);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("6 Overflow"));
    EXPECT_TRUE(f.CopieFonturi()[3] == slotInainte);
    EXPECT_EQ(f.lblFont1[3]->text(), QStringLiteral("Arial, 10"));

    // A choice followed by Cancel of the dialog: nothing taken, nothing written.
    QFont bun(QStringLiteral("Georgia"));
    bun.setPointSizeF(10.5); // half to even: 10
    bun.setBold(true);
    d.Fonturi.push_back(bun);
    f.cmdFont_Click(3);
    EXPECT_EQ(f.CopieFonturi()[3].Marime, 10);
    EXPECT_EQ(f.lblFont1[3]->text(), QStringLiteral("Georgia, 10, B"));
    EXPECT_TRUE(f.lblFont[3]->font().bold());
    f.cmdCancel->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The choice lived only in the dialog's working copy, which had already changed to Georgia.
    // The held fonts are updated on OK, so Cancel has nothing to undo.
    EXPECT_EQ(Globale::FontRaport.FontName[3], QStringLiteral("Arial"));
    EXPECT_EQ(Fisiere::CitesteText(Fisier()), fisierInainte);
}

TEST_F(OptiuniTest, UnwritableFileLeavesTheHeldValues)
{
    const Instantaneu inainte = Instantaneu::Acum();
    // Calls the save step without a dialog, because here the target path has to differ from the
    // real settings file.
    Optiuni::Intrari in = Optiuni::IntrariDinSetari();
    // A valid entry that differs from the held 33. If the held values were updated before the
    // write, the snapshot comparison would show it.
    in.NrRandAviz = QStringLiteral("50");
    // The folder "lipsa" is never created, so the file cannot be opened for writing.
    const QString cale = dir.filePath(QStringLiteral("lipsa/setari.ini"));
    const QString m = Optiuni::Salveaza(in, cale);
    EXPECT_EQ(m, QStringLiteral("Setarile nu au putut fi scrise in fisierul ") + cale);
    EXPECT_TRUE(Instantaneu::Acum() == inainte);
}

TEST_F(OptiuniTest, ReturPrecizatAndFurnOutsideTheirValues)
{
    // Held 2: shown clear and written back as "2"; a Furn of 5 shows the first option.
    Globale::Furn = 5;
    frmOptiuni f;
    EXPECT_FALSE(f.chkReturPrecizat->isChecked());
    EXPECT_TRUE(f.optReturFurn[0]->isChecked());
    f.cmdOK->click();
    // A check box has no state for 2, so a box left clear keeps the held number. Ticking it writes
    // 1, as the test of all keys shows.
    EXPECT_EQ(Cheie("Reture", "ReturPrecizat"), QStringLiteral("2"));
    // Furn behaves differently: the option shown is what gets saved, so the held 5 becomes 1 in
    // the file and in memory.
    EXPECT_EQ(Cheie("Reture", "Furn"), QStringLiteral("1"));
    EXPECT_EQ(Globale::Furn, 1);
}

TEST_F(OptiuniTest, EnterInABoxIsOkAndEscIsCancel)
{
    // sendEvent delivers the key before it returns, so the outcome can be checked on the next line
    // without an event loop or keyboard focus.
    auto tasta = [](QWidget *w, int key) {
        QKeyEvent apasat(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &apasat);
    };
    {
        frmOptiuni f;
        f.show();
        f.txtColoana4->setText(QStringLiteral("Esc"));
        // The key is sent to the text box, not to the dialog, so this works only while the box
        // lets it through to its parent.
        tasta(f.txtColoana4, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        // The text typed before Esc must not reach the file.
        EXPECT_TRUE(Cheie("Fonturi", "DenColoana4").isEmpty());
    }
    frmOptiuni f;
    f.show();
    f.txtColoana4->setText(QStringLiteral("Avans"));
    tasta(f.txtColoana4, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Cheie("Fonturi", "DenColoana4"), QStringLiteral("Avans"));
    // The file and the held value are both checked, since Enter must do the complete save that the
    // OK button does.
    EXPECT_EQ(Globale::DenColoana4, QStringLiteral("Avans"));
}
