/*
 * Checks what was typed for a point of sale or client, reserves its PuncteLucru row and writes the
 * checked values into it. IncepePunct comes first for an addition, because it commits a row
 * holding only the new key; SalveazaPunct then fills that row just as it does an existing one.
 * Within the save, ValideazaPunct turns the box texts into numbers and stops at the first failure.
 * Its result carries either the refusal or the numbers for the columns, perhaps with a width
 * warning that doesn't stop the save.
 */
#include "partners/SalvarePunct.h"

#include "foundation/Chei.h"
#include "foundation/SumaTastata.h"
#include "platform/Dialoguri.h"

#include <algorithm>
#include <limits>

// Missing choices and empty texts are refused before the database is asked anything, then come the
// order number, the uniqueness tests, the percentages, the width and the balance. `adaug` changes
// only the wording of two messages.
ValidarePunct ValideazaPunct(BazaDate &bd, const DatePunct &d, quint8 adaug, qint64 punctID)
{
    using ProtocolDialog::NumeExista;
    // `conditie` must hold exactly one placeholder, since `valoare` is bound first and `punctID`
    // second. If point 7 is the only one with Tip 2, asking for Tip = 2 AND PunctID <> 7 gives
    // null, so 7 can be saved again.
    auto altulCu = [&](const QString &conditie, const QVariant &valoare) {
        return !bd.Scalar(QStringLiteral("SELECT PunctID FROM PuncteLucru WHERE ") + conditie + QStringLiteral(" AND PunctID <> ?"),
                          {valoare, punctID})
                    .isNull();
    };
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    ValidarePunct v;
    // Builds a fresh result, so a refusal carries none of the numbers already read into `v`.
    auto refuz = [](const QString &mesaj, CampPunct camp) {
        ValidarePunct r;
        r.Mesaj = mesaj;
        r.Camp = camp;
        return r;
    };
    // A text that is no whole number: SumaTastata has told the user.
    auto intreg = [&](const QString &text, CampPunct camp, qint64 &out) {
        // The full qint64 range lets a value such as 300 through to the limit checks below, which
        // have their own messages.
        return SumaTastata::IntregSauSpune(text, NumeCasetaPunct(camp), kMin, kMax, out);
    };

    if (d.Tip == 0) return refuz(QStringLiteral("Selectati tipul!"), CampPunct::Tip);
    const QString nume = d.Denumire.trimmed();
    if (nume.isEmpty())
        return refuz(QStringLiteral("Nu puteti salva datele inainte de a introduce denumire client/punct de lucru"),
                     CampPunct::Denumire);
    if (d.Cod.trimmed().isEmpty())
        return refuz(QStringLiteral("Nu puteti salva datele inainte de a introduce codul clientului/punctului de lucru"),
                     CampPunct::Cod);
    if (!d.AreTraseu) return refuz(QStringLiteral("Asociati datele cu un traseu!"), CampPunct::Traseu);
    if (d.Ordine.trimmed().isEmpty())
        return refuz(QStringLiteral("Scrieti numarul de ordine in cadrul traseului"), CampPunct::Ordine);
    if (!intreg(d.Ordine, CampPunct::Ordine, v.Ordine)) return refuz({}, CampPunct::Ordine);
    if (v.Ordine > 255) return refuz(QStringLiteral("Numarul de ordine nu poate depasi 255"), CampPunct::Ordine);
    // A value such as -3 gets here; reading it again with the limits 0 to 255 leaves the telling
    // to SumaTastata, so the refusal itself has no message.
    if (v.Ordine < 0) {
        SumaTastata::IntregSauSpune(d.Ordine, NumeCasetaPunct(CampPunct::Ordine), 0, 255, v.Ordine);
        return refuz({}, CampPunct::Ordine);
    }
    if (altulCu(QStringLiteral("Ordonare = ?"), v.Ordine))
        return refuz(QStringLiteral("Acest nr de ordine exista deja"), CampPunct::Ordine);
    if (NumeExista(bd, QStringLiteral("PuncteLucru"), QStringLiteral("DenPunct"), QStringLiteral("PunctID"), nume, punctID))
        return refuz(QStringLiteral("Acest client/punct de lucru exista deja"), CampPunct::Denumire);
    if (d.Tip == 2 && altulCu(QStringLiteral("Tip = ?"), 2))
        return refuz(adaug == 1 ? QStringLiteral("Nu poate fi adaugata decat o singura magazie.")
                                : QStringLiteral("Exista deja o magazie."),
                     CampPunct::Tip);
    if (d.Tip == 6 && altulCu(QStringLiteral("Tip = ?"), 6))
        return refuz(adaug == 1 ? QStringLiteral("Nu poate fi adaugat decat un singur client ocazional.")
                                : QStringLiteral("Exista deja un client ocazional."),
                     CampPunct::Tip);
    if (!intreg(d.Comision, CampPunct::Comision, v.Comision)) return refuz({}, CampPunct::Comision);
    if (v.Comision < 0 || v.Comision > 100)
        return refuz(QStringLiteral("Comisionul trebuie sa fie cuprins intre 0 si 100"), CampPunct::Comision);
    if (!intreg(d.CotaRetur, CampPunct::CotaRetur, v.CotaRetur)) return refuz({}, CampPunct::CotaRetur);
    if (v.CotaRetur < 0 || v.CotaRetur > 100)
        return refuz(QStringLiteral("Cota de retur trebuie sa fie cuprins intre 0 si 100"), CampPunct::CotaRetur);
    if (!intreg(d.Latime, CampPunct::Latime, v.Latime)) return refuz({}, CampPunct::Latime);
    if (!SumaTastata::CitesteSauSpune(d.Sold, NumeCasetaPunct(CampPunct::Sold), v.Sold)) return refuz({}, CampPunct::Sold);
    // Only Avertisment is set and Camp stays Niciunul, so a width of 5 is still saved as 5.
    if (v.Latime < 10 || v.Latime > 500)
        v.Avertisment = QStringLiteral("Latimea, in general, trebuie sa fie cuprinsa intre 10 si 500");
    return v;
}

