// Archiving of old rows: which rows move, that live and archive tables add up to
// what was there, archive tables made when missing, and a failure part-way that
// leaves the database as it was.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "foundation/CuArhiva.h"
#include "mainwindow/Arhivare.h"
#include "mainwindow/frmArhivare.h"
#include "platform/Calendar.h"
#include "foundation/StocPublicatii.h"
#include "support/StocVerificat.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "documents/FereastraMesaje.h"
#include "documents/FacturaSalvata.h"
#include "documents/SablonText.h"
#include "documents/SumeFactura.h"
#include "documents/ActHtml.h"
#include "documents/AvizText.h"
#include "documents/frmListaActe.h"
#include "finance/FisaLunara.h"
#include "finance/TotaluriLunare.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "platform/ListView.h"
#include "receiving/SalvareNIR.h"
#include "receiving/frmNIR.h"
#include "returns/ActRetur.h"
#include "returns/CerereRetur.h"
#include "returns/CopiiRetur.h"
#include "returns/FacturaRetur.h"
#include "returns/OperareRetur.h"
#include "returns/ReturGrid.h"
#include "returns/ReturComun.h"
#include "platform/Grid.h"

#include <QLineEdit>

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Issues 1 to 9 of "Gazeta" (a kind taking part in returns), each closed or kept open
// up to 31 January by one thing; the receipt line, delivery line and return line of
// issue n all have the key n.
class ArhivareTest : public ::testing::Test {
protected:
    ArhivareTest()
    {
        Globale::Reseteaza();
        Executa("UPDATE TipPublicatii SET PrelRetur = 1 WHERE TipID = 1");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES (10, 'Gazeta', 1, 9, 2)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (4, 'P4', 'P4', 1, 1, 1)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (5, 'C5', 'C5', 1, 2, 3)");
        Executa("INSERT INTO ActeIesiri (ActID, PunctID, Facturat) VALUES (9, 4, 0), (50, 5, 0), (60, 5, 1)");
        // 1: returned on the 15th and sent back: closed. (The return written before the
        // delivery, so that no statement leaves the stock short of the copies sent back.)
        Primire(1, "2024-01-02", 3);
        Retur(1, 4, 1, "2024-01-15", 3);
        Livrare(1, 4, 9);
        // 2: a request not yet operated.
        Primire(2, "2024-01-02");
        Livrare(2, 4, 9);
        Retur(2, 4, 0, QVariant(), 0);
        // 3: returned, not yet sent back.
        Primire(3, "2024-01-02");
        Livrare(3, 4, 9);
        Retur(3, 4, 1, "2024-01-15", 3);
        // 4: returned and sent back after the date.
        Primire(4, "2024-01-02", 3);
        Retur(4, 4, 1, "2024-02-01", 3);
        Livrare(4, 4, 9);
        // 5: a client's note not yet invoiced; 6: the same note invoiced.
        Primire(5, "2024-01-02");
        Livrare(5, 5, 50);
        Retur(5, 5, 1, "2024-01-15", 0);
        Primire(6, "2024-01-02");
        Livrare(6, 5, 60);
        Retur(6, 5, 1, "2024-01-15", 0);
        // 7: received before the date, never given out: its copies are still to send;
        // 8: received after it and sent back whole; 10: received before it and sent
        // back whole: closed.
        Primire(7, "2023-12-31");
        Primire(8, "2024-02-01", 10);
        Primire(10, "2023-12-31", 10);
        // 9: given out, not yet called back.
        Primire(9, "2024-01-02");
        Livrare(9, 4, 9, false);
    }

    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }
    // The receipt line of issue `nr`: 10 copies, as many as a delivery gives out, with
    // the copies sent back to the supplier.
    void Primire(int nr, const char *data, int trimise = 0)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, "
                "TVA, Comision, CotaRetur, Returnat, DataRetur, CantitateReturSuma) "
                "VALUES (?, 1, 10, ?, '', 2, ?, 3.25, 10, 9, 20, 100, ?, ?, ?)",
                {nr, nr, QString::fromLatin1(data), trimise ? 1 : 0, trimise ? QVariant(QStringLiteral("2024-01-20")) : QVariant(),
                 trimise ? QVariant(trimise) : QVariant()});
    }
    void Livrare(int nr, int punct, int act, bool cerut = true)
    {
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
                "Comision, CotaRetur, MagazieID, CerutLaRetur) VALUES (?, 1, 10, ?, '', ?, ?, '2024-01-05', 10, 2.5, 9, 12.5, 100, 1, ?)",
                {nr, nr, punct, act, cerut ? 1 : 0});
    }
    // The return line of issue `nr` and its link to the issue's delivery line.
    void Retur(int nr, int punct, int returnat, const QVariant &data, int cantitate)
    {
        Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, Returnat, "
                "DataRetur) VALUES (?, 1, 10, ?, '', ?, '2024-01-10', ?, ?, ?)",
                {nr, nr, punct, cantitate, returnat, data});
        Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {nr, nr});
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
            const QString a = CuArhiva::NumeArhiva(tab);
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

