#include "foundation/BazaDate.h"
#include "support/BazaTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

long NumarEroare(const std::function<void()> &f)
{
    try { f(); } catch (const DbEroare &e) { return e.Numar; }
    return 0;
}

} // namespace

TEST(BazaDate, ShippedSchemaHoldsEveryTable)
{
    BazaTest t;
    const char *tabele[] = {
        "DateFirma", "Comisioane", "ComisioaneFurnizori", "Traseu", "Furnizori", "TipPuncte", "PuncteLucru",
        "PuncteLucru2", "Intocmitori", "Mesaje", "VanzPL", "Vanzatori", "Soferi", "TipPublicatii", "Publicatii",
        "Preturi", "SablonCote", "ActeIntrari", "Niruri", "TipActe", "PlajaNrActe", "TipDesfasuratoare", "Receptii",
        "DetaliiPublicatie", "Comanda", "Desfasuratoare", "ActeIesiri", "PunctPublicatie", "FacturiIesiri", "Reture",
        "ReturIesiri", "RetPublic", "ReturIntrari", "Sablon", "ActeRetur", "Incasari", "Plati", "Solduri",
        "SoldFurnizori", "PunctPublicatieArhiva", "DetaliiPublicatieArhiva", "ReturIesiriArhiva", "RetPublicArhiva",
        "ReceptiiArhiva", "ActeIesiriArhiva", "ActeIntrariArhiva", "DesfasuratoareArhiva"};
    for (const char *n : tabele) EXPECT_TRUE(t.bd().TableExists(QString::fromLatin1(n))) << n;
    // Archive twins copy their table column for column.
    for (const char *n : {"PunctPublicatie", "DetaliiPublicatie", "ReturIesiri", "RetPublic", "Receptii", "ActeIesiri",
                          "ActeIntrari", "Desfasuratoare"})
        EXPECT_EQ(t.bd().Columns(QString::fromLatin1(n)), t.bd().Columns(QString::fromLatin1(n) + QStringLiteral("Arhiva"))) << n;
    // Text columns declare the length their boxes take.
    EXPECT_EQ(t.bd().TextLength(QStringLiteral("Traseu"), QStringLiteral("DenTraseu")), 20);
    EXPECT_EQ(t.bd().TextLength(QStringLiteral("traseu"), QStringLiteral("dentraseu")), 20);
    EXPECT_EQ(t.bd().TextLength(QStringLiteral("Traseu"), QStringLiteral("Ordine")), 0);
    // Reference rows the road needs.
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM TipPuncte WHERE TipPunctID BETWEEN 1 AND 6"))), 6);
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 0"))), QStringLiteral("Redistribuire"));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Mesaje WHERE MesajID IN (1, 2)"))), 2);
    // Every document type that points and clients get has exactly one open number range.
    Recordset rs = t.bd().OpenRecordset(QStringLiteral(
        "SELECT t.TipActID, (SELECT COUNT(*) FROM PlajaNrActe p WHERE p.TipActID = t.TipActID AND p.Inchis = 0) AS n "
        "FROM TipActe t WHERE t.TipActID IN (SELECT TipActID FROM TipPuncte) OR t.TipActID IN (1, 2)"));
    ASSERT_FALSE(rs.Eof());
    for (; !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs.Long(QStringLiteral("n")), 1) << rs.Long(QStringLiteral("TipActID"));
}

