#pragma once
// The one database connection and its recordsets.
//
// Every window reads and writes through this layer: SQL text with '?' markers and
// bound values (a typed text never becomes part of a statement), recordsets that
// move through rows and write them back, transactions, and errors carrying a number
// and a description.
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Error numbers the program handles by name.
//
// A `DbEroare` carries either the engine's result code (SQLite's: a primary code 0-28,
// 100 or 101, or an extended code made of one of them in the low byte and a detail
// above it, all below 65536) or a number of the program's own, never one that could
// be the other: the recordset's numbers (3020, 3021, ...) have no primary code in
// their low byte, and the program's other errors are numbered from `Propriu` up, the
// last digits keeping the old runtime's number of the same error.
namespace ErrBd {
constexpr long NoCurrentRecord = 3021;   // no current record
constexpr long ItemNotFound = 3265;      // item not found in this collection
constexpr long RecordDeleted = 3167;     // record is deleted
constexpr long NotUpdatable = 3027;      // cannot update; database or object is read-only
constexpr long UpdateWithoutEdit = 3020; // update or cancel update without add new or edit
constexpr long Intrerupta = 9;           // the engine's own: a statement stopped past its time limit

constexpr long Propriu = 100000;
constexpr long OSinguraInstructiune = Propriu + 1;  // a typed text holds no statement or more than one
constexpr long ParametriNepotriviti = Propriu + 2;  // the bound values do not match the statement's markers
constexpr long ArgumentInvalid = Propriu + 5;       // invalid procedure call or argument
constexpr long Depasire = Propriu + 6;              // overflow (an amount, a quantity, a key)
constexpr long IndiceInafara = Propriu + 9;         // subscript out of range
constexpr long TipNepotrivit = Propriu + 13;        // type mismatch
constexpr long NullInvalid = Propriu + 94;          // invalid use of Null
// A save would leave an issue's stock below zero (or one held below zero lower than it
// stood): its commit refused, the description naming each issue and the copies it lacks.
constexpr long StocNegativ = Propriu + 500;

// Could `numar` be a result code of the engine (primary or extended)?
constexpr bool EsteCodSqlite(long numar)
{
    if (numar < 0 || numar > 0xFFFF) return false;
    const long primar = numar & 0xFF;
    return primar <= 28 || primar == 100 || primar == 101;
}
}

class DbEroare : public std::exception {
public:
    DbEroare(long numar, QString descriere, QString sursa = QStringLiteral("BazaDate"));
    long Numar;
    QString Descriere;
    QString Sursa;
    // The error as every message shows it: its number, `separator` and its description
    // ("3021 No current record."); TextCuSursa adds `separator` and the source.
    QString Text(QStringView separator = u" ") const;
    QString TextCuSursa(QStringView separator = u" ") const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QByteArray m_what;
};

// Conversions of stored values: Null reads as empty text, 0, false or no date.
// VarCurrency reads an amount exactly as it was bound (Currency::ValoareStocata) and
// throws DepasireSuma for a stored value past the largest amount, whatever its kind
// (Currency::FromVariant); RandCitit::Cur the same.
QString VarText(const QVariant &v);
qint64 VarLong(const QVariant &v);
double VarDouble(const QVariant &v);
bool VarBool(const QVariant &v);
Currency VarCurrency(const QVariant &v);
QDate VarDate(const QVariant &v);
// A value as it is bound into a statement: dates as ISO text, booleans as 0/1,
// amounts as Currency::ValoareStocata stores them (a real, exact to the
// ten-thousandth; past 15 significant digits their exact decimal text as a blob,
// which SQL sums and products still read as the number, but which sorts and compares
// above every number).
QVariant ValoareDeLegat(const QVariant &v);

class BazaDate;