TEST_F(ArhivareTest, ClosedIssuesMoveWholeWithTheirValues)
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

    // Issue 1 (returned and sent back), 6 (its note invoiced) and 10 (sent back whole)
    // are closed; every other one keeps all its rows.
    EXPECT_EQ(Legaturi(QStringLiteral("RetPublicArhiva")), (QStringList{"1-1", "6-6"}));
    EXPECT_EQ(Legaturi(QStringLiteral("RetPublic")), (QStringList{"2-2", "3-3", "4-4", "5-5"}));
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiriArhiva"), QStringLiteral("ReturID")), (QStringList{"1", "6"}));
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")), (QStringList{"2", "3", "4", "5"}));
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("ID")), (QStringList{"1", "6"}));
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), (QStringList{"2", "3", "4", "5", "9"}));
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), (QStringList{"1", "6", "10"}));
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID")),
              (QStringList{"2", "3", "4", "5", "7", "8", "9"}));

    // Live plus archive is what was there, every value unchanged; the other
    // archive tables stay empty.
    const auto dupa = Tot();
    for (const QString &tab : kTabeleCuRanduri) {
        QStringList impreuna = dupa.at(tab) + dupa.at(CuArhiva::NumeArhiva(tab));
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

    // Once the returned copies of issue 3 went back to the supplier, it closes too.
    Executa("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = '2024-01-20', CantitateReturSuma = 3 WHERE IntrariID = 3");
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(r.ReturIesiri, 1);
    EXPECT_EQ(r.PunctPublicatie, 1);
    EXPECT_EQ(r.DetaliiPublicatie, 1);
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")), (QStringList{"2", "4", "5"}));
}

// The stored stock loses what moved and nothing else: an issue sent back under the
// older scheme (a ReturIntrari row) moves with that row, leaving no negative stock, and
// its copies still count as sent back; copies never given out stay in stock.
TEST_F(ArhivareTest, TheMovedRowsLeaveTheStoredStock)
{
    // Issue 3's returned copies went back as an older return to the supplier.
    Executa("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, FurnizorID, DataCerere, CantitateRetur, Comision) "
            "VALUES (10, 3, '', 2, '2024-01-20', 3, 20)");
    StocPublicatii::Reconstruieste(t.bd()); // the fixture's rows, written without a save
    const StocPublicatii::Miscari inainte = StocPublicatii::CitesteStocat(t.bd());
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(r.ReturIntrari, 1);
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), (QStringList{"1", "3", "6", "10"}));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ReturIntrari"))), 0);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT SUM(CantitateRetur) FROM ReturIntrariArhiva WHERE Nr = 3"))), 3);
    EXPECT_TRUE(StocLaZi(t.bd()));
    EXPECT_NE(StocPublicatii::Diferente(StocPublicatii::CitesteStocat(t.bd()), inainte), 0);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM StocPublicatii WHERE Stoc < 0"))), 0);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE Nr = 7"))), 10);
    const CopiiRetur::Copii c = CopiiRetur::CopiiEditie(t.bd(), 10, 3, QString());
    EXPECT_EQ(c.Returnate, 3);
    EXPECT_EQ(c.Trimise, 3);
}

