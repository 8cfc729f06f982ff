// A distributor's day on a grown database, each step held against its floor: the same
// rows read or written by plain SQLite (prepared statements run once per row, one
// transaction, no program code around them). Every benchmark reports
//   - its time per run (the program's step),
//   - "instr": the SQL statements the program ran in the step,
//   - "podea_ms": the floor's time, "instr_podea": the floor's statement runs,
//   - "raport": the program's time over the floor's.
//
// Run: bench_zi --bd=FILE [--ani=N] [benchmark flags]
// A missing FILE is made first by the test-data generator (N years, default 10,
// ending yesterday, so the main window's lists of +/- 15 days hold rows). Writing
// steps run inside a transaction that is rolled back afterwards, so the database is
// left as it was; neither side's final commit is timed.
#include "ArataDesenat.h"
#include "ModelTexte.h"
#include "StocCorelat.h"
#include "distribution/FoaieGrid.h"
#include "distribution/StocDesfasurator.h"
#include "distribution/frmDesfAdd.h"
#include "distribution/frmComenzi.h"
#include "distribution/frmDesfasurator.h"
#include "finance/frmFisa.h"
#include "finance/frmTotal.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/ActualizareBD.h"
#include "foundation/Pornire.h"
#include "foundation/PretFacturat.h"
#include "foundation/StocPublicatii.h"
#include "finance/TotaluriLunare.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "receiving/SalvareReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "tools/GeneratorDate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// ---- The database and its keys ---------------------------------------------------

struct Context {
    QString Cale;
    std::unique_ptr<BazaDate> Bd;
    qint32 ReceptieDeschisa = 0;  // type 1, no sheet on route 1 yet
    QDate DataDeschisa;
    qint32 DesfEditare = 0;       // the last sheet of type 1 on route 1
    QDate DataEditare;
    qint32 PublicatieComanda = 0; // a daily with the most standing orders
    // The step runs with SQLite's own page cache and map (about 2 MB, none) instead of
    // the program's sizes (Globale::CacheBD, MapareBD).
    bool Implicit = false;
    // The program's sizes the steps run with (--cache-mb=N, --mapare-mb=N try others).
    int CacheMb = Globale::CacheBDImplicit, MapareMb = Globale::MapareBDImplicit;
} g;

double Acum()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The message boxes answer as an office worker going on would: No to "correct?"
// questions, OK to the rest. Each one is counted: a step should show none.
class DialoguriBench : public Dialoguri {
public:
    int Mesaje = 0;
    QString Ultimul;
    int MsgBox(const QString &text, int butoane, const QString &) override
    {
        ++Mesaje;
        Ultimul = text;
        const int b = butoane & 7;
        return b == Mesaj::YesNo || b == Mesaj::YesNoCancel ? Mesaj::RaspunsNo : Mesaj::RaspunsOK;
    }
    QString InputBox(const QString &, const QString &, const QString &, bool *anulat, bool) override
    {
        if (anulat) *anulat = true;
        return {};
    }
    QString AlegeDosar(const QString &) override { return {}; }
    QString DeschideFisier(const CerereFisier &) override { return {}; }
    QString SalveazaFisier(const CerereFisier &) override { return {}; }
    bool AlegeFont(QFont &) override { return false; }
    void Clepsidra(bool) override {}
    bool DeschideCuAplicatia(const QString &) override { return false; }
    int ArataModal(QDialog &) override { return 0; }
} dialoguri;

// ---- Plain SQLite ------------------------------------------------------------------

class Podea {
public:
    Podea()
    {
        if (sqlite3_open_v2(g.Cale.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        sqlite3_busy_timeout(m_db, 5000);
        // The schema is read here, before any timing.
        Exec("SELECT count(*) FROM sqlite_master");
        Rulari = 0;
    }
    ~Podea() { sqlite3_close(m_db); }
    void Exec(const char *sql)
    {
        ++Rulari;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // Runs a prepared statement once with the values bound; returns the rows read.
    // `rand` sees each row.
    struct Instr {
        Podea *p;
        sqlite3_stmt *s = nullptr;
        Instr(Podea *podea, const char *sql) : p(podea)
        {
            if (sqlite3_prepare_v2(p->m_db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(p->m_db));
        }
        ~Instr() { sqlite3_finalize(s); }
        qint64 Ruleaza(std::initializer_list<qint64> v, const std::function<void(sqlite3_stmt *)> &rand = {})
        {
            int i = 0;
            for (qint64 x : v) sqlite3_bind_int64(s, ++i, x);
            return Pas(rand);
        }
        // The values as the program stores them: whole numbers, reals, text or Null.
        qint64 Ruleaza(const QVariantList &v)
        {
            std::vector<QByteArray> texte;
            texte.reserve(size_t(v.size()));
            for (int i = 0; i < v.size(); ++i) {
                const QVariant &x = v[i];
                if (x.isNull() || !x.isValid()) sqlite3_bind_null(s, i + 1);
                else if (x.metaType().id() == QMetaType::Double) sqlite3_bind_double(s, i + 1, x.toDouble());
                else if (x.metaType().id() == QMetaType::QString) {
                    texte.push_back(x.toString().toUtf8());
                    sqlite3_bind_text(s, i + 1, texte.back().constData(), int(texte.back().size()), SQLITE_STATIC);
                } else sqlite3_bind_int64(s, i + 1, x.toLongLong());
            }
            return Pas({});
        }
        qint64 Pas(const std::function<void(sqlite3_stmt *)> &rand)
        {
            ++p->Rulari;
            qint64 n = 0;
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                ++n;
                if (rand) rand(s);
                else for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_value(s, c));
            }
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(p->m_db));
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            return n;
        }
    };
    qint64 Rulari = 0;

private:
    sqlite3 *m_db = nullptr;
};

// Every floor runs on this one connection, opened (and its schema read) before the
// benchmarks start.
std::unique_ptr<Podea> g_podea;

// Accumulates the program's and the floor's figures over the runs.
struct Masura {
    benchmark::State &st;
    double Program = 0, PodeaS = 0;
    quint64 Instr = 0;
    qint64 InstrPodea = 0;
    int Iteratii = 0;
    int Mesaje0 = dialoguri.Mesaje;

    void Pas(const std::function<void()> &pas)
    {
        const quint64 i0 = g.Bd->InstructiuniRulate();
        const double t0 = Acum();
        pas();
        const double t = Acum() - t0;
        Instr += g.Bd->InstructiuniRulate() - i0;
        Program += t;
        ++Iteratii;
        st.SetIterationTime(t);
    }
    void PasPodea(const std::function<void(Podea &)> &pas)
    {
        Podea &p = *g_podea;
        const qint64 r0 = p.Rulari;
        const double t0 = Acum();
        pas(p);
        PodeaS += Acum() - t0;
        InstrPodea += p.Rulari - r0;
    }
    // Work on the floor's connection that is not timed (rows put in place first).
    static void Pregatire(const std::function<void(Podea &)> &pas)
    {
        Podea &p = *g_podea;
        const qint64 r0 = p.Rulari;
        pas(p);
        p.Rulari = r0;
    }
    ~Masura()
    {
        if (Iteratii == 0) return;
        st.counters["instr"] = double(Instr) / Iteratii;
        st.counters["podea_ms"] = PodeaS * 1000 / Iteratii;
        st.counters["instr_podea"] = double(InstrPodea) / Iteratii;
        st.counters["raport"] = PodeaS > 0 ? Program / PodeaS : 0;
        st.counters["mesaje"] = double(dialoguri.Mesaje - Mesaje0) / Iteratii;
        // What the program's connection's page cache holds after the step (MB).
        st.counters["cache_mb"] = double(g.Bd->MemorieCache()) / (1024.0 * 1024.0);
    }
};

// The heap in use by the process (MB): what windows and their rows hold while open.
double MemorieHeap()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

// ---- The sheet ---------------------------------------------------------------------

std::unique_ptr<frmDesfasurator> Foaie(FereastraPrincipalaSimpla &f, quint8 mod)
{
    f.Creare = mod;
    f.Traseu = 1;
    f.ReceptieID = mod == 1 ? g.ReceptieDeschisa : 0;
    f.DesfasuratorID = mod == 2 ? g.DesfEditare : 0;
    f.DataDeTransmis = mod == 1 ? g.DataDeschisa : g.DataEditare;
    auto w = std::make_unique<frmDesfasurator>();
    w->Principala = &f;
    return w;
}

// What the opening reads: the rows of the receipt (or sheet) with their kinds, the
// route's points, the standing orders of those points, and the stock terms of
// every issue.
void PodeaPuncte(Podea &p)
{
    Podea::Instr(&p, "SELECT PL.PunctID, PL.DenPunct, PL.DenScurta, PL.Width FROM TipPuncte TP JOIN PuncteLucru PL ON "
                     "TP.TipPunctID = PL.Tip WHERE TP.PrelDesfasurator <> 0 AND PL.Sters = 0 AND PL.TraseuID = 1 "
                     "ORDER BY PL.Ordonare, PL.PunctID")
        .Ruleaza({});
}

void PodeaDeschidereCreare(Podea &p)
{
    p.Exec("BEGIN");
    Podea::Instr(&p, "SELECT T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.PeZile, P.PublicatieID, P.DenPublicatie, D.Nr, "
                     "D.Nr2, D.Pret, D.TVA, D.Data, D.IntrariID, D.CantitateSuma FROM TipPublicatii T JOIN Publicatii P ON "
                     "T.TipID = P.TipID JOIN DetaliiPublicatie D ON P.PublicatieID = D.PublicatieID WHERE D.ReceptieID = ? "
                     "ORDER BY P.DenPublicatie, P.PublicatieID, D.Nr, D.Nr2, D.Pret, D.TVA")
        .Ruleaza({g.ReceptieDeschisa});
    PodeaPuncte(p);
    Podea::Instr(&p, "SELECT C.PublicatieID, C.PunctID, C.Cantitate FROM DetaliiPublicatie D JOIN Comanda C ON "
                     "C.PublicatieID = D.PublicatieID JOIN PuncteLucru L ON L.PunctID = C.PunctID WHERE D.ReceptieID = ? AND "
                     "L.TraseuID = 1 AND C.FurnizorID = 0 AND C.Zi IN (0, ?)")
        .Ruleaza({g.ReceptieDeschisa, g.DataDeschisa.dayOfWeek() % 7 + 1});
    Podea::Instr(&p, (std::string("SELECT D.IntrariID, ") + kStocCorelat +
                      " FROM DetaliiPublicatie D WHERE D.ReceptieID = ?1").c_str())
        .Ruleaza({g.ReceptieDeschisa, 0});
    p.Exec("COMMIT");
}

void PodeaDeschidereModificare(Podea &p)
{
    p.Exec("BEGIN");
    Podea::Instr(&p, "SELECT L.ID, L.PunctID, L.ActID, L.Cantitate, L.PublicatieID, P.DenPublicatie, L.Nr, L.Nr2, L.Pret, L.TVA "
                     "FROM PunctPublicatie L JOIN Publicatii P ON P.PublicatieID = L.PublicatieID WHERE L.DesfasuratorID = ? "
                     "ORDER BY P.DenPublicatie, L.PublicatieID, L.Nr, L.Nr2, L.Pret, L.TVA")
        .Ruleaza({g.DesfEditare});
    PodeaPuncte(p);
    // The receipt lines of the sheet's issues, then their stock terms.
    Podea::Instr(&p, (std::string("SELECT D.IntrariID, D.Pret, D.CantitateSuma, ") + kStocCorelat +
                      " FROM DetaliiPublicatie D WHERE D.ReceptieID = (SELECT ReceptieID FROM Receptii WHERE TipDesfID = 1 AND "
                      "Data = (SELECT Data FROM Desfasuratoare WHERE DesfasuratorID = ?2))")
        .c_str())
        .Ruleaza({0, g.DesfEditare});
    p.Exec("COMMIT");
}

void DesfasuratorCreare(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = Foaie(f, 1);
        m.Pas([&] { w->Incarca(); });
        st.counters["randuri"] = w->Grid->Randuri() - Desfasurator::TopCell;
        st.counters["puncte"] = Desfasurator::NrPuncte(*w->Grid);
        m.PasPodea(PodeaDeschidereCreare);
    }
}

