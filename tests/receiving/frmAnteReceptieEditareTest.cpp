// The estimated receipt while it is edited: the issue-number rule and list, the
// publication and supplier cells, the commission boxes, the standing-order keys and
// the window's commands.
#include "AnteReceptieComun.h"
#include "foundation/StocPublicatii.h"
#include "support/NumeLungi.h"
#include "support/StocVerificat.h"
#include "support/TextDesenat.h"

#include "foundation/FereastraPrincipala.h"
#include "foundation/Pornire.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "publications/frmAdPublicatii.h"
#include "publications/frmComision.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <memory>

using namespace AnteReceptie;

namespace {

const QDate kAzi(2026, 3, 10);   // a Tuesday; type 3 dates its receipt that day
const QDate kLuniEditare(2026, 3, 9);

TEST(ControleazaNrTest, NumbersBeforeTheSlashAndKindsWithoutNumbers)
{
    for (const char *bun : {"3452", "3452/2005 (lu)", "12/a", "125/bis", "125", " 7 /x", "2147483647", "12/"})
        EXPECT_EQ(AnteReceptie::ControleazaNr(true, QString::fromLatin1(bun)).Rezultat, RezultatNr::Accepta) << bun;
    // Nothing before the slash, no number, the number 0, letters after the digits
    // (they would be lost on saving) and numbers past 32 bits.
    for (const char *rau : {"/2005", "abc", "0/1", "/7", "0", "12abc", "-5", "1.5", "2147483648", "9999999999"}) {
        const RezultatNr r = AnteReceptie::ControleazaNr(true, QString::fromLatin1(rau));
        EXPECT_EQ(r.Rezultat, RezultatNr::Refuza) << rau;
        EXPECT_EQ(r.Mesaj, MesajNrIncorect()) << rau;
    }
    EXPECT_EQ(MesajNrIncorect().split(QStringLiteral("\r\n")).size(), 5);
    EXPECT_EQ(MesajNrIncorect().split(QStringLiteral("\r\n")).first(), QStringLiteral("Nr revista incorect."));
    const RezultatNr gol = AnteReceptie::ControleazaNr(true, QString());
    EXPECT_EQ(gol.Rezultat, RezultatNr::Refuza);
    EXPECT_EQ(gol.Mesaj, QStringLiteral("Completati numarul publicatiei!"));

    EXPECT_EQ(AnteReceptie::ControleazaNr(false, QString()).Rezultat, RezultatNr::Accepta);
    const RezultatNr fara = AnteReceptie::ControleazaNr(false, QStringLiteral("12"));
    EXPECT_EQ(fara.Rezultat, RezultatNr::Goleste);
    EXPECT_EQ(fara.Mesaj, QStringLiteral("Cartelele si alte produse nu pot avea numar!"));
}

class EditareTest : public AnteReceptieFixture {
public:
    EditareTest()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Presa"));
        Tip(20, QStringLiteral("ZI"), true, 1);                // per weekday, from the orders, with numbers
        Tip(21, QStringLiteral("REV"), false, 2);              // quantity 0
        Tip(23, QStringLiteral("CRT"), false, 1, 1, false);    // without numbers
        Tip(24, QStringLiteral("SAP"), false, 1);              // every day alike, from the orders
    }

