/*
 * Renders a plain-text listing from an XML template and database rows. Genereaza finds and reads
 * the template, GenereazaDinXml decodes it, and a new Motor opens the data sources, reads
 * properties and functions, parses HEAD, BODY and FOOT into Element values and then writes the
 * text. Body lines feed the running functions, and head and foot print their values as they stand
 * at that moment, carried on from page to page. Reading order matters, because sections are
 * checked against the sources and functions already read. A failure while rendering comes back in
 * Rezultat::Eroare; lesser problems become warnings and the listing goes on.
 */
#include "foundation/SablonListare.h"

#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Evaluator.h"
#include "foundation/Fisiere.h"
#include "foundation/Rutine.h"
#include "foundation/Setari.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

const QString SablonListare::MesajIncorect = QStringLiteral("Act incorect setat in XML");

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Printed in place of a field that cannot be read: no such source, no such column, or no current
// row.
const QString NOT_ = QStringLiteral("NOT");

// A template is a few levels deep (root, section, line, item, property); a document
// nested far deeper is no template, and building its tree would take very long.
constexpr int AdancimeMaxima = 64;

bool AdancimePermisa(const QString &xml)
{
    // The stream reader walks the text without building a tree, so this check stays cheap however
    // deep the nesting is. The root counts as level 1: 64 levels pass and the 65th refuses the
    // text. On malformed XML the reader reports its end, the loop stops and the answer is true.
    QXmlStreamReader r(xml);
    int adancime = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++adancime > AdancimeMaxima) return false;
        } else if (t == QXmlStreamReader::EndElement) {
            --adancime;
        }
    }
    return true;   // a text that is not XML is named by the parse that follows
}

// Thrown to stop a rendering that cannot go on.
struct Oprire {
    // The reason shown to the user; Randeaza catches the struct and moves this text into
    // Rezultat::Eroare.
    QString Motiv;
};

QString Nume(const QDomNode &n)
{
    // With namespace processing on, the local name leaves out a prefix, so <x:BODY> is found as
    // BODY. A node without a local name falls back to its full name.
    const QString l = n.localName();
    return l.isEmpty() ? n.nodeName() : l;
}

std::vector<QDomElement> Copii(const QDomElement &e)
{
    // Direct child elements in document order; text and comments between them are skipped, so they
    // do not shift the positions that formulas and functions count by. A null element gives an
    // empty list.
    std::vector<QDomElement> r;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) r.push_back(c);
    return r;
}

QDomElement Copil(const QDomElement &e, const QString &nume)
{
    // The first child of that name wins and repeats of it are ignored; letter case matters. With
    // no match a null element comes back, whose text() is empty, so callers can read an optional
    // property without a test.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (Nume(c) == nume) return c;
    return {};
}

// A numeric property: the number the text begins with, rounded half to even, kept
// inside a range a whole number can hold.
qint64 ValoareProprietate(const QString &text)
{
    // The limits are applied before the cast, since converting an oversized double to qint64 is
    // undefined. 1e15 is still exact in a double. "2.5" gives 2 and "3.5" gives 4.
    double v = RotunjestePar(ValoareNumerica(text));
    if (v > 1e15) v = 1e15;
    if (v < -1e15) v = -1e15;
    return qint64(v);
}

quint8 Aliniere(qint64 v)
{
    // Any value other than 0, 1 and 2 empties every fitted piece of the item.
    return v >= 0 && v <= 2 ? quint8(v) : quint8(3);
}

// One item of a template line, with its properties already converted and limited, so that
// rendering a row does not touch the XML again.
struct Element {
    QString Loc;             // "BODY, linia 1, elementul 2", for the warnings
    int Pozitie = 0;         // the item's position in its line, from 1
    int Blancuri = 0;        // POZITIE
    QString Text;
    // A missing width is 0, and AliniazaText then leaves nothing of the text. An item therefore
    // needs LENTEXT for its TEXT to appear, and likewise LENCAMP for its field.
    int LenText = 0;
    // Number of the source in SELECTS, from 1; an item without a REC of its own takes over the one
    // before it in the section.
    int Rec = 0;             // 0: none
    QString Camp;
    int LenCamp = 0;
    quint8 Align = 0;
    bool AreFormula = false;
    // Kept trimmed, so that a closing ";" is the last character, which the head and foot rendering
    // tests for.
    QString Formula;
    int LenFormula = 0;
    bool AreFunctia = false;
    // Number of the function to print, from 1. It is 0 when the template names a function that
    // does not exist; the item then prints 0.
    int Functia = 0;
};

using Linie = std::vector<Element>;
using Sectiune = std::vector<Linie>;

// A running SUM or product (ORI) over the numbers of one item position in the body lines. Position
// 0 matches no item, because items are counted from 1.
struct Functie {
    QString Nume;
    int Pozitie = 0;
    qint64 Valoare = 0;
};

