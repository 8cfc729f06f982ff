/*
 * Fills fixed-width text templates and cuts them into parts that can be repeated. Taie yields five
 * parts, Umple replaces the placeholders of any text given to it, and Asambleza joins the parts
 * with the finished copies. Campuri first gathers its values through Pune; Umple then walks the
 * text line by line, while UmpleLinie fills one line and hands back the pieces of names that did
 * not fit, which Umple writes as further lines. Filling changes nothing in Campuri, so one set of
 * values can serve many copies. A number too long for its field leaves Umple as an exception,
 * without a partial text.
 */
#include "documents/SablonText.h"

#include "foundation/Rutine.h"

#include <algorithm>

namespace SablonText {

bool AreJeton(const QString &sablon) { return sablon.contains(JetonSubsol, Qt::CaseInsensitive); }

QString MesajFaraJeton(const QString &caleSablon)
{
    return QStringLiteral("Fisierul ") + caleSablon + QStringLiteral(" nu contine textul ") + JetonSubsol +
           QStringLiteral(".\r\nCorectati si incercati din nou!");
}

// Both containers must change together: UmpleLinie takes a name from m_dupaInitiala and
// dereferences its entry in m_valori without a check. An empty name has no first character to file
// it under, hence the early return.
void Campuri::Pune(const QString &camp, const Valoare &v)
{
    // A placeholder given twice keeps its first value, as when replaced one after the other.
    if (camp.isEmpty() || m_valori.contains(camp)) return;
    m_valori.insert(camp, v);
    QStringList &l = m_dupaInitiala[camp.front()];
    // The new name goes behind those at least as long. With "AB" and "ABC" both given, the text
    // "ABC" is thus tried as "ABC" first; the other order would take "AB" and leave a stray "C".
    qsizetype i = 0;
    while (i < l.size() && l[i].size() >= camp.size()) ++i;
    l.insert(i, camp);
}

// With Fix false the value gets no padding, no cleaning of control characters and no match for a
// widened placeholder.
void Campuri::Liber(const QString &camp, const QString &valoare) { Pune(camp, {valoare, false, 0}); }

void Campuri::Fix(const QString &camp, const QString &valoare, quint8 aliniere) { Pune(camp, {FaraControl(valoare), true, aliniere}); }

void Campuri::Nume(const QString &camp, const QString &valoare, quint8 aliniere)
{
    // Cleaning swaps one character for one blank, so the length later compared with the field is
    // the length printed.
    Valoare v{FaraControl(valoare), true, aliniere};
    v.Nume = true;
    Pune(camp, v);
}

void Campuri::Numar(const QString &camp, const QString &valoare, quint8 aliniere)
{
    // The braces fill Valoare by member order (Text, Fix, Aliniere, Numar), so reordering that
    // struct would change what these flags mean.
    Pune(camp, {FaraControl(valoare), true, aliniere, true});
}

QString MesajCampIngust(const QString &caleSablon, const CampIngust &c)
{
    return QStringLiteral("Documentul nu a fost listat: in sablonul ") + caleSablon + QStringLiteral(" campul ") + c.Camp +
           QStringLiteral(" are ") + QString::number(c.Camp.size()) + QStringLiteral(" caractere si nu cuprinde valoarea ") +
           c.Valoare + QStringLiteral(".\r\nLargiti campul in sablon (adaugati litere x inainte de ultimul #) si listati din nou.");
}

void Campuri::Adauga(const Campuri &alte)
{
    for (auto it = alte.m_valori.constBegin(); it != alte.m_valori.constEnd(); ++it) Pune(it.key(), it.value());
}

// An exact match is tried first, then the widened form. For "#Judet#" baza is 6; on "#Judetxxx#" j
// stops at 9, on the closing "#", and the result is a width of 10. Without that closing "#" the
// result is 0 and the text stays as written.
qsizetype Campuri::Potrivire(QStringView t, qsizetype poz, const QString &camp, const Valoare &v) const
{
    const QStringView rest = t.mid(poz);
    if (rest.startsWith(camp)) return camp.size();
    // "#Name#" widened: "#Name" followed by "x" letters and the closing "#".
    if (!v.Fix || camp.size() < 3 || !camp.startsWith(u'#') || !camp.endsWith(u'#')) return 0;
    const qsizetype baza = camp.size() - 1;
    if (!rest.startsWith(QStringView(camp).left(baza))) return 0;
    qsizetype j = baza;
    while (j < rest.size() && rest[j] == u'x') ++j;
    return j > baza && j < rest.size() && rest[j] == u'#' ? j + 1 : 0;
}

QString Campuri::UmpleLinie(QStringView t, std::vector<Continuare> &continuari) const
{
    QString r;
    r.reserve(t.size() + t.size() / 4);
    qsizetype copiat = 0;  // text before this position is in r
    qsizetype i = 0;
    while (i < t.size()) {
        const auto it = m_dupaInitiala.constFind(t[i]);
        const Valoare *gasit = nullptr;
        qsizetype lungime = 0;
        if (it != m_dupaInitiala.constEnd())
            for (const QString &camp : *it) {
                const Valoare &v = *m_valori.constFind(camp);
                if ((lungime = Potrivire(t, i, camp, v)) > 0) {
                    gasit = &v;
                    break;
                }
            }
        if (!gasit) {
            ++i;
            continue;
        }
        // The width is the one the template writes: "1234.50" has 7 characters, so it throws in
        // "#Tot#" (5) but fits "#Totxx#" (7).
        if (gasit->Numar && gasit->Text.size() > lungime) throw CampIngust{t.mid(i, lungime).toString(), gasit->Text};
        r.append(t.mid(copiat, i - copiat));
        // The width is passed on as a qint16; without the cap a longer field would wrap to a
        // wrong, possibly negative, number.
        const qint16 latime = qint16(std::min<qsizetype>(lungime, 32767));
        if (gasit->Nume && gasit->Text.size() > lungime) {
            QStringList bucati = Rupe(gasit->Text, lungime);
            // Measured in the filled line, not in the template, because free-length values earlier
            // on the line may have shifted the field.
            const qsizetype coloana = r.size();
            // Every piece starts at the field's left edge, so the name reads down one column.
            r.append(AliniazaText(Aliniere::Stanga, bucati.takeFirst(), latime));
            continuari.push_back({coloana, lungime, Aliniere::Stanga, bucati});
        } else {
            r.append(gasit->Fix ? AliniazaText(gasit->Aliniere, gasit->Text, latime) : gasit->Text);
        }
        i += lungime;
        copiat = i;
    }
    r.append(t.mid(copiat));
    return r;
}

QString Campuri::Umple(const QString &text) const
{
    if (m_valori.isEmpty()) return text;
    QString r;
    r.reserve(text.size() + text.size() / 4);
    const QStringView t(text);
    qsizetype inceput = 0;
    while (inceput < t.size()) {
        // One line and its ending (CR LF, LF or none at the end).
        qsizetype sfarsit = t.indexOf(u'\n', inceput);
        qsizetype capat = sfarsit < 0 ? t.size() : sfarsit;
        if (capat > inceput && t[capat - 1] == u'\r') --capat;
        const qsizetype urmator = sfarsit < 0 ? t.size() : sfarsit + 1;
        QStringView terminatie = t.mid(capat, urmator - capat);

        std::vector<Continuare> continuari;
        r.append(UmpleLinie(t.mid(inceput, capat - inceput), continuari));
        r.append(terminatie);
        qsizetype randuri = 0;
        // The longest name decides the number of extra lines: names with 2 and 1 pieces left give
        // two, the second holding only the first name.
        for (const Continuare &c : continuari) randuri = std::max(randuri, c.Bucati.size());
        // A part of a template cut at its markers ends in a line whose LF opens the
        // next part: its further lines each take that LF before them and keep the CR.
        // A line without any ending gives its further lines CR LF before them.
        QString inainte, dupa;
        // Example for the lone CR: "Alba Iulia" in a field of 6, in the part "\n#Nume#\r", gives
        // "\nAlba  \r" and then "\nIulia\r", and the LF that opens the next part completes the
        // last ending.
        if (terminatie.isEmpty()) inainte = QStringLiteral("\r\n");
        else if (terminatie == u"\r") inainte = QStringLiteral("\n"), dupa = QStringLiteral("\r");
        else dupa = terminatie.toString();
        for (qsizetype k = 0; k < randuri; ++k) {
            QString linie;
            for (const Continuare &c : continuari) {
                if (k >= c.Bucati.size()) continue;
                // Continuations are stored from left to right, so padding up to the column also
                // bridges a name that has already run out of pieces.
                if (linie.size() < c.Coloana) linie.append(QString(c.Coloana - linie.size(), u' '));
                linie.append(AliniazaText(c.Aliniere, c.Bucati[k], qint16(std::min<qsizetype>(c.Latime, 32767))));
            }
            while (linie.endsWith(u' ')) linie.chop(1);
            r.append(inainte + linie + dupa);
        }
        inceput = urmator;
    }
    return r;
}

QStringList Rupe(const QString &text, qsizetype latime)
{
    // A width under 1 must stop here, since a cut of no characters would never shorten the rest.
    if (latime < 1 || text.size() <= latime) return {text};
    QStringList bucati;
    QStringView rest(text);
    while (rest.size() > latime) {
        // The last blank that leaves a piece narrower than the field: a piece as wide
        // as its field is always a word cut, so the pieces read back one way.
        qsizetype taie = -1;
        // The search starts inside the width, so a blank just past it is not seen: "Gazeta noua"
        // at 6 gives "Gazeta" and " noua", while "Casa de Cultura" at 8 gives "Casa de" and
        // "Cultura".
        for (qsizetype j = latime - 1; j > 0; --j)
            if (rest[j] == u' ') {
                taie = j;
                break;
            }
        qsizetype urmator;
        if (taie < 0) {
            taie = latime;
            urmator = latime;
        } else {
            urmator = taie;
            while (urmator < rest.size() && rest[urmator] == u' ') ++urmator;
            while (taie > 0 && rest[taie - 1] == u' ') --taie;
        }
        if (taie == 0) {
            // Only blanks before the break: the word is cut at the width.
            taie = urmator = latime;
        }
        bucati.append(rest.left(taie).toString());
        rest = rest.mid(urmator);
    }
    // Blanks dropped at the last break can use up the text; no empty piece is added then, which
    // would print as an empty line.
    if (!rest.isEmpty()) bucati.append(rest.toString());
    return bucati;
}

QString FaraControl(QString valoare)
{
    for (QChar &c : valoare) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) c = u' ';
    }
    return valoare;
}

