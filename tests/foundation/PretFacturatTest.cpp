// The price a saved invoice reads is kept by the file: the question the program's paths
// ask before they write a receipt line (PretFacturat::FacturaAtinsa) and the triggers
// that refuse the write itself, from any connection, answer alike; the start-up puts the
// triggers on a file that lacks them.
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/DateInchise.h"
#include "foundation/PretFacturat.h"
#include "foundation/StocPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"
#include "support/AfisareQString.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

// A connection of its own with the engine's defaults, as the sqlite3 shell opens one.
class ShellPret {
public:
    explicit ShellPret(const QString &cale) { sqlite3_open_v2(cale.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~ShellPret() { sqlite3_close(m_db); }
    // The statement inside a transaction undone after it: empty when it ran, else the
    // engine's message.
    QString Incearca(const QString &sql)
    {
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        char *eroare = nullptr;
        QString m;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &eroare) != SQLITE_OK)
            m = QString::fromUtf8(eroare ? eroare : "?");
        sqlite3_free(eroare);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return m;
    }

    // The statements as typed, each its own transaction.
    QString Ruleaza(const QString &sql)
    {
        char *eroare = nullptr;
        QString m;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &eroare) != SQLITE_OK)
            m = QString::fromUtf8(eroare ? eroare : "?");
        sqlite3_free(eroare);
        return m;
    }

private:
    sqlite3 *m_db = nullptr;
};

const QDate kZi1(2026, 3, 3), kZi2(2026, 3, 4), kZi3(2026, 3, 5);

// Revista 3: lines 10 (first of the 3rd, 25.00) and 11 (second of the 3rd, 30.00), an
// invoiced delivery of the 3rd priced by line 10 and one of the 4th from stock at its own
// 25.00. Ziar 7: one line (the 3rd), delivered from stock on the 4th, invoiced. Ziar 8:
// line 21 prices an invoiced delivery of its day whose second number is empty (Null).
// Ziar 9: line 22 prices a delivery that a return on an invoiced return document takes
// its price from. Ziar 10: archived (its line of the 3rd, an invoiced delivery of the 4th
// from stock).
class PretFacturatTest : public ::testing::Test {
protected:
    PretFacturatTest()
    {
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Revista', 1), (2, 'Ziar', 1)");
        Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '1', 1, 1), (2, 'R', '2', 2, 2)");
        Executa("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (10, 1, 1, 1), (11, 2, 0, NULL)");
        Executa("INSERT INTO ActeRetur (ActID, PunctID, Facturat, FacturaID) VALUES (30, 2, 1, 2)");
        Linie(10, 1, 3, kZi1, 25, 50);
        Linie(11, 1, 3, kZi1, 30, 10);
        Linie(20, 2, 7, kZi1, 4, 20);
        Linie(21, 2, 8, kZi1, 6, 10);
        Linie(22, 2, 9, kZi1, 7, 10);
        Livrare(1, 1, 3, QStringLiteral(""), kZi1, 10, 25);
        Livrare(2, 1, 3, QStringLiteral(""), kZi2, 10, 25);
        Livrare(3, 1, 3, QStringLiteral(""), kZi1, 11, 25);
        Livrare(4, 2, 7, QStringLiteral(""), kZi2, 10, 4);
        Livrare(5, 2, 8, QVariant(), kZi1, 10, 6);
        Livrare(6, 2, 9, QStringLiteral(""), kZi1, 11, 7, 2);
        Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, ActID) VALUES (1, 2, 9, '', 2, 30)");
        Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 6)");
        Executa("INSERT INTO DetaliiPublicatieArhiva (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                "VALUES (5, 2, 10, '', ?, 6, 5, 1)", {kZi1});
        Executa("INSERT INTO PunctPublicatieArhiva (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA) "
                "VALUES (7, 2, 10, '', 1, 10, ?, 1, 6, 5)", {kZi2});
    }
    BazaDate &bd() { return t.bd(); }
    void Executa(const char *sql, const QVariantList &p = {}) { bd().Execute(QString::fromLatin1(sql), p); }
    void Linie(qint64 id, int pub, int nr, const QDate &data, double pret, int cantitate)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                                    "VALUES (?, ?, ?, '', ?, ?, 5, ?)"),
                     {id, pub, nr, data, pret, cantitate});
    }
    void Livrare(qint64 id, int pub, int nr, const QVariant &nr2, const QDate &data, qint64 act, double pret, int punct = 1)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 5)"),
                     {id, pub, nr, nr2, punct, act, data, pret});
    }
    BazaTest t;
};

