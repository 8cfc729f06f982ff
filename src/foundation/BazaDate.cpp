#include "foundation/BazaDate.h"

#include "foundation/Chei.h"
#include "foundation/Globale.h"
#include "foundation/StocPublicatii.h"
#include "foundation/ValoareStocata.h"

#include <QAtomicInt>
#include <algorithm>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>

namespace {
BazaDate *g_curenta = nullptr;
QAtomicInt g_nextConn = 0;

DbEroare FromSql(const QSqlError &e, const QString &context = {})
{
    bool ok = false;
    long nr = e.nativeErrorCode().toLong(&ok);
    if (!ok) nr = -1; // the driver's kind of error is no engine code
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!context.isEmpty() && text.isEmpty()) text = context;
    return DbEroare(nr, text);
}

QSqlDatabase Conn(const QString &name) { return QSqlDatabase::database(name, false); }

sqlite3 *HandleConexiune(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

// The number of statement texts a connection keeps prepared; past it the oldest
// are let go all at once (texts with long key lists are many and used once).
constexpr size_t kMaxPregatite = 400;

QString TextSqlite(const void *t) { return t ? QString(reinterpret_cast<const QChar *>(t)) : QString(); }

// A value bound as the engine stores it: Null, a whole number, a real, a blob, or text.
int LegaValoare(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString *t = static_cast<const QString *>(v.constData());
        if (t->isNull()) return sqlite3_bind_null(st, i);
        return sqlite3_bind_text16(st, i, t->utf16(), int(t->size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray *b = static_cast<const QByteArray *>(v.constData());
        if (b->isNull()) return sqlite3_bind_null(st, i);
        return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        if (!d.isValid()) return sqlite3_bind_null(st, i);
        const QString t = d.toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QTime d = v.toTime();
        if (!d.isValid()) return sqlite3_bind_null(st, i);
        const QString t = d.toString(u"hh:mm:ss.zzz");
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        if (!v.toDate().isValid()) return sqlite3_bind_null(st, i);
        [[fallthrough]];
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// A column of the current row, asked once of the statement: its kind and value are then
// read from it without the statement's bookkeeping around each question (a connection is
// used by one thread at a time).
sqlite3_value *Coloana(sqlite3_stmt *st, int i) { return sqlite3_column_value(st, i); }

// A text column of the current row, from the engine's own UTF-8 (no UTF-16 copy made
// by the engine first): an empty text is an empty text, never a Null one.
QString TextValoare(sqlite3_value *v)
{
    const char *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (n == 0) return QStringLiteral("");
    return QString::fromUtf8(t, n);
}

// A column of the current row as the program reads it: whole numbers as 64-bit,
// reals as double, text as text, Null as a Null text.
QVariant ValoareColoana(sqlite3_stmt *st, int i)
{
    sqlite3_value *v = Coloana(st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void *b = sqlite3_value_blob(v);
        return QVariant(QByteArray(static_cast<const char *>(b), sqlite3_value_bytes(v)));
    }
    default: return QVariant(TextValoare(v));
    }
}

QStringList NumeColoane(sqlite3_stmt *st)
{
    QStringList cols;
    const int n = sqlite3_column_count(st);
    cols.reserve(n);
    for (int i = 0; i < n; ++i) cols << TextSqlite(sqlite3_column_name16(st, i)).remove(u'"');
    return cols;
}

} // namespace

QString IdentificatorSql(const QString &nume)
{
    QString n = nume;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

DbEroare::DbEroare(long numar, QString descriere, QString sursa)
    : Numar(numar), Descriere(std::move(descriere)), Sursa(std::move(sursa))
{
    m_what = Text().toUtf8();
}

QString DbEroare::Text(QStringView separator) const
{
    return QString::number(Numar) + separator.toString() + Descriere;
}

QString DbEroare::TextCuSursa(QStringView separator) const
{
    return Text(separator) + separator.toString() + Sursa;
}

QString VarText(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.metaType().id() == qMetaTypeId<Currency>()) return v.value<Currency>().ToString(4);
    return v.toString();
}

qint64 VarLong(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return qint64(std::nearbyint(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        return qint64(std::nearbyint(v.toString().trimmed().toDouble()));
    }
    default:
        if (v.metaType().id() == qMetaTypeId<Currency>()) return v.value<Currency>().ToWhole();
        return v.toLongLong();
    }
}

double VarDouble(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return 0;
    if (v.metaType().id() == qMetaTypeId<Currency>()) return v.value<Currency>().ToDouble();
    return v.toDouble();
}

bool VarBool(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return false;
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
        return s.toDouble() != 0;
    }
    default: return v.toDouble() != 0;
    }
}

Currency VarCurrency(const QVariant &v) { return Currency::FromVariant(v); }

QDate VarDate(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    return QDate::fromString(s.left(10), Qt::ISODate);
}

QVariant ValoareDeLegat(const QVariant &v)
{
    if (!v.isValid()) return QVariant();
    if (v.isNull()) return QVariant(v.metaType());
    const int id = v.metaType().id();
    if (id == qMetaTypeId<Currency>()) return v.value<Currency>().ValoareStocata();
    switch (id) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().date().toString(Qt::ISODate);
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}

// ---------------------------------------------------------------- BazaDate

BazaDate::BazaDate(QString connectionName, QString path)
    : m_conn(std::move(connectionName)), m_path(std::move(path))
{
}

