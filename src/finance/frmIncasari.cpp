/*
 * Shows one day's amounts per partner in a grid, keeps the totals in step with what is typed, and
 * loads or saves that day. Incarca settles the mode and the first day, then IncarcaZiua clears the
 * grid, has UmpleRanduri read the partners and the stored day, and locks the computed columns. An
 * edit passes through DupaEditare to Recalculeaza. The Salvat flag ties the parts together: a cell
 * change clears it, a load or a successful save sets it, and SchimbaZiua and closeEvent ask their
 * question only while it is false. NrEntitati fixes where the rows lie, so it must be known before
 * the layout.
 */
#include "finance/frmIncasari.h"

#include "finance/CadruRaport.h"
#include "finance/SumaRaportGrid.h"
#include "finance/ZiIncasariGrid.h"
#include "foundation/BazaDate.h"
#include "foundation/DepasireSuma.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QCloseEvent>
#include <QPushButton>
#include <iterator>

frmIncasari::frmIncasari(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIncasari"));
    setWindowTitle(QStringLiteral("Incasari zilnice"));

    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    // The frame is built before the other controls because its Banda is the parent of the
    // calendar, OK and Salvare, and its buttons are copied into this window's own pointers below.
    Cadru = new CadruRaport(*this, *Grid, CadruRaport::Fel::Incasari, picJos);
    Cadru->DataRaport = [this] { return DataRaport; };
    // On paper an amount reads one way: a typed "4999,99" prints as "4999.99" beside
    // its totals.
    Cadru->InainteDeTiparire = [this] {
        ScrieSumeTastate(*Grid, ZiIncasari::PrimulRand, ZiIncasari::UltimulRand(Grid->Randuri()), 5, 7);
    };
    picSus = Cadru->Banda;
    cmdPrintPreview = Cadru->cmdPrintPreview;
    cmdPrint = Cadru->cmdPrint;
    cmdExport = Cadru->cmdExport;
    cmdClose = Cadru->cmdClose;

    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    PlaseazaTwips(datData, 0, 0, 2685, 660);
    cmdOK = Buton(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a schimba Data"));
    PlaseazaTwips(cmdOK, 2820, 60, 435, 645);
    cmdSave = Buton(picSus, QStringLiteral("cmdSave"), QStringLiteral("Salvare"));
    PlaseazaTwips(cmdSave, 4980, 90, 915, 345);

    // Tab follows the band from left to right, then the grid.
    QWidget *const ordine[] = {datData, cmdOK, cmdSave, cmdPrintPreview, cmdPrint, cmdExport, cmdClose, Grid};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { SchimbaZiua(); });
    connect(datData, &Calendar::EnterApasat, this, [this] { SchimbaZiua(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Salveaza(); });
    // Loading fills cells too, but IncarcaZiua sets Salvat to true as its last step, so only
    // changes made after a load count as unsaved.
    connect(Grid, &::Grid::CelulaSchimbata, this, [this](int, int) { Salvat = false; });
    connect(Grid, &::Grid::DupaEditare, this, [this](int r, int c) { DupaEditare(r, c); });

    resize(1000, 600);
}

frmIncasari::~frmIncasari() = default;

// ---------------------------------------------------------------------------
// Opening

void frmIncasari::Incarca()
{
    if (m_incarcat) return;
    m_incarcat = true;
    FereastraPrincipala *f = Principala ? Principala : FereastraPrincipalaCurenta();
    // Anything other than Plati, including no main window at all, gives the collections mode.
    Mod = f && f->Creare == ZiIncasari::Plati ? ZiIncasari::Plati : ZiIncasari::Incasari;
    const bool plati = Mod == ZiIncasari::Plati;
    setWindowTitle(plati ? QStringLiteral("Plati zilnice") : QStringLiteral("Incasari zilnice"));
    cmdClose->setText(plati ? QStringLiteral("Iesire din Plati") : QStringLiteral("Iesire din Incasari"));
    Salvat = false;
    const QDate azi = Azi.isValid() ? Azi : QDate::currentDate();
    datData->SetData(azi);
    DataRaport = azi;
    IncarcaZiua(DataRaport);
}

// ---------------------------------------------------------------------------
// Loading a day

void frmIncasari::FormatareGrid()
{
    // Leaves only row 0, because the next layout may need a different number of rows.
    if (Grid->Randuri() > 1) Grid->StergeRanduri(1, Grid->Randuri() - 1);
    // Redrawing stays off from here until the end of IncarcaZiua, so the steps between must not
    // leave that method early.
    Grid->SetRedesenare(false);
    Grid->SetFontImplicit(Globale::FontRaport.Font(Mod == ZiIncasari::Plati ? 10 : 9));
    Grid->AplicaStilComun();
}

// Sizes and labels the grid for the number of partners in NrEntitati, which the caller must have
// set. With 5 partners, rows 7 to 11 hold them, row 12 stays empty, row 13 is TOTAL and row 14 is
// the last of 15 rows.
void frmIncasari::AsezareGrid(const QDate &zi)
{
    ::Grid &g = *Grid;
    const bool plati = Mod == ZiIncasari::Plati;
    const int n = NrEntitati;
    const int total = n + 8, ultimul = n + 9;
    g.SetColoane(9);
    g.SetRanduri(n + 10);
    // Columns 1, 2, 3 and 8 are still locked from an earlier load; they are released for filling
    // and IncarcaZiua locks them again.
    for (int c = 1; c <= 8; ++c) {
        g.BlocheazaColoana(c, false);
        g.SetVerificare(c, {});
    }
    // The index is the column number. Width 0 hides the key in column 1, and IncarcaZiua leaves
    // that column out when it widens the others.
    const int latimi[] = {30, 0, 150, 130, 75, 75, 75, 70, 80};
    for (int c = 0; c <= 8; ++c) g.SetLatimeColoana(c, latimi[c]);
    for (int c = 4; c <= 8; ++c) g.SetAliniereColoana(c, ::Grid::DreaptaCentru);
    for (int c = 5; c <= 7; ++c) ColoanaSuma(g, c);
    // A typed amount refused names its row's partner and its column's heading.
    g.SetNumeCelula(6, 2);

    g.SetText(1, 1, plati ? QStringLiteral("FORMULAR DE PLATI ZILNICE") : QStringLiteral("FORMULAR DE INCASARI ZILNICE"));
    g.Domeniu(1, 1, 1, 5).Uneste().SetAldin(true).SetAliniere(::Grid::CentruCentru);
    // The month names are indexed from 0, so March (3) reads entry 2. The day must be valid: an
    // invalid date has month 0, which would index outside the array.
    g.SetText(3, 2, QString::number(zi.day()) + QLatin1Char(' ') + Globale::NumeLuna[size_t(zi.month() - 1)]
                        + QLatin1Char(' ') + QString::number(zi.year()));
    g.Domeniu(3, 2, 3, 3).Uneste().SetAliniere(::Grid::CentruCentru);
    g.Domeniu(4, 2, 4, 3).Uneste().SetAliniere(::Grid::StangaCentru);
    g.Domeniu(5, 2, 5, 3).Uneste().SetAliniere(::Grid::StangaCentru);

    const QString titluri[] = {QString(),
                               plati ? QStringLiteral("Furnizor") : QStringLiteral("Punct"),
                               plati ? QStringLiteral("Delegat") : QStringLiteral("Vanzator"),
                               plati ? QStringLiteral("Nr. act") : QStringLiteral("Monetar"),
                               Globale::DenColoana4,
                               Globale::DenColoana5,
                               QStringLiteral("+/-"),
                               QStringLiteral("Total")};
    for (int c = 1; c <= 8; ++c) g.SetText(6, c, titluri[c - 1]);
    g.Domeniu(6, 1, 6, 8).SetAldin(true).SetAliniere(::Grid::CentruCentru);
    g.SetText(total, 2, QStringLiteral("TOTAL"));
    g.Domeniu(total, 2, total, 8).SetAldin(true);

    // These two blocks lock columns 4 to 8 above and below the partners. Together with the locked
    // columns 1, 2, 3 and 8, that leaves input only in columns 4 to 7 of the partner rows.
    g.Domeniu(1, 4, 6, 8).Blocheaza();
    g.Domeniu(n + 7, 4, ultimul, 8).Blocheaza();
    DomeniuGrid linii = g.Domeniu(6, 1, ultimul, 8);
    for (int m = ::Grid::Stanga; m <= ::Grid::InteriorOrizontal; ++m) linii.SetMargine(m, ::Grid::LinieSubtire);
}

// Both queries run before the layout, so if either fails the grid holds just what FormatareGrid
// left. Partners are written first and the stored amounts are then matched to them by key.
void frmIncasari::UmpleRanduri(const QDate &zi)
{
    BazaDate &bd = BazaDate::Curenta();
    const bool plati = Mod == ZiIncasari::Plati;
    // The key comes last in both orderings, so partners with equal names or equal Ordonare keep
    // the same order from one load to the next.
    Recordset entitati =
        bd.OpenRecordset(plati ? QStringLiteral("SELECT FurnizorID, Denumire, NumeDelegat FROM Furnizori "
                                                "WHERE FurnizorID <> 0 ORDER BY Denumire, FurnizorID")
                               : QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
    Recordset zile = bd.OpenRecordset(QStringLiteral("SELECT * FROM ") + ZiIncasari::Tabel(Mod)
                                          + QStringLiteral(" WHERE Data = ?"),
                                      {zi});
    // Must come before AsezareGrid, and before RandTotal is used, since both work out row numbers
    // from it.
    NrEntitati = entitati.RecordCount();
    AsezareGrid(zi);

    ::Grid &g = *Grid;
    const QString cheie = ZiIncasari::Cheie(Mod);
    int r = ZiIncasari::PrimulRand;
    for (; !entitati.Eof(); entitati.MoveNext(), ++r) {
        const qint64 id = entitati.Long(cheie);
        g.SetText(r, 1, QString::number(id));
        if (plati) {
            g.SetText(r, 2, entitati.Text(QStringLiteral("Denumire")));
            g.SetText(r, 3, entitati.Text(QStringLiteral("NumeDelegat")));
        } else {
            g.SetText(r, 2, entitati.Text(QStringLiteral("DenPunct")));
            // An assignment without a DataStop counts as current. The query runs once per point,
            // and a point without a current seller gets an empty cell.
            Recordset vanzatori = bd.OpenRecordset(
                QStringLiteral("SELECT V.Nume FROM Vanzatori V INNER JOIN VanzPL P ON V.VanzID = P.VanzID "
                               "WHERE P.PunctID = ? AND P.DataStop IS NULL"),
                {id});
            const int cati = vanzatori.RecordCount();
            g.SetText(r, 3, cati == 0 ? QString()
                            : cati == 1 ? vanzatori.Text(QStringLiteral("Nume"))
                                        : QStringLiteral("Mai multi"));
        }
    }

    // A day with nothing stored shows the partners with blank amounts and a TOTAL row that has
    // only its label.
    if (zile.RecordCount() == 0) return;
    Currency sume[3];
    for (int rand = ZiIncasari::PrimulRand; rand < ZiIncasari::PrimulRand + NrEntitati; ++rand) {
        // The match goes by the hidden key in column 1, not by position. A partner without a
        // stored row keeps blank cells.
        if (!zile.FindFirst(cheie, VarLong(g.Text(rand, 1)))) continue;
        g.SetText(rand, 4, zile.Text(QStringLiteral("NrMonetar")));
        const char *campuri[] = {"SumaIesita", "SumaCartele", "PlusMinus"};
        Currency v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = zile.Cur(QString::fromLatin1(campuri[i]));
            if (!v[i].IsZero()) g.SetText(rand, 5 + i, TextSumaRaport(v[i]));
            sume[i] += v[i];
        }
        // The correction v[2] stays out of the row's total: 100.00, 50.00 and -5.00 give 150.00. A
        // total of zero is left blank, as are zero amounts.
        if (!(v[0] + v[1]).IsZero()) g.SetText(rand, 8, TextSumaRaport(v[0] + v[1]));
    }
    // Unlike the partner rows, the TOTAL row is written even when a sum is zero. The corrections
    // are summed under their own column 7 and do not enter column 8.
    for (int i = 0; i < 3; ++i) g.SetText(RandTotal(), 5 + i, TextSumaRaport(sume[i]));
    g.SetText(RandTotal(), 8, TextSumaRaport(sume[0] + sume[1]));
}

void frmIncasari::IncarcaZiua(const QDate &zi)
{
    FormatareGrid();
    try {
        UmpleRanduri(zi);
    } catch (const DbEroare &e) {
        // The error is reported and the method carries on, so that locking and redrawing are still
        // restored below.
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
    for (int c : {1, 2, 3, 8}) Grid->BlocheazaColoana(c);
    // Names, headings and amounts whole, on the screen and on paper.
    QList<int> randuri;
    // Starting at the headings in row 6 keeps the long merged title in row 1 from stretching the
    // columns.
    for (int r = 6; r < Grid->Randuri(); ++r) randuri << r;
    Grid->LargesteColoane(randuri, {2, 3, 4, 5, 6, 7, 8});
    Grid->SetRedesenare(true);
    Grid->Redeseneaza();
    // The day as stored: nothing to ask about until a cell changes.
    Salvat = true;
}

// ---------------------------------------------------------------------------
// Editing

void frmIncasari::DupaEditare(int r, int c)
{
    // The document number in column 4 enters no total, so its edits need nothing here.
    if (r < ZiIncasari::PrimulRand || r > ZiIncasari::UltimulRand(Grid->Randuri()) || c < 5 || c > 7) return;
    // The amount typed reads as the totals beside it do: two decimals and the point
    // ("250,5" shows "250.50"); the column refuses a figure past the cent.
    Currency tastat;
    const QString text = Grid->Text(r, c);
    if (!text.trimmed().isEmpty() && CitesteSumaCelula(text, tastat)) {
        const QString afisat = TextSumaRaport(tastat);
        if (afisat != text) {
            UmplereGrid umplere(*Grid);
            Grid->SetText(r, c, afisat);
        }
    }
    try {
        Recalculeaza(r, c);
    } catch (const DepasireSuma &e) {
        // An amount that takes its row's total or the column's past the largest amount:
        // said, and taken back, so that no wrapped total is shown, printed or saved.
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Exclamation);
        {
            // The cell is emptied, not returned to the amount it held before the edit.
            UmplereGrid umplere(*Grid);
            Grid->SetText(r, c, QString());
        }
        // The first call may have written some totals before it threw, so they are worked out
        // again with the cell empty. A second overflow can then come only from the other amounts;
        // the user has already had the message, so it is not shown again.
        try {
            Recalculeaza(r, c);
        } catch (const DepasireSuma &) {
        }
    }
}

void frmIncasari::Recalculeaza(int r, int c)
{
    ::Grid &g = *Grid;
    Currency suma;
    // The range also takes in the empty row above TOTAL: with 5 partners it runs from 7 to 12, and
    // row 12 adds nothing. The sum is finished before any cell is written, so an overflow here
    // leaves the totals untouched.
    for (int i = ZiIncasari::PrimulRand; i <= NrEntitati + 7; ++i) suma += SumaCelula(g, i, c);
    UmplereGrid umplere(g);
    g.SetText(r, 8, TextSumaRaport(SumaCelula(g, r, 5) + SumaCelula(g, r, 6)));
    g.SetText(RandTotal(), c, TextSumaRaport(suma));
    // Reads the TOTAL row's own cells, so it must follow the line that writes column c there. With
    // 250.50 under column 5 and 100.00 under column 6 it gives 350.50.
    g.SetText(RandTotal(), 8, TextSumaRaport(SumaCelula(g, RandTotal(), 5) + SumaCelula(g, RandTotal(), 6)));
}

// ---------------------------------------------------------------------------
// Saving, the day's change and closing

bool frmIncasari::SalveazaZiua()
{
    // Saves under DataRaport, the day in the grid, and not under the calendar's date, which the
    // user may already have moved to another day.
    if (!ZiIncasari::SalveazaZiua(BazaDate::Curenta(), Mod, DataRaport, *Grid)) {
        Salvat = false;
        return false;
    }
    Salvat = true;
    return true;
}

bool frmIncasari::Salveaza()
{
    // Asks even when nothing has changed. SchimbaZiua and closeEvent call SalveazaZiua directly
    // because they have already put their own question.
    if (MsgBox(QStringLiteral("Sigur vreti sa salvati aceste date?"), Mesaj::YesNo) != Mesaj::RaspunsYes) return false;
    return SalveazaZiua();
}

void frmIncasari::SchimbaZiua()
{
    ClepsidraActiva clepsidra;
    if (!Salvat) {
        const int raspuns = MsgBox(QStringLiteral("Doriti sa salvati datele?"), Mesaj::YesNoCancel);
        if (raspuns == Mesaj::RaspunsYes) {
            // A failed save keeps the day shown, with what was typed.
            if (!SalveazaZiua()) return;
        } else if (raspuns != Mesaj::RaspunsNo) {
            // Cancel leaves the grid and DataRaport alone, though the calendar keeps the newly
            // chosen date. The answer No falls through, and the load below drops the edits.
            return;
        }
    }
    if (!datData->Data().isValid()) return;
    // DataRaport may change only after the save above, otherwise the old day's amounts would be
    // stored under the new date.
    DataRaport = datData->Data();
    IncarcaZiua(DataRaport);
}

void frmIncasari::closeEvent(QCloseEvent *e)
{
    if (Salvat) {
        e->accept();
        return;
    }
    const int raspuns = MsgBox(QStringLiteral("Salvati?"), Mesaj::YesNoCancel | Mesaj::Question);
    // No closes without saving. Yes closes only if the save succeeds; Cancel or a failed save
    // keeps the window open.
    if (raspuns == Mesaj::RaspunsNo || (raspuns == Mesaj::RaspunsYes && SalveazaZiua())) {
        e->accept();
        return;
    }
    e->ignore();
}
