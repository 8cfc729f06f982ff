// The suppliers list and the supplier dialog: positions, checks, deletes with their
// dependants, the listing and the publication checklist.
#include "ParteneriComun.h"

#include "foundation/Currency.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/frmActe.h"
#include "partners/frmAddFurnizori.h"
#include "partners/frmFurnizori.h"
#include "platform/ComportamentDialog.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The supplier dialog runs modally inside a button click. A test therefore queues what the dialog
// should do first, and only then clicks the button on the list form.
class Furnizori : public ParteneriFixture {
protected:
    // Queues the supplier dialog: `campuri` maps box numbers to texts, then OK.
    void Dialog(std::map<int, QString> campuri, bool ok = true)
    {
        // The lambda runs after `Dialog` has returned, so it captures the map and the flag by
        // value.
        Modal<frmAddFurnizori>([campuri, ok](frmAddFurnizori &a) {
            for (const auto &[i, text] : campuri) a.txtFields[size_t(i)]->setText(text);
            (ok ? a.cmdOK : a.cmdCancel)->click();
        });
    }
    static QStringList Nume(const ListView &l)
    {
        // The names are returned in display order, so comparing the list checks the sorting as
        // well as the content.
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(1);
        return r;
    }
    void Comenzi()
    {
        // Standing orders and templates of supplier 1, of supplier 2 and of a client (supplier 0).
        for (int f : {1, 2}) {
            // Together with the client's rows below this makes three rows in each table, so
            // deleting supplier 1 must leave exactly two.
            t.bd().Execute("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1,0,?,0,5)", {f});
            t.bd().Execute("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (?,0,1,10)", {f});
        }
        t.bd().Execute("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1,7,0,0,5)");
        t.bd().Execute("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0,7,1,10)");
    }
};

} // namespace

