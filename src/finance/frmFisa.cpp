/*
 * Shows the monthly sheet of one partner in a grid and rebuilds it on request. The constructor
 * only creates and wires the controls; Incarca must follow to set the mode, fill the chooser and
 * draw the first sheet. Incarca and Confirma both set DataRaport before calling Construieste,
 * which reads it together with Mod, clears the grid and writes the sheet again from the database.
 * Database errors are caught where the reading happens and shown in a message box.
 */
#include "finance/frmFisa.h"

#include "finance/CadruRaport.h"
#include "finance/FisaLunara.h"
#include "finance/Solduri.h"
#include "finance/SumaRaport.h"
#include "finance/TotaluriLunare.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QComboBox>
#include <optional>
#include <QPushButton>
#include <iterator>

frmFisa::frmFisa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFisa"));
    setWindowTitle(QStringLiteral("Fisa de gestiune lunara"));

    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Cadru = new CadruRaport(*this, *Grid, CadruRaport::Fel::Fisa);
    // Reads the member at each call, so the frame gets the month of the latest rebuild and not the
    // one known at construction.
    Cadru->DataRaport = [this] { return DataRaport; };
    // These are the frame's own widgets under the window's names. The frame must exist before the
    // controls below, which take its band as their parent.
    picSus = Cadru->Banda;
    cmdPrintPreview = Cadru->cmdPrintPreview;
    cmdPrint = Cadru->cmdPrint;
    cmdExport = Cadru->cmdExport;
    cmdClose = Cadru->cmdClose;

    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    PlaseazaTwips(datData, 0, 0, 2685, 660);
    cboPuncte = new QComboBox(picSus);
    cboPuncte->setObjectName(QStringLiteral("cboPuncte"));
    PlaseazaTwips(cboPuncte, 2760, 180, 2655, 315);
    cmdOK = Buton(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a valida Data"));
    PlaseazaTwips(cmdOK, 5490, 120, 435, 435);

    QWidget *const ordine[] = {datData, cboPuncte, cmdOK, cmdPrintPreview, cmdPrint, cmdExport, cmdClose, Grid};
    // setTabOrder links two widgets at a time, so the list is chained pair by pair.
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Confirma(); });
    connect(datData, &Calendar::EnterApasat, this, [this] { Confirma(); });

    resize(1000, 600);
}

frmFisa::~frmFisa() = default;

// Construieste makes N + 12 rows, so this is row N + 9: a month of 31 days has 43 rows and its
// total in row 40. The empty sheet made by Incarca has no such row.
int frmFisa::RandTotal() const { return Grid->Randuri() - 3; }

void frmFisa::Incarca()
{
    // A second call would append the partners to the chooser again. The flag is set before the
    // work, so a load that failed is not repeated either.
    if (m_incarcat) return;
    m_incarcat = true;
    FereastraPrincipala *f = Principala ? Principala : FereastraPrincipalaCurenta();
    // Any value of Creare other than 2, or no main window at all, gives mode 1.
    Mod = f && f->Creare == 2 ? 2 : 1;
    const QDate azi = Azi.isValid() ? Azi : QDate::currentDate();
    datData->SetData(QDate(azi.year(), azi.month(), 1));
    DataRaport = QDate(datData->An(), datData->Luna(), 1);
    try {
        // Both queries name their columns Cheie and Nume, so one loop fills the chooser in either
        // mode.
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            Mod == 2 ? QStringLiteral("SELECT FurnizorID AS Cheie, Denumire AS Nume FROM Furnizori WHERE Sters = 0 AND FurnizorID <> 0 ORDER BY Denumire")
                     : QStringLiteral("SELECT PunctID AS Cheie, DenPunct AS Nume FROM PuncteLucru WHERE Sters = 0 ORDER BY Ordonare"));
        // The key travels as the entry's data, because the position in the list says nothing about
        // the partner.
        for (; !rs.Eof(); rs.MoveNext()) cboPuncte->addItem(rs.Text(QStringLiteral("Nume")), rs.Long(QStringLiteral("Cheie")));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::Critical);
    }
    // After an error halfway through the reading, the entries already added remain and the first
    // one is still shown.
    if (cboPuncte->count() > 0) {
        cboPuncte->setCurrentIndex(0);
        Construieste(cboPuncte->currentData().toLongLong());
    } else {
        // Nothing to choose: an empty sheet.
        Grid->SetRedesenare(false);
        if (Grid->Randuri() > 1) Grid->StergeRanduri(1, Grid->Randuri() - 1);
        Grid->SetFontImplicit(Globale::FontRaport.Font(Mod == 2 ? 8 : 7));
        Grid->AplicaStilComun();
        Grid->SetDoarCitire(true);
        Grid->SetRedesenare(true);
    }
}

