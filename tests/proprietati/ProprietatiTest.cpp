// What was returned, sent back, invoiced, printed or archived stays so, whatever a clerk
// does afterwards: seeded random sequences of a distributor's operations on a small
// fixture (Proprietati.h), each through the windows' own classes or their rules, as a
// clerk drives them (a window's refusal is a step that did nothing; its questions are
// answered through the scripted seam), and after every step the rules below checked
// from the stored rows, working and archive tables alike, and from the documents as the
// program renders them:
//   - per point and issue, copies returned <= copies delivered;
//   - per issue, copies sent back to the supplier <= copies the points returned;
//   - a client invoice's stored total is its notes' lines, a return invoice's its
//     return notes' lines;
//   - nothing sent back (its issue, or fewer copies), invoiced (a note's lines, a
//     return note's lines) or archived changes in a later step (the supplier-return
//     correction, mode 12, may change what it sent);
//   - a saved invoice's reprint (client or return invoice, through the viewer) is the
//     page it printed when it was saved, whatever the receipt lines, "Modificare Pret",
//     the archiving or the fiscal history did since;
//   - history stays: every document and statement of a month before the step's day
//     (delivery notes, return notes and forms, goods-received notes, the documents list,
//     every partner's monthly sheet, the summaries of every kind: Documente.h) reads the
//     same after the step as before it. A step that would change one is refused, with a
//     message: the day's work reaches only the open month (the operations that pick an
//     earlier day pick it there), while "Modificare Pret", the issue-number correction,
//     "Transfer intre 2 date", a receipt line added on an invoiced day and the fiscal
//     history reach any day. The clerk closes a month's days ("Inchidere Data") once the
//     world's day enters the next month, or at the month's close, so every month before
//     the step's day is closed;
//   - the archiving changes no document or statement of any month, the current one too;
//   - an operation refused says why: a correction that did not happen told the clerk;
//   - no copy left in the depot is archived: an issue's archived rows hold no stock,
//     unless every receipt line of the issue went back to the supplier (a line sent
//     back closes the copies left on it);
//   - the stored stock is the stock its rows give, and no issue's stock, stored or
//     given by its rows, is below zero;
//   - a sheet save changes only the lines of the cells that changed (typed, or filled
//     by the window and never saved): every other delivery line reads as before;
//   - a sheet whose checks passed before a receipt line it delivers was repriced
//     passes them after it.
//
// The world starts late in February, so that most sequences work on into March with
// February behind them; the month's close ends the month and opens the next.
//
// One driver, one table of operations. ZARN_SECVENTE sets how many sequences run
// (default 200), ZARN_PASI their length (default 18), ZARN_SAMANTA runs the one
// sequence of that seed (a failure prints its seed and its steps, to replay it);
// ZARN_ARATA prints every step as it runs.
#include "Documente.h"
#include "Proprietati.h"

#include "distribution/Comanda.h"
#include "foundation/DateInchise.h"
#include "mainwindow/frmInfo.h"
#include "distribution/FoaieGrid.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/frmDesfAdd.h"
#include "distribution/frmTransferData.h"
#include "distribution/RandDesfasurator.h"
#include "distribution/frmDesfasurator.h"
#include "documents/FereastraMesaje.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/FacturaSalvata.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmListaFacturiCl.h"
#include "documents/frmPrintFact.h"
#include "documents/frmPrintFactura.h"
#include "foundation/Fisiere.h"
#include "foundation/frmModificare.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "foundation/StocPublicatii.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/frmArhivare.h"
#include "partners/FereastraIstoricFiscal.h"
#include "partners/frmPLucru.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/Grid.h"
#include "platform/ImprimantaText.h"
#include "platform/ListView.h"
#include "platform/Tiparire.h"
#include "publications/frmCorectNr.h"
#include "publications/frmPublicatii.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "receiving/frmNIR.h"
#include "returns/CerereRetur.h"
#include "returns/FacturaRetur.h"
#include "returns/ModuriRetur.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmFacturiRetur.h"
#include "returns/frmListaFacturiRetur.h"
#include "returns/frmRetur.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <QComboBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

using namespace Proprietati;

namespace {

// ---------------------------------------------------------------------------
// One sequence's world: a fresh database with the fixture, the scripted seams, the
// main window's stand-in, the day and the random source.

// The fixture's database, made once; each sequence works on a copy of it.
const QString &FisierFixtura()
{
    static QTemporaryDir dosar;
    static const QString cale = [] {
        const QString c = dosar.filePath(QStringLiteral("Zarn2000.db"));
        auto bd = BazaDate::CreeazaDinScript(c, SchemaLivrata());
        ScrieFixtura(*bd);
        return c;
    }();
    return cale;
}

// A copy of the fixture's database as the program's connection, in a folder that is
// also the program's folder (as BazaTest makes it).
class BazaCopiata {
public:
    BazaCopiata()
    {
        QFile::copy(FisierFixtura(), m_dir.filePath(QStringLiteral("Zarn2000.db")));
        m_bd = BazaDate::Deschide(m_dir.filePath(QStringLiteral("Zarn2000.db")));
        // A throw-away copy: no wait for the disk at each commit.
        m_bd->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        BazaDate::SetCurenta(m_bd.get());
        Globale::CaleBD = m_dir.path();
        Globale::NumeBD = QStringLiteral("Zarn2000.db");
        Cai::SetDosarProgram(m_dir.path());
        CopiazaSabloaneProgram(m_dir.path());
        // The text templates of the notes, as the data folder holds them.
        CopiazaSabloaneDate(Cai::SubBD(QString()));
    }
    ~BazaCopiata()
    {
        if (BazaDate::AreCurenta() && &BazaDate::Curenta() == m_bd.get()) BazaDate::SetCurenta(nullptr);
        m_bd.reset();
        Cai::SetDosarProgram({});
    }
    BazaDate &bd() { return *m_bd; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BazaDate> m_bd;
};

struct Lume {
    explicit Lume(quint64 samanta) : Aleator(samanta)
    {
        Tiparire.DeseneazaImagini = false;
        Zi = Inceput;
    }
    // The world's first day: a Monday late in February.
    static inline const QDate Inceput = QDate(2027, 2, 22);
    struct Setari {
        Setari()
        {
            Globale::Reseteaza();
            IncarcaNumeLuna();
        }
    } SetariImplicite;
    BazaCopiata Baza;
    BazaDate &bd() { return Baza.bd(); }
    DialoguriScriptate Dlg;
    CititorDocumente Cititor{Dlg};
    FereastraPrincipalaSimpla Principala;
    ImprimantaTextInregistrata ImprimantaText;
    TiparireInregistrata Tiparire;
    std::mt19937_64 Aleator;
    QDate Zi;
    bool PoateSchimbaTrimise = false; // the step corrects a supplier return (mode 12)
    bool Toate = false;               // the month's close: every row offered is taken
    // Each saved invoice's page as the viewer showed it right after the save.
    std::map<qint64, QString> PaginiLaSalvare;
    // The reprints through the invoice list that differed from that page, in this step.
    QStringList RetiparitDiferit;
    // The documents and statements that read otherwise after this step's archiving than
    // before it.
    QStringList CifreSchimbate;
    // The corrections of this step that did not happen and told the clerk nothing.
    QStringList RefuzuriTacute;
    // The delivery lines a sheet save of this step changed outside the cells that changed.
    QStringList LiniiAtinse;
    // The sheets whose checks passed before this step's repricing and fail after it.
    QStringList FoiBlocate;
    // The documents and statements of the months before the step's day that read
    // otherwise after the step than before it.
    QStringList IstoricSchimbat;
    QDate LunaIstoric; // the first day of the step's month: the history is what came before
    QString SablonFactura;  // the viewer's template, read once

    // The first day of the open month: the day's work reaches no day before it.
    QDate LunaDeschisa() const { return QDate(Zi.year(), Zi.month(), 1); }