// The current row of a forward pass (`BazaDate::Parcurge`): values read by column
// index straight from the engine, converted as VarLong, VarText, ... convert the
// stored value, with nothing copied for the columns not asked. Valid only inside
// the pass's callback.
class RandCitit {
public:
    int Coloane() const;
    bool IsNull(int i) const;
    qint64 Long(int i) const;
    // The stored whole number of a column known to hold one (Tip: Intreg).
    qint64 Intreg(int i) const;
    double Double(int i) const;
    QString Text(int i) const;
    // A stored text seen where it lies, in UTF-8, without a copy or a conversion (empty
    // for any other kind): valid while the row is current and its column is not read
    // otherwise.
    QUtf8StringView VedereText(int i) const;
    Currency Cur(int i) const;
    // As VarDate reads it; a stored 'YYYY-MM-DD' text (as the program writes dates)
    // straight from its digits.
    QDate Date(int i) const;
    bool Bool(int i) const;
    QVariant Field(int i) const;
    // The kind of the value as stored.
    enum class Fel { Null, Intreg, Real, Text, Octeti };
    Fel Tip(int i) const;

private:
    friend class BazaDate;
    friend struct VedereStocata;  // reads a column's kind and value at once
    explicit RandCitit(sqlite3_stmt *st) : m_st(st) {}
    sqlite3_stmt *m_st;
};

// A cursor over the rows of one query, in the order the query returns them.
//
// A snapshot: every row is read when the recordset opens (and again at Requery), and
// the cursor moves over those copies; a write made afterwards by another statement,
// a save or another connection is not seen until Requery. Its own AddNew/Edit/Update
// and Delete are written at once and kept in the copies (an updated row as stored).
//
// It can be written back (Updatable) when its rows are rows of one table, each known
// by its key: the query is `SELECT columns FROM Table [WHERE ...] [ORDER BY ...]`
// over a table of the file (not a view), without DISTINCT, GROUP BY, HAVING, a join or
// a compound at its own level, and the engine finds that it gives no row for an empty
// table (no aggregate such as COUNT(*) or MAX(...) among its columns). The columns'
// names play no part: a column named "Total", "Count" or "Max" is a column like any
// other. Otherwise it is read-only (error 3027 at AddNew, Edit, Delete).
// The rows are kept in one block of values (row after row), not one allocation per row.
class Recordset {
public:
    Recordset() = default;
    Recordset(Recordset &&) noexcept = default;
    Recordset &operator=(Recordset &&) noexcept = default;

    bool IsOpen() const { return m_db != nullptr; }
    bool Eof() const;
    bool Bof() const;
    // Rows not deleted.
    int RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // 0-based position among the rows not deleted; -1 at BOF/EOF.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int pos);

    int FieldCount() const { return m_columns.size(); }
    QString FieldName(int index) const;
    int FieldIndex(const QString &name) const; // -1 when absent (case-insensitive)
    const QStringList &FieldNames() const { return m_columns; }

    // The current row's value (the edit buffer during AddNew/Edit).
    QVariant Field(const QString &name) const;
    QVariant Field(int index) const;
    QVariant operator[](const QString &name) const { return Field(name); }
    QString Text(const QString &name) const { return VarText(Field(name)); }
    qint64 Long(const QString &name) const { return VarLong(Field(name)); }
    double Double(const QString &name) const { return VarDouble(Field(name)); }
    bool Bool(const QString &name) const { return VarBool(Field(name)); }
    Currency Cur(const QString &name) const { return VarCurrency(Field(name)); }
    QDate Date(const QString &name) const { return VarDate(Field(name)); }
    bool IsNull(const QString &name) const { return Field(name).isNull(); }

    bool Updatable() const { return !m_table.isEmpty(); }
    QString TableName() const { return m_table; }
    void AddNew();
    void Edit();
    void Set(const QString &name, const QVariant &value);
    void Set(int index, const QVariant &value);
    // Writes the buffer; afterwards the written row, as stored, is the current row.
    void Update();
    void CancelUpdate();
    bool Editing() const { return m_mode != Mode::None; }
    // Deletes the current row; the position stays on it until the next move.
    void Delete();

    // Searches from the first row; NoMatch() tells whether a row was found.
    // Without a match the position is left where it was.
    bool FindFirst(const std::function<bool(const Recordset &)> &cond);
    bool FindFirst(const QString &field, const QVariant &value);
    bool FindNext(const std::function<bool(const Recordset &)> &cond);
    bool NoMatch() const { return m_noMatch; }

