// The publications catalogue: the list, adding and changing through the dialog, the
// delete with everything that belongs to a publication, the search, the listing,
// and how the main window reaches it.
#include "PublicatiiComun.h"
#include "support/StocVerificat.h"

#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/frmActe.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/VerificariInitiale.h"
#include "publications/frmPublic.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

class Catalogul : public PublicatiiFixture {
protected:
    Catalogul()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Alt distrib"));
    }
    // Publications Beta (1), abc (2), Abd (3), Alfa (4): in name order abc, Abd, Alfa, Beta.
    void Patru()
    {
        Publicatie(1, QStringLiteral("Beta"), 2, 1);
        Publicatie(2, QStringLiteral("abc"), 1, 2, QStringLiteral("0111111"), 1);
        Publicatie(3, QStringLiteral("Abd"), 6, 1);
        Publicatie(4, QStringLiteral("Alfa"), 2, 1);
    }
    static QStringList Nume(const frmPublic &w)
    {
        QStringList r;
        for (int i = 0; i < w.lvw->Count(); ++i) r << w.lvw->Item(i).SubItem(1);
        return r;
    }
    static QString Selectat(const frmPublic &w)
    {
        const int i = w.lvw->SelectedIndex();
        return i < 0 ? QString() : w.lvw->Item(i).SubItem(1);
    }
    // What belongs to publication `id`: standing orders, templates, prices.
    void Dependente(qint64 id)
    {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 0, 1, 0, 5)"), {id});
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 9, 0, 2, 3)"), {id});
        Sablon(1, 0, id, 10, 100);
        Sablon(0, 9, id, 5, 50);
        bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret) VALUES (?, 4)"), {id});
    }
    qint64 Ramase(qint64 id)
    {
        return Numar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comanda WHERE PublicatieID = ?) + (SELECT COUNT(*) FROM "
                                    "SablonCote WHERE PublicatieID = ?) + (SELECT COUNT(*) FROM Preturi WHERE PublicatieID = "
                                    "?) + (SELECT COUNT(*) FROM Publicatii WHERE PublicatieID = ?)"),
                     {id, id, id, id});
    }
};

} // namespace

TEST_F(Catalogul, ListShowsEveryPublicationButKeyZero)
{
    Patru();
    Publicatie(0, QStringLiteral("Zero"));
    bd().Execute(QStringLiteral("UPDATE Publicatii SET TipDesfID = NULL, ComisVanzatori = NULL WHERE PublicatieID = 4"));
    frmPublic w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Publicatii"));
    ASSERT_EQ(w.lvw->ColumnCount(), 8);
    const char *capete[8] = {"ID", "Denumire publicatie", "Tip", "TVA", "Tip Nota Presa", "Zile", "Comis. Vanzatori",
                             "Furnizor implicit"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(w.lvw->ColumnText(c), QString::fromLatin1(capete[c]));
    EXPECT_EQ(w.lvw->ColumnWidth(0), 0);

    EXPECT_EQ(Nume(w), (QStringList{"abc", "Abd", "Alfa", "Beta"}));
    const ElementLista abc = w.lvw->Item(0);
    EXPECT_EQ(abc.Text(), QStringLiteral("2"));
    EXPECT_EQ(abc.SubItem(2), QStringLiteral("Cotidiene"));
    EXPECT_EQ(abc.SubItem(3), QStringLiteral("5"));
    EXPECT_EQ(abc.SubItem(4), QStringLiteral("Ziare"));
    EXPECT_EQ(abc.SubItem(5), QString());
    EXPECT_EQ(abc.SubItem(6), QStringLiteral("10"));
    EXPECT_EQ(abc.SubItem(7), QStringLiteral("Alt distrib"));
    const ElementLista alfa = w.lvw->Item(2);
    EXPECT_EQ(alfa.SubItem(4), QString());
    EXPECT_EQ(alfa.SubItem(6), QString());
    // The search box offers every row of Rec, key 0 included.
    EXPECT_EQ(w.cboPublicatie->ListCount(), 5);
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    EXPECT_TRUE(w.cmdDelete->isEnabled());
}

TEST_F(Catalogul, EmptyCatalogueOnlyAdds)
{
    frmPublic w;
    EXPECT_EQ(w.lvw->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    emit w.lvw->EnterApasat();
    emit w.lvw->DeleteApasat();
    w.cmdEdit_Click();
    w.cmdDelete_Click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_TRUE(d.FerestreModale.isEmpty());

    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        CompleteazaValid(a, QStringLiteral("Prima"));
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(Nume(w), QStringList{QStringLiteral("Prima")});
    EXPECT_EQ(w.lvw->Item(0).Text(), QStringLiteral("1")); // the first key of an empty catalogue
    EXPECT_EQ(Selectat(w), QStringLiteral("Prima"));
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    EXPECT_TRUE(w.cmdDelete->isEnabled());
}

TEST_F(Catalogul, AddSelectsTheLastRowAndChangeTheOldPosition)
{
    Patru();
    frmPublic w;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        EXPECT_EQ(a.Mod(), 1);
        CompleteazaValid(a, QStringLiteral("Aaa"));
        a.cmdOK->click();
    });
    w.cmdAdd_Click();
    EXPECT_EQ(Nume(w).first(), QStringLiteral("Aaa"));
    EXPECT_EQ(Selectat(w), QStringLiteral("Beta")); // the last row, not the new one

    // Change "abc" (row 1) into "Zeta": the row at position 1 is selected afterwards.
    w.lvw->Select(1);
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        EXPECT_EQ(a.Mod(), 2);
        EXPECT_EQ(a.txtText[0]->text(), QStringLiteral("abc"));
        a.txtText[0]->setText(QStringLiteral("Zeta"));
        for (int i = 1; i <= 6; ++i) a.txtPret[size_t(i)]->setText(QStringLiteral("1")); // it had no prices
        a.cmdOK->click();
    });
    emit w.lvw->EnterApasat();
    EXPECT_EQ(Nume(w), (QStringList{"Aaa", "Abd", "Alfa", "Beta", "Zeta"}));
    EXPECT_EQ(Selectat(w), QStringLiteral("Abd"));
    EXPECT_EQ(w.NumePublic, QStringLiteral("Zeta"));

    // A cancelled dialog changes nothing.
    w.lvw->Select(4);
    d.ActiuniModale.push_back([&](QDialog &dlg) { dynamic_cast<frmAdPublicatii &>(dlg).cmdCancel->click(); });
    w.cmdEdit_Click();
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(Selectat(w), QStringLiteral("Zeta"));

    // Nothing selected.
    w.lvw->Select(-1);
    w.cmdEdit_Click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Selectati o publicatie"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Information);
}