BazaDate::~BazaDate()
{
    if (g_curenta == this) g_curenta = nullptr;
    // The prepared statements go before the connection closes.
    ElibereazaPregatite();
    for (sqlite3_stmt *st : m_orfane) sqlite3_finalize(st);
    m_orfane.clear();
    {
        QSqlDatabase db = Conn(m_conn);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(m_conn);
}

static std::unique_ptr<BazaDate> OpenImpl(const QString &path, bool create, BazaDate *(*make)(QString, QString))
{
    const QString name = QStringLiteral("zarn_%1").arg(g_nextConn.fetchAndAddRelaxed(1));
    std::unique_ptr<BazaDate> bd(make(name, path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (!db.isValid())
        throw DbEroare(-1, QStringLiteral("Motorul SQLite nu este disponibil."));
    // Opened through a URI so that a missing file is an error and not a new database.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    const QString uri = url.toString(QUrl::FullyEncoded) + (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
    db.setDatabaseName(uri);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw FromSql(db.lastError());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        throw FromSql(q.lastError());
    return bd;
}

std::unique_ptr<BazaDate> BazaDate::Deschide(const QString &path, bool citesteSchema)
{
    if (!QFileInfo::exists(path))
        throw DbEroare(14, QStringLiteral("unable to open database file"));
    auto bd = OpenImpl(path, false, [](QString n, QString p) { return new BazaDate(std::move(n), std::move(p)); });
    bd->m_h = HandleConexiune(Conn(bd->m_conn));
    if (citesteSchema) {
        bd->CitesteSchema();
        bd->MemoriePagini(Globale::CacheBD, Globale::MapareBD);
    }
    return bd;
}

void BazaDate::CitesteSchema()
{
    // Touching the file makes a damaged file or one that is not a database fail now.
    // Through the engine's own handle: the toolkit's connection answers only on the
    // thread that opened it.
    if (!m_h) throw DbEroare(-1, QStringLiteral("Conexiunea nu este deschisa."));
    const int rc = sqlite3_exec(m_h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw DbEroare(rc, TextSqlite(sqlite3_errmsg16(m_h)));
}

std::unique_ptr<BazaDate> BazaDate::CreeazaDinScript(const QString &path, const QString &script)
{
    if (QFileInfo::exists(path))
        throw DbEroare(-1, QStringLiteral("Fisierul exista deja: ") + path);
    auto bd = OpenImpl(path, true, [](QString n, QString p) { return new BazaDate(std::move(n), std::move(p)); });
    bd->m_h = HandleConexiune(Conn(bd->m_conn));
    bd->CitesteSchema();
    bd->JurnalScriereInainte();
    bd->BeginTrans();
    try {
        bd->ExecuteScript(script);
        bd->CommitTrans();
    } catch (...) {
        bd->Rollback();
        throw;
    }
    return bd;
}

void BazaDate::MemoriePagini(int cacheMb, int mapareMb)
{
    cacheMb = std::max(0, cacheMb);
    mapareMb = std::max(0, mapareMb);
    // Each size told to the engine when it changes (0 is the engine's own: a cache of
    // 2,000 kB, no map).
    if (cacheMb != m_memorie.first)
        Execute(QStringLiteral("PRAGMA cache_size = -") + QString::number(cacheMb > 0 ? qint64(cacheMb) * 1024 : 2000));
    m_memorie.first = cacheMb;
    if (mapareMb != m_memorie.second)
        Execute(QStringLiteral("PRAGMA mmap_size = ") + QString::number(qint64(mapareMb) * 1024 * 1024));
    m_memorie.second = mapareMb;
}

qint64 BazaDate::MemorieCache() const
{
    int folosit = 0, maxim = 0;
    if (!m_h || sqlite3_db_status(m_h, SQLITE_DBSTATUS_CACHE_USED, &folosit, &maxim, 0) != SQLITE_OK) return 0;
    return folosit;
}

bool BazaDate::JurnalScriereInainte()
{
    return VarText(Scalar(QStringLiteral("PRAGMA journal_mode = WAL"))).compare(u"wal", Qt::CaseInsensitive) == 0;
}

namespace {
// Other database files stay out of reach of a read-only connection.
int AutorizareCitire(void *, int actiune, const char *, const char *, const char *, const char *)
{
    return actiune == SQLITE_ATTACH || actiune == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}
} // namespace

std::unique_ptr<BazaDate> BazaDate::DeschideDoarCitire(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw DbEroare(14, QStringLiteral("unable to open database file"));
    const QString name = QStringLiteral("zarn_%1").arg(g_nextConn.fetchAndAddRelaxed(1));
    std::unique_ptr<BazaDate> bd(new BazaDate(name, path));
    bd->m_doarCitire = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (!db.isValid())
        throw DbEroare(-1, QStringLiteral("Motorul SQLite nu este disponibil."));
    db.setDatabaseName(QFileInfo(path).absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw FromSql(db.lastError());
    sqlite3 *h = HandleConexiune(db);
    if (!h) throw DbEroare(-1, QStringLiteral("Conexiunea SQLite nu poate fi restransa la citire."));
    sqlite3_set_authorizer(h, AutorizareCitire, nullptr);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA query_only = ON")))
        throw FromSql(q.lastError());
    q.finish();
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        throw FromSql(q.lastError());
    bd->m_h = h;
    return bd;
}

void BazaDate::VerificaCitire(sqlite3_stmt *st) const
{
    if (!m_doarCitire) return;
    if (!st || !sqlite3_stmt_readonly(st))
        throw DbEroare(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"));
}

namespace {
struct TermenInterogare {
    QElapsedTimer ceas;
    qint64 limitaMs = 0;
};
// Asked by the engine every few thousand steps: past the time limit the statement
// stops with SQLITE_INTERRUPT.
int OpresteLaTermen(void *p)
{
    const auto *t = static_cast<const TermenInterogare *>(p);
    return t->ceas.elapsed() > t->limitaMs ? 1 : 0;
}
} // namespace

void BazaDate::InterogareLibera(const QString &sql, int maxRanduri, int limitaMs, QStringList &coloane,
                                std::vector<std::vector<QVariant>> &randuri, bool &taiat)
{
    ++m_instructiuni;
    coloane.clear();
    randuri.clear();
    taiat = false;
    sqlite3 *h = HandleConexiune(Conn(m_conn));
    if (!h || !m_doarCitire) throw DbEroare(-1, QStringLiteral("Conexiunea nu este doar pentru citire."));
    const QByteArray text = sql.toUtf8();
    const auto eroareMotor = [h] { return DbEroare(sqlite3_errcode(h), QString::fromUtf8(sqlite3_errmsg(h))); };
    sqlite3_stmt *st = nullptr;
    const char *rest = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, &rest) != SQLITE_OK) throw eroareMotor();
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> instructiune(st, sqlite3_finalize);
    if (!st) throw DbEroare(ErrBd::OSinguraInstructiune, QStringLiteral("Textul nu contine nicio instructiune SELECT."));
    // What follows the statement may only be blanks, comments and ';'.
    while (rest && *rest) {
        sqlite3_stmt *urmatoarea = nullptr;
        const char *dupa = nullptr;
        const int rc = sqlite3_prepare_v2(h, rest, -1, &urmatoarea, &dupa);
        sqlite3_finalize(urmatoarea);
        if (rc != SQLITE_OK || urmatoarea)
            throw DbEroare(ErrBd::OSinguraInstructiune,
                           QStringLiteral("Se poate rula o singura instructiune SELECT; textul mai are una dupa ea."));
        if (dupa == rest) break;
        rest = dupa;
    }
    if (!sqlite3_stmt_readonly(st)) throw DbEroare(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"));

    TermenInterogare termen;
    termen.limitaMs = limitaMs;
    termen.ceas.start();
    sqlite3_progress_handler(h, 1000, OpresteLaTermen, &termen);
    const struct Scoate {
        sqlite3 *h;
        ~Scoate() { sqlite3_progress_handler(h, 0, nullptr, nullptr); }
    } scoate{h};

    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) coloane << QString::fromUtf8(sqlite3_column_name(st, i));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (int(randuri.size()) >= maxRanduri) {
            taiat = true;
            return;
        }
        std::vector<QVariant> valori(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: valori[size_t(i)] = qint64(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: valori[size_t(i)] = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
                valori[size_t(i)] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                                    sqlite3_column_bytes(st, i));
                break;
            case SQLITE_BLOB:
                valori[size_t(i)] = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
                break;
            default: valori[size_t(i)] = QVariant(); break;
            }
        }
        randuri.push_back(std::move(valori));
    }
    if (rc != SQLITE_DONE) throw eroareMotor();
}

void BazaDate::Eroare(int rc, const QString &sql) const
{
    QString text = m_h ? TextSqlite(sqlite3_errmsg16(m_h)) : QString();
    if (text.isEmpty()) text = sql;
    throw DbEroare(rc, text);
}

void BazaDate::ElibereazaPregatite()
{
    // A statement still stepping (a pass whose callback ran other texts) is let go
    // only when its pass ends.
    for (auto &[text, st] : m_pregatite) {
        if (m_inLucru.count(st)) m_orfane.insert(st);
        else sqlite3_finalize(st);
    }
    m_pregatite.clear();
}

sqlite3_stmt *BazaDate::Compileaza(const QString &sql)
{
    if (!m_h) throw DbEroare(-1, QStringLiteral("Baza de date nu este deschisa."));
    sqlite3_stmt *st = nullptr;
    const void *rest = nullptr;
    const int rc = sqlite3_prepare16_v3(m_h, sql.utf16(), int((sql.size() + 1) * sizeof(QChar)), SQLITE_PREPARE_PERSISTENT, &st,
                                        &rest);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        Eroare(rc, sql);
    }
    if (rest && !TextSqlite(rest).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        throw DbEroare(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
    }
    if (!st) throw DbEroare(SQLITE_MISUSE, QStringLiteral("Unable to fetch row: No query"));
    return st;
}

sqlite3_stmt *BazaDate::Pregatita(const QString &sql)
{
    const auto it = m_pregatite.find(sql);
    if (it != m_pregatite.end()) return it->second;
    if (m_pregatite.size() >= kMaxPregatite) ElibereazaPregatite();
    sqlite3_stmt *st = Compileaza(sql);
    m_pregatite.emplace(sql, st);
    return st;
}

sqlite3_stmt *BazaDate::IaInstructiune(const QString &sql, bool &proprie)
{
    sqlite3_stmt *st = Pregatita(sql);
    proprie = false;
    if (m_inLucru.count(st)) {
        // The same text while its kept statement is stepping (run from a pass's
        // callback): a statement of its own for this use, let go after it.
        st = Compileaza(sql);
        proprie = true;
    }
    m_inLucru.insert(st);
    return st;
}

void BazaDate::LasaInstructiune(sqlite3_stmt *st, bool proprie)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    m_inLucru.erase(st);
    if (proprie || m_orfane.erase(st)) sqlite3_finalize(st);
}

void BazaDate::Legare(sqlite3_stmt *st, const QVariantList &params, const QString &sql)
{
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw DbEroare(ErrBd::ParametriNepotriviti, QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < params.size(); ++i) {
        const int rc = LegaValoare(st, i + 1, ValoareDeLegat(params[i]));
        if (rc != SQLITE_OK) Eroare(rc, sql);
    }
}

// A statement in use: its values bound, and on leaving reset with its values let go,
// whatever happened, so that it holds no lock and is ready for its next use. While it
// is in use no other use takes it (the same text gets a statement of its own) and no
// flush of the kept statements finalizes it.
class InstructiuneFolosita {
public:
    InstructiuneFolosita(BazaDate &bd, const QString &sql, const QVariantList &params) : m_bd(bd), m_sql(sql)
    {
        ++bd.m_instructiuni;
        m_st = bd.IaInstructiune(sql, m_proprie);
        try {
            bd.VerificaCitire(m_st);
            bd.Legare(m_st, params, sql);
        } catch (...) {
            Elibereaza();
            throw;
        }
    }
    ~InstructiuneFolosita() { Elibereaza(); }
    InstructiuneFolosita(const InstructiuneFolosita &) = delete;
    InstructiuneFolosita &operator=(const InstructiuneFolosita &) = delete;
    sqlite3_stmt *St() const { return m_st; }
    // One step: true on a row, false when done; an error is thrown.
    bool Pas()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        QString text = TextSqlite(sqlite3_errmsg16(m_bd.m_h));
        Elibereaza();
        if (text.isEmpty()) text = m_sql;
        throw DbEroare(rc, text);
    }

private:
    void Elibereaza()
    {
        if (!m_st) return;
        m_bd.LasaInstructiune(m_st, m_proprie);
        m_st = nullptr;
    }
    BazaDate &m_bd;
    const QString &m_sql;
    sqlite3_stmt *m_st = nullptr;
    bool m_proprie = false;
};