    // A new receipt of type 3 (no automatic rows), named, for 10 March 2026.
    frmAnteReceptie &Gol()
    {
        f.Creare = 1;
        f.TipDesfasurator = 3;
        w = std::make_unique<frmAnteReceptie>();
        w->Azi = kAzi;
        w->Principala = &f;
        w->resize(1366, 620);
        w->show();
        w->txtNrRecept->setText(QStringLiteral("R1"));
        d.Mesaje.clear();
        return *w;
    }
    // A complete row as the row fill leaves it.
    int Rand(int pub, const QString &nume, const QString &nr, const QString &cant, const QString &furnizor, int furnizorId)
    {
        Grid &g = *w->Grid;
        const int r = g.AdaugaRand();
        g.SetText(r, ColPublicatieID, QString::number(pub));
        g.SetText(r, ColPublicatie, nume);
        g.SetText(r, ColNr, nr);
        g.SetText(r, ColPret, QStringLiteral("2.50"));
        g.SetText(r, ColCantitate, cant);
        g.SetText(r, ColFurnizor, furnizor);
        if (furnizorId) g.SetTag(r, ColFurnizor, QString::number(furnizorId));
        g.SetText(r, ColCotaTVA, QStringLiteral("5"));
        g.SetText(r, ColComision, QStringLiteral("10"));
        return r;
    }
    QStringList Sabloane()
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(
            QStringLiteral("SELECT FurnizorID, PunctID, PublicatieID, Comision, CotaRetur FROM SablonCote ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1/%2/%3:%4/%5")
                     .arg(rs.Long(QStringLiteral("FurnizorID")))
                     .arg(rs.Long(QStringLiteral("PunctID")))
                     .arg(rs.Long(QStringLiteral("PublicatieID")))
                     .arg(rs.Double(QStringLiteral("Comision")))
                     .arg(rs.Double(QStringLiteral("CotaRetur")));
        return l;
    }
    QStringList Comenzi()
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(
            QStringLiteral("SELECT PublicatieID, PunctID, FurnizorID, Zi, Cantitate FROM Comanda ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1/%2/%3/%4:%5")
                     .arg(rs.Long(QStringLiteral("PublicatieID")))
                     .arg(rs.Long(QStringLiteral("PunctID")))
                     .arg(rs.Long(QStringLiteral("FurnizorID")))
                     .arg(rs.Long(QStringLiteral("Zi")))
                     .arg(rs.Long(QStringLiteral("Cantitate")));
        return l;
    }
    static void Tasta(QWidget *c, int tasta, const QString &text = {})
    {
        QKeyEvent apasat(QEvent::KeyPress, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(c, &apasat);
        QKeyEvent ridicat(QEvent::KeyRelease, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(c, &ridicat);
    }
    static void Enter(QWidget *c) { Tasta(c, Qt::Key_Return, QStringLiteral("\r")); }
    static void Scrie(QWidget *c, const QString &text)
    {
        for (QChar ch : text) Tasta(c, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A, QString(ch));
    }
    qint64 Linii() { return Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie")); }

    FereastraPrincipalaSimpla f;
    std::unique_ptr<frmAnteReceptie> w;
};

} // namespace

TEST_F(EditareTest, TheIssueCellAppliesTheKindsRuleAndListsTheIssuesReceived)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Publicatie(2, QStringLiteral("Cartela"), 23);
    Linie(1, 1, 12, {}, QDate(2026, 3, 1), 5);
    Linie(2, 1, 12, {}, QDate(2026, 3, 5), 5);
    Linie(3, 1, 11, QStringLiteral("A"), QDate(2026, 3, 3), 5);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QString(), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    const int c = Rand(2, QStringLiteral("Cartela"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    Sablon(1, 1, 10, 80);
    Sablon(1, 2, 10, 80);

    // Issue 12 came on two dates: listed twice, the newer date first.
    x.ListaNumere(r);
    EXPECT_EQ(g.ElementeLista(ColNr), (QStringList{"12", "11/A", "12"}));
    x.ListaNumere(c);
    EXPECT_TRUE(g.ElementeLista(ColNr).isEmpty());

    // An empty number keeps the cursor, with its message.
    ASSERT_TRUE(g.SimuleazaMutare(r, ColNr));
    d.Mesaje.clear();
    EXPECT_FALSE(g.SimuleazaMutare(r, ColPret));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Completati numarul publicatiei!")});
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Information);
    for (const char *rau : {"/2005", "abc", "0/1"}) {
        d.Mesaje.clear();
        g.SimuleazaScriere(r, ColNr, QString::fromLatin1(rau));
        EXPECT_FALSE(g.SimuleazaMutare(r, ColPret)) << rau;
        EXPECT_EQ(d.TexteMesaje(), QStringList{MesajNrIncorect()}) << rau;
    }
    // An accepted number leaves, and the previous stock of the issue is filled in.
    d.Mesaje.clear();
    g.SimuleazaScriere(r, ColNr, QStringLiteral("12"));
    EXPECT_TRUE(g.SimuleazaMutare(r, ColPret));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(g.Text(r, ColStocAnterior), QStringLiteral("10"));
    // Another issue typed over it: both stock cells and the panel are that issue's.
    g.SimuleazaScriere(r, ColNr, QStringLiteral("11/A"));
    EXPECT_TRUE(g.SimuleazaMutare(r, ColPret));
    EXPECT_EQ(g.Text(r, ColStocAnterior), QStringLiteral("5"));
    EXPECT_EQ(g.Text(r, ColStocCurent), QStringLiteral("8"));
    EXPECT_EQ(x.lblStocAnterior->text(), QStringLiteral("5"));
    EXPECT_EQ(x.lblTotalIntrare->text(), QStringLiteral("8"));

    // A number for a kind without numbers is erased and the cursor leaves.
    ASSERT_TRUE(g.SimuleazaMutare(c, ColNr));
    d.Mesaje.clear();
    EXPECT_TRUE(g.SimuleazaMutare(c, ColPret));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Cartelele si alte produse nu pot avea numar!")});
    EXPECT_EQ(g.Text(c, ColNr), QString());
}

TEST_F(EditareTest, TheEditedRowIsYellowAndTheStockFollowsTheQuantity)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Sablon(1, 1, 10, 80);
    Linie(1, 1, 12, {}, QDate(2026, 3, 1), 5);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    g.SetText(r, ColStocAnterior, QStringLiteral("5"));
    g.SetText(r, ColStocCurent, QStringLiteral("8"));
    const int gol = g.AdaugaRand();
    x.Salvat = true;

    ASSERT_TRUE(g.SimuleazaMutare(r, ColCantitate));
    EXPECT_EQ(g.CuloareFundal(r, ColPublicatie), QColor(255, 255, 0));
    EXPECT_EQ(x.lblStocAnterior->text(), QStringLiteral("5"));
    EXPECT_EQ(x.lblIntrare->text(), QStringLiteral("3"));
    EXPECT_EQ(x.lblTotalIntrare->text(), QStringLiteral("8"));
    EXPECT_EQ(x.txtComision[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(x.txtComision[1]->text(), QStringLiteral("80"));
    EXPECT_TRUE(x.Salvat); // moving about changes nothing

    g.SimuleazaScriere(r, ColCantitate, QStringLiteral("40"));
    ASSERT_TRUE(g.SimuleazaMutare(gol, ColCantitate));
    EXPECT_EQ(g.Text(r, ColStocCurent), QStringLiteral("45"));
    EXPECT_EQ(g.CuloareFundal(r, ColPublicatie), QColor(255, 255, 255));
    EXPECT_EQ(g.CuloareFundal(gol, ColPublicatie), QColor(255, 255, 0));
    // An empty row: no stock cells written, the boxes empty.
    EXPECT_EQ(g.Text(gol, ColStocAnterior), QString());
    EXPECT_EQ(x.txtComision[0]->text(), QString());
    EXPECT_FALSE(x.Salvat);
}

TEST_F(EditareTest, ATypedPublicationIsLookedUpOrAddedOrGivenASupplier)
{
    // A kind without numbers: the issue cell stays empty as the row is filled.
    Publicatie(1, QStringLiteral("Ziar"), 23);
    Publicatie(2, QStringLiteral("Fara furnizor"), 23, 0);
    Pret(1, 3);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = g.AdaugaRand();
    const int jos = g.AdaugaRand();
    EXPECT_FALSE(g.EsteBlocata(r, ColPublicatie));

    // A name of the catalogue fills the row with its key.
    g.SimuleazaScriere(r, ColPublicatie, QStringLiteral("Ziar"));
    ASSERT_TRUE(g.SimuleazaMutare(r, ColNr));
    EXPECT_EQ(g.Text(r, ColPublicatieID), QStringLiteral("1"));
    EXPECT_EQ(g.Text(r, ColTip), QStringLiteral("CRT"));
    EXPECT_EQ(g.Text(r, ColFurnizor), QStringLiteral("Distrib"));
    EXPECT_EQ(g.Tag(r, ColFurnizor), QStringLiteral("1"));

    // Emptied and left: the whole row goes, its line key stays.
    g.SetTag(r, ColPublicatieID, QStringLiteral("77"));
    g.SimuleazaScriere(r, ColPublicatie, QString());
    g.SimuleazaMutare(r, ColNr);
    for (int c = 1; c < g.Coloane(); ++c) EXPECT_EQ(g.Text(r, c), QString()) << c;
    EXPECT_EQ(g.Tag(r, ColFurnizor), QString());
    EXPECT_EQ(g.Tag(r, ColPublicatieID), QStringLiteral("77"));

    // A name not in the catalogue opens the dialog with it; cancelling empties the row.
    QString numeInDialog;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        numeInDialog = a.txtText[0]->text();
        a.cmdCancel->click();
    });
    g.SimuleazaScriere(r, ColPublicatie, QStringLiteral("Noua"));
    d.Mesaje.clear();
    g.SimuleazaMutare(jos, ColPublicatie);
    EXPECT_EQ(numeInDialog, QStringLiteral("Noua"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu puteti continua pana nu salvati sau schimbati publicatia")});
    EXPECT_EQ(g.Text(r, ColPublicatie), QString());
    EXPECT_EQ(g.Valoare(r, ColPublicatieID), 0);

    // Saving the dialog adds the publication to the list and fills the row.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        a.cboTip->SetValue(23);
        a.cboFurnizor->SetValue(1);
        a.cboTipDesf->SetValue(3);
        for (QLineEdit *p : a.txtPret) p->setText(QStringLiteral("5"));
        a.cmdOK->click();
    });
    g.SimuleazaScriere(r, ColPublicatie, QStringLiteral("Noua"));
    g.SimuleazaMutare(jos, ColPublicatie);
    const qint64 noua = Numar(QStringLiteral("SELECT PublicatieID FROM Publicatii WHERE DenPublicatie = 'Noua'"));
    ASSERT_GT(noua, 0);
    EXPECT_EQ(g.Valoare(r, ColPublicatieID), double(noua));
    EXPECT_TRUE(g.ElementeLista(ColPublicatie).contains(QStringLiteral("Noua")));
    EXPECT_EQ(g.Text(r, ColFurnizor), QStringLiteral("Distrib"));

    // A publication without supplier: the message, then the dialog in edit mode;
    // cancelling empties the row.
    int mod = 0;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        mod = a.Mod();
        a.cmdCancel->click();
    });
    g.SimuleazaScriere(jos, ColPublicatie, QStringLiteral("Fara furnizor"));
    d.Mesaje.clear();
    g.SimuleazaMutare(jos, ColNr);
    EXPECT_EQ(mod, 2);
    // (the dialog says on its own that the publication has no default supplier)
    EXPECT_EQ(d.TexteMesaje().first(), QStringLiteral("Publicatia Fara furnizor nu este asociata cu nici un furnizor"));
    EXPECT_EQ(d.TexteMesaje().last(), QStringLiteral("Nu puteti continua pana nu salvati sau schimbati publicatia"));
    EXPECT_EQ(g.Text(jos, ColPublicatie), QString());
}