void DesfasuratorModificare(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = Foaie(f, 2);
        m.Pas([&] { w->Incarca(); });
        st.counters["randuri"] = w->Grid->Randuri() - Desfasurator::TopCell;
        m.PasPodea(PodeaDeschidereModificare);
    }
}

// The rows of a table as stored, with their column names: what a save left behind,
// for the floor to write again.
struct Tabel {
    QString Nume;
    QStringList Coloane;
    std::vector<QVariantList> Randuri;
};
Tabel Citeste(const QString &tabel, qint32 desf)
{
    Tabel t;
    t.Nume = tabel;
    Recordset rs = g.Bd->OpenRecordset(QStringLiteral("SELECT * FROM ") + tabel + QStringLiteral(" WHERE DesfasuratorID = ? ORDER BY rowid"),
                                       {desf});
    t.Coloane = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList r;
        for (int i = 0; i < rs.FieldCount(); ++i) r << rs.Field(i);
        t.Randuri.push_back(r);
    }
    return t;
}

// What the program's save wrote: the sheet's row, its notes and its lines.
struct Scrise {
    Tabel Desf, Avize, Linii;
};
Scrise Numara(qint32 desf)
{
    return {Citeste(QStringLiteral("Desfasuratoare"), desf), Citeste(QStringLiteral("ActeIesiri"), desf),
            Citeste(QStringLiteral("PunctPublicatie"), desf)};
}

// The rows of `t`, `pe` to a statement (the rest in one more), as the program writes a
// save's new rows.
void Insereaza(Podea &p, const Tabel &t, size_t pe = 100)
{
    const size_t n = t.Randuri.size();
    if (n == 0) return;
    const QString cap = QStringLiteral("INSERT INTO ") + t.Nume + QStringLiteral(" (") + t.Coloane.join(u',') + QStringLiteral(") VALUES ");
    const QString semne = u'(' + QStringList(t.Coloane.size(), QStringLiteral("?")).join(u',') + u')';
    std::unique_ptr<Podea::Instr> plin, rest;
    for (size_t i = 0; i < n; i += pe) {
        const size_t k = std::min(pe, n - i);
        std::unique_ptr<Podea::Instr> &ins = k == pe ? plin : rest;
        if (!ins) ins = std::make_unique<Podea::Instr>(&p, (cap + QStringList(qsizetype(k), semne).join(u',')).toUtf8().constData());
        QVariantList v;
        for (size_t j = i; j < i + k; ++j) v += t.Randuri[j];
        ins->Ruleaza(v);
    }
}

// The very rows the program wrote (the sheet's row, its notes, its lines) and the
// range's counter.
void PodeaScrie(Podea &p, const Scrise &s)
{
    Insereaza(p, s.Desf);
    Podea::Instr(&p, "UPDATE PlajaNrActe SET NrCurent = NrCurent + ? WHERE TipActID = ? AND Inchis = 0")
        .Ruleaza({qint64(s.Avize.Randuri.size()), 3});
    Insereaza(p, s.Avize);
    Insereaza(p, s.Linii);
}

// The program's save runs in its own transaction, which inside the measurement's
// (every write is taken back) is a savepoint: each page it changes is first copied
// for the savepoint's rollback, as a commit would write it outside the measurement.
// The floors that write do the same; the measurement's own BEGIN and ROLLBACK are
// timed on neither side.
//
// A first save owes what it reads to write its rows and the rows themselves: the
// receipt lines of its rows (price and VAT), the points' terms (commission, kind of
// note), the clients' templates of the receipt's publications, the preparer named on
// the notes, the range's counter and, for each of its three tables, the last key given
// and the table's largest key (a key is never one a row ever had); then the rows the
// program wrote, a hundred to a statement, the counters moved. The stock is kept by the
// file's triggers on both sides.
void PodeaSalvarePrima(Podea &p, const Scrise &s)
{
    p.Exec("SAVEPOINT s");
    Podea::Instr(&p, "SELECT IntrariID, PublicatieID, Nr, Nr2, Pret, TVA FROM DetaliiPublicatie WHERE ReceptieID = ?")
        .Ruleaza({g.ReceptieDeschisa});
    Podea::Instr(&p, "SELECT p.PunctID, t.CuComision, t.TipActID FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip")
        .Ruleaza({});
    Podea::Instr(&p, "SELECT PublicatieID, PunctID, Comision, CotaRetur FROM SablonCote WHERE PunctID <> 0 AND PublicatieID IN "
                     "(SELECT PublicatieID FROM DetaliiPublicatie WHERE ReceptieID = ?) ORDER BY rowid")
        .Ruleaza({g.ReceptieDeschisa});
    Podea::Instr(&p, "SELECT IntocmitorID FROM Intocmitori WHERE Aviz <> 0").Ruleaza({});
    Podea::Instr(&p, "SELECT Serie, NrCurent, NrStop FROM PlajaNrActe WHERE TipActID = 3 AND Inchis = 0").Ruleaza({});
    const std::tuple<const char *, const char *, qint64> chei[] = {
        {"Desfasuratoare", "SELECT MAX(DesfasuratorID) FROM Desfasuratoare", qint64(s.Desf.Randuri.size())},
        {"ActeIesiri", "SELECT MAX(ActID) FROM ActeIesiri", qint64(s.Avize.Randuri.size())},
        {"PunctPublicatie", "SELECT MAX(ID) FROM PunctPublicatie", qint64(s.Linii.Randuri.size())}};
    Podea::Instr ultima(&p, "SELECT Ultima FROM UltimeleChei WHERE Tabela = ?");
    Podea::Instr marcheaza(&p, "UPDATE UltimeleChei SET Ultima = Ultima + ? WHERE Tabela = ?");
    for (const auto &[tabela, maxim, numar] : chei) {
        ultima.Ruleaza(QVariantList{QString::fromLatin1(tabela)});
        Podea::Instr(&p, maxim).Ruleaza({});
        marcheaza.Ruleaza(QVariantList{numar, QString::fromLatin1(tabela)});
    }
    PodeaScrie(p, s);
    p.Exec("RELEASE s");
}

// A save after the first reads the sheet's lines once, with their protection (a line
// of an invoiced note, one requested for return or covered by a return stays as it
// is), every value it compares and the terms of their points (the kind and a client's
// first template), to bring each line to what it would write; then the points' notes
// and the rows' receipt lines (price and VAT). `rand` sees rowid, ID, PunctID,
// Cantitate of each line.
void PodeaCitesteLinii(Podea &p, qint32 desf, const std::function<void(sqlite3_stmt *)> &rand = {})
{
    Podea::Instr(&p, "SELECT l.rowid, l.ID, l.PunctID, l.Cantitate, l.PublicatieID, l.Nr, l.Nr2, l.ActID, l.Pret, l.TVA, l.Data, "
                     "l.Comision, l.CotaRetur, (l.CerutLaRetur <> 0 OR IFNULL(a.Facturat, 0) <> 0 OR EXISTS (SELECT 1 FROM "
                     "RetPublic r WHERE r.ID = l.ID)), t.CuComision, s.Comision, s.CotaRetur FROM PunctPublicatie l LEFT JOIN "
                     "ActeIesiri a ON a.ActID = l.ActID LEFT JOIN PuncteLucru p ON p.PunctID = l.PunctID LEFT JOIN TipPuncte t ON "
                     "t.TipPunctID = p.Tip LEFT JOIN SablonCote s ON s.rowid = (CASE WHEN t.CuComision <> 0 THEN (SELECT x.rowid "
                     "FROM SablonCote x WHERE x.PunctID = l.PunctID AND x.PublicatieID = l.PublicatieID ORDER BY x.rowid LIMIT 1) "
                     "END) WHERE l.DesfasuratorID = ?")
        .Ruleaza({desf}, rand);
    Podea::Instr(&p, "SELECT ActID, PunctID, Facturat FROM ActeIesiri WHERE DesfasuratorID = ?").Ruleaza({desf});
    Podea::Instr(&p, "SELECT IntrariID, Pret, TVA FROM DetaliiPublicatie WHERE ReceptieID = ?").Ruleaza({g.ReceptieDeschisa});
}

// A delivery line's values as a save writes them, to compare with the columns 2 to 12
// of PodeaCitesteLinii's rows (PunctID .. CotaRetur).
struct LinieSalvata {
    qint64 Cantitate = 0, Publicatie = 0, Nr = 0, Act = 0, Tva = 0;
    std::string Nr2, Data;
    double Pret = 0, Comision = 0, Cota = 0;
    bool LaFel(sqlite3_stmt *r) const
    {
        auto text = [r](int i) {
            const unsigned char *t = sqlite3_column_text(r, i);
            return t ? std::string_view(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(r, i))) : std::string_view();
        };
        return sqlite3_column_int64(r, 3) == Cantitate && sqlite3_column_int64(r, 4) == Publicatie && sqlite3_column_int64(r, 5) == Nr &&
               text(6) == Nr2 && sqlite3_column_int64(r, 7) == Act && sqlite3_column_double(r, 8) == Pret &&
               sqlite3_column_int64(r, 9) == Tva && text(10) == Data && sqlite3_column_double(r, 11) == Comision &&
               sqlite3_column_double(r, 12) == Cota;
    }
};
struct HashPereche {
    size_t operator()(const std::pair<qint64, qint64> &k) const { return std::hash<qint64>()(k.first * 1000003 + k.second); }
};
// By the line's key and point.
using LiniiSalvate = std::unordered_map<std::pair<qint64, qint64>, LinieSalvata, HashPereche>;
LiniiSalvate LiniileSalvate(const Tabel &t)
{
    auto c = [&](const char *nume) { return int(t.Coloane.indexOf(QString::fromLatin1(nume))); };
    const int id = c("ID"), punct = c("PunctID"), cant = c("Cantitate"), pub = c("PublicatieID"), nr = c("Nr"), nr2 = c("Nr2"),
              act = c("ActID"), pret = c("Pret"), tva = c("TVA"), data = c("Data"), com = c("Comision"), cota = c("CotaRetur");
    LiniiSalvate l;
    for (const QVariantList &r : t.Randuri)
        l[{VarLong(r[id]), VarLong(r[punct])}] = {VarLong(r[cant]), VarLong(r[pub]), VarLong(r[nr]), VarLong(r[act]), VarLong(r[tva]),
                                                  r[nr2].toString().toStdString(), r[data].toString().toStdString(),
                                                  r[pret].toDouble(), r[com].toDouble(), r[cota].toDouble()};
    return l;
}