TEST_F(Catalogul, DeleteTakesOrdersTemplatesAndPricesWithIt)
{
    Patru();
    for (qint64 id : {1, 2, 3, 4}) Dependente(id);
    frmPublic w;

    // Refused: nothing selected; received lines; the question answered No.
    w.lvw->Select(-1);
    w.cmdDelete_Click();
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Data, CantitateSuma) VALUES (1, 3, '2024-06-03', 10)"));
    w.lvw->Select(1); // Abd
    w.cmdDelete_Click();
    w.lvw->Select(2); // Alfa
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w.cmdDelete_Click();
    ASSERT_EQ(d.Mesaje.size(), 3u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Selectati o publicatie"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK);
    EXPECT_EQ(d.Mesaje[1].Text,
              QStringLiteral("Aceasta publicatie nu poate fi stearsa pentru ca a fost introdusa in Desfasuratoare."));
    EXPECT_EQ(d.Mesaje[2].Text, QStringLiteral("Sigur doriti sa stergeti datele publicatiei Alfa ?"));
    EXPECT_EQ(d.Mesaje[2].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    for (qint64 id : {1, 2, 3, 4}) EXPECT_EQ(Ramase(id), 6) << id;

    // Yes: the publication and all that is its go; the row that moved up is selected.
    w.lvw->Select(2);
    emit w.lvw->DeleteApasat();
    EXPECT_EQ(Ramase(4), 0);
    EXPECT_EQ(Ramase(1), 6);
    EXPECT_EQ(Nume(w), (QStringList{"abc", "Abd", "Beta"}));
    EXPECT_EQ(Selectat(w), QStringLiteral("Beta"));
    // Rec no longer has it (the listing prints from Rec).
    EXPECT_FALSE(w.Rec.FindFirst(QStringLiteral("PublicatieID"), 4));

    // The last row of a list sorted by another column: the new last row.
    w.lvw->SortBy(2); // Tip: Carti (Abd), Cotidiene (abc), Saptamanale (Beta)
    w.lvw->Select(2);
    w.cmdDelete_Click();
    EXPECT_EQ(Nume(w), (QStringList{"Abd", "abc"}));
    EXPECT_EQ(Selectat(w), QStringLiteral("abc"));

    // The key freed by a delete starts clean for the next publication.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        CompleteazaValid(a, QStringLiteral("Noua"));
        a.cmdOK->click();
    });
    w.cmdAdd_Click();
    EXPECT_EQ(Valoare(QStringLiteral("SELECT PublicatieID FROM Publicatii WHERE DenPublicatie = 'Noua'")).toLongLong(), 4);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Preturi WHERE PublicatieID = 4")), 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE PublicatieID = 4")), 0);

    // The only publication: afterwards an empty list, change and delete disabled.
    for (qint64 id : {1, 2, 4}) bd().Execute(QStringLiteral("DELETE FROM Publicatii WHERE PublicatieID = ?"), {id});
    w.AfiseazaCatalog();
    ASSERT_EQ(Nume(w), QStringList{QStringLiteral("Abd")});
    bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
    w.lvw->Select(0);
    w.cmdDelete_Click();
    EXPECT_EQ(w.lvw->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_EQ(Ramase(3), 0);
}