TEST(Recordset, MovesAndReportsTheHandledErrors)
{
    BazaTest t;
    for (int i = 1; i <= 3; ++i)
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (?, ?)"), {i, QStringLiteral("T%1").arg(i)});
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY TraseuID DESC"));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 3);
    EXPECT_EQ(rs.Text(QStringLiteral("dentraseu")), QStringLiteral("T3")); // names without regard to case
    EXPECT_EQ(rs.Field(1).toString(), QStringLiteral("T3"));               // and by position
    rs.MoveLast();
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(NumarEroare([&] { rs.Field(QStringLiteral("TraseuID")); }), ErrBd::NoCurrentRecord);
    EXPECT_EQ(NumarEroare([&] { rs.MoveNext(); }), ErrBd::NoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(NumarEroare([&] { rs.Field(QStringLiteral("NuExista")); }), ErrBd::ItemNotFound);

    Recordset gol = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Traseu WHERE TraseuID > ?"), {99});
    EXPECT_TRUE(gol.Eof());
    EXPECT_TRUE(gol.Bof());
    EXPECT_EQ(NumarEroare([&] { gol.MoveFirst(); }), ErrBd::NoCurrentRecord);
}

TEST(Recordset, AddEditDeleteWriteThroughAndKeepTheStoredRowCurrent)
{
    BazaTest t;
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY Ordine"));
    ASSERT_TRUE(rs.Updatable());
    rs.AddNew();
    rs.Set(QStringLiteral("TraseuID"), t.bd().NextKey(QStringLiteral("Traseu"), QStringLiteral("TraseuID")));
    // A text with quotes and SQL in it is stored as typed.
    const QString nume = QStringLiteral("O'Brien'); DROP TABLE Traseu;--");
    rs.Set(QStringLiteral("DenTraseu"), nume);
    rs.Update();
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 1);
    EXPECT_FALSE(rs.IsNull(QStringLiteral("Ordine"))); // the column's default, read back
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = 1"))), nume);

    rs.AddNew();
    rs.Set(QStringLiteral("TraseuID"), t.bd().NextKey(QStringLiteral("Traseu"), QStringLiteral("TraseuID")));
    rs.Set(QStringLiteral("DenTraseu"), QStringLiteral("Nord"));
    rs.Update();
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 2);
    EXPECT_EQ(rs.RecordCount(), 2);

    ASSERT_TRUE(rs.FindFirst(QStringLiteral("TraseuID"), 1));
    rs.Edit();
    rs.Set(QStringLiteral("DenTraseu"), QStringLiteral("Sud"));
    rs.Update();
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = 1"))), QStringLiteral("Sud"));

    // A failed search leaves the position where it was.
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("TraseuID"), 77));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 1);

    rs.Delete();
    EXPECT_EQ(NumarEroare([&] { rs.Field(0); }), ErrBd::RecordDeleted);
    rs.MoveNext(); // the row after the deleted one, none skipped
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 2);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 1);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 1);

    Recordset join = t.bd().OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Traseu"));
    EXPECT_EQ(NumarEroare([&] { join.Edit(); }), ErrBd::NotUpdatable);
}

TEST(Recordset, NumberedOrderingCountsTheSelectedColumns)
{
    // The row identity a writable recordset reads along is not one of the query's
    // columns: ORDER BY 1 is the first column named, here the route's name.
    BazaTest t;
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1, 'Vest'), (2, 'Est'), (3, 'Nord')"));
    struct Caz { const char *sql; int coloane; QStringList nume; };
    const Caz cazuri[] = {
        {"SELECT DenTraseu, TraseuID FROM Traseu ORDER BY 1", 2, {"Est", "Nord", "Vest"}},
        {"SELECT DenTraseu, TraseuID FROM Traseu ORDER BY 2 DESC", 2, {"Nord", "Est", "Vest"}},
        {"SELECT DenTraseu FROM Traseu WHERE TraseuID > 1 ORDER BY 1 DESC", 1, {"Nord", "Est"}},
    };
    for (const Caz &c : cazuri) {
        Recordset rs = t.bd().OpenRecordset(QString::fromLatin1(c.sql));
        ASSERT_TRUE(rs.Updatable()) << c.sql;
        QStringList citite;
        for (; !rs.Eof(); rs.MoveNext()) citite << rs.Text(QStringLiteral("DenTraseu"));
        EXPECT_EQ(citite, c.nume) << c.sql;
        EXPECT_EQ(rs.FieldCount(), c.coloane) << c.sql; // the row identity is not among them
    }
    // A sub-select among the columns or in the condition is not the query's own FROM
    // (a column computed by one makes the recordset read-only: see below).
    Recordset loc = t.bd().OpenRecordset(QStringLiteral(
        "SELECT DenTraseu, (SELECT COUNT(*) FROM Traseu X WHERE X.DenTraseu > Traseu.DenTraseu) AS Loc FROM Traseu ORDER BY 2"));
    EXPECT_EQ(loc.Text(QStringLiteral("DenTraseu")), QStringLiteral("Vest"));
    EXPECT_EQ(loc.Long(QStringLiteral("Loc")), 0);
    Recordset alias = t.bd().OpenRecordset(
        QStringLiteral("SELECT TraseuID FROM Traseu T WHERE T.TraseuID IN (SELECT TraseuID FROM Traseu WHERE DenTraseu = 'Est')"));
    EXPECT_FALSE(alias.Updatable());
    EXPECT_EQ(alias.RecordCount(), 1);
    EXPECT_EQ(alias.Long(QStringLiteral("TraseuID")), 2);
    // A write through the sorted recordset reaches the row it shows.
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT DenTraseu, TraseuID FROM Traseu ORDER BY 1"));
    rs.Edit();
    rs.Set(QStringLiteral("DenTraseu"), QStringLiteral("Est2"));
    rs.Update();
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = 2"))), QStringLiteral("Est2"));
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 2);
}