// A create-mode sheet saved once inside the open transaction; returns its key.
qint32 SalveazaPrima(frmDesfasurator &w)
{
    w.txtNrDesf->setText(QStringLiteral("B"));
    qint32 id = 0;
    if (!w.SalveazaDesfasurator(w.DataLucru, id)) throw std::runtime_error("first save refused: " + dialoguri.Ultimul.toStdString());
    return id;
}

// The copies left over on a row go to the row's first point whose kind carries no
// commission (a depot, a sales point), as a clerk clears the sheet before the save:
// the save's checks then pass without a question.
void Echilibreaza(::Grid &gr)
{
    const int n = Desfasurator::NrPuncte(gr);
    int col = Desfasurator::LeftCell;
    for (int c = Desfasurator::LeftCell; c < Desfasurator::LeftCell + n; ++c) {
        const QVariant cu = g.Bd->Scalar(QStringLiteral("SELECT t.CuComision FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                                        "WHERE p.PunctID = ?"),
                                         {gr.Text(1, c).trimmed().toLongLong()});
        if (!VarBool(cu)) {
            col = c;
            break;
        }
    }
    for (int r = Desfasurator::TopCell; r < gr.Randuri(); ++r) {
        const Desfasurator::StocRand s = Desfasurator::CalculeazaStocRand(gr, r);
        if (s.Curent > 0 && gr.Valoare(r, Desfasurator::ColPret) >= 0) {
            gr.SetText(r, col, QString::number(gr.ValoareIntreaga(r, col) + s.Curent));
            Desfasurator::CalculeazaStocRand(gr, r);
        }
    }
}

// The opened create-mode sheet, ready for a save without questions.
std::unique_ptr<frmDesfasurator> FoaieDeSalvat(FereastraPrincipalaSimpla &f)
{
    auto w = Foaie(f, 1);
    w->Incarca();
    Echilibreaza(*w->Grid);
    return w;
}

void DesfasuratorSalvarePrima(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = FoaieDeSalvat(f);
        g.Bd->BeginTrans();
        qint32 id = 0;
        m.Pas([&] { id = SalveazaPrima(*w); });
        const Scrise s = Numara(id);
        g.Bd->Rollback();
        st.counters["linii"] = double(s.Linii.Randuri.size());
        st.counters["avize"] = double(s.Avize.Randuri.size());
        Masura::Pregatire([](Podea &p) { p.Exec("BEGIN IMMEDIATE"); });
        m.PasPodea([&](Podea &p) { PodeaSalvarePrima(p, s); });
        Masura::Pregatire([](Podea &p) { p.Exec("ROLLBACK"); });
    }
}

void DesfasuratorSalvareNeschimbata(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = FoaieDeSalvat(f);
        g.Bd->BeginTrans();
        const qint32 id = SalveazaPrima(*w);
        m.Pas([&] {
            qint32 cheie = id;
            if (!w->SalveazaDesfasurator(w->DataLucru, cheie)) throw std::runtime_error("second save refused");
        });
        const Scrise s = Numara(id);
        g.Bd->Rollback();
        st.counters["linii"] = double(s.Linii.Randuri.size());
        // The floor reads the same lines: they are written first (not timed) on its own
        // connection, and taken back afterwards.
        Masura::Pregatire([&](Podea &p) {
            p.Exec("BEGIN IMMEDIATE");
            PodeaScrie(p, s);
        });
        // It owes the reads of a later save, and its one write: the sheet's own row, inside
        // its savepoint.
        const QStringList &kd = s.Desf.Coloane;
        const QVariantList &desf = s.Desf.Randuri.at(0);
        const QVariantList randDesf{desf[int(kd.indexOf(QStringLiteral("Denumire")))], desf[int(kd.indexOf(QStringLiteral("Data")))],
                                    desf[int(kd.indexOf(QStringLiteral("TraseuID")))], qint64(id)};
        // Each line read is compared with what the save would write for it: the values of
        // its cell's line as the first save wrote them (taken before the measure).
        const LiniiSalvate asteptate = LiniileSalvate(s.Linii);
        size_t citite = 0, laFel = 0;
        m.PasPodea([&](Podea &p) {
            p.Exec("SAVEPOINT s");
            PodeaCitesteLinii(p, id, [&](sqlite3_stmt *r) {
                ++citite;
                const auto a = asteptate.find({sqlite3_column_int64(r, 1), sqlite3_column_int64(r, 2)});
                if (a != asteptate.end() && a->second.LaFel(r)) ++laFel;
            });
            Podea::Instr(&p, "UPDATE Desfasuratoare SET Denumire = ?, Data = ?, TraseuID = ? WHERE DesfasuratorID = ?").Ruleaza(randDesf);
            p.Exec("RELEASE s");
        });
        Masura::Pregatire([](Podea &p) { p.Exec("ROLLBACK"); });
        if (citite != s.Linii.Randuri.size() || laFel != citite) throw std::runtime_error("the floor's lines differ from the sheet's");
    }
}