TEST_F(ArhivareTest, NotReturnedChoiceMovesOnlyIssuesWithoutReturns)
{
    // A return line not operated is still open: with "Returnate" not ticked, only a
    // closed issue that has no return line moves.
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), false);
    EXPECT_EQ(r.RetPublic, 0);
    EXPECT_EQ(r.ReturIesiri, 0);
    EXPECT_EQ(r.PunctPublicatie, 0);
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), QStringList{"10"});
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")), (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ArhivareTest, MissingArchiveTablesAreCreatedLikeTheirWorkingTables)
{
    for (const QString &tab : Arhivare::TabeleArhivate())
        t.bd().Execute(QStringLiteral("DROP TABLE %1").arg(CuArhiva::NumeArhiva(tab)));
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    EXPECT_EQ(r.TabeleCreate.size(), 9);
    for (const QString &tab : Arhivare::TabeleArhivate()) {
        const QString a = CuArhiva::NumeArhiva(tab);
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
    EXPECT_EQ(r.RetPublic, 2);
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
    const QVariant cantitate = t.bd().Scalar(QStringLiteral("SELECT CantitateRetur FROM ReturIesiriArhiva WHERE ReturID = 1"));
    EXPECT_EQ(VarLong(cantitate), 3);
    EXPECT_EQ(Chei(QStringLiteral("ReturIesiriArhiva"), QStringLiteral("ReturID")), (QStringList{"1", "6", "90"}));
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
    EXPECT_EQ(Chei(QStringLiteral("DetaliiPublicatieArhiva"), QStringLiteral("IntrariID")), (QStringList{"1", "6", "10"}));
}

TEST_F(ArhivareTest, AReusedDistributionLineKeyStaysLive)
{
    Arhivare::Arhiveaza(t.bd(), QDate(2024, 1, 31), true);
    // A line of another issue carrying key 1 again (as an older database may hold) and
    // no return; a later run must leave it where it is.
    {
        FisierVechiStocNegativ vechi(t.bd());  // given out, never received: as the older file holds it
        t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate) "
                                      "VALUES (1, 8, 11, 1, '', 4, '2024-03-01', 5)"));
    }
    const auto r = Arhivare::Arhiveaza(t.bd(), QDate(2024, 2, 29), true);
    // Issue 4 (returned and sent back on 1 February) closes, and issue 8 (received then
    // and sent back whole).
    EXPECT_EQ(r.PunctPublicatie, 1);
    EXPECT_EQ(r.DetaliiPublicatie, 2);
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), (QStringList{"1", "2", "3", "5", "9"}));
    EXPECT_EQ(Chei(QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("ID")), (QStringList{"1", "4", "6"}));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT PublicatieID FROM PunctPublicatie WHERE ID = 1"))), 11);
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
            EXPECT_EQ(s.arhivate, 3) << s.text.toStdString(); // every step already committed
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

// ---------------------------------------------------------------------------
// Archiving amid the returns: each sequence as the clerk runs it (deliveries, a
// request, the point's return, the return to the supplier, "Arhivare"), then what
// the working tables still answer.

namespace {

class ArhivareReturTest : public ReturFixture {
protected:
    ArhivareReturTest()
    {
        Executa("UPDATE TipPublicatii SET PrelRetur = 1, AfisDenRetur = 0 WHERE TipID = 1");
        Furnizor(1, QStringLiteral("Furnizor"));
        Punct(1, QStringLiteral("P1"), 1, 1);
        Punct(3, QStringLiteral("C3"), 3, 3); // a client invoiced from its notes
        Punct(9, QStringLiteral("Depozit"), 9, 2);
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES (1, 'Gazeta', 1, 5, 1)");
        // The supplier's commission is known, so its return opens without asking for it.
        Executa("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) "
                "VALUES (1, 1, '2020-01-01', '2100-01-01', 0)");
    }
    static QDate Zi(int zi) { return QDate(2026, 3, zi); }
    void Executa(const char *sql, const QVariantList &p = {}) { bd().Execute(QString::fromUtf8(sql), p); }
    qint64 Numar(const char *sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(QString::fromUtf8(sql), p)); }

