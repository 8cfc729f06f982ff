#include "publications/SalvarePublicatie.h"

#include "foundation/Currency.h"
#include "foundation/SumaTastata.h"
#include "platform/Dialoguri.h"
#include "platform/Numere.h"
#include "publications/Catalog.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"

namespace {

// A percent box's number as the whole percent the table keeps (half to even).
qint64 ProcentPublicatie(const QString &text) { return qint64(RotunjestePar(ValoareNumerica(text))); }

// A typed price as it is stored; the checks have refused what does not read.
Currency PretSalvatPublicatie(const QString &text)
{
    Currency c;
    return SumaTastata::Citeste(text, c) == SumaTastata::Rezultat::Ok ? c : Currency();
}

// The box a refusal names: the weekday's price, or the sale and purchase prices.
QString NumeCasetaPretPublicatie(int i, bool peZile)
{
    static const char *const zile[7] = {"Duminica", "Luni", "Marti", "Miercuri", "Joi", "Vineri", "Sambata"};
    if (peZile) return QStringLiteral("Pret ") + QString::fromLatin1(zile[i]);
    return i == 2 ? QStringLiteral("Pret achizitie") : QStringLiteral("Pret vanzare");
}

} // namespace

VerificarePublicatie VerificaPublicatie(BazaDate &bd, const DatePublicatie &d)
{
    auto refuz = [](const QString &mesaj, CampPublicatie camp, int index = -1) {
        VerificarePublicatie v;
        v.Mesaj = mesaj;
        v.Camp = camp;
        v.Index = index;
        return v;
    };
    auto inafara = [](const QString &text) {
        const double v = ValoareNumerica(text);
        return v < 0 || v > 100;
    };
    const QString liniaNoua = QStringLiteral("\r\n\tDaca nu exista adaugati cel putin unul!");

    const QString nume = d.Denumire.trimmed();
    if (nume.isEmpty())
        return refuz(QStringLiteral("Nu puteti salva datele inainte de a scrie denumirea publicatiei!"), CampPublicatie::Denumire);
    if (d.Tip.isNull()) return refuz(QStringLiteral("Este obligatorie selectarea unui tip din lista!"), CampPublicatie::Tip);
    if (d.Furnizor.isNull())
        return refuz(QStringLiteral("Este obligatorie selectarea unui furnizor valid din lista!") + liniaNoua,
                     CampPublicatie::Furnizor);
    // One template row per supplier and publication: the default supplier may not
    // also be one of the further suppliers.
    const qint64 implicit = VarLong(d.Furnizor);
    for (size_t i = 0; i < d.Furnizori.size(); ++i)
        if (d.Furnizori[i].Cheie == implicit)
            return refuz(QStringLiteral("Furnizorul ") + d.NumeFurnizor +
                             QStringLiteral(" este si in lista furnizorilor cu comision. Va rog selectati alt "
                                            "furnizor implicit sau stergeti-l din lista!"),
                         CampPublicatie::Furnizor, int(i));
    if (d.TipDesf.isNull())
        return refuz(QStringLiteral("Este obligatorie selectarea unui tip desfasurator valid din lista!") + liniaNoua,
                     CampPublicatie::TipDesf);
    if (inafara(d.CotaTVA)) return refuz(QStringLiteral("TVA-ul trebuie sa fie cuprins intre 0 si 100"), CampPublicatie::CotaTVA);
    if (inafara(d.ComisVanzatori))
        return refuz(QStringLiteral("Comisionul de la furnizor trebuie sa fie cuprins intre 0 si 100"),
                     CampPublicatie::ComisVanzatori);
    if (inafara(d.ComisionFurnizor))
        return refuz(QStringLiteral("Comisionul furnizorului implicit trebuie sa fie cuprins intre 0 si 100"),
                     CampPublicatie::ComisionFurnizor);
    if (inafara(d.CotaFurnizor))
        return refuz(QStringLiteral("Cota de retur pentru furnizorul implicit trebuie sa fie cuprins intre 0 si 100"),
                     CampPublicatie::CotaFurnizor);

    // Prices, by the flags of the chosen kind as stored. A price is read as the save
    // reads it (a decimal comma is the decimal point); a text that is no number, or a
    // number too large for an amount, is refused naming its box; a price that is 0 as
    // it would be stored (four decimals) is missing.
    const RegulaPret::FlaguriTip tip = RegulaPret::CitesteFlaguriTip(bd, VarLong(d.Tip));
    std::optional<VerificarePublicatie> lipsa;
    auto pretLipsa = [&](int i, const QString &mesaj) {
        Currency p;
        if (!SumaTastata::CitesteSauSpune(d.Preturi[size_t(i)], NumeCasetaPretPublicatie(i, tip.PeZile), p)) {
            lipsa = refuz(QString(), CampPublicatie::Pret, i);
            return true;
        }
        if (p.IsZero()) {
            lipsa = refuz(mesaj, CampPublicatie::Pret, i);
            return true;
        }
        return false;
    };
    if (tip.PeZile) {
        for (int i = 0; i < 7; ++i) {
            if (!d.Zile[size_t(i)]) continue;
            if (pretLipsa(i, QStringLiteral("Nu sunt introduse toate preturile pentru toate zilele bifate. Va rog sa corectati!")))
                return *lipsa;
        }
    } else if (tip.CuAdaos) {
        if (pretLipsa(1, QStringLiteral("Este obligatorie introducerea pretului de vanzare"))) return *lipsa;
        if (pretLipsa(2, QStringLiteral("Este obligatorie introducerea pretului de achizitie"))) return *lipsa;
    } else {
        if (pretLipsa(1, QStringLiteral("Este obligatorie introducerea pretului"))) return *lipsa;
    }

    // The name, compared without regard to case with every publication but this one.
    if (ProtocolDialog::NumeExista(bd, QStringLiteral("Publicatii"), QStringLiteral("DenPublicatie"),
                                   QStringLiteral("PublicatieID"), nume, d.Adaugare ? -1 : d.Cheie))
        return refuz(QStringLiteral("Aceasta publicatie exista. Trebuie sa-i modificati denumirea inainte de a o salva."),
                     CampPublicatie::Denumire);

    // The clients, row by row: 100.4 is above 100, -0.4 below 0.
    VerificarePublicatie v;
    for (size_t i = 0; i < d.Clienti.size(); ++i) {
        const LinieCotePublicatie &c = d.Clienti[i];
        if (c.Comision < 0 || c.Comision > 100)
            return refuz(QStringLiteral("Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100"),
                         CampPublicatie::ComisionClient, int(i));
        if (c.CotaRetur < 0 || c.CotaRetur > 100)
            return refuz(QStringLiteral("Toate cotele de retur ale clientilor trebuie sa fie cuprinse intre 0 si 100"),
                         CampPublicatie::CotaClient, int(i));
        if (c.Comision == 0) v.ClientiFaraComision = true;
    }
    return v;
}