void DesfasuratorSalvare10(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = FoaieDeSalvat(f);
        g.Bd->BeginTrans();
        const qint32 id = SalveazaPrima(*w);
        const Scrise prima = Numara(id);
        // One filled cell in ten gives a copy to the next filled cell of its row (the
        // stock stays as it was, so the checks pass): both cells change.
        ::Grid &gr = *w->Grid;
        const int n = Desfasurator::NrPuncte(gr);
        qint64 pline = 0, schimbate = 0;
        for (int r = Desfasurator::TopCell; r < gr.Randuri(); ++r) {
            std::vector<int> pline_rand;
            for (int c = Desfasurator::LeftCell; c < Desfasurator::LeftCell + n; ++c)
                if (gr.ValoareIntreaga(r, c) > 0) pline_rand.push_back(c);
            for (size_t i = 0; i + 1 < pline_rand.size(); ++i) {
                if (pline++ % 10 != 0) continue;
                const int c = pline_rand[i], d = pline_rand[i + 1];
                gr.SetText(r, c, QString::number(gr.ValoareIntreaga(r, c) - 1));
                gr.SetText(r, d, QString::number(gr.ValoareIntreaga(r, d) + 1));
                schimbate += 2;
                ++i;
            }
        }
        m.Pas([&] {
            qint32 cheie = id;
            if (!w->SalveazaDesfasurator(w->DataLucru, cheie)) throw std::runtime_error("changed save refused");
        });
        const Scrise dupa = Numara(id);
        g.Bd->Rollback();
        st.counters["schimbate"] = double(schimbate);
        // The floor: the lines of the first save in place (not timed), then read once
        // with their protection, the sheet's own row written, what each point whose
        // deliveries of an issue drop returned of it read (and, when it returned some,
        // its deliveries), the changed quantities written and the emptied lines deleted,
        // by rowid.
        const int cId = int(dupa.Linii.Coloane.indexOf(QStringLiteral("ID")));
        const int cCant = int(dupa.Linii.Coloane.indexOf(QStringLiteral("Cantitate")));
        std::map<qint64, qint64> inainte, acum;
        for (const QVariantList &r : prima.Linii.Randuri) inainte[VarLong(r[cId])] = VarLong(r[cCant]);
        for (const QVariantList &r : dupa.Linii.Randuri) acum[VarLong(r[cId])] = VarLong(r[cCant]);
        std::set<std::tuple<qint64, qint64, qint64, QString>> scad;  // point, publication, Nr, Nr2
        {
            const QStringList &k = prima.Linii.Coloane;
            const int cPunct = int(k.indexOf(QStringLiteral("PunctID"))), cPub = int(k.indexOf(QStringLiteral("PublicatieID")));
            const int cNr = int(k.indexOf(QStringLiteral("Nr"))), cNr2 = int(k.indexOf(QStringLiteral("Nr2")));
            for (const QVariantList &r : prima.Linii.Randuri) {
                const auto a = acum.find(VarLong(r[cId]));
                if (a == acum.end() || a->second < VarLong(r[cCant]))
                    scad.emplace(VarLong(r[cPunct]), VarLong(r[cPub]), VarLong(r[cNr]), VarText(r[cNr2]));
            }
        }
        const QStringList &kd = dupa.Desf.Coloane;
        const QVariantList &desf = dupa.Desf.Randuri.at(0);
        const QVariantList randDesf{desf[int(kd.indexOf(QStringLiteral("Denumire")))], desf[int(kd.indexOf(QStringLiteral("Data")))],
                                    desf[int(kd.indexOf(QStringLiteral("TraseuID")))], qint64(id)};
        Masura::Pregatire([&](Podea &p) {
            p.Exec("BEGIN IMMEDIATE");
            PodeaScrie(p, prima);
        });
        m.PasPodea([&](Podea &p) {
            p.Exec("SAVEPOINT s");  // as the program's save (PodeaSalvarePrima)
            std::vector<std::pair<qint64, qint64>> randuri;  // rowid, ID
            PodeaCitesteLinii(p, id, [&](sqlite3_stmt *s) { randuri.emplace_back(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
            Podea::Instr(&p, "UPDATE Desfasuratoare SET Denumire = ?, Data = ?, TraseuID = ? WHERE DesfasuratorID = ?").Ruleaza(randDesf);
            Podea::Instr retur(&p, "SELECT SUM(CantitateRetur) FROM ReturIesiri WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? AND "
                                   "PunctID = ? HAVING SUM(CantitateRetur) > 0");
            Podea::Instr livrat(&p, "SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? AND "
                                    "PunctID = ?");
            for (const auto &[punct, pub, nr, nr2] : scad) {
                const QVariantList v{pub, nr, nr2, punct};
                if (retur.Ruleaza(v) > 0) livrat.Ruleaza(v);
            }
            Podea::Instr upd(&p, "UPDATE PunctPublicatie SET Cantitate = ? WHERE rowid = ?");
            Podea::Instr del(&p, "DELETE FROM PunctPublicatie WHERE rowid = ?");
            for (const auto &[rowid, cheie] : randuri) {
                const auto a = acum.find(cheie);
                if (a == acum.end()) del.Ruleaza({rowid});
                else if (a->second != inainte[cheie]) upd.Ruleaza({a->second, rowid});
            }
            p.Exec("RELEASE s");
        });
        Masura::Pregatire([](Podea &p) { p.Exec("ROLLBACK"); });
    }
}

// ---- Issues in stock ("Adauga din Stoc") ---------------------------------------------------

// An issue's first receipt price, beside its stored stock (S), which keeps the first
// receipt line's key.
const char *const kPretPrimaLinie = "(SELECT D.Pret FROM DetaliiPublicatie D WHERE D.IntrariID = S.PrimaIntrare)";

void MemorieConexiuni(bool implicit);

void Stoc(benchmark::State &st)
{
    std::vector<double> pereche, implicitMs;
    Masura m{st};
    for (auto _ : st) {
        std::vector<Desfasurator::PublicatieStoc> lista;
        const double p0 = m.Program;
        m.Pas([&] { lista = Desfasurator::PublicatiiInStocCuPret(*g.Bd); });
        const double tp = m.Program - p0;
        st.counters["emisiuni"] = double(lista.size());
        if (!g.Implicit) {
            // The same read with SQLite's own cache in the same iteration (the step's two
            // passes run one after the other, a change of the machine's load apart):
            // the cache made small keeps the pages read last, as it does between two
            // reads with SQLite's own size; then the program's sizes back and its cache
            // filled again, untimed.
            MemorieConexiuni(true);
            const double t0 = Acum();
            benchmark::DoNotOptimize(Desfasurator::PublicatiiInStocCuPret(*g.Bd));
            const double ti = Acum() - t0;
            MemorieConexiuni(false);
            benchmark::DoNotOptimize(Desfasurator::PublicatiiInStocCuPret(*g.Bd));
            pereche.push_back(tp / ti);
            implicitMs.push_back(ti * 1000);
        }
        // The floor reads the stored stock of the issues received whose stock is not 0,
        // with their names and each one's first receipt price (the list "Adauga din Stoc"
        // shows), in the list's order (name, key, Nr, Nr2), and nothing else:
        // the issues of a publication no longer stored (no name: first), then the others
        // through the names' index, each publication's issues through the stock's.
        m.PasPodea([](Podea &p) {
            p.Exec("BEGIN");
            Podea::Instr(&p, (std::string("SELECT S.PublicatieID, NULL, S.Nr, S.Nr2, S.Stoc, ") + kPretPrimaLinie +
                              " FROM StocPublicatii S WHERE S.Stoc <> 0 AND S.NrIntrari > 0 AND typeof(S.Nr) = 'integer' AND "
                              "S.PublicatieID NOT IN (SELECT PublicatieID FROM Publicatii)").c_str())
                .Ruleaza({});
            Podea::Instr(&p, (std::string("SELECT S.PublicatieID, P.DenPublicatie, S.Nr, S.Nr2, S.Stoc, ") + kPretPrimaLinie +
                              " FROM Publicatii P CROSS JOIN StocPublicatii S ON S.PublicatieID = P.PublicatieID "
                              "WHERE S.Stoc <> 0 AND S.NrIntrari > 0 AND typeof(S.Nr) = 'integer' "
                              "ORDER BY P.DenPublicatie, P.PublicatieID, S.Nr, S.Nr2")
                                 .c_str())
                .Ruleaza({});
            p.Exec("COMMIT");
        });
    }
    // The read over the same read with SQLite's own cache, each iteration's own pair.
    if (!pereche.empty()) {
        std::sort(pereche.begin(), pereche.end());
        std::sort(implicitMs.begin(), implicitMs.end());
        st.counters["raport_implicit"] = pereche[pereche.size() / 2];
        st.counters["implicit_ms"] = implicitMs[implicitMs.size() / 2];
    }
}

// The source row of every issue in stock, as "Adauga din Stoc" reads it for the rows chosen
// (a hundred of them here).
void StocSursa(benchmark::State &st)
{
    const auto lista = Desfasurator::PublicatiiInStocCuPret(*g.Bd);
    const size_t n = std::min<size_t>(100, lista.size());
    Masura m{st};
    for (auto _ : st) {
        const std::vector<Desfasurator::PublicatieStoc> alese(lista.begin(), lista.begin() + qsizetype(n));
        m.Pas([&] { benchmark::DoNotOptimize(Desfasurator::SurseDinStoc(*g.Bd, alese)); });
        st.counters["emisiuni"] = double(n);
        m.PasPodea([&](Podea &p) {
            p.Exec("BEGIN");
            // Each issue's first receipt line (by the key its stored stock keeps) with its
            // publication and kind, as the sheet's row from stock takes them.
            Podea::Instr q(&p, "SELECT T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.DataRetur, T.CuNr, T.PeZile, "
                               "P.PublicatieID, P.DenPublicatie, D.Nr, D.Nr2, D.Pret, D.TVA, D.Data FROM StocPublicatii S "
                               "JOIN DetaliiPublicatie D ON D.IntrariID = S.PrimaIntrare "
                               "JOIN Publicatii P ON P.PublicatieID = D.PublicatieID JOIN TipPublicatii T ON T.TipID = P.TipID "
                               "WHERE S.PublicatieID = ? AND S.Nr = ? AND S.Nr2 = ?");
            for (size_t i = 0; i < n; ++i) q.Ruleaza(QVariantList{lista[i].PublicatieID, lista[i].Nr, lista[i].Nr2});
            p.Exec("COMMIT");
        });
    }
}

// ---- The estimated receipt -----------------------------------------------------------------

std::unique_ptr<frmAnteReceptie> Receptie(FereastraPrincipalaSimpla &f)
{
    f.Creare = 2;
    f.TipDesfasurator = 1;
    f.ReceptieID = g.ReceptieDeschisa;
    f.DataDeTransmis = g.DataDeschisa;
    auto w = std::make_unique<frmAnteReceptie>();
    w->Principala = &f;
    w->Azi = g.DataDeschisa;
    return w;
}

void ReceptieDeschidere(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = Receptie(f);
        m.Pas([&] { w->Incarca(); });
        m.PasPodea([](Podea &p) {
            p.Exec("BEGIN");
            // Each line with its issue's stock as it stands and before the receipt: the stored
            // stock, the receipt's own lines, the moves dated after it (later receipts, its
            // day's sheets of its type and later ones, later returns), as the window shows
            // them; the lists leave out what is marked deleted.
            Podea::Instr(&p, "SELECT D.*, P.DenPublicatie, T.DenScurta, F.Denumire, (SELECT S.Stoc FROM StocPublicatii S WHERE "
                             "S.PublicatieID = D.PublicatieID AND S.Nr = D.Nr AND S.Nr2 = D.Nr2), (SELECT SUM(X.CantitateSuma) FROM "
                             "DetaliiPublicatie X WHERE X.ReceptieID = D.ReceptieID AND X.PublicatieID = D.PublicatieID AND "
                             "X.Nr = D.Nr AND X.Nr2 = D.Nr2), (SELECT SUM(X.CantitateSuma) FROM DetaliiPublicatie X WHERE "
                             "X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr AND X.Nr2 = D.Nr2 AND X.Data > D.Data), "
                             "(SELECT SUM(X.Cantitate) FROM PunctPublicatie X WHERE X.PublicatieID = D.PublicatieID AND "
                             "X.Nr = D.Nr AND X.Nr2 = D.Nr2 AND X.Data >= D.Data AND (X.Data > D.Data OR EXISTS (SELECT 1 FROM "
                             "Desfasuratoare E WHERE E.DesfasuratorID = X.DesfasuratorID AND E.TipDesfID = 1))), "
                             "(SELECT SUM(X.CantitateRetur) FROM ReturIesiri X WHERE X.PublicatieID = D.PublicatieID AND "
                             "X.Nr = D.Nr AND X.Nr2 = D.Nr2 AND X.DataCerere > D.Data) FROM DetaliiPublicatie D JOIN Publicatii P "
                             "ON P.PublicatieID = D.PublicatieID JOIN TipPublicatii T ON T.TipID = P.TipID LEFT JOIN Furnizori F ON "
                             "F.FurnizorID = D.FurnizorID WHERE D.ReceptieID = ? ORDER BY P.DenPublicatie")
                .Ruleaza({g.ReceptieDeschisa});
            Podea::Instr(&p, "SELECT PublicatieID, DenPublicatie FROM Publicatii WHERE Sters = 0 ORDER BY DenPublicatie").Ruleaza({});
            Podea::Instr(&p, "SELECT FurnizorID, Denumire FROM Furnizori WHERE Sters = 0 ORDER BY Denumire").Ruleaza({});
            p.Exec("COMMIT");
        });
    }
}

// The lines of the receipt with every value its save compares, the publication's key,
// the supplier's and its first template's quota, in key order.
const char *const kLiniiReceptiePodea =
    "SELECT D.PublicatieID, D.Nr, D.Nr2, D.FurnizorID, D.Data, D.Pret, D.PretAchizitie, D.CantitateSuma, D.TVA, D.Comision, "
    "D.CotaRetur, P.PublicatieID, F.FurnizorID, (SELECT S.CotaRetur FROM SablonCote S WHERE S.FurnizorID = D.FurnizorID AND "
    "S.PublicatieID = D.PublicatieID ORDER BY S.rowid LIMIT 1) FROM DetaliiPublicatie D LEFT JOIN Publicatii P ON "
    "P.PublicatieID = D.PublicatieID LEFT JOIN Furnizori F ON F.FurnizorID = D.FurnizorID WHERE D.ReceptieID = ? "
    "ORDER BY D.IntrariID";

// A line's values as the rows of the receipt hold them.
struct LiniePodea {
    qint64 Publicatie = 0, Nr = 0, Furnizor = 0, Cantitate = 0, Tva = 0, Comision = 0;
    std::string Nr2, Data;
    double Pret = 0, PretAchizitie = 0, Cota = 0;
};

LiniePodea CitesteLiniePodea(sqlite3_stmt *s)
{
    LiniePodea l;
    l.Publicatie = sqlite3_column_int64(s, 0);
    l.Nr = sqlite3_column_int64(s, 1);
    l.Nr2 = reinterpret_cast<const char *>(sqlite3_column_text(s, 2) ? sqlite3_column_text(s, 2) : (const unsigned char *)"");
    l.Furnizor = sqlite3_column_int64(s, 3);
    l.Data = reinterpret_cast<const char *>(sqlite3_column_text(s, 4) ? sqlite3_column_text(s, 4) : (const unsigned char *)"");
    l.Pret = sqlite3_column_double(s, 5);
    l.PretAchizitie = sqlite3_column_double(s, 6);
    l.Cantitate = sqlite3_column_int64(s, 7);
    l.Tva = sqlite3_column_int64(s, 8);
    l.Comision = sqlite3_column_int64(s, 9);
    l.Cota = sqlite3_column_double(s, 10);
    return l;
}

// Does the line read hold the row's values, its publication and supplier exist and the
// template's quota is the line's?
bool LinieLaFel(sqlite3_stmt *s, const LiniePodea &r)
{
    auto text = [s](int i) {
        return sqlite3_column_type(s, i) == SQLITE_TEXT ? std::string_view(reinterpret_cast<const char *>(sqlite3_column_text(s, i)))
                                                        : std::string_view();
    };
    return sqlite3_column_int64(s, 0) == r.Publicatie && sqlite3_column_int64(s, 1) == r.Nr && text(2) == r.Nr2 &&
           sqlite3_column_int64(s, 3) == r.Furnizor && text(4) == r.Data && sqlite3_column_double(s, 5) == r.Pret &&
           sqlite3_column_double(s, 6) == r.PretAchizitie && sqlite3_column_int64(s, 7) == r.Cantitate &&
           sqlite3_column_int64(s, 8) == r.Tva && sqlite3_column_int64(s, 9) == r.Comision &&
           sqlite3_column_double(s, 10) == r.Cota && sqlite3_column_type(s, 11) != SQLITE_NULL &&
           sqlite3_column_type(s, 12) != SQLITE_NULL && (sqlite3_column_type(s, 13) == SQLITE_NULL || sqlite3_column_double(s, 13) == r.Cota);
}

void ReceptieSalvare(benchmark::State &st)
{
    Masura m{st};
    std::vector<LiniePodea> randuri;
    {
        Podea::Instr q(g_podea.get(), kLiniiReceptiePodea);
        q.Ruleaza({g.ReceptieDeschisa}, [&](sqlite3_stmt *s) { randuri.push_back(CitesteLiniePodea(s)); });
    }
    for (auto _ : st) {
        FereastraPrincipalaSimpla f;
        auto w = Receptie(f);
        w->Incarca();
        g.Bd->BeginTrans();
        m.Pas([&] {
            if (!w->SalveazaReceptie(w->DataLucru)) throw std::runtime_error("receipt save refused: " + dialoguri.Ultimul.toStdString());
        });
        g.Bd->Rollback();
        m.PasPodea([&](Podea &p) {
            // Saved as it stands, nothing is owed but the reads and the comparison: the
            // header, each line with every value the save writes, whether its publication
            // and supplier exist and its supplier's first template's quota, each compared
            // with the values its row holds (read here untimed, before the measure).
            p.Exec("BEGIN");
            Podea::Instr(&p, "SELECT Denumire, Data, TipDesfID FROM Receptii WHERE ReceptieID = ?").Ruleaza({g.ReceptieDeschisa});
            size_t i = 0, laFel = 0;
            Podea::Instr(&p, kLiniiReceptiePodea).Ruleaza({g.ReceptieDeschisa}, [&](sqlite3_stmt *s) {
                if (i < randuri.size() && LinieLaFel(s, randuri[i])) ++laFel;
                ++i;
            });
            p.Exec("COMMIT");
            if (laFel != randuri.size()) throw std::runtime_error("the floor's lines differ from the receipt's rows");
        });
    }
}

// The open receipt's lines saved again as a new receipt of the next day, which no sheet
// has distributed: every line new (the program's one line a statement, each new key
// taken from the table of last keys). What the file checks of a receipt line that
// comes (the invoiced deliveries whose price it could take) is paid by both sides.
void ReceptieNoua(benchmark::State &st)
{
    Masura m{st};
    std::vector<LiniePodea> linii;
    {
        Podea::Instr q(g_podea.get(), kLiniiReceptiePodea);
        q.Ruleaza({g.ReceptieDeschisa}, [&](sqlite3_stmt *s) { linii.push_back(CitesteLiniePodea(s)); });
    }
    const QDate data = g.DataDeschisa.addDays(1);
    const QString dataText = data.toString(Qt::ISODate);
    AnteReceptie::DescriereReceptie model;
    model.Denumire = QStringLiteral("N");
    model.Data = data;
    model.TipDesfID = 1;
    for (size_t i = 0; i < linii.size(); ++i) {
        const LiniePodea &l = linii[i];
        AnteReceptie::RandReceptie r;
        r.NrRand = int(i) + 4;
        r.PublicatieID = l.Publicatie;
        r.Publicatie = QStringLiteral("P");
        r.Nr = qint32(l.Nr);
        r.Nr2 = QString::fromStdString(l.Nr2);
        r.Pret = Currency::FromDouble(l.Pret);
        r.PretAchizitie = Currency::FromDouble(l.PretAchizitie);
        r.Cantitate = qint32(l.Cantitate);
        r.Tva = qint32(l.Tva);
        r.Comision = qint32(l.Comision);
        r.FurnizorID = l.Furnizor;
        model.Randuri.push_back(r);
    }
    for (auto _ : st) {
        AnteReceptie::DescriereReceptie d = model;
        g.Bd->BeginTrans();
        m.Pas([&] {
            const AnteReceptie::RezultatSalvareReceptie r = AnteReceptie::SalveazaReceptie(*g.Bd, d);
            if (!r.Salvat) throw std::runtime_error("new receipt refused: " + (r.Refuz + r.Eroare).toStdString());
        });
        g.Bd->Rollback();
        m.PasPodea([&](Podea &p) {
            // The keys (the last given, the largest), the pairs' first templates in one
            // statement, the header and the lines a hundred to a statement, the keys marked.
            p.Exec("BEGIN");
            qint64 cheie = 0, antet = 0;
            Podea::Instr(&p, "SELECT MAX(IFNULL((SELECT Ultima FROM UltimeleChei WHERE Tabela = 'DetaliiPublicatie'), 0), "
                             "IFNULL((SELECT MAX(IntrariID) FROM DetaliiPublicatie), 0)), MAX(IFNULL((SELECT Ultima FROM "
                             "UltimeleChei WHERE Tabela = 'Receptii'), 0), IFNULL((SELECT MAX(ReceptieID) FROM Receptii), 0))")
                .Ruleaza({}, [&](sqlite3_stmt *s) {
                    cheie = sqlite3_column_int64(s, 0);
                    antet = sqlite3_column_int64(s, 1);
                });
            Podea::Instr(&p, "SELECT S.FurnizorID, S.PublicatieID, S.CotaRetur FROM SablonCote S WHERE S.PublicatieID IN "
                             "(SELECT PublicatieID FROM DetaliiPublicatie WHERE ReceptieID = ?) ORDER BY rowid")
                .Ruleaza({g.ReceptieDeschisa});
            Podea::Instr(&p, "INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (?, 'N', ?, 1)")
                .Ruleaza(QVariantList{antet + 1, dataText});
            for (size_t i = 0; i < linii.size(); i += 100) {
                const size_t n = std::min<size_t>(100, linii.size() - i);
                std::string sql = "INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                  "FurnizorID, Data, Pret, PretAchizitie, CantitateSuma, TVA, Comision, CotaRetur) VALUES ";
                QVariantList v;
                for (size_t j = 0; j < n; ++j) {
                    const LiniePodea &l = linii[i + j];
                    sql += j ? ",(?,?,1,?,?,?,?,?,?,?,?,?,?,?)" : "(?,?,1,?,?,?,?,?,?,?,?,?,?,?)";
                    v << cheie + 1 + qint64(i + j) << antet + 1 << l.Publicatie << l.Nr << QString::fromStdString(l.Nr2)
                      << l.Furnizor << dataText << l.Pret << (l.PretAchizitie == 0 ? QVariant() : QVariant(l.PretAchizitie))
                      << l.Cantitate << l.Tva << l.Comision << l.Cota;
                }
                Podea::Instr(&p, sql.c_str()).Ruleaza(v);
            }
            Podea::Instr(&p, "INSERT INTO UltimeleChei (Tabela, Ultima) VALUES ('DetaliiPublicatie', ?), ('Receptii', ?) "
                             "ON CONFLICT(Tabela) DO UPDATE SET Ultima = excluded.Ultima")
                .Ruleaza({cheie + qint64(linii.size()), antet + 1});
            p.Exec("ROLLBACK");
        });
    }
    st.counters["linii"] = double(linii.size());
}