BazaDate &BazaDate::Curenta()
{
    if (!g_curenta) throw DbEroare(-1, QStringLiteral("Baza de date nu este deschisa."));
    return *g_curenta;
}

bool BazaDate::AreCurenta() { return g_curenta != nullptr; }
void BazaDate::SetCurenta(BazaDate *db) { g_curenta = db; }

int BazaDate::Execute(const QString &sql, const QVariantList &params)
{
    InstructiuneFolosita q(*this, sql, params);
    q.Pas();
    return sqlite3_changes(m_h);
}

void BazaDate::ExecuteScript(const QString &script)
{
    // A script's statements run once (the schema, an upgrade): they are not kept.
    for (const QString &stmt : ImparteScriptSql(script)) {
        ++m_instructiuni;
        if (!m_h) throw DbEroare(-1, QStringLiteral("Baza de date nu este deschisa."));
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare16_v2(m_h, stmt.utf16(), int((stmt.size() + 1) * sizeof(QChar)), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            Eroare(rc, stmt);
        }
        if (!st) continue;
        try {
            VerificaCitire(st);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const QString text = TextSqlite(sqlite3_errmsg16(m_h));
            sqlite3_finalize(st);
            throw DbEroare(rc, text.isEmpty() ? stmt : text);
        }
        sqlite3_finalize(st);
    }
}

