// A new firm's first weeks, as its clerk goes through them with the windows the main
// window opens: the first estimated receipt, its distribution sheet, the points'
// returns, the first receipt opened again and a second receipt. On the screen, in the
// panel below the grid and on the previewed page, a row's "Stoc Anterior" is the
// issue's stock before the receipt's lines came in and "Stoc Curent" the stock as it
// stands (returns counted), the stored stock once the receipt is saved.
#include "foundation/BazaDate.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "returns/frmRetur.h"
#include "support/FixturaFerestre.h"
#include "support/TastareGrid.h"
#include "support/TextDesenat.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>
#include <tuple>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kPrimaZi(2026, 12, 19);   // the first receipt and its sheet
const QDate kZiRetur(2026, 12, 22);   // the points' returns
const QDate kADouaZi(2026, 12, 23);   // the second receipt

// What a receipt row shows of its issue's stock, and what the stored stock says.
struct CifreRand {
    QString Anterior, Cantitate, Curent;
    bool operator==(const CifreRand &o) const { return Anterior == o.Anterior && Cantitate == o.Cantitate && Curent == o.Curent; }
};
void PrintTo(const CifreRand &c, std::ostream *os)
{
    *os << c.Anterior.toStdString() << " + " << c.Cantitate.toStdString() << " = " << c.Curent.toStdString();
}

