// Archiving of old rows: which rows move, that live and archive tables add up to
// what was there, archive tables made when missing, and a failure part-way that
// leaves the database as it was.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "mainwindow/Arhivare.h"
#include "mainwindow/frmArhivare.h"
#include "platform/Calendar.h"
#include "foundation/StocPublicatii.h"
#include "support/StocVerificat.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ArhivareTest : public ::testing::Test {
protected:
    ArhivareTest()
    {
        Globale::Reseteaza();
        // Return lines: key, returned, return date.
        Retur(1, 1, QStringLiteral("2024-01-15"));
        Retur(2, 1, QStringLiteral("2024-01-31")); // on the date itself
        Retur(3, 1, QStringLiteral("2024-02-01")); // a day after
        Retur(4, 0, QStringLiteral("2024-01-10")); // not returned
        Retur(5, 0, QVariant());                   // not operated: no date
        Retur(6, 1, QVariant());
        // Distribution lines 1..7 and the links of the return lines to them.
        for (int id = 1; id <= 7; ++id)
            t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, "
                                          "Data, Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID, DataRetur) "
                                          "VALUES (?, 1, 10, ?, 'b', 4, 9, '2024-01-05', ?, 2.5, 9, 12.5, 100, 1, NULL)"),
                           {id, 100 + id, 10 * id});
        const int legaturi[][2] = {{1, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
        for (const auto &l : legaturi)
            t.bd().Execute(QStringLiteral("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)"), {l[0], l[1]});
        // Stock entries.
        const QVariant date[] = {QStringLiteral("2023-12-31"), QStringLiteral("2024-01-31"), QStringLiteral("2024-02-01"), QVariant()};
        int id = 1;
        for (const QVariant &d : date)
            t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, "
                                          "Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) "
                                          "VALUES (?, 1, 10, 5, '', 2, ?, 3.25, 40, 9, 20, 100)"),
                           {id++, d});
    }

    void Retur(qint64 id, int returnat, const QVariant &data)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, "
                                      "CantitateRetur, Returnat, DataRetur) VALUES (?, 1, 10, 5, '', 4, '2024-01-02', 3, ?, ?)"),
                       {id, returnat, data});
    }

    // Every row of a table as text, sorted: a table's whole content, compared as a set.
    QStringList Continut(const QString &tabela)
    {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(tabela));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Field(i);
                r << (v.isNull() ? QStringLiteral("<null>") : VarText(v));
            }
            l << r.join(u'|');
        }
        l.sort();
        return l;
    }
    QStringList Chei(const QString &tabela, const QString &cheie)
    {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(cheie, tabela));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(cheie);
        return l;
    }
    QStringList Legaturi(const QString &tabela)
    {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT ReturID, ID FROM %1 ORDER BY ReturID, ID").arg(tabela));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("ReturID")) + u'-' + rs.Text(QStringLiteral("ID"));
        return l;
    }
    // The whole of every table the archiving touches.
    std::map<QString, QStringList> Tot()
    {
        std::map<QString, QStringList> m;
        for (const QString &tab : Arhivare::TabeleArhivate()) {
            m[tab] = Continut(tab);
            const QString a = Arhivare::NumeArhiva(tab);
            m[a] = t.bd().TableExists(a) ? Continut(a) : QStringList{QStringLiteral("<lipsa>")};
        }
        return m;
    }

    BazaTest t;
    DialoguriScriptate d;
};

const QStringList kTabeleCuRanduri{QStringLiteral("RetPublic"), QStringLiteral("ReturIesiri"), QStringLiteral("PunctPublicatie"),
                                   QStringLiteral("DetaliiPublicatie")};

} // namespace

