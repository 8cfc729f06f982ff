#include "finance/InventarGrid.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace Inventar {

QStringList Construieste(Grid &g, const Antet &antet, const QVector<Articol> &articole, const QFont &font)
{
    QStringList mesaje;
    const int N = int(articole.size());
    g.SetRedesenare(false);
    {
        UmplereGrid umplere(g);
        if (g.Randuri() > 1) g.StergeRanduri(1, g.Randuri() - 1);
        g.SetFontImplicit(font);
        g.AplicaStilComun();
        g.SetColoane(NrColoane);
        for (int c = 1; c < NrColoane; ++c) g.BlocheazaColoana(c, false);

        // Heading and titles.
        g.SetRanduri(1 + RandTitluri);
        // The firm's name whole: over the four columns before "Punctul", on more lines
        // when it needs them.
        g.Domeniu(1, 2, 1, 5).Uneste().SetIncadrare(true);
        g.SetText(1, 2, QStringLiteral("Unitatea: ") + antet.Firma);
        g.SetText(1, 6, QStringLiteral("Punctul: "));
        g.Domeniu(2, 3, 3, 5).Uneste().SetAldin(true).SetMarimeFont(12);
        g.SetText(2, 3, QStringLiteral("LISTA DE INVENTARIERE"));
        g.Domeniu(2, 6, 2, 7).Uneste();
        g.SetText(2, 6, antet.PunctAles);
        g.SetText(3, 6, QStringLiteral("Gestiunea: "));
        // The date cell spans the columns of both merges asked of row 4 (2-3, 3-4).
        g.Domeniu(4, 2, 4, 4).Uneste();
        g.SetText(4, 2, TextData(antet.Zi));
        g.Domeniu(4, 6, 4, 7).Uneste();
        g.SetText(4, 6, antet.DenPunct);
        static const char *const titluri[] = {"Nr crt", "Publicatie", "Nr", "Pret unitar", "Cant. Intrat", "Cant. Inventar", "Valoare"};
        for (int c = ColNrCrt; c <= ColValoare; ++c) g.SetText(RandTitluri, c, QString::fromLatin1(titluri[c - ColNrCrt]));
        g.Domeniu(RandTitluri, 2, RandTitluri, 8).SetAldin(true);
        static const int latimi[] = {30, 0, 30, 200, 50, 100, 80, 80, 100};
        for (int c = 0; c < NrColoane; ++c) g.SetLatimeColoana(c, latimi[c]);
        // The column titles show whole (after SetAldin: the bold text is measured).
        g.LargesteColoane({RandTitluri});
        for (int m : {Grid::Stanga, Grid::Dreapta, Grid::Sus, Grid::Jos, Grid::InteriorVertical})
            g.Domeniu(RandTitluri, 2, RandTitluri, 8).SetMargine(m, Grid::LinieGroasa);

        // The issues.
        const RanduriLista randuri = RanduriArticole(articole);
        for (const QString &rand : randuri.Randuri) g.AdaugaRand(rand);
        mesaje = randuri.Mesaje;

        // A name wider than its column goes on in the cell, on as many lines as it needs.
        if (N > 0) g.Domeniu(PrimulRandDate, ColPublicatie, PrimulRandDate + N - 1, ColPublicatie).SetIncadrare(true);

        // Footer.
        for (int i = 0; i < 5; ++i) g.AdaugaRand();
        const int ultim = g.Randuri() - 1;
        const int subsol = PrimulRandDate + N;
        g.Domeniu(PrimulRandDate, 2, ultim, 8).SetMargine(Grid::Stanga, Grid::LinieGroasa)
            .SetMargine(Grid::Dreapta, Grid::LinieGroasa)
            .SetMargine(Grid::Jos, Grid::LinieGroasa)
            .SetMargine(Grid::InteriorVertical, Grid::LinieSubtire)
            .SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire);
        g.Domeniu(subsol, 2, ultim, 8).SetMargine(Grid::Sus, Grid::LinieGroasa);
        g.Domeniu(RandTitluri, 4, ultim, 8).SetAliniere(Grid::Aliniere(10));
        const int total = subsol + 1;
        g.SetText(total, 2, QStringLiteral("Total pagina"));
        g.SetText(total, 3, QStringLiteral(" - "));
        g.SetText(total, 4, QStringLiteral(" - "));
        g.SetText(total + 1, 3, QStringLiteral("Comisia de inventariere"));
        g.SetText(total + 1, 5, QStringLiteral("Gestionar"));
        g.SetText(total + 1, 6, QStringLiteral("Gestionar *)"));
        g.SetText(total + 2, 2, QStringLiteral("Numele si prenumele"));
        g.SetText(total + 3, 2, QStringLiteral("Semnatura"));
        // The footer's texts show whole without widening "Nr crt" beyond its numbers:
        // the two signature labels over "Nr crt" and "Publicatie", "Total pagina" on
        // two lines when its column is narrower.
        g.Domeniu(total + 2, 2, total + 2, 3).Uneste();
        g.Domeniu(total + 3, 2, total + 3, 3).Uneste();
        g.Domeniu(total, 2, total, 2).SetIncadrare(true);
        g.LargesteColoane({total, total + 1, total + 2, total + 3});
        g.SetInaltimeRand(total, qMax(g.InaltimeRand(total), g.InaltimeNecesara(total, 2)));
        g.SetInaltimeRand(1, qMax(g.InaltimeRand(1), g.InaltimeNecesara(1, 2)));
        for (int r = PrimulRandDate; r < subsol; ++r)
            g.SetInaltimeRand(r, qMax(g.InaltimeRand(r), g.InaltimeNecesara(r, ColPublicatie)));

        // Only the issues' counted quantities take typing: whole copies.
        for (int c = 1; c < NrColoane; ++c) g.BlocheazaColoana(c, true);
        g.BlocheazaColoana(ColInventar, false);
        g.SetDoarCifre(ColInventar, true);
        g.SetLungimeMaxima(ColInventar, LungimeCantitate);
        // A count that is not a whole number is told naming the issue and the column.
        g.SetNumeCelula(RandTitluri, ColPublicatie);
        g.Domeniu(1, ColInventar, RandTitluri, ColInventar).Blocheaza(true);
        g.Domeniu(subsol, ColInventar, ultim, ColInventar).Blocheaza(true);

        // On paper every sheet after the first repeats the column captions; the total
        // is the list's own row, printed once after the issues.
        SetarePaginaGrid &pg = g.Pagina();
        pg.RanduriTitlu = RandTitluri;
        pg.PrimulRandTitlu = RandTitluri;
    }
    g.SetRedesenare(true);
    g.Redeseneaza();
    return mesaje;
}

