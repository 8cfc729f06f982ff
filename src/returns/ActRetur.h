#pragma once
// The text return note ("Aviz de retur", form 2) and return form ("Formular de
// retur", form 3) of one point and request date: the template (documents/SablonText.h)
// filled with the firm, the point, its current seller, the delivery-notes preparer,
// the point kind's message, the dates, one row per open return line (ReturIesiri) of
// the point and date, the totals and one commission block per commission percent.
//
// A return line is valued at its ONE price (returns/ValoareRetur.h PretLinieRetur);
// its figures are the line's figures of foundation/CifreLinie.h (value, VAT, base,
// commission, each at the cent), as the return invoice and the monthly statements
// count them; the totals add the rows (documents/AvizText.h). Totals 3 to 10 keep the
// rates 9 and 24; the commission totals (11, 12) take every row's commission and its
// VAT.
#include "documents/AvizText.h"
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ActRetur {

// One open return line as the note reads it.
struct Linie {
    qint64 ReturID = 0;
    qint32 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
    qint32 CantitateRetur = 0;
    double Comision = 0;   // percent
    double CotaRetur = 0;  // percent
    QDate DataCerere;  // the request's date
    bool Arhivat = false;  // an archived line (ReturIesiriArhiva), priced as the archive keeps it
};

// The open lines of a point on a request date, by publication name, the archived ones
// read as working ones (foundation/CuArhiva.h).
std::vector<Linie> LiniiRetur(BazaDate &bd, qint32 punctID, const QDate &data);

// The rows of `linii` from the row block, with the totals (rates 9 and 24) and the
// lines listed at their row price. A line without a price stops the rows (Oprit; the
// note then tells the deleted-publications message); the rows before it stay. A publication without a
// kind row, or of a kind outside 1..10, throws (DbEroare).
// `cap`: the head's values, filled into every row in the same pass.
AvizText::Randuri CompleteazaRanduriRetur(BazaDate &bd, const QString &blocRand, const std::vector<Linie> &linii,
                                          qint32 punctID, quint8 tipForm, const SablonText::Campuri &cap = {});

// One commission block per distinct percent of `linii`, ascending: "#VC#" the percent
// and " %", "#ValDefComis#" the sum of the listed rows' commissions at that percent.
QString CompleteazaComisioaneRetur(const QString &blocComis, const std::vector<Linie> &linii,
                                   const std::vector<AvizText::Randuri::Listata> &listate,
                                   const SablonText::Campuri &cap = {});

// Fills one note. Produs false (ActGol) when the template lacks the footer token (its
// message), the point has no open line on the date (no message), the markers are
// missing or out of order ("Format Act gresit." message) or a number is wider than
// its field (SablonText::MesajCampIngust naming `caleSablon`, the file the template
// was read from); a line without a price tells the deleted-publications message. The
// messages go to `spune`, in the order met. DateFirma, the delivery-notes preparer or the message row missing
// throw DbEroare 3021. The point's short code fills "#Codxxxx#", its name
// "#Cumparatorxxxxxxxxxxxxxxx#"; "#Cant1#" is the quantity of the rows printed.
AvizText::Rezultat CompleteazaActRetur(BazaDate &bd, const QString &sablon, const QDate &data,
                                       const AvizText::Punct &punct, quint8 tipForm, qint32 mesajID,
                                       const SpuneDocument &spune, const QString &caleSablon = {});

// The message of a malformed template.
QString MesajFormatGresit();

} // namespace ActRetur
