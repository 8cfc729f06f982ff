// Saved month-end balances: the opening balance of a month and the save of a summary's
// closing balances, by the rules and through the window's side of a grid.
#include "finance/Solduri.h"
#include "finance/SolduriGrid.h"
#include "platform/Grid.h"
#include "FixturaFinante.h"

namespace {

// Exercises the saving of month-end balances, and the opening balances read back from them, on the
// fixture's database. A test seeds saved rows with Sold, fills a grid through Rand for the save to
// read, and then compares the whole table through Randuri, so a stray row fails as surely as a
// wrong amount. Warnings handed back by a read collect in mesaje, while messages shown to the user
// collect in d.Mesaje; several tests check that one stays empty. An answer to a question has to be
// queued in d.RaspunsuriMsg before the save that asks it.
class SolduriTest : public FixturaFinante {
protected:
    // Inchis is not set here, so a test that needs a closed month updates the row afterwards.
    void Sold(const char *tabel, qint64 cheie, const QDate &luna, double sold)
    {
        const QString camp = QString::fromLatin1(tabel) == QStringLiteral("Solduri") ? QStringLiteral("PunctID")
                                                                                   : QStringLiteral("FurnizorID");
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text; the values are bound.
        bd().Execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabel) + QStringLiteral(" (") + camp
                         + QStringLiteral(", DataStart, Sold) VALUES (?,?,?)"),
                     {cheie, luna, sold});
    }
    QStringList mesaje;  // what the opening balances told
    Currency Initial(Solduri::Fel fel, qint64 cheie, const QDate &luna)
    {
        return Solduri::CitesteSoldInitial(bd(), fel, cheie, luna, mesaje);
    }
    // A summary grid: column 1 the key, column 10 "Sold final".
    static void Rand(Grid &g, const QString &cheie, const QString &sold)
    {
        const int r = g.AdaugaRand();
        g.SetText(r, 1, cheie);
        g.SetText(r, 10, sold);
    }
    // Sorted by key and then by month, since the callers compare with a literal list and SQL
    // promises no order without ORDER BY. Amounts are compared exactly as doubles, so use ones
    // that binary holds exactly, such as 10.5 or -4.25.
    std::vector<std::tuple<qint64, QString, double>> Randuri(const char *tabel)
    {
        const QString camp = QString::fromLatin1(tabel) == QStringLiteral("Solduri") ? QStringLiteral("PunctID")
                                                                                   : QStringLiteral("FurnizorID");
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabel)
                                          + QStringLiteral(" ORDER BY ") + camp + QStringLiteral(", DataStart"));
        std::vector<std::tuple<qint64, QString, double>> v;
        for (; !rs.Eof(); rs.MoveNext())
            v.emplace_back(rs.Long(camp), rs.Date(QStringLiteral("DataStart")).toString(Qt::ISODate),
                           rs.Double(QStringLiteral("Sold")));
        return v;
    }
};

} // namespace

TEST_F(SolduriTest, TheOpeningBalanceIsTheMonthBeforesSavedRow)
{
    Punct(1, QStringLiteral("Chiosc"), 1, 500);
    Sold("Solduri", 1, QDate(2006, 12, 1), 123.45);
    Sold("Solduri", 1, QDate(2006, 11, 1), 99);
    Sold("Solduri", 2, QDate(2006, 12, 1), 7); // another point's
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 1, QDate(2007, 1, 1)), Currency::FromDouble(123.45));
    // The day does not matter: 20 January looks for December's row just as 1 January does.
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 1, QDate(2007, 1, 20)), Currency::FromDouble(123.45));
    // A month's own row is its closing balance, so December must pass over its 123.45 and open
    // with November's 99.
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 1, QDate(2006, 12, 1)), Currency::FromInt(99));
    EXPECT_TRUE(d.Mesaje.empty());
    // Before the first saved month: the initial balance of the point.
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 1, QDate(2006, 11, 1)), Currency::FromInt(500));
    EXPECT_TRUE(mesaje.isEmpty());
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(SolduriTest, OnlyOlderMonthsSavedGiveTheLatestAfterTheWarning)
{
    Furnizor(4, QStringLiteral("Alfa"));
    Sold("SoldFurnizori", 4, QDate(2006, 9, 1), 900);
    Sold("SoldFurnizori", 4, QDate(2006, 8, 1), 800);
    // If the two tables were mixed up, this November row would answer the December question below
    // with 1 and no warning.
    Sold("Solduri", 4, QDate(2006, 11, 1), 1); // a point with the same key
    EXPECT_EQ(Initial(Solduri::Fel::Furnizor, 4, QDate(2006, 10, 1)), Currency::FromInt(900));
    EXPECT_TRUE(mesaje.isEmpty());
    // November has no row, so the newest earlier one, September's 900, is used and the warning is
    // added. The October question above found September directly before it and stayed silent.
    EXPECT_EQ(Initial(Solduri::Fel::Furnizor, 4, QDate(2006, 12, 1)), Currency::FromInt(900));
    EXPECT_EQ(mesaje, QStringList{QStringLiteral("Salvati mai intai soldurile din luna trecuta")});
    EXPECT_TRUE(d.Mesaje.empty());  // the window shows it
}