TEST_F(Furnizori, OnlyRowZeroMeansAnEmptyListAndTheFirstSupplierGetsKeyOne)
{
    frmFurnizori w;
    EXPECT_EQ(w.windowTitle(), "Gestionare Furnizori");
    EXPECT_EQ(w.lvwFurnizori->ColumnCount(), 24);
    EXPECT_EQ(w.lvwFurnizori->ColumnText(23), "Adresa delegat");
    EXPECT_EQ(w.lvwFurnizori->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    // This has to be queued before `cmdAdd` is clicked, as the dialog opens and closes within that
    // click.
    Modal<frmAddFurnizori>([](frmAddFurnizori &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare date Furnizori");
        EXPECT_EQ(a.txtFields[9]->text(), "100"); // return quota of a new supplier
        EXPECT_EQ(a.txtFields[0]->text(), "");
        EXPECT_FALSE(a.cmdOK->isDefault());
        a.txtFields[0]->setText("Alfa");
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    // The table's own row 0 is not listed, but it takes part in numbering: the first real supplier
    // gets 1.
    EXPECT_EQ(Numar("SELECT FurnizorID FROM Furnizori WHERE Denumire = 'Alfa'"), 1);
    EXPECT_EQ(Numar("SELECT CotaRetGen FROM Furnizori WHERE FurnizorID = 1"), 100);
    EXPECT_EQ(Nume(*w.lvwFurnizori), QStringList{"Alfa"});
    EXPECT_TRUE(w.cmdEdit->isEnabled());
}

TEST_F(Furnizori, BoxesAreWrittenByPositionAsTyped)
{
    frmFurnizori w;
    std::map<int, QString> campuri;
    // Every box gets a text that carries its own number, so a value written to the wrong column
    // shows up. The numeric boxes are overwritten below with digits.
    for (int i = 0; i < frmAddFurnizori::NrCasete; ++i) campuri[i] = QStringLiteral("t%1").arg(i);
    campuri[0] = " 50% O'Neil_ ";
    campuri[8] = "";   // commission: empty is 0
    campuri[9] = "40";
    campuri[10] = "1234";
    campuri[15] = "021";
    campuri[20] = "123456";
    campuri[21] = "1800101";
    Dialog(campuri);
    w.cmdAdd->click();
    Recordset rs = t.bd().OpenRecordset("SELECT * FROM Furnizori WHERE FurnizorID = 1");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text("Denumire"), " 50% O'Neil_ "); // stored untrimmed, quote and percent as typed
    EXPECT_EQ(rs.Field("ComisionGen").toLongLong(), 0);
    // A Null would also convert to 0 in the line above, so this check is what tells a stored zero
    // from a missing value.
    EXPECT_FALSE(rs.Field("ComisionGen").isNull());
    EXPECT_EQ(rs.Long("CotaRetGen"), 40);
    EXPECT_EQ(rs.Cur("Sold"), Currency::FromInt(1234));
    EXPECT_EQ(rs.Text("Cod"), "t1");
    EXPECT_EQ(rs.Text("Email"), "t17");
    EXPECT_EQ(rs.Text("SerieBI"), "t19");
    EXPECT_EQ(rs.Text("AdresaDelegat"), "t22");
    EXPECT_EQ(rs.Long("Sters"), 0);

    // Edit shows every position again and keeps the row's own name.
    w.lvwFurnizori->Select(0);
    Modal<frmAddFurnizori>([](frmAddFurnizori &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare date Furnizori");
        EXPECT_EQ(a.txtFields[0]->text(), " 50% O'Neil_ ");
        EXPECT_EQ(a.txtFields[10]->text(), "1234");
        EXPECT_EQ(a.txtFields[22]->text(), "t22");
        // The new name differs from the stored one only in letter case and outer spaces, and the
        // dialog must accept it for the same supplier.
        a.txtFields[0]->setText("50% o'neil_");
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_EQ(Valoare("SELECT Denumire FROM Furnizori WHERE FurnizorID = 1").toString(), "50% o'neil_");
    // Row 0 and the one supplier: the edit updated the row and added none.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Furnizori"), 2);
}

TEST_F(Furnizori, BoxLimitsAndKeyFilters)
{
    frmFurnizori w;
    Modal<frmAddFurnizori>([](frmAddFurnizori &a) {
        EXPECT_EQ(a.txtFields[0]->maxLength(), 50);  // the name column's size
        EXPECT_EQ(a.txtFields[5]->maxLength(), 34);  // IBAN
        EXPECT_EQ(a.txtFields[8]->maxLength(), 2);   // a commission of 100 cannot be typed
        EXPECT_EQ(a.txtFields[9]->maxLength(), 3);
        EXPECT_EQ(a.txtFields[20]->maxLength(), 6);
        for (int i : {8, 9, 15, 20, 21}) EXPECT_TRUE(ComportamentDialog::EsteDoarCifre(a.txtFields[size_t(i)])) << i;
        EXPECT_FALSE(ComportamentDialog::EsteDoarCifre(a.txtFields[14]));
        // The opening balance: digits and one decimal comma or point; nothing else.
        QLineEdit *sold = a.txtFields[frmAddFurnizori::CasetaSold];
        sold->setFocus();
        // Keys go in one at a time, as when typing. "1" and "2" are taken, "a" is dropped, "," is
        // taken, "5" is taken, the later "." and "," are dropped because a separator is already
        // there, and "0" ends it as "12,50".
        for (const char *tasta : {"1", "2", "a", ",", "5", ".", ",", "0"}) sold->insert(QString::fromLatin1(tasta));
        EXPECT_EQ(sold->text(), "12,50");
        EXPECT_TRUE(ComportamentDialog::Activ(a.txtFields[0]));
        // The identity card series: letters in capitals, digits refused.
        QLineEdit *serie = a.txtFields[frmAddFurnizori::CasetaSerieBI];
        serie->setFocus();
        serie->insert("ab");
        serie->insert("7");
        // The hyphen is accepted and the letter after it is raised, so "AB" becomes "AB-C".
        serie->insert("-c");
        EXPECT_EQ(serie->text(), "AB-C");
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
}

TEST_F(Furnizori, ValidationFailuresKeepTheDialogOpenWithTheFocusOnTheBox)
{
    Furnizor(1, "Alfa");
    frmFurnizori w;
    QWidget *focus = nullptr;
    bool deschis = false;
    Modal<frmAddFurnizori>([&](frmAddFurnizori &a) {
        a.activateWindow();
        a.txtFields[0]->setText("Beta");
        // 150 fits the three-character box, so the limit of 100 can only be enforced when OK is
        // pressed.
        a.txtFields[9]->setText("150");
        a.cmdOK->click();
        // Visibility and focus are read before Cancel, which closes the dialog.
        deschis = a.isVisible();
        focus = a.focusWidget();
        EXPECT_EQ(focus, a.txtFields[9]);
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Cota de retur trebuie sa fie cuprinsa intre 0 si 100"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Furnizori"), 2);
    // `ESTE_OK` stays false on the list form when the dialog ends with Cancel, even after a
    // refused OK.
    EXPECT_FALSE(w.ESTE_OK);
}

TEST_F(Furnizori, ListInNameOrderAddSelectsTheLastRowEditReselectsThePlace)
{
    Furnizor(1, "delta");
    Furnizor(2, "Beta");
    Furnizor(3, "Gama", 1); // deleted: not listed
    frmFurnizori w;
    EXPECT_EQ(Nume(*w.lvwFurnizori), (QStringList{"Beta", "delta"}));
    Dialog({{0, "Alfa"}});
    w.cmdAdd->click();
    EXPECT_EQ(Nume(*w.lvwFurnizori), (QStringList{"Alfa", "Beta", "delta"}));
    EXPECT_EQ(w.lvwFurnizori->SelectedIndex(), 2); // the last row, not the new supplier
    // Key 4 and not 3: the supplier marked as deleted still occupies its number, so a new one must
    // not reuse it.
    EXPECT_EQ(Numar("SELECT FurnizorID FROM Furnizori WHERE Denumire = 'Alfa'"), 4);

    // Renaming the first so that it moves: the row at its old place is selected.
    w.lvwFurnizori->Select(0);
    // Row 0 is Alfa. As Zeta it moves to the end, and place 0 now belongs to Beta, which is the
    // row expected to be selected.
    Dialog({{0, "Zeta"}});
    w.cmdEdit->click();
    // The order ignores case. A byte comparison would put "Zeta" before "delta", because capitals
    // sort first.
    EXPECT_EQ(Nume(*w.lvwFurnizori), (QStringList{"Beta", "delta", "Zeta"}));
    EXPECT_EQ(w.lvwFurnizori->SelectedIndex(), 0);

    // Cancelled edit: no refill.
    w.lvwFurnizori->Select(1);
    // The table is changed behind the form's back as a probe: a refill after the cancelled edit
    // would show "Altceva" instead of "delta".
    t.bd().Execute("UPDATE Furnizori SET Denumire = 'Altceva' WHERE FurnizorID = 1");
    Dialog({}, false);
    w.cmdEdit->click();
    EXPECT_EQ(Nume(*w.lvwFurnizori), (QStringList{"Beta", "delta", "Zeta"}));
}

TEST_F(Furnizori, EditAndDeleteWithoutSelection)
{
    Furnizor(1, "Alfa");
    frmFurnizori w;
    // Index -1 clears the selection. The list is not empty, so the buttons still respond and have
    // to handle the missing row themselves.
    w.lvwFurnizori->Select(-1);
    w.cmdEdit->click();
    w.cmdDelete->click();
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(d.Mesaje[0].Text, "Selectati un furnizor");
    // Edit shows the information icon and Delete, checked below, shows none, although the text is
    // the same.
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Information);
    EXPECT_EQ(d.Mesaje[1].Text, "Selectati un furnizor");
    EXPECT_EQ(d.Mesaje[1].Butoane, Mesaj::OK);
}

TEST_F(Furnizori, DeleteRefusedForReceiptLinesThenForDefaultPublications)
{
    Furnizor(1, "Alfa");
    Furnizor(2, "Beta");
    Publicatie(1, "Ziar B", 2);
    Publicatie(2, "Ziar A", 2);
    // The receipt line belongs to supplier 1 only, while both publications name supplier 2 as
    // their default, so each supplier meets a different refusal.
    t.bd().Execute("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, FurnizorID) VALUES (1,1,1,1)");
    frmFurnizori w;
    w.lvwFurnizori->Select(0);
    w.cmdDelete->click();
    w.lvwFurnizori->Select(1);
    w.cmdDelete->click();
    // Alfa yields the first message and Beta the other two: the reason, then the names. No
    // confirmation question comes before a refusal. The publications appear here as Ziar B, then
    // Ziar A, so this list is not alphabetical.
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{"Acest furnizor nu poate fi sters pentru ca exista facturi emise de el.",
                           "Acest furnizor nu poate fi sters pentru ca este furnizorul implicit al unor publicatii.",
                           "Lista publicatiilor de la acest furnizor: \n\nZiar B\nZiar A\n"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Furnizori"), 3);
}

TEST_F(Furnizori, DeleteRefusedForDocumentsPaymentsAndBalances)
{
    // Each statement creates one dependant of supplier 1 in a different table, and each must be
    // enough on its own to block the delete.
    const char *randuri[] = {
        "INSERT INTO ActeIntrari (ActID, FurnizorID) VALUES (1, 1)",
        "INSERT INTO ReturIntrari (FurnizorID) VALUES (1)",
        "INSERT INTO Plati (FurnizorID, Data, SumaIesita) VALUES (1, '2026-12-01', 10)",
        "INSERT INTO SoldFurnizori (FurnizorID, DataStart, Sold) VALUES (1, '2026-12-01', 10)",
    };
    Furnizor(1, "Alfa");
    for (const char *rand : randuri) {
        // All four tables are emptied in each round, so that a row left from the previous round
        // cannot cause the refusal in place of the one under test.
        for (const char *t2 : {"ActeIntrari", "ReturIntrari", "Plati", "SoldFurnizori"})
            t.bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t2));
        t.bd().Execute(QString::fromLatin1(rand));
        d.Mesaje.clear();
        frmFurnizori w;
        w.lvwFurnizori->Select(0);
        w.cmdDelete->click();
        EXPECT_EQ(d.TexteMesaje(),
                  QStringList{"Acest furnizor nu poate fi sters pentru ca are documente, plati sau solduri inregistrate."})
            << rand;
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID = 1"), 1) << rand;
    }
}

TEST_F(Furnizori, DeleteTakesTheSupplierOrdersAndTemplatesOnly)
{
    Furnizor(1, "Alfa");
    Furnizor(2, "Beta");
    Comenzi();
    frmFurnizori w;
    w.lvwFurnizori->Select(0);
    // The first click is answered No, so the question appears and nothing may be deleted.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w.cmdDelete->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, "Sigur doriti sa stergeti datele furnizorului Alfa ?");
    // `DefaultButton2` makes No the preselected answer, so pressing Enter by reflex does not
    // delete.
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Comanda"), 3);

    // No answer is queued this time and the delete goes through, taking the dependent orders and
    // templates with it.
    w.cmdDelete->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID = 1"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Comanda WHERE FurnizorID = 1"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote WHERE FurnizorID = 1"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Comanda"), 2);    // supplier 2's and the client's
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote"), 2);
    EXPECT_EQ(Nume(*w.lvwFurnizori), QStringList{"Beta"});
    // The selection moves to the row that took the deleted one's place.
    EXPECT_EQ(w.lvwFurnizori->SelectedIndex(), 0);
}

TEST_F(Furnizori, AFailedDeleteLeavesEverythingAsItWas)
{
    Furnizor(1, "Alfa");
    Comenzi();
    // The trigger makes any delete from Furnizori fail. The deletes from Comanda and SablonCote
    // must then be undone too, as the supplier would otherwise remain without its orders and
    // templates.
    t.bd().Execute("CREATE TRIGGER nu_sterge BEFORE DELETE ON Furnizori BEGIN SELECT RAISE(ABORT, 'interzis'); END");
    frmFurnizori w;
    w.lvwFurnizori->Select(0);
    w.cmdDelete->click();
    // The first message is the confirmation question, the second the error report.
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_TRUE(d.Mesaje[1].Text.startsWith("Exceptie Velantra din \"Delete Furnizori\" ")) << d.Mesaje[1].Text.toStdString();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Comanda WHERE FurnizorID = 1"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote WHERE FurnizorID = 1"), 1);
    EXPECT_EQ(w.lvwFurnizori->Count(), 1);
    // A depth of 0 shows that the failed delete left no transaction open, which later writes would
    // otherwise join.
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
}

