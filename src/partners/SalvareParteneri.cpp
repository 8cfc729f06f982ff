/*
 * Checks and stores the rows edited in the partner dialogs. Each save hands PD::SalveazaRand the
 * table, its key column, the key limit, the text for a full table and a callback. The callback
 * runs the checks, records a refusal in the PD::Salvare it is given, with the number of the field,
 * and returns the column and value pairs to write. Where names are compared, -1 stands for the
 * edited key in add mode, so that no row is left out. Supplier columns are read from the table's
 * own declaration, so the boxes depend on the column order there.
 */
#include "partners/SalvareParteneri.h"

#include "foundation/Currency.h"
#include "foundation/SumaTastata.h"
#include "platform/Dialoguri.h"

#include <algorithm>
#include <limits>

namespace PD = ProtocolDialog;

namespace {

// Indexed by box number, in the order of the Furnizori columns from position 1 on. The checks name
// boxes 8 and 9 by number, so moving a label here would make their messages name the wrong box.
const char *const kEticheteFurnizor[NrCaseteFurnizor] = {
    "Denumire Furnizor:", "Cod:", "Cod fiscal:", "Nr. reg. comertului:", "Banca:", "Cont IBAN:", "Banca2 :", "Cont IBAN 2:",
    "Comision general:", "Cota retur general:", "Sold initial", "Judet", "Localitate", "Adresa furnizor :", "Telefon:",
    "Fax:", "Site :", "Email :", "Nume delegat:", "Serie BI:", "Nr BI:", "CNP:", "Adresa:",
};

// A whole-number column (commission and return quota): a typed fraction is refused,
// never cut.
bool TipIntregFurnizor(const QString &tip)
{
    const QString t = tip.trimmed().toUpper();
    // Looks for a fragment, not the whole type: INTEGER and SMALLINT both match through INT.
    // SalveazaFurnizor asks this only after PD::TipNumeric has accepted the type.
    for (const char *n : {"INT", "BYTE", "LONG", "BIT", "COUNTER"})
        if (t.contains(QLatin1String(n))) return true;
    return false;
}

// The column for each box of DateSofer::Casete, at the same index. The save loops over the boxes
// and not over this list, so the two must keep the same length and order.
const char *const kCampuriSoferSalvat[6] = {"NumeSofer", "Serie", "NrBI", "CNP", "Eliberat", "NrMasina"};
// Pairs in the same way with DateVanzator::Casete.
const char *const kCampuriVanzatorSalvat[5] = {"Nume", "Serie", "NrBI", "CNP", "Eliberat"};

} // namespace

// ---------------------------------------------------------------- routes

QString ValideazaTraseu(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata)
{
    const QString n = nume.trimmed();
    if (n.isEmpty()) return QStringLiteral("Nu ati completat denumirea traseului");
    // The edited route is left out by its key; otherwise saving it under an unchanged name would
    // be refused as a duplicate.
    if (PD::NumeExista(bd, QStringLiteral("Traseu"), QStringLiteral("DenTraseu"), QStringLiteral("TraseuID"), n,
                       adaug == 1 ? -1 : cheieEditata))
        return QStringLiteral("Acest traseu exista deja");
    return {};
}

PD::Salvare SalveazaTraseu(BazaDate &bd, bool adaugare, qint64 cheie, const QString &nume)
{
    return PD::SalveazaRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), adaugare, cheie, PD::MaximOctet,
                            QStringLiteral("Nu mai pot fi adaugate trasee: s-a atins numarul maxim de 255 de trasee."),
                            [&](PD::Salvare &s) -> PD::Valori {
                                // The check takes 1 as add mode and any other value, here 2, as
                                // editing.
                                const QString mesaj = ValideazaTraseu(bd, nume, adaugare ? 1 : 2, adaugare ? -1 : cheie);
                                // A refusal does not end the callback: the values are still
                                // returned below, and stopping the write is left to
                                // PD::SalveazaRand, which holds the refusal in s.
                                if (!mesaj.isEmpty()) s.Refuza(mesaj, Mesaj::OK, 0);
                                return {{QStringLiteral("DenTraseu"), nume.trimmed()}};
                            });
}

// ---------------------------------------------------------------- suppliers

QString EtichetaFurnizor(int caseta)
{
    if (caseta < 0 || caseta >= NrCaseteFurnizor) return {};
    return QString::fromLatin1(kEticheteFurnizor[caseta]);
}

QString NumeCasetaFurnizor(int caseta)
{
    // The loop takes off colons and blanks in any order from the end: "Banca2 :" loses the colon,
    // then the blank, and gives "Banca2"; "Sold initial" has neither and stays whole. An unknown
    // box gives an empty name.
    QString n = EtichetaFurnizor(caseta);
    while (n.endsWith(u':') || n.endsWith(u' ')) n.chop(1);
    return n;
}