// Each write of a receipt line: the invoice the question names (none: the write may go)
// and the refusal of the file to the same statement run as the shell runs it.
TEST_F(PretFacturatTest, TheQuestionAndTheFileAnswerEveryWriteAlike)
{
    using PretFacturat::Linie;
    auto stocata = [&](qint64 id) { return PretFacturat::LinieStocata(bd(), id); };
    auto schimbata = [&](qint64 id, const std::function<void(Linie &)> &f) {
        std::optional<Linie> l = stocata(id);
        f(*l);
        return l;
    };
    auto noua = [](qint64 id, int pub, int nr, const QDate &data, double pret) {
        return std::optional<Linie>(Linie{id, pub, nr, QStringLiteral(""), data, pret, 5});
    };
    const QString f1 = QStringLiteral("factura F 1"), r2 = QStringLiteral("factura de retur R 2");
    struct Caz {
        const char *nume;
        QString sql;
        std::optional<Linie> inainte, dupa;
        QString factura;  // empty: the write goes
        bool arhivata = false;  // an archived issue: the file refuses any line of it (foundation/DateInchise.h)
    };
    const QString insereaza = QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA, "
                                             "CantitateSuma) VALUES (100, %1, %2, '', '%3', %4, 5, 1)");
    const std::vector<Caz> cazuri = {
        {"the first line of an invoiced day repriced", QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 26 WHERE IntrariID = 10"),
         stocata(10), schimbata(10, [](Linie &l) { l.Pret = 26; }), f1},
        {"the same re-rated", QStringLiteral("UPDATE DetaliiPublicatie SET TVA = 9 WHERE IntrariID = 10"), stocata(10),
         schimbata(10, [](Linie &l) { l.TVA = 9; }), f1},
        {"its quantity changed", QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 60 WHERE IntrariID = 10"),
         stocata(10), stocata(10), {}},
        {"the day's second line repriced", QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 31 WHERE IntrariID = 11"),
         stocata(11), schimbata(11, [](Linie &l) { l.Pret = 31; }), {}},
        {"the first line moved to another day", QStringLiteral("UPDATE DetaliiPublicatie SET Data = '2026-03-05' WHERE IntrariID = 10"),
         stocata(10), schimbata(10, [](Linie &l) { l.Data = kZi3; }), f1},
        {"its second number emptied to Null", QStringLiteral("UPDATE DetaliiPublicatie SET Nr2 = NULL WHERE IntrariID = 10"),
         stocata(10), schimbata(10, [](Linie &l) { l.Nr2 = QVariant(); }), f1},
        {"the first line deleted", QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = 10"), stocata(10), {}, f1},
        {"the day's second line deleted", QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = 11"), stocata(11), {}, {}},
        {"a new line on the day of an invoiced delivery from stock, at another price",
         insereaza.arg(1).arg(3).arg(kZi2.toString(Qt::ISODate)).arg(30), {}, noua(100, 1, 3, kZi2, 30), f1},
        {"the same at the price and rate the delivery reads", insereaza.arg(1).arg(3).arg(kZi2.toString(Qt::ISODate)).arg(25), {},
         noua(100, 1, 3, kZi2, 25), {}},
        {"a new line of the invoiced day, after its first", insereaza.arg(1).arg(3).arg(kZi1.toString(Qt::ISODate)).arg(99), {},
         noua(100, 1, 3, kZi1, 99), {}},
        {"the day's second line moved onto the day from stock",
         QStringLiteral("UPDATE DetaliiPublicatie SET Data = '2026-03-04' WHERE IntrariID = 11"), stocata(11),
         schimbata(11, [](Linie &l) { l.Data = kZi2; }), f1},
        {"the only line of an issue delivered from stock renumbered",
         QStringLiteral("UPDATE DetaliiPublicatie SET Nr = 17 WHERE IntrariID = 20"), stocata(20),
         schimbata(20, [](Linie &l) { l.Nr = 17; }), f1},
        {"the same line moved to another day (the issue keeps it)",
         QStringLiteral("UPDATE DetaliiPublicatie SET Data = '2026-03-05' WHERE IntrariID = 20"), stocata(20),
         schimbata(20, [](Linie &l) { l.Data = kZi3; }), {}},
        {"the line of a delivery whose second number is Null deleted", QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = 21"),
         stocata(21), {}, f1},
        {"the line of a returned delivery on an invoiced return document repriced",
         QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 8 WHERE IntrariID = 22"), stocata(22),
         schimbata(22, [](Linie &l) { l.Pret = 8; }), r2},
        {"a new line on the issue and day of an archived invoiced delivery, at its own price",
         insereaza.arg(2).arg(10).arg(kZi2.toString(Qt::ISODate)).arg(6), {}, noua(100, 2, 10, kZi2, 6), f1, true},
        {"the same on another day", insereaza.arg(2).arg(10).arg(kZi3.toString(Qt::ISODate)).arg(6), {}, noua(100, 2, 10, kZi3, 6), {},
         true},
    };
    ShellPret shell(t.CaleFisier());
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        const std::optional<PretFacturat::Factura> f = PretFacturat::FacturaAtinsa(bd(), c.inainte, c.dupa);
        EXPECT_EQ(f ? PretFacturat::TextFactura(*f) : QString(), c.factura);
        EXPECT_EQ(shell.Incearca(c.sql), c.arhivata             ? DateInchise::MesajEditieArhivata
                                         : c.factura.isEmpty() ? QString()
                                                               : PretFacturat::MesajDeclansator);
    }
}