TEST_F(Furnizori, ListingOpensTheTemplateOnTheListRecordset)
{
    Furnizor(1, "Alfa");
    frmFurnizori w;
    QString fisier;
    ApelantActe *apelant = nullptr;
    // The dialog exists only while it runs, so the values to check are copied out here and
    // compared after the click.
    Modal<frmActe>([&](frmActe &a) {
        fisier = a.NumeFisier;
        apelant = a.f;
    });
    w.cmdListare->click();
    EXPECT_EQ(fisier, Globale::CaleBD + "\\Acte\\furnizor.xml");
    // The cast gives the address of the `ApelantActe` part of the form, which is the pointer the
    // dialog holds. That address may differ from the start of the form object.
    EXPECT_EQ(apelant, static_cast<ApelantActe *>(&w));
    // The caller hands out the list's own recordset by address, so the listing works on the same
    // rows as the list.
    EXPECT_EQ(apelant->RecActe(), &w.Rec);
}

TEST_F(Furnizori, PublicationChecklistGoesToTheHomeFolderByteForByte)
{
    Furnizor(1, "Alfa");
    Furnizor(2, "Beta");
    Publicatie(1, "Ziar B", 1);
    Publicatie(2, "ziar a", 1);
    frmFurnizori w;
    const QString cale = QDir(Home()).filePath("filerep.txt");
    // A supplier without publications must produce no file, open nothing and show no message.
    w.lvwFurnizori->Select(1); // Beta: no publications
    w.cmdListaPublicatii->click();
    EXPECT_FALSE(QFile::exists(cale));
    EXPECT_TRUE(d.Deschise.isEmpty());
    EXPECT_TRUE(d.Mesaje.empty());

    w.lvwFurnizori->Select(0);
    w.cmdListaPublicatii->click();
    QFile f(cale);
    // The file is opened without text mode, so the CR LF pairs reach the comparison unconverted.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "ziar a" precedes "Ziar B" although it was inserted second and a byte comparison would put
    // the capital first: the checklist is sorted by name, ignoring case.
    EXPECT_EQ(f.readAll(), QByteArray("Lista publicatiilor de la Alfa\r\n\r\n\t\t\tSTOC \tCOMANDA\r\n"
                                      "ziar a ................................\r\n"
                                      "Ziar B ................................\r\n"));
    EXPECT_EQ(d.Deschise, QStringList{cale});
}