TEST_F(SolduriTest, WithoutSavedRowsTheMasterBalanceNullAndMissingGiveZero)
{
    Furnizor(1, QStringLiteral("Cu sold"), QVariant(), 250.5);
    Furnizor(2, QStringLiteral("Fara sold"), QVariant(), QVariant());
    Punct(3, QStringLiteral("Punct"), 1, QVariant());
    EXPECT_EQ(Initial(Solduri::Fel::Furnizor, 1, QDate(2007, 3, 1)), Currency::FromDouble(250.5));
    // A Null balance in the supplier's record counts as zero.
    EXPECT_EQ(Initial(Solduri::Fel::Furnizor, 2, QDate(2007, 3, 1)), Currency());
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 3, QDate(2007, 3, 1)), Currency());
    // No point 99 exists; that too gives zero, without a warning.
    EXPECT_EQ(Initial(Solduri::Fel::Punct, 99, QDate(2007, 3, 1)), Currency());
    EXPECT_TRUE(mesaje.isEmpty());
}

TEST_F(SolduriTest, SavingAMonthTwiceKeepsOneRowPerPartnerWithTheSecondAmounts)
{
    Grid g;
    // Rand writes to column 10, so the grid needs eleven columns, counted from 0.
    g.SetColoane(11);
    Rand(g, QString(), QStringLiteral("Situatie"));      // title rows
    Rand(g, QStringLiteral("ID"), QStringLiteral("Sold final"));
    Rand(g, QStringLiteral("1"), QStringLiteral("10.50  "));
    Rand(g, QStringLiteral("2"), QString());             // a zero balance shows blank
    // Key 0 is no partner to the save: this row, like the titles and the total, leaves nothing in
    // the table.
    Rand(g, QStringLiteral("0"), QStringLiteral("5.00  "));
    Rand(g, QString(), QStringLiteral("15.50  "));       // TOTAL
    // An earlier month of the same partner, which both saves must leave at 3.
    Sold("Solduri", 1, QDate(2006, 10, 1), 3);
    // The 17th is stored under the first of the month, so the second save, dated the 1st, meets
    // the same rows.
    ASSERT_TRUE(Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 11, 17), g));
    // Row 3 is partner 1: the rows added by Rand count from 1, and two title rows come first.
    g.SetText(3, 10, QStringLiteral("-4.25  "));
    ASSERT_TRUE(Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 11, 1), g));
    using R = std::tuple<qint64, QString, double>;
    EXPECT_EQ(Randuri("Solduri"), (std::vector<R>{R{1, "2006-10-01", 3}, R{1, "2006-11-01", -4.25}, R{2, "2006-11-01", 0}}));
    EXPECT_TRUE(Randuri("SoldFurnizori").empty());
    EXPECT_TRUE(d.Mesaje.empty());
    // Clients go to the same table; suppliers to theirs; the money summaries save nothing.
    ASSERT_TRUE(Solduri::SalveazaSolduri(bd(), 5, QDate(2006, 11, 1), g));
    EXPECT_EQ(Randuri("SoldFurnizori"), (std::vector<R>{R{1, "2006-11-01", -4.25}, R{2, "2006-11-01", 0}}));
    // Kinds 1 and 2 report success although they write nothing, so the counts below stay at 3 and
    // 2.
    for (int tip : {1, 2}) ASSERT_TRUE(Solduri::SalveazaSolduri(bd(), tip, QDate(2006, 12, 1), g));
    EXPECT_EQ(Randuri("Solduri").size(), 3u);
    EXPECT_EQ(Randuri("SoldFurnizori").size(), 2u);
}

