// The estimated receipt: editing the grid, the commission boxes, the standing-order
// exchange and the window's commands (the window itself: frmAnteReceptie.cpp).
#include "receiving/frmAnteReceptie.h"
#include "foundation/CifreLinie.h"

#include "partners/ValidatoareText.h"

#include "distribution/Comanda.h"
#include "distribution/frmComenziComun.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"
#include "foundation/PretFacturat.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/StergereReceptie.h"
#include "receiving/TextNumar.h"
#include "receiving/frmAnteReceptieRand.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>

using namespace AnteReceptie;

namespace {

// Fill of the row being edited. Printing hands this same colour to FaraEvidentiere to keep the
// highlight off the paper, so row entry and the print commands must go on sharing the constant.
const QColor kGalben(255, 255, 0);
const QColor kAlb(255, 255, 255);

const QString kRandValidComision = QStringLiteral(
    "Pentru salvare comisioane si cote de retur trebuie sa fie selectat un rand valid, care sa contina o publicatie!");
const QString kRandValidComanda =
    QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!");
const QString kMaiMulteComisioane = QStringLiteral("EROARE QUOR. Nu este permisa existenta mai multor comisioane");
const QString kNuPutetiContinua = QStringLiteral("Nu puteti continua pana nu salvati sau schimbati publicatia");

// Shows a database error in a message box. The event handlers here end in it because an exception
// must not travel out through Qt's signal dispatch.
void ArataEroareBd(const DbEroare &e)
{
    MsgBox(e.Text(), Mesaj::OK);
}

// The weekday of the standing orders: 1 Sunday .. 7 Saturday.
int ZiComanda(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

// The second part of an issue number, split at "/" by ExtrageNr2. A null result is turned into an
// empty, non-null string, so callers get one form for "no second part".
QString Nr2(const QString &text)
{
    const QString s = ExtrageNr2(text, QStringLiteral("/"));
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// ---------------------------------------------------------------------------
// Wiring

void frmAnteReceptie::LegaEditarea()
{
    ::Grid *g = Grid;
    // Several of these signals carry references (anuleaza, cod) through which the handler answers
    // the grid. That works because the default connection between objects of one thread is a
    // direct call; a queued connection would bring the answer too late.
    connect(g, &::Grid::ElementAles, this, &frmAnteReceptie::Grid_ElementAles);
    connect(g, &::Grid::RandIntrat, this, &frmAnteReceptie::Grid_RandIntrat);
    connect(g, &::Grid::ParasesteRand, this, &frmAnteReceptie::Grid_ParasesteRand);
    connect(g, &::Grid::ParasesteCelula, this, &frmAnteReceptie::Grid_ParasesteCelula);
    connect(g, &::Grid::TastaApasata, this, &frmAnteReceptie::Grid_TastaApasata);
    connect(g, &::Grid::ListaSeDeschide, this, &frmAnteReceptie::Grid_ListaSeDeschide);

    connect(cmdChData, &QPushButton::clicked, this, [this] { cmdChData_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAddItemFlex, &QPushButton::clicked, this, [this] { cmdAddItemFlex_Click(); });
    connect(cmdInsertItemFlex, &QPushButton::clicked, this, [this] { cmdInsertItemFlex_Click(); });
    connect(cmdRemoveItemFlex, &QPushButton::clicked, this, [this] { cmdRemoveItemFlex_Click(); });
    connect(cmdPublic, &QPushButton::clicked, this, [this] { cmdPublic_Click(); });
    // The two buttons do the same as F2 and F3 in Grid_TastaApasata: 1 takes the quantity from the
    // order, 2 writes it there.
    connect(cmdF[0], &QPushButton::clicked, this, [this] { TransferComanda(1); });
    connect(cmdF[1], &QPushButton::clicked, this, [this] { TransferComanda(2); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    // Enter in the commission boxes is caught by eventFilter, which needs the filter installed on
    // both of them.
    for (QLineEdit *t : txtComision) t->installEventFilter(this);
}

// Turns Enter in either commission box into txtComision_Enter and swallows the key, so the box and
// the window do not act on it as well. Other events go on to QWidget.
bool frmAnteReceptie::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Key_Return is the main Enter key, Key_Enter the one on the numeric keypad; both must
        // store the value.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            for (int i = 0; i < 2; ++i)
                if (o == txtComision[size_t(i)]) {
                    txtComision_Enter(i);
                    return true;
                }
        }
    }
    return QWidget::eventFilter(o, e);
}

// The supplier's key lives in the cell's tag, not in its text. An empty, zero or negative tag
// gives 0, which the callers take as "no supplier". A name just typed therefore counts only once
// Grid_ParasesteCelula or Grid_ElementAles has set the tag.
qint64 frmAnteReceptie::FurnizorRand(int rand) const
{
    const double v = Grid->ValoareTag(rand, ColFurnizor);
    return v > 0 ? qint64(v) : 0;
}

// Column ColPublicatieID carries two keys: its text is the publication's key, read here, while its
// tag is the key of the stored line, read by the refusals and the deletion. Mixing them up would
// check or delete the wrong record.
qint64 frmAnteReceptie::PublicatieRand(int rand) const
{
    const double v = Grid->Valoare(rand, ColPublicatieID);
    return v > 0 ? qint64(v) : 0;
}

// Moves the cursor of the shared catalogue to the row's publication. Code that then reads
// Catalog() or opens the publication dialog depends on that position, so this must run first
// whenever the current row may have changed.
bool frmAnteReceptie::PozitioneazaCatalog(int rand)
{
    const qint64 pub = PublicatieRand(rand);
    if (pub == 0) return false;
    Recordset &catalog = Catalog();
    if (catalog.RecordCount() == 0) return false;
    // The usual case, the cursor already standing on the publication, avoids a search. The end
    // tests come first because a field cannot be read when there is no current record.
    if (!catalog.Eof() && !catalog.Bof() && catalog.Long(QStringLiteral("PublicatieID")) == pub) return true;
    return catalog.FindFirst([pub](const Recordset &r) { return r.Long(QStringLiteral("PublicatieID")) == pub; });
}

// ---------------------------------------------------------------------------
// Grid events

void frmAnteReceptie::Grid_ElementAles(int r, int c, int index, const QVariant &date)
{
    Q_UNUSED(index);
    if (r < TopCell) return;
    try {
        if (c == ColPublicatie) {
            const qint64 pub = VarLong(date);
            // The search also leaves the catalogue on the chosen publication. A key that is not
            // found is raised as "no current record", so that it meets the same "press ESC and try
            // again" answer below as the database layer's own error of that number.
            if (!Catalog().FindFirst([pub](const Recordset &x) { return x.Long(QStringLiteral("PublicatieID")) == pub; }))
                throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("Grid"));
            // Picking from the list stores just the key; the rest of the row is filled when the
            // cell is left, by CautaPublicatie and ScrieRand.
            Grid->SetText(r, ColPublicatieID, QString::number(pub));
        } else if (c == ColFurnizor) {
            // The tag must be set before AfiseazaComision, which finds the supplier through it.
            Grid->SetTag(r, ColFurnizor, QString::number(VarLong(date)));
            AfiseazaComision(r);
        }
    } catch (const DbEroare &e) {
        if (e.Numar == ErrBd::NoCurrentRecord) {
            MsgBox(QStringLiteral("Tastati ESC si mai incercati o data!"));
            Grid->setFocus();
        } else {
            ArataEroareBd(e);
        }
    }
}

// Makes a line row current: highlights it, moves the catalogue to its publication and refreshes
// the panels below the grid. cmdRemoveItemFlex_Click calls it directly for the row that becomes
// current after a deletion.
void frmAnteReceptie::Grid_RandIntrat(int r)
{
    if (r < TopCell) return;
    Grid->Domeniu(r, 1, r, Grid->Coloane() - 1).SetCuloareFundal(kGalben);
    try {
        // The result is ignored on purpose of the flow: a row still without a publication is
        // normal here, and the two calls after it work from the row's own keys.
        PozitioneazaCatalog(r);
        AfiseazaStoc(r);
        AfiseazaComision(r);
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
    }
}

// Lets a row go when its commission check passes; a row without a publication has nothing to
// check. A database error also holds the user on the row, since the check gave no answer.
void frmAnteReceptie::Grid_ParasesteRand(int r, bool &anuleaza)
{
    if (r < TopCell) return;
    try {
        if (PublicatieRand(r) != 0) anuleaza = !VerificaComision(r);
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
        anuleaza = true;
    }
    // A row that may not be left keeps its yellow, as it is still the one being edited.
    if (!anuleaza) Grid->Domeniu(r, 1, r, Grid->Coloane() - 1).SetCuloareFundal(kAlb);
}

// Checks and completes the cell being left, by column. Setting anuleaza keeps the cursor in the
// cell; several refusals instead put the stored value back and let the cursor go. Title rows are
// ignored, apart from the commission display for the cell being entered.
void frmAnteReceptie::Grid_ParasesteCelula(int r, int c, int rNou, int cNou, bool &anuleaza)
{
    ::Grid &g = *Grid;
    BazaDate &bd = BazaDate::Curenta();
    try {
        if (r >= TopCell) {
            if (c == ColPublicatie) {
                if (!g.Text(r, ColPublicatie).isEmpty()) {
                    // A stored line that may not take another issue may not take
                    // another publication either: the cell shows its own again.
                    if (CautaPublicatie(r) && !RefuzaRenumerotarea(r)) {
                        // ScrieRand fills the row from the catalogue's current record.
                        // CautaPublicatie has just placed the cursor there and RefuzaRenumerotarea
                        // moves it only when it refuses, so the order of the two conditions
                        // matters.
                        ScrieRand(bd, g, r, PublicatieDinRand(Rec), StocReceptie());
                        // The kind and the supplier filled in show whole, as a
                        // supplier typed and left does; the name whole on the screen.
                        g.LargesteColoane({r}, {ColTip, ColFurnizor});
                        g.LargestePeEcran(ColPublicatie, {r});
                    }
                } else {
                    // Deleting the publication's name empties the whole row; otherwise number,
                    // price and supplier would stay behind without a publication.
                    GolesteRand(r);
                }
            } else if (c == ColNr) {
                if (PublicatieRand(r) != 0) anuleaza = ControleazaNr(r);
                // The number rule can hold the cursor in the cell. A stored line that may not be
                // renumbered does not: its own number is written back, so the cell is valid again
                // and can be left.
                if (!anuleaza) RefuzaRenumerotarea(r);
                // The stock cells and the panel follow the issue now typed.
                if (PublicatieRand(r) != 0) AfiseazaStoc(r);
            } else if (c == ColCantitate) {
                AfiseazaStoc(r);
            } else if (c == ColPret || c == ColPretAchizitie) {
                // A price shows with two decimals, as every price of the program.
                const QString pret = TextPretTastat(g.Text(r, c));
                if (pret != g.Text(r, c)) g.SetText(r, c, pret);
                // The sale price and the VAT rate are guarded for lines that price an invoice; the
                // purchase price is just formatted.
                if (c == ColPret) RefuzaReevaluarea(r);
            } else if (c == ColCotaTVA) {
                RefuzaReevaluarea(r);
            } else if (c == ColFurnizor) {
                const QString text = g.Text(r, ColFurnizor);
                g.LargesteColoane({r}, {ColFurnizor});
                if (!text.isEmpty()) {
                    const int i = g.CautaInLista(ColFurnizor, text);
                    // A supplier that is not in the list keeps the cursor in the cell. The early
                    // return leaves the old tag in place and skips the duplicate check, which
                    // would otherwise run against a supplier that does not match the text.
                    if (i < 0) {
                        MsgBox(QStringLiteral("Furnizor inexistent."), Mesaj::OK | Mesaj::Critical);
                        anuleaza = true;
                        return;
                    }
                    g.SetTag(r, ColFurnizor, QString::number(VarLong(g.DateElementLista(ColFurnizor, i))));
                    anuleaza = !VerificaComision(r);
                } else {
                    // Without a name the key must go too; FurnizorRand reads the tag and would
                    // still report the previous supplier.
                    g.SetTag(r, ColFurnizor, QString());
                }
                anuleaza = !VerificaRandDublat(r, 1);
            }
        }
        // Entering a supplier cell shows that row's commission and quota beforehand. The row is
        // checked against both ends of the grid because the target may lie outside the lines.
        if (cNou == ColFurnizor && rNou >= TopCell && rNou < g.Randuri()) AfiseazaComision(rNou);
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
    }
}

// Handles the keys the window gives a meaning of its own. cod is passed by reference, and setting
// it to 0 marks the key as used up; keys left unchanged keep the grid's own behaviour.
void frmAnteReceptie::Grid_TastaApasata(int &cod, Qt::KeyboardModifiers mod)
{
    Q_UNUSED(mod);
    ::Grid &g = *Grid;
    const int r = g.RandActiv();
    PozitioneazaCatalog(r);
    if (cod == ::Grid::TastaEnter) {
        // Enter is taken over just in the supplier column, the end of a line's entry, and not on
        // the last row, where there is no next row to go to.
        if (g.ColoanaActiva() != ColFurnizor || r < 1 || r >= g.Randuri() - 1) return;
        cod = 0;
        bool anuleaza = false;
        // The leave handlers are called here directly, cell first and then row, so that the
        // supplier's key is in the tag before the row check looks for its commission.
        Grid_ParasesteCelula(r, ColFurnizor, r + 1, ColPublicatie, anuleaza);
        // The cell's refusal must not carry over. Grid_ParasesteRand leaves the flag untouched for
        // a row without a publication, and a flag still true would keep that row yellow.
        anuleaza = false;
        Grid_ParasesteRand(r, anuleaza);
        // The cursor goes on whatever the checks said; the save checks the row again.
        if (r + 1 < g.Randuri()) g.SetCelulaCurenta(r + 1, ColPublicatie);
    } else if (cod == ::Grid::TastaF2) {
        cod = 0;
        TransferComanda(1);
    } else if (cod == ::Grid::TastaF3) {
        cod = 0;
        TransferComanda(2);
    }
}

void frmAnteReceptie::Grid_ListaSeDeschide(int r, int c)
{
    if (c != ColNr || r < TopCell) return;
    try {
        // The list belongs to the row's publication, so it is built again each time it opens
        // rather than kept from another row.
        ListaNumere(r);
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
    }
}

// ---------------------------------------------------------------------------
// Row procedures

bool frmAnteReceptie::CautaPublicatie(int r)
{
    ::Grid &g = *Grid;
    BazaDate &bd = BazaDate::Curenta();
    const QString nume = g.Text(r, ColPublicatie);
    // The comparison is exact, including upper and lower case, so a name typed with different
    // capitals counts as unknown and opens the dialog. An empty catalogue is not searched at all.
    const bool gasit = Catalog().RecordCount() > 0
                       && Catalog().FindFirst([&nume](const Recordset &x) { return x.Text(QStringLiteral("DenPublicatie")) == nume; });
    if (!gasit) {
        // Adaug tells the publication dialog its task: 1 adds, 2 edits. It must be set before the
        // dialog is created and shown. Through dlg.f the dialog works on this window's catalogue,
        // and ESTE_OK holds its outcome afterwards.
        Adaug = 1;
        frmAdPublicatii dlg(this);
        dlg.f = this;
        dlg.txtText[0]->setText(nume);
        Dlg().ArataModal(dlg);
        if (!ESTE_OK) {
            MsgBox(kNuPutetiContinua);
            // After a cancelled dialog the row would hold a name with no publication behind it, so
            // it is emptied, and false stops the caller from filling it in.
            GolesteRand(r);
            return false;
        }
        // The dialog leaves the catalogue on the publication it added. Its key is kept before
        // IncarcaPublicatii, because the catalogue is read again after that and the position is
        // lost; the search by key then restores it.
        const qint64 cheie = Catalog().Long(QStringLiteral("PublicatieID"));
        IncarcaPublicatii();
        Catalog().FindFirst(QStringLiteral("PublicatieID"), cheie);
        // The name may have been altered in the dialog, so the cell takes the stored one instead
        // of the text first typed.
        g.SetText(r, ColPublicatie, Catalog().Text(QStringLiteral("DenPublicatie")));
    }
    // Both ways here, found or just added, leave the catalogue on the publication. This key also
    // finds it again after the edit below.
    const qint64 cheie = Catalog().Long(QStringLiteral("PublicatieID"));
    g.SetText(r, ColPublicatieID, QString::number(cheie));

    // A FurnizorID of 0 means the publication has no supplier. The dialog opens in edit mode on
    // the catalogue's current record, which is why the cursor must still stand on it.
    if (Catalog().Long(QStringLiteral("FurnizorID")) == 0) {
        MsgBox(QStringLiteral("Publicatia ") + g.Text(r, ColPublicatie) + QStringLiteral(" nu este asociata cu nici un furnizor"));
        Adaug = 2;
        frmAdPublicatii dlg(this);
        dlg.f = this;
        Dlg().ArataModal(dlg);
        if (!ESTE_OK) {
            MsgBox(kNuPutetiContinua);
            GolesteRand(r);
            return false;
        }
        IncarcaPublicatii();
        // The edit may have changed the name and the type, so after the reread both cells are
        // written again from the catalogue.
        Catalog().FindFirst(QStringLiteral("PublicatieID"), cheie);
        g.SetText(r, ColPublicatie, Catalog().Text(QStringLiteral("DenPublicatie")));
        g.SetText(r, ColTip, DenScurtaTip(bd, Catalog().Long(QStringLiteral("TipID"))));
    }
    return true;
}

// Reads the publication's type from the database, so the answer does not depend on where the
// catalogue's cursor stands. Returns true when the cell must be kept.
bool frmAnteReceptie::ControleazaNr(int r)
{
    BazaDate &bd = BazaDate::Curenta();
    const qint64 tipId = VarLong(bd.Scalar(QStringLiteral("SELECT TipID FROM Publicatii WHERE PublicatieID = ?"), {PublicatieRand(r)}));
    const TipPublicatie tip = CitesteTip(bd, tipId);
    // The qualified name is needed: inside this method the plain one would find the method itself
    // and not the rule in the namespace.
    const RezultatNr rez = AnteReceptie::ControleazaNr(tip.CuNr, Grid->Text(r, ColNr));
    if (!rez.Mesaj.isEmpty()) MsgBox(rez.Mesaj, Mesaj::OK | Mesaj::Information);
    // Goleste is a mild outcome: the text is cleared and the cell may be left. Refuza alone holds
    // the cursor, with the text still there to be corrected.
    if (rez.Rezultat == RezultatNr::Goleste) Grid->SetText(r, ColNr, QString());
    return rez.Rezultat == RezultatNr::Refuza;
}

bool frmAnteReceptie::RefuzaRenumerotarea(int r)
{
    ::Grid &g = *Grid;
    // The tag holds the key of the stored line. A row not saved yet has none, so nothing depends
    // on it and publication and number may change freely.
    const double tag = g.ValoareTag(r, ColPublicatieID);
    const qint64 linie = tag > 0 ? qint64(tag) : 0;
    if (linie == 0) return false;
    const QString nr = g.Text(r, ColNr);
    BazaDate &bd = BazaDate::Curenta();
    // An empty reason means the change is allowed. The number is passed in its two parts, as the
    // line stores it, and the row number is there for the message.
    const QString motiv = MotivNerenumerotare(bd, linie, r, ExtrageNr(nr, QStringLiteral("/")), Nr2(nr), PublicatieRand(r));
    if (motiv.isEmpty()) return false;
    MsgBox(motiv);
    // The line's own publication and issue again.
    Recordset l = bd.OpenRecordset(QStringLiteral("SELECT D.PublicatieID, D.Nr, D.Nr2, P.DenPublicatie FROM DetaliiPublicatie D "
                                                  "LEFT JOIN Publicatii P ON P.PublicatieID = D.PublicatieID WHERE D.IntrariID = ?"),
                                   {linie});
    // Puts the row back to what the database holds. The left join keeps the line in the result
    // even when its publication's record is gone, so the number can still be restored.
    if (!l.Eof()) {
        g.SetText(r, ColNr, TextNumar(l.Field(QStringLiteral("Nr")), l.Field(QStringLiteral("Nr2")), true));
        // The publication is rewritten just when it differs, as after an edit of column 2. The
        // catalogue then follows, because it still stands on the publication that was refused.
        if (PublicatieRand(r) != l.Long(QStringLiteral("PublicatieID"))) {
            g.SetText(r, ColPublicatie, l.Text(QStringLiteral("DenPublicatie")));
            g.SetText(r, ColPublicatieID, QString::number(l.Long(QStringLiteral("PublicatieID"))));
            PozitioneazaCatalog(r);
        }
    }
    return true;
}

bool frmAnteReceptie::RefuzaReevaluarea(int r)
{
    ::Grid &g = *Grid;
    const double tag = g.ValoareTag(r, ColPublicatieID);
    const qint64 linie = tag > 0 ? qint64(tag) : 0;
    if (linie == 0) return false;
    // The row is read through the same function as for the save, so the check judges the price and
    // rate the save would write and not a separate reading of the cell texts.
    const RandReceptie p = RandDinGrid(r);
    BazaDate &bd = BazaDate::Curenta();
    const QString motiv = PretFacturat::MotivNereevaluare(bd, linie, MotivPretInceput(r), p.Pret, p.Tva);
    if (motiv.isEmpty()) return false;
    MsgBox(motiv);
    // The cells show the line's own price and rate again.
    if (const auto stocat = PretFacturat::LinieStocata(bd, linie)) {
        // Both cells are restored, whichever one was edited, so that price and rate again form the
        // stored pair.
        g.SetText(r, ColPret, CifreLinie::TextPret(VarCurrency(stocat->Pret)));
        g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(stocat->TVA));
    }
    return true;
}

// ReceptieID is 0 for a receipt not saved yet. The date follows cmdChData_Click, so stock counted
// after a change of day uses the new one.
AnteReceptie::ReceptieStoc frmAnteReceptie::StocReceptie() const { return {ReceptieID, DataLucru, TipDesf}; }

// Counts the row's stock, writes its cells and shows the same figures in the labels, so grid and
// panel cannot disagree. Database errors pass on to the calling handler, which shows them.
void frmAnteReceptie::AfiseazaStoc(int r)
{
    const CifreStoc c = ScrieStocRand(BazaDate::Curenta(), *Grid, r, StocReceptie());
    lblStocAnterior->setText(QString::number(c.Anterior));
    lblIntrare->setText(QString::number(Grid->ValoareIntreaga(r, ColCantitate)));
    lblTotalIntrare->setText(QString::number(c.Curent));
}

void frmAnteReceptie::ListaNumere(int r)
{
    // Emptying comes first, so that a row without a publication, or with a type without numbers,
    // offers nothing instead of the previous row's issues.
    Grid->GolesteLista(ColNr);
    const qint64 pub = PublicatieRand(r);
    if (pub == 0 || !PozitioneazaCatalog(r)) return;
    BazaDate &bd = BazaDate::Curenta();
    if (!CitesteTip(bd, Catalog().Long(QStringLiteral("TipID"))).CuNr) return;
    for (const QString &n : NumerePrimite(bd, pub)) Grid->AdaugaInLista(ColNr, n);
}

// ---------------------------------------------------------------------------
// Commissions and standing orders

void frmAnteReceptie::AfiseazaComision(int r)
{
    const qint64 pub = PublicatieRand(r);
    const qint64 furnizor = FurnizorRand(r);
    // The boxes are cleared before anything is looked up, so a row without publication, supplier
    // or template does not show the figures of the row visited before.
    for (QLineEdit *t : txtComision) t->clear();
    if (pub == 0 || furnizor == 0) return;
    const auto randuri = SablonCote::Gaseste(BazaDate::Curenta(), SablonCote::Proprietar::Furnizor, furnizor, pub);
    if (randuri.empty()) return;
    // More than one template for a pair is reported, yet the boxes still show the last one found.
    // VerificaComision is the check that refuses such a row.
    if (randuri.size() > 1) MsgBox(kMaiMulteComisioane);
    const SablonCote::Cote &c = randuri.back();
    // Each quota is optional. One that is not stored leaves its box empty, which tells it apart
    // from a stored 0.
    ArataIntreg(txtComision[0], c.Comision ? RegulaPret::TextNumar(*c.Comision) : QString());
    ArataIntreg(txtComision[1], c.CotaRetur ? RegulaPret::TextNumar(*c.CotaRetur) : QString());
}

bool frmAnteReceptie::VerificaComision(int r)
{
    const qint64 pub = PublicatieRand(r);
    const qint64 furnizor = FurnizorRand(r);
    // A row without a supplier has no supplier's terms to check.
    if (pub == 0 || furnizor == 0) return true;
    BazaDate &bd = BazaDate::Curenta();
    // Exactly one template passes at once. Several cannot be settled here and refuse the row; none
    // leads to the prompt, whose answer becomes the result.
    const int n = SablonCote::Numara(bd, SablonCote::Proprietar::Furnizor, furnizor, pub);
    if (n == 1) return true;
    if (n > 1) {
        MsgBox(kMaiMulteComisioane);
        return false;
    }
    const QString numeFurnizor = Grid->Text(r, ColFurnizor);
    MsgBox(QStringLiteral("Furnizorul ") + numeFurnizor + QStringLiteral(" nu are definit comisionul pentru publicatia ")
           + Grid->Text(r, ColPublicatie) + QLatin1Char('.'));
    // The type's name is looked up for the prompt, which names the publication together with its
    // type.
    const qint64 tipId = VarLong(bd.Scalar(QStringLiteral("SELECT TipID FROM Publicatii WHERE PublicatieID = ?"), {pub}));
    const QString tip = CitesteTip(bd, tipId).Denumire;
    return frmComision::Cere(*this, 2, qint16(furnizor), qint16(pub), numeFurnizor,
                             frmComision::TextPublicatie(Grid->Text(r, ColPublicatie), tip), this);
}

void frmAnteReceptie::txtComision_Enter(int caseta)
{
    const int r = Grid->RandActiv();
    // The row test comes first: a title row has no publication or supplier to store a quota for.
    // Both keys are needed because the template belongs to the pair.
    if (r < TopCell || PublicatieRand(r) == 0 || FurnizorRand(r) == 0) {
        MsgBox(kRandValidComision);
        return;
    }
    Currency suma;
    qint64 v = 0;
    // An empty box counts as 0. An amount must be whole: 12.00 equals its rounding and gives 12,
    // while 12.5 differs from it and gives -1. Unreadable text gives -1 as well, so every rejected
    // entry falls into the single range check below.
    switch (SumaTastata::Citeste(txtComision[size_t(caseta)]->text(), suma)) {
    case SumaTastata::Rezultat::Gol: v = 0; break;
    case SumaTastata::Rezultat::Ok: v = suma.Raw() == suma.Rounded(0).Raw() ? suma.ToWhole() : -1; break;
    default: v = -1; break;
    }
    if (v < 0 || v > 100) {
        MsgBox(QStringLiteral("Valoarea comisionului si a cotei de retur trebuie sa fie cuprinsa intre 0 si 100"));
        return;
    }
    try {
        // Just the quota of the box where Enter was pressed is handed over; the other goes as
        // nullopt, meaning no value for it, and not as 0.
        SablonCote::Scrie(BazaDate::Curenta(), SablonCote::Proprietar::Furnizor, FurnizorRand(r), PublicatieRand(r),
                          caseta == 0 ? std::optional<double>(double(v)) : std::nullopt,
                          caseta == 1 ? std::optional<double>(double(v)) : std::nullopt);
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
        return;
    }
    // Enter leads on from the commission to the return quota and from there back to the grid.
    // After a refusal or an error the focus stays, so the entry can be corrected.
    if (caseta == 0) txtComision[1]->setFocus();
    else Grid->setFocus();
}

void frmAnteReceptie::TransferComanda(quint8 directie)
{
    ::Grid &g = *Grid;
    const int r = g.RandActiv();
    const qint64 pub = PublicatieRand(r);
    const qint64 furnizor = FurnizorRand(r);
    // An order belongs to a publication and supplier pair, so both keys must be known before
    // either direction is tried.
    if (r < TopCell || pub == 0 || furnizor == 0) {
        MsgBox(kRandValidComanda);
        return;
    }
    const qint64 cantitate = g.ValoareIntreaga(r, ColCantitate);
    // Just writing is refused for 0. In the other direction an empty quantity is the normal start,
    // as it is about to be filled.
    if (directie == 2 && cantitate == 0) {
        MsgBox(QStringLiteral("Nu este permisa scrierea unei cantitati egala cu 0 (zero) in Comanda"));
        return;
    }
    BazaDate &bd = BazaDate::Curenta();
    try {
        const qint64 tipId = VarLong(bd.Scalar(QStringLiteral("SELECT TipID FROM Publicatii WHERE PublicatieID = ?"), {pub}));
        const TipPublicatie tip = CitesteTip(bd, tipId);
        // The setting of the publication's type governs both directions: a type that does not take
        // its quantities from orders cannot write them either.
        if (tip.Preluare != PreluareComenzi) {
            MsgBox(QStringLiteral(" Nu e setat sa se preia din comanda"));
            return;
        }
        // Types ordered by day use the weekday of the receipt's date, others 0. Qt counts Monday 1
        // to Sunday 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
        const int zi = tip.PeZile ? ZiComanda(DataLucru) : 0;
        const Comanda::Gasite gasite = Comanda::CitesteFurnizor(bd, pub, furnizor, tip.PeZile, zi);
        if (directie == 1) {
            // The stock cells and the panel follow the copies taken.
            if (gasite.Exista()) {
                // The supplier's own order wins whenever one exists. The return keeps the clients'
                // total below from replacing it.
                g.SetText(r, ColCantitate, QString::number(VarLong(gasite.Prima())));
                AfiseazaStoc(r);
                return;
            }
            // Without a supplier order, the clients' orders for the publication are added up and
            // proposed. A total of 0 counts as no order: the cell keeps its quantity and the
            // message says so.
            const qint32 suma = Comanda::SumaClienti(bd, pub, tip.PeZile, zi);
            if (suma != 0) {
                g.SetText(r, ColCantitate, QString::number(suma));
                AfiseazaStoc(r);
            } else {
                MsgBox(QStringLiteral("Nu exista nici o comanda pt publicatia ") + g.Text(r, ColPublicatie)
                       + QStringLiteral(" nici pentru furnizorul ") + g.Text(r, ColFurnizor)
                       + QStringLiteral(", nici in comenzi clienti"));
            }
        } else {
            Comanda::ScrieFurnizor(bd, Comanda::ModFurnizor::Receptie, pub, furnizor, tip.PeZile, zi, cantitate);
        }
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
    }
}

// ---------------------------------------------------------------------------
// Commands

void frmAnteReceptie::cmdChData_Click()
{
    // Gives the receipt shown another date and keeps its lines, whereas cmdOK_Click loads the
    // receipt for the chosen date. The search leaves out this receipt's own key, so choosing its
    // present day is accepted; -1 stands for a receipt not saved yet.
    const QDate data = datData->Data();
    if (!data.isValid()) return;
    try {
        // One estimated receipt per type and date: the sheets find it by the pair.
        if (ExistaReceptie(data, ReceptieID != 0 ? ReceptieID : -1)) return;
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
        return;
    }
    // Assigned after the duplicate check, so a refused date leaves the receipt on its old day.
    DataLucru = data;
    ::Grid &g = *Grid;
    // The printed title names the new day.
    g.SetText(2, ColPublicatie, QStringLiteral("ZIUA: ") + datData->NumeZi());
    g.SetText(3, ColPublicatie, QStringLiteral("DATA: ") + datData->Text());
    g.SetText(1, 1, QString());
    // The new date is held in the window alone until the next save, so the closing question must
    // come up even if no cell changed.
    Salvat = false;
}

void frmAnteReceptie::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    if (!Salvat) {
        const int raspuns = MsgBox(QStringLiteral("Doriti sa salvati datele?"), Mesaj::YesNoCancel | Mesaj::Question);
        if (raspuns == Mesaj::RaspunsYes) {
            // The save must run before DataLucru takes the newly chosen date, or the old receipt
            // would be stored under the new day. A refused or failed save stops here, with the
            // receipt still on the screen.
            if (!SalveazaReceptie(DataLucru)) return;
        } else if (raspuns != Mesaj::RaspunsNo) {
            return;
        }
    }
    DataLucru = datData->Data();
    // A new date in create mode is a new receipt: the one saved before keeps its day.
    if (Mod != 2) ReceptieID = 0;
    // Marks the window as loading while IncarcaReceptie fills the grid. It is set back after the
    // catch, so a failed load does not leave the window marked as loading for good.
    Incarcat = false;
    try {
        IncarcaReceptie(Mod, DataLucru);
    } catch (const DbEroare &e) {
        // An error can interrupt the load while redrawing is switched off; switching it on again
        // keeps the grid visible and usable.
        Grid->SetRedesenare(true);
        ArataEroareBd(e);
    }
    Incarcat = true;
}