TEST_F(Furnizori, AmountsAreReadWithADecimalCommaAndNeverWrapped)
{
    const QString preaMare = "Valoarea din caseta 'Sold initial' este prea mare. Va rog sa corectati!";
    const QString nuENumar = "Valoarea din caseta 'Sold initial' nu este un numar. Va rog sa corectati!";
    // `mesaj` also selects the expected text: "prea" means too large and "nu" means not a number.
    // Amounts scale by 10000, so "12,50" is stored as 125000. 922337203685478 would become
    // 9223372036854780000, just above the 64-bit maximum of 9223372036854775807, and must be
    // refused, not wrapped. "1.234,56" is refused because a thousands separator is not accepted.
    struct Caz {
        const char *sold;
        const char *mesaj; // empty: saved
        qint64 brut;       // the stored amount in ten-thousandths
    } cazuri[] = {
        {"12,50", "", 125000},
        {"12.5", "", 125000},
        {"", "", 0},
        {"123456789,1234", "", 1234567891234},
        {"999999999999999", "prea", 0},
        {"922337203685478", "prea", 0},
        {"12,5,0", "nu", 0},
        {"1.234,56", "nu", 0},
    };
    frmFurnizori w;
    int nr = 0;
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        // A fresh name for each case makes the lookup below find only that case's supplier.
        const QString nume = QStringLiteral("F%1").arg(++nr);
        QWidget *focus = nullptr;
        QLineEdit *sold = nullptr;
        Modal<frmAddFurnizori>([&](frmAddFurnizori &a) {
            QApplication::setActiveWindow(&a);
            a.txtFields[0]->setText(nume);
            a.txtFields[frmAddFurnizori::CasetaSold]->setText(QString::fromLatin1(c.sold));
            a.cmdOK->click();
            focus = a.focusWidget();
            sold = a.txtFields[frmAddFurnizori::CasetaSold];
            // A successful save has already closed the dialog; only a refused one is still open
            // and needs Cancel.
            if (a.isVisible()) a.cmdCancel->click();
        });
        w.cmdAdd->click();
        const QVariant stocat = Valoare("SELECT Sold FROM Furnizori WHERE Denumire = ?", {nume});
        if (!*c.mesaj) {
            EXPECT_TRUE(d.Mesaje.empty()) << c.sold << ": " << d.TexteMesaje().join('|').toStdString();
            EXPECT_EQ(Currency::FromVariant(stocat).Raw(), c.brut) << c.sold;
        } else {
            EXPECT_EQ(d.TexteMesaje(), QStringList{qstrcmp(c.mesaj, "prea") == 0 ? preaMare : nuENumar}) << c.sold;
            EXPECT_TRUE(stocat.isNull()) << c.sold; // nothing written
            // Only the two addresses are compared. The dialog has ended by now, so neither pointer
            // may be dereferenced.
            EXPECT_EQ(focus, sold) << c.sold;
        }
    }
}