ValidareFurnizor ValideazaFurnizor(BazaDate &bd, const QString &denumire, const QString &comision, const QString &cotaRetur,
                                   quint8 adaug, qint64 cheieEditata)
{
    const QString nume = denumire.trimmed();
    if (nume.isEmpty())
        return {QStringLiteral("Nu puteti salva datele inainte de a introduce denumirea firmei furnizorului"), 0};
    // Every row counts: deleted suppliers and the redistribution row 0 too.
    if (PD::NumeExista(bd, QStringLiteral("Furnizori"), QStringLiteral("Denumire"), QStringLiteral("FurnizorID"), nume,
                       adaug == 1 ? -1 : cheieEditata))
        return {QStringLiteral("Acest furnizor exista deja"), 0};
    // Percents are whole numbers; a text that is none is refused with its own message
    // (already shown), never read as far as it goes.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    qint64 c = 0;
    // The widest range is allowed here so that a whole number such as 150 gets through the reading
    // and is refused by the next check, with the message about 0 to 100.
    if (!SumaTastata::IntregSauSpune(comision, NumeCasetaFurnizor(8), kMin, kMax, c)) return {QString(), 8};
    if (c < 0 || c > 100) return {QStringLiteral("Comisionul trebuie sa fie cuprins intre 0 si 100"), 8};
    qint64 r = 0;
    if (!SumaTastata::IntregSauSpune(cotaRetur, NumeCasetaFurnizor(9), kMin, kMax, r)) return {QString(), 9};
    if (r < 0 || r > 100) return {QStringLiteral("Cota de retur trebuie sa fie cuprinsa intre 0 si 100"), 9};
    return {};
}

PD::Salvare SalveazaFurnizor(BazaDate &bd, bool adaugare, qint64 cheie, const std::vector<QString> &casete)
{
    // A box beyond the end of `casete` reads as an empty text, so a short vector is never indexed
    // past its end.
    auto text = [&](int i) { return size_t(i) < casete.size() ? casete[size_t(i)] : QString(); };
    return PD::SalveazaRand(
        bd, QStringLiteral("Furnizori"), QStringLiteral("FurnizorID"), adaugare, cheie, PD::Maxim16,
        QStringLiteral("Nu mai pot fi adaugati furnizori: s-a atins numarul maxim de furnizori."),
        [&](PD::Salvare &s) -> PD::Valori {
            const ValidareFurnizor v = ValideazaFurnizor(bd, text(0), text(8), text(9), adaugare ? 1 : 2, adaugare ? -1 : cheie);
            // The box number decides, not the message: a percent that could not be read comes back
            // with an empty message and box 8 or 9, and is a refusal too.
            if (v.Caseta >= 0) {
                s.Refuza(v.Mesaj, Mesaj::OK, v.Caseta);
                return {};
            }
            // The declared name and type of every position: numbers go in as numbers.
            QStringList nume;
            std::vector<std::vector<QVariant>> coloane;
            // The order by cid makes the index in `coloane` the column's position in the table.
            // Boxes are matched by that position, so a column added in the middle of Furnizori
            // would shift every box after it.
            bd.Query(QStringLiteral("SELECT name, type FROM pragma_table_info('Furnizori') ORDER BY cid"), {}, nume, coloane);
            // Positions 1 .. column count less two: Sters, the last, is never written.
            // Every number is read before anything is written: a box whose text is no
            // number, or one too large for its column, is refused naming the box.
            const int ultima = std::min(int(coloane.size()) - 2, NrCaseteFurnizor);
            PD::Valori valori;
            // With 25 columns (positions 0 to 24) the last one written is min(25 - 2, 23) = 23:
            // position 0 and position 24 are left out. With 20 columns it is 18, and the boxes
            // from 18 on are not stored. With fewer than three columns the loop does not run.
            for (int pozitie = 1; pozitie <= ultima; ++pozitie) {
                const int caseta = pozitie - 1;
                const QString t = text(caseta);
                const QString coloana = coloane[size_t(pozitie)][0].toString();
                const QString tip = coloane[size_t(pozitie)][1].toString();
                // Stays true for text columns, which have no reading that can fail.
                bool citit = true;
                QVariant valoare;
                if (!PD::TipNumeric(tip)) {
                    valoare = t; // as typed, the name too
                } else if (TipIntregFurnizor(tip)) {
                    qint64 n = 0;
                    // Reads the box with the full 64-bit range; the 0 to 100 limit of the percents
                    // was already checked by ValideazaFurnizor above.
                    citit = SumaTastata::IntregSauSpune(t, NumeCasetaFurnizor(caseta), std::numeric_limits<qint64>::min(),
                                                        std::numeric_limits<qint64>::max(), n);
                    valoare = n;
                } else {
                    Currency suma;
                    citit = SumaTastata::CitesteSauSpune(t, NumeCasetaFurnizor(caseta), suma);
                    // Every number column that is not a whole-number one is read as Currency,
                    // whatever its type; only the stored form differs. A type naming CURRENCY or
                    // MONEY keeps the Currency value, another such as REAL gets a double.
                    valoare = tip.contains(QLatin1String("CURRENCY"), Qt::CaseInsensitive)
                            || tip.contains(QLatin1String("MONEY"), Qt::CaseInsensitive)
                        ? QVariant::fromValue(suma)
                        : QVariant(suma.ToDouble());
                }
                // The refusal carries no text because SumaTastata has already told the clerk; only
                // the box is passed on. Returning an empty list drops the values gathered from the
                // earlier boxes.
                if (!citit) {
                    s.Refuza(QString(), Mesaj::OK, caseta);
                    return {};
                }
                valori.emplace_back(coloana, valoare);
            }
            return valori;
        });
}

