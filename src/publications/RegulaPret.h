#pragma once
#include "foundation/Rutine.h"
// The weekdays and prices of a publication, as every window that sells one reads
// them.
//
// Weekday numbers run from 1 (Sunday) to 7 (Saturday): character n of a weekday
// string ("0"/"1" seven times, Sunday first), the price column Pret<n> of Preturi and
// the standing-order day Comanda.Zi n all mean the same day.
//
// Which price applies follows the flags of the publication's kind:
//   PeZile true                  -> Pret<n> of the date's weekday n, no purchase price
//   PeZile false, CuAdaos true   -> Pret (sale price) and PretAchizitie
//   PeZile false, CuAdaos false  -> Pret (single price)
// An empty (Null) flag counts as false. A publication has one Preturi row; every
// reader takes the first one stored.
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace RegulaPret {

// Weekday string of a new publication and of a per-weekday kind that has none:
// Monday to Saturday.
inline const QString ZileImplicite = QStringLiteral("0111111");

// 1 for Sunday .. 7 for Saturday; 0 for an invalid date.
int NumarZi(const QDate &data);

// The weekday string of seven ticks, index 0 = Sunday.
QString StringZile(const std::array<bool, 7> &bife);
// The ticks of a weekday string: day i is ticked when character i+1 is "1"; a
// shorter or empty text ticks the days it does not reach as unticked.
std::array<bool, 7> BifeZile(const QString &stringZile);

// Whether a publication arrives on `data`: any day when its kind is not sold by
// weekday; otherwise when the character of its weekday string at the date's weekday
// number is "1" (a Null string means never).
bool VineInZiua(bool peZile, const QVariant &stringZile, const QDate &data);

// The price modes of the publication dialog.
enum ModPret : quint8 { ModPeZile = 1, ModPretUnic = 2, ModCuAdaos = 3 };
quint8 ModPretTip(bool peZile, bool cuAdaos);

struct FlaguriTip {
    bool Gasit = false;   // the kind exists
    bool PeZile = false;
    bool CuAdaos = false;
};
// The pricing flags of a kind (TipPublicatii.TipID).
FlaguriTip CitesteFlaguriTip(BazaDate &bd, qint64 tipId);
// The pricing flags of a publication's kind.
FlaguriTip CitesteFlaguriPublicatie(BazaDate &bd, qint64 publicatieId);

struct RandPreturi {
    Currency Pret;
    Currency PretAchizitie;
    std::array<Currency, 7> PretZi{}; // Pret1 (Sunday) .. Pret7 (Saturday)
};
// The first Preturi row of a publication, or nothing.
std::optional<RandPreturi> CitestePreturi(BazaDate &bd, qint64 publicatieId);

struct PretAplicat {
    Currency Pret;                          // the price on the date
    std::optional<Currency> PretAchizitie;  // only for a kind with CuAdaos
    bool AreRandPreturi = true;             // false: the publication has no Preturi row (prices 0)
};
// The publication dialog's price row. AsiguraRandPreturi makes the row when the
// publication has none (a made row stays even when the dialog is then left with
// Renunt); true when it made one.
bool AsiguraRandPreturi(BazaDate &bd, qint64 publicatieId);
// Writes the prices of the publication's first Preturi row (made when missing) as
// its kind's flags say: Pret1..Pret7 for a kind sold by weekday, else Pret and, for a
// kind with CuAdaos, PretAchizitie; the other columns are left as they are. `nou`:
// the key is a new publication's, which may have belonged to a deleted one, so its
// old price rows go first. Runs inside the caller's transaction.
void ScriePreturi(BazaDate &bd, qint64 publicatieId, bool nou, const FlaguriTip &tip, const RandPreturi &preturi);

// The price rule on given flags and prices.
PretAplicat PretLaData(const FlaguriTip &tip, const RandPreturi &preturi, const QDate &data);
// The price of a publication on a date, read from the database. A publication
// without a Preturi row gets 0 (and AreRandPreturi false).
PretAplicat PretLaData(BazaDate &bd, qint64 publicatieId, const QDate &data);

// The default weekday string of a kind: when the kind is sold by weekday and its own
// StringZile holds no value, "0111111" is written into it at once. Returns true when
// it wrote. An empty text is a value and stays.
bool CompleteazaZileTip(BazaDate &bd, qint64 tipId);

// A price typed into a box, as foundation/SumaTastata.h reads an amount: "12,90"
// and "12.90" are 12.90, digits past the fourth decimal round half to even.
// `inInterval` becomes false (and the result 0) for a number too large for an amount.
// An empty text is 0; a text that is no number as a whole gives its leading number
// (blanks skipped, "." or "," as the decimal point, 0 when it begins with none):
// windows refuse such a text before they read it (SumaTastata::CitesteSauSpune).
Currency PretDinText(const QString &text, bool *inInterval = nullptr);

// A stored number or amount as the boxes show it: the shared routines' plain text
// (foundation/Rutine.h).
inline QString TextNumar(const QVariant &valoare) { return TextNumarSimplu(valoare); }
// A price with two decimals at least, as every price of the program shows ("12.50",
// "0.00"); a third or fourth decimal stays, so that the box saves back the price held.
inline QString TextPret(const Currency &pret) { return CifreLinie::TextPret(pret); }

} // namespace RegulaPret
