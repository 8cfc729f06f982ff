// The publications viewer: the catalogue, received lines and distribution figures on
// a fixture with several points, dates and returns; the price correction, the rename
// and the delete; the two searches; and how the main window reaches it.
#include "MiscariComun.h"
#include "support/StocVerificat.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "publications/VizualizarePublicatii.h"
#include "publications/frmPublicatii.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

using namespace Mesaj;

namespace {

class VizualizarePublicatii_ : public MiscariFixture {
protected:
    VizualizarePublicatii_()
    {
        Globale::TelefonSuport = QStringLiteral("0700");
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Altul"));
        // Points in their order: A (1), B (2), C (3); C is a kind without commission.
        Client(21, QStringLiteral("A"), 1);
        Client(22, QStringLiteral("B"), 2);
        Client(23, QStringLiteral("C"), 3, 1);
        // By name: Anuar (3), Gazeta (1), Revista (2).
        Publicatie(1, QStringLiteral("Gazeta"), 2, 1);
        Publicatie(2, QStringLiteral("Revista"), 1, 2);
        Publicatie(3, QStringLiteral("Anuar"), 2, 0);
    }
    ~VizualizarePublicatii_() override { Globale::TelefonSuport.clear(); }

    // Gazeta: issue 10 received on the 4th and the 5th (redistributed), issue 11 on the 5th.
    void Gazeta()
    {
        Intrare(1, 1, 10, QString(), Zi(4), 1, 2.5, 100);
        Intrare(2, 1, 10, QString(), Zi(5), 0, 2.5, 20);
        Intrare(3, 1, 11, QStringLiteral("B"), Zi(5), 2, 3, 50);
        // Issue 10 on the 4th: A twice (two sheets), B once, C none.
        Livrare(1, 1, 10, QString(), 22, Zi(4), 7);
        Livrare(2, 1, 10, QString(), 21, Zi(4), 10);
        Livrare(3, 1, 10, QString(), 21, Zi(4), 5);
        // Not of this line: another date, another issue, another second part, another
        // publication (the last three never received, as an older file may hold them).
        Livrare(4, 1, 10, QString(), 23, Zi(5), 9);
        {
            FisierVechiStocNegativ vechi(bd());
            Livrare(5, 1, 11, QString(), 21, Zi(4), 4);
            Livrare(6, 1, 10, QStringLiteral("B"), 21, Zi(4), 6);
            Livrare(7, 2, 10, QString(), 21, Zi(4), 8);
        }
        // A sent back 3 + 2 of issue 10 (whatever the dates); B nothing; A also 1 of issue 11.
        Retur(1, 1, 10, QString(), 21, 3, Zi(8), Zi(9));
        Retur(2, 1, 10, QString(), 21, 2, Zi(10));
        Retur(3, 1, 11, QString(), 21, 1, Zi(8), Zi(8));
    }
    static QStringList Linii(const ListView &l, std::initializer_list<int> coloane)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) {
            QStringList s;
            for (int c : coloane) s << l.Item(i).SubItem(c);
            r << s.join(u'|');
        }
        return r;
    }
    static QString Selectat(const ListView &l, int coloana)
    {
        const int i = l.SelectedIndex();
        return i < 0 ? QString() : l.Item(i).SubItem(coloana);
    }
    static int Rand(const ListView &l, int coloana, const QString &text)
    {
        for (int i = 0; i < l.Count(); ++i)
            if (l.Item(i).SubItem(coloana) == text) return i;
        return -1;
    }
    // The edit-one-text dialog answered with `text` (null: Renunt).
    void Raspunde(const QString &text, QString *titlu = nullptr, QString *vechi = nullptr)
    {
        d.ActiuniModale.push_back([text, titlu, vechi](QDialog &dlg) {
            auto &m = dynamic_cast<frmModificare &>(dlg);
            if (titlu) *titlu = m.lblAfisare->text();
            if (vechi) *vechi = m.txtAfisare->text();
            if (text.isNull()) {
                m.cmdCancel->click();
                return;
            }
            m.txtAfisare->setText(text);
            m.cmdOK->click();
        });
    }
};

} // namespace

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiDistributionFiguresPerPoint)
{
    Gazeta();
    const auto dist = VizualizarePublicatii::CitesteDistributie(bd(), 1, 10, QString(), Zi(4));
    ASSERT_EQ(dist.Linii.size(), 3u);
    struct Asteptat {
        qint64 id;
        int nrCrt;
        const char *punct;
        qint64 intrat;
        bool areRetur;
        qint64 retur;
        QDate cerere, data;
    } asteptat[] = {
        {2, 1, "A", 10, true, 5, Zi(8), Zi(9)},
        {3, 2, "A", 5, true, 5, Zi(8), Zi(9)},
        {1, 1, "B", 7, false, 0, QDate(), QDate()},
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto &l = dist.Linii[i];
        const auto &a = asteptat[i];
        EXPECT_EQ(l.ID, a.id) << i;
        EXPECT_EQ(l.NrCrt, a.nrCrt) << i;
        EXPECT_EQ(l.Punct, QString::fromLatin1(a.punct)) << i;
        EXPECT_EQ(VarLong(l.Intrat), a.intrat) << i;
        EXPECT_EQ(l.AreRetur, a.areRetur) << i;
        EXPECT_EQ(l.Retur, a.retur) << i;
        EXPECT_EQ(l.DataCerere, a.cerere) << i;
        EXPECT_EQ(l.DataRetur, a.data) << i;
    }
    EXPECT_EQ(dist.TotalIntrat, 22);
    EXPECT_EQ(dist.TotalRetur, 5) << "A's returns count once, not once per delivery line";

    // The other lines: issue 10 on the 5th went to C only; issue 11/B went nowhere.
    const auto cinci = VizualizarePublicatii::CitesteDistributie(bd(), 1, 10, QString(), Zi(5));
    ASSERT_EQ(cinci.Linii.size(), 1u);
    EXPECT_EQ(cinci.Linii[0].Punct, QStringLiteral("C"));
    EXPECT_EQ(cinci.TotalIntrat, 9);
    EXPECT_EQ(cinci.TotalRetur, 0);
    const auto nimic = VizualizarePublicatii::CitesteDistributie(bd(), 1, 11, QStringLiteral("B"), Zi(5));
    EXPECT_TRUE(nimic.Linii.empty());
    EXPECT_EQ(nimic.TotalIntrat, 0);

    // Nr2 is compared as plain text: a pattern character is only a character.
    Intrare(8, 1, 10, QStringLiteral("%"), Zi(3), 1, 2.5, 1);
    Livrare(8, 1, 10, QStringLiteral("%"), 22, Zi(4), 1);
    EXPECT_EQ(VizualizarePublicatii::CitesteDistributie(bd(), 1, 10, QStringLiteral("%"), Zi(4)).TotalIntrat, 1);
    EXPECT_EQ(VizualizarePublicatii::CitesteDistributie(bd(), 1, 10, QStringLiteral("_"), Zi(4)).TotalIntrat, 0);
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiWindowShowsCatalogueReceivedLinesAndDistribution)
{
    Gazeta();
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET DataRetur = ?, CantitateReturSuma = 12 WHERE IntrariID = 1"),
                 {Zi(20)});
    Publicatie(4, QStringLiteral("Zero"), 2, 99); // a default supplier that does not exist
    frmPublicatii w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Publicatii"));
    EXPECT_EQ(w.lblCount->text(), QStringLiteral("4 publicatii in catalog"));
    EXPECT_EQ(w.lvwPublicatii->ColumnWidth(0), 0);
    EXPECT_EQ(Linii(*w.lvwPublicatii, {0, 1, 2, 3, 4, 5, 6}),
              (QStringList{"3|1|Anuar|Saptamanale|5|10|", "1|2|Gazeta|Saptamanale|5|10|Distrib",
                           "2|3|Revista|Cotidiene|5|10|Altul", "4|4|Zero|Saptamanale|5|10|"}));
    EXPECT_EQ(w.lvwPublicatii->SelectedIndex(), 0);
    // Anuar was never received.
    EXPECT_EQ(w.lvwNumere->Count(), 0);
    EXPECT_EQ(w.lvwDetalii->Count(), 0);
    EXPECT_FALSE(w.cmdEditNr->isEnabled());

    w.lvwPublicatii_Click(1); // Gazeta
    EXPECT_TRUE(w.cmdEditNr->isEnabled());
    // Newest first; "Redistribuire" for supplier 0; dates in words.
    EXPECT_EQ(Linii(*w.lvwNumere, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
              (QStringList{"1|1|11|B|Altul|5 Martie 2024||3|50|", "1|2|10||Redistribuire|5 Martie 2024||2.5|20|",
                           "1|3|10||Distrib|4 Martie 2024|20 Martie 2024|2.5|100|12"}));
    EXPECT_EQ(VarLong(w.lvwNumere->Item(2).Tag()), 1);
    EXPECT_EQ(w.DataLinieNumere(2), Zi(4));
    // The newest line's distribution: nowhere, only the closing line.
    EXPECT_EQ(Linii(*w.lvwDetalii, {0, 1, 2, 3, 4, 5, 6}), QStringList{"||Total|0|0||"});

    w.lvwNumere_Click(2);
    EXPECT_EQ(Linii(*w.lvwDetalii, {0, 1, 2, 3, 4, 5, 6}),
              (QStringList{"2|1|A|10|5|8 Martie 2024|9 Martie 2024", "3|2|A|5|5|8 Martie 2024|9 Martie 2024",
                           "1|1|B|7|||", "||Total|22|5||"}));
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiEmptyCatalogue)
{
    bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
    frmPublicatii w;
    EXPECT_EQ(w.lblCount->text(), QStringLiteral("0 publicatii in catalog"));
    EXPECT_EQ(w.lvwPublicatii->Count(), 0);
    EXPECT_FALSE(w.cmdEditPublic->isEnabled());
    EXPECT_FALSE(w.cmdEditPret->isEnabled());
    w.cmdDelete->click();
    w.cmdEditPublic_Click();
    w.cmdEditPret->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}