// Holds the whole state of one rendering. Randeaza does not clear the sources, the length count or
// the warnings left by an earlier run, so each template needs a new Motor, as GenereazaDinXml
// makes one.
class Motor {
public:
    Motor(Recordset *implicit) : m_implicit(implicit) {}

    SablonListare::Rezultat Randeaza(const QString &xml);

private:
    void DeschideSelecturi(const QString &sectiune, const QDomElement &radacina);
    void CitesteProprietati(const QString &sectiune, const QDomElement &radacina);
    void CitesteFunctii(const QString &sectiune, const QDomElement &radacina);
    Sectiune CitesteSectiune(const QString &sectiune, const QDomElement &radacina);
    QString GenereazaCorp(const Sectiune &s);
    QString GenereazaAntetSubsol(const Sectiune &s);
    void AcumuleazaFunctii(int pozitie, qint64 valoare);
    QString DescompuneFormulaRand(const Element &e);
    QString DescompuneFormulaAntet(const Element &e);

    Recordset *Sursa(int rec) const;
    QString PiesaCamp(const Element &e, qint64 *numar);
    void Adauga(QString &unde, const QString &text);
    void Avertizeaza(const QString &text);
    int Latime(const QDomElement &el, const QString &prop, const QString &loc);

    // The caller's recordset, not owned here and possibly null. Rendering moves its current row
    // when the template uses it.
    Recordset *m_implicit;
    // Owns the recordsets opened for the template. They are held through pointers so that their
    // addresses stay valid when the vector grows, because m_surse refers to them.
    std::vector<std::unique_ptr<Recordset>> m_deschise;
    // All sources in template order, opened or borrowed; REC n is the entry at index n - 1.
    std::vector<Recordset *> m_surse;
    bool m_paginare = false;
    int m_randPerPag = 40;
    int m_randInterPag = 3;
    std::vector<Functie> m_functii;
    std::vector<qint64> m_numere;   // item numbers of the current body line, by position
    QStringList m_avertismente;
    // Texts already warned about. A body item is rendered again for each row, and without this set
    // the same warning would be listed once per row.
    QSet<QString> m_vazute;
    qsizetype m_lungime = 0;
};

void Motor::Avertizeaza(const QString &text)
{
    if (m_vazute.contains(text)) return;
    m_vazute.insert(text);
    m_avertismente << text;
}

void Motor::Adauga(QString &unde, const QString &text)
{
    // The size is added and tested before the text is appended, so a listing that would grow too
    // large stops through Oprire.
    m_lungime += text.size();
    if (m_lungime > SablonListare::TextMaxim)
        throw Oprire{QStringLiteral("Listarea ar depasi %1 de caractere.").arg(SablonListare::TextMaxim)};
    unde += text;
}

