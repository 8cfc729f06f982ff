/*
 * Fills a new SQLite database with made-up press distribution data: master data first, then each
 * day's receipts, delivery sheets, notes, returns and monthly invoices, and last one receipt still
 * to be distributed. Genereaza creates the schema through BazaDate and writes the rows through
 * prepared Instr statements on its own connection. For each day randuriZilei decides what arrives
 * and who gets it, and zi writes it. All choices come from one Aleator in a fixed order, so an
 * added, removed or moved draw changes the rows after it. The ID counters and the month's notes
 * are shared by the lambdas, and the indexes, triggers, stored stock and number ranges are settled
 * only after the last row.
 */
#include "tools/GeneratorDate.h"

#include "foundation/BazaDate.h"
#include "foundation/StocPublicatii.h"
#include "foundation/Fisiere.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace GeneratorDate {

namespace {

// The same numbers on every machine for the same seed (splitmix64).
class Aleator {
public:
    explicit Aleator(quint64 samanta) : m_s(samanta * 0x9E3779B97F4A7C15ull + 1) {}
    quint64 Urmator()
    {
        quint64 z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= x < 1
    double Real() { return double(Urmator() >> 11) * (1.0 / 9007199254740992.0); }
    // a <= x <= b
    qint64 Intre(qint64 a, qint64 b) { return a + qint64(Urmator() % quint64(b - a + 1)); }
    // Takes one draw whatever the outcome. As Real stays below 1, p = 0 is never true and p = 1
    // always is.
    bool Sansa(double p) { return Real() < p; }

private:
    quint64 m_s;
};

// sqlite3_errmsg tells of the latest call on the connection, so this must be called right after
// the one that failed, before any other use of `db`.
[[noreturn]] void Esec(sqlite3 *db, const std::string &ce)
{
    throw std::runtime_error(ce + ": " + (db ? sqlite3_errmsg(db) : "?"));
}

void Ruleaza(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite and is freed on the next line, so it is copied first.
        const std::string m = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(sql.substr(0, 80) + ": " + m);
    }
}

// One prepared statement, bound and run again for every row.
class Instr {
public:
    Instr(sqlite3 *db, const char *sql) : m_db(db)
    {
        // When preparing fails SQLite sets m_s to null, so the constructor can throw without
        // leaving a statement to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK) Esec(db, sql);
    }
    ~Instr() { sqlite3_finalize(m_s); }
    // A copy would finalize the same statement twice.
    Instr(const Instr &) = delete;
    Instr &operator=(const Instr &) = delete;