// ---- Standing orders of one publication --------------------------------------------------------

void Comenzi(benchmark::State &st)
{
    Masura m{st};
    for (auto _ : st) {
        frmComenzi w;
        m.Pas([&] {
            w.Incarca();
            // The daily with the most orders.
            for (int i = 0; i < w.cboPublicatii->ListCount(); ++i)
                if (VarLong(w.cboPublicatii->List(i, 0)) == g.PublicatieComanda) {
                    w.cboPublicatii->SetListIndex(i);
                    break;
                }
            w.SchimbaPublicatia();
        });
        m.PasPodea([](Podea &p) {
            p.Exec("BEGIN");
            Podea::Instr(&p, "SELECT P.PublicatieID, P.DenPublicatie FROM Publicatii P JOIN TipPublicatii T ON P.TipID = T.TipID "
                             "WHERE T.PrelComanda <> 0 ORDER BY P.DenPublicatie, P.PublicatieID")
                .Ruleaza({});
            Podea::Instr(&p, "SELECT L.PunctID, L.DenPunct, C.Zi, C.Cantitate FROM PuncteLucru L JOIN TipPuncte T ON L.Tip = "
                             "T.TipPunctID LEFT JOIN Comanda C ON C.PunctID = L.PunctID AND C.PublicatieID = ? AND C.FurnizorID = 0 "
                             "WHERE T.PrelComanda <> 0 ORDER BY L.Ordonare, L.PunctID")
                .Ruleaza({g.PublicatieComanda});
            p.Exec("COMMIT");
        });
    }
}

// ---- The month's statements ------------------------------------------------------------------

// The last whole month before the newest sheet, and the point with the most delivery lines in it.
QDate LunaRaport() { return QDate(g.DataEditare.year(), g.DataEditare.month(), 1).addMonths(-1); }

qint64 PunctulLunii(const QDate &luna)
{
    return VarLong(g.Bd->Scalar(QStringLiteral("SELECT PunctID FROM PunctPublicatie WHERE Data >= ? AND Data < ? GROUP BY PunctID "
                                               "ORDER BY COUNT(*) DESC, PunctID LIMIT 1"),
                                {luna, luna.addMonths(1)}));
}

