#pragma once
// Another connection to a database file, as another program (or a report left open)
// holds one: in a thread of its own, from construction until Elibereaza() or the
// destructor, it holds either a read transaction (a reader that does not end) or the
// write lock (another writer). Its watchdog lets go by itself after `limita` and says
// so (Expirat): a save that waited for it is reported by the test as a hang instead
// of hanging the suite.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class ConexiuneStraina {
public:
    enum class Fel { Cititor, Scriitor };
    ConexiuneStraina(const QString &caleBd, Fel fel, std::chrono::seconds limita = std::chrono::seconds(30));
    ~ConexiuneStraina();
    ConexiuneStraina(const ConexiuneStraina &) = delete;
    ConexiuneStraina &operator=(const ConexiuneStraina &) = delete;

    // The transaction is held (else Eroare says why not).
    bool Tine() const { return m_tine; }
    QString Eroare() const { return m_eroare; }
    // Ends the transaction and the connection; waits for the thread.
    void Elibereaza();
    // The watchdog ended the transaction before Elibereaza was called.
    bool Expirat();

private:
    void Ruleaza(const QString &cale, Fel fel, std::chrono::seconds limita);

    std::thread m_fir;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_pornit = false;    // the thread got (or failed to get) its transaction
    bool m_eliberat = false;  // Elibereaza was asked
    bool m_expirat = false;
    bool m_tine = false;
    QString m_eroare;
};
