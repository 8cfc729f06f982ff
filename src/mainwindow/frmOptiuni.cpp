/*
 * Builds the options dialog, fills its controls from the held settings and hands the entries to
 * Optiuni::Salveaza on OK. The constructor creates the controls, Incarca then loads the current
 * values, and only after that are the behaviour signals connected. Most state lives in the
 * controls themselves, and Intrari gathers it as raw text and flags without parsing. The report
 * fonts are the exception: they are kept in m_fonturi, a working copy that cmdFont_Click edits and
 * ArataFont displays. Until OK nothing is passed to the settings, so leaving by Cancel only drops
 * the controls and that copy.
 */
#include "mainwindow/frmOptiuni.h"

#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "platform/DialogComun.h"
#include "platform/Dialoguri.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Frame titles in slot order: entry i heads fraFont_i and describes m_fonturi[i], so a title may
// not be moved without moving its slot. One title too many does not compile; one too few leaves a
// null pointer, which fromLatin1 turns into an empty caption.
const char *const kFrameFont[Optiuni::NrSloturiFont] = {
    "Font in Desfasurator",
    "Font in Avize",
    "Font in Facturi",
    "Font in Note de Livrare",
    "Font in Fluturasi",
    "Font in Reture",
    "Font in NIR",
    "Font in Fisa de gestiune lunara",
    "Font in Fisa Furnizorului",
    "Font in Incasari",
    "Font in Plati catre furnizori",
    "Font in Inventar",
    "Font in Rapoarte Incasari",
    "Font in Rapoarte Plati",
};

// Names a widget and gives it back with its own type, so that creating, naming and storing it fit
// in one expression. The object names repeat the member names, with the index added for arrays
// (optBD[1] is "optBD_1").
template <typename T>
T *NumitOpt(T *w, const QString &nume)
{
    w->setObjectName(nume);
    return w;
}

// An entry box with a fixed width in pixels: 50 for the numeric settings, 200 where a column title
// is typed. No validator is set, so any text can be entered and reaches Intrari unchanged.
QLineEdit *Cutie(QWidget *parent, const char *nume, int latime = 50)
{
    auto *t = NumitOpt(new QLineEdit(parent), QString::fromLatin1(nume));
    t->setFixedWidth(latime);
    return t;
}

} // namespace

