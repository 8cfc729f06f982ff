/*
 * Fills the rows of a reception grid with proposed prices, quantity, supplier, VAT rate,
 * commission and stock figures. ScrieRand completes a row already in the grid, while
 * AdaugaRandPublicatie works out the values first and then appends a row. The grid is the shared
 * state: stock keys are read back from its cells and tags by RandStocDinGrid, so a row's
 * publication, number and quantity must be in place before its stock is counted.
 */
#include "receiving/frmAnteReceptieRand.h"

#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"
#include "foundation/CotaTVA.h"

namespace AnteReceptie {

namespace {

// What a proposal had to tell, shown at once and in order.
template <class F> auto Aratand(F &&f)
{
    // If f throws, the messages gathered so far are not shown, as the loop runs after it returns.
    QStringList mesaje;
    auto rezultat = f(mesaje);
    for (const QString &m : mesaje) MsgBox(m);
    return rezultat;
}

// A row's figures counted again are no edit of the clerk's: written as a load writes.
void ScrieCifreStoc(Grid &g, int r, const CifreStoc &c)
{
    // Must stay alive over both writes below, so that neither counts as an edit.
    UmplereGrid umplere(g);
    g.SetText(r, ColStocAnterior, QString::number(c.Anterior));
    g.SetText(r, ColStocCurent, QString::number(c.Curent));
}

} // namespace

RandStoc RandStocDinGrid(const Grid &g, int r)
{
    RandStoc s;
    const double pub = g.Valoare(r, ColPublicatieID);
    // Zero or less becomes 0, the mark by which the callers leave a row's stock cells alone.
    s.PublicatieID = pub > 0 ? qint64(pub) : 0;
    const QString nr = g.Text(r, ColNr);
    // A DbEroare over one row's number gives 0 here, so it does not stop the recount of the whole
    // grid.
    try {
        s.Nr = ExtrageNr(nr, QStringLiteral("/"));
    } catch (const DbEroare &) {
        s.Nr = 0;
    }
    s.Nr2 = ExtrageNr2(nr, QStringLiteral("/"));
    // Qt tells a null string from an empty one, so the key is made to carry a non-null one.
    if (s.Nr2.isNull()) s.Nr2 = QStringLiteral("");
    // The tag of the publication cell holds the id of the row's stored line; text that is no
    // number gives 0.
    s.IntrariID = g.Tag(r, ColPublicatieID).toLongLong();
    s.Cantitate = g.ValoareIntreaga(r, ColCantitate);
    return s;
}

CifreStoc ScrieStocRand(BazaDate &bd, Grid &g, int r, const ReceptieStoc &receptie)
{
    const RandStoc s = RandStocDinGrid(g, r);
    // No publication, no count: the cells stay as they are, and a quantity of 5 comes back as 0
    // and 5.
    if (s.PublicatieID == 0) return {0, s.Cantitate};
    const CifreStoc c = CalculeazaStoc(bd, receptie, s);
    ScrieCifreStoc(g, r, c);
    return c;
}

// Counts all rows in a single call. Rows without a publication are skipped, so randuri keeps the
// grid row for each key, and cifre must come back in the order of chei.
void ScrieStocuri(BazaDate &bd, Grid &g, const ReceptieStoc &receptie)
{
    std::vector<int> randuri;
    std::vector<RandStoc> chei;
    for (int r = PrimulRand; r < g.Randuri(); ++r) {
        RandStoc s = RandStocDinGrid(g, r);
        if (s.PublicatieID == 0) continue;
        randuri.push_back(r);
        chei.push_back(std::move(s));
    }
    const std::vector<CifreStoc> cifre = CalculeazaStocuri(bd, receptie, chei);
    for (size_t i = 0; i < randuri.size(); ++i) ScrieCifreStoc(g, randuri[i], cifre[i]);
}

// Only empty cells get a proposal, so what the clerk typed survives; the kind and the stock
// figures are rewritten each time. The publication id is not written here, so the row must already
// hold it.
void ScrieRand(BazaDate &bd, Grid &g, int r, const Publicatie &p, const ReceptieStoc &receptie)
{
    const QDate &data = receptie.Data;
    // The kind's row, read once: its short name too.
    const TipPublicatie tip = CitesteTip(bd, p.TipID);
    g.SetText(r, ColTip, tip.DenScurta);

    const TextePret preturi =
        Aratand([&](QStringList &m) { return Preturi(bd, tip.PrelPret, tip.PeZile, p.PublicatieID, data, tip.CuAdaos, m); });
    if (g.Text(r, ColPret).isEmpty()) g.SetText(r, ColPret, preturi.Pret);
    if (g.Text(r, ColPretAchizitie).isEmpty()) g.SetText(r, ColPretAchizitie, preturi.PretAchizitie);

    if (tip.Preluare == PreluareComenzi) {
        if (g.Text(r, ColCantitate).isEmpty()) {
            const qint64 tag = qint64(g.ValoareTag(r, ColFurnizor));
            // The supplier tagged on the row wins over the publication's default: tag 7 with
            // default 3 asks for 7's order.
            const qint64 furnizor = tag != 0 ? tag : p.FurnizorID;
            g.SetText(r, ColCantitate, QString::number(Aratand(
                                           [&](QStringList &m) { return CantitateComanda(bd, tip.PeZile, p.PublicatieID, furnizor, data, m); })));
        }
    } else if (tip.Preluare == PreluareIstoric || tip.Preluare == PreluareIstoricRetur) {
        MsgBox(QStringLiteral("ScrieRand. Asta nu e facuta inca"));
        if (g.Text(r, ColCantitate).isEmpty())
            g.SetText(r, ColCantitate,
                      QString::number(Aratand([&](QStringList &m) { return Cantitate(bd, tip, p.PublicatieID, data, m); })));
        MsgBox(QStringLiteral("Functia VerificaNr pt Intrare-Retur si Intrare-Retur + X%. Partea asta nu e facuta"));
    }

    // A publication without a default supplier leaves the cell for the user.
    if (g.Text(r, ColFurnizor).isEmpty() && p.FurnizorID > 0) {
        g.SetText(r, ColFurnizor, Aratand([&](QStringList &m) { return Furnizori(bd, p.FurnizorID, m); }));
        // Name and id are set together, since a later call reads the supplier from the tag, not
        // the text.
        g.SetTag(r, ColFurnizor, QString::number(p.FurnizorID));
    }

    // Comes after the quantity is filled, because the count reads it from the grid.
    ScrieStocRand(bd, g, r, receptie);

    if (g.Text(r, ColCotaTVA).isEmpty()) g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(p.CotaTVA));

