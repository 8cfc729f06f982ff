// Commission boxes of the distribution sheet: what they show for a cell, the check
// that asks for a missing client template, and the save of a typed value. The rules
// take the cell as the window reads it from its grid and show nothing themselves; the
// prompt for a missing template is the window's side (distribution/CeluleFoaieGrid.h).
#include "distribution/CeluleFoaieGrid.h"
#include "distribution/ComisionDesfasurator.h"
#include "distribution/RandDesfasurator.h"
#include "foundation/Globale.h"
#include "platform/Grid.h"
#include "publications/SablonCote.h"
#include "publications/frmComision.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Desfasurator;

namespace {

// Drives the commission rules over a one-row sheet grid backed by a test database. Celula turns a
// grid position into the CelulaComision that one set of overloads takes and answers with a struct,
// while the overloads given the grid itself also go through the scripted dialogs in d. The tests
// share the grid's three points, which differ in kind, so LeftCell, LeftCell + 1 and LeftCell + 2
// pick kinds 1, 3 and 5 throughout. Each test starts with no SablonCote row, and what a check or a
// save answers depends on the rows written before it.
class ComisionDesfasuratorTest : public ::testing::Test {
protected:
    ComisionDesfasuratorTest()
    {
        Globale::Reseteaza();
        Exec("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Traseu 1', 1)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)");
        Punct(11, 1);  // own point: no commission
        Punct(12, 3);  // client
        Punct(13, 5);  // client with commission, not kind 3
        // The last row is TopCell, the only one holding a publication. Row 1 keeps the point keys
        // and row 2 their names, which the messages quote, as in "Punct 13 nu este client".
        g.SetRanduri(TopCell + 1);
        g.SetColoane(3 + 12);
        for (int i = 0; i < 3; ++i) {
            g.SetText(1, LeftCell + i, QString::number(11 + i));
            g.SetText(2, LeftCell + i, QStringLiteral("Punct %1").arg(11 + i));
        }
        g.SetText(TopCell, ColPublicatieID, QStringLiteral("1"));
        g.SetText(TopCell, ColPublicatie, QStringLiteral("Gazeta"));
    }
    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    void Punct(int id, int tip)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (?,?,?,1,?,?)"),
                     {id, QStringLiteral("P%1").arg(id), QStringLiteral("Punct %1").arg(id), id, tip});
    }
    // Counts the client's templates for publication 1, so a test can tell a refused save (0) from
    // one that created its row (1).
    int Sabloane(int punct) { return SablonCote::Numara(bd(), SablonCote::Proprietar::Client, punct, 1); }
    CelulaComision Celula(int r, int c) const { return CelulaComisionDinGrid(g, r, c); }

    BazaTest t;
    DialoguriScriptate d;
    Grid g;
};