void frmAnteReceptie::cmdAddItemFlex_Click() { Grid->AdaugaRand(); }

void frmAnteReceptie::cmdInsertItemFlex_Click()
{
    if (Grid->SelectieCurenta().PrimulRand <= TopCell) {
        MsgBox(QStringLiteral("In zona randurilor mai mici de ") + QString::number(TopCell)
               + QStringLiteral(" nu pot fi inserate randuri noi"));
        return;
    }
    Grid->InsereazaRanduriLaSelectie();
}

void frmAnteReceptie::cmdRemoveItemFlex_Click()
{
    ::Grid &g = *Grid;
    const ::Grid::Selectie s = g.SelectieCurenta();
    // One row per call, because the question, the refusal and the stored line's key below all
    // concern a single row.
    if (s.PrimulRand != s.UltimulRand) {
        MsgBox(QStringLiteral("Nu puteti sterge numai cate un rand"));
        return;
    }
    const int r = s.PrimulRand;
    // The title block above TopCell is part of the printed sheet, and the fixed row numbers used
    // for its texts depend on it staying whole.
    if (r < TopCell) {
        MsgBox(QStringLiteral("Randurile mai mici de ") + QString::number(TopCell) + QStringLiteral(" nu pot fi sterse"));
        return;
    }
    if (MsgBox(QStringLiteral("Sigur doriti sa stergeti randul ") + QString::number(r) + QStringLiteral(" ?"),
               Mesaj::YesNo | Mesaj::Question)
        != Mesaj::RaspunsYes)
        return;
    if (g.ColoanaActiva() == ColPublicatie) {
        MsgBox(QStringLiteral("Selectati tot randul pentru a-l putea sterge!"));
        return;
    }
    try {
        // The stored line named by the row goes at once, whatever the row now shows.
        const double tag = g.ValoareTag(r, ColPublicatieID);
        const qint64 linie = tag > 0 ? qint64(tag) : 0;
        // A row without a line key was not saved yet, so just the grid row is removed.
        if (linie != 0) {
            BazaDate &bd = BazaDate::Curenta();
            const QString motiv = MotivNestergere(bd, linie, r);
            if (!motiv.isEmpty()) {
                MsgBox(motiv);
                return;
            }
            // The database comes before the grid: if the deletion fails, the exception skips the
            // removal and the row stays visible, matching what is stored.
            StergeLinieReceptie(bd, linie);
        }
        // The stored line went with the row: what was saved still is.
        const bool salvat = Salvat;
        // Removing the row may count as a change of the grid, so the flag kept above is put back.
        // Earlier unsaved changes still count as unsaved.
        g.StergeRanduri(r);
        Salvat = salvat;
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(u""));
        return;
    }
    // The panels below the grid show the row now current, as entering it does.
    const int curent = g.RandActiv();
    // After deleting the last line the current row may lie in the title block or past the end. The
    // labels and boxes are then cleared, since they would describe a row that is gone.
    if (curent >= TopCell && curent < g.Randuri()) {
        Grid_RandIntrat(curent);
    } else {
        for (QLabel *l : {lblStocAnterior, lblIntrare, lblTotalIntrare}) l->clear();
        for (QLineEdit *t : txtComision) t->clear();
    }
}