    const std::optional<QString> comision = TextComisionFurnizor(bd, p);
    // No value at all brings a message and leaves the cell untouched.
    if (!comision) MsgBox(MesajFaraComision(r));
    else if (g.Text(r, ColComision).isEmpty()) g.SetText(r, ColComision, *comision);
}

// Goes by the preluare argument, not by tip.Preluare as ScrieRand does.
void AdaugaRandPublicatie(BazaDate &bd, int preluare, Grid &g, const Publicatie &p, const TipPublicatie &tip,
                          const ReceptieStoc &receptie)
{
    const QDate &data = receptie.Data;
    if (preluare == PreluareNimic) return;
    const NumarEditie numar = Aratand([&](QStringList &m) { return Numere(bd, p.PublicatieID, tip.CuNr, m); });
    const TextePret preturi =
        Aratand([&](QStringList &m) { return Preturi(bd, tip.PrelPret, tip.PeZile, p.PublicatieID, data, tip.CuAdaos, m); });
    // A new row: no stored line of its own; its copies are added once proposed.
    CifreStoc stoc = CalculeazaStoc(bd, receptie, RandStoc{p.PublicatieID, numar.Nr, numar.Nr2, 0, 0});
    qint32 cantitate = 0;
    if (preluare == PreluareComenzi)
        cantitate = Aratand([&](QStringList &m) { return CantitateComanda(bd, tip.PeZile, p.PublicatieID, p.FurnizorID, data, m); });
    else if (preluare == PreluareIstoric || preluare == PreluareIstoricRetur)
        cantitate = Aratand([&](QStringList &m) { return Cantitate(bd, tip, p.PublicatieID, data, m); });
    const QString furnizor =
        p.FurnizorID > 0 ? Aratand([&](QStringList &m) { return Furnizori(bd, p.FurnizorID, m); }) : QString();
    // Taken before the append, so the message can name a row that does not exist yet.
    const int randNou = g.Randuri();
    const std::optional<QString> comision = TextComisionFurnizor(bd, p);
    if (!comision) MsgBox(MesajFaraComision(randNou));
    // The stock was counted with quantity 0, so the proposal is added now: 12 current and 5
    // proposed give 17, with the previous stock unchanged.
    stoc.Curent += cantitate;

    // The lookups are done by now, so one that throws leaves no half-filled row behind.
    const int r = g.AdaugaRand();
    g.SetText(r, ColPublicatieID, QString::number(p.PublicatieID));
    g.SetText(r, ColPublicatie, p.DenPublicatie);
    g.SetText(r, ColTip, tip.DenScurta);
    g.SetText(r, ColNr, numar.Text);
    g.SetText(r, ColPret, preturi.Pret);
    g.SetText(r, ColPretAchizitie, preturi.PretAchizitie);
    g.SetText(r, ColStocAnterior, QString::number(stoc.Anterior));
    g.SetText(r, ColCantitate, QString::number(cantitate));
    g.SetText(r, ColFurnizor, furnizor);
    g.SetText(r, ColStocCurent, QString::number(stoc.Curent));
    g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(p.CotaTVA));
    g.SetText(r, ColComision, comision.value_or(QString()));
    // Without a default supplier the cell stays blank and untagged.
    if (p.FurnizorID > 0) g.SetTag(r, ColFurnizor, QString::number(p.FurnizorID));
}

} // namespace AnteReceptie
