/*
 * Moves standing-order quantities between one publication's row and its points, in the direction
 * mod gives. Both directions use the same key: publication, point and a weekday number that is 0
 * unless the publication's kind is sold by weekday. Reading returns figures and writes nothing;
 * sending writes inside one transaction.
 */
#include "distribution/TransferComanda.h"

#include "distribution/Comanda.h"
#include "publications/RegulaPret.h"

namespace Desfasurator {

RezultatTransfer TransferComanda(BazaDate &bd, const RandTransfer &rand, const QDate &data, Transfer mod)
{
    RezultatTransfer rez;
    if (rand.Publicatie == 0) {
        rez.Refuz = QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!");
        return rez;
    }
    const qint64 publicatie = rand.Publicatie;
    const QVariant peZileV = bd.Scalar(QStringLiteral("SELECT t.PeZile FROM Publicatii p JOIN TipPublicatii t ON t.TipID = p.TipID "
                                                      "WHERE p.PublicatieID = ?"),
                                       {publicatie});
    const bool peZile = !peZileV.isNull() && VarBool(peZileV);
    const int zi = peZile ? RegulaPret::NumarZi(data) : 0;
    const size_t n = rand.Puncte.size();
    if (mod == Transfer::Aduce) {
        rez.Cantitati.assign(n, std::nullopt);
        qint64 suma = 0;
        for (size_t i = 0; i < n; ++i) {
            const QVariant q = Comanda::CitesteClient(bd, publicatie, rand.Puncte[i], peZile, zi).Prima();
            // No order and an order of 0 both leave the entry empty, so the window keeps the cell
            // as it is.
            if (q.isNull() || VarLong(q) == 0) continue;
            rez.Cantitati[i] = VarLong(q);
            suma += VarLong(q);
        }
        if (suma != 0) rez.Suma = suma;
        return rez;
    }
    Tranzactie tr(bd);
    for (size_t i = 0; i < n && i < rand.Cantitati.size(); ++i) {
        const qint32 q = rand.Cantitati[i];
        // A zero is not sent: that point's standing order stays as stored.
        if (q == 0) continue;
        Comanda::ScrieClient(bd, Comanda::ModClient::Desfasurator, publicatie, rand.Puncte[i], peZile, zi, q);
    }
    tr.Confirma();
    return rez;
}

} // namespace Desfasurator