TEST_F(EditareTest, ATypedSupplierMustBeInTheListAndHaveItsCommission)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QString(), 0);
    g.AdaugaRand();
    EXPECT_FALSE(g.EsteBlocata(r, ColFurnizor));

    g.SimuleazaScriere(r, ColFurnizor, QStringLiteral("Nimeni"));
    d.Mesaje.clear();
    EXPECT_FALSE(g.SimuleazaMutare(r, ColCotaTVA));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Furnizor inexistent.")});
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Critical);

    // Known name without a template: the message and the prompt; cancelled, the cell
    // may be left, the row may not.
    g.SimuleazaScriere(r, ColFurnizor, QStringLiteral("Presa"));
    QStringList etichete;
    auto anuleaza = [&](QDialog &dlg) {
        auto &p = dynamic_cast<frmComision &>(dlg);
        etichete = {p.lblClient->text(), p.lblPublicatie->text()};
        p.cmdCancel->click();
    };
    d.ActiuniModale.push_back(anuleaza);
    d.Mesaje.clear();
    EXPECT_TRUE(g.SimuleazaMutare(r, ColCotaTVA));
    EXPECT_EQ(g.Tag(r, ColFurnizor), QStringLiteral("2"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Furnizorul Presa nu are definit comisionul pentru publicatia Ziar.")});
    EXPECT_EQ(etichete, (QStringList{"Furnizor: Presa", "Publicatie: Ziar Tip: Tip SAP"}));
    d.ActiuniModale.push_back(anuleaza);
    EXPECT_FALSE(g.SimuleazaMutare(r + 1, ColCotaTVA));
    EXPECT_EQ(g.RandActiv(), r);
    EXPECT_EQ(g.CuloareFundal(r, ColPublicatie), QColor(255, 255, 0));
    // Saved in the prompt the row goes.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &p = dynamic_cast<frmComision &>(dlg);
        p.txtComision[0]->setText(QStringLiteral("15"));
        p.txtComision[1]->setText(QStringLiteral("90"));
        p.cmdOK->click();
    });
    EXPECT_TRUE(g.SimuleazaMutare(r + 1, ColCotaTVA));
    EXPECT_EQ(Sabloane(), QStringList{QStringLiteral("2/0/1:15/90")});

    // Picked from the list: the item's key, and the supplier's terms in the boxes.
    Sablon(1, 1, 11, 70);
    ASSERT_TRUE(g.SimuleazaMutare(r, ColFurnizor));
    ASSERT_TRUE(g.SimuleazaAlegere(r, ColFurnizor, g.CautaInLista(ColFurnizor, QStringLiteral("Distrib"))));
    EXPECT_EQ(g.Tag(r, ColFurnizor), QStringLiteral("1"));
    EXPECT_EQ(x.txtComision[0]->text(), QStringLiteral("11"));
    EXPECT_EQ(x.txtComision[1]->text(), QStringLiteral("70"));
    ASSERT_TRUE(g.SimuleazaAlegere(r + 1, ColPublicatie, g.CautaInLista(ColPublicatie, QStringLiteral("Ziar"))));
    EXPECT_EQ(g.Text(r + 1, ColPublicatieID), QStringLiteral("1"));

    // Enter in the supplier cell goes to the next row's publication.
    ASSERT_TRUE(g.SimuleazaMutare(r, ColFurnizor));
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.RandActiv(), r + 1);
    EXPECT_EQ(g.ColoanaActiva(), ColPublicatie);
    // On the last row it stays in the row.
    ASSERT_TRUE(g.SimuleazaMutare(r + 1, ColFurnizor));
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.RandActiv(), r + 1);
}