frmOptiuni::frmOptiuni(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptiuni"));
    setWindowTitle(QStringLiteral("Optiuni"));
    setModal(true);
    // A fixed dialog without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    SSTab1 = NumitOpt(new QTabWidget(this), QStringLiteral("SSTab1"));

    // ---- "Generale"
    auto *pGen = new QWidget;
    optBD[0] = NumitOpt(new QRadioButton(QStringLiteral("Nu exista legatura cu alte programe"), pGen), QStringLiteral("optBD_0"));
    optBD[1] = NumitOpt(new QRadioButton(QStringLiteral("Exista legatura cu alte programe"), pGen), QStringLiteral("optBD_1"));
    // The group keeps the two buttons exclusive, and its ids equal the indexes in optBD, which are
    // also the option numbers AlegeLegatura takes.
    auto *grupBD = new QButtonGroup(pGen);
    grupBD->addButton(optBD[0], 0);
    grupBD->addButton(optBD[1], 1);
    // Holds everything that only matters when a link to other programs exists, so hiding this one
    // frame hides both exchange boxes and their paths.
    fraBD = NumitOpt(new QGroupBox(pGen), QStringLiteral("fraBD"));
    chkBDI = NumitOpt(new QCheckBox(QStringLiteral("Se utilizeaza date de intrare din alt program (pentru Desfasurator)"), fraBD),
                   QStringLiteral("chkBDI"));
    lblCaleBDI = NumitOpt(new QLabel(QStringLiteral("Precizati calea catre Baza de date de Intrare"), fraBD), QStringLiteral("lblCaleBDI"));
    txtCaleBDI = NumitOpt(new QLineEdit(fraBD), QStringLiteral("txtCaleBDI"));
    chkBDE = NumitOpt(new QCheckBox(QStringLiteral("Se trimit date de iesire catre alt program (pentru Reture)"), fraBD),
                   QStringLiteral("chkBDE"));
    lblCaleBDE = NumitOpt(new QLabel(QStringLiteral("Precizati calea catre Baza de date de Iesire"), fraBD), QStringLiteral("lblCaleBDE"));
    txtCaleBDE = NumitOpt(new QLineEdit(fraBD), QStringLiteral("txtCaleBDE"));
    {
        auto *l = new QVBoxLayout(fraBD);
        l->addWidget(chkBDI);
        l->addWidget(lblCaleBDI);
        l->addWidget(txtCaleBDI);
        l->addWidget(chkBDE);
        l->addWidget(lblCaleBDE);
        l->addWidget(txtCaleBDE);
        auto *lp = new QVBoxLayout(pGen);
        lp->addWidget(optBD[0]);
        lp->addWidget(optBD[1]);
        lp->addWidget(fraBD);
        lp->addStretch();
    }
    // The page was created without a parent; addTab makes it a child of the tab widget, so it is
    // destroyed with the dialog. The same holds for the other pages.
    SSTab1->addTab(pGen, QStringLiteral("Generale"));

    // ---- "Desfasurator"
    auto *pDesf = new QWidget;
    chkDenPunctDesfasurator = NumitOpt(new QCheckBox(QStringLiteral("Denumire puncte/clienti completa in Desfasurator"), pDesf),
                                    QStringLiteral("chkDenPunctDesfasurator"));
    chkDenPunctComanda = NumitOpt(new QCheckBox(QStringLiteral("Denumire puncte/clienti completa in Comenzi"), pDesf),
                               QStringLiteral("chkDenPunctComanda"));
    chkDenPunctRetur = NumitOpt(new QCheckBox(QStringLiteral("Denumire puncte/clienti completa in Reture"), pDesf),
                             QStringLiteral("chkDenPunctRetur"));
    auto *fraLat = new QGroupBox(QStringLiteral("Latime coloane Desfasurator"), pDesf);
    txtLatPret = Cutie(fraLat, "txtLatPret");
    txtDRetur = Cutie(fraLat, "txtDRetur");
    txtNrAct = Cutie(fraLat, "txtNrAct");
    txtLatPret2 = Cutie(fraLat, "txtLatPret2");
    txtDRetur2 = Cutie(fraLat, "txtDRetur2");
    txtNrAct2 = Cutie(fraLat, "txtNrAct2");
    {
        auto *g = new QGridLayout(fraLat);
        // The grid's columns are label, first width, unit, second width, unit. The headings
        // therefore go in columns 1 and 3, above the boxes they describe.
        g->addWidget(new QLabel(QStringLiteral("La  pornire Desf."), fraLat), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Dupa  pornire Desf."), fraLat), 0, 3);
        const char *randuri[3] = {"Pret achizitie", "Data retur", "Furnizor"};
        // The labels and both box arrays are read with the same index, so their order must agree:
        // row 2 puts "Furnizor" beside txtNrAct and txtNrAct2.
        QLineEdit *c1[3] = {txtLatPret, txtDRetur, txtNrAct};
        QLineEdit *c2[3] = {txtLatPret2, txtDRetur2, txtNrAct2};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(new QLabel(QString::fromLatin1(randuri[r]), fraLat), r + 1, 0);
            g->addWidget(c1[r], r + 1, 1);
            g->addWidget(new QLabel(QStringLiteral("pixeli"), fraLat), r + 1, 2);
            g->addWidget(c2[r], r + 1, 3);
            g->addWidget(new QLabel(QStringLiteral("pixeli"), fraLat), r + 1, 4);
        }
    }
    chkRandMultiplu = NumitOpt(new QCheckBox(QStringLiteral("Sa permita o publicatie pe mai multe randuri"), pDesf),
                            QStringLiteral("chkRandMultiplu"));
    // Makes a frame with one label and one box. The frame is the return value because the page's
    // grid needs it, so the new box comes back through the reference to the member pointer.
    auto cadruRanduri = [pDesf](const QString &titlu, const QString &eticheta, QLineEdit *&cutie, const char *nume) {
        auto *fr = new QGroupBox(titlu, pDesf);
        cutie = Cutie(fr, nume);
        auto *l = new QHBoxLayout(fr);
        l->addWidget(new QLabel(eticheta, fr));
        l->addWidget(cutie);
        l->addStretch();
        return fr;
    };
    QGroupBox *fraAviz = cadruRanduri(QStringLiteral("Setare avize"), QStringLiteral("Nr randuri / pagina"), txtNrRandPag, "txtNrRandPag");
    QGroupBox *fraFact = cadruRanduri(QStringLiteral("Setare facturi"), QStringLiteral("Nr randuri / pagina"), txtNrRandFact, "txtNrRandFact");
    QGroupBox *fraNL = cadruRanduri(QStringLiteral("Setare Note de Livrare"), QStringLiteral("Nr rand/NL"), txtNrRandNL, "txtNrRandNL");
    QGroupBox *fraFlut = cadruRanduri(QStringLiteral("Setare Fluturasi"), QStringLiteral("Nr rand/Fluturas"), txtNrRandFluturi,
                                      "txtNrRandFluturi");
    chkAviz = NumitOpt(new QCheckBox(QStringLiteral("Avize personalizate"), pDesf), QStringLiteral("chkAviz"));
    chkNirPerson = NumitOpt(new QCheckBox(QStringLiteral("NIR personalizat"), pDesf), QStringLiteral("chkNirPerson"));
    {
        auto *g = new QGridLayout(pDesf);
        g->addWidget(chkDenPunctDesfasurator, 0, 0, 1, 2);
        g->addWidget(chkDenPunctComanda, 1, 0, 1, 2);
        g->addWidget(chkDenPunctRetur, 2, 0, 1, 2);
        g->addWidget(fraLat, 3, 0, 1, 2);
        g->addWidget(chkRandMultiplu, 4, 0, 1, 2);
        g->addWidget(fraAviz, 5, 0);
        g->addWidget(fraFact, 5, 1);
        g->addWidget(fraNL, 6, 0);
        g->addWidget(fraFlut, 6, 1);
        g->addWidget(chkAviz, 7, 0);
        g->addWidget(chkNirPerson, 7, 1);
        // Row 8 is empty and takes the spare height, which keeps the rows above it together at the
        // top.
        g->setRowStretch(8, 1);
    }
    SSTab1->addTab(pDesf, QStringLiteral("Desfasurator"));

    // ---- "Reture"
    auto *pRet = new QWidget;
    chkReturPrecizat = NumitOpt(new QCheckBox(QStringLiteral("Se creaza automat returul in Desfasurator"), pRet),
                             QStringLiteral("chkReturPrecizat"));
    auto *fraFurn = new QGroupBox(QStringLiteral("Reture furnizori"), pRet);
    // These two are exclusive because they share the parent fraFurn, so no button group is needed
    // and they do not affect the pair in optBD. The index is the value stored in ReturFurn.
    optReturFurn[0] = NumitOpt(new QRadioButton(QStringLiteral("din DEPOZIT"), fraFurn), QStringLiteral("optReturFurn_0"));
    optReturFurn[1] = NumitOpt(new QRadioButton(QStringLiteral("sunt culese din toate PUNCTELE de LUCRU si de la CLIENTI"), fraFurn),
                            QStringLiteral("optReturFurn_1"));
    {
        auto *l = new QVBoxLayout(fraFurn);
        l->addWidget(new QLabel(QStringLiteral("Returul catre furnizori este preluat:"), fraFurn));
        l->addWidget(optReturFurn[0]);
        l->addWidget(optReturFurn[1]);
    }
    auto *fraCl = new QGroupBox(QStringLiteral("Reture clienti"), pRet);
    txtHeightRetur = Cutie(fraCl, "txtHeightRetur");
    {
        auto *l = new QHBoxLayout(fraCl);
        l->addWidget(new QLabel(QStringLiteral("Inaltime rand"), fraCl));
        l->addWidget(txtHeightRetur);
        l->addStretch();
        auto *lp = new QVBoxLayout(pRet);
        lp->addWidget(chkReturPrecizat);
        lp->addWidget(fraFurn);
        lp->addWidget(fraCl);
        lp->addStretch();
    }
    SSTab1->addTab(pRet, QStringLiteral("Reture"));

    // ---- "Fonturi"
    auto *pFont = new QWidget;
    {
        auto *g = new QGridLayout(pFont);
        // Counts only the frames that are shown, so the hidden slots leave no gap in the three
        // columns. Slot 0 goes to row 0, column 0; slot 3 has position 1 and goes to row 0, column
        // 1; slot 5 has position 3 and starts row 1.
        int pozitie = 0;
        for (int i = 0; i < Optiuni::NrSloturiFont; ++i) {
            const size_t s = size_t(i);
            fraFont[s] = NumitOpt(new QGroupBox(QString::fromLatin1(kFrameFont[i]), pFont), QStringLiteral("fraFont_%1").arg(i));
            cmdFont[s] = NumitOpt(new QPushButton(QStringLiteral("Schimba Font..."), fraFont[s]), QStringLiteral("cmdFont_%1").arg(i));
            // Push buttons in a dialog are auto-default unless told otherwise, and one of these
            // would take Enter over from OK as soon as it had the focus.
            cmdFont[s]->setAutoDefault(false);
            lblFont1[s] = NumitOpt(new QLabel(fraFont[s]), QStringLiteral("lblFont1_%1").arg(i));
            lblFont[s] = NumitOpt(new QLabel(fraFont[s]), QStringLiteral("lblFont_%1").arg(i));
            // The sample keeps its size whatever font is chosen. As the dialog follows its
            // layout's size, a label that grew with a large font would stretch the whole window.
            lblFont[s]->setFixedSize(260, 60);
            auto *l = new QGridLayout(fraFont[s]);
            l->addWidget(cmdFont[s], 0, 0);
            l->addWidget(lblFont1[s], 0, 1);
            l->addWidget(lblFont[s], 1, 0, 1, 2);
            // The slot number is captured by value; a reference to the loop variable would be
            // dangling by the time the button is clicked.
            connect(cmdFont[s], &QPushButton::clicked, this, [this, i] { cmdFont_Click(i); });
            // Slots 1 and 2 are kept in the file but not offered.
            if (i == 1 || i == 2) {
                // The controls of a hidden slot are still created, so ArataFont can run over all
                // slots without testing for null, and Intrari still returns the slot's font.
                fraFont[s]->hide();
                continue;
            }
            g->addWidget(fraFont[s], pozitie / 3, pozitie % 3);
            ++pozitie;
        }
    }
    SSTab1->addTab(pFont, QStringLiteral("Fonturi"));

    // ---- "Denumire coloane"
    auto *pCol = new QWidget;
    {
        auto *fr = new QGroupBox(QStringLiteral("Denumire: Fisa de gestiune Lunara"), pCol);
        txtColoana4 = Cutie(fr, "txtColoana4", 200);
        txtColoana5 = Cutie(fr, "txtColoana5", 200);
        auto *g = new QGridLayout(fr);
        g->addWidget(new QLabel(QStringLiteral("Coloana 3"), fr), 0, 0);
        g->addWidget(txtColoana4, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Coloana 4"), fr), 1, 0);
        g->addWidget(txtColoana5, 1, 1);
        auto *lp = new QVBoxLayout(pCol);
        lp->addWidget(fr);
        lp->addStretch();
    }
    SSTab1->addTab(pCol, QStringLiteral("Denumire coloane"));

    // ---- "Facturi/Avize": no setting lives here.
    SSTab1->addTab(new QWidget, QStringLiteral("Facturi/Avize"));

    // ---- buttons
    cmdOK = NumitOpt(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = NumitOpt(new QPushButton(QStringLiteral("&Renunt <ESC>"), this), QStringLiteral("cmdCancel"));
    // Keeps the button from becoming the default one when it gets the focus.
    cmdCancel->setAutoDefault(false);
    cmdOK->setDefault(true); // Enter, also inside a box
    {
        auto *jos = new QHBoxLayout;
        jos->addStretch();
        jos->addWidget(cmdOK);
        jos->addWidget(cmdCancel);
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(SSTab1);
        lay->addLayout(jos);
        // Holds the dialog at the size its layout asks for: the user cannot resize it, and it
        // adapts by itself when path boxes or the link frame are shown or hidden.
        lay->setSizeConstraint(QLayout::SetFixedSize);
    }

    // Needs every page to be built already, since it writes to controls on nearly all of them.
    Incarca();

    // Behaviour of the controls, connected after the load so that the load's own
    // choices stand as made.
    connect(optBD[0], &QRadioButton::toggled, this, [this](bool on) { if (on) AlegeLegatura(0); });
    // A change of choice emits toggled twice, once for the button going off and once for the one
    // going on. Testing the flag lets only the newly chosen option act.
    connect(optBD[1], &QRadioButton::toggled, this, [this](bool on) { if (on) AlegeLegatura(1); });
    // The path stays in its box while hidden: ticking again brings the same text back, and Intrari
    // returns it even when the box is not ticked.
    connect(chkBDI, &QCheckBox::toggled, this, [this](bool on) {
        lblCaleBDI->setVisible(on);
        txtCaleBDI->setVisible(on);
    });
    connect(chkBDE, &QCheckBox::toggled, this, [this](bool on) {
        lblCaleBDE->setVisible(on);
        txtCaleBDE->setVisible(on);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmOptiuni::cmdOK_Click);
    // The button ends in the same reject that Esc reaches in a QDialog, so both ways of leaving
    // behave alike.
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptiuni::reject);
}

// Copies one snapshot of the settings into the controls. It runs from the constructor before the
// signals are connected, so whatever depends on a checkbox has to be set here by hand.
void frmOptiuni::Incarca()
{
    const Optiuni::Intrari in = Optiuni::IntrariDinSetari();

    // Link to other programs.
    const int leg = Optiuni::OptiuneLegatura(Globale::TipFirma);
    // The link choice is worked out from Globale::TipFirma rather than read from the snapshot. A
    // result of 1 checks the second button and shows the frame; 0 checks the first and hides it.
    optBD[leg == 1 ? 1 : 0]->setChecked(true);
    fraBD->setVisible(leg != 0);
    chkBDI->setChecked(in.BDI);
    chkBDE->setChecked(in.BDE);
    txtCaleBDI->setText(in.CaleBDI);
    txtCaleBDE->setText(in.CaleBDE);
    // The toggled handlers are not connected yet, and without these four lines an unticked
    // exchange option would open with its path box showing.
    lblCaleBDI->setVisible(in.BDI);
    txtCaleBDI->setVisible(in.BDI);
    lblCaleBDE->setVisible(in.BDE);
    txtCaleBDE->setVisible(in.BDE);

    // The three widths at start come first, then the three for after the start. Intrari reads them
    // back in this same order; changing only one of the two places would swap widths between
    // columns.
    QLineEdit *latimi[6] = {txtLatPret, txtDRetur, txtNrAct, txtLatPret2, txtDRetur2, txtNrAct2};
    for (int i = 0; i < 6; ++i) latimi[i]->setText(in.Latimi[size_t(i)]);
    chkRandMultiplu->setChecked(in.RandMultiplu);
    chkDenPunctDesfasurator->setChecked(in.DenPunctDesfasurator);

    txtNrRandPag->setText(in.NrRandAviz);
    txtNrRandFact->setText(in.NrRandFactura);
    chkAviz->setChecked(in.AvizPersonalizat);
    chkNirPerson->setChecked(in.NirPersonalizat);

    // The value is used directly as an index, so it has to be 0 or 1.
    optReturFurn[size_t(in.ReturFurn)]->setChecked(true);
    chkReturPrecizat->setChecked(in.ReturPrecizat);
    txtHeightRetur->setText(in.HeightRowRetur);
    chkDenPunctRetur->setChecked(in.DenPunctRetur);
    txtNrRandNL->setText(in.NrRandNLivrare);
    txtNrRandFluturi->setText(in.NrRandFluturi);

    // From here on the dialog edits its own copy of the fonts. The labels can only be filled after
    // this assignment, because ArataFont reads m_fonturi.
    m_fonturi = in.Fonturi;
    for (int i = 0; i < Optiuni::NrSloturiFont; ++i) ArataFont(i);

    txtColoana4->setText(in.DenColoana4);
    txtColoana5->setText(in.DenColoana5);
    chkDenPunctComanda->setChecked(in.DenPunctComanda);
}

// Shows one slot of the working copy: its description in words and a sample drawn in the font
// itself. The slot is not checked here; the callers pass a loop index or a number they have
// already tested.
void frmOptiuni::ArataFont(int slot)
{
    const Optiuni::SlotFont &s = m_fonturi[size_t(slot)];
    lblFont1[size_t(slot)]->setText(Optiuni::DescriereFont(s));
    lblFont[size_t(slot)]->setFont(Optiuni::FontDinSlot(s));
    lblFont[size_t(slot)]->setText(Optiuni::TextMostraFont());
}

// Choosing no link also unticks both exchange boxes, so Intrari cannot report an exchange without
// a link. Their toggled handlers then hide the paths. Going back to the linked option shows the
// frame with both boxes still off.
void frmOptiuni::AlegeLegatura(int optiune)
{
    if (optiune == 0) {
        fraBD->hide();
        chkBDI->setChecked(false);
        chkBDE->setChecked(false);
    } else {
        fraBD->show();
    }
}

// The counterpart of Incarca: a setting added to one must be added to the other, otherwise it is
// shown but not saved, or saved with the structure's initial value. Texts are passed on as typed,
// with no conversion.
Optiuni::Intrari frmOptiuni::Intrari() const
{
    Optiuni::Intrari in;
    in.LegaturaCuAltePrograme = optBD[1]->isChecked();
    in.BDI = chkBDI->isChecked();
    in.BDE = chkBDE->isChecked();
    in.CaleBDI = txtCaleBDI->text();
    in.CaleBDE = txtCaleBDE->text();
    in.Latimi = {txtLatPret->text(), txtDRetur->text(), txtNrAct->text(),
                 txtLatPret2->text(), txtDRetur2->text(), txtNrAct2->text()};
    in.RandMultiplu = chkRandMultiplu->isChecked();
    in.DenPunctDesfasurator = chkDenPunctDesfasurator->isChecked();
    in.DenPunctComanda = chkDenPunctComanda->isChecked();
    in.DenPunctRetur = chkDenPunctRetur->isChecked();
    in.NrRandAviz = txtNrRandPag->text();
    in.NrRandFactura = txtNrRandFact->text();
    in.NrRandNLivrare = txtNrRandNL->text();
    in.NrRandFluturi = txtNrRandFluturi->text();
    in.AvizPersonalizat = chkAviz->isChecked();
    in.NirPersonalizat = chkNirPerson->isChecked();
    in.ReturPrecizat = chkReturPrecizat->isChecked();
    in.ReturFurn = optReturFurn[1]->isChecked() ? 1 : 0;
    in.HeightRowRetur = txtHeightRetur->text();
    in.Fonturi = m_fonturi;
    in.DenColoana4 = txtColoana4->text();
    in.DenColoana5 = txtColoana5->text();
    return in;
}

// Changes one slot of the working copy; the settings see the new font only if the dialog is later
// confirmed. The method is public, so the slot is checked before it is used as an index.
void frmOptiuni::cmdFont_Click(int slot)
{
    if (slot < 0 || slot >= Optiuni::NrSloturiFont) return;
    Optiuni::SlotFont &s = m_fonturi[size_t(slot)];
    // The main window's common dialog when there is one, so that it keeps its
    // last font as it does for every other use.
    FereastraPrincipala *f = FereastraPrincipalaCurenta();
    DialogComun local;
    DialogComun &cdl = f ? f->cdlFont : local;
    // The picker starts from the slot's present font. As cdl is a reference, this assignment goes
    // to the main window's own picker whenever there is one.
    cdl.Font = Optiuni::FontDinSlot(s);
    if (!cdl.ShowFont()) return; // Cancel changes nothing
    QString eroare;
    // When the font is refused, the reason is shown and ArataFont is skipped, so the description
    // and sample stay as they were.
    if (!Optiuni::PreiaFontAles(s, cdl.Font, &eroare)) {
        MsgBox(eroare, Mesaj::OK);
        return;
    }
    ArataFont(slot);
}

void frmOptiuni::cmdOK_Click()
{
    // An empty message means that the entries were taken. Any other text is shown and the dialog
    // stays open with everything still typed in, so an accepted dialog implies that Salveaza
    // reported no problem.
    const QString mesaj = Optiuni::Salveaza(Intrari(), Cai::FisierSetari());
    if (!mesaj.isEmpty()) {
        MsgBox(mesaj, Mesaj::OK);
        return;
    }
    accept();
}
