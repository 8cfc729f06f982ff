#include "distribution/FluturasiGrid.h"

#include "foundation/Globale.h"
#include "platform/Grid.h"

#include <QFontMetrics>
#include <functional>
#include <vector>

namespace Fluturasi {

namespace {

// Drawing stays off while a layout is built and comes back, with one repaint, even
// when a read fails half-way.
class DesenOprit {
public:
    explicit DesenOprit(::Grid &g) : m_g(g) { m_g.SetRedesenare(false); }
    ~DesenOprit() { m_g.SetRedesenare(true); }
    DesenOprit(const DesenOprit &) = delete;
    DesenOprit &operator=(const DesenOprit &) = delete;

private:
    ::Grid &m_g;
};

// Everything but the fixed row goes: texts, looks, lines, merges and row heights.
void GolesteGrila(::Grid &g)
{
    if (g.Randuri() > 1) g.Domeniu(1, 0, g.Randuri() - 1, g.Coloane() - 1).Goleste();
    g.SetRanduri(1);
}

// A row height that never cuts the default font's texts.
int InaltimeRand(const ::Grid &g, int dorita)
{
    return qMax(dorita, QFontMetrics(g.FontImplicit()).height() + 2);
}

void Coloane(::Grid &g, std::initializer_list<int> latimi)
{
    g.SetColoane(int(latimi.size()));
    int c = 0;
    for (int l : latimi) g.SetLatimeColoana(c++, l);
}

constexpr int kCopie = 7; // the right copy of a note stands seven columns further right

} // namespace

int UltimaColoanaPunct(const VedereDesfasurator &v)
{
    return v.Grid ? v.Grid->Coloane() - v.RightCell - 2 : v.LeftCell - 1;
}

int NrPuncte(const VedereDesfasurator &v) { return qMax(0, UltimaColoanaPunct(v) - v.LeftCell + 1); }

int CreeazaFluturasi(::Grid &g, const VedereDesfasurator &v, int mod, int randuriFluturasi)
{
    DesenOprit desen(g);
    GolesteGrila(g);
    g.SetFontImplicit(Globale::FontRaport.Font(4));
    g.SetInaltimeImplicita(InaltimeRand(g, 26));
    g.AplicaStilComun();
    Coloane(g, {20, 165, 55, 55, 140, 165, 55, 55});

    const int inaltime = NrPuncte(v) + 2;
    const int pas = PasPereche(NrPuncte(v), randuriFluturasi);

    // The sheet rows that make slips; a blank slip reads no row (0).
    std::vector<int> surse;
    if (mod == 2) {
        surse.assign(4, 0);
    } else if (v.Grid) {
        for (int r = 1; r < v.Grid->Randuri(); ++r)
            if (!v.Grid->Text(r, 1).trimmed().isEmpty()) surse.push_back(r);
    }

    for (size_t i = 0; i < surse.size(); ++i) {
        const int n = int(i) + 1;
        const int pereche = (n - 1) / 2;
        const bool stanga = n % 2 == 1;
        const int q = stanga ? 0 : 4;
        const int t = pereche * pas;
        if (stanga) g.SetRanduri(g.Randuri() + (n == 1 ? inaltime : pas));
        ScrieFluturas(g, v, t, q, surse[i]);
        ChenarFluturas(g, t + 1, q + 1, t + inaltime, q + 3);
    }
    return int(surse.size());
}

void ScrieFluturas(::Grid &g, const VedereDesfasurator &v, int t, int q, int r)
{
    const int a = q + 1, b = q + 2, c = q + 3;
    const ::Grid *foaie = v.Grid;
    const bool gol = r <= 0 || !foaie;
    const int prima = v.LeftCell;
    const int ultima = UltimaColoanaPunct(v);

    QStringList titluri;
    RandFluturas rand;
    if (foaie) {
        for (int col = prima; col <= ultima; ++col) titluri << foaie->Text(0, col);
        if (!gol) {
            rand.Denumire = foaie->Text(r, 2);
            rand.Nr = foaie->Text(r, 4);
            rand.Pret = foaie->Text(r, 5);
            for (int col = prima; col <= ultima; ++col) {
                rand.Cantitati << foaie->Text(r, col);
                rand.Numere.push_back(foaie->ValoareIntreaga(r, col));
            }
        }
    }
    const TexteFluturas x = Fluturas(gol ? nullptr : &rand, titluri, v.DataLucru);

    g.SetText(t + 1, a, x.Data);
    g.Domeniu(t + 1, b, t + 1, c).Uneste();
    g.SetText(t + 1, b, x.Total);

    g.SetText(t + 2, a, x.Denumire);
    g.SetMarimeFont(t + 2, a, 8);
    g.SetAldin(t + 2, a, true);
    g.SetText(t + 2, b, x.Nr);
    g.SetText(t + 2, c, x.Pret);

    for (int i = 0; i < x.Puncte.size(); ++i) {
        const int rnd = t + 3 + i;
        g.SetText(rnd, a, x.Puncte[i]);
        g.SetMarimeFont(rnd, a, 8);
        g.SetAliniere(rnd, a, ::Grid::DreaptaCentru);
        g.SetText(rnd, b, x.Cantitati[i]);
        g.SetAliniere(rnd, b, ::Grid::DreaptaCentru);
    }
}

void ChenarFluturas(::Grid &g, int r1, int c1, int r2, int c2)
{
    const int s = ::Grid::LinieSubtire;
    g.Domeniu(r1, c1, r1, c2).SetMargine(::Grid::Sus, s);
    g.Domeniu(r1 + 1, c1, r1 + 1, c2).SetMargine(::Grid::Jos, s);
    g.Domeniu(r1, c1, r1 + 1, c1).SetMargine(::Grid::Stanga, s);
    g.Domeniu(r1, c2, r2, c2).SetMargine(::Grid::Dreapta, s);
    g.Domeniu(r1, c1, r2, c2).SetMargine(::Grid::InteriorVertical, s);
    // The point titles in the first column stand without lines between them.
    DomeniuGrid cutie = g.Domeniu(r1, c1 + 1, r2, c2);
    cutie.SetMargine(::Grid::InteriorOrizontal, s);
    cutie.SetMargine(::Grid::Jos, s);
}

int NrRanduriPublicatii(const VedereDesfasurator &v)
{
    if (!v.Grid) return 0;
    int n = 0;
    for (int r = qMax(1, v.TopCell); r < v.Grid->Randuri(); ++r)
        if (IntregNenul(v.Grid->Text(r, 1))) ++n;
    return n;
}

int ColoanaPunct(const ::Grid &foaie, qint64 punct)
{
    for (int c = 1; c < foaie.Coloane(); ++c) {
        qint64 id = 0;
        if (IntregNenul(foaie.Text(1, c), &id) && id == punct) return c;
    }
    return 0;
}

void FormateazaNote(::Grid &g)
{
    GolesteGrila(g);
    g.SetFontImplicit(Globale::FontRaport.Font(3));
    g.SetInaltimeImplicita(InaltimeRand(g, 11));
    // The name column wider than the 130 pixels first designed: long titles wrap on
    // two or three lines, not seven; the sheet takes both copies scaled to its width.
    Coloane(g, {20, 20, 220, 35, 40, 30, 40, 100, 20, 220, 35, 40, 30, 40});
}

void ScrieNotaLivrare(::Grid &g, const VedereDesfasurator &v, int p, const FirmaNota &firma, qint64 punct,
                      const QString &denPunct, const QDate &dataNote)
{
    const ::Grid *foaie = v.Grid;
    const int coloana = foaie ? ColoanaPunct(*foaie, punct) : 0;

    // Every text, merge, line and alignment goes to both copies.
    auto scrie = [&g](int r, int c, const QString &text) {
        if (g.Randuri() <= r) g.SetRanduri(r + 1);
        g.SetText(r, c, text);
        g.SetText(r, c + kCopie, text);
    };
    auto domeniu = [&g](int r1, int c1, int r2, int c2, const std::function<void(DomeniuGrid &&)> &fa) {
        fa(g.Domeniu(r1, c1, r2, c2));
        fa(g.Domeniu(r1, c1 + kCopie, r2, c2 + kCopie));
    };
    const int s = ::Grid::LinieSubtire;

    // The firm's lines over the name and issue columns, the point's name over its two
    // columns: each wraps in its cell rather than lose its end (AsezaNote).
    if (g.Randuri() <= p + 3) g.SetRanduri(p + 4);
    for (int r = p + 1; r <= p + 3; ++r) domeniu(r, 2, r, 3, [](DomeniuGrid &&d) { d.Uneste().SetIncadrare(true); });
    scrie(p + 1, 2, firma.Denumire);
    scrie(p + 1, 4, QStringLiteral("Data:"));
    domeniu(p + 1, 5, p + 1, 6, [](DomeniuGrid &&d) { d.Uneste(); });
    scrie(p + 1, 5, TextDataNota(dataNote));
    scrie(p + 2, 2, firma.Oras);
    scrie(p + 2, 4, QStringLiteral("Difuzor:"));
    domeniu(p + 2, 5, p + 2, 6, [](DomeniuGrid &&d) { d.Uneste().SetIncadrare(true); });
    scrie(p + 2, 5, denPunct);
    scrie(p + 3, 2, QStringLiteral("CF: ") + firma.CodFiscal);
    scrie(p + 4, 2, QStringLiteral("NOTA DE LIVRARE"));
    domeniu(p + 4, 2, p + 4, 6, [](DomeniuGrid &&d) { d.Uneste().SetAliniere(::Grid::CentruCentru).SetMarimeFont(9); });

    const int titlu = p + 5;
    scrie(titlu, 1, QStringLiteral("Nr"));
    scrie(titlu, 2, QStringLiteral("Denumire"));
    scrie(titlu, 3, QStringLiteral("Nr"));
    scrie(titlu, 4, QStringLiteral("Pret"));
    scrie(titlu, 5, QStringLiteral("Buc"));
    scrie(titlu, 6, QStringLiteral("Conf. "));
    domeniu(titlu, 1, titlu, 6, [s](DomeniuGrid &&d) { d.SetMargine(::Grid::Sus, s).SetMargine(::Grid::Jos, s); });
    domeniu(titlu, 3, titlu, 5, [](DomeniuGrid &&d) { d.SetAliniere(::Grid::DreaptaCentru); });
    domeniu(titlu, 6, titlu, 6, [](DomeniuGrid &&d) { d.SetAliniere(::Grid::CentruCentru); });

    // One line per publication row, numbered by its place on the sheet.
    int rand = titlu;
    if (foaie) {
        for (int r = v.TopCell; r < foaie->Randuri(); ++r) {
            if (!IntregNenul(foaie->Text(r, 1))) continue;
            ++rand;
            const LinieNota l = LinieNotaLivrare(r - v.TopCell + 1, foaie->Text(r, 2), foaie->Text(r, 4), foaie->Text(r, 5),
                                                 foaie->Valoare(r, 5), coloana > 0 ? foaie->Text(r, coloana) : QString());
            scrie(rand, 1, l.Nr);
            scrie(rand, 2, l.Denumire);
            domeniu(rand, 2, rand, 2, [](DomeniuGrid &&d) { d.SetIncadrare(true); });
            scrie(rand, 3, l.NrAparitie);
            scrie(rand, 4, l.Pret);
            scrie(rand, 5, l.Bucati);
            domeniu(rand, 6, rand, 6, [s](DomeniuGrid &&d) { d.SetMargine(::Grid::Jos, s); });
        }
    }
    if (rand > titlu) {
        domeniu(titlu + 1, 3, rand, 5, [](DomeniuGrid &&d) { d.SetAliniere(::Grid::DreaptaCentru); });
        domeniu(rand, 1, rand, 6, [s](DomeniuGrid &&d) { d.SetMargine(::Grid::Jos, s); });
    }

    const int semnatura = rand + 1;
    scrie(semnatura, 2, QStringLiteral("Stampila furnizor"));
    domeniu(semnatura, 2, semnatura, 2, [](DomeniuGrid &&d) { d.SetIncadrare(true); });
    domeniu(semnatura, 4, semnatura, 6, [](DomeniuGrid &&d) { d.Uneste(); });
    scrie(semnatura, 4, QStringLiteral("Semnatura de primire"));
}

namespace {
// The notes' last touches once both are written (rows from 1; the second note's first
// row `inceputADoua`, the grid's end when none).
void AsezaNote(::Grid &g, int sfarsitPrima, int inceputADoua)
{
    // Labels, captions, the date and the signature line whole: their columns widen
    // (both copies alike); names wrap and their rows grow to the lines they need.
    QList<int> toate;
    for (int r = 1; r < g.Randuri(); ++r) toate << r;
    for (int c = 1; c < kCopie; ++c) {
        const int latime = qMax(g.LatimeNecesara(c, toate), g.LatimeNecesara(c + kCopie, toate));
        for (int x : {c, c + kCopie})
            if (c != 2 && latime > g.LatimeColoana(x)) g.SetLatimeColoana(x, latime);
    }
    for (int r = 1; r < g.Randuri(); ++r)
        for (int o : {0, kCopie})
            for (int c : {4, 5}) {
                const ::Grid::Selectie u = g.DomeniuUnit(r, c + o);
                if (u.PrimaColoana == c + o && u.UltimaColoana == 6 + o && !g.Incadrare(r, c + o)) g.LargesteDomeniu(r, c + o, 6 + o);
            }
    const int implicita = g.InaltimeImplicita();
    for (int r = 1; r < g.Randuri(); ++r) {
        int h = implicita;
        for (int c : {2, 5, 2 + kCopie, 5 + kCopie}) h = qMax(h, g.InaltimeNecesara(r, c));
        g.SetInaltimeRand(r, h);
    }
    // The empty rows between the notes (and after a note alone) take no room: two
    // short notes share a sheet, and no sheet holds only what spilled over.
    for (int r = sfarsitPrima + 2; r < inceputADoua && r < g.Randuri(); ++r) g.SetInaltimeRand(r, 0);
}
} // namespace

bool CreeazaNoteLivrare(::Grid &g, const VedereDesfasurator &v, const DateNote &date, const QDate &dataNote,
                        int nrRandNLivrare)
{
    const int nrRand = nrRandNLivrare > 0 ? nrRandNLivrare : 40;
    DesenOprit desen(g);
    FormateazaNote(g);
    const bool doua = NrRanduriPublicatii(v) < nrRand;
    ScrieNotaLivrare(g, v, 0, date.Firma, date.Punct, date.DenPunct, dataNote);
    const int sfarsitPrima = g.Randuri() - 1;
    if (doua) {
        if (g.Randuri() < nrRand + 13) g.SetRanduri(nrRand + 13);
        if (date.Urmator) ScrieNotaLivrare(g, v, nrRand + 12, date.Firma, *date.Urmator, date.DenUrmator, dataNote);
    }
    AsezaNote(g, sfarsitPrima, date.Urmator && doua ? nrRand + 13 : g.Randuri());
    return doua;
}

void SetarePagina(::Grid &g, bool note, bool portret)
{
    SetarePaginaGrid &p = g.Pagina();
    p.Hartie = 9;
    p.Orientare = portret ? 1 : 2;
    p.MargineStanga = note ? 2 : 1.5;
    p.MargineDreapta = note ? 0.2 : 0;
    p.MargineSus = note ? 0.5 : 2;
    p.MargineJos = note ? 0.5 : 0;
    p.MargineAntet = 0;
    p.MargineSubsol = 0;
    // Both copies of a note on the sheet's width.
    p.LaLatimePaginii = note;
}

} // namespace Fluturasi