// The floor of a month: the delivery lines with the receipt line of their day, the return
// lines with the delivery line of their last link (and its receipt line), the money rows
// and the saved opening balances, each read once by one grouped statement for the
// partners `puncte` ("PunctID IN (...)" over a subquery), no per-partner program work.
void PodeaLuna(Podea &p, const char *puncte, qint64 cheie, const QDate &luna)
{
    // Dates are stored as ISO text and bound so.
    const std::string d1 = luna.toString(Qt::ISODate).toStdString(), d2 = luna.addMonths(1).toString(Qt::ISODate).toStdString();
    auto ruleaza = [&](const std::string &sql) {
        Podea::Instr q(&p, sql.c_str());
        int i = 0;
        if (cheie) sqlite3_bind_int64(q.s, ++i, cheie);
        sqlite3_bind_text(q.s, ++i, d1.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q.s, ++i, d2.c_str(), -1, SQLITE_TRANSIENT);
        ++p.Rulari;
        while (sqlite3_step(q.s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(q.s); ++c) benchmark::DoNotOptimize(sqlite3_column_value(q.s, c));
    };
    const std::string in = std::string(" IN (") + puncte + ")";
    p.Exec("BEGIN");
    ruleaza("SELECT PP.PunctID, PP.Data, PP.Cantitate, PP.Comision, (SELECT D.Pret FROM DetaliiPublicatie D WHERE "
            "D.PublicatieID = PP.PublicatieID AND D.Nr = PP.Nr AND D.Nr2 = PP.Nr2 AND D.Data = PP.Data ORDER BY D.IntrariID "
            "LIMIT 1) FROM PunctPublicatie PP WHERE PP.PunctID" + in + " AND PP.Data >= ? AND PP.Data < ?");
    // The links first (CROSS JOIN), as the program reads them: else every delivery line of
    // the point is walked for each return line.
    ruleaza("SELECT RI.PunctID, RI.DataCerere, RI.CantitateRetur, RI.Comision, (SELECT D.Pret FROM RetPublic RP CROSS JOIN "
            "PunctPublicatie PP ON PP.ID = RP.ID AND PP.PunctID = RI.PunctID JOIN DetaliiPublicatie D ON D.PublicatieID = "
            "PP.PublicatieID AND D.Nr = PP.Nr AND D.Nr2 = PP.Nr2 AND D.Data = PP.Data WHERE RP.ReturID = RI.ReturID ORDER BY "
            "RP.rowid DESC LIMIT 1) FROM ReturIesiri RI WHERE RI.PunctID" + in + " AND RI.DataCerere >= ? AND RI.DataCerere < ?");
    ruleaza("SELECT PunctID, Data, SumaIesita, SumaCartele, PlusMinus FROM Incasari WHERE PunctID" + in +
            " AND Data >= ? AND Data < ?");
    p.Exec("COMMIT");
}

// "Situatie Clienti...": the clients' statement of a month, every client's row.
void SituatieClienti(benchmark::State &st)
{
    const QDate luna = LunaRaport();
    FereastraPrincipalaSimpla f;
    f.Creare = 4;
    Masura m{st};
    for (auto _ : st) {
        frmTotal w;
        w.Principala = &f;
        w.Azi = luna;
        m.Pas([&] { w.Incarca(); });
        st.counters["randuri"] = double(w.Grid->Randuri());
        m.PasPodea([&](Podea &p) {
            PodeaLuna(p, "SELECT PunctID FROM PuncteLucru WHERE Tip IN (3, 5, 6)", 0, luna);
            p.Exec("BEGIN");
            Podea::Instr(&p, "SELECT L.PunctID, L.DenPunct, S.Sold, V.Nume FROM PuncteLucru L LEFT JOIN Solduri S ON S.PunctID = "
                             "L.PunctID LEFT JOIN VanzPL VP ON VP.PunctID = L.PunctID AND VP.DataStop IS NULL LEFT JOIN Vanzatori V "
                             "ON V.VanzID = VP.VanzID WHERE L.Tip IN (3, 5, 6) ORDER BY L.Ordonare")
                .Ruleaza({});
            p.Exec("COMMIT");
        });
    }
}

// The five monthly summaries of the report month as their windows read them
// (collections, payments, points, clients, suppliers): every partner's goods and returns
// priced, the working lines with the archived ones alongside.
void SituatiiLunii(benchmark::State &st)
{
    const QDate luna = LunaRaport();
    Masura m{st};
    for (auto _ : st) {
        size_t randuri = 0;
        m.Pas([&] {
            for (int tip = 1; tip <= 5; ++tip)
                randuri += TotaluriLunare::Randuri(*g.Bd, tip, luna, luna.addMonths(1), {}).size();
        });
        st.counters["randuri"] = double(randuri);
    }
}

// The monthly sheet of the busiest point: OK on it, its month chosen.
void FisaPunct(benchmark::State &st)
{
    const QDate luna = LunaRaport();
    const qint64 punct = PunctulLunii(luna);
    FereastraPrincipalaSimpla f;
    f.Creare = 1;
    Masura m{st};
    for (auto _ : st) {
        frmFisa w;
        w.Principala = &f;
        w.Azi = luna;
        w.Incarca();
        w.cboPuncte->setCurrentIndex(w.cboPuncte->findData(punct));
        m.Pas([&] { w.Confirma(); });
        st.counters["punct"] = double(punct);
        m.PasPodea([&](Podea &p) { PodeaLuna(p, "?", punct, luna); });
    }
}

// ---- Start-up ------------------------------------------------------------------------------------

// The connection's page cache and map a started program is to run with: SQLite's own
// when the step runs with them (0), the sizes tried when others, else none (the
// program's own). Read by the program's measured start (src/app/main.cpp).
QString MemorieProces()
{
    if (!g.Implicit && g.CacheMb == Globale::CacheBDImplicit && g.MapareMb == Globale::MapareBDImplicit) return {};
    return QString::number(Globale::CacheBD) + u',' + QString::number(Globale::MapareBD);
}

// The main window's menus as the program builds them: each menu's title and whether it
// shows, each entry's text, whether it shows and whether it is a separator. Read from
// the program's window (untimed) for the start-up's floor to build the same.
struct MeniuPodea {
    QString Titlu;
    bool Vizibil = true;
    struct Element {
        QString Text;
        bool Vizibil = true, Separator = false;
    };
    std::vector<Element> Elemente;
};
std::vector<MeniuPodea> MeniurileProgramului(QMainWindow &w)
{
    std::vector<MeniuPodea> meniuri;
    for (QAction *a : w.menuBar()->actions()) {
        MeniuPodea m;
        m.Titlu = a->text();
        m.Vizibil = a->isVisible();
        if (QMenu *sub = a->menu())
            for (QAction *e : sub->actions()) m.Elemente.push_back({e->text(), e->isVisible(), e->isSeparator()});
        meniuri.push_back(std::move(m));
    }
    return meniuri;
}

// What a start-up to the main window owes, by plain SQLite and bare Qt: the settings
// file read, the lock file beside the database taken, a new connection opened (its
// schema read with the first statement), the file found writable (a write transaction
// begun and taken back) and put in the write-ahead journal, the schema version it
// records read, the firm's name and the main window's lists read (the returns list its
// first screens only), then a bare main window built, not shown (the program's step
// ends with its window built): the program's menus and entries, a panel of three tabs
// holding the three lists (each a tree view over a plain model of its rows), the panel's
// buttons and an MDI area. Returns the window, the lock and the connection for the
// caller to end untimed.
struct PornirePodea {
    std::unique_ptr<QMainWindow> Fereastra;
    std::unique_ptr<QLockFile> Blocare;
    sqlite3 *Bd = nullptr;
    qint64 Rulari = 0;
    ~PornirePodea()
    {
        Fereastra.reset();
        if (Bd) sqlite3_close(Bd);
    }
};
void PodeaPornire(PornirePodea &p, const QString &setari, const std::vector<MeniuPodea> &meniuri)
{
    {
        QFile f(setari);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("settings");
        benchmark::DoNotOptimize(f.readAll());
    }
    p.Blocare = std::make_unique<QLockFile>(g.Cale + QStringLiteral(".podea.lock"));
    p.Blocare->setStaleLockTime(0);
    if (!p.Blocare->tryLock(0)) throw std::runtime_error("lock");
    if (sqlite3_open_v2(g.Cale.toUtf8().constData(), &p.Bd, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("open");
    sqlite3_busy_timeout(p.Bd, 5000);
    // Each statement prepared, run and its rows handed to `rand` (text of each column).
    auto ruleaza = [&](const char *sql, const std::function<void(sqlite3_stmt *)> &rand = {}) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(p.Bd, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(p.Bd));
        ++p.Rulari;
        while (sqlite3_step(s) == SQLITE_ROW)
            if (rand) rand(s);
        sqlite3_finalize(s);
    };
    ruleaza("PRAGMA user_version");
    ruleaza("BEGIN IMMEDIATE");
    ruleaza("ROLLBACK");
    ruleaza("PRAGMA journal_mode = WAL");
    QString firma;
    auto text = [](sqlite3_stmt *s, int c) {
        const unsigned char *t = sqlite3_column_text(s, c);
        return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString();
    };
    auto randuri = [&](ModelTexte &m) {
        return [&m, text](sqlite3_stmt *s) {
            QStringList r;
            for (int c = 0; c < sqlite3_column_count(s); ++c) r << text(s, c);
            m.Randuri.push_back(std::move(r));
        };
    };
    auto *receptii = new ModelTexte, *desf = new ModelTexte, *reture = new ModelTexte;
    receptii->Titluri = {QStringLiteral("ID"), QStringLiteral("NrRecept"), QStringLiteral("Data"), QStringLiteral("TipDesf")};
    desf->Titluri = {QStringLiteral("ID"), QStringLiteral("NrDesf"), QStringLiteral("Data"), QStringLiteral("Tr"), QStringLiteral("TipTr")};
    reture->Titluri = {QStringLiteral("ID"), QStringLiteral("NrRetur"), QStringLiteral("Data")};
    ruleaza("BEGIN");
    ruleaza("SELECT Denumire FROM DateFirma", [&](sqlite3_stmt *s) { firma = text(s, 0); });
    ruleaza("SELECT R.ReceptieID, R.Denumire, R.Data, TD.Denumire FROM TipDesfasuratoare TD JOIN Receptii R ON "
            "TD.TipDesfID = R.TipDesfID WHERE R.Data > date('now', '-15 days') AND R.Data <= date('now', '+15 days') "
            "ORDER BY R.Data DESC",
            randuri(*receptii));
    ruleaza("SELECT D.DesfasuratorID, D.Denumire, D.Data, T.DenTraseu, TD.Denumire FROM Desfasuratoare D JOIN "
            "Traseu T ON T.TraseuID = D.TraseuID JOIN TipDesfasuratoare TD ON TD.TipDesfID = D.TipDesfID WHERE "
            "D.Data > date('now', '-15 days') AND D.Data <= date('now', '+15 days') ORDER BY D.Data DESC",
            randuri(*desf));
    ruleaza("SELECT MAX(ID) FROM Reture");
    ruleaza("SELECT ID, Denumire, Data FROM Reture WHERE ID > 0 ORDER BY ID LIMIT 64", randuri(*reture));
    ruleaza("COMMIT");

    p.Fereastra = std::make_unique<QMainWindow>();
    QMainWindow &w = *p.Fereastra;
    w.setWindowTitle(firma);
    for (const MeniuPodea &m : meniuri) {
        if (m.Elemente.empty()) {
            QAction *a = w.menuBar()->addAction(m.Titlu);
            QObject::connect(a, &QAction::triggered, &w, [] {});
            continue;
        }
        QMenu *meniu = w.menuBar()->addMenu(m.Titlu);
        meniu->menuAction()->setVisible(m.Vizibil);
        for (const MeniuPodea::Element &e : m.Elemente) {
            QAction *a = e.Separator ? meniu->addSeparator() : meniu->addAction(e.Text);
            a->setVisible(e.Vizibil);
            if (!e.Separator) QObject::connect(a, &QAction::triggered, &w, [] {});
        }
    }
    auto *central = new QWidget(&w);
    auto *h = new QHBoxLayout(central);
    auto *panou = new QWidget(central);
    panou->setFixedWidth(155);
    auto *file = new QTabWidget(panou);
    file->setGeometry(0, 0, 147, 319);
    QWidget *pagini[3] = {new QWidget, new QWidget, new QWidget};
    file->addTab(pagini[0], QStringLiteral("Desfas"));
    file->addTab(pagini[1], QStringLiteral("NIR"));
    file->addTab(pagini[2], QStringLiteral("Retur"));
    auto lista = [](QWidget *pagina, ModelTexte *model, int y, int inaltime) {
        auto *v = new QTreeView(pagina);
        v->setRootIsDecorated(false);
        v->setUniformRowHeights(true);
        v->setAllColumnsShowFocus(true);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setModel(model);
        model->setParent(v);
        v->setColumnHidden(0, true);
        v->setGeometry(2, y, 141, inaltime);
    };
    lista(pagini[0], receptii, 2, 131);
    lista(pagini[0], desf, 154, 141);
    lista(pagini[2], reture, 2, 293);
    for (const char *b : {"Edit", "Delete"}) new QPushButton(QString::fromLatin1(b), pagini[0]);
    for (const char *b : {"Add", "Add desf Nou", "Edit", "Delete"}) new QPushButton(QString::fromLatin1(b), panou);
    new QCheckBox(QStringLiteral("Toate Desfasuratoarele"), panou);
    new QLabel(QStringLiteral("<"), panou);
    h->addWidget(panou);
    h->addWidget(new QMdiArea(central), 1);
    w.setCentralWidget(central);
    w.resize(860, 531);
}

void Pornire(benchmark::State &st)
{
    // The program's folder: its settings name the database's folder, where the file is
    // reached through a link under the program's own file name.
    QTemporaryDir dosar;
    QFile::link(QFileInfo(g.Cale).absoluteFilePath(), dosar.filePath(QStringLiteral("Zarn2000.db")));
    Cai::SetDosarProgram(dosar.path());
    Fisiere::ScrieIni(Cai::FisierSetari(), QStringLiteral("Generale"), QStringLiteral("CaleBD"), dosar.path());
    BazaDate *curenta = g.Bd.get();
    // The first start on a file records the schema version it checked; the start timed is
    // every later one. The first start is reported apart (prima_ms).
    std::vector<MeniuPodea> meniuri;
    {
        BazaDate::SetCurenta(nullptr);
        std::unique_ptr<mdiZarn> principala;
        const double t0 = Acum();
        const bool pornit = PornireProgram([&] { principala = std::make_unique<mdiZarn>(); });
        st.counters["prima_ms"] = (Acum() - t0) * 1000;
        if (!pornit) throw std::runtime_error("start-up refused: " + dialoguri.Ultimul.toStdString());
        meniuri = MeniurileProgramului(*principala);
        principala.reset();
        InchideBazaDate();
    }
    Masura m{st};
    for (auto _ : st) {
        std::unique_ptr<mdiZarn> principala;
        BazaDate::SetCurenta(nullptr);
        const double t0 = Acum();
        bool pornit = PornireProgram([&] { principala = std::make_unique<mdiZarn>(); });
        const double t = Acum() - t0;
        // The start-up runs on its own connection: count its statements there.
        m.Instr += BazaDate::AreCurenta() ? BazaDate::Curenta().InstructiuniRulate() : 0;
        m.Program += t;
        ++m.Iteratii;
        st.SetIterationTime(t);
        if (!pornit) throw std::runtime_error("start-up refused: " + dialoguri.Ultimul.toStdString());
        principala.reset();
        InchideBazaDate();
        {
            PornirePodea p;
            const double t1 = Acum();
            PodeaPornire(p, Cai::FisierSetari(), meniuri);
            m.PodeaS += Acum() - t1;
            m.InstrPodea += p.Rulari;
        }
    }
    BazaDate::SetCurenta(curenta);
}

// ---- What the clerk waits for: a window shown, the program started --------------------------

// The stock list's floor: the rows as read, shown by a plain table model.
struct RandStocPodea {
    qint64 PublicatieID = 0, Nr = 0, Stoc = 0;
    QString Den, Nr2;
    double Pret = 0;
    bool ArePret = false;
};
class ModelStocPodea : public QAbstractTableModel {
public:
    std::vector<RandStocPodea> Randuri;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(Randuri.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        const RandStocPodea &r = Randuri[size_t(i.row())];
        if (rol == Qt::CheckStateRole) return i.column() == 0 ? QVariant(int(Qt::Unchecked)) : QVariant();
        if (rol != Qt::DisplayRole) return {};
        switch (i.column()) {
        case 0: return r.Den;
        case 1: return QString::number(r.PublicatieID);
        case 2: return QString::number(r.Nr);
        case 3: return r.Nr2;
        case 4: return r.ArePret ? QString::number(r.Pret, 'f', 2) : QString();
        default: return QString::number(r.Stoc);
        }
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (i.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        static const char *titluri[] = {"Publicatie", "ID", "Nr", "Nr2", "Pret", "Stoc"};
        return o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < 6 ? QVariant(QString::fromLatin1(titluri[s])) : QVariant();
    }
};

// "Adauga din Stoc" opened from the sheet: the dialog built, its list read and filled,
// shown and painted. The floor: the list's read (the stored stock with the names and
// each issue's first receipt price, one statement) and a bare Qt dialog (a label, a
// search box, a list through a plain model over the rows read, two buttons) shown and
// painted the same way.
void StocFereastra(benchmark::State &st)
{
    frmDesfasurator foaie; // the sheet the dialog answers to, open already
    double citire = 0; // the floor's read alone, the part that grows with the issues in stock
    Masura m{st};
    bool desenat = true;
    std::vector<double> memorie, memoriePodea;
    for (auto _ : st) {
        std::unique_ptr<frmDesfAdd> a;
        const double h0 = MemorieHeap();
        m.Pas([&] {
            a = std::make_unique<frmDesfAdd>(&foaie);
            desenat = ArataDesenat(*a, a->lvw) && desenat;
        });
        memorie.push_back(MemorieHeap() - h0);
        st.counters["randuri"] = a->lvw->Count();
        a.reset();
        std::unique_ptr<QDialog> d;
        const double p0 = MemorieHeap();
        m.PasPodea([&](Podea &p) {
            auto *model = new ModelStocPodea;
            const double t0 = Acum();
            p.Exec("BEGIN");
            Podea::Instr(&p, (std::string("SELECT S.PublicatieID, P.DenPublicatie, S.Nr, S.Nr2, S.Stoc, ") + kPretPrimaLinie +
                              " FROM StocPublicatii S LEFT JOIN Publicatii P ON P.PublicatieID = S.PublicatieID "
                              "WHERE S.Stoc <> 0 AND S.NrIntrari > 0 AND typeof(S.Nr) = 'integer'")
                                 .c_str())
                .Ruleaza({}, [&](sqlite3_stmt *s) {
                    RandStocPodea r;
                    r.PublicatieID = sqlite3_column_int64(s, 0);
                    r.Den = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
                    r.Nr = sqlite3_column_int64(s, 2);
                    r.Nr2 = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 3)));
                    r.Stoc = sqlite3_column_int64(s, 4);
                    r.ArePret = sqlite3_column_type(s, 5) != SQLITE_NULL;
                    r.Pret = sqlite3_column_double(s, 5);
                    model->Randuri.push_back(std::move(r));
                });
            p.Exec("COMMIT");
            citire += Acum() - t0;
            d = std::make_unique<QDialog>();
            model->setParent(d.get());
            d->setWindowTitle(QStringLiteral("Publicatii existente in magazie"));
            auto *lista = new QTreeView(d.get());
            lista->setRootIsDecorated(false);
            lista->setUniformRowHeights(true);
            lista->setModel(model);
            lista->setColumnHidden(1, true);
            auto *cautare = new QHBoxLayout;
            cautare->addWidget(new QLabel(QStringLiteral("Cautare"), d.get()));
            cautare->addWidget(new QLineEdit(d.get()));
            auto *butoane = new QHBoxLayout;
            butoane->addWidget(new QPushButton(QStringLiteral("&OK"), d.get()));
            butoane->addWidget(new QPushButton(QStringLiteral("Cancel"), d.get()));
            auto *lay = new QVBoxLayout(d.get());
            lay->addWidget(new QLabel(QStringLiteral("Selectati publicatiile pe care vreti sa le adaugati in Desfasurator"), d.get()));
            lay->addLayout(cautare);
            lay->addWidget(lista, 1);
            lay->addLayout(butoane);
            d->resize(560, 460);
            desenat = ArataDesenat(*d, lista) && desenat;
        });
        memoriePodea.push_back(MemorieHeap() - p0);
        d.reset();
    }
    st.counters["citire_ms"] = m.Iteratii ? citire * 1000 / m.Iteratii : 0;
    st.counters["desenat"] = desenat ? 1 : 0;
    // What the open dialog holds (MB of the heap in use): the first opening's, with what
    // the database connection's page cache took on for the list's read, and the last
    // opening's, the dialog alone.
    if (!memorie.empty()) {
        st.counters["mem_prima_mb"] = memorie.front();
        st.counters["mem_mb"] = memorie.back();
        st.counters["mem_podea_prima_mb"] = memoriePodea.front();
        st.counters["mem_podea_mb"] = memoriePodea.back();
    }
}