// ---------------------------------------------------------------- preparers

bool AltTitular(BazaDate &bd, const QString &coloana, qint64 cheieProprie)
{
    // Only the two marks are ever asked for; the column name is never typed text.
    const QString c = coloana.compare(QStringLiteral("AvizRetur"), Qt::CaseInsensitive) == 0 ? QStringLiteral("AvizRetur")
                                                                                           : QStringLiteral("Aviz");
    // The column goes in through arg because SQL cannot bind a column name; any text but AvizRetur
    // asks for Aviz. A Null result means that no other row matched. A row whose mark is Null does
    // not count as a holder, and the key -1 excludes no row.
    return !bd.Scalar(QStringLiteral("SELECT IntocmitorID FROM Intocmitori WHERE %1 <> 0 AND IntocmitorID <> ?").arg(c),
                      {cheieProprie})
                .isNull();
}

ValidareIntocmitor ValideazaIntocmitor(BazaDate &bd, const DateIntocmitor &d, bool adaugare, qint64 cheieEditata)
{
    if (d.Nume.trimmed().isEmpty())
        return {QStringLiteral("Completati numele si prenumele intocmitorului"), CampIntocmitor::Nume};
    // One digit from 0 to 9 anywhere is enough: "- -" is refused as not filled in, while "-7"
    // passes.
    bool areCifra = false;
    for (QChar c : d.CNP) areCifra = areCifra || (c >= u'0' && c <= u'9');
    if (!areCifra) return {QStringLiteral("Completati CNP-ul intocmitorului"), CampIntocmitor::CNP};
    // The code's content is not judged here: it is saved as typed.
    const qint64 proprie = adaugare ? -1 : cheieEditata;
    // Asked only when this preparer takes the mark, so one without marks can be saved whoever
    // holds them. The preparer's own row is left out, so the present holder can be edited and keep
    // the mark.
    if (d.Aviz && AltTitular(bd, QStringLiteral("Aviz"), proprie))
        return {QStringLiteral("Exista deja un intocmitor pentru avizele de expeditie. Debifati 'Avize de Expeditie'"),
                CampIntocmitor::Aviz};
    if (d.AvizRetur && AltTitular(bd, QStringLiteral("AvizRetur"), proprie))
        return {QStringLiteral("Exista deja un intocmitor pentru avizele de retur. Debifati 'Avize de Retur'"),
                CampIntocmitor::AvizRetur};
    return {};
}

PD::Salvare SalveazaIntocmitor(BazaDate &bd, bool adaugare, qint64 cheie, const DateIntocmitor &d)
{
    return PD::SalveazaRand(bd, QStringLiteral("Intocmitori"), QStringLiteral("IntocmitorID"), adaugare, cheie, PD::MaximOctet,
                            QStringLiteral("Nu mai pot fi adaugati intocmitori: s-a atins numarul maxim de 255."),
                            [&](PD::Salvare &s) -> PD::Valori {
                                // The key is passed unchanged in both modes, since
                                // ValideazaIntocmitor itself replaces it with -1 when adding.
                                const ValidareIntocmitor v = ValideazaIntocmitor(bd, d, adaugare, cheie);
                                // The field travels as the number of the enum value, not as a box
                                // index: a missing code gives 2 (CampIntocmitor::CNP). Reordering
                                // the enum changes what the caller receives.
                                if (v.Camp != CampIntocmitor::Niciunul) s.Refuza(v.Mesaj, Mesaj::OK, int(v.Camp));
                                return {{QStringLiteral("Nume"), d.Nume},
                                        {QStringLiteral("CNP"), d.CNP},
                                        {QStringLiteral("Adresa"), d.Adresa},
                                        {QStringLiteral("Aviz"), d.Aviz},
                                        {QStringLiteral("AvizRetur"), d.AvizRetur}};
                            });
}