    // Gazeta 123 received at 2.50, as the estimated receipt writes it.
    void Primire(int id, const QDate &data, int cantitate = 100)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, TVA, "
                "Comision, CotaRetur) VALUES (?, 1, 1, 123, '', 1, ?, 2.5, ?, 5, 0, 100)",
                {id, data, cantitate});
    }
    // Copies of it given to a point under its note, as the sheet writes them.
    void Livrare(int id, int punct, const QDate &data, int cantitate, int act)
    {
        Executa("INSERT OR IGNORE INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID) "
                "VALUES (?, 'A', ?, 1, ?, ?, 3)",
                {act, act, punct, data});
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
                "Comision, CotaRetur, MagazieID) VALUES (?, 1, 1, 123, '', ?, ?, ?, ?, 2.5, 5, 0, 100, 1)",
                {id, punct, act, data, cantitate});
    }
    // A request of the issue on `data` (the create mode's save, the issue ticked).
    void Cere(const QDate &data)
    {
        CerereRetur::SalveazaCerere(bd(), data, QStringLiteral("R") + QString::number(data.day()),
                                    {CerereRetur::RandCerere{7, 1, QStringLiteral("123"), true}});
    }
    // The point's return of the request of `data` operated with `cantitate` (mode 2).
    void Opereaza(int punct, const QDate &data, int cantitate)
    {
        Grid g;
        g.SetColoane(11);
        g.SetRanduri(7);
        OperareRetur::IncarcaRanduriOperare(bd(), g, punct, data);
        ASSERT_GT(g.Randuri(), 8);
        g.SetText(7, OperareRetur::Coloana::Retur, QString::number(cantitate));
        ASSERT_TRUE(OperareRetur::SalveazaReturPunct(bd(), g, true, data));
    }
    // What the point may still return on its request of `data`, over its lines.
    qint64 Limita(int punct, const QDate &data)
    {
        qint64 l = 0;
        for (const OperareRetur::LinieOperare &x : OperareRetur::LiniiPunct(bd(), punct, data)) l += x.Limita();
        return l;
    }
    // "Generare retur furnizori..." on `data`: every row ticked and saved.
    void Trimite(const QDate &data)
    {
        frmRetur &w = Deschide(ModRetur::GenerareFurnizor, data);
        w.txtDenumire->setText(QStringLiteral("RF"));
        for (int r = frmRetur::PrimulRand; r < w.Grid->Randuri() - frmRetur::RanduriTotal; ++r)
            w.Grid->SetText(r, w.Grid->Coloane() - 1, QStringLiteral("1"));
        w.SalveazaModul();
    }
    qint64 Trimise() { return Numar("SELECT IFNULL(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie WHERE Returnat <> 0"); }
    void Arhiveaza(const QDate &pana)
    {
        frmArhivare a;
        a.Data1->SetData(pana);
        a.cmdArhivare->click();
        ASSERT_EQ(d.Mesaje.empty() ? QString() : d.Mesaje.back().Text, QStringLiteral("Arhivare efectuata cu succes!"));
    }
};

} // namespace

// Issue 10 copies, a request of the 3rd operated with 4, 2 more copies on the 4th and
// a request of the 5th still pending, linked to both deliveries: archiving up to the
// 3rd leaves the pending request its 8 copies.
TEST_F(ArhivareReturTest, APendingRequestKeepsItsCopies)
{
    Primire(1, Zi(1));
    Livrare(1, 1, Zi(1), 10, 1);
    Cere(Zi(3));
    Opereaza(1, Zi(3), 4);
    Livrare(2, 1, Zi(4), 2, 2);
    Cere(Zi(5));
    ASSERT_EQ(Limita(1, Zi(5)), 8);
    Arhiveaza(Zi(3));
    EXPECT_EQ(Limita(1, Zi(5)), 8);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatieArhiva"), 0);
}

// A point gets 4 copies, a request of the 2nd calls them back, it gets 8 more of a
// second receipt on the 3rd, returns all 12 and they go back to the supplier: after
// archiving up to the 2nd, a new request gives it nothing more to return.
TEST_F(ArhivareReturTest, APointThatReturnedEverythingReturnsNoMore)
{
    Primire(1, Zi(1));
    Livrare(1, 1, Zi(1), 4, 1);
    Cere(Zi(2));
    Primire(2, Zi(3));
    Livrare(2, 1, Zi(3), 8, 2);
    Opereaza(1, Zi(2), 12);
    Trimite(Zi(4));
    ASSERT_EQ(Trimise(), 12);
    Arhiveaza(Zi(2));
    Cere(Zi(5));
    EXPECT_EQ(Limita(1, Zi(5)), 0);
    // Working and archived rows together: returned no more than delivered.
    const qint64 livrate = Numar("SELECT (SELECT IFNULL(SUM(Cantitate), 0) FROM PunctPublicatie WHERE PunctID = 1) + "
                                 "(SELECT IFNULL(SUM(Cantitate), 0) FROM PunctPublicatieArhiva WHERE PunctID = 1)");
    const qint64 returnate = Numar("SELECT (SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE PunctID = 1) + "
                                   "(SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIesiriArhiva WHERE PunctID = 1)");
    EXPECT_EQ(livrate, 12);
    EXPECT_EQ(returnate, 12);
}

// Copies returned but not yet sent back keep their receipt line: the return to the
// supplier made after archiving sends them.
TEST_F(ArhivareReturTest, ReturnedCopiesArchivedBeforeSendingAreStillSent)
{
    Primire(1, Zi(1));
    Livrare(1, 1, Zi(1), 10, 1);
    Cere(Zi(2));
    Opereaza(1, Zi(2), 4);
    Arhiveaza(Zi(3));
    d.Mesaje.clear();
    Trimite(Zi(4));
    EXPECT_EQ(Trimise(), 4);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
}

