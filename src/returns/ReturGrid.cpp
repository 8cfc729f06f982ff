/*
 * Carries returns data between the window's grid and the plain database functions. A load gets its
 * rows from the database first, then appends them and puts in cell tags what the text does not
 * show: record keys, quantity limits and unit prices. A recalculation after an edit reads
 * quantities and price tags back from the grid, so it depends on the load having set them. A save
 * runs its checks, copies grid rows into plain structs, passes them on in one call, shows the
 * messages that come back and returns whether the data was saved.
 */
#include "returns/ReturGrid.h"

#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "returns/CopiiRetur.h"
#include "returns/frmRetur.h"

// Shows the messages one by one in vector order. The button pressed is not used, so a message here
// can inform but not ask; an empty vector shows nothing.
void ArataMesajeRetur(const std::vector<MesajRetur> &mesaje)
{
    for (const MesajRetur &m : mesaje) MsgBox(m.Text, m.Butoane);
}

namespace CerereRetur {

// Returns true when there were no candidates, not when the load succeeded. Rows are numbered from
// 1.
bool IncarcaRanduriCreare(BazaDate &bd, Grid &grid, const QDate &data)
{
    const std::vector<Candidat> candidati = Candidati(bd, data);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    int nr = 0;
    for (const Candidat &c : candidati) grid.AdaugaRand(c.TextRand(++nr));
    return candidati.empty();
}

// Hands the key and last-column value of the rows, down to the grid's last one, to VerificaDate.
// An empty message means the check passed. On a refusal the message comes first, then laDenumire
// if the refusal concerns the name; an empty callback is allowed.
bool VerificaDateRetur(int mod, const QString &denumire, const Grid &grid, const std::function<void()> &laDenumire)
{
    const int bifa = grid.Coloane() - 1;
    std::vector<RandVerificat> randuri;
    for (int r = PrimulRandDate; r <= grid.Randuri() - 1; ++r) randuri.push_back({grid.Valoare(r, Coloana::Cheie), grid.Valoare(r, bifa)});
    const RefuzDateRetur refuz = VerificaDate(mod, denumire, randuri);
    if (refuz.Mesaj.isEmpty()) return true;
    MsgBox(refuz.Mesaj, Mesaj::OK);
    if (refuz.LaDenumire && laDenumire) laDenumire();
    return false;
}

bool SalveazaCerereRetur(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &data,
                         const std::function<void()> &laDenumire)
{
    if (!VerificaDateRetur(1, denumire, grid, laDenumire)) return false;
    std::vector<RandCerere> randuri;
    for (int r = PrimulRandDate; r < grid.Randuri(); ++r) {
        RandCerere rand;
        // This is the grid row number, not the place in the vector: the first entry holds
        // PrimulRandDate, not 0.
        rand.Rand = r;
        rand.PublicatieID = qint32(grid.ValoareIntreaga(r, Coloana::Cheie));
        rand.Numar = grid.Text(r, Coloana::Numar);
        rand.Bifat = grid.Text(r, Coloana::Bifa) == QStringLiteral("1");
        randuri.push_back(std::move(rand));
    }
    const RezultatRetur rez = SalveazaCerere(bd, data, denumire, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace CerereRetur

namespace CorectareRetur {

// As with IncarcaRanduriCreare, true means that nothing was found.
bool IncarcaRanduriCorectare(BazaDate &bd, Grid &grid, const QDate &dataCerere)
{
    const QStringList randuri = RanduriCorectare(bd, dataCerere);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    for (const QString &r : randuri) grid.AdaugaRand(r);
    return randuri.isEmpty();
}

// The name serves only the check and is not passed to SalveazaCorectare. The tick here is a
// non-zero number in the last column, while SalveazaCerereRetur compares the text with "1".
bool SaveData3(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &dataCerere,
               const std::function<void()> &laDenumire)
{
    if (!CerereRetur::VerificaDateRetur(3, denumire, grid, laDenumire)) return false;
    const int bifa = grid.Coloane() - 1;
    std::vector<RandCorectat> randuri;
    for (int r = CerereRetur::PrimulRandDate; r < grid.Randuri(); ++r)
        randuri.push_back({qint32(grid.ValoareIntreaga(r, CerereRetur::Coloana::Cheie)),
                           grid.Text(r, CerereRetur::Coloana::Publicatie), grid.Text(r, CerereRetur::Coloana::Numar),
                           grid.Valoare(r, bifa) != 0});
    const RezultatRetur rez = SalveazaCorectare(bd, dataCerere, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace CorectareRetur

namespace OperareRetur {

bool IncarcaRanduriOperare(BazaDate &bd, Grid &grid, qint32 punctID, const QDate &dataCerere)
{
    const std::vector<LinieOperare> linii = LiniiPunct(bd, punctID, dataCerere);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    int nr = 0;
    qint64 cantitate = 0;
    Currency valoare;
    for (const LinieOperare &l : linii) {
        const int r = grid.AdaugaRand(l.TextRand(++nr));
        grid.SetTag(r, Coloana::Cheie, QString::number(l.ReturID));
        grid.SetTag(r, Coloana::Intrate, QString::number(l.Limita()));
        // Only a positive minimum gets a tag; LimitaCantitate takes a missing tag as no minimum.
        if (l.Minim > 0) grid.SetTag(r, Coloana::Retur, QString::number(l.Minim));
        // A line on an invoiced return document keeps its copies.
        if (l.Facturata) grid.BlocheazaCelula(r, Coloana::Retur);
        // Recalculeaza takes the unit price from this tag, not from the cell's text, so a line
        // without a price is left with no tag.
        if (l.Pret) grid.SetTag(r, Coloana::Pret, TextSumaSimpla(*l.Pret));
        cantitate += l.CantitateRetur;
        valoare += l.Valoare();
    }
    const QChar tab = QLatin1Char('\t');
    // Fields count from column 1: two tabs put TOTAL in column 3, three more put the quantity in 6
    // and two more the value in 8. The row is added even with no lines, because Recalculeaza takes
    // the grid's last row as the total.
    grid.AdaugaRand(QString(tab) + tab + QStringLiteral("TOTAL") + tab + tab + tab +
                    (linii.empty() ? QString() : QString::number(cantitate)) + tab + tab + FormatSuma(valoare) + tab + tab);
    return linii.empty();
}

void Recalculeaza(Grid &grid, int rand)
{
    // Line rows run from row 7 to the one before the total row, the grid's last.
    const int ultima = grid.Randuri() - 2;
    // Keeps the total row from being treated as a line. With no lines, the grid has 8 rows, ultima
    // is 6 and every row is turned away.
    if (rand < CerereRetur::PrimulRandDate || rand > ultima) return;
    auto linie = [&grid](int r) { return RandValoare{grid.Tag(r, Coloana::Pret), grid.ValoareIntreaga(r, Coloana::Retur)}; };
    grid.SetText(rand, Coloana::Valoare, FormatSuma(ValoareRand(linie(rand))));
    // The totals are summed again from all line rows, not adjusted by the difference, so the
    // edited cell's former value is not needed.
    std::vector<RandValoare> randuri;
    for (int r = CerereRetur::PrimulRandDate; r <= ultima; ++r) randuri.push_back(linie(r));
    const TotalOperare t = Totaluri(randuri);
    grid.SetText(grid.Randuri() - 1, Coloana::Retur, QString::number(t.Cantitate));
    grid.SetText(grid.Randuri() - 1, Coloana::Valoare, FormatSuma(t.Valoare));
}

bool SalveazaReturPunct(BazaDate &bd, const Grid &grid, bool tipActAles, const QDate &dataCerere,
                        const std::function<void()> &laTipAct)
{
    if (!tipActAles) {
        MsgBox(QStringLiteral("Selectati un tip de act!"), Mesaj::OK);
        if (laTipAct) laTipAct();
        return false;
    }
    std::vector<RandOperat> randuri;
    // The loop takes in the total row too. The load gives that row no key tag, and toLongLong
    // turns an empty tag into 0.
    for (int r = CerereRetur::PrimulRandDate; r < grid.Randuri(); ++r)
        randuri.push_back({grid.ValoareIntreaga(r, Coloana::Cheie), grid.Tag(r, Coloana::Cheie).trimmed().toLongLong(),
                           grid.ValoareIntreaga(r, Coloana::Retur), grid.Text(r, Coloana::Publicatie),
                           grid.Text(r, Coloana::Numar)});
    const RezultatRetur rez = SalveazaOperare(bd, dataCerere, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace OperareRetur

namespace ReturFurnizor {

namespace {
// The last column's type is set before the rows go in, and the messages come last, so the grid is
// already filled when the user reads them.
void PuneIncarcarea(Grid &g, const Incarcare &inc)
{
    if (inc.UltimaText) g.SetTip(g.Coloane() - 1, Grid::TipText);
    for (const auto &[c, text] : inc.Titluri) g.SetText(6, c, text);
    for (const RandAdaugat &rand : inc.Randuri) {
        // Tags go to the row number AdaugaRand returns, so they land correctly whatever rows the
        // grid already holds.
        const int r = g.AdaugaRand(rand.Text);
        for (const auto &[c, tag] : rand.Taguri) g.SetTag(r, c, tag);
    }
    ArataMesajeRetur(inc.Mesaje);
}
} // namespace

// RanduriFurnizor finishes before the grid is touched; if it throws, the grid stays as it was.
void IncarcaRanduriFurnizor(BazaDate &bd, Grid &g, StareRetur &s) { PuneIncarcarea(g, RanduriFurnizor(bd, s)); }

void IncarcaRanduriVizualizare(BazaDate &bd, Grid &g, StareRetur &s, int furn)
{
    PuneIncarcarea(g, RanduriVizualizare(bd, s, furn));
}

bool SalveazaReturFurnizor(BazaDate &bd, const Grid &g, quint8 mod, const QString &denumire, qint32 furnizor,
                           const QDate &data, int furn, const std::function<void()> &laDenumire)
{
    if (!CerereRetur::VerificaDateRetur(mod, denumire, g, laDenumire)) return false;
    const int bifa = g.Coloane() - 1;
    std::vector<RandTrimis> randuri;
    // Stops before the total rows, which are not issues. Column 4 is passed twice, once as the
    // issue's number and once as the text for messages.
    for (int r = frmRetur::PrimulRand; r <= g.Randuri() - frmRetur::RanduriTotal - 1; ++r)
        randuri.push_back({qint32(g.ValoareIntreaga(r, 1)), g.Text(r, 4), g.Text(r, 3), g.Text(r, 4), g.ValoareIntreaga(r, 5),
                           g.ValoareIntreaga(r, 6), g.Text(r, bifa) == QStringLiteral("1"), g.Tag(r, 1), g.Tag(r, 7)});
    const RezultatRetur rez = SalveazaRetur(bd, mod, furnizor, data, furn, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

void Recalculeaza(BazaDate &bd, Grid &g, quint8 mod, int r, qint32 furnizor, const QDate &data)
{
    const int kPrimul = frmRetur::PrimulRand;
    const int n = g.Randuri();
    const int ultimulRand = n - frmRetur::RanduriTotal - 1;
    if (r < kPrimul || r > ultimulRand) return;
    // A view stopped before its total rows has nothing to rewrite.
    if (g.Text(n - 4, 3) != QStringLiteral("TOTAL") || g.Text(n - 1, 3) != QStringLiteral("TOTAL DE PLATA: ")) return;
    const int colValoare = mod == ModRetur::GenerareFurnizor ? 9 : 8;
    std::vector<RandCalcul> randuri;
    for (int i = kPrimul; i <= ultimulRand; ++i)
        randuri.push_back({qint32(g.ValoareIntreaga(i, 1)), g.ValoareIntreaga(i, 6), g.Tag(i, 7)});
    // The edited row is given by its place among the line rows, so the first one is 0.
    const Recalculare x = RecalculeazaRanduri(bd, randuri, size_t(r - kPrimul), furnizor, data);

    g.SetText(r, colValoare, FormatSuma(x.Rand.Valoare));
    // In mode 11 column 9 holds the value just written, so the VAT may go there only in the view.
    if (mod == ModRetur::VizualizareFurnizor) {
        // Its unit price without VAT: the row's base / copies, to four decimals.
        g.SetText(r, 7, CifreLinie::PeBucata(x.Rand.Valoare, g.ValoareIntreaga(r, 6)).ToString(4));
        g.SetText(r, 9, FormatSuma(x.Rand.TVA));
    }
    const Currency &N = x.N, &V = x.V, &CN = x.CN, &CV = x.CV;
    // The four total rows are counted from the bottom: gross, commission, net, to pay. With N 100,
    // V 9, CN 20 and CV 1.80, the gross sum is 109, the net row holds 80 and 7.20, and 87.20 is to
    // be paid.
    const int t1 = n - 4, c1 = n - 3, t2 = n - 2, plata = n - 1;
    g.SetText(t1, 8, FormatSuma(N));
    g.SetText(t1, 9, FormatSuma(V));
    g.SetText(t1, 10, QStringLiteral(" = ") + FormatSuma(N + V));
    g.SetText(c1, 8, FormatScadere(CN));
    g.SetText(c1, 9, FormatScadere(CV));
    g.SetText(c1, 10, QStringLiteral(" = ") + FormatSuma(CN + CV));
    g.SetText(t2, 6, QString::number(x.Cantitate));
    g.SetText(t2, 8, FormatSuma(N - CN));
    g.SetText(t2, 9, FormatSuma(V - CV));
    g.SetText(plata, 8, FormatSuma(N - CN + V - CV));
    // The sums grown with the quantity show whole.
    g.LargesteColoane({t1, c1, t2, plata});
}

void DupaEditare(frmRetur &w, int r, int c)
{
    // The window has already held column 6 to the copies received.
    if (c != 6) return;
    // The recalculation uses the database. If that fails before the first cell is written, the
    // typed quantity stays beside the old values and totals, and the user sees the error.
    try {
        Recalculeaza(BazaDate::Curenta(), *w.Grid, w.Creare, r, w.PunctID, w.DataLucru);
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(u"\r\n"), Mesaj::OK);
    }
}

} // namespace ReturFurnizor

namespace EditareRetur {

// Returns true when it replaced the typed quantity, false when it left it alone. The minimum is
// tested before zero is accepted: with a minimum of 3, typing 0 brings back 3.
bool LimitaCantitate(Grid &g, int rand)
{
    // Rows with no publication key, such as total rows, have no limits.
    if (g.ValoareIntreaga(rand, 1) == 0) return false;
    const int retur = g.ValoareIntreaga(rand, ColoanaRetur);
    // What of the line already went back to a supplier: the least it may hold.
    bool cuMinim = false;
    const int minim = g.Tag(rand, ColoanaRetur).trimmed().toInt(&cuMinim);
    if (cuMinim && minim > 0 && retur < minim) {
        MsgBox(CopiiRetur::MesajSubTrimis(g.Text(rand, 3), g.Text(rand, 4), minim), Mesaj::OK | Mesaj::Critical);
        g.SetText(rand, ColoanaRetur, QString::number(minim));
        return true;
    }
    if (retur == 0) return false;
    const int intrate = g.ValoareIntreaga(rand, ColoanaIntrate);
    int limita = intrate;
    bool cuLimita = false;
    const int dinTag = g.Tag(rand, ColoanaIntrate).trimmed().toInt(&cuLimita);
    // The tag can only lower the limit: with 10 received and a tag of 6, typing 8 gives 6. A
    // negative tag counts as 0, and without a numeric tag the copies received are the limit.
    if (cuLimita) limita = qMin(limita, qMax(0, dinTag));
    if (limita >= retur) return false;
    MsgBox(MesajCantitateDepasita(g.Text(rand, 3), g.Text(rand, 4), intrate, limita), Mesaj::OK | Mesaj::Critical);
    g.SetText(rand, ColoanaRetur, QString::number(limita));
    return true;
}

} // namespace EditareRetur