// The first line of an invoiced day deleted while the day's next line gives its deliveries
// the same price and rate: nothing printed changes, so it goes; at another rate it does not.
TEST_F(PretFacturatTest, TheFirstLineGoesWhenTheNextGivesTheSamePrice)
{
    ShellPret shell(t.CaleFisier());
    const QString sterge = QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = 10");
    struct Caz {
        const char *nume, *aDoua;
        bool refuzata;
    } cazuri[] = {
        {"the next at the same price and rate", "UPDATE DetaliiPublicatie SET Pret = 25 WHERE IntrariID = 11", false},
        {"the next at the same price, another rate", "UPDATE DetaliiPublicatie SET Pret = 25, TVA = 9 WHERE IntrariID = 11", true},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        Executa(c.aDoua);
        EXPECT_EQ(PretFacturat::FacturaAtinsa(bd(), PretFacturat::LinieStocata(bd(), 10), std::nullopt).has_value(), c.refuzata);
        EXPECT_EQ(shell.Incearca(sterge), c.refuzata ? PretFacturat::MesajDeclansator : QString());
    }
}

// The price correction of a line the file refuses to reprice, written by the program
// outside the question: the refusal reaches the caller as a database error and nothing
// is written.
TEST_F(PretFacturatTest, TheProgramsOwnWriteIsRefusedAsADatabaseError)
{
    try {
        Tranzactie tr(bd());
        Executa("UPDATE DetaliiPublicatie SET Pret = 26 WHERE IntrariID = 10");
        tr.Confirma();
        FAIL() << "written";
    } catch (const DbEroare &e) {
        EXPECT_EQ(e.Descriere, PretFacturat::MesajDeclansator);
    }
    EXPECT_EQ(VarDouble(bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = 10"))), 25);
    EXPECT_EQ(bd().TransactionDepth(), 0);
}

// A file of the build before (no triggers on the receipt lines, no note of issues below
// zero, an archive table and index missing) opens and gets them from the start-up; from
// then on a write that would reprice an invoice, or leave an issue short, is refused.
TEST_F(PretFacturatTest, TheStartUpPutsTheTriggersOnAFileWithoutThem)
{
    for (const auto &[nume, sql] : PretFacturat::SqlDeclansatoare())
        bd().Execute(QStringLiteral("DROP TRIGGER ") + IdentificatorSql(nume));
    FaraDeclansatoareStoc(bd());
    Executa("DROP TABLE StocNegativ");
    Executa("DROP TABLE FaraStocNegativ");
    Executa("DROP TABLE RetPublicArhiva");
    Executa("DROP INDEX ix_PunctPublicatieArhiva_Editie");
    ASSERT_FALSE(PretFacturat::AreDeclansatoarele(bd()));
    EXPECT_EQ(VerificaBazaProgramului(bd(), SchemaLivrata()), QString());
    ShellPret shell(t.CaleFisier());
    EXPECT_EQ(shell.Incearca(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 26 WHERE IntrariID = 10")), QString());

    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(bd()));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(PretFacturat::AreDeclansatoarele(bd()));
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(bd()));
    EXPECT_EQ(shell.Ruleaza(QStringLiteral("PRAGMA foreign_keys = ON; UPDATE DetaliiPublicatie SET CantitateSuma = 0 WHERE IntrariID = 20")),
              QStringLiteral("FOREIGN KEY constraint failed"));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 20"))), 20);
    EXPECT_EQ(bd().Columns(QStringLiteral("RetPublicArhiva")), bd().Columns(QStringLiteral("RetPublic")));
    EXPECT_FALSE(bd().Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ix_PunctPublicatieArhiva_Editie'")).isNull());
    EXPECT_EQ(shell.Incearca(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 26 WHERE IntrariID = 10")),
              PretFacturat::MesajDeclansator);
    // Nothing more to do at the next start.
    EXPECT_FALSE(PretFacturat::Pregateste(bd()));
}

} // namespace
