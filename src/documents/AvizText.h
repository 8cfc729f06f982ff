#pragma once
// The text delivery note of one point on one distribution sheet: the template
// (documents/SablonText.h) filled with the firm, the point, its seller, the note's
// preparer, message, series, number and date, one row per delivery line, the
// totals and one commission block per commission percent.
//
// A line's figures are those of foundation/CifreLinie.h (value, VAT, base, commission,
// each rounded once to the cent); its price prints with its stored decimals, so that
// quantity x printed price is the printed value. Every total is the sum of the figures
// printed above it, the VAT breakdown has a line per rate of the note, and a commission
// block's amount is the sum of its lines' commissions. Every number (amount,
// quantity, rate, number, date) is put in whole or not at all: a field too narrow for
// its number makes the fill throw SablonText::CampIngust, and the note is refused
// with the message naming the template, the field and the number; texts (names,
// addresses) are cut to their fields.
#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "documents/SpuneDocument.h"
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <vector>

namespace AvizText {

// One delivery line of a note, as the note reads it.
struct Linie {
    qint32 ID = 0;
    qint32 PublicatieID = 0;
    QString DenPublicatie;
    qint32 Nr = 0;
    QString Nr2;
    QDate Data;
    qint32 Cantitate = 0;
    double Comision = 0;      // percent
    double CotaRetur = 0;     // percent
    QVariant PretLinie, TVALinie; // the line's own PunctPublicatie.Pret and TVA
};

// The figures of one priced line (P price, T VAT rate, C its CifreLinie figures).
struct Valori {
    Currency P;
    qint32 T = 0;
    Currency V;   // Q x P to the cent: C.Valoare
    CifreLinie::Cifre C;
};
Valori CalculeazaLinie(Currency pret, qint32 tva, qint32 cantitate, double comision);

// Note totals 1..14 (index 0 unused) and kind totals 1..10 (index 0 unused).
struct Totaluri {
    // The two VAT rates the template's "09" and "19" breakdown lines are kept for
    // (delivery notes 5 and 19, return notes 9 and 24): totals 3 to 10. Every rate,
    // these two too, has its sums in PeCota.
    qint32 CotaA = 5, CotaB = 19;
    std::array<Currency, 15> Nota{};
    std::array<Currency, 11> Tip{};
    // The figures of every line added, and of the lines of each VAT rate.
    CifreLinie::Cifre Toate;
    std::map<qint32, CifreLinie::Cifre> PeCota;
    // The sums of rate `cota` (none added: zeros).
    CifreLinie::Cifre LaCota(qint32 cota) const;
    // Adds one line of publication kind `tipID` (a kind outside 1..10 has no kind
    // total).
    void Adauga(const Valori &v, int tipID);
    // Totals 1 to 14 from the lines added: 1 value, 2 VAT, 3/5 base, 4/6 commission
    // without VAT, 7/9 VAT, 8/10 commission's VAT at CotaA/CotaB, 11 commission,
    // 12 its VAT, 13 to pay (1 - 11), 14 VAT to pay (2 - 12).
    void Incheie();
};

// Money as a field prints it: rounded to two decimals, half to even, FormatSuma.
QString Suma(Currency c);
// A number's plain text: no trailing zeros, "." as the point (12.5, 20, 23.8095).
QString TextSimplu(double v);
QString TextSimplu(Currency c);

// The amount fields every row block shares: "#pret#" (the stored price with its
// stored decimals, CifreLinie::TextPret), "#valoar#" the value, "#di#", "#Baza#" and
// "#ValPlata#" the base, "#ValTVA#" the VAT, "#ValComis#" the value less commission,
// "#ValComBaza#" the base less the commission's base; money with two decimals.
void CampuriValoriRand(SablonText::Campuri &c, const Valori &v);

// The totals under the rows ("#Cant1#" .. "#TVAplata#", in `p.Subsol`) and the kind
// totals, "#Diferente#", "#ValFinala#" and the footer line (in `p.Coada`); `cap` (the
// head's values, which every part shows) filled in the same pass. The VAT breakdown:
// "#Marfa09#" .. "#ComTVA09#" for CotaA, "#Marfa19#" .. "#ComTVA19#" for CotaB, and
// "#Marfa_R#", "#MarfaB_R#", "#Comis_R#", "#ValTVA_R#", "#ComTVA_R#" for a rate R the
// template writes them for (0.00 where the note has no line at R); a rate of the note
// that none of these carries gets a breakdown line of its own in place of "#AlteCote#"
// (the token and its line end gone when there is none).
inline const QString JetonAlteCote = QStringLiteral("#AlteCote#");
void CompleteazaTotaluri(QString &subsol, QString &coada, const Totaluri &t, qint64 cantitate,
                         const SablonText::Campuri &cap = {});

// What the row fill gives back.
struct Randuri {
    QString Text;                 // the filled row copies
    Totaluri Total;
    qint64 Cantitate = 0;         // the quantities of the rows filled
    // The lines listed, each with its row price: the commission blocks count them.
    struct Listata {
        double Comision = 0;
        Currency Valoare;         // V
    };
    std::vector<Listata> Listate;
    bool Oprit = false;           // a line had no price; the rows stop before it
};

// The row copies of a note's lines, in order, each filled in one pass with its own
// values and `cap` (the head's values). A line whose issue has no receipt line at all
// stops the fill (Oprit; the note then tells the message of the deleted
// publications); the lines before it stay. Database errors are thrown.
Randuri CompleteazaRanduriAviz(BazaDate &bd, const QString &blocRand, const std::vector<Linie> &linii,
                               const SablonText::Campuri &cap = {});
using ::MesajPublicatiiSterse;  // documents/PretLivrare.h

// One commission block per distinct percent of `procente` (ascending): "#VC#" the
// percent and " %", "#ValDefComis#" the sum of the commissions of the listed lines at
// that percent, each line's commission on its value rounded once to the cent
// (CifreLinie::ProcentLaBan), as the note's "Comision" total adds them.
QString CompleteazaComisioane(const QString &blocComis, std::vector<double> procente,
                              const std::vector<Randuri::Listata> &listate, const SablonText::Campuri &cap = {});

// The point the note is for (PuncteLucru row).
struct Punct {
    qint32 PunctID = 0;
    QVariant DenScurta, DenPunct, Adresa, CodFiscal, J, IBAN, Banca;
};
// The point of a PuncteLucru row.
Punct PunctDin(const Recordset &rs);

// The firm's fields every text document shares (the first DateFirma row `firma`):
// "#DenumireFirmaxxxxxxxxxxxxxxxxxx#", "#Nr.Reg.Comert#", `campCodFiscal`,
// "#CapitalSocial#", "#Contxxxxxxxxxxxxxxxxxxxxxxxxxx#" (grouped by 4), "#Bancaxxxxxxxxxxxxxxxxxxxx#".
void CampuriFirma(SablonText::Campuri &c, const Recordset &firma, const QString &campCodFiscal);
// The point's fiscal fields: "#CodFiscalC#", "#Nr.Reg.ComerC#",
// "#ContCumparatorxxxxxxxxxxxxxxxx#" (grouped by 4), "#BancaClientxxxxxxxxxxx#".
void CampuriFiscalePunct(SablonText::Campuri &c, const Punct &punct);

struct Rezultat {
    bool Produs = false;   // false: no note (the text is then of no use)
    QString Text;
};

// Fills the template of one note. No note (without a message) when the point has no
// note on the sheet and date, or the note has no open line; the footer token missing
// tells its message, and so does a number wider than its field
// (SablonText::MesajCampIngust, naming `caleSablon`); several notes of the point
// (MesajAvizDublat) and a line without a price (MesajPublicatiiSterse) are told too,
// through `spune`, in that order. "#Cant1#" is the quantity of the rows printed.
// Database errors (DateFirma, the preparer or the message row missing: 3021) and a
// malformed template (DbEroare 5) are thrown to the caller.
Rezultat CompleteazaAviz(BazaDate &bd, const QString &sablon, const QDate &data, const Punct &punct,
                         qint32 desfasuratorID, qint32 mesajID, const QString &caleSablon, const SpuneDocument &spune);
inline const QString MesajAvizDublat = QStringLiteral("Eroare: Aviz dublat! Unul trebuie sters.");

} // namespace AvizText
