/*
 * Finds what still uses a route and deletes the route's row; the caller must ask
 * RefuzStergereTraseu before StergeTraseu. The first use found is the one reported.
 */
#include "partners/StergereTraseu.h"

#include "foundation/ProtocolDialog.h"

RefuzTraseu RefuzStergereTraseu(BazaDate &bd, qint64 traseuID)
{
    using ProtocolDialog::ExistaRand;
    if (ExistaRand(bd, QStringLiteral("PuncteLucru"), QStringLiteral("TraseuID"), traseuID)) return RefuzTraseu::Puncte;
    if (ExistaRand(bd, QStringLiteral("Soferi"), QStringLiteral("TraseuID"), traseuID)) return RefuzTraseu::Soferi;
    // The archive is queried only if its table exists, since a database may not have one.
    if (ExistaRand(bd, QStringLiteral("Desfasuratoare"), QStringLiteral("TraseuID"), traseuID)
        || (bd.TableExists(QStringLiteral("DesfasuratoareArhiva"))
            && ExistaRand(bd, QStringLiteral("DesfasuratoareArhiva"), QStringLiteral("TraseuID"), traseuID)))
        return RefuzTraseu::Desfasuratoare;
    return RefuzTraseu::Niciunul;
}

void StergeTraseu(BazaDate &bd, const QVariant &traseuID)
{
    bd.Execute(QStringLiteral("DELETE FROM Traseu WHERE TraseuID = ?"), {traseuID});
}