// The first sheet of a session: the sheet in create mode built, loaded, shown and
// painted, in a process of its own (this program started again with --foaie-rece): its
// first opening is the cold one (the first window of its kind, fonts, glyphs, style, the
// statements and the engine's page cache met for the first time), the later openings the
// warm ones. The floor: `foaie_goala` beside it, the sheet's reads on a connection of its
// own and its rows in a bare Qt table, started and timed the same way. In each process
// the connection is open and its schema read before the first opening.
// Returns the cold opening's time and the median of the later ones (ms).
std::pair<double, double> FoaieInProces(int deschideri)
{
    std::vector<double> t;
    for (int i = 0; i < deschideri; ++i) {
        const double t0 = Acum();
        {
            FereastraPrincipalaSimpla f;
            auto w = Foaie(f, 1);
            if (!ArataDesenat(*w, w->Grid)) throw std::runtime_error("the sheet was not painted");
            t.push_back(Acum() - t0);
            if (w->Grid->Randuri() <= Desfasurator::TopCell) throw std::runtime_error("the sheet has no rows");
        }
    }
    std::vector<double> calde(t.begin() + 1, t.end());
    std::sort(calde.begin(), calde.end());
    return {t.front() * 1000, calde.empty() ? 0 : calde[calde.size() / 2] * 1000};
}

std::pair<double, double> CitesteDouaNumere(QProcess &p, const QString &program)
{
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error("no figures from " + program.toStdString() + ": " + p.readAllStandardError().toStdString());
    const QStringList campuri = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
    return {campuri.value(0).toDouble(), campuri.value(1).toDouble()};
}

void DesfasuratorRece(benchmark::State &st)
{
    const QString aici = QCoreApplication::applicationDirPath();
    const QString goala = QDir(aici).absoluteFilePath(QStringLiteral("foaie_goala"));
    const int deschideri = 5;
    std::vector<double> rece, recePodea, cald, caldPodea, raport, raportCald;
    for (auto _ : st) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--bd=") + g.Cale, QStringLiteral("--foaie-rece=%1,%2,%3")
                                                      .arg(g.ReceptieDeschisa)
                                                      .arg(g.DataDeschisa.toString(Qt::ISODate))
                                                      .arg(deschideri)} +
                    (g.Implicit ? QStringList{QStringLiteral("--sqlite-implicit")}
                                : QStringList{QStringLiteral("--cache-mb=%1").arg(g.CacheMb), QStringLiteral("--mapare-mb=%1").arg(g.MapareMb)}));
        const auto [r, c] = CitesteDouaNumere(p, QCoreApplication::applicationFilePath());
        QProcess f;
        f.start(goala, {g.Cale, QString::number(g.ReceptieDeschisa), QStringLiteral("1"),
                        QString::number(g.DataDeschisa.dayOfWeek() % 7 + 1), QString::number(deschideri)});
        const auto [rp, cp] = CitesteDouaNumere(f, goala);
        st.SetIterationTime(r / 1000);
        rece.push_back(r);
        cald.push_back(c);
        recePodea.push_back(rp);
        caldPodea.push_back(cp);
        raport.push_back(r / rp);
        raportCald.push_back(c / cp);
    }
    auto mediana = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    st.counters["rece_ms"] = mediana(rece);
    st.counters["rece_podea_ms"] = mediana(recePodea);
    st.counters["raport"] = mediana(raport);
    st.counters["cald_ms"] = mediana(cald);
    st.counters["cald_podea_ms"] = mediana(caldPodea);
    st.counters["raport_cald"] = mediana(raportCald);
}

// What a started process reports: the time (s) from the start of the process to its
// main window painted, and its memory then (kB: resident, proportional share).
struct Proces {
    double Timp = 0;
    double Rss = 0, Pss = 0;
};

// Runs `program` with ZARN_MASURA_PORNIRE set, as the process reports it.
Proces PornesteProces(const QString &program, const QStringList &argumente)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_MASURA_PORNIRE"), QStringLiteral("1"));
    env.remove(QStringLiteral("ZARN_MEMORIE_BD"));
    if (const QString memorie = MemorieProces(); !memorie.isEmpty()) env.insert(QStringLiteral("ZARN_MEMORIE_BD"), memorie);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    const qint64 t0 = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    p.start(program, argumente);
    if (!p.waitForFinished(60000)) throw std::runtime_error("start-up did not end: " + program.toStdString());
    const QStringList campuri = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
    const qint64 t1 = campuri.value(0).toLongLong();
    if (t1 <= t0) throw std::runtime_error("start-up reported no painted window: " + program.toStdString());
    return {double(t1 - t0) / 1e9, campuri.value(1).toDouble(), campuri.value(2).toDouble()};
}

