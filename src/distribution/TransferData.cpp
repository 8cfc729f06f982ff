#include "distribution/TransferData.h"

#include "foundation/PretFacturat.h"

QString TransferaData(BazaDate &bd, const QDate &din, const QDate &in)
{
    Tranzactie t(bd);
    auto refuz = [](const PretFacturat::Factura &f) {
        return QStringLiteral("Ziua nu poate fi mutata: ") + PretFacturat::MotivFactura(f);
    };
    // What the invoiced deliveries of both days read before the move.
    const PretFacturat::PreturiCitite inainte = PretFacturat::PreturiFacturate(bd, QStringLiteral("PP.Data IN (?, ?)"), {din, in});
    // The delivery lines first, then each receipt line, in key order, asked as the file's
    // rule asks it before it moves.
    bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Data = ? WHERE Data = ?"), {in, din});
    std::vector<qint64> linii;
    bd.Parcurge(QStringLiteral("SELECT IntrariID FROM DetaliiPublicatie WHERE Data = ? ORDER BY IntrariID"), {din},
                [&](const RandCitit &r) { linii.push_back(r.Long(0)); });
    for (const qint64 id : linii) {
        const std::optional<PretFacturat::Linie> l = PretFacturat::LinieStocata(bd, id);
        if (!l) continue;
        PretFacturat::Linie mutata = *l;
        mutata.Data = in;
        if (const auto f = PretFacturat::FacturaAtinsa(bd, l, mutata)) return refuz(*f);
        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Data = ? WHERE IntrariID = ?"), {in, id});
    }
    if (const auto f = PretFacturat::FacturaSchimbata(bd, inainte)) return refuz(*f);
    t.Confirma();
    return {};
}