SablonListare::Rezultat Motor::Randeaza(const QString &xml)
{
    SablonListare::Rezultat r;
    try {
        // The depth must be checked before setContent, since building the tree is the costly step
        // this check guards.
        if (!AdancimePermisa(xml))
            throw Oprire{QStringLiteral("Sablonul are elemente puse unul in altul pe mai mult de %1 de niveluri.").arg(AdancimeMaxima)};
        QDomDocument doc;
        QString mesaj;
        int linie = 0, coloana = 0;
        // The text is already decoded (Fisiere::DecodificaText): an encoding the
        // declaration names is not applied again.
        if (!doc.setContent(xml, true, &mesaj, &linie, &coloana))
            throw Oprire{QStringLiteral("Textul nu este XML corect (linia %1, coloana %2): %3").arg(linie).arg(coloana).arg(mesaj)};
        const QDomElement radacina = doc.documentElement();
        if (radacina.isNull()) throw Oprire{QStringLiteral("Sablonul nu are niciun element.")};

        static const QStringList sectiuni = {QStringLiteral("SELECTS"), QStringLiteral("PROPRIETATI"), QStringLiteral("FUNCTII"),
                                             QStringLiteral("HEAD"), QStringLiteral("BODY"), QStringLiteral("FOOT")};
        // Missing sections are collected first, so one message names them all.
        QStringList lipsa;
        for (const QString &s : sectiuni)
            if (Copil(radacina, s).isNull()) lipsa << s;
        if (!lipsa.isEmpty())
            throw Oprire{(lipsa.size() == 1 ? QStringLiteral("Lipseste sectiunea ") : QStringLiteral("Lipsesc sectiunile ")) + lipsa.join(QStringLiteral(", ")) + u'.'};
        for (const QDomElement &c : Copii(radacina))
            if (!sectiuni.contains(Nume(c)))
                Avertizeaza(QStringLiteral("Elementul <%1> de sub radacina nu este cunoscut si se ignora.").arg(Nume(c)));

        // Sources come first because REC is checked against them, and functions come before the
        // sections because FUNCTIA is checked against their number. Changing this order would turn
        // valid numbers into warnings and zeros.
        DeschideSelecturi(QStringLiteral("SELECTS"), radacina);
        CitesteProprietati(QStringLiteral("PROPRIETATI"), radacina);
        CitesteFunctii(QStringLiteral("FUNCTII"), radacina);
        const Sectiune head = CitesteSectiune(QStringLiteral("HEAD"), radacina);
        const Sectiune body = CitesteSectiune(QStringLiteral("BODY"), radacina);
        const Sectiune foot = CitesteSectiune(QStringLiteral("FOOT"), radacina);

        // Every data source that has rows starts on its first row.
        for (Recordset *rs : m_surse)
            if (rs->RecordCount() > 0) {
                rs->MoveLast();
                rs->MoveFirst();
            }

        QString text;
        if (m_paginare) {
            // The first source in SELECTS drives the pages. It exists here, because m_paginare is
            // set only together with an entry in m_surse.
            Recordset *r1 = m_surse.front();
            const int randuri = r1->RecordCount();
            // 0 rows per page: every row on one page.
            const int perPag = m_randPerPag > 0 ? m_randPerPag : std::max(randuri, 1);
            // The division is done in double so that a part-filled page counts: 95 rows at 40 per
            // page give 2.375, hence 3 pages. With no rows there are no pages, and the listing is
            // empty, without even head or foot.
            const int pagini = randuri > 0 ? SablonListare::RotunjesteInSus(double(randuri) / perPag) : 0;
            if (randuri > 0) r1->MoveFirst();
            for (int p = 1; p <= pagini; ++p) {
                Adauga(text, GenereazaAntetSubsol(head));
                // The last page ends at the row count instead of a full page: with 95 rows at 40
                // per page, page 3 runs from row 81 to row 95.
                const int ultimul = p == pagini ? randuri : p * perPag;
                for (int rand = (p - 1) * perPag + 1; rand <= ultimul; ++rand) {
                    Adauga(text, GenereazaCorp(body));
                    // Only this source advances; the others stay on their first row for the whole
                    // listing. The move comes after the body was rendered, as the fields are read
                    // from the current row.
                    r1->MoveNext();
                }
                Adauga(text, GenereazaAntetSubsol(foot));
                // The spacing lines follow each page, the last one included.
                for (int i = 0; i < m_randInterPag; ++i) Adauga(text, CRLF);
            }
        } else {
            // Without an "Implicit" source each section is rendered once, with every source on its
            // first row; the listing does not loop over rows.
            Adauga(text, GenereazaAntetSubsol(head));
            Adauga(text, GenereazaCorp(body));
            Adauga(text, GenereazaAntetSubsol(foot));
        }
        // Success and text are set only after everything was rendered, so a listing that stops
        // halfway returns no partial text.
        r.Reusit = true;
        r.Text = text;
    } catch (const Oprire &o) {
        r.Reusit = false;
        r.Eroare = o.Motiv;
    } catch (const DbEroare &e) {
        r.Reusit = false;
        r.Eroare = QStringLiteral("Eroare la citirea datelor: ") + e.Text();
    } catch (const std::bad_alloc &) {
        r.Reusit = false;
        r.Eroare = QStringLiteral("Nu este destula memorie pentru aceasta listare.");
    } catch (const std::exception &e) {
        r.Reusit = false;
        r.Eroare = QString::fromLocal8Bit(e.what());
    }
    // Warnings are handed back on failure too, so those gathered before the stop are not lost.
    r.Avertismente = m_avertismente;
    return r;
}

void Motor::DeschideSelecturi(const QString &sectiune, const QDomElement &radacina)
{
    // The word boundary keeps longer words that begin with SELECT from passing. A query that opens
    // with any other keyword, WITH for instance, is refused.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    m_paginare = false;
    int nr = 0;
    for (const QDomElement &c : Copii(Copil(radacina, sectiune))) {
        ++nr;
        if (nr > SablonListare::ElementeMaxime) {
            Avertizeaza(QStringLiteral("SELECTS are mai mult de %1 de surse; cele in plus se ignora.").arg(SablonListare::ElementeMaxime));
            break;
        }
        const QString sql = c.text().trimmed();
        if (sql == QStringLiteral("Implicit")) {
            if (!m_implicit || !m_implicit->IsOpen())
                throw Oprire{QStringLiteral("Sursa %1 este \"Implicit\", dar fereastra care a cerut listarea nu are date.").arg(nr)};
            // The window's own recordset is borrowed, not copied, and its presence switches the
            // listing to pages.
            m_surse.push_back(m_implicit);
            m_paginare = true;
            continue;
        }
        // A listing only reads: one SELECT statement and nothing after it.
        const QStringList instructiuni = ImparteScriptSql(sql);
        // The count is tested first, so front() is not reached on an empty list. An empty source
        // element is refused here as well.
        if (instructiuni.size() != 1 || !select.match(instructiuni.front()).hasMatch())
            throw Oprire{QStringLiteral("Sursa %1 trebuie sa fie o singura instructiune SELECT sau \"Implicit\": %2").arg(nr).arg(sql)};
        try {
            m_deschise.push_back(std::make_unique<Recordset>(BazaDate::Curenta().OpenRecordset(sql)));
        } catch (const DbEroare &e) {
            // The database error is turned into Oprire at this point because the source number and
            // its SQL are known here; the general handler in Randeaza could name neither.
            throw Oprire{QStringLiteral("Sursa %1 nu poate fi deschisa: %2 %3\n%4").arg(nr).arg(e.Numar).arg(e.Descriere, sql)};
        }
        m_surse.push_back(m_deschise.back().get());
    }
}