// A recordset writes each field to the table's column of the field's name: a column
// that is not the row's own value of that column (a sub-select, an expression, another
// column, aliased or not) makes the query read-only, so no edit writes what it showed
// into the column it is named after. The table's own columns, however written, stay
// writable.
TEST(Recordset, AQueryWithAComputedColumnIsReadOnly)
{
    BazaTest t;
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Vest', 1), (2, 'Est', 2)"));
    t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenPunct, TraseuID) VALUES (1, 'P', 2)"));
    struct Caz {
        const char *sql;
        bool scris;
    } cazuri[] = {
        {"SELECT TraseuID, (SELECT COUNT(*) FROM PuncteLucru P WHERE P.TraseuID = Traseu.TraseuID) AS DenTraseu FROM Traseu", false},
        {"SELECT TraseuID, (SELECT X.DenTraseu FROM Traseu X WHERE X.TraseuID = 1) AS DenTraseu FROM Traseu", false},
        {"SELECT TraseuID, (SELECT DenPunct FROM PuncteLucru) AS DenTraseu FROM Traseu WHERE TraseuID = 2", false},
        {"SELECT TraseuID, UPPER(DenTraseu) AS DenTraseu FROM Traseu", false},
        {"SELECT TraseuID, DenTraseu AS Ordine FROM Traseu", false},
        {"SELECT TraseuID AS ID, DenTraseu FROM Traseu", false},
        {"SELECT *, 1 AS Nou FROM Traseu", false},
        {"SELECT TraseuID, NULL AS DenTraseu FROM Traseu", false},
        {"SELECT * FROM Traseu", true},
        {"SELECT Traseu.TraseuID, [DenTraseu], \"Ordine\" FROM Traseu WHERE TraseuID = 2", true},
        {"SELECT traseuid, dentraseu FROM Traseu ORDER BY 2", true},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.sql);
        Recordset rs = t.bd().OpenRecordset(QString::fromLatin1(c.sql));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Updatable(), c.scris);
        if (c.scris) continue;
        EXPECT_EQ(NumarEroare([&] { rs.Edit(); }), ErrBd::NotUpdatable);
        EXPECT_EQ(NumarEroare([&] { rs.AddNew(); }), ErrBd::NotUpdatable);
        EXPECT_EQ(NumarEroare([&] { rs.Delete(); }), ErrBd::NotUpdatable);
    }
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT group_concat(DenTraseu || Ordine, ',') FROM Traseu"))),
              QStringLiteral("Vest1,Est2"));
}

TEST(BazaDate, TransactionsRollBackWholeAndNest)
{
    BazaTest t;
    {
        Tranzactie tr(t.bd());
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1, 'A')"));
        // left without Confirma: rolled back
    }
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 0);

    t.bd().BeginTrans();
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1, 'A')"));
    t.bd().BeginTrans();
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (2, 'B')"));
    t.bd().Rollback();
    t.bd().CommitTrans();
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 1);
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
    EXPECT_NE(NumarEroare([&] { t.bd().CommitTrans(); }), 0);
}

TEST(BazaDate, TypedValuesAreStoredInTheirAgreedForms)
{
    BazaTest t;
    Currency pret;
    Currency::TryParse(QStringLiteral("12.3456"), pret);
    t.bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Data, Valoare) VALUES (?, ?, ?)"),
                   {1, QDate(2026, 12, 16), QVariant::fromValue(pret)});
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT Data FROM FacturiIesiri"))), QStringLiteral("2026-12-16"));
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM FacturiIesiri"));
    EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")), pret);
    EXPECT_EQ(rs.Date(QStringLiteral("Data")), QDate(2026, 12, 16));
    EXPECT_TRUE(VarBool(QVariant(-1)));
    EXPECT_TRUE(VarBool(QVariant(QStringLiteral("True"))));
    EXPECT_FALSE(VarBool(QVariant()));
}