// A client's note not yet invoiced keeps its lines through archiving, so the invoice
// made later has them all; once invoiced, the closed issue moves.
TEST_F(ArhivareReturTest, ANoteStillToBeInvoicedKeepsItsLines)
{
    Primire(1, Zi(1), 10);
    Livrare(1, 3, Zi(1), 10, 7);
    Cere(Zi(2));
    Opereaza(3, Zi(2), 4);
    Trimite(Zi(3));
    ASSERT_EQ(SumeFactura::SumeAviz(bd(), 7, 1).Total, Currency::FromInt(25));
    Arhiveaza(Zi(4));
    EXPECT_EQ(SumeFactura::SumeAviz(bd(), 7, 1).Total, Currency::FromInt(25));
    // The invoice's save: its row, and the note marked.
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (1, 'F', '1', 3, 1, ?)", {Zi(5)});
    Executa("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1 WHERE ActID = 7");
    Arhiveaza(Zi(4));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatieArhiva"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatieArhiva"), 1);
}

// A return already on a return invoice keeps the receipt line that prices it: archiving
// up to a day between the receipt and the return leaves the document's lines their value.
TEST_F(ArhivareReturTest, AnInvoicedReturnKeepsTheReceiptLineThatPricesIt)
{
    Primire(1, Zi(1));
    Livrare(1, 3, Zi(1), 5, 7);
    Cere(Zi(6));
    Opereaza(3, Zi(6), 3);
    // The client's return document, already on a return invoice (such documents come
    // with the data; the return invoice's save marks them).
    Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat, FacturaID) VALUES (4, 'R', 1, ?, 3, 1, 1)", {Zi(6)});
    Executa("UPDATE ReturIesiri SET ActID = 4");
    ASSERT_EQ(FacturaRetur::SumeAct(bd(), 4).Sume.Total, Currency::FromDouble(7.5));
    Arhiveaza(Zi(4));
    EXPECT_EQ(FacturaRetur::SumeAct(bd(), 4).Sume.Total, Currency::FromDouble(7.5));
    EXPECT_EQ(FacturaRetur::SumeAct(bd(), 4).LiniiFaraPret, 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie"), 1);
}

// A receipt line sent back to the supplier closes the copies left on it in the depot: no
// later supplier return reads them. While the copies the point returned are still to
// be sent, the issue stays; once they went back, it moves whole, two copies never given
// out with it, and its stored stock keeps nothing of it.
TEST_F(ArhivareReturTest, ASupplierReturnClosesTheCopiesLeftOnItsLine)
{
    Primire(1, Zi(1), 12);
    Livrare(1, 1, Zi(1), 10, 1);
    Cere(Zi(2));
    Opereaza(1, Zi(2), 10);
    Arhiveaza(Zi(4));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 1);
    Trimite(Zi(3));
    ASSERT_EQ(Trimise(), 10);
    ASSERT_EQ(Numar("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 1 AND Nr = 123"), 2);
    Arhiveaza(Zi(4));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie") + Numar("SELECT COUNT(*) FROM PunctPublicatie") +
                  Numar("SELECT COUNT(*) FROM ReturIesiri") + Numar("SELECT COUNT(*) FROM RetPublic"),
              0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatieArhiva"), 1);
    EXPECT_EQ(Numar("SELECT IFNULL(SUM(Stoc), 0) FROM StocPublicatii WHERE PublicatieID = 1 AND Nr = 123"), 0);
    EXPECT_TRUE(StocLaZi(bd()));
    // What went back stays counted: the points' returns and the copies sent back.
    const CopiiRetur::Copii c = CopiiRetur::CopiiEditie(bd(), 1, 123, QString());
    EXPECT_EQ(c.Returnate, 10);
    EXPECT_EQ(c.Trimise, 10);
}