void Motor::CitesteProprietati(const QString &sectiune, const QDomElement &radacina)
{
    m_randPerPag = 40;
    m_randInterPag = 3;
    for (const QDomElement &c : Copii(Copil(radacina, sectiune))) {
        const QString n = Nume(c);
        // Zero is a valid value for both: no limit of rows per page, or no lines between pages.
        // FORMATPAGINA and ORIENTARE are accepted without a warning but do not change the text.
        if (n == QStringLiteral("NRRANDPERPAG") || n == QStringLiteral("NRRANDINTERPAG")) {
            const qint64 v = ValoareProprietate(c.text());
            if (v < 0 || v > 255) {
                Avertizeaza(QStringLiteral("PROPRIETATI: %1 trebuie sa fie intre 0 si 255; se foloseste %2.")
                                .arg(n).arg(n == QStringLiteral("NRRANDPERPAG") ? 40 : 3));
                continue;
            }
            (n == QStringLiteral("NRRANDPERPAG") ? m_randPerPag : m_randInterPag) = int(v);
        } else if (n != QStringLiteral("FORMATPAGINA") && n != QStringLiteral("ORIENTARE")) {
            Avertizeaza(QStringLiteral("PROPRIETATI: elementul <%1> nu este cunoscut si se ignora.").arg(n));
        }
    }
}

void Motor::CitesteFunctii(const QString &sectiune, const QDomElement &radacina)
{
    m_functii.clear();
    int nr = 0;
    for (const QDomElement &c : Copii(Copil(radacina, sectiune))) {
        ++nr;
        if (nr > SablonListare::ElementeMaxime) {
            Avertizeaza(QStringLiteral("FUNCTII are mai mult de %1 de functii; cele in plus se ignora.").arg(SablonListare::ElementeMaxime));
            break;
        }
        Functie f;
        const QString text = c.text().trimmed();
        const bool forma = SablonListare::DescompuneFunctie(text, f.Nume, f.Pozitie);
        if (!forma || f.Pozitie < 1 || f.Pozitie > SablonListare::ElementeMaxime) {
            Avertizeaza(QStringLiteral("FUNCTII, functia %1: \"%2\" nu are forma SUM(n) sau ORI(n) cu n intre 1 si 255.").arg(nr).arg(text));
            // The malformed function still takes its place in the list, so the numbers by which
            // FUNCTIA and F<n>] refer to later functions do not shift.
            f.Pozitie = 0;   // follows no item
        } else if (f.Nume != QStringLiteral("SUM") && f.Nume != QStringLiteral("ORI")) {
            Avertizeaza(QStringLiteral("FUNCTII, functia %1: \"%2\" nu este SUM sau ORI; ramane 0.").arg(nr).arg(f.Nume));
        }
        // Start values: 1 for a product, 0 for a sum and for any other name.
        f.Valoare = f.Nume == QStringLiteral("ORI") ? 1 : 0;
        m_functii.push_back(f);
    }
}

// Reads a width or blank count, with 0 for a missing or negative one and LatimeMaxima as the upper
// limit. Most results are later cast to qint16, so that limit must not be raised above 32767.
int Motor::Latime(const QDomElement &el, const QString &prop, const QString &loc)
{
    const QDomElement p = Copil(el, prop);
    if (p.isNull()) return 0;
    const qint64 v = ValoareProprietate(p.text());
    if (v < 0) {
        Avertizeaza(QStringLiteral("%1: %2 este negativ; se foloseste 0.").arg(loc, prop));
        return 0;
    }
    if (v > SablonListare::LatimeMaxima) {
        Avertizeaza(QStringLiteral("%1: %2 depaseste %3; se foloseste %3.").arg(loc, prop).arg(SablonListare::LatimeMaxima));
        return SablonListare::LatimeMaxima;
    }
    return int(v);
}