// The program started as a process, to its main window painted (the lists read), on a
// copy of the executable whose settings name the database's folder. The floor: the bare
// Qt program beside bench_zi (a main window with one table) started the same way.
// Memory at the painted window, median of the starts (MB): `rss_mb` / `pss_mb` the
// program's, `rss_podea_mb` / `pss_podea_mb` the bare program's, `rss_peste_mb` /
// `pss_peste_mb` the difference.
void PornireProces(benchmark::State &st)
{
    const QString aici = QCoreApplication::applicationDirPath();
    const QString zarn = QDir(aici).absoluteFilePath(QStringLiteral("../zarn"));
    const QString goala = QDir(aici).absoluteFilePath(QStringLiteral("pornire_goala"));
    QTemporaryDir dosar;
    const QString copie = dosar.filePath(QStringLiteral("zarn"));
    if (!QFile::copy(zarn, copie)) throw std::runtime_error("no program beside the benchmark: " + zarn.toStdString());
    QFile::link(QFileInfo(g.Cale).absoluteFilePath(), dosar.filePath(QStringLiteral("Zarn2000.db")));
    Fisiere::ScrieIni(dosar.filePath(QStringLiteral("setari.ini")), QStringLiteral("Generale"), QStringLiteral("CaleBD"), dosar.path());
    // The first start on a file records the schema version it checked: not timed.
    PornesteProces(copie, {});
    Masura m{st};
    std::vector<double> rss, pss, rssPodea, pssPodea;
    for (auto _ : st) {
        const Proces p = PornesteProces(copie, {});
        m.Program += p.Timp;
        ++m.Iteratii;
        st.SetIterationTime(p.Timp);
        const Proces f = PornesteProces(goala, {});
        m.PodeaS += f.Timp;
        rss.push_back(p.Rss / 1024);
        pss.push_back(p.Pss / 1024);
        rssPodea.push_back(f.Rss / 1024);
        pssPodea.push_back(f.Pss / 1024);
    }
    auto mediana = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    st.counters["rss_mb"] = mediana(rss);
    st.counters["pss_mb"] = mediana(pss);
    st.counters["rss_podea_mb"] = mediana(rssPodea);
    st.counters["pss_podea_mb"] = mediana(pssPodea);
    st.counters["rss_peste_mb"] = mediana(rss) - mediana(rssPodea);
    st.counters["pss_peste_mb"] = mediana(pss) - mediana(pssPodea);
}

void Pregateste(const QString &cale, int ani)
{
    g.Cale = cale;
    if (!QFileInfo::exists(cale)) {
        GeneratorDate::Optiuni o;
        o.Ani = ani;
        // Ending yesterday: the receipt left open is today's.
        const QDate azi = QDate::currentDate();
        o.Inceput = azi.addYears(-ani);
        o.Zile = int(o.Inceput.daysTo(azi));
        o.Progres = [](int f, int t) {
            if (f % 30 == 0 || f == t) std::fprintf(stderr, "\rgenerare: zi %d/%d", f, t);
        };
        std::fprintf(stderr, "Generez %s (%d ani)...\n", qPrintable(cale), ani);
        const double t0 = Acum();
        GeneratorDate::Genereaza(cale, o);
        std::fprintf(stderr, "\ngata in %.0f s\n", Acum() - t0);
    }
    g.Bd = BazaDate::Deschide(cale);
    g.Bd->JurnalScriereInainte(); // as the program's start-up leaves it (the floor's connection too)
    BazaDate::SetCurenta(g.Bd.get());
    BazaDate &bd = *g.Bd;
    // A file made before the stored stock or its triggers (or the invoiced prices'): the
    // start-up upgrade makes them once (and the stock from the rows).
    if (!bd.TableExists(QStringLiteral("StocPublicatii")) || !StocPublicatii::AreDeclansatoarele(bd) ||
        !PretFacturat::AreDeclansatoarele(bd)) {
        const double t0 = Acum();
        if (!ActualizeazaStructuraBD(bd)) throw std::runtime_error("upgrade refused");
        std::fprintf(stderr, "stocul publicatiilor facut in %.1f s\n", Acum() - t0);
    }
    Recordset r = bd.OpenRecordset(QStringLiteral(
        "SELECT ReceptieID, Data FROM Receptii R WHERE TipDesfID = 1 AND NOT EXISTS (SELECT 1 FROM Desfasuratoare D WHERE "
        "D.TipDesfID = 1 AND D.TraseuID = 1 AND D.Data = R.Data) ORDER BY Data DESC LIMIT 1"));
    if (r.Eof()) throw std::runtime_error("no receipt waits for its sheet");
    g.ReceptieDeschisa = qint32(r.Long(QStringLiteral("ReceptieID")));
    g.DataDeschisa = r.Date(QStringLiteral("Data"));
    Recordset d = bd.OpenRecordset(QStringLiteral(
        "SELECT DesfasuratorID, Data FROM Desfasuratoare WHERE TipDesfID = 1 AND TraseuID = 1 ORDER BY Data DESC LIMIT 1"));
    if (d.Eof()) throw std::runtime_error("no sheet");
    g.DesfEditare = qint32(d.Long(QStringLiteral("DesfasuratorID")));
    g.DataEditare = d.Date(QStringLiteral("Data"));
    g.PublicatieComanda = qint32(VarLong(bd.Scalar(QStringLiteral(
        "SELECT C.PublicatieID FROM Comanda C JOIN Publicatii P ON P.PublicatieID = C.PublicatieID WHERE P.TipID = 1 AND "
        "C.FurnizorID = 0 GROUP BY C.PublicatieID ORDER BY COUNT(*) DESC, C.PublicatieID LIMIT 1"))));
    std::fprintf(stderr, "%s: %lld linii de livrare, %lld linii de receptie; receptia %d (%s), desfasuratorul %d (%s)\n",
                 qPrintable(cale), (long long)VarLong(bd.Scalar(QStringLiteral("SELECT MAX(ID) FROM PunctPublicatie"))),
                 (long long)VarLong(bd.Scalar(QStringLiteral("SELECT MAX(IntrariID) FROM DetaliiPublicatie"))), g.ReceptieDeschisa,
                 qPrintable(g.DataDeschisa.toString(Qt::ISODate)), g.DesfEditare, qPrintable(g.DataEditare.toString(Qt::ISODate)));
}

// Each step runs twice: with the program's sizes for the connection's page cache
// and map, then ("/sqlite_implicit") with SQLite's own (a cache of about 2 MB, no map).
// The floors are plain SQLite: its own sizes in both.
void MemorieConexiuni(bool implicit)
{
    g.Implicit = implicit;
    Globale::CacheBD = implicit ? 0 : g.CacheMb;
    Globale::MapareBD = implicit ? 0 : g.MapareMb;
    g.Bd->MemoriePagini(Globale::CacheBD, Globale::MapareBD);
}

void Inregistreaza(const char *nume, void (*f)(benchmark::State &), int n)
{
    for (const bool implicit : {false, true}) {
        const std::string numele = std::string(nume) + (implicit ? "/sqlite_implicit" : "");
        benchmark::RegisterBenchmark(numele.c_str(), [f, implicit](benchmark::State &st) {
            MemorieConexiuni(implicit);
            f(st);
            MemorieConexiuni(false);
        })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n);
    }
}

void InregistreazaPasii()
{
    Inregistreaza("DesfasuratorRece", DesfasuratorRece, 3);
    Inregistreaza("DesfasuratorCreare", DesfasuratorCreare, 3);
    Inregistreaza("DesfasuratorModificare", DesfasuratorModificare, 3);
    Inregistreaza("DesfasuratorSalvarePrima", DesfasuratorSalvarePrima, 3);
    Inregistreaza("DesfasuratorSalvareNeschimbata", DesfasuratorSalvareNeschimbata, 3);
    Inregistreaza("DesfasuratorSalvare10", DesfasuratorSalvare10, 3);
    Inregistreaza("Stoc", Stoc, 3);
    Inregistreaza("StocSursa", StocSursa, 3);
    Inregistreaza("StocFereastra", StocFereastra, 3);
    Inregistreaza("ReceptieDeschidere", ReceptieDeschidere, 5);
    Inregistreaza("ReceptieSalvare", ReceptieSalvare, 5);
    Inregistreaza("ReceptieNoua", ReceptieNoua, 5);
    Inregistreaza("Comenzi", Comenzi, 5);
    Inregistreaza("SituatieClienti", SituatieClienti, 3);
    Inregistreaza("SituatiiLunii", SituatiiLunii, 3);
    Inregistreaza("FisaPunct", FisaPunct, 5);
    Inregistreaza("Pornire", Pornire, 5);
    Inregistreaza("PornireProces", PornireProces, 5);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QString cale;
    int ani = 10;
    QString foaieRece;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--bd="))) cale = a.mid(5);
        else if (a.startsWith(QStringLiteral("--foaie-rece="))) foaieRece = a.mid(13);
        else if (a.startsWith(QStringLiteral("--ani="))) ani = qMax(1, a.mid(6).toInt());
        else if (a == QStringLiteral("--sqlite-implicit")) Globale::CacheBD = Globale::MapareBD = 0;
        else if (a.startsWith(QStringLiteral("--cache-mb="))) Globale::CacheBD = g.CacheMb = a.mid(11).toInt();
        else if (a.startsWith(QStringLiteral("--mapare-mb="))) Globale::MapareBD = g.MapareMb = a.mid(12).toInt();
        else rest.push_back(argv[i]);
    }
    int n = int(rest.size());
    QApplication app(n, rest.data());
    if (cale.isEmpty()) {
        std::fprintf(stderr, "Utilizare: bench_zi --bd=FISIER.db [--ani=N] [optiuni Google Benchmark]\n");
        return 2;
    }
    SetDialoguri(&dialoguri);
    if (!foaieRece.isEmpty()) {
        // The first sheet of a session, in this process of its own (DesfasuratorRece):
        // "RECEIPT,DATE,OPENINGS".
        const QStringList v = foaieRece.split(u',');
        int rc = 0;
        try {
            g.Cale = cale;
            g.ReceptieDeschisa = v.value(0).toInt();
            g.DataDeschisa = QDate::fromString(v.value(1), Qt::ISODate);
            g.Bd = BazaDate::Deschide(cale);
            g.Bd->JurnalScriereInainte();
            BazaDate::SetCurenta(g.Bd.get());
            g.Bd->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            const auto [r, c] = FoaieInProces(qMax(2, v.value(2).toInt()));
            std::printf("%.6f %.6f\n", r, c);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "Eroare: %s\n", e.what());
            rc = 1;
        }
        BazaDate::SetCurenta(nullptr);
        g.Bd.reset();
        SetDialoguri(nullptr);
        return rc;
    }
    try {
        Pregateste(cale, ani);
        g_podea = std::make_unique<Podea>();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Eroare: %s\n", e.what());
        return 1;
    }
    InregistreazaPasii();
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connection goes before the application it was opened under.
    g_podea.reset();
    BazaDate::SetCurenta(nullptr);
    g.Bd.reset();
    SetDialoguri(nullptr);
    return 0;
}