// A saved invoice and a saved return invoice reprint what they printed when the issue
// behind them is archived whole: the archived lines are read as working ones, priced
// from the archived receipt line.
TEST_F(ArhivareReturTest, SavedInvoicesReprintTheSameAfterArchiving)
{
    Primire(1, Zi(1), 5);
    Livrare(1, 3, Zi(1), 5, 7);
    Cere(Zi(2));
    Opereaza(3, Zi(2), 3);
    Trimite(Zi(3));
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (1, 'F', '1', 3, 1, ?), "
            "(2, 'FR', '2', 3, 2, ?)", {Zi(2), Zi(3)});
    Executa("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1 WHERE ActID = 7");
    Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat, FacturaID) VALUES (4, 'R', 1, ?, 3, 1, 2)", {Zi(2)});
    Executa("UPDATE ReturIesiri SET ActID = 4");
    const QString sablon = QStringLiteral("#TotalT# #TotalTVA# #Total_General# #CotaTVA#") + SablonText::InitRanduri +
                           QStringLiteral("[#Produs# #Valoare# #Val_TVA#]") + SablonText::FinRanduri + SablonText::JetonSubsol;
    auto pagina = [&](qint64 factura, bool retur) {
        QString p = sablon;
        const bool ok = retur ? FacturaRetur::CompleteazaFacturaRetur(bd(), p, factura, QStringLiteral("f.html"), SpunePrinDialog)
                              : FacturaSalvata::CompleteazaFactura(bd(), p, factura, QStringLiteral("f.html"), SpunePrinDialog);
        EXPECT_TRUE(ok);
        return p;
    };
    d.Mesaje.clear();
    const QString factura = pagina(1, false), facturaRetur = pagina(2, true);
    const QStringList mesaje = d.TexteMesaje();  // the pages' own (no driver on the day)
    ASSERT_TRUE(factura.contains(QStringLiteral("Avizul A 7"))) << factura.toStdString();
    ASSERT_TRUE(factura.contains(QStringLiteral("12.50"))) << factura.toStdString();
    ASSERT_TRUE(facturaRetur.contains(QStringLiteral("7.50"))) << facturaRetur.toStdString();
    Arhiveaza(Zi(10));
    ASSERT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie") + Numar("SELECT COUNT(*) FROM ReturIesiri") +
                  Numar("SELECT COUNT(*) FROM DetaliiPublicatie"),
              0);
    d.Mesaje.clear();
    EXPECT_EQ(pagina(1, false), factura);
    EXPECT_EQ(pagina(2, true), facturaRetur);
    EXPECT_EQ(d.TexteMesaje(), mesaje);
}

namespace {

// A month whose one issue closes by its end: supplier 1 delivers 30 copies of Gazeta 123
// at 2.50 on 5 January, own point 1 gets 20 (returns 8 on a request of the 10th),
// client 3 gets 10 on an invoiced note (returns none), the 8 copies go back to the
// supplier on the 12th; the goods-received note is saved, the client pays its 25.00,
// the point 30.00, the firm pays the supplier 55.00.
class ArhivareCifreTest : public ArhivareReturTest {
protected:
    static QDate Ian(int zi) { return QDate(2026, 1, zi); }