Sectiune Motor::CitesteSectiune(const QString &sectiune, const QDomElement &radacina)
{
    const bool corp = sectiune == QStringLiteral("BODY");
    QStringList cunoscute = {QStringLiteral("POZITIE"), QStringLiteral("TEXT"), QStringLiteral("LENTEXT"), QStringLiteral("REC"),
                             QStringLiteral("CAMP"), QStringLiteral("LENCAMP"), QStringLiteral("ALIGN"), QStringLiteral("FORMULA")};
    // A formula has a width of its own only in the body; in head and foot its width is fixed, and
    // FUNCTIA is accepted there instead. A property used in the wrong kind of section gets a
    // warning.
    cunoscute << (corp ? QStringLiteral("LENFORMULA") : QStringLiteral("FUNCTIA"));

    Sectiune s;
    // Declared outside the line loop, so REC carries over from one line to the next. If the first
    // item says REC 2, the following items read source 2 until another REC appears; each section
    // starts again with none.
    int recAnterior = 0;   // the REC of the previous item of the section
    int nrLinie = 0;
    for (const QDomElement &l : Copii(Copil(radacina, sectiune))) {
        ++nrLinie;
        Linie linie;
        int poz = 0;
        for (const QDomElement &it : Copii(l)) {
            ++poz;
            const QString loc = QStringLiteral("%1, linia %2, elementul %3").arg(sectiune).arg(nrLinie).arg(poz);
            if (poz > SablonListare::ElementeMaxime) {
                Avertizeaza(QStringLiteral("%1, linia %2 are mai mult de %3 de elemente; cele in plus se ignora.")
                                .arg(sectiune).arg(nrLinie).arg(SablonListare::ElementeMaxime));
                break;
            }
            Element e;
            e.Loc = loc;
            e.Pozitie = poz;
            for (const QDomElement &p : Copii(it))
                if (!cunoscute.contains(Nume(p)))
                    Avertizeaza(QStringLiteral("%1: proprietatea <%2> nu este cunoscuta in %3 si se ignora.").arg(loc, Nume(p), sectiune));

            e.Blancuri = Latime(it, QStringLiteral("POZITIE"), loc);
            // The fixed text is kept as written, blanks included.
            e.Text = Copil(it, QStringLiteral("TEXT")).text();
            e.LenText = Latime(it, QStringLiteral("LENTEXT"), loc);
            const QDomElement rec = Copil(it, QStringLiteral("REC"));
            if (!rec.isNull()) {
                const qint64 v = ValoareProprietate(rec.text());
                // A number outside 1 to ElementeMaxime becomes 0, no source, and is inherited like
                // any other. One within those limits but beyond the opened sources is kept, and
                // Sursa later answers it with nullptr.
                recAnterior = v >= 1 && v <= SablonListare::ElementeMaxime ? int(v) : 0;
                if (v > int(m_surse.size()))
                    Avertizeaza(QStringLiteral("%1: REC %2 nu este o sursa din SELECTS; campul arata NOT.").arg(loc).arg(v));
            }
            e.Rec = recAnterior;
            e.Camp = Copil(it, QStringLiteral("CAMP")).text().trimmed();
            e.LenCamp = Latime(it, QStringLiteral("LENCAMP"), loc);
            const QDomElement al = Copil(it, QStringLiteral("ALIGN"));
            e.Align = al.isNull() ? quint8(0) : Aliniere(ValoareProprietate(al.text()));
            const QDomElement fo = Copil(it, QStringLiteral("FORMULA"));
            e.AreFormula = !fo.isNull();
            e.Formula = fo.text().trimmed();
            if (corp) {
                e.LenFormula = Latime(it, QStringLiteral("LENFORMULA"), loc);
            } else {
                const QDomElement fn = Copil(it, QStringLiteral("FUNCTIA"));
                e.AreFunctia = !fn.isNull();
                if (e.AreFunctia) {
                    const qint64 v = ValoareProprietate(fn.text());
                    // Checked here against the functions already read, so GenereazaAntetSubsol can
                    // index m_functii with it directly.
                    e.Functia = v >= 1 && v <= qint64(m_functii.size()) ? int(v) : 0;
                    if (e.Functia == 0)
                        Avertizeaza(QStringLiteral("%1: FUNCTIA %2 nu este o functie din FUNCTII; se scrie 0.").arg(loc).arg(v));
                }
            }
            linie.push_back(e);
        }
        s.push_back(linie);
    }
    return s;
}

Recordset *Motor::Sursa(int rec) const
{
    return rec >= 1 && rec <= int(m_surse.size()) ? m_surse[size_t(rec - 1)] : nullptr;
}

QString Motor::PiesaCamp(const Element &e, qint64 *numar)
{
    // The number is cleared first, so an item without a field, or with one that cannot be read,
    // counts as 0 in formulas and totals.
    if (numar) *numar = 0;
    // An item without CAMP still fills its LENCAMP with blanks, which keeps the columns after it
    // in place.
    if (e.Camp.isEmpty()) return AliniazaText(e.Align, QString(), qint16(e.LenCamp));
    Recordset *rs = Sursa(e.Rec);
    QString text = NOT_;
    if (SablonListare::CampExistaInRec(rs, e.Camp)) {
        try {
            const QVariant v = rs->Field(e.Camp);
            text = SablonListare::TextCamp(v);
            if (numar) *numar = SablonListare::NumarCamp(v);
        } catch (const DbEroare &) {
            // One unreadable field prints NOT and the listing goes on; the mark is then fitted to
            // the width like any value.
            text = NOT_;
        }
    }
    return AliniazaText(e.Align, text, qint16(e.LenCamp));
}