    // Takes in the row of its table whose `campCheie` holds `cheie`, written by a
    // statement of the rules (a dialog's save): the row it holds with that key is read
    // again where it stands, or, when it holds none, the row is added after its last
    // row, as a row added through it would be; either way it becomes the current row.
    // False (nothing changed) when the table has no such row or the recordset cannot
    // be written back (it then stands for no one table).
    bool PreiaRand(const QString &campCheie, const QVariant &cheie);
    // The row holding `cheie` in `campCheie` was deleted by a statement of the rules:
    // it is left out from now on, as a row deleted through the recordset is (the
    // position moves to it and stays there until the next move). False when it holds
    // no such row.
    bool RandSters(const QString &campCheie, const QVariant &cheie);
    // Runs the query again; positioned on the first row.
    void Requery();
    void Close();

private:
    friend class BazaDate;
    enum class Mode { None, Edit, Add };
    void Load();
    void CheckCurrent() const;
    int FirstLive(int from, int step) const;
    int RowCount() const { return int(m_rowids.size()); }
    const QVariant &Value(int row, int col) const { return m_values[size_t(row) * size_t(m_columns.size()) + size_t(col)]; }

    BazaDate *m_db = nullptr;
    QString m_sql;
    QString m_execSql;
    QVariantList m_params;
    QString m_table;
    QStringList m_columns;
    std::vector<QVariant> m_values;  // row after row, FieldCount() values each
    std::vector<qint64> m_rowids;    // one per row (0 when the rows cannot be written back)
    std::vector<bool> m_deleted;
    int m_pos = -1; // -1 = BOF, size = EOF
    Mode m_mode = Mode::None;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_dirty;
    bool m_noMatch = true;
};

class BazaDate {
public:
    // Opens an existing database file for reading and writing; a missing file is
    // an error, never a new database. The engine reads the file's schema at once (a
    // damaged file, or one that is not a database, fails here) and the connection
    // takes the program's page sizes (MemoriePagini); with `citesteSchema` false,
    // neither: CitesteSchema reads it, and the caller sets the sizes after it (the
    // engine reads the schema to set them).
    static std::unique_ptr<BazaDate> Deschide(const QString &path, bool citesteSchema = true);
    // The engine reads the file's schema (tables, indexes, triggers), as Deschide
    // does unless told not to, with the same error. It may run on another thread
    // while no other uses the connection (the start reads it beside its own work).
    void CitesteSchema();
    // Makes a new database file from an SQL script (used to make new and test
    // databases from the shipped schema). Fails when the file exists.
    static std::unique_ptr<BazaDate> CreeazaDinScript(const QString &path, const QString &script);
    // Opens an existing database file for reading only, for SQL text the user types:
    // the file is opened read-only (a plain path, never a URI) with writes switched
    // off for the connection (query_only), other database files cannot be attached,
    // each text is one statement (a second one is refused), and a statement that
    // would write anything (also VACUUM INTO another file) is refused before it runs
    // with error 8. Meant to be opened for one query and closed after it.
    static std::unique_ptr<BazaDate> DeschideDoarCitire(const QString &path);
    bool DoarCitire() const { return m_doarCitire; }
    // SQL text a user types, on a DeschideDoarCitire connection: its one statement
    // (blanks, comments and ';' may follow it; a second statement is refused with
    // ErrBd::OSinguraInstructiune before anything runs), refused before it runs when it
    // would write (error 8), its rows read in order up to `maxRanduri` (`taiat` true
    // when there were more), and stopped when it runs longer than `limitaMs`
    // milliseconds (error 9, "interrupted"). Values as the other reads give them.
    void InterogareLibera(const QString &sql, int maxRanduri, int limitaMs, QStringList &coloane,
                          std::vector<std::vector<QVariant>> &randuri, bool &taiat);
    // Puts the database file in the write-ahead journal (the file keeps it from then
    // on, beside it Zarn2000.db-wal and Zarn2000.db-shm while a connection is open): a
    // read on another connection never holds up a write, nor a write a read. A wait
    // for another writer's lock still ends after a few seconds with the engine's
    // "database is locked". False when the engine keeps its old journal (a folder
    // on a file system without shared memory).
    bool JurnalScriereInainte();
    // The connection's page cache and memory map (MB; 0: the engine's own, a cache of
    // about 2 MB and no map). Every connection Deschide opens starts with the program's
    // sizes (Globale::CacheBD, MapareBD), unless its schema's reading was left for later.
    void MemoriePagini(int cacheMb, int mapareMb);
    // What the page cache holds now (bytes).
    qint64 MemorieCache() const;
    ~BazaDate();
    BazaDate(const BazaDate &) = delete;
    BazaDate &operator=(const BazaDate &) = delete;