void frmAnteReceptie::cmdPublic_Click()
{
    ::Grid &g = *Grid;
    const int r = g.RandActiv();
    // Rows of the title block count as having no publication, so the dialog is not opened for
    // them.
    const qint64 pub = r >= TopCell ? PublicatieRand(r) : 0;
    if (pub == 0) {
        MsgBox(QStringLiteral("Selectati o publicatie"));
        return;
    }
    try {
        // The dialog edits the catalogue's current record, so the cursor must be on the row's
        // publication before it opens.
        if (!PozitioneazaCatalog(r)) {
            MsgBox(QStringLiteral("EROARE. Nu gasesc ID pt publicatia selectata. Contactati VELANTRA. Tel: ")
                   + Globale::TelefonSuport);
            return;
        }
        Adaug = 2;
        frmAdPublicatii dlg(this);
        dlg.f = this;
        Dlg().ArataModal(dlg);
        if (ESTE_OK) {
            IncarcaPublicatii();
            // The catalogue is read again after the edit and holds no publication marked deleted.
            // If this one is not found, the row keeps its present texts.
            if (Catalog().FindFirst(QStringLiteral("PublicatieID"), pub)) {
                g.SetText(r, ColPublicatie, Catalog().Text(QStringLiteral("DenPublicatie")));
                g.SetText(r, ColTip, DenScurtaTip(BazaDate::Curenta(), Catalog().Long(QStringLiteral("TipID"))));
                g.LargestePeEcran(ColPublicatie, {r});
            }
        }
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
    }
    g.setFocus();
}

