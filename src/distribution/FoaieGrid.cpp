/*
 * Carries the distribution sheet between its grid and a DescriereFoaie, the plain copy on which
 * the check and the save work. Both entry points at the end read the whole grid into a
 * description, refresh the stock columns if the sheet has a name, run the rules with Yes/No
 * questions put through a dialog, and show the messages last. A save also writes its resulting
 * tags and texts back to the grid. Throughout, Randuri[i] stands for grid row TopCell + i, and
 * Celule[i] for column LeftCell + i.
 */
#include "distribution/FoaieGrid.h"

#include "distribution/RandDesfasurator.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

#include <algorithm>

namespace Desfasurator {

int NrPuncte(const Grid &g) { return NrPuncte(g.Coloane()); }

StocRand CalculeazaStocRand(Grid &g, int r)
{
    // The total columns are found from the grid's width, so the point columns end at c - RightCell
    // - 2 however many there are.
    const int c = g.Coloane();
    StocRand s;
    s.Receptionat = g.ValoareIntreaga(r, ColCant);
    s.Anterior = g.ValoareIntreaga(r, ColStocAnterior(c));
    for (int col = LeftCell; col <= c - RightCell - 2; ++col) s.Distribuit += g.ValoareIntreaga(r, col);
    // The returned value comes from ScrieStocRand; the local s only gathers the three inputs and
    // its Curent is not worked out here.
    return ScrieStocRand(g, r, s.Receptionat, s.Anterior, s.Distribuit);
}

StocRand ScrieStocRand(Grid &g, int r, qint64 receptionat, qint64 anterior, qint64 distribuit)
{
    const int c = g.Coloane();
    const StocRand s = Stoc(receptionat, anterior, distribuit);
    g.SetNumar(r, ColTotal(c), s.Distribuit);
    g.SetNumar(r, ColStocCurent(c), s.Curent);
    // Only a price with a minus sign reads below 0: the others are not parsed.
    const bool pretNegativ = g.Text(r, ColPret).contains(QLatin1Char('-')) && g.Valoare(r, ColPret) < 0;
    // The background is chosen first because the text colour is derived from it.
    const QColor fundal = CuloareStoc(s.Curent, pretNegativ);
    g.SetCuloareFundal(r, ColStocCurent(c), fundal);
    g.SetCuloareText(r, ColStocCurent(c), CuloareTextStoc(fundal));
    return s;
}

std::vector<qint64> PuncteGrila(const Grid &g)
{
    const int n = NrPuncte(g);
    std::vector<qint64> puncte;
    puncte.reserve(size_t(n));
    // A title that is not a number gives 0 instead of being skipped, so element i still belongs to
    // column LeftCell + i.
    for (int c = LeftCell; c < LeftCell + n; ++c) puncte.push_back(g.Text(1, c).trimmed().toLongLong());
    return puncte;
}

namespace {

// Inclusive bound: with no points it is LeftCell - 1, and loops up to it do not run.
int UltimaColoanaPuncte(const Grid &g) { return LeftCell + NrPuncte(g) - 1; }

} // namespace

std::vector<PunctFoaie> PuncteDinGrid(const Grid &g)
{
    std::vector<PunctFoaie> p;
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) p.push_back({g.Text(1, c).trimmed().toLongLong(), g.Tag(1, c), g.Text(0, c)});
    return p;
}

RandFoaie RandDinGrid(const Grid &g, int r)
{
    RandFoaie rand;
    rand.PublicatieID = g.ValoareIntreaga(r, ColPublicatieID);
    rand.Denumire = g.Text(r, ColPublicatie);
    rand.Nr = g.Text(r, ColNr);
    rand.Pret = g.Text(r, ColPret);
    // A cell's text is its present value and its tag travels beside it, so the rules receive both
    // the price or number now in the grid and the one kept in the tag.
    rand.PretIncarcat = g.Tag(r, ColPret);
    rand.NrIncarcat = g.Tag(r, ColNr);
    rand.LiniiReceptie = g.Tag(r, ColPublicatieID);
    rand.Receptionat = g.ValoareIntreaga(r, ColCant);
    rand.Anterior = g.ValoareIntreaga(r, ColStocAnterior(g.Coloane()));
    const int ultima = UltimaColoanaPuncte(g);
    rand.Celule.reserve(size_t(std::max(0, ultima - LeftCell + 1)));
    for (int c = LeftCell; c <= ultima; ++c) rand.Celule.push_back({g.ValoareIntreaga(r, c), g.Tag(r, c)});
    return rand;
}