    ArhivareCifreTest()
    {
        Executa("INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca, Oras) "
                "VALUES ('Difuzare SRL', 'J1/1/2000', 'RO1', '200', 'RO49AAAA1B31007593840000', 'Banca', 'Cluj')");
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz, AvizRetur) VALUES (1, 'Ana', '2800101123456', 'Str', 1, 1)");
        Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1, 'D1', ?, 1, 1)", {Ian(5)});
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, 3, 1, 0, 100)");
        Primire(1, Ian(5), 30);
        Livrare(1, 1, Ian(5), 20, 1);
        Livrare(2, 3, Ian(5), 10, 2);
        Executa("UPDATE ActeIesiri SET IntocmitorID = 1");
        Cere(Ian(10));
        Opereaza(1, Ian(10), 8);
        Opereaza(3, Ian(10), 0);
        Trimite(Ian(12));
        CerereSalvareNIR nir;
        nir.FurnizorID = 1;
        nir.Data = Ian(5);
        nir.TipActID = VarLong(bd().Scalar(QStringLiteral("SELECT MIN(TipActID) FROM TipActe WHERE Legat = 4")));
        nir.Serie = QStringLiteral("FZ");
        nir.NumarAct = 77;
        nir.Randuri = {{1, 1, true}};
        const RezultatSalvareNIR r = SalveazaNIR(bd(), nir);
        EXPECT_TRUE(r.Salvat);
        NirID = r.NIRID;
        Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (1, 'F', '1', 3, 1, ?)", {Ian(6)});
        Executa("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1 WHERE ActID = 2");
        Executa("INSERT INTO Incasari (PunctID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (3, ?, '', 25, 0, 0), "
                "(1, ?, '', 30, 0, 0)",
                {Ian(20), Ian(20)});
        Executa("INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (1, ?, '', 55, 0, 0)",
                {Ian(20)});
        CopiazaSabloaneDate(Cai::SubBD(QString()));
    }

    qint64 NirID = 0;

    static QString Bani(const Currency &c) { return c.ToString(2); }
    static QString Fisa(const FisaLunara::Fisa &f)
    {
        QStringList l;
        for (size_t i = 0; i < f.Zile.size(); ++i) {
            const FisaLunara::Zi &z = f.Zile[i];
            if (!z.AreMarfa && !z.AreRetur && z.RanduriBani == 0) continue;
            l << QStringLiteral("%1: %2 %3 %4 %5").arg(i + 1).arg(Bani(z.Marfa), Bani(z.Retur), Bani(z.SumaIesita), Bani(z.Sold));
        }
        l << QStringLiteral("marfa %1 retur %2 sold %3").arg(Bani(f.Marfa), Bani(f.Retur), Bani(f.Sold));
        return l.join(u'\n');
    }
    QString Total(int tip)
    {
        QStringList l;
        for (const TotaluriLunare::RandPartener &r : TotaluriLunare::Randuri(bd(), tip, Ian(1), Ian(1).addMonths(1), {}))
            l << TotaluriLunare::CampuriRand(r, Bani);
        return l.join(u'\n');
    }
    AvizText::Punct PunctAviz(int id)
    {
        return AvizText::PunctDin(bd().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {id}));
    }
    static QString Sablon(const char *nume) { return Fisiere::CitesteText(Cai::SubBD(QStringLiteral("Acte/") + QLatin1String(nume))); }
    QString Aviz(int punct, const char *sablon)
    {
        const AvizText::Rezultat r = AvizText::CompleteazaAviz(bd(), Sablon(sablon), Ian(5), PunctAviz(punct), 1, 1,
                                                               QLatin1String(sablon), SpunePrinDialog);
        return r.Produs ? r.Text : QStringLiteral("<nimic>");
    }
    QString ActDeRetur(int punct, quint8 tipForm, const char *sablon)
    {
        const AvizText::Rezultat r = ActRetur::CompleteazaActRetur(bd(), Sablon(sablon), Ian(10), PunctAviz(punct), tipForm, 1,
                                                                   SpunePrinDialog, QLatin1String(sablon));
        return r.Produs ? r.Text : QStringLiteral("<nimic>");
    }
    // The day's HTML page of a point: its lines priced, on the shipped template.
    QString PaginaZilei(int punct, quint8 tip, const char *sablon)
    {
        QString text;
        for (qint32 cota : tip == ActHtml::Factura ? ActHtml::CoteTVA(bd(), punct, Ian(5)) : std::vector<qint32>{0}) {
            const std::vector<ActHtml::Linie> linii = ActHtml::LiniiAct(bd(), punct, Ian(5), tip, cota);
            ActHtml::Context c;
            c.TipAct = tip;
            c.Data = Ian(5);
            c.Serie = QStringLiteral("AH");
            c.Numar = QStringLiteral("1");
            c.PunctID = punct;
            c.CaleSablon = QLatin1String(sablon);
            c.Spune = SpunePrinDialog;
            QString s = Fisiere::CitesteText(Cai::SubProgram(QStringLiteral("Acte/") + QLatin1String(sablon)));
            if (!ActHtml::CompleteazaAct(bd(), s, linii, 0, 33, c)) s = QStringLiteral("<nimic>");
            text += QString::number(cota) + QStringLiteral(" (") + QString::number(linii.size()) + QStringLiteral(" linii): ") + s;
        }
        return text;
    }
    QString FacturaClient()
    {
        QString p = QStringLiteral("#TotalT# #TotalTVA# #Total_General# #CotaTVA#") + SablonText::InitRanduri +
                    QStringLiteral("[#Produs# #Valoare# #Val_TVA#]") + SablonText::FinRanduri + SablonText::JetonSubsol;
        if (!FacturaSalvata::CompleteazaFactura(bd(), p, 1, QStringLiteral("f.html"), SpunePrinDialog)) return QStringLiteral("<nimic>");
        return p;
    }
    // The printed goods-received note, as its window lays it out.
    QString NIR()
    {
        frmNIR w;
        w.TipForm = 1;
        w.NirID = qint32(NirID);
        w.Form_Load();
        QStringList l;
        for (int r = 0; r < w.Grid->Randuri(); ++r) {
            QStringList c;
            for (int k = 0; k < w.Grid->Coloane(); ++k) c << w.Grid->Text(r, k);
            l << c.join(u'|');
        }
        return l.join(u'\n');
    }
    // The documents list of kind `tip` found by the document's number: the documents and
    // the lines of the one shown.
    QString Lista(quint8 tip, const QString &numar)
    {
        frmListaActe w;
        w.Tip = tip;
        w.Form_Load();
        (tip == 1 ? w.txtNrNIR : w.txtNr)->setText(numar);
        w.cmdCauta_Click();
        QStringList l;
        for (ListView *v : {w.lvwActe, w.lvwDetalii})
            for (int i = 0; i < v->Count(); ++i) {
                QStringList c;
                for (int k = 0; k < v->ColumnCount(); ++k) c << v->Item(i).SubItem(k);
                l << c.join(u'|');
            }
        return l.join(u'\n');
    }

    using Document = std::pair<const char *, std::function<QString()>>;
    std::vector<Document> Documente()
    {
        return {
            {"monthly sheet of the client", [&] { return Fisa(FisaLunara::Calculeaza(bd(), false, 3, Ian(1))); }},
            {"monthly sheet of the own point", [&] { return Fisa(FisaLunara::Calculeaza(bd(), false, 1, Ian(1))); }},
            {"monthly sheet of the supplier", [&] { return Fisa(FisaLunara::Calculeaza(bd(), true, 1, Ian(1))); }},
            {"collections summary", [&] { return Total(1); }},
            {"payments summary", [&] { return Total(2); }},
            {"points' summary", [&] { return Total(3); }},
            {"clients' summary", [&] { return Total(4); }},
            {"suppliers' summary", [&] { return Total(5); }},
            {"point's delivery note", [&] { return Aviz(1, "aviz_puncte.txt"); }},
            {"client's delivery note", [&] { return Aviz(3, "aviz_clienti.txt"); }},
            {"point's return note", [&] { return ActDeRetur(1, 2, "retur_puncte.txt"); }},
            {"point's return form", [&] { return ActDeRetur(1, 3, "formular_retur.txt"); }},
            {"day's HTML delivery note", [&] { return PaginaZilei(1, ActHtml::Aviz, "aviz.html"); }},
            {"day's HTML invoice", [&] { return PaginaZilei(3, ActHtml::Factura, "factura.html"); }},
            {"saved invoice", [&] { return FacturaClient(); }},
            {"goods-received note", [&] { return NIR(); }},
            {"documents list, delivery note", [&] { return Lista(2, QStringLiteral("1")); }},
            {"documents list, goods-received note", [&] { return Lista(1, QString::number(VarLong(bd().Scalar(
                                                                          QStringLiteral("SELECT NrNIR FROM Niruri WHERE NIRID = ?"), {NirID})))); }},
        };
    }
};

} // namespace