void frmFisa::Confirma()
{
    // With an empty chooser nothing changes, DataRaport included.
    if (cboPuncte->currentIndex() < 0) return;
    ClepsidraActiva ceas;
    DataRaport = QDate(datData->An(), datData->Luna(), 1);
    Construieste(cboPuncte->currentData().toLongLong());
}

// `k` must be the key of the chooser's current entry, because the name on the sheet is taken from
// the chooser and not from the database. The layout is set outside the try block, so after a
// database error the frame of the sheet is still there with whatever was written before it.
void frmFisa::Construieste(qint64 k)
{
    ::Grid &g = *Grid;
    g.SetRedesenare(false);
    g.SetDoarCitire(false);
    if (g.Randuri() > 1) g.StergeRanduri(1, g.Randuri() - 1);
    g.SetFontImplicit(Globale::FontRaport.Font(Mod == 2 ? 8 : 7));
    g.AplicaStilComun();

    const int n = DataRaport.daysInMonth();
    // For 30 days this makes 42 rows, 0 to 41: the days take rows 8 to 37 and the total row 39.
    g.SetRanduri(n + 12);
    g.SetColoane(8);
    const int latimi[] = {30, 70, 110, 100, 100, 100, 90, 130};
    for (int c = 0; c <= 7; ++c) g.SetLatimeColoana(c, latimi[c]);
    g.SetAliniereColoana(1, ::Grid::CentruCentru);
    for (int c = 2; c <= 7; ++c) g.SetAliniereColoana(c, ::Grid::DreaptaCentru);
    g.Domeniu(1, 1, 1, 5).Uneste().SetAliniere(::Grid::CentruCentru).SetAldin(true);
    // The month, the partner's name and its second line over the columns to the sheet's
    // right edge, wrapped rather than cut (a supplier's name holds 50 characters).
    for (int r = 3; r <= 5; ++r) g.Domeniu(r, 2, r, 7).Uneste().SetAliniere(::Grid::StangaCentru).SetIncadrare(true);
    g.Domeniu(6, 5, 6, 6).Uneste();
    const QString titluri[] = {QStringLiteral("Data"), QStringLiteral("Marfa"), Globale::DenColoana4, Globale::DenColoana5,
                               QStringLiteral("Retur"), QStringLiteral("+ / -"), QStringLiteral("Sold")};
    for (int c = 1; c <= 7; ++c) g.SetText(7, c, titluri[c - 1]);
    g.Domeniu(7, 1, 7, 7).SetAliniere(::Grid::CentruCentru);
    DomeniuGrid linii = g.Domeniu(7, 1, g.Randuri() - 1, 7);
    // Relies on the margin constants from Stanga to InteriorOrizontal being consecutive.
    for (int m = ::Grid::Stanga; m <= ::Grid::InteriorOrizontal; ++m) linii.SetMargine(m, ::Grid::LinieSubtire);

    const auto simplu = [](const Currency &c) { return TextSumaRaport(c, false); };
    const auto cuSpatii = [](const Currency &c) { return TextSumaRaport(c); };
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The header, the opening balance and the days read from one state of the file.
        std::optional<TranzactieCitire> citire(std::in_place, bd);
        const bool furnizor = Mod == 2;
        // Header.
        QString titlu, eticheta4, eticheta5, valoare5;
        if (furnizor) {
            titlu = QStringLiteral("FISA FURNIZORULUI");
            eticheta4 = QStringLiteral("Furnizorul:");
            eticheta5 = QStringLiteral("CF:");
            valoare5 = VarText(bd.Scalar(QStringLiteral("SELECT CodFiscal FROM Furnizori WHERE FurnizorID = ?"), {k}));
        } else {
            // The LEFT JOIN keeps the point's row when its type is not found in TipPuncte.
            Recordset p = bd.OpenRecordset(QStringLiteral("SELECT P.CodFiscal, T.CuComision FROM PuncteLucru P "
                                                          "LEFT JOIN TipPuncte T ON T.TipPunctID = P.Tip WHERE P.PunctID = ?"),
                                           {k});
            // CuComision of the point's type decides between the client's sheet with a fiscal code
            // and the point's sheet with a seller.
            if (!p.Eof() && p.Bool(QStringLiteral("CuComision"))) {
                titlu = QStringLiteral("FISA CLIENTULUI");
                eticheta4 = QStringLiteral("Clientul:");
                eticheta5 = QStringLiteral("CF:");
                valoare5 = p.Text(QStringLiteral("CodFiscal"));
            } else {
                titlu = QStringLiteral("RAPORT DE GESTIUNE LUNARA");
                eticheta4 = QStringLiteral("Punctul:");
                eticheta5 = QStringLiteral("Vanzator:");
                valoare5 = TotaluriLunare::VanzatorCurent(bd, k);
            }
        }
        g.SetText(1, 1, titlu);
        g.SetText(3, 1, QStringLiteral("Luna:"));
        g.SetText(3, 2, Globale::NumeLuna[size_t(DataRaport.month() - 1)] + QLatin1Char(' ') + QString::number(DataRaport.year()));
        g.SetText(4, 1, eticheta4);
        g.SetText(4, 2, cboPuncte->currentText());
        g.SetText(5, 1, eticheta5);
        g.SetText(5, 2, valoare5);
        // The day column is as wide as its labels ("Furnizorul:" in the supplier's type).
        g.SetLatimeColoana(1, qMax(g.LatimeColoana(1), g.LatimeNecesara(1, {3, 4, 5})));
        for (int r = 3; r <= 5; ++r) g.SetInaltimeRand(r, qMax(g.InaltimeRand(r), g.InaltimeNecesara(r, 2)));
        g.SetText(6, 5, QStringLiteral("Sold precedent:   "));
        QStringList mesaje;
        const Currency soldInitial =
            Solduri::CitesteSoldInitial(bd, furnizor ? Solduri::Fel::Furnizor : Solduri::Fel::Punct, k, DataRaport, mesaje);
        for (const QString &m : mesaje) MsgBox(m, Mesaj::OK);
        g.SetText(6, 7, simplu(soldInitial));

        // The days.
        const FisaLunara::Fisa f = FisaLunara::Calculeaza(bd, furnizor, k, DataRaport);
        // The last query is done and the rest works on `f`, so the read transaction ends before
        // the grid is filled.
        citire.reset();
        for (int d = 1; d <= n && d <= int(f.Zile.size()); ++d) {
            const FisaLunara::Zi &z = f.Zile[size_t(d - 1)];
            // Day 1 goes to row 8, just under the column titles.
            const int r = d + 7;
            g.SetText(r, 1, QString::number(d));
            // Goods and returns are written whenever the day has them, even as "0.00", while the
            // money columns and the balance below stay empty at zero.
            if (z.AreMarfa) g.SetText(r, 2, simplu(z.Marfa));
            if (z.AreRetur) g.SetText(r, 5, simplu(z.Retur));
            // With several money rows for one day the three money cells stay empty, but the
            // balance is still written and the loop goes on.
            if (z.RanduriBani > 1) {
                MsgBox(QStringLiteral("Eroare Quor: La solduri trebuie sa fie o singura inregistrare pentru o Data"));
            } else if (z.RanduriBani == 1) {
                if (!z.SumaIesita.IsZero()) g.SetText(r, 3, cuSpatii(z.SumaIesita));
                if (!z.SumaCartele.IsZero()) g.SetText(r, 4, cuSpatii(z.SumaCartele));
                if (!z.PlusMinus.IsZero()) g.SetText(r, 6, cuSpatii(z.PlusMinus));
            }
            if (!z.Sold.IsZero()) g.SetText(r, 7, cuSpatii(z.Sold));
        }
        // TOTAL.
        const int t = n + 9;
        g.SetText(t, 1, QStringLiteral("TOTAL"));
        // In the order of columns 2 to 7. Unlike the days, the totals are written even when zero.
        const Currency totaluri[] = {f.Marfa, f.SumaIesita, f.SumaCartele, f.Retur, f.PlusMinus, f.Sold};
        for (int i = 0; i < 6; ++i) g.SetText(t, 2 + i, cuSpatii(totaluri[i]));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::Critical);
    }
    // Placed after the catch, so the grid becomes read-only and repaints again after a database
    // error too.
    g.SetDoarCitire(true);
    g.SetRedesenare(true);
}