TEST_F(Furnizori, StoredValuesLongerThanTheBoxesAreShownAndSavedWhole)
{
    // The raw amount stands for -12345678901.2345, which takes 17 characters, and the commission
    // takes three digits. Both exceed their boxes' typing limits.
    t.bd().Execute("INSERT INTO Furnizori (FurnizorID, Denumire, ComisionGen, CotaRetGen, Sold) VALUES (1, 'Alfa', 100, 100, ?)",
                   {QVariant::fromValue(Currency::FromRaw(-123456789012345))});
    frmFurnizori w;
    w.lvwFurnizori->Select(0);
    Modal<frmAddFurnizori>([](frmAddFurnizori &a) {
        EXPECT_EQ(a.txtFields[8]->text(), "100");               // a two-digit box
        EXPECT_EQ(a.txtFields[10]->text(), "-12345678901.2345"); // a fifteen-character box
        // OK is pressed with nothing edited. Text cut to the box size on loading would come back
        // here as a changed commission or balance.
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(Numar("SELECT ComisionGen FROM Furnizori WHERE FurnizorID = 1"), 100);
    // Comparing raw units shows that all four decimals survived the trip through the text box.
    EXPECT_EQ(Currency::FromVariant(Valoare("SELECT Sold FROM Furnizori WHERE FurnizorID = 1")).Raw(), -123456789012345);
}

TEST_F(Furnizori, PublicationChecklistIsWrittenInUtf8)
{
    // Letters that all have a Latin-1 byte: the file is UTF-8 all the same.
    Furnizor(1, "Editura \xc3\x8ent\xc3\xa2i");
    // The bytes are spelled out so that the test does not depend on the source file's encoding.
    // The letter a with circumflex is C3 A2 in UTF-8 but the single byte E2 in Latin-1. A hex
    // escape swallows every hex digit that follows it, so a letter from a to f must not come
    // directly after one.
    Publicatie(1, "Rom\xc3\xa2nia liber\xc3\xa9", 1);
    Publicatie(2, "T\xc3\xa2rg", 1);
    frmFurnizori w;
    w.lvwFurnizori->Select(0);
    w.cmdListaPublicatii->click();
    QFile f(QDir(Home()).filePath("filerep.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Lista publicatiilor de la Editura \xc3\x8ent\xc3\xa2i\r\n\r\n\t\t\tSTOC \tCOMANDA\r\n"
                                      "Rom\xc3\xa2nia liber\xc3\xa9 ................................\r\n"
                                      "T\xc3\xa2rg ................................\r\n"));
}