// A date not given, however it comes (an empty date box's QDate, an invalid date and
// time, a Null date), is stored as Null: never as an empty text a later "IS NULL" misses.
// The saves hand their date boxes' values over as they are and rely on this.
TEST(BazaDate, ADateNotGivenIsStoredAsNull)
{
    BazaTest t;
    const QVariantList goale{QVariant(QDate()), QVariant(QDateTime()), QVariant(QMetaType::fromType<QDate>())};
    qint64 cheie = 0;
    for (const QVariant &v : goale)
        t.bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Data) VALUES (?, ?)"), {++cheie, v});
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM FacturiIesiri WHERE Data IS NULL"))), 3);
}

TEST(BazaDate, OpensOnlyAnExistingSoundDatabase)
{
    QTemporaryDir dir;
    const QString lipsa = dir.filePath(QStringLiteral("Zarn2000.db"));
    EXPECT_NE(NumarEroare([&] { BazaDate::Deschide(lipsa); }), 0);
    EXPECT_FALSE(QFile::exists(lipsa)); // never created by opening

    QFile f(lipsa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(NumarEroare([&] { BazaDate::Deschide(lipsa); }), 26); // not a database

    // The schema's reading left for later (the start reads it on another thread): the
    // open goes through, the reading fails with the same error and the same text.
    QString textLaDeschidere;
    try {
        BazaDate::Deschide(lipsa);
    } catch (const DbEroare &e) {
        textLaDeschidere = e.Text();
    }
    auto amanata = BazaDate::Deschide(lipsa, false);
    long nr = 0;
    QString text;
    std::thread([&] {
        try {
            amanata->CitesteSchema();
        } catch (const DbEroare &e) {
            nr = e.Numar;
            text = e.Text();
        }
    }).join();
    EXPECT_EQ(nr, 26);
    EXPECT_EQ(text, textLaDeschidere);
    EXPECT_FALSE(textLaDeschidere.isEmpty());
}

TEST(BazaDate, ScriptSplitterKeepsQuotedSemicolons)
{
    const QStringList s = ImparteScriptSql(QStringLiteral(
        "-- a comment; with a semicolon\nCREATE TABLE a (x TEXT); INSERT INTO a VALUES ('x;y'); /* ; */ INSERT INTO a VALUES ('it''s')"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO a VALUES ('x;y')"));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO a VALUES ('it''s')"));
    // A trigger's body keeps its semicolons: the statement ends after its END.
    const QStringList d = ImparteScriptSql(QStringLiteral(
        "CREATE TABLE a (x); CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE a SET x = 1; DELETE FROM a WHERE x = ';'; END;\n"
        "INSERT INTO a VALUES (2);"));
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[1], QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE a SET x = 1; DELETE FROM a WHERE x = ';'; END"));
}

// The benchmarks count a step's statements through this counter: every kind of call
// that reaches the engine counts, one per statement.
TEST(BazaDate, CountsEveryStatementRun)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    const quint64 inainte = bd.InstructiuniRulate();
    bd.Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1, 'A')"));
    bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"));
    EXPECT_EQ(bd.InstructiuniRulate() - inainte, 2u);
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM Traseu"));
    EXPECT_GE(bd.InstructiuniRulate() - inainte, 3u);  // its query, and what it asks of the table
    rs.Edit();
    rs.Set(QStringLiteral("DenTraseu"), QStringLiteral("B"));
    const quint64 inainteUpdate = bd.InstructiuniRulate();
    rs.Update();  // the write and the read back of the row
    EXPECT_GE(bd.InstructiuniRulate() - inainteUpdate, 1u);
    const quint64 dupaUpdate = bd.InstructiuniRulate();
    bd.ExecuteScript(QStringLiteral("UPDATE Traseu SET Ordine = 1; UPDATE Traseu SET Ordine = 2;"));
    EXPECT_EQ(bd.InstructiuniRulate() - dupaUpdate, 2u);
    // A statement the engine refuses still counts: it was sent.
    EXPECT_THROW(bd.Execute(QStringLiteral("SELECT * FROM TabelaInexistenta")), DbEroare);
    EXPECT_EQ(bd.InstructiuniRulate() - dupaUpdate, 3u);
}