void BazaDate::Citeste(const QString &sql, const QVariantList &params, QStringList &columns, std::vector<QVariant> &values,
                       std::vector<qint64> *rowids)
{
    InstructiuneFolosita q(*this, sql, params);
    sqlite3_stmt *st = q.St();
    // The columns are named after the first step: a statement prepared before a change
    // of the schema is compiled again there.
    bool rand = q.Pas();
    columns = NumeColoane(st);
    const int n = columns.size();
    // The row identity, where asked for, is the statement's last column: after the
    // selected ones, so that a numbered ORDER BY counts the columns the query names.
    const int ultima = rowids ? n - 1 : n;
    values.clear();
    if (rowids) {
        rowids->clear();
        if (!columns.isEmpty()) columns.removeLast();
    }
    for (; rand; rand = q.Pas()) {
        if (rowids) rowids->push_back(sqlite3_column_int64(st, ultima));
        for (int i = 0; i < ultima; ++i) values.push_back(ValoareColoana(st, i));
    }
}

int RandCitit::Coloane() const { return sqlite3_column_count(m_st); }
RandCitit::Fel RandCitit::Tip(int i) const
{
    switch (sqlite3_value_type(Coloana(m_st, i))) {
    case SQLITE_INTEGER: return Fel::Intreg;
    case SQLITE_FLOAT: return Fel::Real;
    case SQLITE_NULL: return Fel::Null;
    case SQLITE_BLOB: return Fel::Octeti;
    default: return Fel::Text;
    }
}
bool RandCitit::Bool(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0;
    case SQLITE_NULL: return false;
    default: return VarBool(Field(i));
    }
}
bool RandCitit::IsNull(int i) const { return sqlite3_value_type(Coloana(m_st, i)) == SQLITE_NULL; }
QVariant RandCitit::Field(int i) const { return ValoareColoana(m_st, i); }
qint64 RandCitit::Long(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v);
    case SQLITE_NULL: return 0;
    case SQLITE_FLOAT: return qint64(std::nearbyint(sqlite3_value_double(v)));
    default: return VarLong(Field(i));
    }
}
qint64 RandCitit::Intreg(int i) const { return sqlite3_column_int64(m_st, i); }
double RandCitit::Double(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return 0;
    default: return VarDouble(Field(i));
    }
}
QString RandCitit::Text(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_TEXT: return TextValoare(v);
    default: return VarText(Field(i));
    }
}
QUtf8StringView RandCitit::VedereText(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return {};
    const unsigned char *t = sqlite3_value_text(v);
    return QUtf8StringView(reinterpret_cast<const char *>(t), sqlite3_value_bytes(v));
}
Currency RandCitit::Cur(int i) const
{
    sqlite3_value *v = Coloana(m_st, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Currency::FromInt(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Currency::FromStoredDouble(sqlite3_value_double(v));
    case SQLITE_NULL: return Currency();
    default: return VarCurrency(Field(i));
    }
}

QDate RandCitit::Date(int i) const
{
    const QUtf8StringView v = VedereText(i);
    if (v.size() == 10 && v[4] == '-' && v[7] == '-') {
        int parti[3] = {0, 0, 0};
        bool cifre = true;
        for (qsizetype k = 0; k < 10 && cifre; ++k) {
            if (k == 4 || k == 7) continue;
            const char c = v[k];
            cifre = c >= '0' && c <= '9';
            int &p = parti[k < 4 ? 0 : k < 7 ? 1 : 2];
            p = p * 10 + (c - '0');
        }
        if (cifre) {
            const QDate d(parti[0], parti[1], parti[2]);
            if (d.isValid()) return d;
        }
    }
    return VarDate(Field(i));
}

void BazaDate::Parcurge(const QString &sql, const QVariantList &params, const std::function<void(const RandCitit &)> &f)
{
    InstructiuneFolosita q(*this, sql, params);
    const RandCitit rand(q.St());
    while (q.Pas()) f(rand);
}

void BazaDate::Query(const QString &sql, const QVariantList &params, QStringList &columns,
                     std::vector<std::vector<QVariant>> &rows)
{
    std::vector<QVariant> values;
    Citeste(sql, params, columns, values, nullptr);
    rows.clear();
    const size_t n = size_t(columns.size());
    if (n == 0) return;
    for (size_t i = 0; i < values.size(); i += n)
        rows.emplace_back(std::make_move_iterator(values.begin() + qsizetype(i)), std::make_move_iterator(values.begin() + qsizetype(i + n)));
}

QVariant BazaDate::Scalar(const QString &sql, const QVariantList &params)
{
    InstructiuneFolosita q(*this, sql, params);
    if (q.Pas() && sqlite3_column_count(q.St()) > 0) return ValoareColoana(q.St(), 0);
    return QVariant();
}

bool BazaDate::EsteTabel(const QString &table) const
{
    // The engine's own tables are never written through a recordset.
    if (!m_h || table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive)) return false;
    return sqlite3_table_column_metadata(m_h, nullptr, table.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

qint64 BazaDate::NextKey(const QString &table, const QString &keyColumn)
{
    return Chei::Ia(*this, table, keyColumn);
}

// A save's transaction is the engine's own transaction: begun at the outermost level,
// or inside a window's read (TranzactieCitire) by ending the read first and beginning
// it again after the save, so that the save takes the write lock at once and its
// commit, with everything the engine checks there, is the save's own: a failure
// reaches the caller of Confirma, never the end of the read.
bool BazaDate::NivelDeSalvare() const { return m_depth == 0 || (m_depth == 1 && m_citire); }

void BazaDate::ReiaCitirea()
{
    // A read begun again after the save (or its failure); nothing to undo if it fails.
    try { Execute(QStringLiteral("BEGIN")); } catch (...) { m_citire = false; --m_depth; throw; }
}

// The issues a transaction left below zero (foundation/StocPublicatii.h, table
// StocNegativ): each save's own. Rows another writer left there (one whose connection
// does not enforce relations) are taken out as the save begins, before anything of it
// is written: so they neither block it nor hide its own.
void BazaDate::IncepeStocNegativ()
{
    if (!EsteTabel(QStringLiteral("StocNegativ"))) return;
    if (VarLong(Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM StocNegativ)"))) != 0)
        Execute(QStringLiteral("DELETE FROM StocNegativ"));
}

void BazaDate::VerificaStocNegativ()
{
    if (!EsteTabel(QStringLiteral("StocNegativ"))) return;
    QStringList lipsuri;
    bool randuri = false;
    // (A file without the catalogue names no publication.)
    const bool catalog = EsteTabel(QStringLiteral("Publicatii"));
    Parcurge(QStringLiteral("SELECT N.Lipsa, %1, N.Nr, N.Nr2, MIN(N.StocInainte, 0) - S.Stoc FROM StocNegativ N "
                            "LEFT JOIN StocPublicatii S ON S.PublicatieID = N.PublicatieID AND S.Nr = N.Nr AND S.Nr2 = N.Nr2 %2"
                            "ORDER BY 2, N.PublicatieID, N.Nr, N.Nr2")
                 .arg(catalog ? QStringLiteral("P.DenPublicatie") : QStringLiteral("CAST(N.PublicatieID AS TEXT)"),
                      catalog ? QStringLiteral("LEFT JOIN Publicatii P ON P.PublicatieID = N.PublicatieID ") : QString()),
             {}, [&](const RandCitit &r) {
                 randuri = true;
                 if (!r.IsNull(0)) lipsuri << StocPublicatii::MesajStocNegativ(r.Text(1), r.Field(2), r.Field(3), r.Long(4));
             });
    if (!lipsuri.isEmpty()) throw DbEroare(ErrBd::StocNegativ, lipsuri.join(QStringLiteral("\r\n")), QStringLiteral("StocPublicatii"));
    if (randuri) Execute(QStringLiteral("DELETE FROM StocNegativ"));
}

void BazaDate::BeginTrans()
{
    if (m_depth == 1 && m_citire) {
        Execute(QStringLiteral("COMMIT")); // the read: nothing written
        try {
            Execute(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            ReiaCitirea();
            throw;
        }
    } else if (m_depth == 0) {
        Execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        Execute(QStringLiteral("SAVEPOINT t%1").arg(m_depth));
        ++m_depth;
        return;
    }
    // The engine's transaction begun: the save's own.
    try {
        IncepeStocNegativ();
    } catch (...) {
        try { Execute(QStringLiteral("ROLLBACK")); } catch (...) {}
        if (m_citire) ReiaCitirea();
        throw;
    }
    ++m_depth;
}

void BazaDate::CommitTrans()
{
    if (m_depth == 0) throw DbEroare(3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    --m_depth;
    if (NivelDeSalvare()) {
        try {
            // An issue the save leaves below zero refuses it, named.
            VerificaStocNegativ();
            Execute(QStringLiteral("COMMIT"));
        } catch (...) {
            // A refused commit (a deferred relation not satisfied, a stock left below
            // zero) leaves the engine's transaction open: it is undone, so that nothing
            // of it stays or blocks.
            try { Execute(QStringLiteral("ROLLBACK")); } catch (...) {}
            if (m_citire) ReiaCitirea();
            throw;
        }
        if (m_citire) ReiaCitirea();
    } else {
        Execute(QStringLiteral("RELEASE SAVEPOINT t%1").arg(m_depth));
    }
}

void BazaDate::Rollback()
{
    if (m_depth == 0) throw DbEroare(3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    --m_depth;
    if (NivelDeSalvare()) {
        Execute(QStringLiteral("ROLLBACK"));
        if (m_citire) ReiaCitirea();
    } else {
        Execute(QStringLiteral("ROLLBACK TO SAVEPOINT t%1").arg(m_depth));
        Execute(QStringLiteral("RELEASE SAVEPOINT t%1").arg(m_depth));
    }
}

bool BazaDate::TableExists(const QString &table)
{
    return !Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"), {table}).isNull();
}

QStringList BazaDate::Columns(const QString &table)
{
    QStringList cols;
    std::vector<std::vector<QVariant>> rows;
    QStringList names;
    Query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table}, names, rows);
    for (const auto &r : rows) cols << r[0].toString();
    return cols;
}

std::map<QString, QString> BazaDate::Declansatoare(const QString &prefix)
{
    std::map<QString, QString> m;
    Recordset rs = OpenRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                                                "substr(name, 1, ?) = ? COLLATE NOCASE"),
                                 {prefix.size(), prefix});
    for (; !rs.Eof(); rs.MoveNext()) m[VarText(rs.Field(0))] = VarText(rs.Field(1)).simplified();
    return m;
}

bool BazaDate::AreDeclansatoarele(const QString &prefix, const std::vector<std::pair<QString, QString>> &declansatoare)
{
    std::map<QString, QString> asteptate;
    for (const auto &[n, sql] : declansatoare) asteptate[n] = sql.simplified();
    return Declansatoare(prefix) == asteptate;
}

void BazaDate::PuneDeclansatoarele(const QString &prefix, const std::vector<std::pair<QString, QString>> &declansatoare)
{
    for (const auto &[n, sql] : Declansatoare(prefix)) Execute(QStringLiteral("DROP TRIGGER ") + IdentificatorSql(n));
    for (const auto &[n, sql] : declansatoare) Execute(sql);
}

int BazaDate::TextLength(const QString &table, const QString &column)
{
    static const QRegularExpression re(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
    const QString tip = VarText(Scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                                       {table, column}));
    const auto m = re.match(tip);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {
// The bare words of a statement outside quotes, comments and parentheses, in capitals:
// its clauses as the engine reads them (a name in quotes or brackets is no word).
QStringList CuvinteDeNivelZero(const QString &sql, QList<int> *pozitii = nullptr)
{
    QStringList cuvinte;
    int adancime = 0;
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(sql[i] == u'*' && sql[i + 1] == u'/')) ++i;
            i += 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar inchide = c == u'[' ? QChar(u']') : c;
            for (++i; i < n; ++i) {
                if (sql[i] != inchide) continue;
                if (inchide != u']' && i + 1 < n && sql[i + 1] == inchide) { ++i; continue; }
                break;
            }
            ++i;
        } else if (c == u'(') {
            ++adancime;
            ++i;
        } else if (c == u')') {
            --adancime;
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const int start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$')) ++i;
            if (adancime == 0) {
                cuvinte << sql.mid(start, i - start).toUpper();
                if (pozitii) *pozitii << start;
            }
        } else {
            ++i;
        }
    }
    return cuvinte;
}
} // namespace