class StocReceptie : public FixturaFerestre {
protected:
    StocReceptie()
    {
        Globale::LatNrAct = 90;
        Globale::LatPret = 60;
        for (const char *sql : {
                 "INSERT INTO DateFirma (Denumire) VALUES ('Firma Noua SRL')",
                 "INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)",
                 "INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (1, 'Distrib')",
                 "INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)",
                 // A kind of our own without issue numbers, returned like the weeklies.
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, CotaTVA, PeZile, CuAdaos, CuNr, PrelComanda, Preluare, "
                 "PrelPret, TipRetur, NrZiRetur, PrelRetur, ReturBifat, AfisDenRetur, NrZileNr, Procent) "
                 "VALUES (7, 'Cartele', 'CRT', 5, 0, 0, 0, 0, 2, 1, 0, 0, 1, 0, 0, 0, 0)",
                 // Two weeklies with numbers and the cards, all on the "Ziare" receipt.
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) VALUES "
                 "(1, 'Gazeta', 2, 1, 5, 1, '1111111'), (2, 'Revista', 2, 1, 5, 1, '1111111'), "
                 "(3, 'Cartela', 7, 1, 5, 1, '1111111')",
                 "INSERT INTO Preturi (PublicatieID, Pret) VALUES (1, 2.5), (2, 6), (3, 10)",
                 "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES "
                 "(1, 0, 1, 10, 100), (1, 0, 2, 10, 100), (1, 0, 3, 10, 100)",
                 // Two points of sale on the route.
                 "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES "
                 "(1, 'P1', 'Punct Unu', 1, 1, 4), (2, 'P2', 'Punct Doi', 1, 2, 4)",
             })
            Executa(sql);
    }
    ~StocReceptie() override
    {
        for (const char *nume : {"frmAnteReceptie", "frmDesfasurator", "frmRetur"}) InchideRamasa(QString::fromLatin1(nume));
    }

    BazaDate &bd() { return t.bd(); }
    qint64 Numar(const QString &sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(sql, p)); }
    // The stored stock of an issue.
    qint64 Stocat(int pub, int nr) { return Numar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ''"), {pub, nr}); }

    // The estimated receipt of type "Ziare" as its menu command opens it: a new one,
    // moved by the clerk to `zi` with the calendar and "OK"; or receipt `receptie`.
    frmAnteReceptie *Receptie(int creare, const QDate &zi, qint32 receptie = 0)
    {
        f.Creare = quint8(creare);
        f.TipDesfasurator = 1;
        f.ReceptieID = receptie;
        f.DataDeTransmis = zi;
        auto *x = qobject_cast<frmAnteReceptie *>(DeschideActiva(QStringLiteral("frmAnteReceptie")));
        if (!x) return nullptr;
        if (creare == 1) {
            x->datData->SetData(zi);
            QTest::mouseClick(x->cmdOK, Qt::LeftButton);
        }
        EXPECT_EQ(x->DataLucru, zi);
        return x;
    }
    static int Rand(const Grid &g, int colPublicatie, const QString &pub, int primul)
    {
        for (int r = primul; r < g.Randuri(); ++r)
            if (g.Text(r, colPublicatie) == pub) return r;
        return -1;
    }
    // The clerk clicks the cell and types `text`, then Enter.
    static void Tasteaza(Grid &g, int r, int c, const QString &text)
    {
        ClicPeCelula(g, r, c);
        TasteazaCaOm(&g, text + u'\n');
    }
    // A receipt row's figures on the screen, and in the panel once the clerk clicks its
    // quantity.
    static CifreRand PeEcran(frmAnteReceptie &x, int r)
    {
        using namespace AnteReceptie;
        const Grid &g = *x.Grid;
        return {g.Text(r, ColStocAnterior), g.Text(r, ColCantitate), g.Text(r, ColStocCurent)};
    }
    static CifreRand InPanou(frmAnteReceptie &x, int r)
    {
        ClicPeCelula(*x.Grid, r, AnteReceptie::ColCantitate);
        return {x.lblStocAnterior->text(), x.lblIntrare->text(), x.lblTotalIntrare->text()};
    }
    // The previewed page: for each publication, the figures drawn on its line under
    // "STOC ANT.", "BUC" and "STOC CURENT" (the text nearest each caption's middle).
    std::map<QString, CifreRand> PeHartie(frmAnteReceptie &x, const QStringList &publicatii)
    {
        TiparireInregistrata tip;
        std::vector<LucrareDesenata> lucrari;
        InregistreazaTexte(tip, lucrari);
        d.Mesaje.clear();
        QTest::mouseClick(x.cmdPrintPreview, Qt::LeftButton);
        std::map<QString, CifreRand> r;
        if (lucrari.size() != 1 || lucrari[0].Pagini.empty()) {
            ADD_FAILURE() << "no preview";
            return r;
        }
        const std::vector<BucataText> &pagina = lucrari[0].Pagini[0];
        auto mijloc = [](const BucataText &b) { return b.Loc.x() + b.Latime / 2; };
        auto coloana = [&](const char *titlu) {
            for (const BucataText &b : pagina)
                if (b.Text.contains(QString::fromLatin1(titlu))) return mijloc(b);
            ADD_FAILURE() << "no caption " << titlu << " on paper: " << lucrari[0].Text(0).toStdString();
            return -1.0;
        };
        const double ant = coloana("ANT."), buc = coloana("BUC"), cur = coloana("CURENT");
        for (const QString &p : publicatii) {
            const BucataText *nume = nullptr;
            for (const BucataText &b : pagina)
                if (b.Text == p) nume = &b;
            if (!nume) {
                ADD_FAILURE() << p.toStdString() << " not on paper";
                continue;
            }
            auto sub = [&](double x) {
                const BucataText *cel = nullptr;
                for (const BucataText &b : pagina)
                    if (std::abs(b.Loc.y() - nume->Loc.y()) < 1 && (!cel || std::abs(mijloc(b) - x) < std::abs(mijloc(*cel) - x)))
                        cel = &b;
                return cel ? cel->Text : QString();
            };
            r[p] = {sub(ant), sub(buc), sub(cur)};
        }
        return r;
    }
    // Every row's figures: on the screen, in the panel and on paper, the same; returned.
    std::map<QString, CifreRand> Cifre(frmAnteReceptie &x, const QStringList &publicatii)
    {
        std::map<QString, CifreRand> ecran;
        for (const QString &p : publicatii) {
            const int r = Rand(*x.Grid, AnteReceptie::ColPublicatie, p, frmAnteReceptie::TopCell);
            if (r < 0) {
                ADD_FAILURE() << p.toStdString() << " not on the receipt";
                continue;
            }
            ecran[p] = PeEcran(x, r);
            EXPECT_EQ(InPanou(x, r), ecran[p]) << p.toStdString() << " in the panel";
            EXPECT_EQ(PeEcran(x, r), ecran[p]) << p.toStdString() << " once clicked";
        }
        const std::map<QString, CifreRand> hartie = PeHartie(x, publicatii);
        for (const QString &p : publicatii) EXPECT_EQ(hartie.count(p) ? hartie.at(p) : CifreRand{}, ecran[p]) << p.toStdString() << " on paper";
        return ecran;
    }
    void Salveaza(frmAnteReceptie &x, const QString &nume)
    {
        x.txtNrRecept->setText(nume);
        d.Mesaje.clear();
        d.RaspunsuriMsg.assign(2, Mesaj::RaspunsYes);
        QTest::mouseClick(x.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(x.Salvat) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_NE(x.ReceptieID, 0);
        d.RaspunsuriMsg.clear();
    }
    void Inchide(QWidget *w)
    {
        d.RaspunsuriMsg.assign(2, Mesaj::RaspunsNo);
        w->close();
        QApplication::processEvents();
        d.RaspunsuriMsg.clear();
    }

    // The sheet of route Nord for receipt `receptie`: each publication's copies for P1
    // and P2, typed as the clerk does, then saved.
    void Foaie(qint32 receptie, const std::vector<std::tuple<QString, int, int>> &livrari)
    {
        f.Creare = 1;
        f.TipDesfasurator = 1;
        f.ReceptieID = receptie;
        f.DataDeTransmis = kPrimaZi;
        f.Traseu = 1;
        QWidget *w = DeschideActiva(QStringLiteral("frmDesfasurator"));
        ASSERT_NE(w, nullptr);
        Grid &g = *w->findChild<Grid *>(QStringLiteral("Grid"));
        for (const auto &[pub, p1, p2] : livrari) {
            const int r = Rand(g, 2, pub, 7);
            ASSERT_GE(r, 7) << pub.toStdString();
            Tasteaza(g, r, 8, QString::number(p1) + u'\n' + QString::number(p2));
        }
        w->findChild<QLineEdit *>(QStringLiteral("txtNrDesf"))->setText(QStringLiteral("D1"));
        d.Mesaje.clear();
        d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        EXPECT_GT(Numar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie")), 0) << d.TexteMesaje().join(u'|').toStdString();
        Inchide(w);
    }

    // "Creare Retur..." on `zi` for every issue offered, then "Operare Retur..." with
    // what each point sent back: (publication's key, point, copies).
    void Retururi(const QDate &zi, const std::vector<std::tuple<int, int, int>> &returnate)
    {
        f.Creare = 1;
        auto *cerere = qobject_cast<frmRetur *>(DeschideActiva(QStringLiteral("frmRetur")));
        ASSERT_NE(cerere, nullptr);
        cerere->datData->SetData(zi);
        QTest::mouseClick(cerere->cmdOK, Qt::LeftButton);
        Grid &g = *cerere->Grid;
        ASSERT_GT(g.Randuri(), frmRetur::PrimulRand);
        for (int r = frmRetur::PrimulRand; r < g.Randuri(); ++r)
            if (g.Text(r, 10) != u"1") ClicPeCelula(g, r, 10);
        cerere->txtDenumire->setText(QStringLiteral("Retur 22"));
        d.Mesaje.clear();
        d.RaspunsuriMsg = {Mesaj::RaspunsYes};
        QTest::mouseClick(cerere->cmdSave, Qt::LeftButton);
        ASSERT_GT(Numar(QStringLiteral("SELECT COUNT(*) FROM ReturIesiri")), 0) << d.TexteMesaje().join(u'|').toStdString();
        Inchide(cerere);

        f.Creare = 2;
        auto *operare = qobject_cast<frmRetur *>(DeschideActiva(QStringLiteral("frmReturOperare"), QStringLiteral("frmRetur")));
        ASSERT_NE(operare, nullptr);
        for (int punct : {1, 2}) {
            for (int i = 0; i < operare->cboPuncte->ListCount(); ++i)
                if (VarLong(operare->cboPuncte->List(i, 0)) == punct) operare->cboPuncte->SetListIndex(i);
            operare->datData->SetData(zi);
            QTest::mouseClick(operare->cmdOK, Qt::LeftButton);
            Grid &o = *operare->Grid;
            for (const auto &[pub, p, copii] : returnate) {
                if (p != punct) continue;
                // The row of the publication's key (column 1).
                int r = frmRetur::PrimulRand;
                while (r < o.Randuri() && o.Text(r, 1) != QString::number(pub)) ++r;
                ASSERT_LT(r, o.Randuri()) << pub << " at point " << punct;
                Tasteaza(o, r, 6, QString::number(copii));
            }
            operare->cboTipAct->setCurrentIndex(0);
            d.Mesaje.clear();
            d.RaspunsuriMsg = {Mesaj::RaspunsYes};
            QTest::mouseClick(operare->cmdSave, Qt::LeftButton);
            EXPECT_TRUE(operare->Salvat) << "point " << punct << ": " << d.TexteMesaje().join(u'|').toStdString();
        }
        Inchide(operare);
    }
};

} // namespace

TEST_F(StocReceptie, TheReceiptsStockIsTheStockBeforeItAndAsItStands)
{
    using namespace AnteReceptie;
    const QStringList publicatii = {QStringLiteral("Cartela"), QStringLiteral("Gazeta"), QStringLiteral("Revista")};
    auto cifre = [](qint64 anterior, qint64 cantitate, qint64 curent) {
        return CifreRand{QString::number(anterior), QString::number(cantitate), QString::number(curent)};
    };

    // The first receipt: nothing came before it.
    frmAnteReceptie *x = Receptie(1, kPrimaZi);
    ASSERT_NE(x, nullptr);
    Grid *g = x->Grid;
    ASSERT_EQ(g->Randuri(), frmAnteReceptie::TopCell + 3);
    for (const auto &[pub, copii] : std::initializer_list<std::pair<const char *, int>>{{"Gazeta", 500}, {"Revista", 30}, {"Cartela", 120}})
        Tasteaza(*g, Rand(*g, ColPublicatie, QString::fromLatin1(pub), frmAnteReceptie::TopCell), ColCantitate, QString::number(copii));
    std::map<QString, CifreRand> prima = Cifre(*x, publicatii);
    EXPECT_EQ(prima[QStringLiteral("Gazeta")], cifre(0, 500, 500));
    EXPECT_EQ(prima[QStringLiteral("Revista")], cifre(0, 30, 30));
    EXPECT_EQ(prima[QStringLiteral("Cartela")], cifre(0, 120, 120));
    Salveaza(*x, QStringLiteral("R1"));
    const qint32 receptie1 = x->ReceptieID;
    // Saved, the figures are the stored stock's.
    EXPECT_EQ(Stocat(1, 1), 500);
    prima = Cifre(*x, publicatii);
    EXPECT_EQ(prima[QStringLiteral("Gazeta")], cifre(0, 500, 500));

    // The receipt stays open while its sheet gives most of it to the points and the
    // points send part of it back.
    Foaie(receptie1, {{QStringLiteral("Gazeta"), 200, 150}, {QStringLiteral("Revista"), 15, 12}, {QStringLiteral("Cartela"), 50, 40}});
    ASSERT_EQ(Stocat(1, 1), 150);
    Retururi(kZiRetur, {{1, 1, 120}, {2, 1, 8}, {3, 1, 10}, {1, 2, 80}, {2, 2, 7}, {3, 2, 6}});
    ASSERT_EQ(Stocat(1, 1), 350);
    ASSERT_EQ(Stocat(2, 1), 18);
    ASSERT_EQ(Stocat(3, 0), 46);

    // Back in it, the preview prints the stock as it stands now, and the screen and the
    // panel show the same.
    x->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(x));
    const std::map<QString, CifreRand> tiparite = PeHartie(*x, publicatii);
    EXPECT_EQ(tiparite.count(QStringLiteral("Gazeta")) ? tiparite.at(QStringLiteral("Gazeta")) : CifreRand{}, cifre(0, 500, 350));
    prima = Cifre(*x, publicatii);
    EXPECT_EQ(prima[QStringLiteral("Gazeta")], cifre(0, 500, 350));
    EXPECT_EQ(prima[QStringLiteral("Revista")], cifre(0, 30, 18));
    EXPECT_EQ(prima[QStringLiteral("Cartela")], cifre(0, 120, 46));
    // Figures counted again are no change of the clerk's.
    EXPECT_TRUE(x->Salvat);
    Inchide(x);

    // The first receipt opened again: still nothing before it; the stock as it stands.
    x = Receptie(2, kPrimaZi, receptie1);
    ASSERT_NE(x, nullptr);
    prima = Cifre(*x, publicatii);
    EXPECT_EQ(prima[QStringLiteral("Gazeta")], cifre(0, 500, 350));
    EXPECT_EQ(prima[QStringLiteral("Revista")], cifre(0, 30, 18));
    EXPECT_EQ(prima[QStringLiteral("Cartela")], cifre(0, 120, 46));
    Inchide(x);

    // The second receipt: Gazeta's next issue, Revista's issue 1 received again (the
    // clerk types its number) and more cards. Before it: the stored stock.
    x = Receptie(1, kADouaZi);
    ASSERT_NE(x, nullptr);
    g = x->Grid;
    const int revista = Rand(*g, ColPublicatie, QStringLiteral("Revista"), frmAnteReceptie::TopCell);
    ASSERT_EQ(g->Text(revista, ColNr), QStringLiteral("2"));
    Tasteaza(*g, revista, ColNr, QStringLiteral("1"));
    ASSERT_EQ(g->Text(revista, ColNr), QStringLiteral("1"));
    ASSERT_EQ(g->Text(Rand(*g, ColPublicatie, QStringLiteral("Gazeta"), frmAnteReceptie::TopCell), ColNr), QStringLiteral("2"));
    for (const auto &[pub, copii] : std::initializer_list<std::pair<const char *, int>>{{"Gazeta", 400}, {"Revista", 10}, {"Cartela", 60}})
        Tasteaza(*g, Rand(*g, ColPublicatie, QString::fromLatin1(pub), frmAnteReceptie::TopCell), ColCantitate, QString::number(copii));
    std::map<QString, CifreRand> aDoua = Cifre(*x, publicatii);
    EXPECT_EQ(aDoua[QStringLiteral("Gazeta")], cifre(Stocat(1, 2), 400, 400));
    EXPECT_EQ(aDoua[QStringLiteral("Revista")], cifre(Stocat(2, 1), 10, 18 + 10));
    EXPECT_EQ(aDoua[QStringLiteral("Cartela")], cifre(Stocat(3, 0), 60, 46 + 60));
    Salveaza(*x, QStringLiteral("R2"));
    const qint32 receptie2 = x->ReceptieID;
    Inchide(x);
    ASSERT_EQ(Stocat(2, 1), 28);
    ASSERT_EQ(Stocat(3, 0), 106);

    // Both opened again: each its stock before it, and the stock as it stands.
    x = Receptie(2, kADouaZi, receptie2);
    ASSERT_NE(x, nullptr);
    aDoua = Cifre(*x, publicatii);
    EXPECT_EQ(aDoua[QStringLiteral("Gazeta")], cifre(0, 400, Stocat(1, 2)));
    EXPECT_EQ(aDoua[QStringLiteral("Revista")], cifre(18, 10, Stocat(2, 1)));
    EXPECT_EQ(aDoua[QStringLiteral("Cartela")], cifre(46, 60, Stocat(3, 0)));
    Inchide(x);
    x = Receptie(2, kPrimaZi, receptie1);
    ASSERT_NE(x, nullptr);
    prima = Cifre(*x, publicatii);
    EXPECT_EQ(prima[QStringLiteral("Gazeta")], cifre(0, 500, 350));
    EXPECT_EQ(prima[QStringLiteral("Revista")], cifre(0, 30, 28));
    EXPECT_EQ(prima[QStringLiteral("Cartela")], cifre(0, 120, 106));
    Inchide(x);
}
