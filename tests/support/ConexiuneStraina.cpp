/*
 * Holds a lock on a SQLite file from a second thread. The constructor starts the thread and blocks
 * until m_pornit, so the outcome is settled when it returns: m_tine and m_eroare are written
 * before that flag, under the mutex, and not again. The thread then sleeps until Elibereaza sets
 * m_eliberat or the limit passes, and rolls back.
 */
#include "support/ConexiuneStraina.h"

#include <sqlite3.h>

ConexiuneStraina::ConexiuneStraina(const QString &caleBd, Fel fel, std::chrono::seconds limita)
{
    m_fir = std::thread([this, caleBd, fel, limita] { Ruleaza(caleBd, fel, limita); });
    std::unique_lock<std::mutex> l(m_mutex);
    m_cv.wait(l, [this] { return m_pornit; });
}

ConexiuneStraina::~ConexiuneStraina() { Elibereaza(); }

void ConexiuneStraina::Ruleaza(const QString &cale, Fel fel, std::chrono::seconds limita)
{
    sqlite3 *h = nullptr;
    bool tine = false;
    QString eroare;
    if (sqlite3_open_v2(cale.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // A reader's transaction begins at its first read and lasts until it ends.
        const char *sql = fel == Fel::Cititor ? "BEGIN; SELECT count(*) FROM sqlite_master;" : "BEGIN IMMEDIATE;";
        char *err = nullptr;
        tine = sqlite3_exec(h, sql, nullptr, nullptr, &err) == SQLITE_OK;
        if (!tine) eroare = QString::fromUtf8(err ? err : sqlite3_errmsg(h));
        sqlite3_free(err);
    } else {
        eroare = QString::fromUtf8(h ? sqlite3_errmsg(h) : "sqlite3_open_v2");
    }
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_tine = tine;
        m_eroare = eroare;
        m_pornit = true;
        m_cv.notify_all();
        // The predicate is tested before sleeping, so a release asked for earlier returns at once;
        // false comes back only when the limit passed unasked.
        if (tine && !m_cv.wait_for(l, limita, [this] { return m_eliberat; })) m_expirat = true;
    }
    if (tine) sqlite3_exec(h, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

void ConexiuneStraina::Elibereaza()
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_eliberat = true;
    }
    m_cv.notify_all();
    // After one join the thread is no longer joinable, so the destructor may follow an explicit
    // call.
    if (m_fir.joinable()) m_fir.join();
}

bool ConexiuneStraina::Expirat()
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_expirat;
}