    template <typename... T> void operator()(const T &...v)
    {
        // The comma fold binds from left to right, so the arguments must come in the order of the
        // question marks, counted from 1. Their number is not checked against the SQL: a parameter
        // left out is stored as NULL.
        int i = 0;
        (Leaga(++i, v), ...);
        if (sqlite3_step(m_s) != SQLITE_DONE) Esec(m_db, sqlite3_sql(m_s));
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset has to come before the next row.
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }

private:
    void Leaga(int i, int v) { sqlite3_bind_int64(m_s, i, v); }
    void Leaga(int i, qint64 v) { sqlite3_bind_int64(m_s, i, v); }
    void Leaga(int i, double v) { sqlite3_bind_double(m_s, i, v); }
    void Leaga(int i, std::nullptr_t) { sqlite3_bind_null(m_s, i); }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound text need not outlive this
    // call.
    void Leaga(int i, const std::string &v) { sqlite3_bind_text(m_s, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    void Leaga(int i, const char *v) { sqlite3_bind_text(m_s, i, v, -1, SQLITE_TRANSIENT); }

    sqlite3 *m_db;
    sqlite3_stmt *m_s = nullptr;
};

std::string Iso(const QDate &d) { return d.toString(Qt::ISODate).toStdString(); }
// Pads with zeros but never cuts: Nr("F", 7, 3) gives "F007" and Nr("F", 1234, 3) gives "F1234".
std::string Nr(const char *prefix, qint64 n, int cifre)
{
    return prefix + QString::number(n).rightJustified(cifre, QLatin1Char('0')).toStdString();
}

// Kinds of publication (TipPublicatii) and how often an issue arrives.
struct Publicatie {
    int Id = 0;
    int Tip = 1;           // 1 daily .. 6 books
    int Furnizor = 1;
    int TipDesf = 1;       // receipt type it arrives on
    // Days, 0 to 29, by which Soseste shifts the arrivals, so that publications of one kind do not
    // all come on the same day.
    int Decalaj = 0;
    double Pret = 0;
    // Index 0 is Sunday and 6 Saturday, that is ZiSaptamana minus 1. Filled for dailies only.
    double PreturiZi[7] = {};
    // The last issue number given out; randuriZilei raises it before each use.
    qint64 NrCurent = 0;
    std::vector<std::pair<int, int>> Comenzi;  // (index of point, copies)
};

// A delivery point. Types 3 and 5 carry commission and are invoiced monthly. Type 6 is the
// occasional client, with no standing orders, no commission and no invoice, though its notes are
// of the clients' kind (4).
struct Punct {
    int Id = 0;
    int Traseu = 1;
    int Tip = 1;
    bool CuComision() const { return Tip == 3 || Tip == 5; }
    bool Facturat() const { return Tip == 3 || Tip == 5; }
    int TipAct() const { return (Tip == 3 || Tip == 5 || Tip == 6) ? 4 : 3; }
};

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
int ZiSaptamana(const QDate &d) { return d.dayOfWeek() % 7 + 1; }  // 1 Sunday .. 7 Saturday

// `zi` is the day's index from the start of the run, not a weekday. A weekly with Decalaj 3
// arrives on days 4, 11, 18. Kinds 5 and 6 take a draw at each call, so calling this once more for
// the same day changes all that follows.
bool Soseste(const Publicatie &p, int zi, const QDate &d, Aleator &a)
{
    switch (p.Tip) {
    case 1: return d.dayOfWeek() != Qt::Sunday;
    case 2: return (zi + p.Decalaj) % 7 == 0;
    case 3: return (zi + p.Decalaj) % 14 == 0;
    case 4: return (zi + p.Decalaj) % 30 == 0;
    case 5: return a.Sansa(0.02);
    default: return a.Sansa(0.01);
    }
}

// Days from arrival to return, indexed by kind from 1 to 6; entry 0 is only filler. Books have 0
// because zi makes no returns for them.
int ZileRetur(int tip)
{
    static const int zile[] = {0, 2, 7, 14, 30, 30, 0};
    return zile[tip];
}

// A return never falls on a Sunday: a daily that arrives on Friday is due 2 days later, on Sunday,
// and moves to Monday.
QDate DataReturDin(const QDate &d, int tip)
{
    QDate r = d.addDays(ZileRetur(tip));
    if (r.dayOfWeek() == Qt::Sunday) r = r.addDays(1);
    return r;
}

} // namespace

// Refuses a path that already exists, so rows are never added to another database. SQLite failures
// come out as std::runtime_error.
Rezultat Genereaza(const QString &cale, const Optiuni &o)
{
    if (QFileInfo::exists(cale)) throw std::runtime_error("the file exists: " + cale.toStdString());
    // The schema through the program's own data layer, then the rows through plain
    // statements on a connection of our own.
    {
        QFile f(QStringLiteral(":/zarn/schema.sql"));
        QString schema;
        // The schema built into the program's resources comes first; a build without it reads the
        // file from the source tree.
        if (f.open(QIODevice::ReadOnly)) schema = QString::fromUtf8(f.readAll());
        else schema = Fisiere::CitesteText(QStringLiteral(ZARN_SOURCE_DIR "/db/schema.sql"));
        try {
            BazaDate::CreeazaDinScript(cale, schema);
        } catch (const DbEroare &e) {
            // Turned into the exception type that the other database failures here use.
            throw std::runtime_error(e.Descriere.toStdString());
        }
    }
    sqlite3 *db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, since the schema step has already made the file. A failed
    // open can still return a handle, which holds the message and has to be closed after reading
    // it.
    if (sqlite3_open_v2(cale.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string m = db ? sqlite3_errmsg(db) : "open";
        sqlite3_close(db);
        throw std::runtime_error(m);
    }
    // Closes the connection on every way out, exceptions included. It is declared before the Instr
    // objects below and so destroyed after them; sqlite3_close would refuse to close while a
    // statement is still not finalized.
    struct Inchide {
        sqlite3 *db;
        ~Inchide() { sqlite3_close(db); }
    } inchide{db};
    // No write waits for the disk and the rollback journal stays in memory, so a crash during the
    // run can leave a corrupt file that has to be generated again. The negative cache size is in
    // KiB: 262144 KiB is 256 MiB.
    Ruleaza(db, "PRAGMA synchronous = OFF");
    Ruleaza(db, "PRAGMA journal_mode = MEMORY");
    Ruleaza(db, "PRAGMA cache_size = -262144");

    // The big tables are filled without their indexes and without the triggers that keep
    // the stored stock; they are made once at the end, the stock in one statement.
    std::vector<std::string> deRefacut; // the indexes' and triggers' texts
    {
        sqlite3_stmt *s = nullptr;
        // Automatic indexes, made for PRIMARY KEY and UNIQUE, have no SQL text and cannot be
        // dropped, so the query leaves them out. The names are collected first and dropped only
        // after the SELECT is finalized, because SQLite does not drop an index or trigger while a
        // statement is still reading.
        sqlite3_prepare_v2(db,
                           "SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL "
                           "AND tbl_name IN ('PunctPublicatie', 'DetaliiPublicatie', 'ReturIesiri', 'RetPublic', 'ReturIntrari')",
                           -1, &s, nullptr);
        std::vector<std::string> sterse;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string fel = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            sterse.emplace_back((fel == "index" ? "DROP INDEX " : "DROP TRIGGER ") +
                                std::string(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))));
            deRefacut.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
        }
        sqlite3_finalize(s);
        for (const auto &d : sterse) Ruleaza(db, d);
    }