bool BazaDate::RanduriDeTabel(const QString &sql, const QString &coloane, const QString &tabel, const QString &rest)
{
    const auto it = m_randuriDeTabel.find(sql);
    if (it != m_randuriDeTabel.end()) return it->second;
    // No grouping, compound, distinct or join at the query's own level.
    static const QStringList interzise = {QStringLiteral("DISTINCT"), QStringLiteral("GROUP"),     QStringLiteral("HAVING"),
                                          QStringLiteral("UNION"),    QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                                          QStringLiteral("WINDOW"),   QStringLiteral("JOIN"),      QStringLiteral("VALUES")};
    const QStringList cuvinte = CuvinteDeNivelZero(sql);
    bool randuri = cuvinte.count(QStringLiteral("SELECT")) == 1 &&
                   std::none_of(interzise.begin(), interzise.end(), [&](const QString &c) { return cuvinte.contains(c); });
    if (randuri) {
        // The query run over an empty copy of its table: rows of the table give no row;
        // an aggregate (COUNT(*), MAX(...)) still gives one. A text the engine refuses is
        // no recordset to write back either.
        const QString t = IdentificatorSql(tabel);
        const QString proba = QStringLiteral("WITH %1 AS (SELECT rowid AS rowid, * FROM main.%1 WHERE 0) SELECT %2 FROM %1 %3")
                                  .arg(t, coloane, rest.trimmed().endsWith(u';') ? rest.trimmed().chopped(1) : rest);
        sqlite3_stmt *st = nullptr;
        randuri = m_h && sqlite3_prepare16_v2(m_h, proba.utf16(), int((proba.size() + 1) * sizeof(QChar)), &st, nullptr) == SQLITE_OK &&
                  st && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    if (randuri) randuri = ColoaneDeTabel(coloane, tabel);
    if (m_randuriDeTabel.size() >= kMaxPregatite) m_randuriDeTabel.clear();
    m_randuriDeTabel.emplace(sql, randuri);
    return randuri;
}

bool BazaDate::ColoaneDeTabel(const QString &coloane, const QString &tabel)
{
    // The columns over two rows of marks, the table's name standing for those rows in
    // the whole statement (its sub-selects too): each column must give its own row's
    // mark of the table's column it is named after. A computed column, a sub-select or
    // another column under a column's name gives something else, and a write of it
    // would go to the column of that name.
    QStringList nume{QStringLiteral("rowid")};
    {
        // The table's columns as the engine names them (compiled, not run).
        const QString toate = QStringLiteral("SELECT * FROM main.%1").arg(IdentificatorSql(tabel));
        sqlite3_stmt *st = nullptr;
        if (!m_h || sqlite3_prepare16_v2(m_h, toate.utf16(), int((toate.size() + 1) * sizeof(QChar)), &st, nullptr) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            return false;
        }
        nume += NumeColoane(st);
        sqlite3_finalize(st);
    }
    auto semn = [](int rand, int coloana) { return QStringLiteral("zarn\x1f%1\x1f%2").arg(rand).arg(coloana); };
    QStringList cte, randuri;
    for (const QString &c : nume) cte << IdentificatorSql(c);
    for (int r = 0; r < 2; ++r) {
        QStringList valori;
        for (int c = 0; c < nume.size(); ++c) valori << u'\'' + semn(r, c) + u'\'';
        randuri << u'(' + valori.join(u',') + u')';
    }
    const QString proba = QStringLiteral("WITH %1(%2) AS (VALUES %3) SELECT %4 FROM %1")
                              .arg(IdentificatorSql(tabel), cte.join(u','), randuri.join(u','), coloane);
    sqlite3_stmt *st = nullptr;
    if (!m_h || sqlite3_prepare16_v2(m_h, proba.utf16(), int((proba.size() + 1) * sizeof(QChar)), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    // Each column of the result by the table's column it is named after (as the
    // recordset names its fields).
    const QStringList rezultat = NumeColoane(st);
    std::vector<int> dinTabel;
    for (const QString &c : rezultat) {
        int k = -1;
        for (int i = 0; i < nume.size() && k < 0; ++i)
            if (nume[i].compare(c, Qt::CaseInsensitive) == 0) k = i;
        dinTabel.push_back(k);
    }
    bool ale = std::none_of(dinTabel.begin(), dinTabel.end(), [](int k) { return k < 0; });
    int rand = 0;
    while (ale) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW || rand >= 2) { ale = false; break; }
        for (int j = 0; j < int(dinTabel.size()) && ale; ++j)
            ale = sqlite3_column_type(st, j) == SQLITE_TEXT &&
                  TextSqlite(sqlite3_column_text16(st, j)) == semn(rand, dinTabel[size_t(j)]);
        ++rand;
    }
    sqlite3_finalize(st);
    return ale && rand == 2;
}

Recordset BazaDate::OpenRecordset(const QString &sql, const QVariantList &params)
{
    Recordset rs;
    rs.m_db = this;
    rs.m_sql = sql;
    rs.m_params = params;
    // Rows of one table can be written back, each through its key (the row identity,
    // read along): the query reads one table of the file (not a view) under its own
    // name, with no grouping, compound or distinct at its own level, the engine finds
    // that it gives no row for no row of the table (no aggregate), and each of its
    // columns is the row's own value of the table's column of its name (no computed
    // column or sub-select, aliased or not: such a query is read-only).
    // The query's own FROM is the first at its own level (not one of a sub-select among
    // its columns or in its condition): the columns are what stands before it.
    static const QRegularExpression cap(QStringLiteral(R"(^\s*SELECT\s+(.+?)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression coada(
        QStringLiteral(R"(^FROM\s+([A-Za-z_][A-Za-z0-9_]*)\s*((?:WHERE|ORDER\s+BY)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<int> pozitii;
    const QStringList cuvinte = CuvinteDeNivelZero(sql, &pozitii);
    const qsizetype from = cuvinte.indexOf(QStringLiteral("FROM"));
    QRegularExpressionMatch coloane, m;
    if (from > 0) {
        coloane = cap.match(sql.left(pozitii[from]));
        m = coada.match(sql.mid(pozitii[from]));
    }
    const bool scris = from > 0 && coloane.hasMatch() && m.hasMatch() && EsteTabel(m.captured(1)) &&
                       RanduriDeTabel(sql, coloane.captured(1), m.captured(1), m.captured(2));
    if (scris) {
        rs.m_table = m.captured(1);
        // The row identity after the selected columns, so that a numbered ORDER BY
        // counts the columns the query names.
        rs.m_execSql = QStringLiteral("SELECT ") + coloane.captured(1) + QStringLiteral(", rowid AS zarn_rowid_ FROM ") +
                       m.captured(1) + u' ' + m.captured(2);
    } else {
        rs.m_execSql = sql;
    }
    rs.Load();
    return rs;
}

// ---------------------------------------------------------------- Recordset

void Recordset::Load()
{
    QStringList cols;
    std::vector<QVariant> values;
    if (!m_table.isEmpty()) {
        m_db->Citeste(m_execSql, m_params, cols, values, &m_rowids);
    } else {
        m_db->Citeste(m_execSql, m_params, cols, values, nullptr);
        m_rowids.assign(cols.isEmpty() ? 0 : values.size() / size_t(cols.size()), 0);
    }
    m_columns = cols;
    m_values = std::move(values);
    m_deleted.assign(m_rowids.size(), false);
    m_mode = Mode::None;
    m_pos = FirstLive(0, 1);
}

int Recordset::FirstLive(int from, int step) const
{
    int i = from;
    const int n = RowCount();
    while (i >= 0 && i < n && m_deleted[size_t(i)]) i += step;
    if (i < 0) return -1;
    if (i >= n) return n;
    return i;
}

// Asked at every move: a position on a live row answers without counting the rows
// (there is one, so the recordset is not empty); only a position before the first
// row, after the last or on a deleted row counts them.
bool Recordset::Eof() const
{
    if (m_db == nullptr || m_pos >= RowCount()) return true;
    if (m_pos >= 0 && !m_deleted[size_t(m_pos)]) return false;
    return RecordCount() == 0;
}
bool Recordset::Bof() const
{
    if (m_db == nullptr || m_pos < 0) return true;
    if (m_pos < RowCount() && !m_deleted[size_t(m_pos)]) return false;
    return RecordCount() == 0;
}

int Recordset::RecordCount() const
{
    int n = 0;
    for (bool d : m_deleted) if (!d) ++n;
    return n;
}

void Recordset::MoveFirst()
{
    if (RecordCount() == 0) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    m_mode = Mode::None;
    m_pos = FirstLive(0, 1);
}

void Recordset::MoveLast()
{
    if (RecordCount() == 0) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    m_mode = Mode::None;
    m_pos = FirstLive(RowCount() - 1, -1);
}

void Recordset::MoveNext()
{
    if (Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    m_mode = Mode::None;
    m_pos = FirstLive(m_pos + 1, 1);
}

void Recordset::MovePrevious()
{
    if (Bof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    m_mode = Mode::None;
    m_pos = FirstLive(m_pos - 1, -1);
}

int Recordset::AbsolutePosition() const
{
    if (Eof() || Bof() || m_deleted[size_t(m_pos)]) return -1;
    int n = 0;
    for (int i = 0; i < m_pos; ++i) if (!m_deleted[size_t(i)]) ++n;
    return n;
}

void Recordset::SetAbsolutePosition(int pos)
{
    int n = 0;
    for (int i = 0; i < RowCount(); ++i) {
        if (m_deleted[size_t(i)]) continue;
        if (n == pos) { m_pos = i; m_mode = Mode::None; return; }
        ++n;
    }
    throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
}

QString Recordset::FieldName(int index) const
{
    if (index < 0 || index >= m_columns.size()) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return m_columns[index];
}

int Recordset::FieldIndex(const QString &name) const
{
    // Letters fold one to one, so names of other lengths are never the same name.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].size() == name.size() && m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::CheckCurrent() const
{
    if (m_db == nullptr || m_pos < 0 || m_pos >= RowCount())
        throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    if (m_deleted[size_t(m_pos)])
        throw DbEroare(ErrBd::RecordDeleted, QStringLiteral("Record is deleted."));
}

QVariant Recordset::Field(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return Field(i);
}

QVariant Recordset::Field(int index) const
{
    if (index < 0 || index >= m_columns.size()) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    if (m_mode != Mode::None) return m_buffer[size_t(index)];
    CheckCurrent();
    return Value(m_pos, index);
}

void Recordset::AddNew()
{
    if (!Updatable()) throw DbEroare(ErrBd::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    m_mode = Mode::Add;
    m_buffer.assign(size_t(m_columns.size()), QVariant());
    m_dirty.assign(size_t(m_columns.size()), false);
}

void Recordset::Edit()
{
    if (!Updatable()) throw DbEroare(ErrBd::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    CheckCurrent();
    m_mode = Mode::Edit;
    m_buffer.assign(m_values.begin() + qsizetype(size_t(m_pos) * size_t(m_columns.size())),
                    m_values.begin() + qsizetype(size_t(m_pos + 1) * size_t(m_columns.size())));
    m_dirty.assign(size_t(m_columns.size()), false);
}

void Recordset::Set(const QString &name, const QVariant &value)
{
    const int i = FieldIndex(name);
    if (i < 0) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    Set(i, value);
}

void Recordset::Set(int index, const QVariant &value)
{
    if (m_mode == Mode::None) throw DbEroare(ErrBd::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (index < 0 || index >= m_columns.size()) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    m_buffer[size_t(index)] = value;
    m_dirty[size_t(index)] = true;
}

void Recordset::Update()
{
    if (m_mode == Mode::None) throw DbEroare(ErrBd::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_dirty[size_t(i)]) continue;
        cols << IdentificatorSql(m_columns[i]);
        vals << m_buffer[size_t(i)];
    }
    qint64 rowid = 0;
    if (m_mode == Mode::Add) {
        QString sql;
        if (cols.isEmpty()) sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(IdentificatorSql(m_table));
        else sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(IdentificatorSql(m_table), cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u','));
        m_db->Execute(sql, vals);
        rowid = sqlite3_last_insert_rowid(m_db->m_h);
    } else {
        rowid = m_rowids[size_t(m_pos)];
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString &c : cols) sets << c + QStringLiteral("=?");
            vals << rowid;
            m_db->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(IdentificatorSql(m_table), sets.join(u',')), vals);
        }
    }
    // Read the row back as stored (defaults, type affinity).
    QStringList selCols;
    for (const QString &c : m_columns) selCols << IdentificatorSql(c);
    QStringList names;
    std::vector<QVariant> stored;
    m_db->Citeste(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(selCols.join(u','), IdentificatorSql(m_table)), {rowid}, names,
                  stored, nullptr);
    if (stored.size() < m_buffer.size()) stored = m_buffer;
    const size_t n = size_t(m_columns.size());
    if (m_mode == Mode::Add) {
        m_values.insert(m_values.end(), std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.begin() + qsizetype(n)));
        m_rowids.push_back(rowid);
        m_deleted.push_back(false);
        m_pos = RowCount() - 1;
    } else {
        std::move(stored.begin(), stored.begin() + qsizetype(n), m_values.begin() + qsizetype(size_t(m_pos) * n));
    }
    m_mode = Mode::None;
}

void Recordset::CancelUpdate()
{
    m_mode = Mode::None;
}

void Recordset::Delete()
{
    if (!Updatable()) throw DbEroare(ErrBd::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
    m_mode = Mode::None;
    CheckCurrent();
    m_db->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(IdentificatorSql(m_table)), {m_rowids[size_t(m_pos)]});
    m_deleted[size_t(m_pos)] = true;
}

bool Recordset::FindFirst(const std::function<bool(const Recordset &)> &cond)
{
    const int saved = m_pos;
    m_mode = Mode::None;
    for (int i = 0; i < RowCount(); ++i) {
        if (m_deleted[size_t(i)]) continue;
        m_pos = i;
        if (cond(*this)) { m_noMatch = false; return true; }
    }
    m_pos = saved;
    m_noMatch = true;
    return false;
}

bool Recordset::FindNext(const std::function<bool(const Recordset &)> &cond)
{
    const int saved = m_pos;
    m_mode = Mode::None;
    for (int i = std::max(m_pos + 1, 0); i < RowCount(); ++i) {
        if (m_deleted[size_t(i)]) continue;
        m_pos = i;
        if (cond(*this)) { m_noMatch = false; return true; }
    }
    m_pos = saved;
    m_noMatch = true;
    return false;
}

bool Recordset::FindFirst(const QString &field, const QVariant &value)
{
    const int i = FieldIndex(field);
    if (i < 0) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    return FindFirst([&](const Recordset &r) { return AcelasiStocat(r.Value(r.m_pos, i), value); });
}

bool Recordset::PreiaRand(const QString &campCheie, const QVariant &cheie)
{
    if (!m_db || !Updatable()) return false;
    const int coloanaCheie = FieldIndex(campCheie);
    if (coloanaCheie < 0) throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."));
    QStringList selCols;
    for (const QString &c : m_columns) selCols << IdentificatorSql(c);
    QStringList names;
    std::vector<QVariant> stored;
    std::vector<qint64> rowids;
    m_db->Citeste(QStringLiteral("SELECT %1, rowid FROM %2 WHERE %3 = ? LIMIT 1")
                      .arg(selCols.join(u','), IdentificatorSql(m_table), IdentificatorSql(m_columns[coloanaCheie])),
                  {cheie}, names, stored, &rowids);
    const size_t n = size_t(m_columns.size());
    if (rowids.empty() || stored.size() < n) return false;
    m_mode = Mode::None;
    for (int i = 0; i < RowCount(); ++i) {
        if (m_deleted[size_t(i)] || m_rowids[size_t(i)] != rowids[0]) continue;
        std::move(stored.begin(), stored.begin() + qsizetype(n), m_values.begin() + qsizetype(size_t(i) * n));
        m_pos = i;
        return true;
    }
    m_values.insert(m_values.end(), std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.begin() + qsizetype(n)));
    m_rowids.push_back(rowids[0]);
    m_deleted.push_back(false);
    m_pos = RowCount() - 1;
    return true;
}

bool Recordset::RandSters(const QString &campCheie, const QVariant &cheie)
{
    if (!FindFirst(campCheie, cheie)) return false;
    m_deleted[size_t(m_pos)] = true;
    return true;
}

void Recordset::Requery()
{
    if (!m_db) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("Recordset is closed."));
    Load();
}

void Recordset::Close()
{
    m_db = nullptr;
    m_values.clear();
    m_rowids.clear();
    m_deleted.clear();
    m_columns.clear();
    m_mode = Mode::None;
    m_pos = -1;
}

// ---------------------------------------------------------------- Tranzactie

TranzactieCitire::TranzactieCitire(BazaDate &db) : m_db(db)
{
    if (m_db.m_depth != 0) return;
    m_db.Execute(QStringLiteral("BEGIN"));
    ++m_db.m_depth;
    m_db.m_citire = true;
    m_deschisa = true;
}

TranzactieCitire::~TranzactieCitire()
{
    if (!m_deschisa || !m_db.m_citire) return;
    // Only reads are left in it: a save inside it committed on its own.
    --m_db.m_depth;
    m_db.m_citire = false;
    try {
        m_db.Execute(QStringLiteral("COMMIT"));
    } catch (...) {
        try { m_db.Execute(QStringLiteral("ROLLBACK")); } catch (...) {}
    }
}


Tranzactie::~Tranzactie()
{
    if (!m_done) {
        try { m_db.Rollback(); } catch (...) {}
    }
}

void Tranzactie::Confirma()
{
    // A commit that fails has undone its level itself: nothing is left to roll back.
    m_done = true;
    m_db.CommitTrans();
}

// ---------------------------------------------------------------- script splitter

void PeLoturiDeChei(const std::vector<qint64> &chei, const std::function<void(const QString &semne, QVariantList &valori)> &f,
                    size_t pas)
{
    for (size_t i = 0; i < chei.size(); i += pas) {
        QString semne;
        QVariantList valori;
        for (size_t j = i; j < std::min(chei.size(), i + pas); ++j) {
            semne += semne.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            valori << chei[j];
        }
        f(semne, valori);
    }
}

void ParcurgeChei(BazaDate &bd, size_t n, int campuri, const QString &cap, const QString &coada,
                  const std::function<void(size_t, QVariantList &)> &leaga, const std::function<void(const RandCitit &)> &rand)
{
    const QString semn = QLatin1Char('(') + QStringLiteral("?,").repeated(campuri).chopped(1) + QLatin1Char(')');
    constexpr size_t kPas = 300;
    for (size_t de = 0; de < n; de += kPas) {
        QString semne;
        QVariantList p;
        for (size_t i = de; i < std::min(n, de + kPas); ++i) {
            if (!semne.isEmpty()) semne += QLatin1Char(',');
            semne += semn;
            leaga(i, p);
        }
        bd.Parcurge(cap + semne + coada, p, rand);
    }
}

QStringList ImparteScriptSql(const QString &script)
{
    QStringList out;
    QString cur;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n') ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            i += 2;
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/')) ++i;
            ++i;
            cur += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const QChar q = c;
            cur += c;
            ++i;
            while (i < n) {
                cur += script[i];
                if (script[i] == q) {
                    if (i + 1 < n && script[i + 1] == q) { cur += script[++i]; }
                    else break;
                }
                ++i;
            }
            continue;
        }
        if (c == u';') {
            // A trigger's body holds semicolons of its own: the statement ends at the
            // one the engine takes for its end.
            if (!sqlite3_complete((cur + u';').toUtf8().constData())) {
                cur += c;
                continue;
            }
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}