void frmAnteReceptie::PregatestePagina()
{
    // The shared settings go first, with the rows up to TopCell - 1 = 6 as the title block; the
    // lines after it then adjust the page for this sheet.
    ComenziComune::PregatestePagina(*Grid, TopCell - 1, !chkOrientare->isChecked());
    SetarePaginaGrid &p = Grid->Pagina();
    // Every column on the sheet's width: wider columns print in a smaller type rather
    // than "COTA TVA" and "COMISION" on sheets of their own.
    p.LaLatimePaginii = true;
    // Publication and supplier names print whole, on as many lines as their cells need.
    p.ColoaneIncadrate = {ColPublicatie, ColFurnizor};
    QString firma;
    // The company's name is an extra in the page header. If it cannot be read, the header prints
    // without it and the printing goes on.
    try {
        firma = VarText(BazaDate::Curenta().Scalar(QStringLiteral("SELECT Denumire FROM DateFirma ORDER BY rowid LIMIT 1")));
    } catch (const DbEroare &) {
    }
    p.Antet = QStringLiteral(" Receptie Estimata: ") + firma;
}

// Draws the borders for paper, or removes them with the same calls when tiparire is false. Each
// drawing call therefore needs its counterpart afterwards, or the lines stay on the screen.
void frmAnteReceptie::ChenareTiparire(bool tiparire)
{
    ::Grid &g = *Grid;
    const int ultima = g.Coloane() - 1;
    const int gros = tiparire ? ::Grid::LinieGroasa : ::Grid::FaraLinie;
    const int subtire = tiparire ? ::Grid::LinieSubtire : ::Grid::FaraLinie;
    DomeniuGrid titlu = g.Domeniu(1, ColPublicatie, TopCell - 1, ultima);
    for (int m : {4, 0, 3, 1, 2}) titlu.SetMargine(m, gros);
    // With no line rows the range would end above its start, from row 7 to row 6, so the lines'
    // borders are left out.
    if (g.Randuri() > TopCell) {
        DomeniuGrid date = g.Domeniu(TopCell, ColPublicatie, g.Randuri() - 1, ultima);
        for (int m : {0, 1, 3}) date.SetMargine(m, gros);
        for (int m : {5, 4}) date.SetMargine(m, subtire);
    }
}