ProtocolDialog::Salvare SalveazaPublicatie(BazaDate &bd, const DatePublicatie &d)
{
    ProtocolDialog::Salvare s;
    try {
        // The template rows: the default supplier, the clients of the grid and the
        // further suppliers (a new publication writes its clients first).
        std::vector<SablonCote::Rand> randuri;
        const SablonCote::Rand implicit{VarLong(d.Furnizor), 0, ValoareNumerica(d.ComisionFurnizor),
                                        ValoareNumerica(d.CotaFurnizor)};
        if (!d.Adaugare) randuri.push_back(implicit);
        for (const LinieCotePublicatie &c : d.Clienti) randuri.push_back({0, c.Cheie, c.Comision, c.CotaRetur});
        if (d.Adaugare) randuri.push_back(implicit);
        for (const LinieCotePublicatie &f : d.Furnizori) randuri.push_back({f.Cheie, 0, f.Comision, f.CotaRetur});

        const RegulaPret::FlaguriTip tip = RegulaPret::CitesteFlaguriTip(bd, VarLong(d.Tip));
        Tranzactie t(bd);
        const ProtocolDialog::Valori valori = {
            {QStringLiteral("DenPublicatie"), d.Denumire.trimmed()},
            {QStringLiteral("CotaTVA"), ProcentPublicatie(d.CotaTVA)},
            {QStringLiteral("FurnizorID"), VarLong(d.Furnizor)},
            {QStringLiteral("ComisVanzatori"), ProcentPublicatie(d.ComisVanzatori)},
            {QStringLiteral("TipID"), VarLong(d.Tip)},
            {QStringLiteral("TipDesfID"), VarLong(d.TipDesf)},
            {QStringLiteral("StringZile"), tip.PeZile ? RegulaPret::StringZile(d.Zile) : QStringLiteral("")},
        };
        const qint64 cheie = ProtocolDialog::ScrieRand(bd, QStringLiteral("Publicatii"), QStringLiteral("PublicatieID"),
                                                       d.Adaugare, d.Cheie, Catalog::CheieMaxima, valori);
        if (cheie == 0) {
            s.Refuza(Catalog::MesajCatalogPlin(), Mesaj::OK);
            return s;
        }
        SablonCote::Inlocuieste(bd, cheie, randuri);

        // A new publication's key may have belonged to a deleted one: its price row
        // starts afresh.
        RegulaPret::RandPreturi preturi;
        if (tip.PeZile) {
            for (size_t i = 0; i < 7; ++i) preturi.PretZi[i] = d.Zile[i] ? PretSalvatPublicatie(d.Preturi[i]) : Currency();
        } else {
            preturi.Pret = PretSalvatPublicatie(d.Preturi[1]);
            if (tip.CuAdaos) preturi.PretAchizitie = PretSalvatPublicatie(d.Preturi[2]);
        }
        RegulaPret::ScriePreturi(bd, cheie, d.Adaugare, tip, preturi);
        t.Confirma();
        s.Cheie = cheie;
        s.Scris = true;
    } catch (const DbEroare &e) {
        s.Esuat(e);
    }
    return s;
}