TEST_F(EditareTest, TheCommissionBoxesStoreTheOneValueTyped)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    const int faraFurnizor = Rand(1, QStringLiteral("Ziar"), QStringLiteral("13"), QStringLiteral("3"), QString(), 0);
    x.activateWindow();

    // On a title row, and on a row without supplier, nothing is saved.
    g.SetCelulaCurenta(3, ColPublicatie);
    x.txtComision[0]->setText(QStringLiteral("12"));
    Enter(x.txtComision[0]);
    g.SetCelulaCurenta(faraFurnizor, ColPublicatie);
    Enter(x.txtComision[0]);
    const QString rand = QStringLiteral("Pentru salvare comisioane si cote de retur trebuie sa fie selectat un rand valid, "
                                        "care sa contina o publicatie!");
    EXPECT_EQ(d.TexteMesaje(), (QStringList{rand, rand}));
    EXPECT_TRUE(Sabloane().isEmpty());

    g.SetCelulaCurenta(r, ColCantitate);
    EXPECT_EQ(x.txtComision[0]->text(), QString()); // no template yet
    Scrie(x.txtComision[0], QStringLiteral("a-.12"));
    EXPECT_EQ(x.txtComision[0]->text(), QStringLiteral("12"));
    Enter(x.txtComision[0]);
    EXPECT_EQ(Sabloane(), QStringList{QStringLiteral("1/0/1:12/0")});
    EXPECT_EQ(x.focusWidget(), x.txtComision[1]);
    d.Mesaje.clear();
    x.txtComision[1]->setText(QStringLiteral("150"));
    Enter(x.txtComision[1]);
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Valoarea comisionului si a cotei de retur trebuie sa fie cuprinsa intre 0 si 100")});
    x.txtComision[1]->setText(QStringLiteral("100"));
    Enter(x.txtComision[1]);
    EXPECT_EQ(Sabloane(), QStringList{QStringLiteral("1/0/1:12/100")});
    EXPECT_EQ(x.focusWidget(), x.Grid);
    // An empty box saves 0.
    x.txtComision[0]->clear();
    Enter(x.txtComision[0]);
    EXPECT_EQ(Sabloane(), QStringList{QStringLiteral("1/0/1:0/100")});
    // A stored commission of 100 or with decimals is shown whole, never cut to the box.
    bd().Execute(QStringLiteral("UPDATE SablonCote SET Comision = 100, CotaRetur = 12.5"));
    x.AfiseazaComision(r);
    EXPECT_EQ(x.txtComision[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(x.txtComision[1]->text(), QStringLiteral("12.5"));
}

TEST_F(EditareTest, F2AndF3ExchangeTheQuantityWithTheSuppliersOrder)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Publicatie(2, QStringLiteral("Revista"), 21);
    Sablon(1, 1, 10, 80);
    Sablon(1, 2, 10, 80);
    frmAnteReceptie &x = Gol();
    x.DataLucru = kLuniEditare;
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("Distrib"), 1);
    const int rev = Rand(2, QStringLiteral("Revista"), QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("Distrib"), 1);
    const int faraFurnizor = Rand(1, QStringLiteral("Ziar"), QStringLiteral("13"), QStringLiteral("3"), QString(), 0);

    g.SetCelulaCurenta(r, ColCantitate);
    g.setFocus();
    Tasta(&g, Qt::Key_F3);
    EXPECT_EQ(Comenzi(), QStringList{QStringLiteral("1/0/1/2:40")});
    g.SetText(r, ColCantitate, QStringLiteral("35"));
    x.cmdF[1]->click();
    EXPECT_EQ(Comenzi(), QStringList{QStringLiteral("1/0/1/2:35")});
    g.SetText(r, ColCantitate, QStringLiteral("0"));
    d.Mesaje.clear();
    x.TransferComanda(2);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu este permisa scrierea unei cantitati egala cu 0 (zero) in Comanda")});
    // F2 takes the supplier's order back.
    Tasta(&g, Qt::Key_F2);
    EXPECT_EQ(g.Text(r, ColCantitate), QStringLiteral("35"));

    // Without the supplier's order for Monday: the client orders of Monday.
    bd().Execute(QStringLiteral("DELETE FROM Comanda"));
    Comanda(1, 5, 0, 2, 7);
    Comanda(1, 6, 0, 2, 8);
    Comanda(1, 6, 0, 3, 100);
    x.cmdF[0]->click();
    EXPECT_EQ(g.Text(r, ColCantitate), QStringLiteral("15"));
    bd().Execute(QStringLiteral("DELETE FROM Comanda"));
    d.Mesaje.clear();
    x.TransferComanda(1);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                   "Nu exista nici o comanda pt publicatia Ziar nici pentru furnizorul Distrib, nici in comenzi clienti")});
    EXPECT_EQ(g.Text(r, ColCantitate), QStringLiteral("15"));

    // A kind not taken from the orders, a row without supplier, a title row.
    d.Mesaje.clear();
    g.SetCelulaCurenta(rev, ColCantitate);
    x.TransferComanda(2);
    g.SetCelulaCurenta(faraFurnizor, ColCantitate);
    x.TransferComanda(2);
    g.SetCelulaCurenta(2, ColCantitate);
    x.TransferComanda(1);
    const QString valid = QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!");
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral(" Nu e setat sa se preia din comanda"), valid, valid}));
    EXPECT_TRUE(Comenzi().isEmpty());
}