bool frmAnteReceptie::ReimprospateazaStocuri()
{
    try {
        // Counts the stock for all rows again just before output, because another window may have
        // changed it since the rows were last entered.
        ScrieStocuri(BazaDate::Curenta(), *Grid, StocReceptie());
        return true;
    } catch (const DbEroare &e) {
        ArataEroareBd(e);
        return false;
    }
}

void frmAnteReceptie::cmdPrint_Click()
{
    // Nothing is printed when the stock could not be counted; the error has been shown already.
    if (!ReimprospateazaStocuri()) return;
    // The current row's yellow stays on the screen.
    FaraEvidentiere faraGalben(*Grid, kGalben, TopCell);
    // Borders and page settings must be ready before Tipareste, and the borders come off after it
    // because the grid on the screen is the one being printed.
    ChenareTiparire(true);
    PregatestePagina();
    Grid->Tipareste();
    ChenareTiparire(false);
}

void frmAnteReceptie::cmdPrintPreview_Click()
{
    if (!ReimprospateazaStocuri()) return;
    // Same sequence as cmdPrint_Click, so the preview matches the paper. The object must live to
    // the end of the function, as the highlight is suppressed for as long as it exists.
    FaraEvidentiere faraGalben(*Grid, kGalben, TopCell);
    ChenareTiparire(true);
    PregatestePagina();
    Grid->Previzualizeaza(100);
    ChenareTiparire(false);
}

QString frmAnteReceptie::NumeExport() const
{
    // Without a valid date the month would give an index outside the table of names, so the
    // proposed name is empty.
    if (!DataLucru.isValid()) return {};
    // Months run from 1 and the table from 0: for 15 December 2026, month 12 reads entry 11.
    return QString::number(DataLucru.day()) + Globale::NumeLuna[size_t(DataLucru.month() - 1)]
           + QString::number(DataLucru.year());
}

void frmAnteReceptie::cmdExport_Click()
{
    if (!ReimprospateazaStocuri()) return;
    // The export goes without the borders and page settings of the print commands; just the
    // refreshed stock is shared with them.
    Functii().ExportExcel(*Grid, QStringLiteral("C:\\"), NumeExport());
}