TEST_F(SolduriTest, AnErrorWritesNothingAndIsShown)
{
    Grid g;
    g.SetColoane(11);
    Rand(g, QStringLiteral("1"), QStringLiteral("10"));
    Rand(g, QStringLiteral("2"), QStringLiteral("20"));
    Rand(g, QStringLiteral("3"), QStringLiteral("30"));
    Sold("Solduri", 1, QDate(2006, 11, 1), 1);
    // Only partner 3, the last row of the grid, is refused. The first two rows are good, so a save
    // that kept part of its work would show 10 for partner 1 or a new row for partner 2.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuz BEFORE INSERT ON Solduri WHEN NEW.PunctID = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    EXPECT_FALSE(Solduri::SalveazaSolduri(bd(), 4, QDate(2006, 11, 1), g));
    // Asserted, not just expected, because the next line indexes the first message.
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("refuzat"))) << d.Mesaje[0].Text.toStdString();
    using R = std::tuple<qint64, QString, double>;
    EXPECT_EQ(Randuri("Solduri"), (std::vector<R>{R{1, "2006-11-01", 1}}));
    // A "Sold final" that is no amount is refused alike.
    bd().Execute(QStringLiteral("DROP TRIGGER refuz"));
    // With the trigger gone, the text in partner 3's row is the only thing left that can fail.
    g.SetText(3, 10, QStringLiteral("abc"));
    EXPECT_FALSE(Solduri::SalveazaSolduri(bd(), 4, QDate(2006, 11, 1), g));
    EXPECT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(Randuri("Solduri"), (std::vector<R>{R{1, "2006-11-01", 1}}));
}

TEST_F(SolduriTest, AClosedMonthIsRewrittenOnlyWhenTheUserSaysSo)
{
    Grid g;
    g.SetColoane(11);
    Rand(g, QStringLiteral("1"), QStringLiteral("10"));
    Rand(g, QStringLiteral("2"), QStringLiteral("20"));
    Rand(g, QStringLiteral("3"), QStringLiteral("30"));
    Sold("Solduri", 1, QDate(2006, 11, 1), 1);
    Sold("Solduri", 2, QDate(2006, 11, 1), 2);
    Sold("Solduri", 3, QDate(2006, 10, 1), 3);  // closed, but another month
    // Leaves partner 2 open in November, so the question has to count one closed partner: 1 is
    // closed in that month, 3 only in October.
    bd().Execute(QStringLiteral("UPDATE Solduri SET Inchis = 1 WHERE PunctID IN (1, 3)"));
    using R = std::tuple<qint64, QString, double>;
    const std::vector<R> inainte{R{1, "2006-11-01", 1}, R{2, "2006-11-01", 2}, R{3, "2006-10-01", 3}};

    // No: nothing written, not even the open partner's row.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    EXPECT_FALSE(Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 11, 20), g));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Soldurile lunii Noiembrie 2006 sunt inchise (1 partener). Le rescrieti?"));
    // The mask separates the choice of buttons from the other flags, such as the default button
    // checked next.
    EXPECT_EQ(d.Mesaje[0].Butoane & 7, Mesaj::YesNo);
    // The second button of a Yes/No question is No, so accepting the default leaves the closed
    // month alone.
    EXPECT_NE(d.Mesaje[0].Butoane & Mesaj::DefaultButton2, 0);
    EXPECT_EQ(Randuri("Solduri"), inainte);

    // Yes: every row written, the closed one staying closed.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    EXPECT_TRUE(Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 11, 1), g));
    EXPECT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(Randuri("Solduri"), (std::vector<R>{R{1, "2006-11-01", 10}, R{2, "2006-11-01", 20}, R{3, "2006-10-01", 3},
                                                  R{3, "2006-11-01", 30}}));
    // The rewrite changes the amount only; a row deleted and inserted afresh without its mark
    // would be open again.
    EXPECT_EQ(Numar(QStringLiteral("SELECT Inchis FROM Solduri WHERE PunctID = 1 AND DataStart = '2006-11-01'")), 1);

    // A month with no closed row saves without asking; suppliers' closed rows are theirs.
    Sold("SoldFurnizori", 2, QDate(2006, 11, 1), 5);
    bd().Execute(QStringLiteral("UPDATE SoldFurnizori SET Inchis = 1"));
    // December holds no closed row, so no question is asked and the message count stays at 2.
    EXPECT_TRUE(Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 12, 1), g));
    EXPECT_EQ(d.Mesaje.size(), 2u);
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    EXPECT_FALSE(Solduri::SalveazaSolduri(bd(), 5, QDate(2006, 11, 1), g));
    EXPECT_EQ(d.TexteMesaje().value(2), QStringLiteral("Soldurile lunii Noiembrie 2006 sunt inchise (1 partener). Le rescrieti?"));
}

