// The company data's save as a plain function: the first row by column position,
// a new row for an empty table, empty texts stored empty, and all or nothing.
#include "mainwindow/DateFirma.h"
#include "support/AfisareQString.h"
#include "support/BazaTest.h"

#include <gtest/gtest.h>

namespace {

// Runs SalveazaDateFirma on a fresh BazaTest and compares the whole DateFirma table afterwards,
// flattened to one string, as well as the returned result or the error number. In that string
// columns are joined by commas and rows by semicolons in rowid order; texts are quoted and Null is
// written <null>, so an empty text and a Null cannot be confused.
QString RanduriFirma(BazaDate &bd)
{
    QStringList nume;
    std::vector<std::vector<QVariant>> randuri;
    bd.Query(QStringLiteral("SELECT Denumire, J, CodFiscal FROM DateFirma ORDER BY rowid"), {}, nume, randuri);
    QStringList r;
    for (const auto &rand : randuri) {
        QStringList c;
        for (const QVariant &v : rand) c << (v.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + v.toString() + QLatin1Char('"'));
        r << c.join(u',');
    }
    return r.join(u';');
}

} // namespace

TEST(DateFirma, SavesTheChangedColumnsOfTheFirstRow)
{
    struct Caz {
        const char *ce;
        const char *randuri;  // rows before, as SQL values of (Denumire, J, CodFiscal); empty: none
        // Each pair is a column position and its new value. On the empty table {2, QString()}
        // gives CodFiscal "", while J, which has no pair, stays Null.
        std::vector<SchimbareFirma> schimbari;
        bool scris;
        const char *denumire; // nullptr: Null
        const char *dupa;
    };
    const std::vector<Caz> cazuri = {
        {"an empty table gets its row", "", {{0, "Alfa SRL"}, {2, QString()}}, true, "Alfa SRL",
         R"("Alfa SRL",<null>,"")"},
        {"a new row without a name leaves the name Null", "", {{1, "J12"}}, true, nullptr, R"(<null>,"J12",<null>)"},
        {"only the first row, only what changed", "('Alfa', 'J1', 'RO1'), ('Beta', 'J2', 'RO2')", {{1, "J9"}, {2, ""}}, true, "Alfa",
         R"x("Alfa","J9","";"Beta","J2","RO2")x"},
        {"nothing changed, nothing written", "('Alfa', 'J1', 'RO1')", {}, false, nullptr, R"("Alfa","J1","RO1")"},
    };
    for (const Caz &c : cazuri) {
        BazaTest t;
        // An empty string starts with its terminating zero, so the insert is skipped and the save
        // meets a table without rows.
        if (*c.randuri) t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, J, CodFiscal) VALUES ") + c.randuri);
        const SalvareFirma r = SalveazaDateFirma(t.bd(), c.schimbari);
        EXPECT_EQ(r.Scris, c.scris) << c.ce;
        // After a write the result carries the row's name even when the name was not among the
        // changes: the third case changes J and CodFiscal and still gets Alfa. When nothing is
        // written it is Null, although the row has a name.
        EXPECT_EQ(r.Denumire.isNull(), c.denumire == nullptr) << c.ce;
        if (c.denumire) EXPECT_EQ(VarText(r.Denumire), QString::fromUtf8(c.denumire)) << c.ce;
        EXPECT_EQ(RanduriFirma(t.bd()), QString::fromUtf8(c.dupa)) << c.ce;
    }
}

TEST(DateFirma, APositionPastTheColumnsWritesNothing)
{
    BazaTest t;
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Alfa')"));
    long numar = 0;
    try {
        // The valid change comes first on purpose: Alfa must still be in the row afterwards, so
        // position 0 may not be left written when position 500 fails.
        SalveazaDateFirma(t.bd(), {{0, "Beta"}, {500, "x"}});
    } catch (const DbEroare &e) {
        numar = e.Numar;
    }
    EXPECT_EQ(numar, ErrBd::ItemNotFound);
    EXPECT_EQ(RanduriFirma(t.bd()), R"("Alfa",<null>,<null>)");
}