void Motor::AcumuleazaFunctii(int pozitie, qint64 valoare)
{
    // Several functions may follow the same position, so the loop does not stop at the first
    // match. GenereazaCorp calls this once for the field and again for the formula: a SUM over an
    // item with field 3 and formula result 12 grows by 15.
    for (size_t i = 0; i < m_functii.size(); ++i) {
        Functie &f = m_functii[i];
        if (f.Pozitie != pozitie) continue;
        qint64 nou = f.Valoare;
        bool depasire = false;
        // The builtins report an overflow instead of wrapping around. The function then keeps its
        // last good value and a warning names it.
        if (f.Nume == QStringLiteral("SUM")) depasire = __builtin_add_overflow(f.Valoare, valoare, &nou);
        else if (f.Nume == QStringLiteral("ORI")) depasire = __builtin_mul_overflow(f.Valoare, valoare, &nou);
        if (depasire)
            Avertizeaza(QStringLiteral("FUNCTII, functia %1 (%2) depaseste domeniul numerelor intregi; ramane la %3.")
                            .arg(i + 1).arg(f.Nume).arg(f.Valoare));
        else
            f.Valoare = nou;
    }
}

QString Motor::DescompuneFormulaRand(const Element &e)
{
    // Every number of a row formula names an item position of the same line and is
    // replaced, as a whole, by that item's number. A closing ";" is allowed.
    QString f = e.Formula;
    // With 5 in item 2 and 4 in item 3, "2*3;" becomes "5*4". Since each number is read as a
    // position, a row formula cannot contain a constant.
    if (f.endsWith(u';')) f.chop(1);
    QString r;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            qsizetype j = i;
            while (j < f.size() && ((f[j] >= u'0' && f[j] <= u'9') || f[j] == u'.')) ++j;
            // The whole run of digits and points is one number, so "12" means item 12 and not
            // items 1 and 2.
            const qint64 poz = ValoareProprietate(f.mid(i, j - i));
            qint64 v = 0;
            if (poz >= 1 && poz <= SablonListare::ElementeMaxime) {
                if (poz > e.Pozitie)
                    Avertizeaza(QStringLiteral("%1: formula \"%2\" foloseste elementul %3, aflat dupa ea; valoarea lui este 0.")
                                    .arg(e.Loc, e.Formula).arg(poz));
                // Holds the number of the item's field, not of its formula; a later formula cannot
                // build on an earlier formula's result. Items further right are still 0 from the
                // reset at the start of the line.
                v = m_numere[size_t(poz)];
            } else {
                Avertizeaza(QStringLiteral("%1: formula \"%2\" foloseste elementul %3, care nu exista; valoarea lui este 0.")
                                .arg(e.Loc, e.Formula).arg(poz));
            }
            r += QString::number(v);
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

QString Motor::DescompuneFormulaAntet(const Element &e)
{
    // F<n>] is the running value of function n; V<number> and C<number> are the
    // number. The operators and anything else stay, for the evaluator to judge.
    const QString f = e.Formula.left(e.Formula.indexOf(u';'));
    QString r;
    for (qsizetype i = 0; i < f.size();) {
        // The letters are accepted in either case. With function 1 at 30, "F1]*V2;" becomes
        // "30*2".
        const QChar c = f[i].toUpper();
        if (c == u'F') {
            qsizetype j = i + 1;
            while (j < f.size() && f[j] >= u'0' && f[j] <= u'9') ++j;
            // An F without digits or without its closing "]" is not replaced; it is copied as it
            // stands and reaches the evaluator.
            if (j > i + 1 && j < f.size() && f[j] == u']') {
                const qint64 n = ValoareProprietate(f.mid(i + 1, j - i - 1));
                qint64 v = 0;
                if (n >= 1 && n <= qint64(m_functii.size())) v = m_functii[size_t(n - 1)].Valoare;
                else Avertizeaza(QStringLiteral("%1: formula \"%2\" foloseste functia %3, care nu exista; valoarea ei este 0.")
                                     .arg(e.Loc, e.Formula).arg(n));
                r += QString::number(v);
                i = j + 1;
                continue;
            }
        } else if (c == u'V' || c == u'C') {
            qsizetype j = i + 1;
            while (j < f.size() && ((f[j] >= u'0' && f[j] <= u'9') || f[j] == u'.')) ++j;
            if (j > i + 1) {
                r += f.mid(i + 1, j - i - 1);
                i = j;
                continue;
            }
        }
        r += f[i];
        ++i;
    }
    return r;
}

QString Motor::GenereazaCorp(const Sectiune &s)
{
    QString text;
    for (const Linie &linie : s) {
        // Positions start at 1, hence the extra entry. The reset for each line keeps a formula
        // from picking up numbers of the line above.
        m_numere.assign(size_t(SablonListare::ElementeMaxime) + 1, 0);
        QString t;
        for (const Element &e : linie) {
            t += QString(e.Blancuri, u' ');
            t += AliniazaText(e.Align, e.Text, qint16(e.LenText));
            qint64 numar = 0;
            t += PiesaCamp(e, &numar);
            // Stored before the formula is worked out, so a formula may also use the field of its
            // own item.
            m_numere[size_t(e.Pozitie)] = numar;
            AcumuleazaFunctii(e.Pozitie, numar);
            if (e.AreFormula) {
                const QString rez = EvalueazaFormula(DescompuneFormulaRand(e));
                if (EvalFunc::EsteEroare(rez)) {
                    Avertizeaza(QStringLiteral("%1: formula \"%2\" da %3.").arg(e.Loc, e.Formula, rez));
                    // The evaluator's error text takes the place of the result, cut or padded to
                    // the same width, and the item adds 0 to its functions.
                    t += AliniazaText(e.Align, rez, qint16(e.LenFormula));
                    AcumuleazaFunctii(e.Pozitie, 0);
                } else {
                    // Rounded from the result's decimal digits, never via a
                    // binary floating value.
                    qint64 v = 0;
                    EvalFunc::RezultatIntreg(rez, v);
                    // The printed number and the one passed to the functions are the same rounded
                    // value, so a SUM in the foot agrees with the column above it.
                    t += SablonListare::PiesaNumar(EvalFunc::TextCuSemn(v), e.Align, e.LenFormula);
                    AcumuleazaFunctii(e.Pozitie, v);
                }
            }
        }
        t += CRLF;
        Adauga(text, t);
    }
    return text;
}

QString Motor::GenereazaAntetSubsol(const Sectiune &s)
{
    QString text;
    for (const Linie &linie : s) {
        QString t;
        for (const Element &e : linie) {
            t += QString(e.Blancuri, u' ');
            t += AliniazaText(e.Align, e.Text, qint16(e.LenText));
            if (e.AreFunctia) {
                // The value at this moment: in the head of page 2 it covers the rows of page 1,
                // and in the foot also those of page 2. Functions are not reset between pages.
                const qint64 v = e.Functia >= 1 ? m_functii[size_t(e.Functia - 1)].Valoare : 0;
                t += SablonListare::PiesaNumar(EvalFunc::TextCuSemn(v), e.Align, 5);
            }
            if (e.AreFormula) {
                // In head and foot the closing ";" is required, unlike in a body formula. Without
                // it the formula is not evaluated, and 0 is printed in the same 8 characters so
                // the columns keep their place.
                if (!e.Formula.endsWith(u';')) {
                    Avertizeaza(QStringLiteral("%1: formula \"%2\" nu se termina cu \";\"; valoarea ei este 0.").arg(e.Loc, e.Formula));
                    t += SablonListare::PiesaNumar(EvalFunc::TextCuSemn(qint64(0)), e.Align, 8);
                } else {
                    const QString rez = EvalueazaFormula(DescompuneFormulaAntet(e));
                    if (EvalFunc::EsteEroare(rez)) {
                        Avertizeaza(QStringLiteral("%1: formula \"%2\" da %3.").arg(e.Loc, e.Formula, rez));
                        t += AliniazaText(e.Align, rez, 8);
                    } else {
                        // The result digit for digit, as the evaluator gave it.
                        t += SablonListare::PiesaNumar(EvalFunc::RezultatCuSemn(rez), e.Align, 8);
                    }
                }
            }
            // The field comes last here, after function and formula, while in a body line it
            // stands before the formula. Its number is not asked for, so head and foot fields do
            // not count in any function.
            t += PiesaCamp(e, nullptr);
        }
        t += CRLF;
        Adauga(text, t);
    }
    return text;
}

} // namespace