// The rules on plain rows: the question goes to the caller's answer before anything is
// written, an error comes back instead of being shown.
TEST_F(SolduriTest, ThePlainSaveAsksThroughItsCallbackAndGivesTheErrorBack)
{
    Sold("Solduri", 1, QDate(2006, 11, 1), 1);
    bd().Execute(QStringLiteral("UPDATE Solduri SET Inchis = 1"));
    // Each row carries its own number, the key text and the amount text. The heading row is
    // skipped because "ID" is no key, and the blanks around " 2 " and "20.50  " are dropped.
    const std::vector<Solduri::RandSold> randuri{{1, QStringLiteral("ID"), QStringLiteral("Sold final")},
                                                 {2, QStringLiteral("1"), QStringLiteral("10")},
                                                 {3, QStringLiteral(" 2 "), QStringLiteral("20.50  ")}};
    QStringList intrebari;
    bool raspuns = false;
    // Captures raspuns by reference, so setting it to true later changes the answer of this same
    // callback.
    const auto intreaba = [&](const QString &q) {
        intrebari << q;
        return raspuns;
    };
    Solduri::RezultatSolduri rez = Solduri::SalveazaSolduri(bd(), 4, QDate(2006, 11, 5), randuri, intreaba);
    EXPECT_FALSE(rez.Salvat);
    // A refusal by the user is not an error: Salvat is false and Eroare stays empty, so a caller
    // has to look at both.
    EXPECT_FALSE(rez.Eroare);
    EXPECT_EQ(intrebari, QStringList{QStringLiteral("Soldurile lunii Noiembrie 2006 sunt inchise (1 partener). Le rescrieti?")});
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Solduri")), 1);

    raspuns = true;
    rez = Solduri::SalveazaSolduri(bd(), 4, QDate(2006, 11, 5), randuri, intreaba);
    EXPECT_TRUE(rez.Salvat);
    using R = std::tuple<qint64, QString, double>;
    EXPECT_EQ(Randuri("Solduri"), (std::vector<R>{R{1, "2006-11-01", 10}, R{2, "2006-11-01", 20.5}}));

    // A "Sold final" that is no amount: the error names its row, nothing is written.
    const std::vector<Solduri::RandSold> gresit{{4, QStringLiteral("3"), QStringLiteral("30")}, {5, QStringLiteral("4"), QStringLiteral("x")}};
    // Partner 3's row is valid and comes first, yet it must not be written either.
    rez = Solduri::SalveazaSolduri(bd(), 3, QDate(2006, 12, 1), gresit, intreaba);
    EXPECT_FALSE(rez.Salvat);
    ASSERT_TRUE(rez.Eroare);
    // The 5 is the number carried by the row, not its place in the list, where it is second.
    EXPECT_TRUE(rez.Eroare->Descriere.contains(QStringLiteral("(randul 5)"))) << rez.Eroare->Descriere.toStdString();
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Solduri WHERE DataStart = '2006-12-01'")), 0);
    EXPECT_TRUE(d.Mesaje.empty());
}