TEST_F(EditareTest, RowCommandsInsertAndDeleteOnlyWhereAllowed)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    for (const char *nr : {"11", "12", "13", "14"})
        Rand(1, QStringLiteral("Ziar"), QString::fromLatin1(nr), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    ASSERT_EQ(Linii(), 4);

    // INS on row 7 is refused, on row 8 inserts.
    d.Mesaje.clear();
    g.SetCelulaCurenta(7, ColNr);
    x.cmdInsertItemFlex->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("In zona randurilor mai mici de 7 nu pot fi inserate randuri noi")});
    EXPECT_EQ(g.Randuri(), 11);
    g.SetCelulaCurenta(8, ColNr);
    x.cmdInsertItemFlex->click();
    EXPECT_EQ(g.Randuri(), 12);
    EXPECT_EQ(g.Text(8, ColNr), QString());
    x.cmdAddItemFlex->click();
    EXPECT_EQ(g.Randuri(), 13);

    // Refusals: two rows, a title row, the publication column.
    d.Mesaje.clear();
    g.SelecteazaDomeniu(9, 1, 10, 5);
    x.cmdRemoveItemFlex->click();
    g.SetCelulaCurenta(4, ColNr);
    x.cmdRemoveItemFlex->click();
    g.SetCelulaCurenta(9, ColPublicatie);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdRemoveItemFlex->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Nu puteti sterge numai cate un rand", "Randurile mai mici de 7 nu pot fi sterse",
                                            "Sigur doriti sa stergeti randul 9 ?",
                                            "Selectati tot randul pentru a-l putea sterge!"}));
    EXPECT_EQ(g.Randuri(), 13);
    EXPECT_EQ(Linii(), 4);

    // The never-saved rows go from the grid only; No keeps the row.
    g.SetCelulaCurenta(12, ColNr);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    x.cmdRemoveItemFlex->click();
    EXPECT_EQ(g.Randuri(), 13);
    for (int r : {12, 8}) {
        g.SetCelulaCurenta(r, ColNr);
        d.RaspunsuriMsg = {Mesaj::RaspunsYes};
        x.cmdRemoveItemFlex->click();
    }
    EXPECT_EQ(g.Randuri(), 11);
    EXPECT_EQ(Linii(), 4);

    // A saved row's line goes at once; closing without saving does not bring it back.
    g.SetCelulaCurenta(7, ColNr);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdRemoveItemFlex->click();
    EXPECT_EQ(Linii(), 3);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr = 11")), 0);

    // A line on a goods-received note, a returned line and the last line delivery
    // lines take their price from stay (rows 7, 8, 9 now hold 12, 13, 14).
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 5 WHERE Nr = 12"));
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1 WHERE Nr = 13"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 14, '', 1, 2, 2.5, 5, ?)"),
                 {x.DataLucru});
    for (int r : {7, 8, 9}) {
        d.Mesaje.clear();
        g.SetCelulaCurenta(r, ColNr);
        d.RaspunsuriMsg = {Mesaj::RaspunsYes};
        x.cmdRemoveItemFlex->click();
        ASSERT_EQ(d.Mesaje.size(), 2u) << r;
        EXPECT_TRUE(d.Mesaje[1].Text.startsWith(QStringLiteral("Randul ") + QString::number(r) + QStringLiteral(" nu poate fi sters")))
            << d.Mesaje[1].Text.toStdString();
    }
    EXPECT_EQ(Linii(), 3);
    EXPECT_EQ(g.Randuri(), 10);
    // With a second receipt line of the issue and date, the delivery lines keep a price
    // (and the copies given out are still there).
    Linie(50, 1, 14, {}, x.DataLucru, 2);
    g.SetCelulaCurenta(9, ColNr);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdRemoveItemFlex->click();
    EXPECT_EQ(Linii(), 3);
    EXPECT_EQ(g.Randuri(), 9);

    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(x.close());
    EXPECT_EQ(Linii(), 3);
}

