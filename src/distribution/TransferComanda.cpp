#include "distribution/TransferComanda.h"

#include "distribution/Comanda.h"
#include "distribution/RandDesfasurator.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"

namespace Desfasurator {

void TransferComanda(BazaDate &bd, Grid &g, int r, const QDate &data, Transfer mod)
{
    if (r < TopCell || r >= g.Randuri() || g.Text(r, ColPublicatieID).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!"), Mesaj::OK);
        return;
    }
    const qint64 publicatie = g.ValoareIntreaga(r, ColPublicatieID);
    const QVariant peZileV = bd.Scalar(QStringLiteral("SELECT t.PeZile FROM Publicatii p JOIN TipPublicatii t ON t.TipID = p.TipID "
                                                      "WHERE p.PublicatieID = ?"),
                                       {publicatie});
    const bool peZile = !peZileV.isNull() && VarBool(peZileV);
    const int zi = peZile ? RegulaPret::NumarZi(data) : 0;
    const int ultima = g.Coloane() - RightCell - 2;
    if (mod == Transfer::Aduce) {
        qint64 suma = 0;
        for (int c = LeftCell; c <= ultima; ++c) {
            const QVariant q = Comanda::CitesteClient(bd, publicatie, g.Text(1, c).trimmed().toLongLong(), peZile, zi).Prima();
            if (q.isNull() || VarLong(q) == 0) continue;
            g.SetText(r, c, QString::number(VarLong(q)));
            suma += VarLong(q);
        }
        if (suma != 0) g.SetText(r, ColTotalComenzi(g.Coloane()), QString::number(suma));
        return;
    }
    Tranzactie tr(bd);
    for (int c = LeftCell; c <= ultima; ++c) {
        const qint32 q = g.ValoareIntreaga(r, c);
        if (q == 0) continue;
        Comanda::ScrieClient(bd, Comanda::ModClient::Desfasurator, publicatie, g.Text(1, c).trimmed().toLongLong(), peZile, zi, q);
    }
    tr.Confirma();
}

} // namespace Desfasurator