SablonListare::Rezultat SablonListare::Genereaza(const QString &numeFisier, Recordset *implicit)
{
    const QString cale = CaleSablon(numeFisier);
    QFile f(cale);
    // The blank name is tested on its own, and isFile() also turns away a directory, so both get
    // the same message as a missing file.
    if (numeFisier.trimmed().isEmpty() || !QFileInfo(cale).isFile()) {
        Rezultat r;
        r.Eroare = QStringLiteral("Fisierul nu exista: ") + numeFisier;
        return r;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        Rezultat r;
        r.Eroare = QStringLiteral("Fisierul nu poate fi citit: ") + f.errorString();
        return r;
    }
    // A listing template is small; anything far larger is not one.
    if (f.size() > 16 * 1024 * 1024) {
        Rezultat r;
        r.Eroare = QStringLiteral("Fisierul este prea mare pentru un sablon de listare.");
        return r;
    }
    return GenereazaDinXml(f.readAll(), implicit);
}

SablonListare::Rezultat SablonListare::GenereazaDinXml(const QByteArray &xml, Recordset *implicit)
{
    Motor m(implicit);
    return m.Randeaza(Fisiere::DecodificaText(xml));
}

QString SablonListare::CaleSablon(const QString &numeFisier)
{
    QString c = numeFisier.trimmed();
    // Backslashes are replaced before the path is examined, since on systems where "\" is an
    // ordinary character "a\b.xml" would be taken for a single file name. An empty name is
    // returned as it is and not resolved to the current directory.
    c.replace(u'\\', u'/');
    if (c.isEmpty()) return c;
    return QDir::isAbsolutePath(c) ? Cai::Rezolva(QString(), c) : Cai::Rezolva(QDir::currentPath(), c);
}