// A saved line sent back to its supplier, or pricing deliveries, keeps its issue
// number, and one pricing an invoice keeps its price too: leaving the cell says why
// (naming the invoice) and puts the line's own value back, and the save refuses a
// value put there another way, writing nothing.
TEST_F(EditareTest, ALineSentBackOrPricingDeliveriesOrAnInvoiceKeepsItsNumberAndPrice)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    Publicatie(2, QStringLiteral("Revista"), 24);
    Sablon(1, 2, 10, 80);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    for (const char *nr : {"11", "12", "13"})
        Rand(1, QStringLiteral("Ziar"), QString::fromLatin1(nr), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    // Issue 12 went back to its supplier; issue 13 was given to point 1 on note 1 (all 3
    // copies), which returned 2 copies on return document 4.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = 3 WHERE Nr = 12"),
                 {x.DataLucru.addDays(5)});
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 13, '', 1, 1, 3, 2.5, 5, ?)"),
                 {x.DataLucru});
    bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, "
                                "Returnat, DataRetur, ActID) VALUES (1, 1, 13, '', 1, ?, 2, 1, ?, 4)"),
                 {x.DataLucru.addDays(3), x.DataLucru.addDays(3)});
    bd().Execute(QStringLiteral("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeRetur (ActID, Serie, Numar, PunctID, Facturat) VALUES (4, 'R', 1, 1, 0)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Facturat) VALUES (1, 'A', 1, 1, 0)"));
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'RF', '7', 1, 2), "
                                "(2, 'FC', '9', 1, 1)"));
    auto tasteaza = [&](int r, int c, const char *text) {
        d.Mesaje.clear();
        EXPECT_TRUE(g.SimuleazaMutare(r, c));
        g.SimuleazaScriere(r, c, QString::fromLatin1(text));
        EXPECT_TRUE(g.SimuleazaMutare(r, ColPretAchizitie));
        return d.TexteMesaje();
    };
    const QString nr9 = QStringLiteral("Numarul din randul 9 nu poate fi schimbat: ");
    const QString pret9 = QStringLiteral("Pretul din randul 9 nu poate fi schimbat: ");

    // Delivered and nothing invoiced: the number stays (the reason "DEL" gives), the
    // price may change.
    EXPECT_EQ(tasteaza(9, ColNr, "16"), QStringList{nr9 + QStringLiteral("livrarile catre clienti ale acestui numar isi iau "
                                                                         "pretul din el.")});
    EXPECT_EQ(g.Text(9, ColNr), QStringLiteral("13"));
    // Nor may it move to another publication.
    EXPECT_EQ(tasteaza(9, ColPublicatie, "Revista"), QStringList{nr9 + QStringLiteral("livrarile catre clienti ale acestui "
                                                                                      "numar isi iau pretul din el.")});
    EXPECT_EQ(g.Text(9, ColPublicatie) + u' ' + g.Text(9, ColPublicatieID) + u' ' + g.Text(9, ColNr),
              QStringLiteral("Ziar 1 13"));
    EXPECT_EQ(tasteaza(9, ColPret, "2.75"), QStringList());
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE Nr = 13")).toDouble(), 2.75);

    // A later line of the issue and date would price the deliveries in its place, but
    // the return is now on a return invoice: number, price and rate stay, the invoice
    // named; the save refuses them too and writes nothing.
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, "
                                "CantitateSuma) VALUES (100, 99, 1, 13, '', ?, 3, 5, 1)"),
                 {x.DataLucru});
    EXPECT_EQ(tasteaza(9, ColNr, "17"), QStringList());
    g.SetText(9, ColNr, QStringLiteral("13"));
    bd().Execute(QStringLiteral("UPDATE ActeRetur SET Facturat = 1, FacturaID = 1"));
    const QString retur = QStringLiteral("factura de retur RF 7 isi ia pretul din el.");
    EXPECT_EQ(tasteaza(9, ColNr, "17"), QStringList{nr9 + retur});
    EXPECT_EQ(g.Text(9, ColNr), QStringLiteral("13"));
    EXPECT_EQ(tasteaza(9, ColPret, "3"), QStringList{pret9 + retur});
    EXPECT_EQ(g.Text(9, ColPret), QStringLiteral("2.75"));
    EXPECT_EQ(tasteaza(9, ColCotaTVA, "9"), QStringList{pret9 + retur});
    EXPECT_EQ(g.Text(9, ColCotaTVA), QStringLiteral("5"));
    // The client's invoice of the note is named before the return invoice.
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 2"));
    EXPECT_EQ(tasteaza(9, ColPret, "3"), QStringList{pret9 + QStringLiteral("factura FC 9 isi ia pretul din el.")});

    EXPECT_EQ(tasteaza(8, ColNr, "15"), QStringList{QStringLiteral("Numarul din randul 8 nu poate fi schimbat: a fost returnat furnizorului.")});
    EXPECT_EQ(g.Text(8, ColNr), QStringLiteral("12"));
    // Another line takes a new number and price.
    EXPECT_EQ(tasteaza(7, ColNr, "14"), QStringList());
    EXPECT_EQ(tasteaza(7, ColPret, "4"), QStringList());

    // Values set without leaving the cell: the save refuses each and writes nothing.
    const qint64 inainte = Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr IN (11, 12, 13) AND Nr2 = ''"));
    g.SetText(8, ColNr, QStringLiteral("15/A"));
    d.Mesaje.clear();
    EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Numarul din randul 8 nu poate fi schimbat: a fost returnat furnizorului.")});
    g.SetText(8, ColNr, QStringLiteral("12"));
    g.SetText(9, ColPret, QStringLiteral("3.10"));
    d.Mesaje.clear();
    EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(d.TexteMesaje(), QStringList{pret9 + QStringLiteral("factura FC 9 isi ia pretul din el.")});
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr IN (11, 12, 13) AND Nr2 = ''")), inainte);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = (SELECT MIN(IntrariID) FROM "
                                     "DetaliiPublicatie WHERE Nr = 13)")).toDouble(),
              2.75);
    g.SetText(9, ColPret, QStringLiteral("2.75"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr IN (12, 13, 14) AND ReceptieID <> 99")), 3);
}

TEST_F(EditareTest, SavesAndDeletedLinesKeepTheStoredStock)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    for (const char *nr : {"11", "12"})
        Rand(1, QStringLiteral("Ziar"), QString::fromLatin1(nr), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_TRUE(StocLaZi(bd()));
    const qint64 primite = StocPastrat(bd(), 1, 11);
    ASSERT_NE(primite, 0);

    // The issue retyped: the copies move from 12 to 13.
    const qint64 al12 = StocPastrat(bd(), 1, 12);
    g.SetText(8, ColNr, QStringLiteral("13"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 12), 0);
    EXPECT_EQ(StocPastrat(bd(), 1, 13), al12);

    // A saved row's line deleted: its copies go with it.
    g.SetCelulaCurenta(7, ColNr);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdRemoveItemFlex->click();
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 11), 0);
}