TEST_F(ComisionDesfasuratorTest, TheBoxesShowTheClientsTemplate)
{
    EXPECT_FALSE(AfiseazaComision(bd(), Celula(TopCell, LeftCell)).Texte);       // no commission kind
    EXPECT_FALSE(AfiseazaComision(bd(), Celula(TopCell, LeftCell + 1)).Texte);   // no template
    SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, 1, 20, 50);
    AfisareComision x = AfiseazaComision(bd(), Celula(TopCell, LeftCell + 1));
    ASSERT_TRUE(x.Texte);
    EXPECT_EQ(x.Texte->Comision, QStringLiteral("20"));
    EXPECT_EQ(x.Texte->CotaRetur, QStringLiteral("50"));
    EXPECT_TRUE(x.Mesaj.isEmpty());
    // Two templates: the error, and the last one read is shown.
    const QString maiMulte = QStringLiteral("EROARE QUOR. Nu este permisa existenta mai multor comisioane");
    // Plain SQL adds a second row for the same client and publication, FurnizorID 0 marking it as
    // a client's. The check then refuses without setting CereSablon, because one more template
    // would not resolve the duplicate.
    Exec("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, 12, 1, 15, 40)");
    x = AfiseazaComision(bd(), Celula(TopCell, LeftCell + 1));
    ASSERT_TRUE(x.Texte);
    EXPECT_EQ(x.Texte->Comision, QStringLiteral("15"));
    EXPECT_EQ(x.Mesaj, maiMulte);
    const VerificareComision v = VerificaComision(bd(), Celula(TopCell, LeftCell + 1));
    EXPECT_FALSE(v.Permisa);
    EXPECT_FALSE(v.CereSablon);
    EXPECT_EQ(v.Mesaj, maiMulte);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(ComisionDesfasuratorTest, AClientCellWithoutTemplateAsksForItAndCancelKeepsTheCursor)
{
    const VerificareComision v = VerificaComision(bd(), Celula(TopCell, LeftCell + 1));
    EXPECT_FALSE(v.Permisa);
    EXPECT_TRUE(v.CereSablon);
    EXPECT_TRUE(d.Mesaje.empty());

    // The window's side: the message, then the prompt.
    bool ok = true;
    EXPECT_TRUE(VerificaComision(bd(), g, TopCell, LeftCell, ok));  // no commission kind
    // No modal action is scripted yet, so the prompt closes with nothing stored and both the
    // result and ok are false.
    EXPECT_FALSE(VerificaComision(bd(), g, TopCell, LeftCell + 1, ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Clientul Punct 12 nu are definit comisionul pentru publicatia Gazeta.")});
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmComision")});

    // Queued before the call because the prompt runs inside VerificaComision. Box 0 is the
    // commission and box 1 the return quota; once OK has stored them the check passes and exactly
    // one template exists.
    d.ActiuniModale.push_back([](QDialog &w) {
        auto &p = static_cast<frmComision &>(w);
        p.txtComision[0]->setText(QStringLiteral("10"));
        p.txtComision[1]->setText(QStringLiteral("60"));
        p.cmdOK_Click();
    });
    EXPECT_TRUE(VerificaComision(bd(), g, TopCell, LeftCell + 1, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Sabloane(12), 1);
}

TEST_F(ComisionDesfasuratorTest, EnterInABoxStoresTheValueForAClientCellOnly)
{
    struct Caz { int r, c; const char *text; const char *mesaj; };
    // Each case fails a different condition: a row without a publication, a column that is no
    // point, a point of kind 5, and a value just above 100. The texts are compared whole,
    // including the stray quote that ends the second.
    const Caz refuzate[] = {
        {3, LeftCell + 1, "5", "Pentru salvare comisioane si cote de retur trebuie sa fie selectat un rand valid, care sa contina o publicatie!"},
        {TopCell, ColPublicatie, "5",
         "Pentru salvare comisioane si cote de retur trebuie sa fie selectata o coloana valida, care sa contina furnizorul sau un client!\""},
        {TopCell, LeftCell + 2, "5", "Punct 13 nu este client, deci nu are comision"},
        {TopCell, LeftCell + 1, "101", "Valoarea comisionului si a cotei de retur trebuie sa fie cuprinsa intre 0 si 100"},
    };
    for (const Caz &k : refuzate) {
        const SalvareComision s = SalveazaComision(bd(), Celula(k.r, k.c), 1, QString::fromLatin1(k.text));
        EXPECT_FALSE(s.Salvat) << k.mesaj;
        EXPECT_EQ(s.Refuz, QString::fromLatin1(k.mesaj));
    }
    EXPECT_TRUE(d.Mesaje.empty());
    // Even the refusals with an in-range "5" must leave no row behind, so the sum over both
    // clients stays 0.
    EXPECT_EQ(Sabloane(12) + Sabloane(13), 0);

    // An empty commission box stores 0; the quota keeps its own value.
    EXPECT_TRUE(SalveazaComision(bd(), Celula(TopCell, LeftCell + 1), 1, QStringLiteral("40")).Salvat);
    // The first save, of quota 40, created the template; this one must change that same row.
    // GasestePrimul then finds commission 0 beside quota 40, and the -1 fallbacks would expose a
    // value left null.
    EXPECT_TRUE(SalveazaComision(bd(), Celula(TopCell, LeftCell + 1), 0, QString()).Salvat);
    // The window's side shows a refusal.
    EXPECT_FALSE(SalveazaComision(bd(), g, TopCell, LeftCell + 2, 1, QStringLiteral("5")));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Punct 13 nu este client, deci nu are comision")});
    const auto s = SablonCote::GasestePrimul(bd(), SablonCote::Proprietar::Client, 12, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Comision.value_or(-1), 0);
    EXPECT_EQ(s->CotaRetur.value_or(-1), 40);
}

} // namespace