TEST_F(ArhivareTest, ReturnedLinesAndOldStockMoveWithTheirValues)
{
    const auto inainte = Tot();
    frmArhivare f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Arhivare"));
    EXPECT_TRUE(f.chkRetur->isChecked());
    EXPECT_EQ(f.Data1->Data(), QDate::currentDate());
    f.Data1->SetData(QDate(2024, 1, 31));
    f.cmdArhivare->click();

    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Finalizat RetPublic"), QStringLiteral("Finalizat ReturIesiri"),
                                            QStringLiteral("Finalizat PunctPublicatie"), QStringLiteral("Finalizat DetaliiPublicatie"),
                                            QStringLiteral("Arhivare efectuata cu succes!")}));
    EXPECT_EQ(d.NivelClepsidra, 0);

    EXPECT_EQ(Legaturi(QStringLiteral("RetPublicArhiva")), (QStringList{"1-1", "1-2", "2-2"}));
    EXPECT_EQ(Legaturi(QStringLiteral("RetPublic")), (QStringList{"3-3", "4-4", "5-5", "6-6"}));
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiriArhiva"), QStringLiteral("ReturID")), (QStringList{"1", "2"}));
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")), (QStringList{"3", "4", "5", "6"}));
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("ID")), (QStringList{"1", "2"}));
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), (QStringList{"1", "2"}));
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")), (QStringList{"3", "4"}));

    // Live plus archive is what was there, every value unchanged; the other
    // archive tables stay empty.
    const auto dupa = Tot();
    for (const QString &tab : kTabeleCuRanduri) {
        QStringList impreuna = dupa.at(tab) + dupa.at(Arhivare::NumeArhiva(tab));
        impreuna.sort();
        EXPECT_EQ(impreuna, inainte.at(tab)) << tab.toStdString();
    }
    for (const char *gol : {"ReceptiiArhiva", "ActeIesiriArhiva", "ActeIntrariArhiva", "DesfasuratoareArhiva"})
        EXPECT_TRUE(dupa.at(QString::fromLatin1(gol)).isEmpty()) << gol;

    // A second run with the same date and choice finds nothing more.
    d.Mesaje.clear();
    f.cmdArhivare->click();
    EXPECT_EQ(Tot(), dupa);
    EXPECT_EQ(d.Mesaje.size(), 5u);
}

TEST_F(ArhivareTest, TheMovedRowsLeaveTheStoredStock)
{
    StocPublicatii::Reconstruieste(t.bd()); // the fixture's rows, written without a save
    const StocPublicatii::Miscari inainte = StocPublicatii::CitesteStocat(t.bd());
    Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_TRUE(StocLaZi(t.bd()));
    EXPECT_NE(StocPublicatii::Diferente(StocPublicatii::CitesteStocat(t.bd()), inainte), 0);
}

TEST_F(ArhivareTest, NotReturnedChoiceMovesTheOtherLines)
{
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), false);
    EXPECT_EQ(r.ReturIesiri, 1);
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiriArhiva"), QStringLiteral("ReturID")), QStringList{"4"});
    EXPECT_EQ(Legaturi(QStringLiteral("RetPublicArhiva")), QStringList{"4-4"});
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("ID")), QStringList{"4"});
    // A line without a return date is never archived, whatever the choice.
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")), (QStringList{"1", "2", "3", "5", "6"}));
    EXPECT_EQ(r.DetaliiPublicatie, 2);
}

TEST_F(ArhivareTest, MissingArchiveTablesAreCreatedLikeTheirWorkingTables)
{
    for (const QString &tab : Arhivare::TabeleArhivate())
        t.bd().Execute(QStringLiteral("DROP TABLE %1").arg(Arhivare::NumeArhiva(tab)));
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(r.TabeleCreate.size(), 8);
    for (const QString &tab : Arhivare::TabeleArhivate()) {
        const QString a = Arhivare::NumeArhiva(tab);
        ASSERT_TRUE(t.bd().TableExists(a)) << a.toStdString();
        auto tipuri = [this](const QString &x) {
            QStringList l;
            Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info('%1') ORDER BY cid").arg(x));
            for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("name")) + u' ' + rs.Text(QStringLiteral("type"));
            return l;
        };
        EXPECT_EQ(tipuri(a), tipuri(tab)) << a.toStdString();
        // No key: a repeated key is accepted.
        EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('%1')").arg(a))), 0);
    }
    EXPECT_EQ(r.RetPublic, 3);
    EXPECT_EQ(r.PunctPublicatie, 2);
    EXPECT_EQ(Continut(QStringLiteral("ReceptiiArhiva")), QStringList());
}

TEST_F(ArhivareTest, AnArchiveLackingAColumnGetsItAndKeepsEveryValue)
{
    t.bd().Execute(QStringLiteral("DROP TABLE ReturIesiriArhiva"));
    t.bd().Execute(QStringLiteral("CREATE TABLE ReturIesiriArhiva (ReturID INTEGER, Returnat INTEGER, DataRetur DATE)"));
    t.bd().Execute(QStringLiteral("INSERT INTO ReturIesiriArhiva VALUES (90, 1, '2020-01-01')"));
    const QStringList inainte = Continut(QStringLiteral("ReturIesiri"));
    Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(t.bd().Columns(QStringLiteral("ReturIesiriArhiva")).size(), t.bd().Columns(QStringLiteral("ReturIesiri")).size());
    const QVariant cantitate = t.bd().Scalar(QStringLiteral("SELECT CantitateRetur FROM ReturIesiriArhiva WHERE ReturID = 2"));
    EXPECT_EQ(VarLong(cantitate), 3);
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiriArhiva"), QStringLiteral("ReturID")), (QStringList{"1", "2", "90"}));
    EXPECT_EQ(Continut(QStringLiteral("ReturIesiri")).size() + 2, inainte.size());
}