    // The program's one connection, set by the start-up.
    static BazaDate &Curenta();
    static bool AreCurenta();
    static void SetCurenta(BazaDate *db);

    QString Cale() const { return m_path; }

    // Runs one statement; returns the rows it changed.
    int Execute(const QString &sql, const QVariantList &params = {});
    // Runs a script of statements separated by ';'.
    void ExecuteScript(const QString &script);
    Recordset OpenRecordset(const QString &sql, const QVariantList &params = {});
    // The rows of a query in order, each seen once by `f` while it is current, without
    // the rows being kept: for a reader of thousands of rows that builds its own
    // structure from them.
    // The callback's rules: the row it is given is valid only during the call (copy
    // what it keeps, never the RandCitit); it may run any other statement on this
    // connection, the pass's own text too (that use gets a statement of its own) and
    // as many new texts as it likes (the pass's statement is kept until it ends): the
    // pass neither restarts nor loses its place. It should not write the rows the pass
    // is reading (whether the pass then sees the change is the engine's to decide):
    // collect, then write after the pass. An exception thrown by the callback ends the
    // pass (its statement reset) and reaches the caller of Parcurge.
    void Parcurge(const QString &sql, const QVariantList &params, const std::function<void(const RandCitit &)> &f);
    // First column of the first row; Null when there is no row.
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    // A new key of the table, never one a row of it ever had (foundation/Chei.h,
    // `Chei::Ia`); take it inside the save's transaction.
    qint64 NextKey(const QString &table, const QString &keyColumn);

    // A save's transaction. The outermost commit is refused (DbEroare ErrBd::StocNegativ,
    // everything undone) when the save leaves an issue's stored stock below zero, or one
    // the file already held below zero lower than it stood (foundation/StocPublicatii.h):
    // the save may pass through a negative stock midway. A statement run outside a
    // transaction that does so is refused by the engine itself ("FOREIGN KEY constraint
    // failed"), as is any other writer's with relations enforced.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const { return m_depth; }

    // How many statements this connection has run (each Execute, query, scalar and
    // statement of a script counts one); the benchmarks read it around a step.
    quint64 InstructiuniRulate() const { return m_instructiuni; }

    // Schema look-ups.
    bool TableExists(const QString &table);
    QStringList Columns(const QString &table);
    // The longest text a column takes, from its declared type ("TEXT(50)"); 0 when
    // the column declares none or does not exist.
    int TextLength(const QString &table, const QString &column);
    // The file's triggers whose names begin with `prefix` (letter case ignored), each
    // with its statement's text, white space folded (QString::simplified).
    std::map<QString, QString> Declansatoare(const QString &prefix);
    // Whether the file's triggers whose names begin with `prefix` are exactly these
    // (name, statement), white space aside.
    bool AreDeclansatoarele(const QString &prefix, const std::vector<std::pair<QString, QString>> &declansatoare);
    // These triggers in place of those whose names begin with `prefix`.
    void PuneDeclansatoarele(const QString &prefix, const std::vector<std::pair<QString, QString>> &declansatoare);

    // Internal: the rows of a query with its column names.
    void Query(const QString &sql, const QVariantList &params, QStringList &columns,
               std::vector<std::vector<QVariant>> &rows);