// Every document, list and statement of the month reads the same the day after
// "Arhivare" as the day before it, and says the same: the issue moved whole (nothing of
// it is left in the working tables), its lines are read from the archive alongside.
TEST_F(ArhivareCifreTest, EveryFigureReadsTheSameAfterArchiving)
{
    // The figures the month is known by.
    ASSERT_EQ(Fisa(FisaLunara::Calculeaza(bd(), false, 3, Ian(1))).section(u'\n', -1),
              QStringLiteral("marfa 25.00 retur 0.00 sold 0.00"));
    ASSERT_EQ(Fisa(FisaLunara::Calculeaza(bd(), false, 1, Ian(1))).section(u'\n', -1),
              QStringLiteral("marfa 50.00 retur 20.00 sold 0.00"));
    ASSERT_EQ(Fisa(FisaLunara::Calculeaza(bd(), true, 1, Ian(1))).section(u'\n', -1),
              QStringLiteral("marfa 75.00 retur 20.00 sold 0.00"));

    std::vector<std::pair<QString, QStringList>> inainte;
    for (const Document &doc : Documente()) {
        d.Mesaje.clear();
        const QString text = doc.second();
        EXPECT_FALSE(text.contains(QStringLiteral("<nimic>")))
            << doc.first << ":\n" << text.toStdString() << "\n" << d.TexteMesaje().join(u'\n').toStdString();
        inainte.push_back({text, d.TexteMesaje()});
    }

    Arhiveaza(Ian(31));
    ASSERT_EQ(Numar("SELECT COUNT(*) FROM DetaliiPublicatie") + Numar("SELECT COUNT(*) FROM PunctPublicatie") +
                  Numar("SELECT COUNT(*) FROM ReturIesiri") + Numar("SELECT COUNT(*) FROM RetPublic"),
              0);

    const std::vector<Document> documente = Documente();
    for (size_t i = 0; i < documente.size(); ++i) {
        d.Mesaje.clear();
        EXPECT_EQ(documente[i].second(), inainte[i].first) << documente[i].first;
        EXPECT_EQ(d.TexteMesaje(), inainte[i].second) << documente[i].first;
    }
}