TEST_F(EditareTest, ChangingTheDateMovesTheReceiptAtTheNextSaveOnly)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    const QDate noua(2026, 3, 12);

    // Onto a date where another receipt of the type exists: refused.
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'Alta', ?, 3)"),
                 {QDate(2026, 3, 13)});
    x.datData->SetData(QDate(2026, 3, 13));
    d.Mesaje.clear();
    x.cmdChData->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("In data 13.03.2026, pentru tipul ")));
    EXPECT_EQ(x.DataLucru, kAzi);
    EXPECT_TRUE(x.Salvat);

    // Changed, then closed with No: the stored receipt keeps its day.
    x.datData->SetData(noua);
    x.cmdChData->click();
    EXPECT_EQ(x.DataLucru, noua);
    EXPECT_FALSE(x.Salvat);
    EXPECT_EQ(x.Grid->Text(3, ColPublicatie), QStringLiteral("DATA: 12.03.2026"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    ASSERT_TRUE(x.close());
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = 1")).toDate(), kAzi);

    // Changed, then saved: the header and its lines move.
    f.Creare = 2;
    f.ReceptieID = 1;
    f.DataDeTransmis = kAzi;
    f.TipDesfasurator = 3;
    w = std::make_unique<frmAnteReceptie>();
    w->Principala = &f;
    w->show();
    w->datData->SetData(noua);
    w->cmdChData->click();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave->click();
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = 1")).toDate(), noua);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?"), {noua}), 1);
    EXPECT_EQ(Linii(), 1);
}

TEST_F(EditareTest, OkStartsANewReceiptForAnotherDate)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);

    // Unsaved: Cancel stays as it was.
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    x.datData->SetData(QDate(2026, 3, 12));
    x.cmdOK->click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Doriti sa salvati datele?"));
    EXPECT_EQ(x.DataLucru, kAzi);
    EXPECT_EQ(x.Grid->Randuri(), 8);

    // Yes saves on the old date, then the window starts over for the new one.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdOK->click();
    EXPECT_EQ(x.DataLucru, QDate(2026, 3, 12));
    EXPECT_EQ(x.ReceptieID, 0);
    EXPECT_TRUE(x.Salvat);
    EXPECT_EQ(x.Grid->Randuri(), 7);
    Rand(1, QStringLiteral("Ziar"), QStringLiteral("13"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Receptii")), 2);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = 1")).toDate(), kAzi);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE ReceptieID = 1")), 1);
}

