// The first sheet's floor: a bare Qt program that opens the database on a connection of
// its own and shows the sheet's rows the plainest way Qt can, as the program's first
// sheet of a session is timed in a process of its own (bench_zi, `DesfasuratorRece`).
//
// Each opening, timed from its start to the table painted:
//   - the sheet's reads in one read transaction, each statement prepared in the opening:
//     the receipt's lines with their publications and kinds, the route's points, the
//     points' standing orders for the day, every line's stock terms;
//   - a dialog of the sheet's size with a table view over a plain model of the sheet's
//     texts: one row per receipt line (name, kind, number, price, copies received,
//     return date, one column per point with its standing order, the orders' total,
//     the total, the stock left, the stock before) under a heading of the point names
//     wrapped at their words; every column as wide as its widest text (one measure per
//     distinct text, the point columns their longest word), shown and painted.
// The first opening is the cold one: fonts, glyphs, style and the engine's page cache
// met for the first time in the process, as they are by the program's first sheet.
//
// Run: foaie_goala FILE RECEIPT ROUTE DAY OPENINGS
//   (DAY: the standing orders' day, 1 Sunday .. 7 Saturday); prints the cold opening's
//   time and the median of the later ones (ms).
#include "ArataDesenat.h"
#include "ModelTexte.h"
#include "StocCorelat.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

double Acum()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sqlite3 *g_db = nullptr;

void Exec(const char *sql)
{
    if (sqlite3_exec(g_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(g_db));
}

template <typename F>
void Citeste(const std::string &sql, std::initializer_list<qint64> valori, F &&rand)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(g_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(g_db));
    int i = 0;
    for (qint64 v : valori) sqlite3_bind_int64(s, ++i, v);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) rand(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(g_db));
}

