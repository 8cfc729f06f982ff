#include "receiving/frmAnteReceptieRand.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"
#include "receiving/CotaTVA.h"

namespace AnteReceptie {

namespace {

// What a proposal had to tell, shown at once and in order.
template <class F> auto Aratand(F &&f)
{
    QStringList mesaje;
    auto rezultat = f(mesaje);
    for (const QString &m : mesaje) MsgBox(m);
    return rezultat;
}

} // namespace

void ScrieRand(BazaDate &bd, Grid &g, int r, const Publicatie &p, const QDate &data)
{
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
        g.SetTag(r, ColFurnizor, QString::number(p.FurnizorID));
    }

    const qint64 stoc = qint64(g.ValoareIntreaga(r, ColStocAnterior)) + g.ValoareIntreaga(r, ColCantitate);
    g.SetText(r, ColStocCurent, QString::number(stoc));

    if (g.Text(r, ColCotaTVA).isEmpty()) g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(p.CotaTVA));

    const std::optional<QString> comision = TextComisionFurnizor(bd, p);
    if (!comision) MsgBox(MesajFaraComision(r));
    else if (g.Text(r, ColComision).isEmpty()) g.SetText(r, ColComision, *comision);
}

void AdaugaRandPublicatie(BazaDate &bd, int preluare, Grid &g, const Publicatie &p, const TipPublicatie &tip,
                          const QDate &data)
{
    if (preluare == PreluareNimic) return;
    const NumarEditie numar = Aratand([&](QStringList &m) { return Numere(bd, p.PublicatieID, tip.CuNr, m); });
    const TextePret preturi =
        Aratand([&](QStringList &m) { return Preturi(bd, tip.PrelPret, tip.PeZile, p.PublicatieID, data, tip.CuAdaos, m); });
    const qint64 tva = CitesteCotaTVA(p.CotaTVA);
    const qint32 stoc = CalculeazaStoc(bd, p.PublicatieID, numar.Nr, numar.Nr2, RegulaPret::PretDinText(preturi.Pret), tva);
    qint32 cantitate = 0;
    if (preluare == PreluareComenzi)
        cantitate = Aratand([&](QStringList &m) { return CantitateComanda(bd, tip.PeZile, p.PublicatieID, p.FurnizorID, data, m); });
    else if (preluare == PreluareIstoric || preluare == PreluareIstoricRetur)
        cantitate = Aratand([&](QStringList &m) { return Cantitate(bd, tip, p.PublicatieID, data, m); });
    const QString furnizor =
        p.FurnizorID > 0 ? Aratand([&](QStringList &m) { return Furnizori(bd, p.FurnizorID, m); }) : QString();
    const int randNou = g.Randuri();
    const std::optional<QString> comision = TextComisionFurnizor(bd, p);
    if (!comision) MsgBox(MesajFaraComision(randNou));

    const int r = g.AdaugaRand();
    g.SetText(r, ColPublicatieID, QString::number(p.PublicatieID));
    g.SetText(r, ColPublicatie, p.DenPublicatie);
    g.SetText(r, ColTip, tip.DenScurta);
    g.SetText(r, ColNr, numar.Text);
    g.SetText(r, ColPret, preturi.Pret);
    g.SetText(r, ColPretAchizitie, preturi.PretAchizitie);
    g.SetText(r, ColStocAnterior, QString::number(stoc));
    g.SetText(r, ColCantitate, QString::number(cantitate));
    g.SetText(r, ColFurnizor, furnizor);
    g.SetText(r, ColStocCurent, QString::number(qint64(stoc) + cantitate));
    g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(p.CotaTVA));
    g.SetText(r, ColComision, comision.value_or(QString()));
    if (p.FurnizorID > 0) g.SetTag(r, ColFurnizor, QString::number(p.FurnizorID));
}

} // namespace AnteReceptie
