#pragma once
// Fixed-width text document templates (delivery notes, return notes).
//
// A template is the page as it must print, lines ending with CR LF. Placeholders
// are runs "#Name#" (or "#Namexxxx#": trailing x only lengthen it); a placeholder's
// length, both "#" included, is the width of its field. Two blocks repeat: the row
// block (one copy per document line) and the commission block (one copy per
// commission percent), each between two marker lines:
//
//   head
//   <!--init corp repetitiv -->
//   row block
//   <!-- fin corp repetitiv-->
//   footer
//   <!--init corp comis -->
//   commission block
//   <!--fin corp comis -->
//   tail (with the footer token)
//
// A marker is dropped with the one character before it and the one after it, so a
// marker alone on its CR LF line disappears with its line. Every template carries
// the footer token (checked without regard to case); the document prints the
// program's footer line in its place (replaced where written exactly).
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace SablonText {

inline const QString InitRanduri = QStringLiteral("<!--init corp repetitiv -->");
inline const QString FinRanduri = QStringLiteral("<!-- fin corp repetitiv-->");
inline const QString InitComisioane = QStringLiteral("<!--init corp comis -->");
inline const QString FinComisioane = QStringLiteral("<!--fin corp comis -->");

// The one footer token of every text and HTML document template, and the line the
// documents print in its place.
inline const QString JetonSubsol = QStringLiteral("<!--subsol Zarn-->");
inline const QString LinieSubsol = QStringLiteral("Document generat cu programul Zarn");

// The token is in the text, in any letter case.
bool AreJeton(const QString &sablon);
// The message when it is not: "Fisierul " + the file read + " nu contine textul " +
// the token + "." + CR LF + "Corectati si incercati din nou!", titled "Facturare" by
// the caller.
QString MesajFaraJeton(const QString &caleSablon);
inline const QString TitluFaraJeton = QStringLiteral("Facturare");

// The values of one fill, by placeholder, put into a text in one pass over it: a
// value put in is never read again as a placeholder (a client named "#T_TVA#" prints
// as written), whatever the order in which the values were given. Every document
// filler (text notes, HTML pages) fills through it.
class Campuri {
public:
    // `valoare` aligned (foundation/Rutine.h Aliniere) in the placeholder's own width.
    // The placeholder widened by more trailing "x" letters ("#Judet#" written
    // "#Judetxxxxxxxxxxxxxx#") is the same field, as wide as it is written.
    void Fix(const QString &camp, const QString &valoare, quint8 aliniere);
    // A number (an amount, a quantity, a rate, a document number, a date): aligned as
    // `Fix` aligns it, but never cut: a value longer than its placeholder as the
    // template writes it makes `Umple` throw `CampIngust`, so that no document ever
    // shows a number without some of its digits.
    void Numar(const QString &camp, const QString &valoare, quint8 aliniere);
    // A name: aligned as `Fix` aligns it, but never cut. A value longer than its
    // field continues on further lines of its own, each put under the field (same
    // column, same width, every piece from the field's left edge whatever the
    // field's alignment) right after the line that holds it, with
    // the line's own ending; the text is broken between words where it can be
    // (`Rupe`). Several names of one line continue side by side.
    void Nume(const QString &camp, const QString &valoare, quint8 aliniere);
    // `valoare` as it stands (free-length field).
    void Liber(const QString &camp, const QString &valoare);
    // The values of `alte` too (a placeholder given in both keeps this fill's value).
    void Adauga(const Campuri &alte);

    // `text` with every placeholder (exact, case-sensitive) replaced by its value, in
    // one pass from left to right; where two placeholders start at one place the
    // longer wins. Other text is copied as it is. A number wider than its field
    // throws `CampIngust`.
    QString Umple(const QString &text) const;

private:
    struct Valoare {
        QString Text;
        bool Fix = false;
        quint8 Aliniere = 0;
        bool Numar = false;
        bool Nume = false;
    };
    // One line of `text` (without its ending) filled; the names that go on, each
    // with its column in the filled line, its width, alignment and further pieces.
    struct Continuare {
        qsizetype Coloana = 0;
        qsizetype Latime = 0;
        quint8 Aliniere = 0;
        QStringList Bucati;
    };
    QString UmpleLinie(QStringView t, std::vector<Continuare> &continuari) const;
    void Pune(const QString &camp, const Valoare &v);
    // The length of the placeholder `camp` written at `poz` of `t` (a fixed one maybe
    // widened by "x" letters); 0 when it is not there.
    qsizetype Potrivire(QStringView t, qsizetype poz, const QString &camp, const Valoare &v) const;

    QHash<QString, Valoare> m_valori;
    QHash<QChar, QStringList> m_dupaInitiala;  // placeholders by first character, longest first
};

// `text` in pieces of at most `latime` characters, each broken at the last blank
// that leaves it narrower than `latime` (the blanks at a break dropped), else a word
// cut at the width. So a piece as wide as the field goes on without a blank, any
// other with one: the pieces read back give `text` again, up to runs of blanks at the
// breaks. A text that fits, or a width under 1, is one piece.
QStringList Rupe(const QString &text, qsizetype latime);

// A number that its field cannot hold: the placeholder as the template writes it
// (its length is the field's width) and the number's text.
struct CampIngust {
    QString Camp;
    QString Valoare;
};
// "Documentul nu a fost listat: in sablonul " + the file + " campul " + the placeholder
// + " are " + its width + " caractere si nu cuprinde valoarea " + the number + "." +
// CR LF + "Largiti campul in sablon (adaugati litere x inainte de ultimul #) si listati
// din nou."
QString MesajCampIngust(const QString &caleSablon, const CampIngust &c);

// A stored value as a document prints it: every control character (the C0 controls
// with line breaks, form feed, tab and ESC, DEL, the C1 controls U+0080 to U+009F, the
// line and paragraph separators U+2028 and U+2029) a blank, so that stored text never
// reaches the printer as a command, a new line or a new page, nor vanishes from the
// job. Every fixed field goes through it; a free field filled with stored text is
// given it by its caller.
QString FaraControl(QString valoare);

// Every occurrence of `camp` (exact, case-sensitive) replaced by `valoare` aligned
// (foundation/Rutine.h Aliniere) in the placeholder's own width. The search goes on
// after each value put in, so a value holding "#" is not searched again.
void CampFix(QString &text, const QString &camp, const QString &valoare, quint8 aliniere);
// Every occurrence replaced by `valoare` as it stands (free-length field).
void CampLiber(QString &text, const QString &camp, const QString &valoare);

// The five parts of a template.
struct Parti {
    QString Cap;
    QString Randuri;
    QString Subsol;
    QString Comisioane;
    QString Coada;
};
// Cuts a template at its four markers (each the first occurrence, exact). A marker
// missing, or markers out of order or too close (a part would have a negative
// length, or the head would end before the first character), make the template
// malformed: nothing is returned and `eroare` says which marker is wrong.
std::optional<Parti> Taie(const QString &sablon, QString *eroare = nullptr);

// The document: head, row copies, footer, commission copies and tail, in this order.
QString Asambleaza(const Parti &p, const QString &randuri, const QString &comisioane);

// The footer token in `coada` (exact match) becomes the footer line.
void PuneSubsol(QString &coada);

} // namespace SablonText