    int Intre(int a, int b) { return a >= b ? a : std::uniform_int_distribution<int>(a, b)(Aleator); }
    bool Sansa(int procente) { return Intre(1, 100) <= procente; }
    template <class T>
    const T &Unul(const std::vector<T> &v) { return v[size_t(Intre(0, int(v.size()) - 1))]; }
    QString Mesaje() const { return Dlg.TexteMesaje().join(QStringLiteral(" | ")); }
    std::vector<qint64> Chei(const QString &sql, const QVariantList &p = {})
    {
        std::vector<qint64> v;
        bd().Parcurge(sql, p, [&](const RandCitit &r) { v.push_back(r.Long(0)); });
        return v;
    }
    std::vector<QDate> Date(const QString &sql, const QVariantList &p = {})
    {
        std::vector<QDate> v;
        for (Recordset rs = bd().OpenRecordset(sql, p); !rs.Eof(); rs.MoveNext()) v.push_back(VarDate(rs.Field(0)));
        return v;
    }
    qint64 Numar(const QString &sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(sql, p)); }
};

QString D(const QDate &d) { return d.toString(QStringLiteral("dd.MM")); }

// ---------------------------------------------------------------------------
// The operations. Each returns what it did, as a line of the replay ("" when it found
// nothing to do); what a window refused is said in the line.

void RetineFactura(Lume &l, frmFacturiCl &w);

// Types `text` into a cell as the clerk does; a refusal is said.
QString Tasteaza(Grid &g, int r, int c, const QString &text)
{
    return g.SimuleazaScriere(r, c, text) ? text : text + QStringLiteral(" refused");
}

// What the clerk was told in this step, but the confirmations asked before every save
// or delete ("Sigur doriti sa ...").
QString Spuse(Lume &l)
{
    QStringList t;
    for (const MesajInregistrat &m : l.Dlg.Mesaje)
        if (!m.Text.startsWith(QStringLiteral("Sigur doriti sa "))) t << m.Text;
    return t.join(QStringLiteral(" | "));
}
// The end of a correction's line: nothing when it was made, else what the clerk was told;
// a correction that did not happen and told nothing is kept for the rule.
QString Urmare(Lume &l, bool facut, const QString &text)
{
    if (facut) return {};
    const QString spus = Spuse(l);
    if (spus.isEmpty()) {
        l.RefuzuriTacute << text;
        return QStringLiteral(" (not done, nothing told)");
    }
    return QStringLiteral(" (refused: ") + spus + u')';
}

// An estimated receipt of the weeklies on the day, quantities typed.
QString Receptie(Lume &l)
{
    using namespace AnteReceptie;
    if (l.Numar(QStringLiteral("SELECT COUNT(*) FROM Receptii WHERE Data = ?"), {l.Zi}) > 0) return {};
    FereastraPrincipalaSimpla &f = l.Principala;
    f.Creare = 1;
    f.TipDesfasurator = TipReviste;
    f.ReceptieID = 0;
    f.DataDeTransmis = QDate();
    auto w = std::make_unique<frmAnteReceptie>();
    w->Principala = &f;
    w->Azi = l.Zi;
    w->Incarca();
    Grid &g = *w->Grid;
    QStringList ce;
    for (int r = g.Randuri() - 1; r >= PrimulRand; --r) {
        if (g.Randuri() - PrimulRand > 1 && l.Sansa(25)) {
            g.SetCelulaCurenta(r, ColNr);
            l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
            w->cmdRemoveItemFlex->click();
            continue;
        }
        // Often as many copies as the points' standing orders give out, so that an issue
        // can be sold out, returned, sent back, invoiced and archived whole.
        const qint64 comandat = l.Numar(QStringLiteral("SELECT IFNULL(SUM(Cantitate), 0) FROM Comanda WHERE PublicatieID = ? "
                                                       "AND PunctID <> 0"),
                                        {g.Text(r, ColPublicatieID).toLongLong()});
        const qint64 cantitate = comandat > 0 && l.Sansa(40) ? comandat : l.Intre(8, 30);
        ce << QStringLiteral("%1 nr %2 x%3").arg(g.Text(r, ColPublicatie), g.Text(r, ColNr),
                                                 Tasteaza(g, r, ColCantitate, QString::number(cantitate)));
    }
    if (g.Randuri() <= PrimulRand) return {};
    w->txtNrRecept->setText(QStringLiteral("R") + l.Zi.toString(QStringLiteral("MMdd")));
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave->click();
    const bool salvat = w->ReceptieID != 0;
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    return QStringLiteral("receipt %1: %2%3").arg(D(l.Zi), ce.join(QStringLiteral(", ")),
                                                  salvat ? QString() : QStringLiteral(" (refused: ") + l.Mesaje() + u')');
}

void InchideReceptie(Lume &l, frmAnteReceptie &w)
{
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.close();
    l.Dlg.RaspunsuriMsg.clear();
}
// A saved estimated receipt opened again (receipt `id`); null when it shows no line.
std::unique_ptr<frmAnteReceptie> DeschideReceptie(Lume &l, qint64 id)
{
    FereastraPrincipalaSimpla &f = l.Principala;
    f.Creare = 2;
    f.TipDesfasurator = TipReviste;
    f.ReceptieID = qint32(id);
    f.DataDeTransmis = VarDate(l.bd().Scalar(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = ?"), {id}));
    auto w = std::make_unique<frmAnteReceptie>();
    w->Principala = &f;
    w->Incarca();
    if (w->Grid->Randuri() > AnteReceptie::PrimulRand) return w;
    InchideReceptie(l, *w);
    return nullptr;
}
// A saved receipt opened again: a row's issue number or quantity retyped.
QString CorectareReceptie(Lume &l)
{
    using namespace AnteReceptie;
    const std::vector<qint64> receptii =
        l.Chei(QStringLiteral("SELECT ReceptieID FROM Receptii WHERE Data >= ? ORDER BY 1"), {l.LunaDeschisa()});
    if (receptii.empty()) return {};
    const qint64 id = l.Unul(receptii);
    auto w = DeschideReceptie(l, id);
    if (!w) return {};
    Grid &g = *w->Grid;
    // Often a row whose issue went out on other days too (from stock).
    std::vector<int> dinStoc;
    for (int k = PrimulRand; k < g.Randuri(); ++k)
        if (l.Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie D JOIN PunctPublicatie L ON L.PublicatieID = D.PublicatieID "
                                   "AND L.Nr = D.Nr AND L.Nr2 = D.Nr2 AND L.Data <> D.Data WHERE D.IntrariID = ?"),
                    {g.Tag(k, ColPublicatieID).toLongLong()}) > 0)
            dinStoc.push_back(k);
    const int r = !dinStoc.empty() && l.Sansa(50) ? l.Unul(dinStoc) : l.Intre(PrimulRand, g.Randuri() - 1);
    QString text = QStringLiteral("receipt %1 corrected: %2 nr %3").arg(D(l.Principala.DataDeTransmis), g.Text(r, ColPublicatie), g.Text(r, ColNr));
    const int fel = l.Intre(1, 10);
    if (fel <= 4) {
        const int nr = g.Text(r, ColNr).section(u'/', 0, 0).toInt();
        text += QStringLiteral(" renumbered ") + Tasteaza(g, r, ColNr, QString::number(nr > 1 && l.Sansa(50) ? nr - 1 : nr + 1));
    } else if (fel <= 7) {
        // The price cell: half a leu more or a quarter less.
        const double pret = g.Text(r, ColPret).toDouble();
        const double nou = pret > 1 && l.Sansa(40) ? pret - 0.25 : pret + 0.5;
        text += QStringLiteral(" price ") + g.Text(r, ColPret) + QStringLiteral(" -> ") +
                Tasteaza(g, r, ColPret, QString::number(nou, 'f', 2));
    } else {
        text += QStringLiteral(" quantity ") + g.Text(r, ColCantitate) + QStringLiteral(" -> ");
        text += Tasteaza(g, r, ColCantitate, QString::number(l.Intre(5, 30)));
    }
    // The clerk leaves the cell (its own check) or saves from it (the save's check).
    if (l.Sansa(50)) {
        l.Dlg.Mesaje.clear();
        l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
        g.SimuleazaMutare(r, ColPretAchizitie);
        if (!l.Dlg.Mesaje.empty()) text += QStringLiteral(" (cell: ") + l.Mesaje() + QStringLiteral("; now ") + g.Text(r, ColNr) +
                                           QStringLiteral(" at ") + g.Text(r, ColPret) + u')';
    }
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w->cmdSave->click();
    if (!w->Salvat) text += QStringLiteral(" (not saved: ") + l.Mesaje() + u')';
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    return text;
}

// Every delivery line as stored, by its key and point (older files give several points'
// lines one key): every column's value.
std::map<std::pair<qint64, qint64>, QString> LiniiLivrare(Lume &l)
{
    std::map<std::pair<qint64, qint64>, QString> m;
    l.bd().Parcurge(QStringLiteral("SELECT ID, PunctID, * FROM PunctPublicatie"), {}, [&](const RandCitit &r) {
        QStringList v;
        for (int i = 2; i < r.Coloane(); ++i) v << r.Text(i);
        m[{r.Long(0), r.Long(1)}] = v.join(u'|');
    });
    return m;
}

// After a sheet save: the delivery lines that changed although their cells did not. A
// cell changed when the clerk typed it (`tastate`: data row and point column, from 0) or
// when the window filled it and it held no line yet (a new sheet's standing orders); its
// line is the one its tag named when the sheet was loaded, or names after the save.
void LiniiAtinseDeFoaie(Lume &l, const QString &foaie, const Desfasurator::DescriereFoaie &incarcata,
                        const Desfasurator::DescriereFoaie &salvata, const std::set<std::pair<size_t, size_t>> &tastate,
                        const std::map<std::pair<qint64, qint64>, QString> &inainte)
{
    std::set<std::pair<qint64, qint64>> schimbate;
    for (size_t i = 0; i < incarcata.Randuri.size(); ++i)
        for (size_t j = 0; j < incarcata.Randuri[i].Celule.size() && j < incarcata.Puncte.size(); ++j) {
            const Desfasurator::CelulaFoaie &c = incarcata.Randuri[i].Celule[j];
            if (!tastate.count({i, j}) && !(c.Tag.toLongLong() == 0 && c.Cantitate != 0)) continue;
            const qint64 punct = incarcata.Puncte[j].PunctID;
            schimbate.insert({c.Tag.toLongLong(), punct});
            if (i < salvata.Randuri.size() && j < salvata.Randuri[i].Celule.size())
                schimbate.insert({salvata.Randuri[i].Celule[j].Tag.toLongLong(), punct});
        }
    const auto acum = LiniiLivrare(l);
    const auto text = [](const std::map<std::pair<qint64, qint64>, QString> &m, const std::pair<qint64, qint64> &k) {
        const auto it = m.find(k);
        return it == m.end() ? QStringLiteral("<none>") : it->second;
    };
    std::set<std::pair<qint64, qint64>> chei;
    for (const auto &[k, v] : inainte) chei.insert(k);
    for (const auto &[k, v] : acum) chei.insert(k);
    for (const auto &k : chei) {
        if (schimbate.count(k)) continue;
        const QString a = text(inainte, k), b = text(acum, k);
        if (a != b)
            l.LiniiAtinse << QStringLiteral("%1: delivery line %2 of point %3 [%4] now [%5]").arg(foaie).arg(k.first).arg(k.second).arg(a, b);
    }
}

// A sheet: a new one from a receipt, or a saved one opened again; now and then issues
// added from stock; a few cells typed.
QString Foaie(Lume &l)
{
    using namespace Desfasurator;
    FereastraPrincipalaSimpla &f = l.Principala;
    const std::vector<qint64> foi =
        l.Chei(QStringLiteral("SELECT DesfasuratorID FROM Desfasuratoare WHERE Data >= ? ORDER BY 1"), {l.LunaDeschisa()});
    const std::vector<qint64> receptii = l.Chei(
        QStringLiteral("SELECT ReceptieID FROM Receptii R WHERE R.Data >= ? AND NOT EXISTS (SELECT 1 FROM Desfasuratoare D "
                       "WHERE D.Data = R.Data) ORDER BY 1"),
        {l.LunaDeschisa()});
    QString cum;
    f.Traseu = Traseu;
    if (!receptii.empty() && (foi.empty() || l.Sansa(50))) {
        const qint64 r = l.Unul(receptii);
        f.Creare = 1;
        f.ReceptieID = qint32(r);
        f.DesfasuratorID = 0;
        f.DataDeTransmis = VarDate(l.bd().Scalar(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = ?"), {r}));
        cum = QStringLiteral("new sheet of receipt %1").arg(D(f.DataDeTransmis));
    } else if (!foi.empty()) {
        const qint64 d = l.Unul(foi);
        f.Creare = 2;
        f.ReceptieID = 0;
        f.DesfasuratorID = qint32(d);
        f.DataDeTransmis = VarDate(l.bd().Scalar(QStringLiteral("SELECT Data FROM Desfasuratoare WHERE DesfasuratorID = ?"), {d}));
        cum = QStringLiteral("sheet %1").arg(D(f.DataDeTransmis));
    } else {
        return {};
    }
    auto w = std::make_unique<frmDesfasurator>();
    w->Principala = &f;
    l.Dlg.Mesaje.clear();
    if (!w->Incarca()) {
        l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w->close();
        return cum + QStringLiteral(": not opened (") + l.Mesaje() + u')';
    }
    Grid &g = *w->Grid;
    QStringList ce;
    // "Adauga din Stoc": some of the issues still in the depot ticked in its dialog.
    int dinStoc = 0;
    if (l.Sansa(40)) {
        l.Dlg.ActiuniModale.push_back([&l](QDialog &d) {
            auto &a = static_cast<frmDesfAdd &>(d);
            for (int i = 0; i < a.lvw->Count(); ++i)
                if (l.Sansa(50)) a.lvw->Item(i).SetChecked(true);
            a.cmdOK_Click();
            if (a.isVisible()) a.reject();
        });
        const int inainte = g.Randuri();
        w->cmdAddItemFlex_Click();
        l.Dlg.ActiuniModale.clear();
        dinStoc = g.Randuri() - inainte;
        if (dinStoc > 0) ce << QStringLiteral("%1 rows added from stock").arg(dinStoc);
    }
    const DescriereFoaie incarcata = DescriereDinGrid(g);
    const auto liniiInainte = LiniiLivrare(l);
    std::set<std::pair<size_t, size_t>> tastate;
    const int celule = l.Intre(1, 3);
    for (int k = 0; k < celule; ++k) {
        // A row added from stock often goes to the invoiced client, at most what is left.
        const bool stoc = dinStoc > 0 && l.Sansa(60);
        const int r = stoc ? l.Intre(g.Randuri() - dinStoc, g.Randuri() - 1) : l.Intre(w->TopCell, g.Randuri() - 1);
        const int ultima = g.Coloane() - w->RightCell - 2;
        int c = l.Intre(w->LeftCell, ultima);
        if (stoc && l.Sansa(60))
            for (int k = w->LeftCell; k <= ultima; ++k)
                if (g.Text(1, k).toInt() == ClientAlfa) c = k;
        if (g.Text(r, ColPublicatieID).toInt() == 0) continue;
        const int inainte = g.ValoareIntreaga(r, c);
        const int ramas = inainte + g.ValoareIntreaga(r, ColStocCurent(g.Coloane()));
        const int dupa = stoc && ramas > 0 ? l.Intre(1, ramas) : l.Sansa(30) ? qMax(0, inainte - l.Intre(1, 4)) : l.Intre(0, 10);
        tastate.insert({size_t(r - w->TopCell), size_t(c - w->LeftCell)});
        ce << QStringLiteral("%1 nr %2 at %3: %4 -> %5")
                  .arg(g.Text(r, ColPublicatie), g.Text(r, ColNr), g.Text(1, c).trimmed())
                  .arg(inainte)
                  .arg(Tasteaza(g, r, c, QString::number(dupa)));
    }
    if (w->txtNrDesf->text().trimmed().isEmpty()) w->txtNrDesf->setText(QStringLiteral("D") + f.DataDeTransmis.toString(QStringLiteral("MMdd")));
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w->cmdSave_Click();
    const bool salvat = w->SalvareReusita;
    const QString mesaje = l.Mesaje();
    LiniiAtinseDeFoaie(l, cum, incarcata, DescriereDinGrid(g), tastate, liniiInainte);
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    return cum + QStringLiteral(": ") + ce.join(QStringLiteral("; ")) +
           (salvat ? QString() : QStringLiteral(" (refused: ") + mesaje + u')');
}

// "DEL" of a row of a saved sheet, the whole row selected.
QString StergeRandFoaie(Lume &l)
{
    using namespace Desfasurator;
    const std::vector<qint64> foi =
        l.Chei(QStringLiteral("SELECT DesfasuratorID FROM Desfasuratoare WHERE Data >= ? ORDER BY 1"), {l.LunaDeschisa()});
    if (foi.empty()) return {};
    FereastraPrincipalaSimpla &f = l.Principala;
    f.Creare = 2;
    f.Traseu = Traseu;
    f.ReceptieID = 0;
    f.DesfasuratorID = qint32(l.Unul(foi));
    f.DataDeTransmis =
        VarDate(l.bd().Scalar(QStringLiteral("SELECT Data FROM Desfasuratoare WHERE DesfasuratorID = ?"), {f.DesfasuratorID}));
    auto w = std::make_unique<frmDesfasurator>();
    w->Principala = &f;
    if (!w->Incarca() || w->Grid->Randuri() <= w->TopCell) {
        l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w->close();
        return {};
    }
    Grid &g = *w->Grid;
    const int r = l.Intre(w->TopCell, g.Randuri() - 1);
    QString text = QStringLiteral("DEL on sheet %1: %2 nr %3").arg(D(f.DataDeTransmis), g.Text(r, ColPublicatie), g.Text(r, ColNr));
    g.SelecteazaDomeniu(r, ColPublicatieID, r, g.Coloane() - 1);
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    const int randuri = g.Randuri();
    w->cmdRemoveItemFlex_Click();
    if (g.Randuri() == randuri) text += QStringLiteral(" (refused: ") + l.Mesaje() + u')';
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    return text;
}

// A standing order of a point changed in the orders window's way.
QString ComandaPunct(Lume &l)
{
    const int punct = l.Sansa(50) ? PunctChiosc : ClientAlfa;
    const int pub = l.Sansa(50) ? PubSaptamana : PubRevista;
    const int q = l.Intre(0, 9);
    Comanda::ScrieClient(l.bd(), Comanda::ModClient::Fereastra, pub, punct, false, 0, q);
    return QStringLiteral("standing order of point %1, publication %2: %3").arg(punct).arg(pub).arg(q);
}

// A return request on the day over some of the issues the window would offer.
QString Cerere(Lume &l)
{
    const auto candidati = CerereRetur::Candidati(l.bd(), l.Zi);
    if (candidati.empty()) return {};
    std::vector<CerereRetur::RandCerere> randuri;
    QStringList ce;
    for (size_t i = 0; i < candidati.size(); ++i) {
        if (!l.Toate && !l.Sansa(60)) continue;
        const auto &c = candidati[i];
        randuri.push_back({int(CerereRetur::PrimulRandDate + i), c.PublicatieID, c.Numar(), true});
        ce << c.Nume() + QStringLiteral(" nr ") + c.Numar();
    }
    if (randuri.empty()) return {};
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg.clear();
    const RezultatRetur rez = CerereRetur::SalveazaCerere(l.bd(), l.Zi, QStringLiteral("Cerere ") + D(l.Zi), randuri);
    return QStringLiteral("return request %1: %2%3").arg(D(l.Zi), ce.join(QStringLiteral(", ")),
                                                         rez.Salvat ? QString()
                                                                    : QStringLiteral(" (refused: ") + rez.Texte().join(QStringLiteral(" | ")) + u')');
}

frmRetur *DeschideRetur(Lume &l, quint8 mod)
{
    l.Principala.Creare = mod;
    if (!RegistruFerestre::Deschide(QStringLiteral("frmRetur"), l.Principala)) return nullptr;
    return qobject_cast<frmRetur *>(l.Principala.Copil(QStringLiteral("frmRetur")));
}
void InchideRetur(Lume &l, frmRetur *w)
{
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    l.Dlg.RaspunsuriMsg.clear();
}
// The clerk's OK on the chosen point and day; when nothing loads, the window is closed.
bool IncarcaRetur(Lume &l, frmRetur *w)
{
    l.Dlg.Mesaje.clear();
    if (w->cmdOK_Click() && !w->FaraDate) return true;
    InchideRetur(l, w);
    return false;
}
// The act saved and the window closed; a save refused adds its messages to `text`.
QString SalveazaRetur(Lume &l, frmRetur *w, QString text)
{
    l.Dlg.RaspunsuriMsg.clear();
    w->cmdSave->click();
    if (!w->Salvat) text += QStringLiteral(" (not saved: ") + l.Mesaje() + u')';
    InchideRetur(l, w);
    return text;
}
QString OperareRetur(Lume &l, int punct, const QDate &zi);
// Mode 2: a point's return of a request date, some quantities typed.
QString OperareRetur(Lume &l)
{
    const int punct = l.Sansa(50) ? PunctChiosc : ClientAlfa;
    const auto zile = l.Date(QStringLiteral("SELECT DISTINCT DataCerere FROM ReturIesiri WHERE PunctID = ? AND DataCerere >= ? "
                                            "ORDER BY 1"),
                             {punct, l.LunaDeschisa()});
    if (zile.empty()) return {};
    return OperareRetur(l, punct, l.Unul(zile));
}
QString OperareRetur(Lume &l, int punct, const QDate &zi)
{
    frmRetur *w = DeschideRetur(l, ModRetur::Operare);
    if (!w) return QStringLiteral("returns window not opened");
    QString text = QStringLiteral("operating returns of point %1, request %2:").arg(punct).arg(D(zi));
    int i = 0;
    for (; i < w->cboPuncte->ListCount(); ++i)
        if (VarLong(w->cboPuncte->List(i, 0)) == punct) break;
    if (i == w->cboPuncte->ListCount()) {
        InchideRetur(l, w);
        return {};
    }
    w->cboPuncte->SetListIndex(i);
    w->datData->SetData(zi);
    if (!IncarcaRetur(l, w)) return text + QStringLiteral(" nothing to load");
    Grid &g = *w->Grid;
    for (int r = frmRetur::PrimulRand; r < g.Randuri() - 1; ++r) {
        if (!l.Toate && !l.Sansa(70)) continue;
        const int livrat = g.Text(r, 5).toInt();
        const int q = l.Sansa(25) ? 0 : l.Intre(0, l.Toate ? livrat : livrat + 3);
        text += QStringLiteral(" %1 nr %2 (%3 delivered) <- %4").arg(g.Text(r, 3), g.Text(r, 4)).arg(livrat).arg(Tasteaza(g, r, 6, QString::number(q)));
    }
    w->cboTipAct->setCurrentIndex(0);
    w->txtDenumire->setText(QStringLiteral("Retur ") + D(zi));
    return SalveazaRetur(l, w, text);
}

// Mode 3: a request corrected, an issue taken out of it.
QString CorectareRetur(Lume &l)
{
    const auto zile = l.Date(QStringLiteral("SELECT DISTINCT DataCerere FROM ReturIesiri WHERE DataCerere >= ? ORDER BY 1"),
                             {l.LunaDeschisa()});
    if (zile.empty()) return {};
    const QDate zi = l.Unul(zile);
    frmRetur *w = DeschideRetur(l, ModRetur::Corectare);
    if (!w) return QStringLiteral("returns window not opened");
    QString text = QStringLiteral("correcting request %1:").arg(D(zi));
    w->datData->SetData(zi);
    if (!IncarcaRetur(l, w)) return text + QStringLiteral(" nothing to load");
    Grid &g = *w->Grid;
    const int bifa = g.Coloane() - 1;
    std::vector<int> bifate;
    for (int r = frmRetur::PrimulRand; r < g.Randuri(); ++r)
        if (g.Text(r, 1).toInt() > 0 && g.Text(r, bifa) == u"1") bifate.push_back(r);
    if (bifate.empty()) {
        InchideRetur(l, w);
        return {};
    }
    const int r = l.Unul(bifate);
    text += QStringLiteral(" %1 nr %2 taken out%3").arg(g.Text(r, 3), g.Text(r, 4), g.SimuleazaBifare(r, bifa) ? QString() : QStringLiteral(" (refused)"));
    w->txtDenumire->setText(QStringLiteral("Cerere ") + D(zi));
    return SalveazaRetur(l, w, text);
}

// Mode 11: the supplier's return of the day, some rows ticked, a quantity lowered.
QString GenerareFurnizor(Lume &l)
{
    frmRetur *w = DeschideRetur(l, ModRetur::GenerareFurnizor);
    if (!w) return QStringLiteral("returns window not opened");
    if (w->cboPuncte->ListCount() == 0) {
        InchideRetur(l, w);
        return {};
    }
    w->cboPuncte->SetListIndex(0);
    w->datData->SetData(l.Zi);
    if (!IncarcaRetur(l, w)) return {};
    QString text = QStringLiteral("supplier return %1:").arg(D(l.Zi));
    Grid &g = *w->Grid;
    const int bifa = g.Coloane() - 1;
    int bifate = 0;
    for (int r = frmRetur::PrimulRand; r < g.Randuri(); ++r) {
        if (g.Text(r, 1).toInt() <= 0 || g.Text(r, 6).toLongLong() <= 0 || g.Text(r, 8).isEmpty() || (!l.Toate && !l.Sansa(75))) continue;
        text += QStringLiteral(" %1 nr %2 (%3 offered)").arg(g.Text(r, 3), g.Text(r, 4), g.Text(r, 6));
        if (l.Sansa(25)) text += QStringLiteral(" typed ") + Tasteaza(g, r, 6, QString::number(l.Intre(1, g.Text(r, 6).toInt())));
        if (g.Text(r, bifa) != u"1" && !g.SimuleazaBifare(r, bifa)) {
            text += QStringLiteral(" tick refused");
            continue;
        }
        ++bifate;
    }
    if (bifate == 0) {
        InchideRetur(l, w);
        return {};
    }
    w->txtDenumire->setText(QStringLiteral("Retur ") + D(l.Zi));
    return SalveazaRetur(l, w, text);
}

// Mode 12: a supplier return of an earlier day corrected.
QString CorectareFurnizor(Lume &l)
{
    const auto zile = l.Date(
        QStringLiteral("SELECT DISTINCT DataRetur FROM DetaliiPublicatie WHERE Returnat <> 0 AND DataRetur >= ? ORDER BY 1"),
        {l.LunaDeschisa()});
    if (zile.empty()) return {};
    const QDate zi = l.Unul(zile);
    frmRetur *w = DeschideRetur(l, ModRetur::VizualizareFurnizor);
    if (!w) return QStringLiteral("returns window not opened");
    if (w->cboPuncte->ListCount() == 0) {
        InchideRetur(l, w);
        return {};
    }
    w->cboPuncte->SetListIndex(0);
    w->datData->SetData(zi);
    if (!IncarcaRetur(l, w)) return {};
    l.PoateSchimbaTrimise = true;
    w->txtDenumire->setText(QStringLiteral("Retur ") + D(zi));
    QString text = QStringLiteral("supplier return %1 corrected:").arg(D(zi));
    Grid &g = *w->Grid;
    for (int r = frmRetur::PrimulRand; r < g.Randuri() - frmRetur::RanduriTotal; ++r) {
        if (g.Text(r, 1).toInt() <= 0 || !l.Sansa(60)) continue;
        const int acum = g.Text(r, 6).toInt();
        text += QStringLiteral(" %1 nr %2: %3 -> %4").arg(g.Text(r, 3), g.Text(r, 4)).arg(acum).arg(
            Tasteaza(g, r, 6, QString::number(l.Intre(0, acum + 3))));
    }
    return SalveazaRetur(l, w, text);
}

// "Corectare numere inainte de reture": a receipt line's issue number retyped (the
// first line of its publication and day, which the window finds, of an issue given out
// that day: the window changes nothing, and says nothing, without a delivery).
QString CorectareNumar(Lume &l)
{
    // Often the only receipt line of an issue given out on other days too (from stock).
    const QString sql = QStringLiteral(
        "SELECT D.Data, D.Nr, P.DenPublicatie FROM DetaliiPublicatie D JOIN Publicatii P ON P.PublicatieID = D.PublicatieID "
        "WHERE D.FurnizorID <> 0 AND NOT EXISTS (SELECT 1 FROM DetaliiPublicatie E WHERE E.PublicatieID = D.PublicatieID "
        "AND E.Data = D.Data AND E.IntrariID < D.IntrariID) AND EXISTS (SELECT 1 FROM PunctPublicatie L WHERE "
        "L.PublicatieID = D.PublicatieID AND L.Nr = D.Nr AND L.Nr2 = D.Nr2 AND L.Data = D.Data) %1 ORDER BY D.IntrariID");
    const QString dinStoc = QStringLiteral(
        "AND NOT EXISTS (SELECT 1 FROM DetaliiPublicatie E WHERE E.PublicatieID = D.PublicatieID AND E.Nr = D.Nr AND "
        "E.Nr2 = D.Nr2 AND E.IntrariID <> D.IntrariID) AND EXISTS (SELECT 1 FROM PunctPublicatie L WHERE L.PublicatieID = "
        "D.PublicatieID AND L.Nr = D.Nr AND L.Nr2 = D.Nr2 AND L.Data <> D.Data)");
    Recordset rs;
    if (l.Sansa(60)) rs = l.bd().OpenRecordset(sql.arg(dinStoc));
    if (rs.RecordCount() == 0) rs = l.bd().OpenRecordset(sql.arg(QString()));
    if (rs.RecordCount() == 0) return {};
    rs.SetAbsolutePosition(l.Intre(0, rs.RecordCount() - 1));
    const QDate zi = rs.Date(QStringLiteral("Data"));
    const qint64 nr = rs.Long(QStringLiteral("Nr"));
    const qint64 nou = nr > 1 && l.Sansa(40) ? nr - 1 : nr + l.Intre(1, 2);
    frmCorectNr w;
    w.txtCauta->setText(rs.Text(QStringLiteral("DenPublicatie")));
    w.dtp->SetValue(zi);
    l.Dlg.Mesaje.clear();
    w.cmdCauta_Click();
    QString text = QStringLiteral("issue number of %1 received %2: %3 -> %4").arg(rs.Text(QStringLiteral("DenPublicatie")), D(zi)).arg(nr).arg(nou);
    if (!w.Gasit().Gasit) {
        w.cmdCancel_Click();
        return text + QStringLiteral(" (not found)");
    }
    w.txtNr->setText(QString::number(nou));
    l.Dlg.RaspunsuriMsg.clear();
    w.cmdSave_Click();
    const qint64 dupa = l.Numar(QStringLiteral("SELECT Nr FROM DetaliiPublicatie WHERE IntrariID = ?"), {qint64(w.Gasit().IntrariID)});
    text += Urmare(l, dupa == nou, text);
    w.cmdCancel_Click();
    return text;
}

// "Arhivare" up to a recent date.
QString Arhiveaza(Lume &l, const QDate &pana, bool returnate);
QString Arhiveaza(Lume &l)
{
    const QDate pana = l.Zi.addDays(-l.Intre(0, 10));
    return Arhiveaza(l, pana, l.Sansa(70));
}
// Every document and statement of every month of the world, the open one too.
Documente ToateDocumentele(Lume &l) { return l.Cititor.Lunile(Lume::Inceput, l.Zi.addMonths(1)); }

QString Arhiveaza(Lume &l, const QDate &pana, bool returnate)
{
    const Documente documenteInainte = ToateDocumentele(l);
    frmArhivare w;
    w.Data1->SetData(pana);
    w.chkRetur->setChecked(returnate);
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg.clear();
    const QString arhivate = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM PunctPublicatieArhiva) || ' delivery, ' || (SELECT COUNT(*) FROM ReturIesiriArhiva) || "
        "' return, ' || (SELECT COUNT(*) FROM DetaliiPublicatieArhiva) || ' receipt lines'");
    const QString inainte = VarText(l.bd().Scalar(arhivate));
    w.cmdArhivare_Click();
    const bool ok = l.Dlg.TexteMesaje().contains(QStringLiteral("Arhivare efectuata cu succes!"));
    const QString dupa = VarText(l.bd().Scalar(arhivate));
    l.CifreSchimbate << Diferente(documenteInainte, ToateDocumentele(l));
    return QStringLiteral("archiving up to %1, %2: %3%4")
        .arg(D(pana), w.chkRetur->isChecked() ? QStringLiteral("returned") : QStringLiteral("not returned"),
             dupa == inainte ? QStringLiteral("nothing moved") : QStringLiteral("archive now ") + dupa,
             ok ? QString() : QStringLiteral(" (failed: ") + l.Mesaje() + u')');
}

// The client's invoice of every note the picker offers.
QString FacturaClient(Lume &l)
{
    frmFacturiCl w;
    w.Incarca();
    w.cboClienti->SetValue(ClientAlfa);
    int oferite = 0;
    l.Dlg.ActiuniModale.push_back([&oferite](QDialog &d) {
        auto &p = static_cast<frmAddAvizeInFact &>(d);
        oferite = p.lvw->Count();
        for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
        p.cmdAdd_Click();
        if (p.isVisible()) p.reject();
    });
    l.Dlg.Mesaje.clear();
    w.cmdOK_Click();
    l.Dlg.ActiuniModale.clear();
    if (oferite == 0 || w.lvw->Count() == 0) return {};
    w.datFactura->SetData(l.Zi);
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdSave_Click();
    const QString text = QStringLiteral("client invoice %1 of %2 notes%3").arg(D(l.Zi)).arg(w.lvw->Count()).arg(
        w.UltimaFactura() ? QString() : QStringLiteral(" (not saved: ") + l.Mesaje() + u')');
    RetineFactura(l, w);
    return text;
}

// The client's return documents of its operated returns (the data brings them: no
// window makes them), then the return invoice over them.
QString FacturaRetur(Lume &l)
{
    BazaDate &bd = l.bd();
    {
        Tranzactie t(bd);
        const auto zile = l.Date(QStringLiteral("SELECT DISTINCT DataCerere FROM ReturIesiri WHERE PunctID = ? AND Returnat <> 0 "
                                                "AND COALESCE(ActID, 0) = 0 ORDER BY 1"),
                                 {ClientAlfa});
        for (const QDate &zi : zile) {
            const qint64 act = l.Numar(QStringLiteral("SELECT COALESCE(MAX(ActID), 0) + 1 FROM ActeRetur"));
            bd.Execute(QStringLiteral("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat) VALUES (?, 'RC', ?, ?, ?, 0)"),
                       {act, act, zi, ClientAlfa});
            bd.Execute(QStringLiteral("UPDATE ReturIesiri SET ActID = ? WHERE PunctID = ? AND DataCerere = ? AND Returnat <> 0 "
                                      "AND COALESCE(ActID, 0) = 0"),
                       {act, ClientAlfa, zi});
        }
        t.Confirma();
    }
    auto w = std::make_unique<frmFacturiRetur>();
    w->Incarca();
    w->cboClienti->SetValue(ClientAlfa);
    w->datFactura->SetData(l.Zi);
    int oferite = 0;
    l.Dlg.ActiuniModale.push_back([&oferite](QDialog &x) {
        auto &p = static_cast<frmAddAvizeInFactRetur &>(x);
        oferite = p.lvw->Count();
        for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
        p.cmdAdd_Click();
        if (p.isVisible()) p.reject();
    });
    l.Dlg.Mesaje.clear();
    w->cmdOK_Click();
    l.Dlg.ActiuniModale.clear();
    if (oferite == 0 || w->lvw->Count() == 0) return {};
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave_Click();
    const QString text = QStringLiteral("return invoice %1 of %2 return notes%3").arg(D(l.Zi)).arg(w->lvw->Count()).arg(
        w->UltimaFactura() ? QString() : QStringLiteral(" (not saved: ") + l.Mesaje() + u')');
    RetineFactura(l, *w);
    return text;
}

// "Modificare Pret" in the publications viewer: a received line's price retyped.
QString ModificarePret(Lume &l)
{
    Recordset rs = l.bd().OpenRecordset(QStringLiteral(
        "SELECT D.IntrariID, D.Pret, P.DenPublicatie FROM DetaliiPublicatie D JOIN Publicatii P ON P.PublicatieID = D.PublicatieID "
        "ORDER BY D.IntrariID"));
    if (rs.RecordCount() == 0) return {};
    rs.SetAbsolutePosition(l.Intre(0, rs.RecordCount() - 1));
    const qint64 linie = rs.Long(QStringLiteral("IntrariID"));
    const Currency vechi = rs.Cur(QStringLiteral("Pret"));
    const QString nume = rs.Text(QStringLiteral("DenPublicatie"));
    const Currency nou = vechi + Currency::FromDouble(l.Sansa(50) ? 0.5 : 1.25);
    frmPublicatii w;
    int pub = -1;
    for (int i = 0; i < w.lvwPublicatii->Count(); ++i)
        if (w.lvwPublicatii->Item(i).SubItem(2) == nume) pub = i;
    if (pub < 0) return {};
    w.lvwPublicatii_Click(pub);
    int rand = -1;
    for (int i = 0; i < w.lvwNumere->Count(); ++i)
        if (VarLong(w.lvwNumere->Item(i).Tag()) == linie) rand = i;
    if (rand < 0) return {};
    w.lvwNumere->Select(rand);
    l.Dlg.Mesaje.clear();
    l.Dlg.ActiuniModale.push_back([nou](QDialog &d) {
        auto &m = dynamic_cast<frmModificare &>(d);
        m.txtAfisare->setText(nou.ToString(2));
        m.cmdOK->click();
    });
    w.cmdEditPret->click();
    l.Dlg.ActiuniModale.clear();
    const Currency dupa = VarCurrency(l.bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = ?"), {linie}));
    const QString text = QStringLiteral("price of receipt line %1 (%2): %3 -> %4").arg(linie).arg(nume, vechi.ToString(2), nou.ToString(2));
    return text + Urmare(l, dupa == nou, text);
}

// "Transfer intre 2 date": a day's lines moved to another day, often one with lines of
// its own (the two days merge); mostly a day of the open month, now and then an earlier one.
QString TransferZile(Lume &l)
{
    const QDate de = l.Sansa(70) ? l.LunaDeschisa() : Lume::Inceput;
    const auto zile = l.Date(
        QStringLiteral("SELECT Data FROM DetaliiPublicatie WHERE Data >= ?1 UNION SELECT Data FROM PunctPublicatie WHERE Data >= ?1 "
                       "ORDER BY 1"),
        {de});
    if (zile.empty()) return {};
    QDate din = l.Unul(zile);
    QDate in = l.Sansa(50) ? l.Unul(zile) : din.addDays(l.Sansa(50) ? l.Intre(1, 3) : -l.Intre(1, 3));
    // Often the day of a receipt line onto the day of an invoiced delivery of its issue.
    std::vector<std::pair<QDate, QDate>> perechi;
    l.bd().Parcurge(QStringLiteral("SELECT DISTINCT D.Data, L.Data FROM DetaliiPublicatie D JOIN PunctPublicatie L ON L.PublicatieID = "
                                   "D.PublicatieID AND L.Nr = D.Nr AND L.Nr2 = D.Nr2 AND L.Data <> D.Data JOIN ActeIesiri A ON "
                                   "A.ActID = L.ActID WHERE A.Facturat <> 0 AND D.Data >= ?1 AND L.Data >= ?1 ORDER BY 1, 2"),
                    {de}, [&](const RandCitit &r) { perechi.push_back({r.Date(0), r.Date(1)}); });
    if (!perechi.empty() && l.Sansa(50)) std::tie(din, in) = l.Unul(perechi);
    if (in == din) in = din.addDays(1);
    frmTransferData w;
    w.datDataI->SetData(din);
    w.dataDataF->SetData(in);
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg.clear();
    const bool facut = w.cmdOK_Click();
    const QString text = QStringLiteral("transfer of %1 to %2").arg(din.toString(QStringLiteral("dd.MM")), in.toString(QStringLiteral("dd.MM")));
    return text + Urmare(l, facut, text);
}

// The grid row of a stored receipt line (its key in the tag of column 1); -1 when none.
int RandLinie(Grid &g, qint64 intrariID)
{
    for (int r = AnteReceptie::PrimulRand; r < g.Randuri(); ++r)
        if (g.Tag(r, AnteReceptie::ColPublicatieID).toLongLong() == intrariID) return r;
    return -1;
}

// A new receipt line on a day with invoiced deliveries, mostly of the open month: the
// receipt of that day opened again and a row typed for an issue given out that day (often
// one given out from stock, whose price came from another day), at a higher price.
QString LinieZiFacturata(Lume &l)
{
    using namespace AnteReceptie;
    struct Livrare {
        QDate Zi;
        QString Nume, Nr;
        qint64 Receptie = 0;
        bool DinStoc = false; // no receipt line of its issue that day
    };
    std::vector<Livrare> livrari, dinStoc;
    l.bd().Parcurge(QStringLiteral("SELECT DISTINCT L.Data, P.DenPublicatie, L.Nr, L.Nr2, R.ReceptieID, NOT EXISTS (SELECT 1 FROM "
                                   "DetaliiPublicatie D WHERE D.PublicatieID = L.PublicatieID AND D.Nr = L.Nr AND D.Nr2 = L.Nr2 "
                                   "AND D.Data = L.Data) FROM PunctPublicatie L "
                                   "JOIN ActeIesiri A ON A.ActID = L.ActID JOIN Publicatii P ON P.PublicatieID = L.PublicatieID "
                                   "JOIN Receptii R ON R.Data = L.Data WHERE A.Facturat <> 0 AND L.Data >= ? ORDER BY 1, 2, 3, 4"),
                    {l.Sansa(70) ? l.LunaDeschisa() : Lume::Inceput}, [&](const RandCitit &r) {
                        const QString nr2 = r.Text(3);
                        livrari.push_back({r.Date(0), r.Text(1), r.Text(2) + (nr2.isEmpty() ? QString() : u'/' + nr2), r.Long(4),
                                           r.Long(5) != 0});
                        if (livrari.back().DinStoc) dinStoc.push_back(livrari.back());
                    });
    if (livrari.empty()) return {};
    const Livrare x = !dinStoc.empty() && l.Sansa(80) ? l.Unul(dinStoc) : l.Unul(livrari);
    std::unique_ptr<frmAnteReceptie> w = DeschideReceptie(l, x.Receptie);
    if (!w) return {};
    Grid &g = *w->Grid;
    const qint64 linii = l.Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE ReceptieID = ?"), {x.Receptie});
    l.Dlg.Mesaje.clear();
    w->cmdAddItemFlex->click();
    const int r = g.Randuri() - 1;
    QString text = QStringLiteral("receipt %1 (invoiced deliveries%2): new line %3 nr %4")
                       .arg(D(x.Zi), x.DinStoc ? QStringLiteral(", this issue from stock") : QString(), x.Nume, x.Nr);
    Tasteaza(g, r, ColPublicatie, x.Nume);
    g.SimuleazaMutare(r, ColNr);
    Tasteaza(g, r, ColNr, x.Nr);
    const double pret = g.Text(r, ColPret).toDouble() + 1.5;
    text += QStringLiteral(" at ") + Tasteaza(g, r, ColPret, QString::number(pret, 'f', 2));
    text += QStringLiteral(" x") + Tasteaza(g, r, ColCantitate, QString::number(l.Intre(2, 10)));
    g.SimuleazaMutare(r, ColPretAchizitie);
    // The save's confirmation Yes; its questions on other rows ("Corectati?") No.
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w->cmdSave->click();
    const bool facut = l.Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE ReceptieID = ?"), {x.Receptie}) > linii;
    text += Urmare(l, facut, text);
    InchideReceptie(l, *w);
    return text;
}

// The checks a save of sheet `desfasurator` runs first, on the sheet as it opens (nothing
// is written): empty when they pass, what they tell when they refuse; none when the
// sheet does not open.
std::optional<QString> VerificariFoaie(Lume &l, qint64 desfasurator)
{
    FereastraPrincipalaSimpla &f = l.Principala;
    f.Creare = 2;
    f.Traseu = Traseu;
    f.ReceptieID = 0;
    f.DesfasuratorID = qint32(desfasurator);
    f.DataDeTransmis =
        VarDate(l.bd().Scalar(QStringLiteral("SELECT Data FROM Desfasuratoare WHERE DesfasuratorID = ?"), {desfasurator}));
    auto w = std::make_unique<frmDesfasurator>();
    w->Principala = &f;
    std::optional<QString> rez;
    if (w->Incarca()) {
        std::vector<Desfasurator::MesajSalvare> mesaje;
        const Desfasurator::Verificat v = Desfasurator::VerificaDesfasurator(
            l.bd(), Desfasurator::DescriereDinGrid(*w->Grid), w->txtNrDesf->text(), mesaje, [](const QString &) { return false; });
        QStringList t;
        for (const auto &m : mesaje) t << m.Text;
        rez = v == Desfasurator::Verificat::Ok ? QString() : t.join(QStringLiteral(" | "));
    }
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    l.Dlg.RaspunsuriMsg.clear();
    return rez;
}

// A receipt line of the open month repriced in its receipt after a sheet gave its issue
// out: on the line's own day, or on another day (from stock). The sheet that gave it out
// passes its checks after the repricing if it passed them before.
QString RepretuireReceptie(Lume &l)
{
    using namespace AnteReceptie;
    struct Linie {
        qint64 Intrari = 0, Receptie = 0, Desfasurator = 0;
        QDate Zi;
    };
    const auto linii = [&l](bool aceeasiZi) {
        std::vector<Linie> v;
        l.bd().Parcurge(QStringLiteral("SELECT * FROM (SELECT D.IntrariID, D.ReceptieID, D.Data, (SELECT L.DesfasuratorID FROM "
                                       "PunctPublicatie L WHERE L.PublicatieID = D.PublicatieID AND L.Nr = D.Nr AND L.Nr2 = D.Nr2 "
                                       "AND (L.Data = D.Data) = ? ORDER BY L.ID LIMIT 1) AS Foaie FROM DetaliiPublicatie D "
                                       "WHERE D.Data >= ?) WHERE Foaie IS NOT NULL ORDER BY 1"),
                        {aceeasiZi ? 1 : 0, l.LunaDeschisa()},
                        [&](const RandCitit &r) { v.push_back({r.Long(0), r.Long(1), r.Long(3), r.Date(2)}); });
        return v;
    };
    bool aceeasiZi = l.Sansa(50);
    std::vector<Linie> v = linii(aceeasiZi);
    if (v.empty()) v = linii(aceeasiZi = !aceeasiZi);
    if (v.empty()) return {};
    const Linie x = l.Unul(v);
    const std::optional<QString> verificariInainte = VerificariFoaie(l, x.Desfasurator);
    std::unique_ptr<frmAnteReceptie> w = DeschideReceptie(l, x.Receptie);
    if (!w) return {};
    Grid &g = *w->Grid;
    const int r = RandLinie(g, x.Intrari);
    if (r < 0) {
        InchideReceptie(l, *w);
        return {};
    }
    const double pret = g.Text(r, ColPret).toDouble();
    const double nou = pret > 1 && l.Sansa(40) ? pret - 0.25 : pret + 0.5;
    QString text = QStringLiteral("receipt %1: %2 nr %3 (given out %4) repriced %5 -> ")
                       .arg(D(x.Zi), g.Text(r, ColPublicatie), g.Text(r, ColNr),
                            aceeasiZi ? QStringLiteral("that day") : QStringLiteral("on another day"), g.Text(r, ColPret));
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    text += Tasteaza(g, r, ColPret, QString::number(nou, 'f', 2));
    g.SimuleazaMutare(r, ColPretAchizitie);
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w->cmdSave->click();
    const Currency dupa = VarCurrency(l.bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = ?"), {x.Intrari}));
    const bool facut = dupa == Currency::FromDouble(nou);
    text += Urmare(l, facut, text);
    InchideReceptie(l, *w);
    if (facut && verificariInainte && verificariInainte->isEmpty()) {
        const std::optional<QString> dupaVerificari = VerificariFoaie(l, x.Desfasurator);
        const QString foaie = QStringLiteral("sheet %1").arg(x.Desfasurator);
        if (!dupaVerificari) l.FoiBlocate << text + QStringLiteral(": ") + foaie + QStringLiteral(" no longer opens");
        else if (!dupaVerificari->isEmpty()) l.FoiBlocate << text + QStringLiteral(": ") + foaie + QStringLiteral(" refused: ") + *dupaVerificari;
    }
    return text;
}

// "DEL" of a stored line of a receipt of the open month.
QString StergeLinieReceptie(Lume &l)
{
    using namespace AnteReceptie;
    const std::vector<qint64> receptii = l.Chei(
        QStringLiteral("SELECT DISTINCT ReceptieID FROM DetaliiPublicatie WHERE Data >= ? ORDER BY 1"), {l.LunaDeschisa()});
    if (receptii.empty()) return {};
    std::unique_ptr<frmAnteReceptie> w = DeschideReceptie(l, l.Unul(receptii));
    if (!w) return {};
    Grid &g = *w->Grid;
    std::vector<int> stocate;
    for (int r = PrimulRand; r < g.Randuri(); ++r)
        if (g.Tag(r, ColPublicatieID).toLongLong() > 0) stocate.push_back(r);
    if (stocate.empty()) {
        InchideReceptie(l, *w);
        return {};
    }
    const int r = l.Unul(stocate);
    const qint64 linie = g.Tag(r, ColPublicatieID).toLongLong();
    QString text = QStringLiteral("DEL on receipt %1: %2 nr %3 x%4")
                       .arg(D(w->DataLucru), g.Text(r, ColPublicatie), g.Text(r, ColNr), g.Text(r, ColCantitate));
    g.SetCelulaCurenta(r, ColNr);
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdRemoveItemFlex->click();
    const bool facut = l.Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID = ?"), {linie}) == 0;
    if (const int rand = RandLinie(g, linie); !facut && rand >= 0) {
        // The line stays: the clerk does as told, types 0 copies and saves.
        text += QStringLiteral(" (kept: ") + Spuse(l) + QStringLiteral("; typed ");
        l.Dlg.Mesaje.clear();
        text += Tasteaza(g, rand, ColCantitate, QStringLiteral("0"));
        g.SimuleazaMutare(rand, ColPretAchizitie);
        // "Sigur doriti sa salvati?" Yes; "... fara cantitate. Corectati?" No: the 0 stays.
        l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
        w->cmdSave->click();
        const bool zero = l.Numar(QStringLiteral("SELECT COALESCE(CantitateSuma, 0) FROM DetaliiPublicatie WHERE IntrariID = ?"), {linie}) == 0;
        text += zero ? QStringLiteral(", saved)") : QStringLiteral(", not saved: ") + l.Mesaje() + u')';
    }
    InchideReceptie(l, *w);
    return text;
}

// The points window with the client's fiscal history shown.
IstoricFiscal &IstoricClient(frmPLucru &w)
{
    for (int i = 0; i < w.lvwPLucru->Count(); ++i)
        if (w.lvwPLucru->Item(i).Text().toLongLong() == ClientAlfa) {
            w.lvwPLucru->Select(i);
            emit w.lvwPLucru->ItemClick(i);
        }
    return *w.Istoric;
}

// The client's fiscal identity changes today: its open version closes yesterday and a new
// one opens today.
QString VersiuneFiscalaNoua(Lume &l)
{
    frmPLucru w;
    IstoricFiscal &p = IstoricClient(w);
    QString text = QStringLiteral("fiscal history of CF2 from %1").arg(D(l.Zi));
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg.clear();
    for (int i = 0; i < p.lvwPLucru2->Count(); ++i) {
        if (!p.lvwPLucru2->Item(i).SubItem(7).isEmpty()) continue;
        p.lvwPLucru2->Select(i);
        p.cmdEdit2_Click();
        p.dtpDataStop->SetValue(l.Zi.addDays(-1));
        p.dtpDataStop->SetChecked(true);
        p.cmdOK_Click();
        if (p.StareCurenta() != IstoricFiscal::Stare::Vizualizare) {
            p.cmdCancel_Click();
            const QString inchis = text + QStringLiteral(": the open version closed");
            return inchis + Urmare(l, false, inchis);
        }
        break;
    }
    const qint64 n = l.Numar(QStringLiteral("SELECT COUNT(*) FROM PuncteLucru2")) + 1;
    p.cmdAdd2_Click();
    const QStringList texte{QStringLiteral("RO2%1").arg(n), QStringLiteral("J12/%1/2027").arg(n), QStringLiteral("Cluj"),
                            QStringLiteral("Cluj-Napoca"), QStringLiteral("Str. Noua %1").arg(n)};
    for (int i = 0; i < 5; ++i) p.txtText[size_t(i)]->setText(texte[i]);
    p.dtpDataStart->SetValue(l.Zi);
    p.dtpDataStop->SetValue(l.Zi);
    p.dtpDataStop->SetChecked(false);
    p.cmdOK_Click();
    const bool facut = p.StareCurenta() == IstoricFiscal::Stare::Vizualizare;
    if (!facut) p.cmdCancel_Click();
    text += QStringLiteral(": ") + texte[0];
    return text + Urmare(l, facut, text);
}

// "Sterge" of a row of the client's fiscal history.
QString StergeVersiuneFiscala(Lume &l)
{
    frmPLucru w;
    IstoricFiscal &p = IstoricClient(w);
    if (p.lvwPLucru2->Count() == 0) return {};
    const int i = l.Intre(0, p.lvwPLucru2->Count() - 1);
    p.lvwPLucru2->Select(i);
    emit p.lvwPLucru2->ItemClick(i);
    const qint64 id = p.lvwPLucru2->Item(i).Text().toLongLong();
    const QString text = QStringLiteral("fiscal history of CF2: version %1 (%2, %3 - %4) deleted")
                             .arg(id)
                             .arg(p.lvwPLucru2->Item(i).SubItem(1), p.lvwPLucru2->Item(i).SubItem(6), p.lvwPLucru2->Item(i).SubItem(7));
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    p.cmdDelete2_Click();
    const bool facut = l.Numar(QStringLiteral("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = ?"), {id}) == 0;
    return text + Urmare(l, facut, text);
}

// A goods-received note of the supplier's lines of a day of the open month.
QString NotaReceptie(Lume &l)
{
    const auto zile = l.Date(QStringLiteral("SELECT DISTINCT Data FROM DetaliiPublicatie WHERE Data >= ? AND NIRID = 0 "
                                            "AND FurnizorID <> 0 ORDER BY 1"),
                             {l.LunaDeschisa()});
    if (zile.empty()) return {};
    const QDate zi = l.Unul(zile);
    frmNIR w;
    w.TipForm = 2;
    w.DataLucru = zi;
    l.Dlg.Mesaje.clear();
    w.Form_Load();
    if (w.cboFurnizor->ListCount() == 0) return {};
    w.cboFurnizor->SetListIndex(0);
    w.cmdOK->click();
    if (w.FaraLinii()) return {};
    w.cboAct->setCurrentIndex(0);
    w.txtSerie->setText(QStringLiteral("DPS"));
    w.txtNrAct->setText(QString::number(zi.dayOfYear() * 10 + l.Intre(1, 9)));
    const qint64 inainte = l.Numar(QStringLiteral("SELECT COALESCE(MAX(NIRID), 0) FROM Niruri"));
    l.Dlg.RaspunsuriMsg.clear();
    w.cmdSave->click();
    const bool facut = l.Numar(QStringLiteral("SELECT COALESCE(MAX(NIRID), 0) FROM Niruri")) > inainte;
    const QString text = QStringLiteral("goods-received note of %1").arg(D(zi));
    return text + (facut ? QString() : QStringLiteral(" (not saved: ") + l.Mesaje() + u')');
}

// The page the invoice viewer shows, as `deschide` opens it.
QString PaginaVizualizata(Lume &l, const std::function<void()> &deschide)
{
    QString pagina;
    l.Dlg.ActiuniModale.push_back([&pagina](QDialog &d) {
        if (auto *p = qobject_cast<frmPrintFactura *>(&d)) pagina = p->Pagina();
        d.reject();
    });
    deschide();
    l.Dlg.ActiuniModale.clear();
    return pagina;
}

// The invoice just saved, shown by "Afisare Factura salvata": the page it printed.
void RetineFactura(Lume &l, frmFacturiCl &w)
{
    if (w.UltimaFactura() == 0) return;
    l.PaginiLaSalvare[w.UltimaFactura()] = PaginaVizualizata(l, [&w] { w.cmdAfis_Click(); });
}

// A saved invoice printed again from its list ("Lista facturi" or "Lista facturi retur").
QString RetiparireFactura(Lume &l)
{
    if (l.PaginiLaSalvare.empty()) return {};
    std::vector<qint64> facturi;
    for (const auto &[id, pagina] : l.PaginiLaSalvare) facturi.push_back(id);
    const qint64 id = l.Unul(facturi);
    const bool retur = l.Numar(QStringLiteral("SELECT TipActID FROM FacturiIesiri WHERE FacturaID = ?"), {id}) == 2;
    std::unique_ptr<frmListaFacturiCl> w = retur ? std::make_unique<frmListaFacturiRetur>() : std::make_unique<frmListaFacturiCl>();
    w->Incarca();
    int rand = -1;
    for (int i = 0; i < w->lvw->Count(); ++i)
        if (w->lvw->Item(i).Text().toLongLong() == id) rand = i;
    if (rand < 0) return QStringLiteral("invoice %1 not in its list").arg(id);
    w->lvw->Select(rand);
    const QString pagina = PaginaVizualizata(l, [&w] { w->cmdPrint_Click(); });
    const QString text = QStringLiteral("%1 invoice %2 reprinted").arg(retur ? QStringLiteral("return") : QStringLiteral("client")).arg(id);
    if (pagina != l.PaginiLaSalvare.at(id)) {
        l.RetiparitDiferit << text;
        return text + QStringLiteral(" (differs from its page at save)");
    }
    return text;
}

// "Inchidere Data" in the maintenance window: every day up to the month's last closed
// ("Mai mici de data:"), the question answered Yes.
QString InchideLuna(Lume &l, const QDate &pana)
{
    frmInfo w;
    w.optZi[0]->setChecked(true);
    w.cboData[0]->setCurrentIndex(pana.day() - 1);
    w.cboData[1]->setCurrentIndex(pana.month() - 1);
    w.cboData[2]->setCurrentIndex(pana.year() - 2005);
    l.Dlg.Mesaje.clear();
    l.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdZi_Click();
    l.Dlg.RaspunsuriMsg.clear();
    const bool inchise = DateInchise::EsteInchisa(l.bd(), pana);
    return QStringLiteral("days up to %1 closed%2").arg(D(pana), inchise ? QString() : QStringLiteral(" (failed: ") + l.Mesaje() + u')');
}

// The month's close as the clerk runs it on the month's last working day: every issue
// the request offers called back, every request of the month of each point operated,
// all the points returned sent back to the supplier, the client's notes and return notes
// invoiced, then "Arhivare" up to the day, and the month's days closed ("Inchidere Data").
// The next day is the next month's first.
QString InchidereLuna(Lume &l)
{
    l.Zi = QDate(l.Zi.year(), l.Zi.month(), l.Zi.daysInMonth());
    if (l.Zi.dayOfWeek() == Qt::Sunday) l.Zi = l.Zi.addDays(-1);
    const QDate ziua = l.Zi;
    l.Toate = true;
    QStringList ce;
    const auto pas = [&ce](const QString &t) {
        if (!t.isEmpty()) ce << t;
    };
    pas(Cerere(l));
    for (int punct : {PunctChiosc, ClientAlfa})
        for (const QDate &zi :
             l.Date(QStringLiteral("SELECT DISTINCT DataCerere FROM ReturIesiri WHERE PunctID = ? AND Returnat = 0 "
                                   "AND DataCerere >= ? ORDER BY 1"),
                    {punct, l.LunaDeschisa()}))
            pas(OperareRetur(l, punct, zi));
    pas(GenerareFurnizor(l));
    pas(FacturaClient(l));
    pas(FacturaRetur(l));
    pas(Arhiveaza(l, l.Zi, true));
    pas(InchideLuna(l, QDate(ziua.year(), ziua.month(), ziua.daysInMonth())));
    l.Toate = false;
    l.Zi = QDate(ziua.year(), ziua.month(), 1).addMonths(1);
    if (l.Zi.dayOfWeek() == Qt::Sunday) l.Zi = l.Zi.addDays(1);
    return QStringLiteral("month's close on %1: ").arg(D(ziua)) + ce.join(QStringLiteral("; "));
}

struct Operatie {
    const char *Nume;
    int Pondere;
    QString (*Ruleaza)(Lume &);
};
const Operatie kOperatii[] = {
    {"receipt", 4, Receptie},
    {"receipt correction", 2, CorectareReceptie},
    {"sheet", 6, Foaie},
    {"sheet row DEL", 1, StergeRandFoaie},
    {"standing order", 1, ComandaPunct},
    {"return request", 3, Cerere},
    {"operate returns (2)", 5, OperareRetur},
    {"correct request (3)", 1, CorectareRetur},
    {"supplier return (11)", 4, GenerareFurnizor},
    {"correct supplier return (12)", 2, CorectareFurnizor},
    {"issue-number correction", 1, CorectareNumar},
    {"archiving", 1, Arhiveaza},
    {"client invoice", 3, FacturaClient},
    {"return invoice", 2, FacturaRetur},
    {"Modificare Pret", 1, ModificarePret},
    {"invoice reprint", 1, RetiparireFactura},
    {"month's close", 1, InchidereLuna},
    {"goods-received note", 1, NotaReceptie},
    {"date transfer", 1, TransferZile},
    {"receipt line on an invoiced day", 2, LinieZiFacturata},
    {"receipt repricing", 2, RepretuireReceptie},
    {"receipt row DEL", 1, StergeLinieReceptie},
    {"fiscal history: new version", 1, VersiuneFiscalaNoua},
    {"fiscal history: row deleted", 1, StergeVersiuneFiscala},
};

// ---------------------------------------------------------------------------
// The rules, from the stored rows (working and archive tables alike).

const QString kLivrari = QStringLiteral(
    "(SELECT ID, ActID, PublicatieID, Nr, COALESCE(Nr2, '') AS Nr2, PunctID, Data, Cantitate, Pret FROM PunctPublicatie "
    "UNION ALL SELECT ID, ActID, PublicatieID, Nr, COALESCE(Nr2, ''), PunctID, Data, Cantitate, Pret FROM PunctPublicatieArhiva)");
const QString kReturPuncte = QStringLiteral(
    "(SELECT ReturID, ActID, PublicatieID, Nr, COALESCE(Nr2, '') AS Nr2, PunctID, CantitateRetur FROM ReturIesiri "
    "UNION ALL SELECT ReturID, ActID, PublicatieID, Nr, COALESCE(Nr2, ''), PunctID, CantitateRetur FROM ReturIesiriArhiva)");
const QString kReceptii = QStringLiteral(
    "(SELECT IntrariID, PublicatieID, Nr, COALESCE(Nr2, '') AS Nr2, Data, Pret, Returnat, CantitateReturSuma FROM DetaliiPublicatie "
    "UNION ALL SELECT IntrariID, PublicatieID, Nr, COALESCE(Nr2, ''), Data, Pret, Returnat, CantitateReturSuma "
    "FROM DetaliiPublicatieArhiva)");
const QString kAvize = QStringLiteral("(SELECT ActID, FacturaID FROM ActeIesiri UNION ALL SELECT ActID, FacturaID FROM ActeIesiriArhiva)");

QString Editie(qint64 pub, qint64 nr, const QString &nr2) { return QStringLiteral("publication %1 nr %2%3").arg(pub).arg(nr).arg(nr2.isEmpty() ? QString() : u'/' + nr2); }

// The price of a delivery line as the documents take it (documents/PretLivrare.h): the
// first receipt line (in key order) of its issue and date, a Null price 0; else, when
// the issue has any receipt line, the line's own price (a Null 0); else none, and the
// line adds nothing. Archived receipt lines read as working ones, as a saved invoice
// reads them.
std::optional<Currency> PretLivrare(Lume &l, qint64 linie)
{
    Recordset rs = l.bd().OpenRecordset(
        QStringLiteral("SELECT (SELECT COALESCE(D.Pret, 0) FROM %1 D WHERE D.PublicatieID = L.PublicatieID AND D.Nr = L.Nr "
                       "AND D.Nr2 = L.Nr2 AND D.Data = L.Data ORDER BY D.IntrariID LIMIT 1) AS PretReceptie, "
                       "EXISTS (SELECT 1 FROM %1 D WHERE D.PublicatieID = L.PublicatieID AND D.Nr = L.Nr AND D.Nr2 = L.Nr2) "
                       "AS AreReceptie, COALESCE(L.Pret, 0) AS Pret FROM %2 L WHERE L.ID = ?")
            .arg(kReceptii, kLivrari),
        {linie});
    if (rs.Eof()) return std::nullopt;
    if (!rs.IsNull(QStringLiteral("PretReceptie"))) return rs.Cur(QStringLiteral("PretReceptie"));
    if (rs.Long(QStringLiteral("AreReceptie")) == 0) return std::nullopt;
    return rs.Cur(QStringLiteral("Pret"));
}

struct Incalcare {
    QString Regula;
    QString Detalii;
};

// What must not change from one step to the next: key -> the row's values.
struct Inghetat {
    std::map<qint64, std::pair<QString, qint64>> Trimise;  // receipt line -> (issue, copies sent)
    std::map<qint64, QString> LiniiFacturate;               // delivery line of an invoiced note
    std::map<qint64, QString> ReturFacturate;               // return line of an invoiced return note
    std::map<qint64, int> LiniiPeAvizFacturat;              // invoiced note -> its lines
    std::multiset<QString> Arhiva;                          // every archive row
};

Inghetat Citeste(Lume &l)
{
    BazaDate &bd = l.bd();
    Inghetat s;
    bd.Parcurge(QStringLiteral("SELECT IntrariID, PublicatieID, Nr, Nr2, CantitateReturSuma FROM %1 WHERE Returnat <> 0").arg(kReceptii), {},
                [&](const RandCitit &r) { s.Trimise[r.Long(0)] = {Editie(r.Long(1), r.Long(2), r.Text(3)), r.Long(4)}; });
    // (An invoiced line's issue number may be corrected: its value is what counts.)
    bd.Parcurge(QStringLiteral("SELECT L.ID, L.ActID, L.PublicatieID, L.Cantitate, L.Pret FROM %1 L "
                               "WHERE L.ActID IN (SELECT ActID FROM %2 WHERE FacturaID IS NOT NULL)")
                    .arg(kLivrari, kAvize),
                {}, [&](const RandCitit &r) {
                    s.LiniiFacturate[r.Long(0)] = QStringLiteral("note %1, publication %2, %3 copies at %4")
                                                      .arg(r.Long(1))
                                                      .arg(r.Long(2))
                                                      .arg(r.Long(3))
                                                      .arg(r.Cur(4).ToString(2));
                    ++s.LiniiPeAvizFacturat[r.Long(1)];
                });
    bd.Parcurge(QStringLiteral("SELECT R.ReturID, R.ActID, R.PublicatieID, R.CantitateRetur FROM %1 R "
                               "WHERE R.ActID IN (SELECT ActID FROM ActeRetur WHERE FacturaID IS NOT NULL)")
                    .arg(kReturPuncte),
                {}, [&](const RandCitit &r) {
                    s.ReturFacturate[r.Long(0)] =
                        QStringLiteral("return note %1, publication %2, %3 copies").arg(r.Long(1)).arg(r.Long(2)).arg(r.Long(3));
                });
    for (const char *t : {"PunctPublicatieArhiva", "DetaliiPublicatieArhiva", "ReturIesiriArhiva", "RetPublicArhiva", "ReturIntrariArhiva"})
        bd.Parcurge(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t), {}, [&](const RandCitit &r) {
            QString rand = QString::fromLatin1(t);
            for (int i = 0; i < r.Coloane(); ++i) rand += u'|' + r.Text(i);
            s.Arhiva.insert(rand);
        });
    return s;
}

std::vector<Incalcare> Verifica(Lume &l, const Inghetat &inainte, const Inghetat &acum)
{
    BazaDate &bd = l.bd();
    std::vector<Incalcare> v;
    // Returned <= delivered, per point and issue.
    bd.Parcurge(QStringLiteral("SELECT R.PunctID, R.PublicatieID, R.Nr, R.Nr2, SUM(R.CantitateRetur), "
                               "(SELECT COALESCE(SUM(L.Cantitate), 0) FROM %2 L WHERE L.PunctID = R.PunctID AND L.PublicatieID = "
                               "R.PublicatieID AND L.Nr = R.Nr AND L.Nr2 = R.Nr2) FROM %1 R GROUP BY 1, 2, 3, 4 "
                               "HAVING SUM(R.CantitateRetur) > (SELECT COALESCE(SUM(L.Cantitate), 0) FROM %2 L WHERE L.PunctID = "
                               "R.PunctID AND L.PublicatieID = R.PublicatieID AND L.Nr = R.Nr AND L.Nr2 = R.Nr2)")
                    .arg(kReturPuncte, kLivrari),
                {}, [&](const RandCitit &r) {
                    v.push_back({QStringLiteral("returned <= delivered (per point and issue)"),
                                 QStringLiteral("point %1, %2: returned %3, delivered %4")
                                     .arg(r.Long(0))
                                     .arg(Editie(r.Long(1), r.Long(2), r.Text(3)))
                                     .arg(r.Long(4))
                                     .arg(r.Long(5))});
                });
    // Sent back <= returned by the points, per issue.
    bd.Parcurge(QStringLiteral("SELECT D.PublicatieID, D.Nr, D.Nr2, SUM(D.CantitateReturSuma), "
                               "(SELECT COALESCE(SUM(R.CantitateRetur), 0) FROM %2 R WHERE R.PublicatieID = D.PublicatieID "
                               "AND R.Nr = D.Nr AND R.Nr2 = D.Nr2) FROM %1 D WHERE D.Returnat <> 0 GROUP BY 1, 2, 3")
                    .arg(kReceptii, kReturPuncte),
                {}, [&](const RandCitit &r) {
                    if (r.Long(3) > r.Long(4))
                        v.push_back({QStringLiteral("sent back <= returned by the points (per issue)"),
                                     QStringLiteral("%1: sent %2, returned %3").arg(Editie(r.Long(0), r.Long(1), r.Text(2))).arg(r.Long(3)).arg(r.Long(4))});
                });
    // A client invoice's total is its notes' lines.
    for (Recordset f = bd.OpenRecordset(QStringLiteral("SELECT FacturaID, Numar, ValTotala FROM FacturiIesiri WHERE TipActID = 1"));
         !f.Eof(); f.MoveNext()) {
        Currency suma;
        for (Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ID, Cantitate FROM %1 L WHERE L.ActID IN (SELECT ActID FROM %2 "
                                                            "WHERE FacturaID = ?)")
                                                 .arg(kLivrari, kAvize),
                                             {f.Field(QStringLiteral("FacturaID"))});
             !rs.Eof(); rs.MoveNext())
            if (const auto pret = PretLivrare(l, rs.Long(QStringLiteral("ID")))) suma += *pret * rs.Long(QStringLiteral("Cantitate"));
        if (suma != f.Cur(QStringLiteral("ValTotala")))
            v.push_back({QStringLiteral("a client invoice's total equals its notes' lines"),
                         QStringLiteral("invoice %1 stores %2, its notes' lines give %3")
                             .arg(f.Text(QStringLiteral("Numar")), f.Cur(QStringLiteral("ValTotala")).ToString(2), suma.ToString(2))});
    }
    // A return invoice's total is its return notes' lines, each priced by the delivery
    // line of its last link.
    for (Recordset f = bd.OpenRecordset(QStringLiteral("SELECT FacturaID, Numar, ValTotala FROM FacturiIesiri WHERE TipActID = 2"));
         !f.Eof(); f.MoveNext()) {
        Currency suma;
        // A working return line's links and delivery line are working rows; an archived
        // one's links are archived, its delivery line archived or working: the last link
        // (in the order added) whose delivery line of the line's point exists.
        for (Recordset rs = bd.OpenRecordset(
                 QStringLiteral("SELECT R.CantitateRetur, CASE WHEN R.A = 0 THEN (SELECT L.ID FROM RetPublic P JOIN PunctPublicatie L ON "
                                "L.ID = P.ID AND L.PunctID = R.PunctID WHERE P.ReturID = R.ReturID ORDER BY P.rowid DESC LIMIT 1) "
                                "ELSE (SELECT L.ID FROM RetPublicArhiva P JOIN %1 L ON L.ID = P.ID AND L.PunctID = R.PunctID "
                                "WHERE P.ReturID = R.ReturID ORDER BY P.rowid DESC LIMIT 1) END AS Linie FROM (SELECT 0 AS A, ReturID, "
                                "ActID, PunctID, CantitateRetur FROM ReturIesiri UNION ALL SELECT 1, ReturID, ActID, PunctID, "
                                "CantitateRetur FROM ReturIesiriArhiva) R WHERE R.ActID IN (SELECT ActID FROM ActeRetur WHERE FacturaID = ?)")
                     .arg(kLivrari),
                 {f.Field(QStringLiteral("FacturaID"))});
             !rs.Eof(); rs.MoveNext()) {
            if (rs.IsNull(QStringLiteral("Linie"))) continue;
            if (const auto pret = PretLivrare(l, rs.Long(QStringLiteral("Linie"))))
                suma += *pret * rs.Long(QStringLiteral("CantitateRetur"));
        }
        const Currency stocat = f.Cur(QStringLiteral("ValTotala"));
        if (suma != stocat && suma != -stocat)
            v.push_back({QStringLiteral("a return invoice's total equals its return notes' lines"),
                         QStringLiteral("return invoice %1 stores %2, its return notes' lines give %3")
                             .arg(f.Text(QStringLiteral("Numar")), stocat.ToString(2), suma.ToString(2))});
    }
    // The archiving changes no figure: every document and statement reads as before it.
    if (!l.CifreSchimbate.isEmpty())
        v.push_back({QStringLiteral("the archiving changes no document or statement"),
                     QStringLiteral("%1 documents differ; the first: %2").arg(l.CifreSchimbate.size()).arg(l.CifreSchimbate.first())});
    // Nothing sent back, invoiced or archived changes under a later step.
    for (const auto &[cheie, t] : inainte.Trimise) {
        if (l.PoateSchimbaTrimise) break;
        const auto it = acum.Trimise.find(cheie);
        if (it == acum.Trimise.end() || it->second.first != t.first || it->second.second < t.second)
            v.push_back({QStringLiteral("nothing sent back changes"),
                         QStringLiteral("receipt line %1 sent %2 copies of %3, now %4")
                             .arg(cheie)
                             .arg(t.second)
                             .arg(t.first, it == acum.Trimise.end() ? QStringLiteral("not sent")
                                                                      : QStringLiteral("%1 copies of %2").arg(it->second.second).arg(it->second.first))});
    }
    for (const auto &[cheie, t] : inainte.LiniiFacturate) {
        const auto it = acum.LiniiFacturate.find(cheie);
        if (it == acum.LiniiFacturate.end() || it->second != t)
            v.push_back({QStringLiteral("nothing invoiced changes"),
                         QStringLiteral("delivery line %1 (%2) is now %3").arg(cheie).arg(t, it == acum.LiniiFacturate.end() ? QStringLiteral("gone") : it->second)});
    }
    for (const auto &[act, n] : acum.LiniiPeAvizFacturat) {
        const auto it = inainte.LiniiPeAvizFacturat.find(act);
        if (it != inainte.LiniiPeAvizFacturat.end() && it->second != n)
            v.push_back({QStringLiteral("nothing invoiced changes"),
                         QStringLiteral("invoiced note %1 had %2 lines, now %3").arg(act).arg(it->second).arg(n)});
    }
    for (const auto &[cheie, t] : inainte.ReturFacturate) {
        const auto it = acum.ReturFacturate.find(cheie);
        if (it == acum.ReturFacturate.end() || it->second != t)
            v.push_back({QStringLiteral("nothing invoiced changes"),
                         QStringLiteral("return line %1 (%2) is now %3").arg(cheie).arg(t, it == acum.ReturFacturate.end() ? QStringLiteral("gone") : it->second)});
    }
    for (const QString &rand : inainte.Arhiva)
        if (acum.Arhiva.count(rand) < inainte.Arhiva.count(rand)) {
            v.push_back({QStringLiteral("nothing archived changes"), rand + QStringLiteral(" left the archive")});
            break;
        }
    // A saved invoice reprints the page it printed at save: through the list (the
    // reprint step) and as the viewer fills it now (after every step).
    for (const QString &t : l.RetiparitDiferit)
        v.push_back({QStringLiteral("a saved invoice's reprint equals what it printed at save"), t});
    if (!l.PaginiLaSalvare.empty()) {
        if (l.SablonFactura.isNull()) l.SablonFactura = Fisiere::CitesteText(frmPrintFact::Sablon(2));
        const QString &sablon = l.SablonFactura;
        for (const auto &[id, laSalvare] : l.PaginiLaSalvare) {
            QString pagina = sablon;
            const bool retur = l.Numar(QStringLiteral("SELECT TipActID FROM FacturiIesiri WHERE FacturaID = ?"), {id}) == 2;
            const QString cale = Cai::DosarProgram() + QStringLiteral("/acte/Factura.html");
            if (retur) FacturaRetur::CompleteazaFacturaRetur(bd, pagina, id, cale, SpunePrinDialog);
            else FacturaSalvata::CompleteazaFactura(bd, pagina, id, cale, SpunePrinDialog, nullptr, FacturaSalvata::RanduriAvize);
            if (pagina != laSalvare) {
                v.push_back({QStringLiteral("a saved invoice's reprint equals what it printed at save"),
                             QStringLiteral("%1 invoice %2 now prints otherwise").arg(retur ? QStringLiteral("return") : QStringLiteral("client")).arg(id)});
                break;
            }
        }
    }
    // No copy left in the depot is archived: an issue's archived rows (received less
    // sent back with the receipt line, less given out, plus returned by the points, less
    // sent back under the older scheme) hold no copy, unless every receipt line of the
    // issue is marked sent back: a line sent back closes the copies left on it, which no
    // supplier return reads any more.
    bd.Parcurge(QStringLiteral(
                    "SELECT P, N, N2, SUM(Q) FROM (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, "
                    "IFNULL(CantitateSuma, 0) - CASE WHEN Returnat <> 0 THEN IFNULL(CantitateReturSuma, 0) ELSE 0 END AS Q, "
                    "1 AS Linii, CASE WHEN IFNULL(Returnat, 0) = 0 THEN 1 ELSE 0 END AS Netrimise "
                    "FROM DetaliiPublicatieArhiva UNION ALL SELECT PublicatieID, IFNULL(Nr, 0), IFNULL(Nr2, ''), "
                    "-IFNULL(Cantitate, 0), 0, 0 FROM PunctPublicatieArhiva UNION ALL SELECT PublicatieID, IFNULL(Nr, 0), "
                    "IFNULL(Nr2, ''), IFNULL(CantitateRetur, 0), 0, 0 FROM ReturIesiriArhiva UNION ALL SELECT PublicatieID, "
                    "IFNULL(Nr, 0), IFNULL(Nr2, ''), -IFNULL(CantitateRetur, 0), 0, 0 FROM ReturIntrariArhiva) GROUP BY 1, 2, 3 "
                    "HAVING SUM(Q) > 0 AND (SUM(Linii) = 0 OR SUM(Netrimise) > 0)"),
                {}, [&](const RandCitit &r) {
                    v.push_back({QStringLiteral("no copy left in the depot is archived"),
                                 QStringLiteral("%1: %2 copies archived in stock").arg(Editie(r.Long(0), r.Long(1), r.Text(2))).arg(r.Long(3))});
                });
    // The stored stock is the stock its rows give, and no issue's stock is below zero.
    if (const auto stoc = StocLaZi(bd); !stoc)
        v.push_back({QStringLiteral("stored stock = its recomputation"), QString::fromStdString(stoc.message())});
    const auto subZero = [&v](const StocPublicatii::Miscari &m, const QString &care) {
        for (const auto &[e, c] : m)
            if (c.Stoc < 0) {
                v.push_back({QStringLiteral("no issue's stock below zero"),
                             QStringLiteral("publication %1 nr %2%3: %4 %5")
                                 .arg(std::get<0>(e))
                                 .arg(std::get<1>(e).Afisat(), std::get<2>(e).isEmpty() ? QString() : u'/' + std::get<2>(e), care)
                                 .arg(c.Stoc)});
                return;
            }
    };
    subZero(StocPublicatii::CitesteStocat(bd), QStringLiteral("stored stock"));
    subZero(StocPublicatii::CalculeazaDinRanduri(bd), QStringLiteral("stock its rows give"));
    // History stays.
    if (!l.IstoricSchimbat.isEmpty())
        v.push_back({QStringLiteral("history stays: the documents and statements of the months before the step's read as before it"),
                     QStringLiteral("%1 of the months before %2 differ; the first: %3")
                         .arg(l.IstoricSchimbat.size())
                         .arg(l.LunaIstoric.toString(QStringLiteral("MM.yyyy")), l.IstoricSchimbat.first())});
    // An operation refused says why.
    for (const QString &t : l.RefuzuriTacute) v.push_back({QStringLiteral("an operation refused says why"), t});
    // A sheet save changes only the lines of the cells that changed.
    if (!l.LiniiAtinse.isEmpty())
        v.push_back({QStringLiteral("a sheet save changes only the lines of the cells that changed"),
                     QStringLiteral("%1 lines; the first: %2").arg(l.LiniiAtinse.size()).arg(l.LiniiAtinse.first())});
    // A sheet that passed its checks passes them after a receipt line it gave out was repriced.
    for (const QString &t : l.FoiBlocate)
        v.push_back({QStringLiteral("a sheet passes its checks after a receipt line it gave out was repriced"), t});
    return v;
}

// ---------------------------------------------------------------------------
// The driver.

struct Esec {
    QString Operatie;      // the operation of the step after which the rule broke
    quint64 Samanta = 0;
    QStringList Pasi;      // the steps up to the one after which the rule broke
    Incalcare Prima;
    QStringList Anterioare; // rules already broken earlier in the same sequence
};

// Runs one sequence to its end; each rule's first breach in it is kept with the steps
// that led there (a rule still broken afterwards is not told again).
std::vector<Esec> Secventa(quint64 samanta, int pasi)
{
    Lume l(samanta);
    int ponderi = 0;
    for (const Operatie &o : kOperatii) ponderi += o.Pondere;
    QStringList facute;
    std::vector<Esec> esecuri;
    QStringList incalcate;
    Inghetat inainte = Citeste(l);
    // The documents and statements of the months before the step's day, as they read
    // before the step (read again when the day enters a new month).
    Documente istoric;
    for (int incercari = 0; facute.size() < pasi && incercari < 400; ++incercari) {
        if (l.Sansa(35)) {
            const QDate ieri = l.Zi;
            l.Zi = l.Zi.addDays(l.Intre(1, 2));
            if (l.Zi.dayOfWeek() == Qt::Sunday) l.Zi = l.Zi.addDays(1);
            // A new month: the clerk closes the days of the month behind ("Inchidere Data"),
            // whose documents and statements are handed over.
            if (l.Zi.month() != ieri.month()) InchideLuna(l, QDate(ieri.year(), ieri.month(), ieri.daysInMonth()));
        }
        int k = l.Intre(1, ponderi);
        const Operatie *op = kOperatii;
        for (; k > op->Pondere; ++op) k -= op->Pondere;
        l.PoateSchimbaTrimise = false;
        l.RetiparitDiferit.clear();
        l.CifreSchimbate.clear();
        l.RefuzuriTacute.clear();
        l.LiniiAtinse.clear();
        l.FoiBlocate.clear();
        l.IstoricSchimbat.clear();
        l.Toate = false;
        if (const QDate luna(l.Zi.year(), l.Zi.month(), 1); luna != l.LunaIstoric) {
            l.LunaIstoric = luna;
            istoric = l.Cititor.Lunile(Lume::Inceput, luna);
        }
        const QString schimbari = QStringLiteral("SELECT total_changes()");
        const qint64 schimbariInainte = l.Numar(schimbari);
        l.Dlg.Mesaje.clear();
        l.Dlg.RaspunsuriMsg.clear();
        l.Dlg.RaspunsuriInput.clear();
        QString ce;
        std::vector<Incalcare> incalcari;
        try {
            ce = op->Ruleaza(l);
        } catch (const DbEroare &e) {
            ce = QString::fromLatin1(op->Nume) + QStringLiteral(": error ") + QString::number(e.Numar) + u' ' + e.Descriere;
            incalcari.push_back({QStringLiteral("no operation ends in an unreported database error"), ce});
        }
        if (ce.isEmpty()) continue;
        // A step that wrote nothing changed no document.
        if (l.Numar(schimbari) != schimbariInainte) {
            Documente acum = l.Cititor.Lunile(Lume::Inceput, l.LunaIstoric);
            l.IstoricSchimbat = Diferente(istoric, acum);
            istoric = std::move(acum);
        }
        facute << QStringLiteral("%1. [%2] %3").arg(facute.size() + 1).arg(QString::fromLatin1(op->Nume), ce);
        if (qEnvironmentVariableIsSet("ZARN_ARATA")) std::cout << samanta << ' ' << facute.back().toStdString() << std::endl;
        const Inghetat acum = Citeste(l);
        for (auto &i : Verifica(l, inainte, acum)) incalcari.push_back(std::move(i));
        const QStringList dinainte = incalcate;
        for (const Incalcare &i : incalcari) {
            if (incalcate.contains(i.Regula)) continue;
            incalcate << i.Regula;
            esecuri.push_back({QString::fromLatin1(op->Nume), samanta, facute, i, dinainte});
        }
        inainte = acum;
    }
    return esecuri;
}

int DinMediu(const char *nume, int implicit)
{
    bool ok = false;
    const int n = qEnvironmentVariable(nume).toInt(&ok);
    return ok && n > 0 ? n : implicit;
}

} // namespace

