// The end of the month on a small month of its own: receipts and deliveries written as
// the day's windows write them, then the month's end through the windows and its checks.
#include "SfarsitLuna.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Builds a one-month database fixture, then runs the month-end steps and their checks against it.
// The fixture redirects HOME and resets the globals, and SetUp inserts the partners and
// publications before the receipts and deliveries that refer to them by id. The test body then
// calls Ruleaza before Verifica, which relies on what the first call kept.
struct Luna;

namespace {

class SfarsitLunaMica : public ::testing::Test {
protected:
    SfarsitLunaMica() : m_homeVechi(qgetenv("HOME"))
    {
        // Members are already constructed here, so m_homeVechi holds the old HOME and the
        // temporary directory exists. The destructor body restores HOME before that directory is
        // removed.
        qputenv("HOME", m_home.path().toLocal8Bit());
        Globale::Reseteaza();
    }
    ~SfarsitLunaMica() override { qputenv("HOME", m_homeVechi); }
    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }

    void SetUp() override
    {
        Executa("INSERT INTO DateFirma (Denumire) VALUES ('Distribuitorul SRL')");
        Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, Eliberat, NrMasina, TraseuID, DataStart) "
                "VALUES (1, 'POPESCU ION', 'CJ', '123456', 'SPCEP', 'CJ-01-ABC', 1, '2000-01-01')");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sold, CodFiscal) VALUES "
                "(1, 'CHIOSC', 'Chiosc Gara', 1, 1, 1, 0, ''), (2, 'DEPOZIT', 'Depozit', 1, 2, 2, 0, ''), "
                "(3, 'ALFA', 'Client Alfa', 1, 3, 5, 100, 'RO1'), (4, 'BETA', 'Client Beta', 1, 4, 3, 0, 'RO2')");
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire, Sold) VALUES (1, 'Editura Unu', 50), (2, 'Editura Doi', 0)");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES "
                "(1, 'Ziarul', 1, 9, 1), (2, 'Saptamana', 2, 9, 1), (3, 'Luna Buna', 4, 19, 2)");
        // Both lambdas capture these by reference and increment before binding, so row ids start
        // at 1 and stay unique across publications.
        int intrare = 0, livrare = 0;
        auto receptie = [&](int pub, int nr, QDate zi, const char *pret, int cant, int furnizor, int tva, int comision) {
            Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
                    "CantitateSuma, TVA, Comision, CotaRetur) VALUES (?, 1, 1, ?, ?, '', ?, ?, ?, ?, ?, ?, 100)",
                    {++intrare, pub, nr, furnizor, zi, QString::fromLatin1(pret), cant, tva, comision});
        };
        // Values bind in column order, which differs from the parameter order: punct and cant come
        // before pret and tva. Prices travel as text, so "12.5" is not passed through a double.
        auto livreaza = [&](int pub, int nr, QDate zi, const char *pret, int tva, int punct, int cant, double comision) {
            Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
                    "TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, '', ?, 1, ?, ?, ?, ?, ?, 100, 1)",
                    {++livrare, pub, nr, punct, zi, cant, QString::fromLatin1(pret), tva, comision});
        };
        // Inside the loop d is the day and hides the fixture's member d. Each day receives 30
        // copies and delivers 10 + 8 + 5 = 23, leaving 7; point 2 gets none.
        for (int d = 1; d <= 31; ++d) {
            const QDate zi(2026, 3, d);
            receptie(1, d, zi, "2.5", 30, 1, 9, 20);
            livreaza(1, d, zi, "2.5", 9, 1, 10, 0);
            livreaza(1, d, zi, "2.5", 9, 3, 8, 15);
            livreaza(1, d, zi, "2.5", 9, 4, 5, 0);
            // True on days 2, 9, 16, 23 and 30, so five issues, each with 20 received and 13
            // delivered.
            if (d % 7 == 2) {
                receptie(2, d, zi, "6", 20, 1, 9, 25);
                livreaza(2, d, zi, "6", 9, 1, 6, 0);
                livreaza(2, d, zi, "6", 9, 3, 4, 15);
                livreaza(2, d, zi, "6", 9, 4, 3, 0);
            }
            if (d == 5) {
                receptie(3, 3, zi, "12.5", 10, 2, 19, 30);
                livreaza(3, 3, zi, "12.5", 19, 1, 3, 0);
                livreaza(3, 3, zi, "12.5", 19, 3, 2, 12.5);
            }
        }
    }

    BazaTest t;
    DialoguriScriptate d;

private:
    QTemporaryDir m_home;
    QByteArray m_homeVechi;
};

TEST_F(SfarsitLunaMica, TheEndOfTheMonthAddsUp)
{
    Luna *luna = nullptr;
    SfarsitLuna::Ruleaza(*luna);
    // A fatal assertion in Ruleaza only returns from the function that raised it, so without this
    // test Verifica would run on a half-finished month.
    if (HasFatalFailure()) return;
    SfarsitLuna::Verifica(*luna);
}

} // namespace