// Eof and Bof answer at every move without counting the rows; on a deleted row they
// still say whether any row is left.
TEST(Recordset, EofAndBofOnADeletedRowTellWhetherRowsAreLeft)
{
    BazaTest t;
    for (int i = 1; i <= 2; ++i)
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (?, ?)"), {i, QStringLiteral("T%1").arg(i)});
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY TraseuID"));
    rs.Delete();  // row 1; row 2 is left
    EXPECT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    rs.MoveNext();
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 2);
    rs.Delete();  // nothing left
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(NumarEroare([&] { rs.MoveNext(); }), ErrBd::NoCurrentRecord);
}

// A text run again is not compiled again: each distinct text is prepared once per
// connection, also across an error and a change of the schema; a recordset over one
// table runs its query alone (no look-up of the table first) and can still write.
TEST(BazaDate, EachTextIsPreparedOnceAndARecordsetOfOneTableRunsOneStatement)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    const QString ins = QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (?, ?)");
    bd.Execute(ins, {1, QStringLiteral("A")});
    const int pregatite = bd.InstructiuniPregatite();
    bd.Execute(ins, {2, QStringLiteral("B")});
    EXPECT_THROW(bd.Execute(ins, {2, QStringLiteral("C")}), DbEroare);  // the key is taken
    bd.Execute(ins, {3, QStringLiteral("C")});
    EXPECT_EQ(bd.InstructiuniPregatite(), pregatite);
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 3);

    const QString sel = QStringLiteral("SELECT * FROM Traseu WHERE TraseuID >= ? ORDER BY TraseuID");
    quint64 inainte = bd.InstructiuniRulate();
    Recordset rs = bd.OpenRecordset(sel, {2});
    EXPECT_EQ(bd.InstructiuniRulate() - inainte, 1u);
    ASSERT_TRUE(rs.Updatable());
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Edit();
    rs.Set(QStringLiteral("DenTraseu"), QStringLiteral("Z"));
    rs.Update();
    EXPECT_EQ(VarText(bd.Scalar(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = 2"))), QStringLiteral("Z"));

    // A view and the engine's own table are read, never written through a recordset.
    bd.Execute(QStringLiteral("CREATE VIEW Trasee AS SELECT TraseuID, DenTraseu FROM Traseu"));
    EXPECT_FALSE(bd.OpenRecordset(QStringLiteral("SELECT * FROM Trasee")).Updatable());
    EXPECT_EQ(bd.OpenRecordset(QStringLiteral("SELECT * FROM Trasee")).RecordCount(), 3);
    EXPECT_FALSE(bd.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master")).Updatable());

    // The schema changed under a prepared text: it is read with the new column.
    bd.Execute(QStringLiteral("ALTER TABLE Traseu ADD COLUMN Nou INTEGER DEFAULT 7"));
    Recordset dupa = bd.OpenRecordset(sel, {3});
    ASSERT_FALSE(dupa.Eof());
    EXPECT_EQ(dupa.Long(QStringLiteral("Nou")), 7);
    EXPECT_EQ(dupa.Text(QStringLiteral("DenTraseu")), QStringLiteral("C"));
}

// Values come back in the forms the callers read: whole numbers as 64-bit, reals as
// double, text as text, Null as a Null text; the column names as the query gives them.
TEST(BazaDate, ValuesReadBackInTheirStoredForms)
{
    BazaTest t;
    Recordset rs = t.bd().OpenRecordset(
        QStringLiteral("SELECT 5 AS \"Intreg\", 2.5 AS Real, 'x' AS Text, NULL AS Nimic, X'0102' AS Octeti, ? AS Legat, ? AS Gol, "
                       "? AS Zi"),
        {qint64(1) << 40, QVariant(QMetaType::fromType<QString>()), QDate(2026, 1, 2)});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.FieldNames(), (QStringList{"Intreg", "Real", "Text", "Nimic", "Octeti", "Legat", "Gol", "Zi"}));
    EXPECT_EQ(rs.Field(0).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(rs.Field(1).metaType().id(), QMetaType::Double);
    EXPECT_EQ(rs.Field(2).metaType().id(), QMetaType::QString);
    EXPECT_TRUE(rs.Field(3).isNull());
    EXPECT_EQ(rs.Field(3).metaType().id(), QMetaType::QString);
    EXPECT_EQ(rs.Field(4).toByteArray(), QByteArray("\x01\x02"));
    EXPECT_EQ(rs.Long(QStringLiteral("Legat")), qint64(1) << 40);
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Gol")));
    EXPECT_EQ(rs.Text(QStringLiteral("Zi")), QStringLiteral("2026-01-02"));
    // Too few or too many values for the markers is an error, as before.
    EXPECT_THROW(t.bd().Scalar(QStringLiteral("SELECT ? + ?"), {1}), DbEroare);
    EXPECT_THROW(t.bd().Scalar(QStringLiteral("SELECT ?"), {1, 2}), DbEroare);
}

// A forward pass reads each value as the recordset's conversions read it.
TEST(BazaDate, AForwardPassConvertsAsTheRecordsetDoes)
{
    BazaTest t;
    const QString sql = QStringLiteral("SELECT 5, 2.5, 'x', NULL, ' 12 ', 2.50005, '3,25', 1.6 UNION ALL SELECT -7, 0, '', NULL, '', 0, '', -2.5");
    Recordset rs = t.bd().OpenRecordset(sql);
    int randuri = 0;
    t.bd().Parcurge(sql, {}, [&](const RandCitit &r) {
        ASSERT_FALSE(rs.Eof());
        ASSERT_EQ(r.Coloane(), 8);
        for (int i = 0; i < r.Coloane(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.IsNull(i), rs.Field(i).isNull());
            EXPECT_EQ(r.Long(i), VarLong(rs.Field(i)));
            EXPECT_EQ(r.Double(i), VarDouble(rs.Field(i)));
            EXPECT_EQ(r.Text(i), VarText(rs.Field(i)));
            EXPECT_EQ(r.Cur(i), VarCurrency(rs.Field(i)));
            EXPECT_EQ(r.Field(i), rs.Field(i));
        }
        rs.MoveNext();
        ++randuri;
    });
    EXPECT_EQ(randuri, 2);
    EXPECT_TRUE(rs.Eof());
    // A flag reads as VarBool reads it: a real below 1, "True", a number in text.
    const QString flaguri = QStringLiteral("SELECT 0.4, 'True', ' 2 ', 'x', NULL, 0, -1");
    Recordset fl = t.bd().OpenRecordset(flaguri);
    t.bd().Parcurge(flaguri, {}, [&](const RandCitit &r) {
        for (int i = 0; i < r.Coloane(); ++i) EXPECT_EQ(r.Bool(i), VarBool(fl.Field(i))) << i;
    });
    // An error inside the callback leaves the statement ready for the next pass.
    EXPECT_THROW(t.bd().Parcurge(sql, {}, [](const RandCitit &) { throw DbEroare(1, QStringLiteral("x")); }), DbEroare);
    randuri = 0;
    t.bd().Parcurge(sql, {}, [&](const RandCitit &) { ++randuri; });
    EXPECT_EQ(randuri, 2);
}

// A load's read transaction sees one state, ends by itself, and keeps what a save
// inside it confirmed; inside a save's transaction it does nothing.
TEST(BazaDate, AReadTransactionEndsWithItsBlockAndKeepsASaveInsideIt)
{
    BazaTest t;
    {
        TranzactieCitire citire(t.bd());
        EXPECT_EQ(t.bd().TransactionDepth(), 1);
        Tranzactie tr(t.bd());
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1, 'A')"));
        tr.Confirma();
    }
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 1);
    {
        Tranzactie tr(t.bd());
        {
            TranzactieCitire citire(t.bd());
            EXPECT_EQ(t.bd().TransactionDepth(), 1);
        }
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (2, 'B')"));
        // left without Confirma: the save rolls back whole
    }
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 1);
    // Left by an exception, it ends all the same.
    try {
        TranzactieCitire citire(t.bd());
        throw DbEroare(1, QStringLiteral("x"));
    } catch (const DbEroare &) {
    }
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
    Tranzactie tr(t.bd());
    tr.Confirma();
}