TEST_F(EditareTest, PublicationsPrintingAndExport)
{
    Publicatie(1, QStringLiteral("Ziar"), 24);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    Grid &g = *x.Grid;
    const int r = Rand(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("Distrib"), 1);

    // "Publicatii" on a title row; on a row: the dialog in edit mode renames it.
    g.SetCelulaCurenta(2, ColNr);
    x.cmdPublic->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati o publicatie")});
    g.SetCelulaCurenta(r, ColNr);
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        EXPECT_EQ(a.Mod(), 2);
        a.txtText[0]->setText(QStringLiteral("Ziar Nou"));
        for (QLineEdit *p : a.txtPret) p->setText(QStringLiteral("5"));
        a.cmdOK->click();
    });
    x.cmdPublic->click();
    EXPECT_EQ(g.Text(r, ColPublicatie), QStringLiteral("Ziar Nou"));
    EXPECT_EQ(g.Text(r, ColNr), QStringLiteral("12"));

    x.chkOrientare->setChecked(false);
    x.PregatestePagina();
    EXPECT_EQ(g.Pagina().RanduriTitlu, 6);
    EXPECT_EQ(g.Pagina().Orientare, 2);
    EXPECT_EQ(g.Pagina().MargineSus, 1.5);
    EXPECT_TRUE(g.Pagina().Antet.startsWith(QStringLiteral(" Receptie Estimata: ")));
    x.ChenareTiparire(true);
    EXPECT_EQ(g.StilMargine(r, ColPublicatie, Grid::Stanga), Grid::LinieGroasa);
    x.ChenareTiparire(false);
    EXPECT_EQ(g.StilMargine(r, ColPublicatie, Grid::Stanga), Grid::FaraLinie);
    TiparireInregistrata tip;
    x.cmdPrint->click();
    x.cmdPrintPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(tip.Lucrari[0].Orientare, QPageLayout::Landscape);
    EXPECT_EQ(tip.Lucrari[1].Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari[1].Zoom, 100);
    // The borders exist only on paper.
    EXPECT_EQ(g.StilMargine(r, ColPublicatie, Grid::Stanga), Grid::FaraLinie);

    IncarcaNumeLuna();
    x.DataLucru = QDate(2026, 12, 15);
    d.FisiereSalvate = {QString()};
    x.cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].NumeFisier.section(u'/', -1).section(u'\\', -1).section(u'.', 0, 0),
              QStringLiteral("15Decembrie2026"));

    g.SetCelulaCurenta(r, ColNr);
    x.grab().save(QStringLiteral("/tmp/anteReceptie_i16.png"));
}

TEST_F(EditareTest, APrintedReceiptHasEveryColumnOnTheSheetAndEveryNameWhole)
{
    const QStringList nume = NumeLungiPublicatii();
    Furnizor(7, NumeLungFurnizor());
    Globale::LatNrAct = 124;  // the supplier's column as a user's settings show it
    frmAnteReceptie &x = Gol();
    for (int i = 0; i < 60; ++i) {
        Publicatie(100 + i, nume[i % nume.size()], 24, 7);
        Rand(100 + i, nume[i % nume.size()], QString::number(i + 1), QStringLiteral("1999"), NumeLungFurnizor(), 7);
    }
    x.chkOrientare->setChecked(true);  // portrait: the narrowest sheet
    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    x.cmdPrint->click();
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        for (size_t i = 0; i < tip.Lucrari.back().Imagini.size(); ++i)
            tip.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/receptie%1.png").arg(i + 1));
    ASSERT_EQ(lucrari.size(), 1u);
    const LucrareDesenata &l = lucrari[0];
    ASSERT_GE(l.Pagini.size(), 2u);
    QString afara;
    EXPECT_TRUE(l.PeLatimeaHartiei(&afara)) << afara.toStdString();
    QString toate;
    for (size_t p = 0; p < l.Pagini.size(); ++p) {
        const QString text = l.Text(int(p)).simplified();
        toate += text + u' ';
        // Every sheet: all the captions, the last ones too.
        for (const char *titlu : {"PUBLICATIE", "COTA TVA", "COMISION"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(titlu))) << p << ' ' << titlu;
    }
    for (const QString &n : nume) EXPECT_EQ(toate.count(n), 10) << n.toStdString();
    EXPECT_EQ(toate.count(NumeLungFurnizor()), 60);
    EXPECT_TRUE(toate.contains(QStringLiteral(" 1999 ")));
    EXPECT_FALSE(toate.contains(QStringLiteral("1,999")));
    // Every line of a name within its column on paper: wrapped, not cut by the cell.
    const Grid &g = *x.Grid;
    EXPECT_LE(LatimeMaximaBucati(l, nume), g.LatimeColoana(ColPublicatie) * g.ScaraTiparire());
    EXPECT_LE(LatimeMaximaBucati(l, {NumeLungFurnizor()}), g.LatimeColoana(ColFurnizor) * g.ScaraTiparire());
}