QString NumeCasetaPunct(CampPunct camp)
{
    switch (camp) {
    case CampPunct::Ordine: return QStringLiteral("Ordine in traseu");
    case CampPunct::Comision: return QStringLiteral("Comision general");
    case CampPunct::CotaRetur: return QStringLiteral("Cota retur general");
    case CampPunct::Latime: return QStringLiteral("Latimea coloanei in Desfasurator");
    case CampPunct::Sold: return QStringLiteral("Sold initial");
    // Controls that aren't read as numbers, such as Denumire, have no name here and give an empty
    // string.
    default: break;
    }
    return {};
}

qint64 IncepePunct(BazaDate &bd)
{
    // One transaction covers drawing the key and inserting its row; with no key left, the throw
    // comes before both the insert and Confirma.
    Tranzactie t(bd);
    const qint64 cheie = Chei::Ia(bd, QStringLiteral("PuncteLucru"), QStringLiteral("PunctID"), ProtocolDialog::Maxim16);
    if (cheie == 0) throw DbEroare(ErrBd::Depasire, QStringLiteral("Nu mai pot fi adaugate puncte de lucru sau clienti."));
    bd.Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID) VALUES (?)"), {cheie});
    t.Confirma();
    return cheie;
}

ProtocolDialog::Salvare SalveazaPunct(BazaDate &bd, quint8 adaug, qint64 punctID, const RandPunct &r)
{
    // The row is already there (IncepePunct): written as an edit, never a new key.
    return ProtocolDialog::SalveazaRand(
        bd, QStringLiteral("PuncteLucru"), QStringLiteral("PunctID"), false, punctID, ProtocolDialog::Maxim16, QString(),
        [&](ProtocolDialog::Salvare &s) -> ProtocolDialog::Valori {
            const ValidarePunct v = ValideazaPunct(bd, r.Date, adaug, punctID);
            // Camp decides, not Mesaj: a refusal already told by SumaTastata arrives with an empty
            // Mesaj, and testing that instead would let the save go on.
            if (v.Camp != CampPunct::Niciunul) {
                s.Refuza(v.Mesaj, Mesaj::OK, int(v.Camp));
                return {};
            }
            s.Avertisment = v.Avertisment;
            // The numbers come from `v`, not from the box texts, so the row gets the values the
            // checks accepted.
            return {
                {QStringLiteral("DenScurta"), r.Date.Cod},   {QStringLiteral("DenPunct"), r.Date.Denumire},
                {QStringLiteral("Judet"), r.Judet},          {QStringLiteral("Localitate"), r.Localitate},
                {QStringLiteral("Adresa"), r.Adresa},        {QStringLiteral("CodFiscal"), r.CodFiscal},
                {QStringLiteral("J"), r.J},                  {QStringLiteral("IBAN"), r.IBAN},
                {QStringLiteral("Banca"), r.Banca},          {QStringLiteral("Ordonare"), v.Ordine},
                {QStringLiteral("ComisionGen"), v.Comision}, {QStringLiteral("CotaRetGen"), v.CotaRetur},
                {QStringLiteral("Width"), v.Latime},         {QStringLiteral("Sold"), v.Sold.ToDouble()},
                {QStringLiteral("TraseuID"), r.Traseu},      {QStringLiteral("Tip"), r.Date.Tip},
                {QStringLiteral("Listabil"), r.Listabil},
            };
        });
}