// "Modificare Pret" of a line whose copies were given out on its day, on notes not
// invoiced: its delivery lines of that day at its old price and rate follow it, so that
// their sheet finds them received; those of another day (from stock) keep their own.
TEST_F(VizualizarePublicatii_, VizualizarePublicatiiPriceCorrectionCarriesTheDeliveriesItPrices)
{
    Intrare(1, 3, 5, QStringLiteral(""), Zi(4), 1, 10.3333, 100);
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Pret, TVA) VALUES "
                                "(1, 3, 5, '', 21, ?, 60, 10.3333, 5), (2, 3, 5, '', 22, ?, 39, 10.3333, 5), "
                                "(3, 3, 5, '', 21, ?, 1, 10.3333, 5)"),
                 {Zi(4), Zi(4), Zi(5)});
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET TVA = 5"));
    EXPECT_EQ(VizualizarePublicatii::SchimbaPret(bd(), 1, Currency::FromDouble(10.5)), QString());
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT group_concat(ID || ':' || Pret, ' ') FROM (SELECT * FROM PunctPublicatie "
                                             "ORDER BY ID)"))),
              QStringLiteral("1:10.5 2:10.5 3:10.3333"));
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Pret || '/' || TVA FROM DetaliiPublicatie WHERE IntrariID = 1"))),
              QStringLiteral("10.5/5"));
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiPriceCorrectionTakesOnlyNumbers)
{
    // A decimal comma is the decimal point; what is still no number, a negative price
    // and a price beyond an amount's range are refused naming the box.
    const QString nuENumar = QStringLiteral("Valoarea din caseta 'Pret' nu este un numar. Va rog sa corectati!");
    const QString preaMare = QStringLiteral("Valoarea din caseta 'Pret' este prea mare. Va rog sa corectati!");
    const QString negativ = QStringLiteral("Valoarea din caseta 'Pret' nu poate fi negativa. Va rog sa corectati!");
    struct Caz {
        const char *tastat;
        bool refuzat;
        double pret;
        QString mesaj;
    } cazuri[] = {
        {"3.75", false, 3.75, {}}, {" 4 ", false, 4, {}},   {"0", false, 0, {}},   {".5", false, 0.5, {}},
        {"1.23456", false, 1.2346, {}}, {"1,5", false, 1.5, {}}, {"12,90", false, 12.9, {}},
        {"abc", true, 0, nuENumar}, {"", true, 0, nuENumar}, {"1.234,5", true, 0, nuENumar},
        {"-3", true, 0, negativ},     {"1e2", true, 0, nuENumar},  {"12abc", true, 0, nuENumar},
        {"99999999999999999999", true, 0, preaMare},
    };
    for (const Caz &c : cazuri) {
        // The rule itself: the refusal comes back, the price is left alone.
        d.Mesaje.clear();
        Currency citit = Currency::FromDouble(7);
        EXPECT_EQ(VizualizarePublicatii::RefuzPret(QString::fromLatin1(c.tastat), &citit), c.mesaj) << c.tastat;
        EXPECT_EQ(citit.Raw(), Currency::FromDouble(c.refuzat ? 7 : c.pret).Raw()) << c.tastat;
        EXPECT_TRUE(d.Mesaje.empty());

        bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
        Intrare(1, 1, 10, QString(), Zi(4), 1, 2.5);
        Intrare(2, 1, 10, QString(), Zi(5), 1, 2.5);
        d.Mesaje.clear();
        frmPublicatii w;
        w.lvwPublicatii_Click(Rand(*w.lvwPublicatii, 2, QStringLiteral("Gazeta")));
        w.lvwNumere->Select(1); // the older line, IntrariID 1
        QString titlu, vechi;
        Raspunde(QString::fromLatin1(c.tastat), &titlu, &vechi);
        w.cmdEditPret->click();
        EXPECT_EQ(titlu, QStringLiteral("Modificare Pret"));
        EXPECT_EQ(vechi, QStringLiteral("2.5"));
        EXPECT_EQ(d.TexteMesaje(), c.refuzat ? QStringList{c.mesaj} : QStringList{}) << c.tastat;
        EXPECT_DOUBLE_EQ(VarDouble(Valoare(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = 1"))),
                         c.refuzat ? 2.5 : c.pret)
            << c.tastat;
        EXPECT_DOUBLE_EQ(VarDouble(Valoare(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = 2"))), 2.5);
        if (!c.refuzat) EXPECT_EQ(w.lvwNumere->SelectedIndex(), 0) << "rebuilt with its first line selected";
    }

    // Unchanged or cancelled: nothing written, nothing said.
    d.Mesaje.clear();
    frmPublicatii w;
    w.lvwPublicatii_Click(Rand(*w.lvwPublicatii, 2, QStringLiteral("Gazeta")));
    Raspunde(QStringLiteral("2.5"));
    w.cmdEditPret->click();
    Raspunde(QString());
    w.cmdEditPret->click();
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiRenameRefusesExistingAndEmptyNames)
{
    frmPublicatii w;
    const int gazeta = Rand(*w.lvwPublicatii, 2, QStringLiteral("Gazeta"));
    struct Caz {
        const char *tastat, *mesaj, *nume;
    } cazuri[] = {
        {"REVISTA", "Denumirea REVISTA exista. Trebuie sa-i modificati numele.", "Gazeta"},
        {"gazeta", "Denumirea gazeta exista. Trebuie sa-i modificati numele.", "Gazeta"},
        {"   ", "Denumirea publicatiei nu poate fi goala.", "Gazeta"},
        {"", "Denumirea publicatiei nu poate fi goala.", "Gazeta"},
        {"123456789012345678901234567890123456789012345678901", "Denumirea publicatiei poate avea cel mult 50 de caractere.",
         "Gazeta"},
        {"  Gazeta d'Ouest % ", nullptr, "Gazeta d'Ouest %"},
    };
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        w.lvwPublicatii->Select(gazeta);
        QString titlu;
        Raspunde(QString::fromLatin1(c.tastat), &titlu);
        w.cmdEditPublic->click();
        EXPECT_EQ(titlu, QStringLiteral("Modificare Denumire Publicatie"));
        EXPECT_EQ(d.TexteMesaje(), c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList{}) << c.tastat;
        EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = 1"))),
                  QString::fromLatin1(c.nume));
        EXPECT_EQ(w.lvwPublicatii->Item(gazeta).SubItem(2), QString::fromLatin1(c.nume));
    }
    EXPECT_EQ(w.lblCount->text(), QStringLiteral("3 publicatii in catalog"));
    // Enter on the list renames too.
    w.lvwPublicatii->Select(gazeta);
    Raspunde(QStringLiteral("Gazeta noua"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.lvwPublicatii, &enter);
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = 1"))),
              QStringLiteral("Gazeta noua"));
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiDeleteOnlyWithoutMovementsAndWithWhatBelongsToIt)
{
    Intrare(1, 1, 10, QString(), Zi(4)); // Gazeta received
    {
        FisierVechiStocNegativ vechi(bd());  // as an older file may hold it
        Livrare(1, 2, 10, QString(), 21, Zi(4), 3); // Revista delivered without a received line
    }
    Publicatie(4, QStringLiteral("Zeta"));
    for (qint64 id : {3, 4}) {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 21, 0, 0, 5)"), {id});
        Sablon(1, 0, id, 10, 100);
        Sablon(0, 21, id, 5, 50);
        bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret) VALUES (?, 4)"), {id});
    }
    auto ramase = [&](qint64 id) {
        return Numar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comanda WHERE PublicatieID = ?) + (SELECT COUNT(*) FROM "
                                    "SablonCote WHERE PublicatieID = ?) + (SELECT COUNT(*) FROM Preturi WHERE PublicatieID = "
                                    "?) + (SELECT COUNT(*) FROM Publicatii WHERE PublicatieID = ?)"),
                     {id, id, id, id});
    };
    frmPublicatii w; // Anuar, Gazeta, Revista, Zeta
    for (const char *nume : {"Gazeta", "Revista"}) {
        d.Mesaje.clear();
        w.lvwPublicatii->Select(Rand(*w.lvwPublicatii, 2, QString::fromLatin1(nume)));
        w.cmdDelete->click();
        EXPECT_EQ(d.TexteMesaje(),
                  QStringList{QStringLiteral("Aceasta publicatie nu poate fi stearsa pentru ca exista in Desfasuratoare.")})
            << nume;
    }
    EXPECT_EQ(w.lvwPublicatii->Count(), 4);

    // No: nothing goes. The question names the line's running number.
    d.Mesaje.clear();
    w.lvwPublicatii->Select(0);
    d.RaspunsuriMsg.push_back(RaspunsNo);
    w.cmdDelete->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Sigur stergeti publicatia 1?")});
    EXPECT_EQ(d.Mesaje[0].Butoane, YesNo | Question | DefaultButton2);
    EXPECT_EQ(ramase(3), 5);

    // The middle one: its line goes, the next moves up and is selected.
    w.lvwPublicatii->Select(0);
    w.cmdDelete->click();
    EXPECT_EQ(ramase(3), 0);
    EXPECT_EQ(Linii(*w.lvwPublicatii, {2}), (QStringList{"Gazeta", "Revista", "Zeta"}));
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("Gazeta"));
    // The last one: the line before it is selected.
    w.lvwPublicatii->Select(2);
    w.cmdDelete->click();
    EXPECT_EQ(ramase(4), 0);
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("Revista"));
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")), 0);
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiDeletingTheOnlyPublicationDisablesTheButtons)
{
    bd().Execute(QStringLiteral("DELETE FROM Publicatii WHERE PublicatieID <> 3"));
    frmPublicatii w;
    w.cmdDelete->click();
    EXPECT_EQ(w.lvwPublicatii->Count(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_FALSE(w.cmdEditPublic->isEnabled());
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 0);
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiSearches)
{
    Gazeta();
    Publicatie(4, QStringLiteral("50% Reduceri"), 2, 2);
    frmPublicatii w; // 50% Reduceri, Anuar, Gazeta, Revista
    ASSERT_EQ(Linii(*w.lvwPublicatii, {2}), (QStringList{"50% Reduceri", "Anuar", "Gazeta", "Revista"}));

    // While typing: the selection moves, the received lines stay those shown.
    w.txtPublicatie->setText(QStringLiteral(" gaz"));
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("Gazeta"));
    EXPECT_EQ(w.lvwNumere->Count(), 0);
    w.txtPublicatie->setText(QStringLiteral("50%"));
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("50% Reduceri"));
    w.txtPublicatie->setText(QStringLiteral("xyz")); // no match: nothing changes
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("50% Reduceri"));
    EXPECT_TRUE(w.lvwPublicatii->Sorted());

    // On Enter: any column, and the received lines follow.
    auto enter = [&](const QString &text) {
        w.txtCautare->setText(text);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w.txtCautare, &k);
    };
    enter(QStringLiteral("distr")); // Gazeta's default supplier
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("Gazeta"));
    EXPECT_EQ(w.lvwNumere->Count(), 3);
    EXPECT_TRUE(d.Mesaje.empty());
    enter(QStringLiteral("%"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Publicatia % nu a fost gasita")});
    EXPECT_EQ(Selectat(*w.lvwPublicatii, 2), QStringLiteral("Gazeta"));
}

TEST_F(VizualizarePublicatii_, VizualizarePublicatiiNumberButtonAndMainWindow)
{
    Gazeta();
    frmPublicatii w;
    w.lvwPublicatii_Click(1); // Gazeta, received
    w.cmdEditNr->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Sunati la 0700 pt ca sectiunea asta nu functioneaza deocamdata!")});

    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmPublicatii")));
    FereastraPrincipalaSimpla principala;
    bool maximizat = false;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        maximizat = dlg.windowState().testFlag(Qt::WindowMaximized);
        dynamic_cast<frmPublicatii &>(dlg).cmdSave->click();
    });
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPublicatii"), principala));
    EXPECT_TRUE(maximizat);
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPublicatii")});
}