    // How many distinct statement texts are held prepared on this connection.
    int InstructiuniPregatite() const { return int(m_pregatite.size()); }

private:
    friend class Recordset;
    friend class InstructiuneFolosita;
    friend class TranzactieCitire;
    explicit BazaDate(QString connectionName, QString path);
    // The prepared statement of a text: each distinct text is compiled once per
    // connection and kept (up to a bound); a text of several statements is refused.
    sqlite3_stmt *Pregatita(const QString &sql);
    sqlite3_stmt *Compileaza(const QString &sql);
    // A statement for one use of `sql`: the kept one, or, while that one is stepping,
    // one of its own (`proprie`), finalized when the use ends (LasaInstructiune).
    sqlite3_stmt *IaInstructiune(const QString &sql, bool &proprie);
    void LasaInstructiune(sqlite3_stmt *st, bool proprie);
    void Legare(sqlite3_stmt *st, const QVariantList &params, const QString &sql);
    void VerificaCitire(sqlite3_stmt *st) const;
    [[noreturn]] void Eroare(int rc, const QString &sql) const;
    void ElibereazaPregatite();
    void IncepeStocNegativ();
    void VerificaStocNegativ();
    bool NivelDeSalvare() const;
    void ReiaCitirea();
    // The rows of a query as one block of values; with `rowids` the last column is
    // the row identity, kept apart.
    void Citeste(const QString &sql, const QVariantList &params, QStringList &columns, std::vector<QVariant> &values,
                 std::vector<qint64> *rowids);
    // Is `table` a table of this database (not a view)? Asked of the engine's schema,
    // without running a statement.
    bool EsteTabel(const QString &table) const;
    // Are the rows of `sql` (`SELECT coloane FROM tabel rest`) rows of its table: no
    // grouping, compound, distinct or join at its own level, no row when the table has
    // none (no aggregate, asked of the engine), and its columns the table's own
    // (ColoaneDeTabel)? Decided once per text.
    bool RanduriDeTabel(const QString &sql, const QString &coloane, const QString &tabel, const QString &rest);
    // Is each of `coloane` (over `tabel`) the row's own value of the table's column it
    // is named after (the engine runs them over two rows of marks)?
    bool ColoaneDeTabel(const QString &coloane, const QString &tabel);
    QString m_conn;
    QString m_path;
    sqlite3 *m_h = nullptr;
    std::unordered_map<QString, sqlite3_stmt *> m_pregatite;
    std::unordered_set<sqlite3_stmt *> m_inLucru; // statements in use now
    std::unordered_set<sqlite3_stmt *> m_orfane;  // in use when the kept ones were let go
    std::unordered_map<QString, bool> m_randuriDeTabel; // RanduriDeTabel's answers, by text
    int m_depth = 0;
    bool m_citire = false; // the outermost level is a window's read (TranzactieCitire)
    bool m_doarCitire = false;
    quint64 m_instructiuni = 0;
    std::pair<int, int> m_memorie{0, 0}; // MemoriePagini's sizes (MB), the engine's own at first
};

// Commits on Confirma(); rolls back when left without it.
class Tranzactie {
public:
    explicit Tranzactie(BazaDate &db) : m_db(db) { m_db.BeginTrans(); }
    ~Tranzactie();
    void Confirma();
    Tranzactie(const Tranzactie &) = delete;
    Tranzactie &operator=(const Tranzactie &) = delete;

private:
    BazaDate &m_db;
    bool m_done = false;
};

// A window's load: its reads see one state of the file (a save on another connection
// in between is not half seen) and take the file's read lock once, not at every
// statement. Inside a transaction already open it does nothing. It writes nothing:
// the end of the block closes it.
// A save (`Tranzactie`) begun inside it does not run inside the read: the read ends,
// the save is a transaction of its own (its write lock taken at once, its commit and
// whatever the engine checks there reported to its Confirma, never lost at the end of
// the read), and a new read begins after it, which sees the saved rows.
class TranzactieCitire {
public:
    explicit TranzactieCitire(BazaDate &db);
    ~TranzactieCitire();
    TranzactieCitire(const TranzactieCitire &) = delete;
    TranzactieCitire &operator=(const TranzactieCitire &) = delete;

private:
    BazaDate &m_db;
    bool m_deschisa = false;
};

// A table or column name as an SQL identifier: in double quotes, a quote in it doubled.
QString IdentificatorSql(const QString &nume);

// Splits an SQL script into statements at ';' outside quotes and comments (a
// trigger's body, with its own semicolons, stays in its CREATE TRIGGER).
QStringList ImparteScriptSql(const QString &script);

// A list of keys read in batches of at most `pas`: `f` is called once a batch with its
// markers ("?,?,...", for an `IN (...)`) and the batch's keys as bound values.
void PeLoturiDeChei(const std::vector<qint64> &chei, const std::function<void(const QString &semne, QVariantList &valori)> &f,
                    size_t pas = 500);
// Reads `cap` + a VALUES list of `n` keys + `coada`, a few hundred keys a statement;
// `leaga(i, p)` binds key i's `campuri` values, and every row read goes to `rand`.
void ParcurgeChei(BazaDate &bd, size_t n, int campuri, const QString &cap, const QString &coada,
                  const std::function<void(size_t, QVariantList &)> &leaga, const std::function<void(const RandCitit &)> &rand);