TEST(Proprietati, WhatWasReturnedSentInvoicedOrArchivedStaysSo)
{
    InregistreazaFerestrele();
    const int pasi = DinMediu("ZARN_PASI", 18);
    std::vector<quint64> seminte;
    if (qEnvironmentVariableIsSet("ZARN_SAMANTA")) {
        seminte.push_back(qEnvironmentVariable("ZARN_SAMANTA").toULongLong());
    } else {
        const int n = DinMediu("ZARN_SECVENTE", 200);
        for (int i = 1; i <= n; ++i) seminte.push_back(quint64(i));
    }
    // Each rule's best replay per operation that broke it: one where it is the first
    // rule broken, then the shortest.
    std::map<std::pair<QString, QString>, Esec> alese;
    const auto maiBun = [](const Esec &a, const Esec &b) {
        if (a.Anterioare.isEmpty() != b.Anterioare.isEmpty()) return a.Anterioare.isEmpty();
        return a.Pasi.size() < b.Pasi.size();
    };
    const auto start = std::chrono::steady_clock::now();
    for (const quint64 s : seminte)
        for (Esec &e : Secventa(s, pasi)) {
            const std::pair<QString, QString> cheie{e.Prima.Regula, e.Operatie};
            auto it = alese.find(cheie);
            if (it == alese.end()) alese.emplace(cheie, std::move(e));
            else if (maiBun(e, it->second)) it->second = std::move(e);
        }
    const double secunde = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << seminte.size() << " sequences of up to " << pasi << " steps in " << secunde << " s\n";
    for (const auto &[cheie, e] : alese)
        ADD_FAILURE() << "rule broken: " << cheie.first.toStdString() << ", by a " << cheie.second.toStdString() << "\n  "
                      << e.Prima.Detalii.toStdString()
                      << (e.Anterioare.isEmpty() ? std::string()
                                                 : "\n  (after: " + e.Anterioare.join(QStringLiteral("; ")).toStdString() + ")")
                      << "\n  replay with ZARN_SAMANTA=" << e.Samanta << " ZARN_PASI=" << e.Pasi.size() << ", steps:\n    "
                      << e.Pasi.join(QStringLiteral("\n    ")).toStdString();
}