    Aleator a(o.Samanta);
    Rezultat rez;
    // A positive Zile wins over Ani. One year from 1 January 2024 gives 366 days, from 1 January
    // 2023 gives 365.
    const int zile = o.Zile > 0 ? o.Zile : int(o.Inceput.daysTo(o.Inceput.addYears(o.Ani)));
    rez.Zile = zile;

    // ---- Master data -------------------------------------------------------------
    Ruleaza(db, "BEGIN");
    Ruleaza(db, "INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca, Telefon, Fax, Email, Oras, Str, nr, "
                "Judet, CodPostal) VALUES ('Difuzare Presa SRL', 'J40/1/2000', 'RO1234567', '200', 'RO49AAAA1B31007593840000', "
                "'Banca', '0211234567', '', 'office@exemplu.ro', 'Bucuresti', 'Str. Presei', '1', 'Bucuresti', '010101')");
    Ruleaza(db, "INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz, AvizRetur, Serie, NrBI) "
                "VALUES (1, 'Ion Popescu', '1800101400001', 'Bucuresti', 1, 1, 'RX', '123456')");
    {
        Instr traseu(db, "INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?, ?, 0)");
        for (int t = 1; t <= o.Trasee; ++t) traseu(t, Nr("Traseu ", t, 2));
        Instr furnizor(db, "INSERT INTO Furnizori (FurnizorID, Denumire, Cod, CodFiscal) VALUES (?, ?, ?, ?)");
        for (int f = 1; f <= o.Furnizori; ++f) furnizor(f, Nr("Furnizor ", f, 3), Nr("F", f, 3), Nr("RO", 1000 + f, 6));
    }
    // The depot is not in here, so index i is the point with ID i + 2. Orders and deliveries hold
    // this index, not the ID.
    std::vector<Punct> puncte;
    {
        Instr punct(db, "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Localitate, Adresa, "
                        "CodFiscal, ComisionGen, CotaRetGen, Width, Sold, Listabil, Sters) VALUES (?,?,?,?,?,?,?,?,?,?,?,38,0,1,0)");
        // Point 1 is the depot (no sheet column); then route 1's points, then the others.
        punct(1, "DEP", "Depozit", 1, 0, 2, "Bucuresti", "Str. Depozitului 1", "", 0, 100);
        int id = 1;
        bool ocazional = false;
        auto adauga = [&](int traseu) {
            ++id;
            Punct p;
            p.Id = id;
            p.Traseu = traseu;
            const double r = a.Real();
            // One point halfway along route 1 becomes the occasional client: with 40 points it is
            // ID 2 + 20 = 22. The others fall by the draw: about 30% type 1, 20% type 4, 25% type
            // 3 and 25% type 5. The draw is made for the occasional client too.
            p.Tip = !ocazional && traseu == 1 && id == 2 + o.Puncte / 2 ? 6 : r < 0.3 ? 1 : r < 0.5 ? 4 : r < 0.75 ? 3 : 5;
            if (p.Tip == 6) ocazional = true;
            const bool client = p.Tip == 3 || p.Tip == 5 || p.Tip == 6;
            punct(p.Id, Nr(client ? "C" : "P", p.Id, 3), Nr(client ? "Client " : "Punct ", p.Id, 3), traseu, id - 1, p.Tip,
                  "Bucuresti", Nr("Str. Exemplu ", p.Id, 1), client ? Nr("RO", 500000 + p.Id, 7) : std::string(),
                  p.Tip == 5 ? 15 : 0, 100);
            puncte.push_back(p);
        };
        for (int i = 0; i < o.Puncte; ++i) adauga(1);
        for (int t = 2; t <= o.Trasee; ++t)
            for (int i = 0; i < o.PuncteAlteTrasee; ++i) adauga(t);
        // The depot counts as well, so at most 255 points can be generated. The exception closes
        // the connection with the transaction open, which rolls the master data back.
        if (id > 256) throw std::runtime_error("at most 256 points");
    }
    std::vector<Publicatie> publicatii;
    {
        // Shares of the kinds: dailies, weeklies, fortnightlies, monthlies, one-offs, books.
        const double cote[] = {0.183, 0.5, 0.134, 0.15, 0.017, 0.016};
        Instr pub(db, "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, ComisVanzatori, TipDesfID, "
                      "StringZile, Sters, Tip) VALUES (?,?,?,?,5,10,?,?,0,0)");
        Instr pret(db, "INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, Pret7) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?)");
        static const char *nume[] = {"Ziarul", "Revista", "Magazin", "Lumea", "Jurnalul", "Gazeta", "Universul", "Almanahul"};
        int id = 0;
        for (int tip = 1; tip <= 6; ++tip) {
            // Each kind's share is rounded and books take what is left: 100 publications give 18,
            // 50, 13, 15 and 2, so 2 books. The second condition of the loop below stops the
            // rounding from going over the total.
            const int n = tip == 6 ? o.Publicatii - id : int(o.Publicatii * cote[tip - 1] + 0.5);
            for (int i = 0; i < n && id < o.Publicatii; ++i) {
                Publicatie p;
                p.Id = ++id;
                p.Tip = tip;
                p.Furnizor = 1 + int(a.Intre(0, o.Furnizori - 1));
                p.Decalaj = int(a.Intre(0, 29));
                // Dailies arrive on receipt type 1. One-offs, books and every publication whose ID
                // divides by 9, dailies aside, arrive on type 3, the rest on type 2.
                p.TipDesf = tip == 1 ? 1 : (tip >= 5 || p.Id % 9 == 0) ? 3 : 2;
                // Prices go in steps of 0.5, from 1 to 12, and for books up to 40.
                p.Pret = 0.5 * double(a.Intre(2, tip == 6 ? 80 : 24));
                p.NrCurent = a.Intre(1, 900);
                if (tip == 1) {
                    // No price on Sunday, when dailies do not arrive, and 1.0 more on Friday
                    // (index 5).
                    for (int z = 0; z < 7; ++z) p.PreturiZi[z] = z == 0 ? 0 : p.Pret + (z == 5 ? 1.0 : 0.0);
                }
                const std::string den = std::string(nume[a.Intre(0, 7)]) + " " + Nr("", p.Id, 3);
                pub(p.Id, den, tip, p.Furnizor, p.TipDesf, tip == 1 ? "0111111" : "");
                // A daily has its prices in the seven weekday columns and 0 in Pret; the other
                // kinds have it the other way round. Only books get a purchase price, 75% of the
                // selling one.
                if (tip == 1) pret(p.Id, 0.0, 0.0, p.PreturiZi[0], p.PreturiZi[1], p.PreturiZi[2], p.PreturiZi[3], p.PreturiZi[4],
                                   p.PreturiZi[5], p.PreturiZi[6]);
                else pret(p.Id, p.Pret, tip == 6 ? p.Pret * 0.75 : 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
                publicatii.push_back(p);
            }
        }
    }
    {
        // Commission templates: each supplier for its publications, each client with
        // commission for every publication; standing orders of the points.
        Instr sablon(db, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (?,?,?,?,?)");
        Instr comanda(db, "INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,?,?,?)");
        for (auto &p : publicatii) {
            // A supplier's row has PunctID 0 and a client's row FurnizorID 0. Both are written
            // before the check below, so one-offs and books have them too.
            sablon(p.Furnizor, 0, p.Id, 20.0, 100.0);
            for (const Punct &pl : puncte)
                if (pl.CuComision()) sablon(0, pl.Id, p.Id, 15.0, 100.0);
            if (p.Tip > 4) continue;  // kinds without standing orders
            int suma = 0;
            for (size_t i = 0; i < puncte.size(); ++i) {
                if (puncte[i].Tip == 6 || !a.Sansa(o.Comenzi)) continue;
                const int q = a.Sansa(0.7) ? int(a.Intre(1, 3)) : int(a.Intre(4, 12));
                p.Comenzi.emplace_back(int(i), q);
                suma += q;
                // A daily's order takes a row for each weekday, with 0 copies on Sunday; the other
                // kinds take a single row with Zi 0.
                if (p.Tip == 1)
                    for (int z = 1; z <= 7; ++z) comanda(p.Id, puncte[i].Id, 0, z, z == 1 ? 0 : q);
                else comanda(p.Id, puncte[i].Id, 0, 0, q);
            }
            // The supplier's order is the sum over the points: orders of 2, 1 and 5 copies make 8.
            // It is written even when no point ordered, as 0, and has no Sunday row for dailies.
            if (p.Tip == 1)
                for (int z = 2; z <= 7; ++z) comanda(p.Id, 0, p.Furnizor, z, suma);
            else comanda(p.Id, 0, p.Furnizor, 0, suma);
        }
    }
    Ruleaza(db, "COMMIT");

    // ---- Days -----------------------------------------------------------------------
    Instr receptie(db, "INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (?,?,?,?)");
    // NULLIF stores NULL where the call passes 0 or an empty string: no purchase price, no return
    // date, nothing returned. This lets every row use the same statement with plain values.
    Instr linieRec(db, "INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, FurnizorID, Data, "
                       "Pret, PretAchizitie, CantitateSuma, TVA, Comision, CotaRetur, NIRID, ActID, Returnat, DataRetur, "
                       "CantitateReturSuma, CerutLaRetur) VALUES (?,?,1,?,?,'',?,?,?,NULLIF(?, 0),?,5,20,100,?,?,?,NULLIF(?, ''),NULLIF(?, 0),0)");
    Instr actIntrare(db, "INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (?,'F',?,?,8,?)");
    Instr nir(db, "INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (?,?,?,?,1)");
    Instr desf(db, "INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (?,?,?,?,?)");
    Instr aviz(db, "INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, IntocmitorID, Facturat) "
                   "VALUES (?,?,?,?,?,?,?,1,0)");
    Instr linie(db, "INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
                    "TVA, Comision, CotaRetur, MagazieID, CerutLaRetur, DataCerere) VALUES (?,?,?,?,'',?,?,?,?,?,5,?,?,1,?,NULLIF(?, ''))");
    Instr reture(db, "INSERT INTO Reture (ID, Denumire, Data) VALUES (?,?,?)");
    Instr returPunct(db, "INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CotaRetur, Comision, "
                         "CantitateRetur, Returnat, DataRetur, Inchis, CerutLaRetur) VALUES (?,?,?,?,'',?,?,?,?,?,1,?,0,0)");
    Instr retPublic(db, "INSERT INTO RetPublic (ReturID, ID) VALUES (?,?)");
    Instr factura(db, "INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, IntocmitorID, Valoare, ValTVA, "
                      "ValTotala) VALUES (?,'FC',?,?,1,?,1,?,?,?)");
    Instr facturat(db, "UPDATE ActeIesiri SET Facturat = 1, FacturaID = ? WHERE ActID = ?");
    Instr incasare(db, "INSERT INTO Incasari (PunctID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (?,?,?,?,0,0)");
    Instr plata(db, "INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (?,?,?,?,0,0)");

    // Each holds the last ID given out and is raised just before use, which works because the
    // tables start empty.
    qint64 kReceptie = 0, kIntrare = 0, kActIntrare = 0, kNir = 0, kDesf = 0, kAviz = 0, kLinie = 0, kReture = 0, kReturId = 0,
           kFactura = 0;
    // Unlike the ID counters, these hold the next free number, as the number ranges want at the
    // end. nrAviz is indexed by the act type, of which only 3 and 4 occur.
    qint64 nrNir = 1, nrAviz[5] = {0, 0, 0, 1, 1}, nrFactura = 1;
    std::map<QDate, qint64> cereri;  // return requests by date
    // A month's notes of each invoiced client: (ActID, value).
    std::map<int, std::vector<std::pair<qint64, double>>> luna;
    const QDate sfarsit = o.Inceput.addDays(zile - 1);

    // Returns due on the same date share one request, whose row is written when the date first
    // comes up.
    auto cerere = [&](const QDate &d) {
        auto it = cereri.find(d);
        if (it != cereri.end()) return it->second;
        reture(++kReture, d.toString(QStringLiteral("dd.MM.yyyy")).toStdString(), Iso(d));
        return cereri.emplace(d, kReture).first->second;
    };

    // One estimated receipt with its lines and, unless `deschisa`, its notes, sheets,
    // delivery lines and returns.
    struct Rand {
        // Points into `publicatii`, so that vector must not grow or be reordered once the days
        // begin.
        Publicatie *P;
        qint64 Nr;
        double Pret;
        std::vector<std::pair<int, int>> Livrari;  // (index of point, copies)
        int Primit;
    };
    // The notes come before the receipt lines, which carry their IDs, and the returns are drawn
    // before them too, since a line stores its total. Quantities in `randuri` are repacked on the
    // way, so the caller must not use them afterwards.
    auto zi = [&](const QDate &d, int tipDesf, std::vector<Rand> &randuri, bool deschisa) {
        const std::string iso = Iso(d);
        receptie(++kReceptie, std::to_string(kReceptie), iso, tipDesf);
        ++rez.Receptii;
        if (deschisa) rez.ReceptieDeschisa = qint32(kReceptie);
        // Goods-received notes, one per supplier in order of first line.
        std::map<int, std::pair<qint64, qint64>> niruri;
        if (!deschisa)
            for (const Rand &r : randuri) {
                if (niruri.count(r.P->Furnizor)) continue;
                actIntrare(++kActIntrare, kActIntrare, r.P->Furnizor, iso);
                nir(++kNir, nrNir++, iso, kActIntrare);
                niruri[r.P->Furnizor] = {kNir, kActIntrare};
            }
        // Returns of each line: to the points, then to the supplier, marked on the receipt
        // line as the returns window does (ReturIntrari, the older scheme's table, stays empty).
        for (Rand &r : randuri) {
            const QDate dRet = DataReturDin(d, r.P->Tip);
            int returnat = 0;
            std::vector<int> retur(r.Livrari.size(), 0);
            // The return must be due before the last day, because the receipt line dates the
            // supplier's return one day later and that too has to fall inside the period.
            if (!deschisa && r.P->Tip != 6 && dRet < sfarsit)
                for (size_t i = 0; i < r.Livrari.size(); ++i) {
                    const int q = r.Livrari[i].second;
                    // Half of the deliveries have returns, at least 1 copy and at most what was
                    // delivered. For 10 copies, Retur 0.2 and a draw of 0.6: 10 * 0.2 * 2 * 0.6 +
                    // 0.5 = 2.9, so 2 copies.
                    if (q > 0 && a.Sansa(0.5)) retur[i] = std::max(1, int(q * o.Retur * 2 * a.Real() + 0.5));
                    retur[i] = std::min(retur[i], q);
                    returnat += retur[i];
                }
            const auto n = deschisa ? std::pair<qint64, qint64>{0, 0} : niruri[r.P->Furnizor];
            linieRec(++kIntrare, kReceptie, r.P->Id, r.Nr, r.P->Furnizor, iso, r.Pret,
                     r.P->Tip == 6 ? r.Pret * 0.75 : 0.0, r.Primit, n.first, n.second, returnat > 0 ? 1 : 0,
                     returnat > 0 ? Iso(dRet.addDays(1)) : std::string(), returnat > 0 ? qint64(returnat) : qint64(0));
            ++rez.LiniiReceptie;
            // Keep the returns of the line beside it for the sheet below.
            for (size_t i = 0; i < r.Livrari.size(); ++i) r.Livrari[i].second = r.Livrari[i].second * 1000 + retur[i];
        }
        if (deschisa) return;
        // One sheet per route with lines.
        for (int t = 1; t <= o.Trasee; ++t) {
            std::vector<int> coloane;  // indexes of points of the route, in column order
            for (size_t i = 0; i < puncte.size(); ++i)
                if (puncte[i].Traseu == t) coloane.push_back(int(i));
            // A 0 first marks each point of the route that gets something; the real ActID replaces
            // it once its note is written. A route with no marks gets no sheet.
            std::map<int, qint64> avize;  // point index -> ActID
            for (int c : coloane)
                for (const Rand &r : randuri)
                    for (const auto &l : r.Livrari)
                        if (l.first == c && !avize.count(c)) avize[c] = 0;
            if (avize.empty()) continue;
            desf(++kDesf, std::to_string(kDesf), iso, t, tipDesf);
            ++rez.Desfasuratoare;
            for (int c : coloane) {
                auto it = avize.find(c);
                if (it == avize.end()) continue;
                const Punct &pl = puncte[size_t(c)];
                const int tipAct = pl.TipAct();
                // Written in column order before any delivery line, so numbers follow the columns
                // and each line already has its note.
                aviz(++kAviz, tipAct == 3 ? "AE" : "AI", nrAviz[tipAct]++, kDesf, pl.Id, iso, tipAct);
                it->second = kAviz;
                ++rez.Avize;
            }
            for (const Rand &r : randuri)
                for (int c : coloane)
                    for (const auto &l : r.Livrari) {
                        if (l.first != c) continue;
                        const Punct &pl = puncte[size_t(c)];
                        // Undoes the packing above: 5 copies with 2 returned travel as 5002. It
                        // holds as long as fewer than 1000 copies come back.
                        const int q = l.second / 1000, ret = l.second % 1000;
                        const qint64 act = avize[c];
                        const QDate dRet = DataReturDin(d, r.P->Tip);
                        linie(++kLinie, kDesf, r.P->Id, r.Nr, pl.Id, act, iso, q, r.Pret, pl.CuComision() ? 15.0 : 0.0, 100.0,
                              ret > 0 ? 1 : 0, ret > 0 ? Iso(dRet) : std::string());
                        ++rez.LiniiLivrare;
                        if (pl.Facturat()) {
                            auto &v = luna[pl.Id];
                            // A point has one note per sheet and sheets are written one after
                            // another, so comparing with the last entry is enough to add up each
                            // note once. The value counts the delivered copies; returns are not
                            // taken off.
                            if (v.empty() || v.back().first != act) v.emplace_back(act, 0.0);
                            v.back().second += q * r.Pret;
                        }
                        if (ret > 0) {
                            const qint64 idCerere = cerere(dRet);
                            returPunct(++kReturId, idCerere, r.P->Id, r.Nr, pl.Id, Iso(dRet), 100.0, pl.CuComision() ? 15.0 : 0.0,
                                       ret, Iso(dRet));
                            // Ties the return to its delivery line through the two counters as
                            // they stand now, so it must stay in the same pass as both inserts.
                            retPublic(kReturId, kLinie);
                            ++rez.ReturPuncte;
                        }
                    }
        }
    };

    // With `exact` below 0 it takes the publications of this receipt type that arrive on the day.
    // Otherwise it takes the first `exact` ones by ID, whatever their type or arrival day, which
    // means dailies first.
    auto randuriZilei = [&](const QDate &d, int z, int tipDesf, int exact) {
        std::vector<Rand> randuri;
        const int ziSapt = ZiSaptamana(d);
        for (auto &p : publicatii) {
            if (exact < 0 && (p.TipDesf != tipDesf || !Soseste(p, z, d, a))) continue;
            if (exact >= 0 && int(randuri.size()) >= exact) break;
            Rand r;
            r.P = &p;
            r.Nr = ++p.NrCurent;
            // A daily has no Sunday price and falls back to its base price. This can only happen
            // on the open receipt, as dailies do not arrive on Sundays.
            r.Pret = p.Tip == 1 ? (p.PreturiZi[ziSapt - 1] > 0 ? p.PreturiZi[ziSapt - 1] : p.Pret) : p.Pret;
            int suma = 0;
            // Orders of 3 copies or fewer stay as they are, though the draw is still made: 2 stays
            // 2, while 5 becomes 4, 5 or 6.
            for (const auto &[i, q] : p.Comenzi) {
                // The day's copies move around the order; the open receipt holds the orders
                // exactly, as the sheet will propose them.
                const int c = exact >= 0 ? q : std::max(0, q + int(a.Intre(-1, 1)) * (q > 3 ? 1 : 0));
                if (c == 0) continue;
                r.Livrari.emplace_back(i, c);
                suma += c;
            }
            // The occasional client takes a few copies now and then.
            for (size_t i = 0; i < puncte.size(); ++i)
                if (puncte[i].Tip == 6 && a.Sansa(0.1)) {
                    r.Livrari.emplace_back(int(i), 1);
                    ++suma;
                }
            // The occasional client was added at the end; sorting puts it back in point order.
            std::sort(r.Livrari.begin(), r.Livrari.end());
            // With chance Stoc, 1 to 3 copies more than delivered come in and remain in stock. An
            // issue nobody takes still arrives, with 1 to 5 copies.
            r.Primit = suma + (a.Sansa(o.Stoc) ? int(a.Intre(1, 3)) : 0);
            if (r.Primit == 0) r.Primit = int(a.Intre(1, 5));
            randuri.push_back(std::move(r));
        }
        return randuri;
    };

    for (int z = 0; z < zile; ++z) {
        const QDate d = o.Inceput.addDays(z);
        Ruleaza(db, "BEGIN");
        // The month's invoices, collections and payments on its first day.
        if (d.day() == 1 && z > 0) {
            const QDate ultima = d.addDays(-1);
            for (auto &[punct, note] : luna) {
                if (note.empty()) continue;
                double valoare = 0;
                for (const auto &n : note) valoare += n.second;
                // The prices include 5% VAT, so it is taken out of the total: 105 gives 105 / 1.05
                // * 0.05 = 5, and 100 is left as net value.
                const double tva = std::round(valoare / 1.05 * 0.05 * 100) / 100;
                factura(++kFactura, std::to_string(nrFactura++), punct, Iso(ultima), valoare - tva, tva, valoare);
                for (const auto &n : note) facturat(kFactura, n.first);
                ++rez.Facturi;
                incasare(punct, Iso(d), Nr("M", kFactura, 6), valoare);
                // The point keeps its place in the map with an empty list, hence the check for
                // empty lists above.
                note.clear();
            }
            for (int f = 1; f <= o.Furnizori; ++f) plata(f, Iso(d), Nr("OP", f * 1000 + z, 7), double(a.Intre(100, 5000)));
        }
        for (int tip = 1; tip <= 3; ++tip) {
            std::vector<Rand> randuri = randuriZilei(d, z, tip, -1);
            // A receipt type with nothing arriving that day gets no receipt.
            if (!randuri.empty()) zi(d, tip, randuri, false);
        }
        Ruleaza(db, "COMMIT");
        if (o.Progres) o.Progres(z + 1, zile);
    }

    // ---- The next day's receipt, not yet distributed; indexes; number ranges --------------
    Ruleaza(db, "BEGIN");
    rez.DataDeschisa = o.Inceput.addDays(zile);
    {
        std::vector<Rand> randuri = randuriZilei(rez.DataDeschisa, zile, 1, o.LiniiReceptieDeschisa);
        zi(rez.DataDeschisa, 1, randuri, true);
    }
    // Put back only when all rows are in. From here on, changes to these tables fire the triggers
    // again, so further bulk rows belong above this line.
    for (const auto &sql : deRefacut) Ruleaza(db, sql);
    // The stored stock of every issue, as its triggers would have kept it.
    Ruleaza(db, StocPublicatii::SqlUmplere().toStdString());
    {
        Instr plaja(db, "UPDATE PlajaNrActe SET NrCurent = ? WHERE TipActID = ? AND Inchis = 0");
        // The counters already stand one past the last number used, so the program goes on from
        // there without a duplicate. Only ranges that are still open are changed.
        plaja(nrFactura, 1);
        plaja(nrAviz[3], 3);
        plaja(nrAviz[4], 4);
        plaja(nrNir, 7);
    }
    Ruleaza(db, "COMMIT");
    return rez;
}

} // namespace GeneratorDate