void CampLiber(QString &text, const QString &camp, const QString &valoare)
{
    if (camp.isEmpty()) return;
    qsizetype de = 0;
    // Stepping past the inserted value keeps a value that contains the placeholder from being
    // replaced forever. An empty placeholder would match everywhere, hence the return above.
    while ((de = text.indexOf(camp, de, Qt::CaseSensitive)) >= 0) {
        text.replace(de, camp.size(), valoare);
        de += valoare.size();
    }
}

// The width is that of `camp` as passed; unlike Campuri, this does not recognise a placeholder
// widened with "x".
void CampFix(QString &text, const QString &camp, const QString &valoare, quint8 aliniere)
{
    CampLiber(text, camp, AliniazaText(aliniere, FaraControl(valoare), qint16(camp.size())));
}

std::optional<Parti> Taie(const QString &sablon, QString *eroare)
{
    auto refuza = [&](const QString &m) -> std::optional<Parti> {
        if (eroare) *eroare = m;
        return std::nullopt;
    };
    const QString markeri[4] = {InitRanduri, FinRanduri, InitComisioane, FinComisioane};
    qsizetype poz[4];
    for (int i = 0; i < 4; ++i) {
        poz[i] = sablon.indexOf(markeri[i], 0, Qt::CaseSensitive);
        if (poz[i] < 0) return refuza(QStringLiteral("Sablonul nu contine marcajul \"") + markeri[i] + QStringLiteral("\"."));
    }
    // Each marker takes one character before and one after it with it.
    if (poz[0] < 1)
        return refuza(QStringLiteral("Sablonul incepe cu marcajul \"") + markeri[0] + QStringLiteral("\"."));
    Parti p;
    // On CR LF lines the marker takes the LF before it and the CR after it, so this part ends in
    // CR and the next begins with LF.
    p.Cap = sablon.left(poz[0] - 1);
    for (int i = 1; i < 4; ++i) {
        const qsizetype inceput = poz[i - 1] + markeri[i - 1].size() + 1;
        // Two markers separated by just CR LF give 0, an empty block, which is accepted; a single
        // character between them gives -1 and is refused, as are markers out of order.
        const qsizetype lungime = poz[i] - 1 - inceput;
        if (lungime < 0)
            return refuza(QStringLiteral("Marcajul \"") + markeri[i] + QStringLiteral("\" nu sta pe o linie proprie dupa \"") +
                          markeri[i - 1] + QStringLiteral("\"."));
        QString parte = sablon.mid(inceput, lungime);
        if (i == 1) p.Randuri = parte;
        else if (i == 2) p.Subsol = parte;
        else p.Comisioane = parte;
    }
    const qsizetype coada = poz[3] + markeri[3].size() + 1;
    p.Coada = coada < sablon.size() ? sablon.mid(coada) : QString();
    return p;
}

// No separators are added: each part brings its own half of the CR LF, so the joins stay whole for
// any number of copies, even none.
QString Asambleaza(const Parti &p, const QString &randuri, const QString &comisioane)
{
    return p.Cap + randuri + p.Subsol + comisioane + p.Coada;
}

void PuneSubsol(QString &coada) { CampLiber(coada, JetonSubsol, LinieSubsol); }

} // namespace SablonText