// ---------------------------------------------------------------- drivers

ValidareSofer ValideazaSofer(const QString &nume, bool areTraseu)
{
    // Names are not compared with other drivers, so two drivers may have the same one; this check
    // needs no database.
    if (nume.trimmed().isEmpty()) return {QStringLiteral("Completati numele si prenumele soferului"), CampSofer::Nume};
    if (!areTraseu) return {QStringLiteral("Asociati soferul cu un traseu"), CampSofer::Traseu};
    return {};
}

PD::Salvare SalveazaSofer(BazaDate &bd, bool adaugare, qint64 cheie, const DateSofer &d)
{
    return PD::SalveazaRand(bd, QStringLiteral("Soferi"), QStringLiteral("SoferID"), adaugare, cheie, PD::MaximOctet,
                            QStringLiteral("Nu mai pot fi adaugati soferi: s-a atins numarul maxim de 255 de soferi."),
                            [&](PD::Salvare &s) -> PD::Valori {
                                // Only a Null variant counts as no route; a key of 0 would pass as
                                // chosen.
                                const ValidareSofer v = ValideazaSofer(d.Casete[0], !d.Traseu.isNull());
                                if (v.Camp != CampSofer::Niciunul) s.Refuza(v.Mesaj, Mesaj::OK, int(v.Camp));
                                PD::Valori valori;
                                // Box i goes to the column at index i of kCampuriSoferSalvat, the
                                // name untrimmed although the check trimmed it.
                                for (size_t i = 0; i < d.Casete.size(); ++i)
                                    valori.emplace_back(QString::fromLatin1(kCampuriSoferSalvat[i]), d.Casete[i]);
                                valori.emplace_back(QStringLiteral("TraseuID"), d.Traseu);
                                valori.emplace_back(QStringLiteral("DataStart"), QVariant(d.Start));
                                valori.emplace_back(QStringLiteral("DataStop"), QVariant(d.Stop));
                                return valori;
                            });
}

// ---------------------------------------------------------------- sellers

QString ValideazaVanzator(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata)
{
    const QString n = nume.trimmed();
    if (n.isEmpty()) return QStringLiteral("Nu puteti salva datele inainte de a introduce numele vanzatorului");
    // Sellers marked Inactiv are compared too, so the name of one who has left cannot be given to
    // a new row.
    if (PD::NumeExista(bd, QStringLiteral("Vanzatori"), QStringLiteral("Nume"), QStringLiteral("VanzID"), n,
                       adaug == 1 ? -1 : cheieEditata))
        return QStringLiteral("Acest vanzator exista deja.");
    return {};
}

PD::Salvare SalveazaVanzator(BazaDate &bd, bool adaugare, qint64 cheie, const DateVanzator &d)
{
    return PD::SalveazaRand(bd, QStringLiteral("Vanzatori"), QStringLiteral("VanzID"), adaugare, cheie, PD::Maxim16,
                            QStringLiteral("Nu mai pot fi adaugati vanzatori: s-a atins numarul maxim de vanzatori."),
                            [&](PD::Salvare &s) -> PD::Valori {
                                const QString mesaj = ValideazaVanzator(bd, d.Casete[0], adaugare ? 1 : 2, adaugare ? -1 : cheie);
                                if (!mesaj.isEmpty()) s.Refuza(mesaj, Mesaj::OK, 0);
                                // The name as typed, blanks included.
                                PD::Valori valori;
                                for (size_t i = 0; i < d.Casete.size(); ++i)
                                    valori.emplace_back(QString::fromLatin1(kCampuriVanzatorSalvat[i]), d.Casete[i]);
                                // The mark is written at every save, so editing can also bring a
                                // seller back as active.
                                valori.emplace_back(QStringLiteral("Inactiv"), d.Inactiv);
                                return valori;
                            });
}

bool StergeVanzator(BazaDate &bd, qint64 vanzID)
{
    Tranzactie t(bd);
    // The count of deleted rows is the answer. A key with no row is no error: the transaction is
    // confirmed all the same and the result is false, so a second delete of the same seller
    // changes nothing.
    const int sterse = bd.Execute(QStringLiteral("DELETE FROM Vanzatori WHERE VanzID = ?"), {vanzID});
    t.Confirma();
    return sterse > 0;
}