int UltimulRandDate(const Grid &g) { return UltimulRandDate(g.Randuri()); }
int RandTotal(const Grid &g) { return RandTotal(g.Randuri()); }

RandNumarat RandDinGrid(const Grid &g, int r) { return {g.Text(r, ColInventar), g.Text(r, ColValoare)}; }

void Recalculeaza(Grid &g, int r, int c)
{
    const int ultim = UltimulRandDate(g);
    if (r < PrimulRandDate || r > ultim || (c != ColPret && c != ColInventar)) return;
    g.SetText(r, ColValoare, ValoareRand(g.Text(r, ColPret), g.Text(r, ColInventar)));

    QVector<RandNumarat> toate;
    for (int i = PrimulRandDate; i <= ultim; ++i) toate << RandDinGrid(g, i);
    const Sume t = SumeRanduri(toate);
    const int total = RandTotal(g);
    g.SetText(total, ColInventar, t.Cantitati);
    g.SetText(total, ColValoare, t.Valori);
}

ListaExport ListaDinGrid(const Grid &g)
{
    ListaExport l{g.Text(1, 2), g.Text(2, 6), g.Text(4, 2), g.Text(4, 6), {}};
    const int n = UltimulRandDate(g);
    for (int r = PrimulRandDate; r <= n; ++r) {
        QStringList rand;
        for (int col = ColPublicatie; col <= ColInventar; ++col) rand << g.Text(r, col);
        l.Randuri << rand;
    }
    return l;
}

FoaieCalcul::Completare CompletareExport(const Grid &g) { return CompletareExport(ListaDinGrid(g)); }

QString ExportaInventar(const Grid &g, const QString &punct, const QDate &zi, const QString &dosar)
{
    const RezultatExport rez = Exporta(CompletareExport(g), punct, zi, dosar, [](const QString &intrebare) {
        return MsgBox(intrebare, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2) == Mesaj::RaspunsYes;
    });
    if (!rez.Spus.Text.isEmpty()) MsgBox(rez.Spus.Text, rez.Spus.Butoane, rez.Spus.Titlu);
    if (!rez.Cale.isEmpty()) Dlg().DeschideCuAplicatia(rez.Cale);
    return rez.Cale;
}

} // namespace Inventar
