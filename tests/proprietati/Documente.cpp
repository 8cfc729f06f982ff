// A month's documents and statements as the program renders them (Documente.h).
#include "Documente.h"

#include "documents/AvizText.h"
#include "documents/frmListaActe.h"
#include "finance/FisaLunara.h"
#include "finance/Solduri.h"
#include "finance/SumaRaport.h"
#include "finance/TotaluriLunare.h"
#include "foundation/Cai.h"
#include "foundation/CuArhiva.h"
#include "foundation/Fisiere.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "receiving/PlajaNrActe.h"
#include "receiving/frmNIR.h"
#include "returns/ActRetur.h"
#include "support/DialoguriScriptate.h"

#include <set>

namespace Proprietati {

namespace {

QString ZiDoc(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString Bani(const Currency &c) { return c.ToString(2); }

// What a document told the clerk while it was made, after its text.
struct Spus {
    QStringList Texte;
    // The returned function holds a pointer to this object, so the Spus must stay in place until
    // the document is complete; the callers keep it as a local and read Texte afterwards.
    SpuneDocument Spune()
    {
        return [this](const QString &text, int, const QString &) { Texte << text; };
    }
};
// Text without messages comes back unchanged; "x" with the messages a and b becomes "x", a new
// line and "[told: a | b]".
QString CuMesaje(QString text, const QStringList &mesaje)
{
    if (!mesaje.isEmpty()) text += QStringLiteral("\n[told: ") + mesaje.join(QStringLiteral(" | ")) + u']';
    return text;
}
// The message boxes a window showed while it made a document, taken from the seam.
QStringList MesajeLuate(DialoguriScriptate &dlg)
{
    // Copied before the clear, so each message is handed out once and cannot turn up again under
    // the next document.
    const QStringList t = dlg.TexteMesaje();
    dlg.Mesaje.clear();
    return t;
}

// Gives one line for each day on which something happened, then the month's totals. The day number
// is the index in Zile plus one.
QString FisaText(const FisaLunara::Fisa &f)
{
    QStringList l;
    for (size_t i = 0; i < f.Zile.size(); ++i) {
        const FisaLunara::Zi &z = f.Zile[i];
        // The flags decide, not the amounts: a day with goods worth zero is still listed with a
        // zero, while "-" means that there were none. A skipped day's balance is not shown.
        if (!z.AreMarfa && !z.AreRetur && z.RanduriBani == 0) continue;
        l << QStringLiteral("%1: goods %2, returns %3, paid %4/%5, +/- %6, balance %7")
                 .arg(i + 1)
                 .arg(z.AreMarfa ? Bani(z.Marfa) : QStringLiteral("-"), z.AreRetur ? Bani(z.Retur) : QStringLiteral("-"),
                      Bani(z.SumaIesita), Bani(z.SumaCartele), Bani(z.PlusMinus), Bani(z.Sold));
    }
    // The month's line puts returns after the payments, unlike the day lines, so the arguments
    // follow a different order.
    l << QStringLiteral("month: goods %1, paid %2/%3, returns %4, +/- %5, balance %6")
             .arg(Bani(f.Marfa), Bani(f.SumaIesita), Bani(f.SumaCartele), Bani(f.Retur), Bani(f.PlusMinus), Bani(f.Sold));
    return l.join(u'\n');
}

// The summary of a kind, as its window lists it (the opening balances read as it reads them).
QString Rezumat(BazaDate &bd, int tip, const QDate &luna)
{
    QStringList mesaje;
    // The callback runs while the rows are computed and hands mesaje to each reading of an opening
    // balance, so the messages can be added only once the rows are complete.
    const auto randuri = TotaluriLunare::Randuri(bd, tip, luna, luna.addMonths(1), [&](bool furnizor, qint64 cheie, const QDate &l) {
        return Solduri::CitesteSoldInitial(bd, furnizor ? Solduri::Fel::Furnizor : Solduri::Fel::Punct, cheie, l, mesaje);
    });
    const auto text = [](const Currency &c) { return TextSumaRaport(c); };
    QStringList l;
    for (const auto &r : randuri) l << TotaluriLunare::CampuriRand(r, text);
    QStringList total;
    for (const Currency &c : TotaluriLunare::Totaluri(randuri)) total << TextSumaRaport(c);
    l << QStringLiteral("TOTAL\t") + total.join(u'\t');
    return CuMesaje(l.join(u'\n'), mesaje);
}

struct TipPunct {
    qint32 TipActID = 0;
    qint32 MesajID = 0;
};
// A kind with no row gives zeros in both fields instead of an error, and the callers carry on with
// those.
TipPunct CitesteTipPunct(BazaDate &bd, qint64 tip)
{
    TipPunct t;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TipActID, MesajID FROM TipPuncte WHERE TipPunctID = ?"), {tip});
    if (!rs.Eof()) {
        t.TipActID = qint32(rs.Long(QStringLiteral("TipActID")));
        t.MesajID = qint32(rs.Long(QStringLiteral("MesajID")));
    }
    return t;
}
AvizText::Punct PunctAviz(BazaDate &bd, qint64 id)
{
    return AvizText::PunctDin(bd.OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {id}));
}

// A point's text delivery note on a sheet, from its kind's template.
QString Aviz(BazaDate &bd, qint64 punct, qint64 tipPunct, qint64 desfasurator, const QDate &data)
{
    // The kind leads to the template in two steps: its TipActID picks the template, and its
    // MesajID goes on to the text itself.
    const TipPunct tip = CitesteTipPunct(bd, tipPunct);
    const PlajaNrActe::Sablon s = PlajaNrActe::SablonTip(bd, tip.TipActID);
    // A missing template becomes the document's text, so the entry still exists and a template
    // that appears or vanishes later shows as a difference.
    if (!s.Gasit || s.DenFisier.isEmpty()) return QStringLiteral("<no template>");
    const QString cale = Cai::SubBD(s.DenFisier);
    Spus spus;
    const AvizText::Rezultat r =
        AvizText::CompleteazaAviz(bd, Fisiere::CitesteText(cale), data, PunctAviz(bd, punct), qint32(desfasurator), tip.MesajID, cale,
                                  spus.Spune());
    // What was told is kept even when no note was produced, since it may be the only trace of why.
    return CuMesaje(r.Produs ? r.Text : QStringLiteral("<no note>"), spus.Texte);
}

// A point's return note (form 2) or return form (3) of a request date.
QString ActDeRetur(BazaDate &bd, qint64 punct, qint64 tipPunct, const QDate &data, quint8 forma)
{
    const TipPunct tip = CitesteTipPunct(bd, tipPunct);
    // The return template is looked up by form and by the point's kind itself, not by TipActID as
    // for delivery notes; only MesajID is used from tip.
    const PlajaNrActe::Sablon s = PlajaNrActe::SablonRetur(bd, forma, int(tipPunct));
    if (!s.Gasit || s.DenFisier.isEmpty()) return QStringLiteral("<no template>");
    const QString cale = Cai::SubBD(s.DenFisier);
    Spus spus;
    const AvizText::Rezultat r =
        ActRetur::CompleteazaActRetur(bd, Fisiere::CitesteText(cale), data, PunctAviz(bd, punct), forma, tip.MesajID, spus.Spune(), cale);
    return CuMesaje(r.Produs ? r.Text : QStringLiteral("<no note>"), spus.Texte);
}

QString TextGrid(const Grid &g)
{
    QStringList l;
    for (int r = 0; r < g.Randuri(); ++r) {
        QStringList c;
        for (int k = 0; k < g.Coloane(); ++k) c << g.Text(r, k);
        l << c.join(u'|');
    }
    return l.join(u'\n');
}

// A saved goods-received note as its window lays it out.
QString NIR(DialoguriScriptate &dlg, qint64 nirID)
{
    frmNIR w;
    // The kind of form and the note's id are set before Form_Load, which is the only step between
    // them and reading the grid. Each note gets a fresh window, so nothing carries over from the
    // previous one.
    w.TipForm = 1;
    w.NirID = qint32(nirID);
    w.Form_Load();
    return CuMesaje(TextGrid(*w.Grid), MesajeLuate(dlg));
}

// Columns count from 0, so the default of -1 leaves none out. With columns a, b, c and faraColoana
// 1 the result is "a|c".
QString RandLista(ListView &v, int i, int faraColoana = -1)
{
    QStringList c;
    for (int k = 0; k < v.ColumnCount(); ++k)
        if (k != faraColoana) c << v.Item(i).SubItem(k);
    return c.join(u'|');
}

} // namespace

// The documents list of the month (kind 1 goods-received notes, 2 delivery notes): one
// entry per note, the note's row and its lines.
void CititorDocumente::Lista(quint8 tip, const QDate &luna, Documente &d)
{
    // A reference to the slot, so the window made below stays in m_liste and is reused for the
    // following months. tip must be 1 or 2, as it is turned into an index by taking one away.
    std::unique_ptr<frmListaActe> &fereastra = m_liste[tip - 1];
    if (!fereastra) {
        fereastra = std::make_unique<frmListaActe>();
        fereastra->Tip = tip;
        fereastra->Form_Load();
    }
    frmListaActe &w = *fereastra;
    w.datInit->SetData(luna);
    // The window takes the last day itself, not the first day after: for 01.02.2024 this is
    // 29.02.2024. It holds only if luna is the first of a month.
    w.datEnd->SetData(luna.addMonths(1).addDays(-1));
    w.cmdCauta_Click();
    // Taken before the notes are walked, so that messages from the search go to the list's own
    // entry and not to the first note's.
    const QStringList mesaje = MesajeLuate(m_dlg);
    // The delivery notes' "Facturat": a mark a later invoice sets, no figure of the note.
    int facturat = -1;
    // The column is found by its caption, not its position; if it is absent, facturat stays -1 and
    // the whole row is kept.
    for (int k = 0; k < w.lvwActe->ColumnCount(); ++k)
        if (w.lvwActe->ColumnText(k) == u"Facturat" && tip == 2) facturat = k;
    const QString fel = tip == 1 ? QStringLiteral("goods-received notes") : QStringLiteral("delivery notes");
    // A month that lists notes without any message gets no entry of its own here, only one for
    // each note.
    if (!mesaje.isEmpty() || w.lvwActe->Count() == 0)
        d[QStringLiteral("documents list of %1, %2").arg(fel, luna.toString(QStringLiteral("MM.yyyy")))] =
            CuMesaje(QStringLiteral("%1 listed").arg(w.lvwActe->Count()), mesaje);
    for (int i = 0; i < w.lvwActe->Count(); ++i) {
        // The details follow the selected row, so the selection and the refresh must both come
        // before lvwDetalii is read.
        w.lvwActe->Select(i);
        w.ReimprospateazaDetalii();
        QStringList l{RandLista(*w.lvwActe, i, facturat)};
        for (int j = 0; j < w.lvwDetalii->Count(); ++j) l << QStringLiteral("  ") + RandLista(*w.lvwDetalii, j);
        d[QStringLiteral("documents list of %1, %2, note %3").arg(fel, luna.toString(QStringLiteral("MM.yyyy")), w.lvwActe->Item(i).Text())] =
            CuMesaje(l.join(u'\n'), MesajeLuate(m_dlg));
    }
}

// Renders everything for one month into d, whose keys name the document and its date, month or
// number. luna must be the first day of the month. Each query is read to its end into a vector
// before its documents are made, so the rendering, which uses the database too, does not run
// inside a row callback.
void CititorDocumente::Luna(const QDate &luna, Documente &d)
{
    BazaDate &bd = BazaDate::Curenta();
    const QDate urmatoarea = luna.addMonths(1);
    const QString lunaText = luna.toString(QStringLiteral("MM.yyyy"));
    // The monthly sheets.
    std::vector<std::pair<bool, qint64>> parteneri;
    // The leading 0 or 1 tells points from suppliers, so a point and a supplier with the same id
    // remain two partners.
    bd.Parcurge(QStringLiteral("SELECT 0, PunctID FROM PuncteLucru UNION ALL SELECT 1, FurnizorID FROM Furnizori ORDER BY 1, 2"), {},
                [&](const RandCitit &r) { parteneri.push_back({r.Long(0) != 0, r.Long(1)}); });
    for (const auto &[furnizor, cheie] : parteneri)
        d[QStringLiteral("monthly sheet of %1 %2, %3").arg(furnizor ? QStringLiteral("supplier") : QStringLiteral("point")).arg(cheie).arg(lunaText)] =
            FisaText(FisaLunara::Calculeaza(bd, furnizor, cheie, luna));
    // The summaries.
    static const char *const kRezumate[] = {"", "collections", "payments", "points'", "clients'", "suppliers'"};
    // kRezumate has a filler at index 0 so that tip can index it directly: tip 1 gives the key
    // "collections summary, 03.2024".
    for (int tip = 1; tip <= 5; ++tip)
        d[QStringLiteral("%1 summary, %2").arg(QLatin1String(kRezumate[tip]), lunaText)] = Rezumat(bd, tip, luna);
    // The delivery notes of the month's sheets.
    struct Nota {
        qint64 Punct, Tip, Desfasurator;
        QDate Data;
    };
    std::vector<Nota> note;
    // DISTINCT folds the many rows of a note into one entry for each point, sheet and date. The
    // upper bound is the first of the next month and is excluded, so the last day counts whole.
    bd.Parcurge(QStringLiteral("SELECT DISTINCT A.PunctID, P.Tip, A.DesfasuratorID, A.Data FROM ActeIesiri A "
                               "JOIN PuncteLucru P ON P.PunctID = A.PunctID WHERE A.Data >= ? AND A.Data < ? ORDER BY 4, 3, 1"),
                {luna, urmatoarea},
                [&](const RandCitit &r) { note.push_back({r.Long(0), r.Long(1), r.Long(2), r.Date(3)}); });
    for (const Nota &n : note)
        d[QStringLiteral("delivery note of point %1, sheet %2 of %3").arg(n.Punct).arg(n.Desfasurator).arg(ZiDoc(n.Data))] =
            Aviz(bd, n.Punct, n.Tip, n.Desfasurator, n.Data);
    // The return notes and forms of the month's requests.
    std::vector<Nota> retur;
    // The constant 0 stands where the other query has the sheet, which keeps the date at index 3.
    // The numbered marks ?1 and ?2 tie the inserted fragment to the two dates by number, even if
    // it repeats them.
    bd.Parcurge(QStringLiteral("SELECT DISTINCT R.PunctID, P.Tip, 0, R.DataCerere FROM %1 R JOIN PuncteLucru P ON P.PunctID = R.PunctID "
                               "ORDER BY 4, 1")
                    .arg(CuArhiva::Randuri(QStringLiteral("ReturIesiri"), QStringLiteral("PunctID, DataCerere"),
                                           QStringLiteral("DataCerere >= ?1 AND DataCerere < ?2"))),
                {luna, urmatoarea}, [&](const RandCitit &r) { retur.push_back({r.Long(0), r.Long(1), 0, r.Date(3)}); });
    // Each request date of a point yields two entries, form 2 as "note" and form 3 as "form",
    // under separate keys.
    for (const Nota &n : retur)
        for (quint8 forma : {quint8(2), quint8(3)})
            d[QStringLiteral("return %1 of point %2, request %3").arg(forma == 2 ? QStringLiteral("note") : QStringLiteral("form")).arg(n.Punct).arg(ZiDoc(n.Data))] =
                ActDeRetur(bd, n.Punct, n.Tip, n.Data, forma);
    // The goods-received notes.
    std::vector<qint64> niruri;
    bd.Parcurge(QStringLiteral("SELECT NIRID FROM Niruri WHERE DataNIR >= ? AND DataNIR < ? ORDER BY 1"), {luna, urmatoarea},
                [&](const RandCitit &r) { niruri.push_back(r.Long(0)); });
    for (qint64 id : niruri) d[QStringLiteral("goods-received note %1").arg(id)] = NIR(m_dlg, id);
    // The documents list.
    Lista(1, luna, d);
    Lista(2, luna, d);
}

CititorDocumente::CititorDocumente(DialoguriScriptate &dlg) : m_dlg(dlg) {}
// Defaulted here, where frmListaActe is a complete type, because the unique_ptr elements of
// m_liste need it to delete their windows.
CititorDocumente::~CititorDocumente() = default;

// Covers the month of de up to, but not including, the month of panaLa; the days themselves do not
// matter. From 15.01.2024 to 10.03.2024 it renders January and February, and with both dates in
// one month the result is empty.
Documente CititorDocumente::Lunile(const QDate &de, const QDate &panaLa)
{
    Documente d;
    const QDate sfarsit(panaLa.year(), panaLa.month(), 1);
    // Messages already recorded are set aside so they are not attributed to the first document,
    // and put back at the end so the caller finds its own list as it was.
    const std::vector<MesajInregistrat> inainte = m_dlg.Mesaje;
    m_dlg.Mesaje.clear();
    for (QDate luna(de.year(), de.month(), 1); luna < sfarsit; luna = luna.addMonths(1)) Luna(luna, d);
    m_dlg.Mesaje = inainte;
    return d;
}

QStringList Diferente(const Documente &inainte, const Documente &acum)
{
    QStringList l;
    const auto text = [](const Documente &d, const QString &cheie) {
        const auto it = d.find(cheie);
        return it == d.end() ? QStringLiteral("<none>") : it->second;
    };
    // Keys from both sides go into one set, so a shared key is compared once and the lines come
    // out in key order.
    std::set<QString> chei;
    for (const auto &[k, v] : inainte) chei.insert(k);
    for (const auto &[k, v] : acum) chei.insert(k);
    for (const QString &k : chei) {
        const QString a = text(inainte, k), b = text(acum, k);
        // All three values are filled in by one arg call, so a "%1" inside a document's text is
        // not taken for a place to fill.
        if (a != b) l << QStringLiteral("%1: [%2] now [%3]").arg(k, a, b);
    }
    return l;
}

} // namespace Proprietati
