/*
 * Saves a goods-received note by inserting the supplier's document, then the note that points to
 * it, then stamping both keys on the ticked lines. The result collects keys, link count and missed
 * grid rows along the way, and the last two functions supply the text for a missed row and the
 * query for the note's lines.
 */
#include "receiving/SalvareNIR.h"

#include "foundation/CuArhiva.h"
#include "receiving/PlajaNrActe.h"

RezultatSalvareNIR SalveazaNIR(BazaDate &bd, const CerereSalvareNIR &c)
{
    RezultatSalvareNIR r;
    Tranzactie t(bd);

    // This kind only supplies the note's number; the supplier's document keeps the kind given in
    // the request.
    const std::optional<PlajaNrActe::TipAct> tipNIR = PlajaNrActe::PrimulTip(bd, PlajaNrActe::Grup::NIR);
    if (!tipNIR)
        throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("TipActe"));

    r.ActID = bd.NextKey(QStringLiteral("ActeIntrari"), QStringLiteral("ActID"));
    bd.Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (?,?,?,?,?,?)"),
               {r.ActID, c.Serie, c.NumarAct, c.FurnizorID, c.TipActID, c.Data});

    // The number is the range's NrCurent, read and advanced here: the number the
    // window showed, since nothing else numbers notes while it is open.
    r.NrNIR = PlajaNrActe::IaNumar(bd, tipNIR->TipActID);
    r.NIRID = bd.NextKey(QStringLiteral("Niruri"), QStringLiteral("NIRID"));
    bd.Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (?,?,?,?,1)"),
               {r.NIRID, r.NrNIR, c.Data, r.ActID});

    for (const CerereSalvareNIR::Rand &rand : c.Randuri) {
        if (!rand.Bifat) continue;
        const int n = bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = ?, ActID = ? WHERE IntrariID = ? AND "
                                                "FurnizorID = ? AND Data = ? AND NIRID = 0"),
                                 {r.NIRID, r.ActID, rand.IntrariID, c.FurnizorID, c.Data});
        if (n == 0) r.RanduriNegasite << rand.RandGrid;
        r.LiniiLegate += n;
    }
    // The keys and number already in the result were undone, so callers must check Salvat before
    // using them.
    if (r.LiniiLegate == 0) return r; // rolled back: a note without lines takes no number

    t.Confirma();
    r.Salvat = true;
    return r;
}

QString MesajRandNegasit(int rand)
{
    return QStringLiteral("Eroare: Nu se gasesc in BD datele publicatiei din randul ") + QString::number(rand);
}

QString SqlLiniiNIR()
{
    // The statement embedding this must bind the NIRID as parameter 1.
    return CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"),
                             QStringLiteral("IntrariID, PublicatieID, Nr, Nr2, CantitateSuma, Pret, PretAchizitie, TVA, Comision, "
                                            "FurnizorID, ActID"),
                             QStringLiteral("NIRID = ?1"));
}