bool SablonListare::CampExistaInRec(const Recordset *rs, const QString &camp)
{
    try {
        // The order of the tests matters: the pointer and the open state come before the cursor,
        // and the cursor before the column lookup. A recordset without a current row counts as not
        // having the field. Any exception on the way also means no.
        return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof() && !camp.isEmpty() && rs->FieldIndex(camp) >= 0;
    } catch (...) {
        return false;
    }
}

int SablonListare::RotunjesteInSus(double v)
{
    const double c = std::ceil(v);
    // The comparisons are written negated so that a NaN, for which every comparison is false, is
    // caught here and does not reach the cast. 2.375 gives 3 and -2.5 gives -2.
    if (!(c > -2147483648.0)) return INT_MIN;
    if (!(c < 2147483647.0)) return INT_MAX;
    return int(c);
}

bool SablonListare::DescompuneFunctie(const QString &text, QString &nume, int &pozitie)
{
    const qsizetype d = text.indexOf(u'(');
    // The ")" is searched only after the "(", and whatever follows it is ignored. "SUM(3)" gives
    // the name SUM and position 3; without both brackets the whole text becomes the name, the
    // position is 0 and the answer is false.
    const qsizetype i = d < 0 ? -1 : text.indexOf(u')', d + 1);
    if (d < 0 || i < 0) {
        nume = text.trimmed();
        pozitie = 0;
        return false;
    }
    nume = text.left(d).trimmed();
    const qint64 p = ValoareProprietate(text.mid(d + 1, i - d - 1));
    // ValoareProprietate can return values up to 1e15, so they are limited to the range of int
    // before the cast.
    pozitie = p < INT_MIN ? INT_MIN : p > INT_MAX ? INT_MAX : int(p);
    return true;
}

QString SablonListare::TextCamp(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    const int id = v.metaType().id();
    QString t;
    if (id == qMetaTypeId<Currency>()) {
        t = EvalFunc::TextRezultat(v.value<Currency>().Raw());
        // A result that begins with the decimal point gets its zero back: ".5" becomes "0.5" and
        // "-.5" becomes "-0.5".
        if (t.startsWith(u'.')) t.prepend(u'0');
        else if (t.startsWith(QStringLiteral("-."))) t.insert(1, u'0');
        return t;
    }
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 prints as
        // 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        break;
    }
    t = v.toString();
    // Dates are stored as yyyy-mm-dd; on paper they read as dd.mm.yyyy.
    static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The length test saves running the expression on most texts; it also excludes a date followed
    // by a line break, which "$" alone would accept. A text such as "2023-02-30" has the right
    // shape but is no valid date, and is printed unchanged.
    if (t.size() == 10 && data.match(t).hasMatch()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) return d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    // A line break inside a value would break the fixed-width lines.
    for (QChar &c : t)
        if (c.unicode() < 0x20) c = u' ';
    return t;
}

qint64 SablonListare::NumarCamp(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return 0;
    double d = 0;
    const int id = v.metaType().id();
    if (id == qMetaTypeId<Currency>()) {
        return v.value<Currency>().ToWhole();
    }
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // An unsigned value too large for qint64 counts as 0 instead of turning negative in the
        // cast.
        return u > qulonglong(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        d = v.toDouble();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // The numeric value of the text: the number it begins with ("12abc" is 12).
        d = ValoareNumerica(v.toString());
        break;
    default:
        return 0;
    }
    d = RotunjestePar(d);
    // Beyond what a whole number holds the value counts 0, as a non-numeric one.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return qint64(d);
}

QString SablonListare::PiesaNumar(const QString &text, int aliniere, int latime)
{
    if (aliniere < 0 || aliniere > 2 || latime <= 0) return {};
    QString t = text;
    // A number is never shortened, as a cut one would read as another amount. A leading blank is
    // given up first: " 1234" in 4 characters prints "1234". If the text is still too long,
    // asterisks fill the width, so " 12345" in 4 characters prints "****".
    if (t.size() > latime && t.startsWith(u' ')) t.remove(0, 1);
    if (t.size() > latime) return QString(latime, u'*');
    return AliniazaText(quint8(aliniere), t, qint16(latime));
}