TEST_F(Catalogul, PublicationsWithGoodsMovedAreNotDeleted)
{
    Patru();
    {
        FisierVechiStocNegativ vechi(bd());  // delivered only, as an older file may hold it
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, PunctID, Cantitate) VALUES (1, 1, 9, 2)"));
    }
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatieArhiva (IntrariID, PublicatieID, Data) VALUES (1, 4, '2020-01-01')"));
    frmPublic w;
    for (int rand : {3, 2}) { // Beta: delivered; Alfa: received long ago (archived)
        d.Mesaje.clear();
        w.lvw->Select(rand);
        w.cmdDelete_Click();
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Text,
                  QStringLiteral("Aceasta publicatie nu poate fi stearsa pentru ca a fost introdusa in Desfasuratoare."));
    }
    EXPECT_EQ(w.lvw->Count(), 4);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 4);
}

TEST_F(Catalogul, SearchSelectsTheFirstNameThatStartsWithTheText)
{
    Patru();
    frmPublic w;
    w.lvw->SortBy(2); // sorted by kind first: the search sorts by name again
    w.cboPublicatie->SetText(QStringLiteral("AB"));
    EXPECT_TRUE(w.lvw->Sorted());
    EXPECT_EQ(w.lvw->SortKey(), 1);
    EXPECT_EQ(Selectat(w), QStringLiteral("abc"));
    w.cboPublicatie->SetText(QStringLiteral(" abd "));
    EXPECT_EQ(Selectat(w), QStringLiteral("Abd"));
    w.cboPublicatie->SetText(QStringLiteral("zz")); // no match: the selection stays
    EXPECT_EQ(Selectat(w), QStringLiteral("Abd"));
    w.cboPublicatie->SetText(QString()); // empty: the first row
    EXPECT_EQ(Selectat(w), QStringLiteral("abc"));
    // Choosing a name from the box's list and pressing Enter changes it.
    w.cboPublicatie->SetText(QStringLiteral("Beta"));
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        EXPECT_EQ(dynamic_cast<frmAdPublicatii &>(dlg).txtText[0]->text(), QStringLiteral("Beta"));
    });
    emit w.cboPublicatie->EnterApasat();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmAdPublicatii")});
}

TEST_F(Catalogul, ListingPrintsTheCatalogueTemplate)
{
    Patru();
    Publicatie(0, QStringLiteral("Zero")); // not listed, but printed
    ASSERT_TRUE(QDir(t.Dosar()).mkpath(QStringLiteral("Acte")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/date/Acte/Publicatii.xml"),
                            t.Dosar() + QStringLiteral("/Acte/Publicatii.xml")));
    frmPublic w;
    EXPECT_EQ(frmPublic::CaleSablon(), t.Dosar() + QStringLiteral("\\Acte\\Publicatii.xml"));
    QString text;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmActe &>(dlg);
        EXPECT_EQ(a.f, static_cast<ApelantActe *>(&w));
        text = a.txtAct->toPlainText();
    });
    w.cmdList->click();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmActe")});
    for (const char *nume : {"abc", "Abd", "Alfa", "Beta", "Zero"}) EXPECT_TRUE(text.contains(QLatin1String(nume))) << nume;
    EXPECT_EQ(Nume(w), (QStringList{"abc", "Abd", "Alfa", "Beta"}));
}

TEST_F(Catalogul, MainWindowOpensItMaximizedAndTheChecksOfferIt)
{
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmPublic")));
    FereastraPrincipalaSimpla principala;
    bool maximizat = false;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        maximizat = dlg.windowState().testFlag(Qt::WindowMaximized);
        dynamic_cast<frmPublic &>(dlg).cmdClose->click();
    });
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPublic"), principala));
    EXPECT_TRUE(maximizat);

    // No orderable publication before an estimated receipt: Yes opens the catalogue,
    // a publication is added there, and the check passes.
    const VerificariInitiale::Verificare v = VerificariInitiale::Publicatii();
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    d.ActiuniModale.push_back([&](QDialog &dlg) { dynamic_cast<frmPublic &>(dlg).cmdAdd->click(); });
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &a = dynamic_cast<frmAdPublicatii &>(dlg);
        CompleteazaValid(a, QStringLiteral("Saptamanal"));
        a.cmdOK->click();
    });
    d.ActiuniModale.push_back([&](QDialog &dlg) { dynamic_cast<frmPublic &>(dlg).cmdClose->click(); });
    EXPECT_TRUE(VerificariInitiale::VerificaDateInitiale(v.Sql, v.Intrebare, v.Cod, principala));
    EXPECT_EQ(d.FerestreModale,
              (QStringList{"frmPublic", "frmPublic", "frmAdPublicatii"}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 1);
}