QString Text(sqlite3_stmt *s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

struct Linie {
    QString Tip, Den, Nr;
    qint64 PublicatieID = 0, IntrariID = 0, Primite = 0;
    double Pret = 0;
    QDate Retur;
};

// One opening: read, build, show, painted. Returns its time (s).
double Deschidere(qint64 receptie, qint64 traseu, qint64 zi)
{
    const double t0 = Acum();
    std::vector<Linie> linii;
    std::vector<std::pair<qint64, QString>> puncte;
    std::map<std::pair<qint64, qint64>, qint64> comenzi; // (publication, point) -> copies
    QHash<qint64, qint64> stoc;
    Exec("BEGIN");
    Citeste("SELECT T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.PeZile, P.PublicatieID, P.DenPublicatie, D.Nr, "
            "D.Nr2, D.Pret, D.TVA, D.Data, D.IntrariID, D.CantitateSuma FROM TipPublicatii T JOIN Publicatii P ON "
            "T.TipID = P.TipID JOIN DetaliiPublicatie D ON P.PublicatieID = D.PublicatieID WHERE D.ReceptieID = ? "
            "ORDER BY P.DenPublicatie, P.PublicatieID, D.Nr, D.Nr2, D.Pret, D.TVA",
            {receptie}, [&](sqlite3_stmt *s) {
                Linie l;
                l.Tip = Text(s, 0);
                l.PublicatieID = sqlite3_column_int64(s, 5);
                l.Den = Text(s, 6);
                l.Nr = QString::number(sqlite3_column_int64(s, 7));
                if (sqlite3_column_type(s, 8) != SQLITE_NULL && sqlite3_column_bytes(s, 8) > 0) l.Nr += u'/' + Text(s, 8);
                l.Pret = sqlite3_column_double(s, 9);
                l.Retur = QDate::fromString(Text(s, 11), Qt::ISODate).addDays(sqlite3_column_int64(s, 3));
                l.IntrariID = sqlite3_column_int64(s, 12);
                l.Primite = sqlite3_column_int64(s, 13);
                linii.push_back(std::move(l));
            });
    Citeste("SELECT PL.PunctID, PL.DenPunct, PL.DenScurta, PL.Width FROM TipPuncte TP JOIN PuncteLucru PL ON "
            "TP.TipPunctID = PL.Tip WHERE TP.PrelDesfasurator <> 0 AND PL.Sters = 0 AND PL.TraseuID = ? "
            "ORDER BY PL.Ordonare, PL.PunctID",
            {traseu}, [&](sqlite3_stmt *s) { puncte.emplace_back(sqlite3_column_int64(s, 0), Text(s, 2)); });
    Citeste("SELECT C.PublicatieID, C.PunctID, C.Cantitate FROM DetaliiPublicatie D JOIN Comanda C ON "
            "C.PublicatieID = D.PublicatieID JOIN PuncteLucru L ON L.PunctID = C.PunctID WHERE D.ReceptieID = ? AND "
            "L.TraseuID = ? AND C.FurnizorID = 0 AND C.Zi IN (0, ?)",
            {receptie, traseu, zi},
            [&](sqlite3_stmt *s) { comenzi[{sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)}] += sqlite3_column_int64(s, 2); });
    Citeste(std::string("SELECT D.IntrariID, ") + kStocCorelat + " FROM DetaliiPublicatie D WHERE D.ReceptieID = ?1", {receptie, 0},
            [&](sqlite3_stmt *s) { stoc.insert(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
    Exec("COMMIT");

    auto d = std::make_unique<QDialog>();
    auto *model = new ModelTexte; // the heading: the column titles and point names
    model->NumereRanduri = true;
    model->setParent(d.get());
    model->Titluri = {QStringLiteral("Publicatie"), QStringLiteral("Tip"), QStringLiteral("Nr"), QStringLiteral("Pret"),
                      QStringLiteral("Cant"), QStringLiteral("Data Retur")};
    for (const auto &p : puncte) model->Titluri << p.second;
    model->Titluri << QString() << QStringLiteral("TOTAL") << QStringLiteral("STOC CURENT") << QStringLiteral("STOC ANTERIOR");
    const int primaPunct = 6, nrPuncte = int(puncte.size());
    model->Randuri.reserve(linii.size());
    for (const Linie &l : linii) {
        QStringList r;
        r.reserve(model->Titluri.size());
        r << l.Den << l.Tip << l.Nr << QString::number(l.Pret, 'f', 2) << QString::number(l.Primite)
          << l.Retur.toString(QStringLiteral("dd.MM.yyyy"));
        qint64 total = 0;
        for (const auto &p : puncte) {
            const auto it = comenzi.find({l.PublicatieID, p.first});
            if (it == comenzi.end()) r << QString();
            else {
                r << QString::number(it->second);
                total += it->second;
            }
        }
        const qint64 anterior = stoc.value(l.IntrariID);
        r << QString::number(total) << QString::number(total) << QString::number(anterior + l.Primite - total)
          << QString::number(anterior);
        model->Randuri.push_back(std::move(r));
    }

    auto *tabel = new QTableView(d.get());
    tabel->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    tabel->verticalHeader()->setDefaultSectionSize(tabel->fontMetrics().height() + 2);
    tabel->setModel(model);
    // Every column as wide as its widest text, one measure per distinct text; a point's
    // heading wraps at its words.
    const QFontMetrics fm(tabel->font());
    QHash<QString, int> latimi;
    auto latime = [&](const QString &t) {
        auto it = latimi.constFind(t);
        return it != latimi.cend() ? *it : *latimi.insert(t, fm.horizontalAdvance(t));
    };
    for (int c = 0; c < model->columnCount(); ++c) {
        int necesar = 0;
        const bool punct = c >= primaPunct && c < primaPunct + nrPuncte;
        const QString &titlu = model->Titluri[c];
        if (punct)
            for (const QString &cuvant : titlu.split(u' ', Qt::SkipEmptyParts)) necesar = std::max(necesar, latime(cuvant));
        else necesar = latime(titlu);
        for (const QStringList &r : model->Randuri) necesar = std::max(necesar, latime(r[c]));
        tabel->setColumnWidth(c, necesar + 7);
    }
    auto *lay = new QVBoxLayout(d.get());
    lay->addWidget(tabel);
    d->resize(1000, 600);

    const bool pictat = ArataDesenat(*d, tabel);
    const double t = Acum() - t0;
    if (!pictat) throw std::runtime_error("the table was not painted");
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "Utilizare: foaie_goala FISIER RECEPTIE TRASEU ZI DESCHIDERI\n");
        return 2;
    }
    try {
        if (sqlite3_open_v2(argv[1], &g_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) throw std::runtime_error("open");
        sqlite3_busy_timeout(g_db, 5000);
        // The schema is read before the first opening, as the program's start-up has read it.
        Exec("SELECT count(*) FROM sqlite_master");
        const qint64 receptie = std::atoll(argv[2]), traseu = std::atoll(argv[3]), zi = std::atoll(argv[4]);
        const int deschideri = std::max(2, std::atoi(argv[5]));
        std::vector<double> t;
        for (int i = 0; i < deschideri; ++i) t.push_back(Deschidere(receptie, traseu, zi));
        std::vector<double> calde(t.begin() + 1, t.end());
        std::sort(calde.begin(), calde.end());
        std::printf("%.6f %.6f\n", t.front() * 1000, calde[calde.size() / 2] * 1000);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Eroare: %s\n", e.what());
        sqlite3_close(g_db);
        return 1;
    }
    sqlite3_close(g_db);
    return 0;
}