// Refreshes only the named rows of an existing description. Row 1 reloads the points; other header
// rows and rows past the end of Randuri are ignored, so added grid rows need a new
// DescriereDinGrid.
void ActualizeazaDinGrid(DescriereFoaie &d, const Grid &g, const std::vector<int> &randuri)
{
    for (int r : randuri) {
        if (r == 1) d.Puncte = PuncteDinGrid(g);
        else if (r >= TopCell && size_t(r - TopCell) < d.Randuri.size()) d.Randuri[size_t(r - TopCell)] = RandDinGrid(g, r);
    }
}

DescriereFoaie DescriereDinGrid(const Grid &g)
{
    DescriereFoaie d;
    d.Puncte = PuncteDinGrid(g);
    // A grid with fewer than TopCell rows would give a negative count, which as size_t is a huge
    // reservation; hence the 0 floor.
    d.Randuri.reserve(size_t(std::max(0, g.Randuri() - TopCell)));
    for (int r = TopCell; r < g.Randuri(); ++r) d.Randuri.push_back(RandDinGrid(g, r));
    return d;
}

// Quantities come from the description, not the grid, so it must be up to date for the rows
// written.
void ScrieStocuri(Grid &g, const DescriereFoaie &d, const std::vector<int> &randuri)
{
    auto scrie = [&](int r) {
        if (r < TopCell || size_t(r - TopCell) >= d.Randuri.size()) return;
        const RandFoaie &rand = d.Randuri[size_t(r - TopCell)];
        qint64 distribuit = 0;
        for (const CelulaFoaie &c : rand.Celule) distribuit += c.Cantitate;
        ScrieStocRand(g, r, rand.Receptionat, rand.Anterior, distribuit);
    };
    // An empty list means every row of the description; the loop after it then has nothing to do.
    if (randuri.empty())
        for (size_t i = 0; i < d.Randuri.size(); ++i) scrie(TopCell + int(i));
    for (int r : randuri) scrie(r);
}

void AplicaRezultat(Grid &g, const RezultatSalvare &rez)
{
    for (const TagScris &t : rez.Taguri) g.SetTag(t.Rand, t.Coloana, t.Tag);
    for (const TextScris &t : rez.Texte) g.SetText(t.Rand, t.Coloana, t.Text);
}

void ArataMesaje(const std::vector<MesajSalvare> &mesaje)
{
    for (const MesajSalvare &m : mesaje) MsgBox(m.Text, m.Butoane);
}

// Any answer other than Yes counts as a refusal.
bool IntreabaPrinDialog(const QString &intrebare) { return MsgBox(intrebare, Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes; }

Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire)
{
    const DescriereFoaie d = DescriereDinGrid(g);
    // Writing the stocks after d was read does not make it stale: RandDinGrid does not read the
    // total or current stock columns.
    if (!denumire.isEmpty()) ScrieStocuri(g, d);
    std::vector<MesajSalvare> mesaje;
    const Verificat v = VerificaDesfasurator(bd, d, denumire, mesaje, IntreabaPrinDialog);
    ArataMesaje(mesaje);
    return v;
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f)
{
    DescriereFoaie d = DescriereDinGrid(g);
    if (!f.Denumire.isEmpty()) ScrieStocuri(g, d);
    RezultatSalvare rez = SalveazaDesfasurator(bd, d, f, IntreabaPrinDialog);
    // The grid is updated before the messages appear. Only the tags and texts in rez reach it;
    // other changes the save makes to d are dropped with this local copy.
    AplicaRezultat(g, rez);
    ArataMesaje(rez);
    return rez;
}

} // namespace Desfasurator