TEST_F(ArhivareTest, AFailurePartWayLeavesTheDatabaseAsItWas)
{
    // The last copy fails, after the return lines and links have moved.
    t.bd().Execute(QStringLiteral("CREATE TRIGGER opreste BEFORE INSERT ON DetaliiPublicatieArhiva "
                                  "BEGIN SELECT RAISE(ABORT, 'arhiva refuzata'); END"));
    // Two archive tables missing too: their creation is undone as well.
    t.bd().Execute(QStringLiteral("DROP TABLE RetPublicArhiva"));
    t.bd().Execute(QStringLiteral("DROP TABLE ReceptiiArhiva"));
    const auto inainte = Tot();

    frmArhivare f;
    f.Data1->SetData(QDate(2024, 1, 31));
    f.cmdArhivare->click();
    const QStringList mesaje = d.TexteMesaje();
    ASSERT_FALSE(mesaje.isEmpty());
    EXPECT_TRUE(mesaje.last().contains(QStringLiteral("arhiva refuzata"))) << mesaje.last().toStdString();
    EXPECT_TRUE(mesaje.last().contains(QStringLiteral("Arhivarea nu a fost efectuata")));
    EXPECT_FALSE(mesaje.contains(QStringLiteral("Arhivare efectuata cu succes!")));
    EXPECT_EQ(d.NivelClepsidra, 0);
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
    EXPECT_EQ(Tot(), inainte);

    // With the fault gone, the run goes through.
    t.bd().Execute(QStringLiteral("DROP TRIGGER opreste"));
    Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), (QStringList{"1", "2"}));
}

TEST_F(ArhivareTest, AReusedDistributionLineKeyStaysLive)
{
    Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    // A new sheet line takes key 2 again (keys are the largest plus one, so a key
    // comes back once the highest lines have left) and has no return; a later run
    // must leave it where it is.
    t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, PunctID, Data, Cantitate) "
                                  "VALUES (2, 8, 11, 4, '2024-03-01', 5)"));
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 2, 29), true);
    // Return line 3 (returned 1 February) moves with its link and line 3.
    EXPECT_EQ(r.PunctPublicatie, 1);
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), (QStringList{"2", "4", "5", "6", "7"}));
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("ID")), (QStringList{"1", "2", "3"}));
}

namespace {

// Notes, for every message, whether a transaction was open and what the archive held.
class DialoguriCuStare : public DialoguriScriptate {
public:
    explicit DialoguriCuStare(BazaDate &bd) : m_bd(bd) {}
    struct Stare {
        QString text;
        int tranzactii;
        qint64 arhivate;
    };
    std::vector<Stare> Stari;
    int MsgBox(const QString &text, int butoane, const QString &titlu) override
    {
        // Read through a second connection: only what was committed is seen there.
        qint64 arhivate = -1;
        try {
            auto alta = BazaDate::Deschide(m_bd.Cale());
            arhivate = VarLong(alta->Scalar(QStringLiteral("SELECT count(*) FROM DetaliiPublicatieArhiva")));
        } catch (const DbEroare &) {
        }
        Stari.push_back({text, m_bd.TransactionDepth(), arhivate});
        return DialoguriScriptate::MsgBox(text, butoane, titlu);
    }

private:
    BazaDate &m_bd;
};

} // namespace

TEST_F(ArhivareTest, FinishedMessagesComeAfterTheCommit)
{
    {
        DialoguriCuStare dlg(t.bd());
        frmArhivare f;
        f.Data1->SetData(QDate(2024, 1, 31));
        f.cmdArhivare->click();
        ASSERT_EQ(dlg.Stari.size(), 5u) << dlg.TexteMesaje().join(u'|').toStdString();
        for (const auto &s : dlg.Stari) {
            EXPECT_EQ(s.tranzactii, 0) << s.text.toStdString();
            EXPECT_EQ(s.arhivate, 2) << s.text.toStdString(); // every step already committed
        }
        EXPECT_EQ(dlg.Stari[0].text, QStringLiteral("Finalizat RetPublic"));
        EXPECT_EQ(dlg.Stari[4].text, QStringLiteral("Arhivare efectuata cu succes!"));
    }
    // A run undone by its last step reports no step as finished.
    t.bd().Execute(QStringLiteral("CREATE TRIGGER opreste BEFORE INSERT ON DetaliiPublicatieArhiva "
                                  "BEGIN SELECT RAISE(ABORT, 'arhiva refuzata'); END"));
    DialoguriCuStare dlg(t.bd());
    frmArhivare f;
    f.Data1->SetData(QDate(2024, 2, 28));
    f.cmdArhivare->click();
    ASSERT_EQ(dlg.Stari.size(), 1u) << dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(dlg.Stari[0].text.contains(QStringLiteral("Arhivarea nu a fost efectuata")));
    EXPECT_EQ(dlg.Stari[0].tranzactii, 0);
}
