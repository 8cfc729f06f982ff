// The publication dialog: how it opens in each mode, the price modes and day ticks,
// the first-price copy, every refusal of OK, what a save writes (and that it writes
// all of it or nothing), and that a saved publication reloads exactly.
#include "PublicatiiComun.h"

#include "partners/frmAddFurnizori.h"
#include "publications/RegulaPret.h"
#include "publications/frmAddFurnComis.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// Each test starts from these suppliers and clients, chosen to cover general terms that are set,
// empty or belong to a removed record. Grid assertions address clients by position: row 0 is the
// heading, row 1 is client 20 and row 2 is client 10. Adding a client or changing an order number
// here shifts those positions in nearly all the tests below.
class DialogPublicatie : public PublicatiiFixture {
protected:
    // Seeding in the constructor works because the base fixture is fully built before this body
    // runs. Googletest creates a new fixture object for each test, so no test depends on another
    // having run first.
    DialogPublicatie()
    {
        // The values after the name are the general commission, the general return quota and the
        // removed mark. Supplier 1 gives 12/90 wherever a test accepts the defaults. Supplier 2
        // has both empty, which exercises the fallbacks. Supplier 3 exists in the table but must
        // not be offered.
        Furnizor(1, QStringLiteral("Distrib"), 12, 90);
        Furnizor(2, QStringLiteral("Presa"), QVariant(), QVariant());
        Furnizor(3, QStringLiteral("Sters"), 1, 1, 1);
        // Clients by order: C20 (kind 5), C10 (kind 3); C30 without commission, C40 removed.
        Client(10, QStringLiteral("Client zece"), 2, 3, 7, 80);
        Client(20, QStringLiteral("Client douazeci"), 1, 5, QVariant(), QVariant());
        Client(30, QStringLiteral("Punct propriu"), 3, 1);
        Client(40, QStringLiteral("Client sters"), 4, 5, 1, 1, 1);
    }

    // Adds through the dialog; `act` runs after the valid fill, before OK.
    void Adauga(const QString &nume, int tip, const std::function<void(frmAdPublicatii &)> &act = {})
    {
        DeschizatorPublicatie o;
        PregatesteDeschizator(o, 1);
        ArataDialog(o, [&](frmAdPublicatii &w) {
            // The valid fill comes first so that `act` has the last word on a box. A test
            // therefore writes just the values it cares about and leaves the rest acceptable to
            // OK.
            CompleteazaValid(w, nume, tip);
            if (act) act(w);
        });
        // An ASSERT in a helper returns from the helper, not from the calling test, so after a
        // refused add the caller goes on and its own checks fail too. The last message is added
        // here because it names the refusal that caused them.
        ASSERT_TRUE(o.ESTE_OK) << "the add was refused: " << (d.Mesaje.empty() ? "" : d.Mesaje.back().Text.toStdString());
    }
    QString Pret(qint64 id, const QString &col)
    {
        // The column name is pasted into the SQL because a bound parameter can stand for a value
        // but not for an identifier; callers pass fixed names. The result is the plain number
        // text, so a stored 2.5 compares as "2.5", not as the "2.50" a price box shows after a
        // load.
        return RegulaPret::TextNumar(Valoare(QStringLiteral("SELECT %1 FROM Preturi WHERE PublicatieID = ?").arg(col), {id}));
    }
    // Everything stored about a publication, as text.
    QString Stare(qint64 id, bool sabloaneOrdonate = false)
    {
        // The snapshot joins the publication row, its price rows and its template rows. Two
        // snapshots are equal only if no column of the first two tables and no template text
        // differs, so a new column is covered without a change here.
        QStringList s;
        Recordset p = bd().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii WHERE PublicatieID = ?"), {id});
        for (int i = 0; i < p.FieldCount(); ++i) s << p.FieldName(i) + u'=' + VarText(p.Field(i));
        Recordset r = bd().OpenRecordset(QStringLiteral("SELECT * FROM Preturi WHERE PublicatieID = ?"), {id});
        // Looping over the price rows, instead of reading one, makes a duplicate row visible as
        // extra text in the snapshot.
        for (; !r.Eof(); r.MoveNext())
            for (int i = 0; i < r.FieldCount(); ++i) s << r.FieldName(i) + u'=' + RegulaPret::TextNumar(r.Field(i));
        QStringList sab = Sabloane(id);
        // Sorting takes the order of the template rows out of the comparison, for tests where a
        // save may rewrite the same rows in another order. Left unsorted, the snapshot also
        // catches a change of order.
        if (sabloaneOrdonate) sab.sort();
        s << sab;
        return s.join(u' ');
    }
    static void Paraseste(QWidget *w)
    {
        // The event is delivered straight to the widget, so its leave handling runs without a real
        // focus change or an active window. sendEvent is synchronous and does not take ownership,
        // which is why an event on the stack is fine.
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
};

} // namespace

// Checks the untouched add form: ticks, limits, empty choices, disabled buttons and the client
// grid, then cancels. Nothing is filled in, so each value seen comes from the load.
TEST_F(DialogPublicatie, AddModeOpensWithMondayToSaturday)
{
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    // Set to true beforehand so that the false expected after the dialog closes proves the flag
    // was reset. Starting from false, the check would pass even if the dialog never touched it.
    o.ESTE_OK = true;
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Introducere date despre articol presa si comisioane"));
            // Index 0 is Sunday and 1 to 6 are Monday to Saturday, for both the ticks and the
            // price boxes. A box is enabled exactly when its day is ticked.
            EXPECT_FALSE(w.chkZile[0]->isChecked());
            EXPECT_FALSE(w.txtPret[0]->isEnabled());
            for (int i = 1; i <= 6; ++i) {
                EXPECT_TRUE(w.chkZile[size_t(i)]->isChecked());
                EXPECT_TRUE(w.txtPret[size_t(i)]->isEnabled());
            }
            for (int i = 0; i < 7; ++i) EXPECT_TRUE(w.txtPret[size_t(i)]->isVisible());
            EXPECT_TRUE(w.lblInfo2->isVisible());
            // The string holds one character per day, Sunday first, so Sunday unticked and the six
            // other days ticked give "0111111". The stored StringZile uses the same order.
            EXPECT_EQ(w.ZileBifate(), QStringLiteral("0111111"));
            EXPECT_EQ(w.txtText[0]->maxLength(), 50);
            EXPECT_EQ(w.txtText[2]->maxLength(), 2);
            EXPECT_EQ(w.txtText[4]->maxLength(), 3);
            EXPECT_FALSE(w.cmdOK->isDefault());
            EXPECT_EQ(w.cboTip->ListIndex(), -1);
            EXPECT_EQ(w.cboFurnizor->ListIndex(), -1);
            EXPECT_EQ(w.cboTipDesf->ListIndex(), -1); // three receipt types: none chosen
            // Suppliers 1 and 2 are offered.
            EXPECT_EQ(w.cboFurnizor->ListCount(), 2); // not 0, not the removed one
            EXPECT_FALSE(w.cmdEditare->isEnabled());
            EXPECT_FALSE(w.cmdDelete->isEnabled());
            // The client grid: kinds with commission only, not removed, by order; the
            // general terms, an empty one as an empty cell.
            ASSERT_EQ(w.Grid->Randuri(), 3);
            EXPECT_EQ(w.Grid->Text(0, 4), QStringLiteral("Comision(%)"));
            // Column 1 carries the client's key. Zero width hides it from the user while the code
            // can still read it, as the next check does.
            EXPECT_EQ(w.Grid->LatimeColoana(1), 0);
            EXPECT_EQ(w.Grid->Text(1, 1), QStringLiteral("20"));
            EXPECT_EQ(w.Grid->Text(1, 4), QString());
            EXPECT_EQ(w.Grid->Text(2, 3), QStringLiteral("Client zece"));
            EXPECT_EQ(w.Grid->Text(2, 4), QStringLiteral("7"));
            EXPECT_EQ(w.Grid->Text(2, 5), QStringLiteral("80"));
            // The name column is locked and the commission column is open to typing, so the user
            // can edit a client's terms but not who the client is.
            EXPECT_TRUE(w.Grid->EsteBlocata(1, 3));
            EXPECT_FALSE(w.Grid->EsteBlocata(1, 4));
            // The lambda ends the dialog itself; the `false` passed after it tells the helper not
            // to press OK. Where that argument is left out, the helper does the saving and the
            // test checks the stored result.
            w.cmdCancel->click();
        },
        false);
    EXPECT_FALSE(o.ESTE_OK);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 0);
}

// Monday's box acts as the source of the copy. The test follows it through ticked and unticked
// days, through the kind with a purchase price, and then through edit mode, where a copy would
// overwrite prices already stored.
TEST_F(DialogPublicatie, FirstPriceIsCopiedToTheTickedDaysInAddModeOnly)
{
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            w.chkZile[0]->click(); // Sunday ticked
            w.chkZile[3]->click(); // Wednesday unticked
            // Wednesday has just been unticked, so its box is disabled, but setText still works on
            // a disabled box. The 9 is a marker: if the copy ignored the ticks, it would become
            // 12.5.
            w.txtPret[3]->setText(QStringLiteral("9"));
            w.txtPret[1]->setText(QStringLiteral("12.5"));
            for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(w.txtPret[size_t(i)]->text(), QStringLiteral("12.5")) << i;
            EXPECT_EQ(w.txtPret[3]->text(), QStringLiteral("9"));
            // The copy runs one way. A 3 typed for Friday leaves Monday at 12.5, yet the next
            // change of Monday to 4 replaces that 3, so a day's own price must be typed after
            // Monday's.
            w.txtPret[5]->setText(QStringLiteral("3"));
            EXPECT_EQ(w.txtPret[1]->text(), QStringLiteral("12.5"));
            w.txtPret[1]->setText(QStringLiteral("4"));
            EXPECT_EQ(w.txtPret[5]->text(), QStringLiteral("4"));

            // Sale and purchase: the purchase box (Tuesday's) keeps its own price.
            w.cboTip->SetValue(6);
            EXPECT_EQ(w.ModPretCurent(), RegulaPret::ModCuAdaos);
            EXPECT_TRUE(w.lblPret[2]->isVisible());
            EXPECT_FALSE(w.chkZile[1]->isVisible());
            w.txtPret[2]->setText(QStringLiteral("2"));
            w.txtPret[1]->setText(QStringLiteral("7"));
            EXPECT_EQ(w.txtPret[2]->text(), QStringLiteral("2"));
            EXPECT_EQ(w.txtPret[4]->text(), QStringLiteral("7"));
            w.cmdCancel->click();
        },
        false);

    // In edit mode nothing is copied.
    Publicatie(5, QStringLiteral("Ziar"), 1, 1, QStringLiteral("0111111"));
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            w.txtPret[1]->setText(QStringLiteral("8"));
            // The publication was stored without a price row, so the boxes start at "0.00".
            // Tuesday is ticked and would have become 8 if the copy ran in edit mode.
            EXPECT_EQ(w.txtPret[2]->text(), QStringLiteral("0.00"));
            w.cmdCancel->click();
        },
        false);
}

// Follows one weekday publication from the boxes to the three tables and compares the whole stored
// state with a single literal, so an unexpected value in any column fails the test.
TEST_F(DialogPublicatie, APerWeekdayPublicationIsSavedWithItsDaysPricesAndTemplates)
{
    Adauga(QStringLiteral("  Ziarul Zilei  "), 1, [&](frmAdPublicatii &w) {
        // Monday's price is set before Saturday's because it is copied to the ticked days at once.
        // With the two lines swapped, the 2.5 would overwrite Saturday's 4.
        w.txtPret[1]->setText(QStringLiteral("2.5"));
        w.txtPret[6]->setText(QStringLiteral("4"));
        w.txtText[1]->setText(QStringLiteral("9"));
        w.txtText[2]->setText(QStringLiteral("15"));
        w.txtText[3]->setText(QStringLiteral("20"));
        w.txtText[4]->setText(QStringLiteral("100"));
        w.Grid->SetText(1, 4, QStringLiteral("5.5"));
        w.Grid->SetText(1, 5, QStringLiteral("60"));
        // A further supplier, through the sub-dialog.
        d.ActiuniModale.push_front([](QDialog &s) {
            // A cast to a reference throws if the dialog is of another class, so a click that
            // opens the wrong window cannot pass unnoticed.
            auto &a = dynamic_cast<frmAddFurnComis &>(s);
            a.cboFurniz->SetValue(2);
            EXPECT_EQ(a.txt[0]->text(), QString());        // empty general commission
            EXPECT_EQ(a.txt[1]->text(), QStringLiteral("100")); // empty general quota
            a.txt[0]->setText(QStringLiteral("3"));
            a.cmdOK->click();
        });
        w.cmdAddFurnizor->click();
        EXPECT_TRUE(w.cmdEditare->isEnabled());
    });
    // Box i is stored in column Pret(i+1): Monday's 2.5 is in Pret2, Saturday's 4 in Pret7, and
    // unticked Sunday gives Pret1=0. Templates read as supplier/client:commission/quota with 0 for
    // the side not used. Client 10 was not edited and gets its general 7/80; supplier 2 gets the
    // typed 3 and the offered 100. The name is stored without its outer blanks.
    EXPECT_EQ(Stare(1), QStringLiteral(
        "PublicatieID=1 DenPublicatie=Ziarul Zilei TipID=1 FurnizorID=1 CotaTVA=9 ComisVanzatori=15 TipDesfID=2 "
        "StringZile=0111111 Sters=0 Tip=0 "
        "PublicatieID=1 Pret=0 PretAchizitie=0 Pret1=0 Pret2=2.5 Pret3=2.5 Pret4=2.5 Pret5=2.5 Pret6=2.5 Pret7=4 "
        "F0/P20:5.5/60 F0/P10:7/80 F1/P0:20/100 F2/P0:3/100"));
}

// Loads what a first save wrote, checks the boxes, then presses OK without changing anything. If
// the load or the save altered, rounded or dropped a value, the two snapshots would differ.
TEST_F(DialogPublicatie, ASavedPublicationReloadsExactlyAndSavesUnchanged)
{
    Adauga(QStringLiteral("Revista"), 2, [](frmAdPublicatii &w) {
        w.txtPret[1]->setText(QStringLiteral("2.5"));
        w.Grid->SetText(1, 4, QStringLiteral("4"));
    });
    // Taken before the extra template row is inserted. Equality at the end therefore shows two
    // things at once: that the publication's own data is unchanged and that the removed supplier's
    // row is gone.
    const QString inainte = Stare(1, true);
    Sablon(3, 0, 1, 1, 1); // a removed supplier's row: not shown, gone after a save
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 2, 1);
    ArataDialog(o, [&](frmAdPublicatii &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Corectare date despre articol presa si comisioane"));
        EXPECT_EQ(w.txtText[0]->text(), QStringLiteral("Revista"));
        EXPECT_EQ(VarLong(w.cboTip->Value()), 2);
        EXPECT_EQ(w.ModPretCurent(), RegulaPret::ModPretUnic);
        // A loaded price is shown with two decimals although "2.5" was typed; the stored number is
        // still the same, as the final snapshot shows.
        EXPECT_EQ(w.txtPret[1]->text(), QStringLiteral("2.50"));
        EXPECT_EQ(w.txtText[1]->text(), QStringLiteral("0")); // the VAT box was left empty
        EXPECT_EQ(VarLong(w.cboFurnizor->Value()), 1);
        EXPECT_EQ(w.txtText[3]->text(), QStringLiteral("12"));
        EXPECT_EQ(w.txtText[4]->text(), QStringLiteral("90"));
        EXPECT_EQ(VarLong(w.cboTipDesf->Value()), 2);
        EXPECT_EQ(w.lvwFurnizori->Count(), 0);
        EXPECT_EQ(w.Grid->Text(1, 4), QStringLiteral("4"));
        // With a single price the stored day string is empty, which loads as no day ticked. The
        // weekday ticks of the add form are not brought back.
        for (QCheckBox *c : w.chkZile) EXPECT_FALSE(c->isChecked());
    });
    ASSERT_TRUE(o.ESTE_OK);
    // After OK the opener's recordset stands on the saved publication, so the opener can read its
    // key without searching.
    EXPECT_EQ(o.Rec.Long(QStringLiteral("PublicatieID")), 1);
    EXPECT_EQ(Stare(1, true), inainte);
}

// Changes a publication from weekday prices to a single price and back, saving each time. A save
// must write the price columns of the current mode and leave those of the other mode alone.
TEST_F(DialogPublicatie, KindChangesKeepTheOtherModesPrices)
{
    Publicatie(5, QStringLiteral("Ziar"), 1, 1, QStringLiteral("1000001"));
    // Each column gets a different number so that it is clear later where a value came from: 9 for
    // the single price, 1.5 for Sunday, 2.5 for Monday and 7 for Saturday.
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, Pret1, Pret2, Pret7) VALUES (5, 9, 1.5, 2.5, 7)"));
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(o, [&](frmAdPublicatii &w) {
        EXPECT_TRUE(w.chkZile[0]->isChecked());
        EXPECT_FALSE(w.chkZile[1]->isChecked());
        EXPECT_FALSE(w.txtPret[1]->isEnabled());
        EXPECT_EQ(w.txtPret[0]->text(), QStringLiteral("1.50"));
        EXPECT_EQ(w.txtPret[1]->text(), QStringLiteral("2.50")); // Monday's price, unticked
        w.cboTip->SetValue(2);
        EXPECT_TRUE(w.txtPret[1]->isEnabled());
        EXPECT_FALSE(w.chkZile[0]->isVisible());
        // Client 20 has no general commission, and an empty one makes OK ask whether to correct
        // it. Giving it a value keeps that question out of the save.
        w.Grid->SetText(1, 4, QStringLiteral("1"));
    });
    ASSERT_TRUE(o.ESTE_OK);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT StringZile FROM Publicatii WHERE PublicatieID = 5")).toString(), QString());
    // A null QVariant also turns into an empty string, so the check above cannot tell the two
    // apart. This one makes sure that an empty string was stored and not NULL.
    EXPECT_FALSE(Valoare(QStringLiteral("SELECT StringZile FROM Publicatii WHERE PublicatieID = 5")).isNull());
    // Box 1 serves both as Monday's price and as the single price. The 2.5 loaded for Monday
    // stayed in it when the kind changed, so it replaces the stored 9. Sunday's 1.5 and Saturday's
    // 7 belong to the mode not in use and survive.
    EXPECT_EQ(Pret(5, QStringLiteral("Pret")), QStringLiteral("2.5"));
    EXPECT_EQ(Pret(5, QStringLiteral("Pret1")), QStringLiteral("1.5"));
    EXPECT_EQ(Pret(5, QStringLiteral("Pret7")), QStringLiteral("7"));

    // And back: per weekday again, with no day ticked, is accepted.
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(o, [&](frmAdPublicatii &w) {
        // The first save emptied the day string, so no tick is left to restore and choosing the
        // weekday kind leaves all seven boxes disabled.
        for (QCheckBox *c : w.chkZile) EXPECT_FALSE(c->isChecked());
        w.cboTip->SetValue(1);
        for (QLineEdit *p : w.txtPret) EXPECT_FALSE(p->isEnabled());
    });
    ASSERT_TRUE(o.ESTE_OK);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT StringZile FROM Publicatii WHERE PublicatieID = 5")).toString(),
              QStringLiteral("0000000"));
    // A day that is not ticked is stored with price 0, whatever its box holds, so the 1.5 and 7
    // kept by the previous save are now cleared. The single price of 2.5 is untouched, as it
    // belongs to the other mode.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Pret(5, QStringLiteral("Pret%1").arg(i)), QStringLiteral("0"));
    EXPECT_EQ(Pret(5, QStringLiteral("Pret")), QStringLiteral("2.5"));
}

// Separates two effects of the kind box: choosing a kind fills a missing day string in the kinds
// table, while leaving the box copies the kind's VAT rate into the form.
TEST_F(DialogPublicatie, KindBoxWritesTheDefaultWeekdayStringAndTheVatRate)
{
    // The NULL gives the choice something to fill in, and the 9 differs from the 19 typed below,
    // so it is plain at which step the rate is copied.
    bd().Execute(QStringLiteral("UPDATE TipPublicatii SET StringZile = NULL, CotaTVA = 9 WHERE TipID = 1"));
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            w.txtText[1]->setText(QStringLiteral("19"));
            w.cboTip->SetText(QStringLiteral("nimic")); // matches no kind: nothing happens
            Paraseste(w.cboTip);
            EXPECT_EQ(w.txtText[1]->text(), QStringLiteral("19"));
            w.cboTip->SetValue(1);
            EXPECT_EQ(w.txtText[1]->text(), QStringLiteral("19")); // only leaving the box copies
            Paraseste(w.cboTip);
            EXPECT_EQ(w.txtText[1]->text(), QStringLiteral("9"));
            w.cmdCancel->click();
        },
        false);
    // Written at the choice, and kept after Renunt.
    EXPECT_EQ(Valoare(QStringLiteral("SELECT StringZile FROM TipPublicatii WHERE TipID = 1")).toString(),
              QStringLiteral("0111111"));
}

// Runs a table of cases that each spoil one thing in an otherwise valid form, and checks for each
// the exact message, the box that gets the focus, that the dialog stays open and that no table
// gained a row.
TEST_F(DialogPublicatie, EveryRefusalKeepsTheDialogOpenAndWritesNothing)
{
    Publicatie(5, QStringLiteral("Existenta"), 2);
    // `nume` labels the case in failure output, `strica` spoils the valid form, `mesaj` is the
    // full text expected and `focus` is the object name of the widget that must end up with the
    // focus.
    struct Caz {
        const char *nume;
        std::function<void(frmAdPublicatii &)> strica;
        QString mesaj;
        const char *focus;
    };
    // Ending shared by the supplier and receipt type messages, which also tell the user to add one
    // if the list has none.
    const QString linie = QStringLiteral("\r\n\tDaca nu exista adaugati cel putin unul!");
    // The base form uses a single price, so cases about day or purchase prices change the kind
    // first. Zero and unreadable prices get different messages: "abc" is not a number, while
    // 0,00004 is one that becomes zero at four decimals and so counts as missing. A comma with a
    // point, or two commas, is refused instead of guessed at.
    const std::vector<Caz> cazuri = {
        {"fara nume", [](frmAdPublicatii &w) { w.txtText[0]->setText(QStringLiteral("   ")); },
         QStringLiteral("Nu puteti salva datele inainte de a scrie denumirea publicatiei!"), "txtText_0"},
        {"tip tastat", [](frmAdPublicatii &w) { w.cboTip->SetText(QStringLiteral("Cotid")); },
         QStringLiteral("Este obligatorie selectarea unui tip din lista!"), "cboTip"},
        {"fara furnizor", [](frmAdPublicatii &w) { w.cboFurnizor->SetListIndex(-1); },
         QStringLiteral("Este obligatorie selectarea unui furnizor valid din lista!") + linie, "cboFurnizor"},
        {"fara tip desf", [](frmAdPublicatii &w) { w.cboTipDesf->SetListIndex(-1); },
         QStringLiteral("Este obligatorie selectarea unui tip desfasurator valid din lista!") + linie, "cboTipDesf"},
        {"TVA", [](frmAdPublicatii &w) { w.txtText[1]->setText(QStringLiteral("-1")); },
         QStringLiteral("TVA-ul trebuie sa fie cuprins intre 0 si 100"), "txtText_1"},
        {"comision vanzatori", [](frmAdPublicatii &w) { w.txtText[2]->setText(QStringLiteral("-1")); },
         QStringLiteral("Comisionul de la furnizor trebuie sa fie cuprins intre 0 si 100"), "txtText_2"},
        {"comision implicit", [](frmAdPublicatii &w) { w.txtText[3]->setText(QStringLiteral("-5")); },
         QStringLiteral("Comisionul furnizorului implicit trebuie sa fie cuprins intre 0 si 100"), "txtText_3"},
        {"cota implicita", [](frmAdPublicatii &w) { w.txtText[4]->setText(QStringLiteral("101")); },
         QStringLiteral("Cota de retur pentru furnizorul implicit trebuie sa fie cuprins intre 0 si 100"), "txtText_4"},
        {"pret zero", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("0")); },
         QStringLiteral("Este obligatorie introducerea pretului"), "txtPret_1"},
        {"pret cu litere", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("abc")); },
         QStringLiteral("Valoarea din caseta 'Pret vanzare' nu este un numar. Va rog sa corectati!"), "txtPret_1"},
        {"pret cu doua virgule", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("12,9,0")); },
         QStringLiteral("Valoarea din caseta 'Pret vanzare' nu este un numar. Va rog sa corectati!"), "txtPret_1"},
        {"pret cu virgula si punct", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("1.234,50")); },
         QStringLiteral("Valoarea din caseta 'Pret vanzare' nu este un numar. Va rog sa corectati!"), "txtPret_1"},
        {"pret prea mare", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("922337203685477,5808")); },
         QStringLiteral("Valoarea din caseta 'Pret vanzare' este prea mare. Va rog sa corectati!"), "txtPret_1"},
        {"pret cu virgula zero la patru zecimale", [](frmAdPublicatii &w) { w.txtPret[1]->setText(QStringLiteral("0,00004")); },
         QStringLiteral("Este obligatorie introducerea pretului"), "txtPret_1"},
        {"pret achizitie cu litere",
         [](frmAdPublicatii &w) {
             // Only this kind uses box 2 as the purchase price, which is also why the message
             // names 'Pret achizitie' and not a weekday.
             w.cboTip->SetValue(6);
             w.txtPret[2]->setText(QStringLiteral("8 lei"));
         },
         QStringLiteral("Valoarea din caseta 'Pret achizitie' nu este un numar. Va rog sa corectati!"), "txtPret_2"},
        {"pret de zi cu litere",
         [](frmAdPublicatii &w) {
             w.cboTip->SetValue(1);
             // Box 3 is Wednesday, and in weekday mode the message names the day, so the user
             // knows which of seven boxes to mend.
             w.txtPret[3]->setText(QStringLiteral("x"));
         },
         QStringLiteral("Valoarea din caseta 'Pret Miercuri' nu este un numar. Va rog sa corectati!"), "txtPret_3"},
        {"pret de achizitie",
         [](frmAdPublicatii &w) {
             w.cboTip->SetValue(6);
             w.txtPret[2]->setText(QString());
         },
         QStringLiteral("Este obligatorie introducerea pretului de achizitie"), "txtPret_2"},
        {"zi bifata fara pret",
         [](frmAdPublicatii &w) {
             w.cboTip->SetValue(1);
             // Sunday starts unticked, so this click ticks it. Together with Wednesday there are
             // then two ticked days without a price, and the focus must go to the first of them,
             // box 0.
             w.chkZile[0]->click();
             w.txtPret[0]->setText(QString());
             w.txtPret[3]->setText(QString());
         },
         QStringLiteral("Nu sunt introduse toate preturile pentru toate zilele bifate. Va rog sa corectati!"), "txtPret_0"},
        {"nume in alta forma", [](frmAdPublicatii &w) { w.txtText[0]->setText(QStringLiteral(" EXISTENTA ")); },
         QStringLiteral("Aceasta publicatie exista. Trebuie sa-i modificati denumirea inainte de a o salva."), "txtText_0"},
        {"comision client", [](frmAdPublicatii &w) { w.Grid->SetText(2, 4, QStringLiteral("101")); },
         QStringLiteral("Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        {"cota client", [](frmAdPublicatii &w) { w.Grid->SetText(1, 5, QStringLiteral("-1")); },
         QStringLiteral("Toate cotele de retur ale clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        // A cell is checked as the save would store it, unrounded.
        {"comision client 100.4", [](frmAdPublicatii &w) { w.Grid->SetText(2, 4, QStringLiteral("100.4")); },
         QStringLiteral("Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        {"comision client -0.4", [](frmAdPublicatii &w) { w.Grid->SetText(1, 4, QStringLiteral("-0.4")); },
         QStringLiteral("Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        {"cota client 100.4", [](frmAdPublicatii &w) { w.Grid->SetText(2, 5, QStringLiteral("100.4")); },
         QStringLiteral("Toate cotele de retur ale clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        {"comision client 100,4", [](frmAdPublicatii &w) { w.Grid->SetText(2, 4, QStringLiteral("100,4")); },
         QStringLiteral("Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100"), "Grid"},
        {"clienti fara comision", [](frmAdPublicatii &) {}, QStringLiteral("Exista clienti fara comision. Corectati?"), "Grid"},
    };
    // Publication 5 is there for the duplicate name case, which must match it despite the blanks
    // and the capitals. Its snapshot shows at the end that none of the refusals changed an
    // existing record.
    const QString inainte = Stare(5);
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        DeschizatorPublicatie o;
        // A new opener and dialog for each case keep one spoiled form from leaking into the next.
        PregatesteDeschizator(o, 1);
        ArataDialog(
            o,
            [&](frmAdPublicatii &w) {
                CompleteazaValid(w, QStringLiteral("Noua"), 2);
                // Both clients get a commission so that the question about clients without one
                // cannot appear in place of the expected refusal.
                w.Grid->SetText(1, 4, QStringLiteral("1"));
                w.Grid->SetText(2, 4, QStringLiteral("1"));
                // The case about missing commissions cannot rely on an empty `strica`, since the
                // two lines above have just filled both cells. It is recognised by its label, so
                // the label in the table and this text must stay the same.
                if (QString::fromLatin1(c.nume) == u"clienti fara comision") w.Grid->SetText(1, 4, QString());
                c.strica(w);
                // Spoiling the form may itself raise messages, for example on a change of kind.
                // Clearing here means the last message read below was raised by OK.
                d.Mesaje.clear();
                QWidget *focus = nullptr;
                // The focus is asked for even while the window is not active: watch it.
                w.activateWindow();
                w.cmdOK->click();
                // Read right after the click and before Cancel, because closing the dialog takes
                // the focus away. focusWidget returns null when no window of the application has
                // the focus.
                focus = QApplication::focusWidget();
                EXPECT_TRUE(w.isVisible()) << c.nume;
                ASSERT_FALSE(d.Mesaje.empty()) << c.nume;
                EXPECT_EQ(d.Mesaje.back().Text, c.mesaj) << c.nume;
                ASSERT_NE(focus, nullptr) << c.nume;
                EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.focus)) << c.nume;
                w.cmdCancel->click();
            },
            false);
        EXPECT_FALSE(o.ESTE_OK) << c.nume;
        // The single row is publication 5. Zero templates and zero prices show that a refused OK
        // did not leave half a publication behind.
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 1) << c.nume;
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")), 0) << c.nume;
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Preturi")), 0) << c.nume;
    }
    EXPECT_EQ(Stare(5), inainte);
}

// The accepted side of the limits tested above, saved for real and read back from the tables.
TEST_F(DialogPublicatie, BoundaryValuesThatPass)
{
    // 0 and 100 for the default supplier and a client, a negative price, -2,5 read as -2.5, a name with
    // a quote and a pattern character, clients left at 0 after answering No.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    Adauga(QStringLiteral("L'Express *"), 2, [](frmAdPublicatii &w) {
        w.txtText[3]->setText(QStringLiteral("0"));
        w.txtText[4]->setText(QStringLiteral("100"));
        // The price check refuses zero, not negative numbers, so -2,5 passes and is stored as
        // -2.5.
        w.txtPret[1]->setText(QStringLiteral("-2,5"));
        w.Grid->SetText(2, 4, QStringLiteral("100"));
        w.Grid->SetText(2, 5, QStringLiteral("100"));
    });
    // Being the last message, the question was followed by no refusal or error.
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Exista clienti fara comision. Corectati?"));
    EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::YesNo | Mesaj::Question);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT DenPublicatie FROM Publicatii")).toString(), QStringLiteral("L'Express *"));
    EXPECT_EQ(Pret(1, QStringLiteral("Pret")), QStringLiteral("-2.5"));
    // Client 20 was left empty in both cells and is stored as 0/0. Its row is still written, so
    // each client in the grid has a template after a save.
    EXPECT_EQ(Sabloane(1), (QStringList{"F0/P20:0/0", "F0/P10:100/100", "F1/P0:0/100"}));
    // A second publication whose name differs only by the pattern character is another name.
    Adauga(QStringLiteral("L'Express x"), 2, [](frmAdPublicatii &w) { w.Grid->SetText(1, 4, QStringLiteral("1")); });
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 2);
}

// Checks that a decimal comma does not cut a number short, which would turn 12,90 into 12, in
// single, purchase, weekday and client values alike.
TEST_F(DialogPublicatie, PricesWithADecimalCommaAreStoredWhole)
{
    Adauga(QStringLiteral("Cu adaos"), 6, [](frmAdPublicatii &w) {
        w.txtPret[1]->setText(QStringLiteral("12,90"));
        // The blanks around the number are ignored, so " 8,5 " is stored as 8.5.
        w.txtPret[2]->setText(QStringLiteral(" 8,5 "));
        w.Grid->SetText(1, 4, QStringLiteral("12,5")); // a client's commission: a comma too
        w.Grid->SetText(2, 4, QStringLiteral("1"));
    });
    EXPECT_EQ(Pret(1, QStringLiteral("Pret")), QStringLiteral("12.9"));
    EXPECT_EQ(Pret(1, QStringLiteral("PretAchizitie")), QStringLiteral("8.5"));
    EXPECT_TRUE(Sabloane(1).contains(QStringLiteral("F0/P20:12.5/0"))) << Sabloane(1).join(u' ').toStdString();
    Adauga(QStringLiteral("Pe zile"), 1, [](frmAdPublicatii &w) {
        w.txtPret[3]->setText(QStringLiteral("3,25"));
        // Prices are kept at four decimals: 0,00015 is one and a half ten-thousandths and is
        // stored as two, 0.0002. This is box 4, hence column Pret5.
        w.txtPret[4]->setText(QStringLiteral("0,00015"));
        w.Grid->SetText(1, 4, QStringLiteral("1"));
        w.Grid->SetText(2, 4, QStringLiteral("1"));
    });
    EXPECT_EQ(Pret(2, QStringLiteral("Pret4")), QStringLiteral("3.25"));
    EXPECT_EQ(Pret(2, QStringLiteral("Pret5")), QStringLiteral("0.0002"));
    // Monday still has the 5 from the valid fill, so the two edited days changed only their own
    // columns.
    EXPECT_EQ(Pret(2, QStringLiteral("Pret2")), QStringLiteral("5"));
}

// Makes the database refuse one statement in the middle of a save and checks that the statements
// before it are undone as well. The save has to run as a single transaction for this to hold.
TEST_F(DialogPublicatie, AFailedSaveLeavesEverythingAsItWas)
{
    Adauga(QStringLiteral("Revista"), 2, [](frmAdPublicatii &w) {
        w.Grid->SetText(1, 4, QStringLiteral("4"));
        w.Grid->SetText(2, 4, QStringLiteral("4"));
    });
    // The snapshot is not sorted, so the templates must come back in the same order too, as they
    // do when a rollback restores the original rows.
    const QString inainte = Stare(1);
    // The price row cannot be written: the templates deleted and written before it
    // must come back.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuza BEFORE UPDATE ON Preturi BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 2, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            // The name, the supplier's commission and a client's commission all change, so the
            // publication row and both sorts of template differ if any part of the failed save
            // stays.
            w.txtText[0]->setText(QStringLiteral("Alt nume"));
            w.txtText[3]->setText(QStringLiteral("33"));
            w.Grid->SetText(1, 4, QStringLiteral("50"));
            w.cmdOK->click();
            EXPECT_TRUE(w.isVisible());
            ASSERT_FALSE(d.Mesaje.empty());
            EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("refuzat")));
            EXPECT_FALSE(o.ESTE_OK);
            w.cmdCancel->click();
        },
        false);
    EXPECT_FALSE(o.ESTE_OK);
    EXPECT_EQ(Stare(1), inainte);
    // The opener's recordset shows the stored row, still positioned on it.
    EXPECT_EQ(o.Rec.Text(QStringLiteral("DenPublicatie")), QStringLiteral("Revista"));
}

// Opens one publication three times, changing its tables in between, to cover what the load does
// with missing, surplus and removed records and what a later choice of supplier reads.
TEST_F(DialogPublicatie, EditModeLoadOfSuppliersAndAMissingPriceRow)
{
    // No default supplier; supplier templates of 1, 2 and the removed 3.
    Publicatie(5, QStringLiteral("Fara furnizor"), 2, 0);
    // 11/70 differs from supplier 1's general 12/90, so the assertions can tell the template from
    // the general terms. The later row of 99/99 must lose to this one.
    Sablon(1, 0, 5, 11, 70);
    Sablon(2, 0, 5, QVariant(), QVariant());
    Sablon(3, 0, 5, 1, 1);
    Sablon(1, 0, 5, 99, 99); // a surplus row of supplier 1: shown once, gone after a save
    Sablon(0, 10, 5, 3, 30);
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            ASSERT_FALSE(d.Mesaje.empty());
            EXPECT_EQ(d.Mesaje.front().Text, QStringLiteral("Publicatia nu are furnizor implicit"));
            EXPECT_EQ(w.cboFurnizor->ListIndex(), -1);
            EXPECT_EQ(w.txtText[3]->text(), QString());
            // Four supplier rows give two lines: the second row of supplier 1 is skipped and so is
            // removed supplier 3.
            ASSERT_EQ(w.lvwFurnizori->Count(), 2);
            EXPECT_EQ(w.lvwFurnizori->Item(0).SubItem(1), QStringLiteral("Distrib"));
            EXPECT_EQ(w.lvwFurnizori->Item(0).SubItem(2), QStringLiteral("11"));
            EXPECT_EQ(w.lvwFurnizori->Item(1).SubItem(2), QString());
            EXPECT_TRUE(w.cmdEditare->isEnabled());
            // A client's own template wins over its general terms, which would have shown 7 here.
            // The general terms are the fallback for a client without a template, as with client
            // 20 on the next line.
            EXPECT_EQ(w.Grid->Text(2, 4), QStringLiteral("3")); // client 10's template
            EXPECT_EQ(w.Grid->Text(1, 4), QString());            // client 20: general, empty
            w.cmdCancel->click();
        },
        false);
    // The missing price row was made at the load and stays after Renunt.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Preturi WHERE PublicatieID = 5")), 1);
    EXPECT_EQ(Pret(5, QStringLiteral("Pret")), QStringLiteral("0"));

    // The default supplier with a template row is left out of the list; one without a
    // row and with an empty general quota leaves the quota box empty (saved as 0).
    bd().Execute(QStringLiteral("UPDATE Publicatii SET FurnizorID = 2 WHERE PublicatieID = 5"));
    // Supplier 2 is now the default but has no template, and its general terms are empty, so the
    // load has nothing to show in either box.
    bd().Execute(QStringLiteral("DELETE FROM SablonCote WHERE FurnizorID = 2"));
    d.Mesaje.clear();
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(o, [&](frmAdPublicatii &w) {
        EXPECT_EQ(VarLong(w.cboFurnizor->Value()), 2);
        EXPECT_EQ(w.txtText[3]->text(), QString());
        EXPECT_EQ(w.txtText[4]->text(), QString());
        // Supplier 1 is the line left. Supplier 2 lost its row and supplier 3 is removed.
        ASSERT_EQ(w.lvwFurnizori->Count(), 1);
        w.txtPret[1]->setText(QStringLiteral("1"));
        w.Grid->SetText(1, 4, QStringLiteral("1"));
    });
    ASSERT_TRUE(o.ESTE_OK);
    // The save rewrites the templates from what the dialog shows: empty boxes become 0/0 for
    // supplier 2, client 10 keeps 3/30, and supplier 1 keeps 11/70 while its surplus 99/99 row and
    // the removed supplier's row are gone.
    EXPECT_EQ(Sabloane(5), (QStringList{"F2/P0:0/0", "F0/P20:1/0", "F0/P10:3/30", "F1/P0:11/70"}));

    // Choosing another default supplier: its template, else its general terms, an
    // empty quota then showing "100".
    PregatesteDeschizator(o, 2, 5);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            w.lvwFurnizori->Select(0);
            // No answer is queued, and the question then counts as answered Yes. The list had one
            // line, so the edit button is disabled again.
            w.cmdDelete->click(); // answered Yes
            EXPECT_FALSE(w.cmdEditare->isEnabled());
            w.cboFurnizor->SetValue(1);
            // Deleting the line changed the list but not the table, so the choice still finds the
            // stored template and shows 11/70 instead of the general 12/90.
            EXPECT_EQ(w.txtText[3]->text(), QStringLiteral("11"));
            EXPECT_EQ(w.txtText[4]->text(), QStringLiteral("70"));
            // Removes the row while the dialog is open. The next choice must then fall back on
            // supplier 2's general terms, which shows that templates are looked up at the moment
            // of choosing.
            bd().Execute(QStringLiteral("DELETE FROM SablonCote WHERE PublicatieID = 5 AND FurnizorID = 2"));
            w.cboFurnizor->SetValue(2);
            EXPECT_EQ(w.txtText[4]->text(), QStringLiteral("100"));
            w.cmdCancel->click();
        },
        false);
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur stergeti comisionul si cota de retur a furnizorului'Distrib'?"));
}

// A supplier may be either the default or one line of the list, since both are stored as the same
// kind of template row. The test tries each way to get a duplicate: adding, adding twice, editing
// a line and changing the default.
TEST_F(DialogPublicatie, ASupplierStandsOnceAmongDefaultAndFurtherSuppliers)
{
    Furnizor(4, QStringLiteral("Altul"), 4, 40);
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    // Queues `act` for the next sub-dialog. The function is captured by value because the queued
    // action runs after this lambda has returned.
    auto subDialog = [this](std::function<void(frmAddFurnComis &)> act) {
        d.ActiuniModale.push_front([act](QDialog &s) {
            auto &a = dynamic_cast<frmAddFurnComis &>(s);
            act(a);
            // A refused OK leaves the sub-dialog open, and the click that opened it would then not
            // return. Cancelling here lets the outer steps go on; after an accepted OK the dialog
            // is already hidden and nothing is pressed.
            if (a.isVisible()) a.cmdCancel->click();
        });
    };
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            CompleteazaValid(w, QStringLiteral("Noua"), 2);
            w.Grid->SetText(1, 4, QStringLiteral("1"));
            w.Grid->SetText(2, 4, QStringLiteral("1"));
            // The default supplier is refused in the list.
            subDialog([&](frmAddFurnComis &a) {
                EXPECT_EQ(a.windowTitle(), QStringLiteral("Adaugare comision si cota retur"));
                EXPECT_EQ(a.cboFurniz->List(0, 1).toString(), QStringLiteral("Altul")); // by name
                a.cboFurniz->SetValue(1);
                a.cmdOK->click();
                EXPECT_EQ(d.Mesaje.back().Text,
                          QStringLiteral("Furnizorul Distrib este furnizor implicit. Va rog selectati alt furnizor!"));
            });
            w.cmdAddFurnizor->click();
            // A commission of 100 is refused here, 99 and an empty quota are taken.
            subDialog([&](frmAddFurnComis &a) {
                a.cboFurniz->SetValue(4);
                EXPECT_EQ(a.txt[0]->text(), QStringLiteral("4"));
                // setText cuts a text longer than the limit, so without this "100" would arrive as
                // "10" and be accepted.
                a.txt[0]->setMaxLength(3); // as a paste past the box's limit would
                a.txt[0]->setText(QStringLiteral("100"));
                a.cmdOK->click();
                EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Comisionul trebuie sa fie cuprins intre 0 si 100"));
                a.txt[0]->setText(QStringLiteral("99"));
                a.txt[1]->setText(QString());
                a.cmdOK->click();
                EXPECT_FALSE(a.isVisible());
            });
            w.cmdAddFurnizor->click();
            ASSERT_EQ(w.lvwFurnizori->Count(), 1);
            // The quota box was emptied, and the list line holds "0" for it. When the line is
            // edited below, the box shows that 0 and not the 100 offered for an empty general
            // quota.
            EXPECT_EQ(w.lvwFurnizori->Item(0).SubItem(3), QStringLiteral("0"));
            // The same supplier twice is refused.
            subDialog([&](frmAddFurnComis &a) {
                a.cboFurniz->SetValue(4);
                a.cmdOK->click();
                EXPECT_EQ(d.Mesaje.back().Text,
                          QStringLiteral("Acest furnizor exista deja in lista. Va rog selectati alt furnizor!"));
            });
            w.cmdAddFurnizor->click();
            // Editing the line into the default supplier is refused too; into
            // another supplier it is taken, with the line's own texts at the start.
            w.lvwFurnizori->Select(0);
            subDialog([&](frmAddFurnComis &a) {
                EXPECT_EQ(VarLong(a.cboFurniz->Value()), 4);
                EXPECT_EQ(a.txt[0]->text(), QStringLiteral("99"));
                EXPECT_EQ(a.txt[1]->text(), QStringLiteral("0"));
                a.cboFurniz->SetValue(1);
                a.cmdOK->click();
                EXPECT_EQ(d.Mesaje.back().Text,
                          QStringLiteral("Furnizorul Distrib este furnizor implicit. Va rog selectati alt furnizor!"));
                a.cboFurniz->SetValue(2);
                // The quota is typed after the supplier is chosen because a choice refills both
                // boxes with that supplier's general terms. For the same reason the old commission
                // of 99 is gone: supplier 2 has none, so the line is saved as 0/55.
                a.txt[1]->setText(QStringLiteral("55"));
                a.cmdOK->click();
            });
            emit w.lvwFurnizori->EnterApasat();
            // The first text of a line is the supplier's key, which has changed from 4 to 2: the
            // edit replaced the line and did not add a second one.
            EXPECT_EQ(w.lvwFurnizori->Item(0).Text(), QStringLiteral("2"));
            // Making a listed supplier the default one is refused at OK.
            w.cboFurnizor->SetValue(2);
            w.cmdOK->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Furnizorul Presa este si in lista")));
            w.cboFurnizor->SetValue(1);
            w.cmdOK->click();
        },
        false);
    ASSERT_TRUE(o.ESTE_OK);
    EXPECT_EQ(Sabloane(1), (QStringList{"F0/P20:1/0", "F0/P10:1/80", "F1/P0:12/90", "F2/P0:0/55"}));
}

// Works the buttons that act on supplier records from inside the publication dialog. These changes
// go to the database at once and do not wait for the publication to be saved or cancelled.
TEST_F(DialogPublicatie, SupplierRecordButtons)
{
    Publicatie(5, QStringLiteral("Cu furnizor 1"), 2, 1);
    Furnizor(4, QStringLiteral("De sters"), 4, 40);
    Furnizor(6, QStringLiteral("Primit"));
    // One received delivery is enough to block the deletion of supplier 6. Supplier 4 gets a
    // standing order and templates, which do not block it but must go with it.
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Data, FurnizorID) VALUES (1, 5, '2024-01-01', 6)"));
    bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, FurnizorID, PunctID, Zi) VALUES (5, 4, 0, 0)"));
    Sablon(4, 0, 5, 4, 40);
    // A template for a publication other than 5 shows that the deletion clears the supplier's rows
    // across publications.
    Sablon(4, 0, 9, 4, 40);
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            // Refusals: goods received from it; default supplier of a publication.
            w.cboFurnizor->SetValue(6);
            w.cmdRemove->click();
            // The suppliers list's refusals, word for word.
            EXPECT_EQ(d.Mesaje.back().Text,
                      QStringLiteral("Acest furnizor nu poate fi sters pentru ca exista facturi emise de el."));
            w.cboFurnizor->SetValue(1);
            d.Mesaje.clear();
            w.cmdRemove->click();
            // The whole list is compared, so the refusal must be followed by the list of
            // publications and by nothing else, not even the question.
            EXPECT_EQ(d.TexteMesaje(),
                      (QStringList{"Acest furnizor nu poate fi sters pentru ca este furnizorul implicit al unor publicatii.",
                                   "Lista publicatiilor de la acest furnizor: \n\nCu furnizor 1\n"}));
            // A line of the supplier about to go.
            d.ActiuniModale.push_front([](QDialog &s) {
                auto &a = dynamic_cast<frmAddFurnComis &>(s);
                a.cboFurniz->SetValue(4);
                a.cmdOK->click();
            });
            w.cmdAddFurnizor->click();
            ASSERT_EQ(w.lvwFurnizori->Count(), 1);
            // No: nothing; Yes: its orders, templates and row go, and its line.
            w.cboFurnizor->SetValue(4);
            // The queue holds one answer, so No applies to the first click; the second click
            // further down finds it empty and counts as Yes.
            d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
            w.cmdRemove->click();
            EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur stergeti 'De sters'?"));
            EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
            EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID = 4")), 1);
            w.cboFurnizor->SetValue(4);
            w.cmdRemove->click();
            EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID = 4")), 0);
            EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE FurnizorID = 4")), 0);
            EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote WHERE FurnizorID = 4")), 0);
            // The supplier's line has to leave the list as well. If it stayed, a save would write
            // a template for a supplier that no longer exists.
            EXPECT_EQ(w.lvwFurnizori->Count(), 0);
            EXPECT_FALSE(w.cmdDelete->isEnabled());
            EXPECT_EQ(w.cboFurnizor->ListIndex(), -1);
            // Suppliers 1, 2 and 6 are left; 3 is marked as removed and 4 has just been deleted.
            EXPECT_EQ(w.cboFurnizor->ListCount(), 3);

            // Edit without a choice, then a new supplier through the supplier dialog.
            w.cmdEdit->click();
            EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Selectati un furnizor valid!"));
            d.ActiuniModale.push_front([](QDialog &s) {
                auto &a = dynamic_cast<frmAddFurnizori &>(s);
                a.txtFields[0]->setText(QStringLiteral("Nou SRL"));
                a.cmdOK->click();
            });
            w.cmdAdd->click();
            // The publication dialog has an ESTE_OK of its own, which is true once the supplier
            // dialog has been accepted. It is separate from the opener's flag, which reports on
            // the publication.
            EXPECT_TRUE(w.ESTE_OK);
            EXPECT_EQ(w.cboFurnizor->ListCount(), 4);
            // The new supplier is in the list straight away, in the last place, without the dialog
            // being reopened.
            EXPECT_EQ(w.cboFurnizor->List(3, 1).toString(), QStringLiteral("Nou SRL"));
            w.cmdCancel->click();
        },
        false);
    // The supplier records stay whatever became of the publication.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE Denumire = 'Nou SRL'")), 1);
    // The single publication is number 5; the cancelled dialog added none.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Publicatii")), 1);
}

// The default-supplier frame deletes a supplier exactly as the suppliers list does:
// the same refusals (money and documents stay with their supplier, so the next
// supplier, given the freed key, inherits none of them) and the same clean-up.
TEST_F(DialogPublicatie, SupplierDeleteIsTheSuppliersListDelete)
{
    const QString facturi = QStringLiteral("Acest furnizor nu poate fi sters pentru ca exista facturi emise de el.");
    const QString bani =
        QStringLiteral("Acest furnizor nu poate fi sters pentru ca are documente, plati sau solduri inregistrate.");
    // `sql` has one placeholder, bound to supplier 4. `mesaj` is a reference to one of the two
    // strings above, so those must live as long as the table.
    struct Caz {
        const char *ce, *sql;
        const QString &mesaj;
    } cazuri[] = {
        {"payment", "INSERT INTO Plati (FurnizorID, Data, SumaIesita) VALUES (?, '2024-01-05', 100)", bani},
        {"balance", "INSERT INTO SoldFurnizori (FurnizorID, DataStart, Sold) VALUES (?, '2024-01-01', 250)", bani},
        {"document", "INSERT INTO ActeIntrari (ActID, Numar, FurnizorID, Data) VALUES (1, 7, ?, '2024-01-05')", bani},
        {"archived document", "INSERT INTO ActeIntrariArhiva (ActID, Numar, FurnizorID, Data) VALUES (1, 7, ?, '2024-01-05')",
         bani},
        {"return", "INSERT INTO ReturIntrari (PublicatieID, Nr, FurnizorID, DataCerere) VALUES (5, 1, ?, '2024-01-05')", bani},
        {"archived receipt", "INSERT INTO DetaliiPublicatieArhiva (IntrariID, PublicatieID, FurnizorID) VALUES (1, 5, ?)",
         facturi},
    };
    // Its default supplier is 1, so the refusal for default suppliers cannot be what stops the
    // deletion of supplier 4 in the cases below.
    Publicatie(5, QStringLiteral("Cu furnizor 1"), 2, 1);
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        Furnizor(4, QStringLiteral("Cu bani"));
        // The dated commission does not block a deletion, as the last part of the test shows. It
        // is planted here to prove that a refused deletion has not already started clearing such
        // rows.
        bd().Execute(QStringLiteral("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, Comision) "
                                    "VALUES (4, 5, '2024-01-01', 20)"));
        bd().Execute(QString::fromLatin1(c.sql), {4});
        d.Mesaje.clear();
        DeschizatorPublicatie o;
        PregatesteDeschizator(o, 1);
        ArataDialog(
            o,
            [&](frmAdPublicatii &w) {
                w.cboFurnizor->SetValue(4);
                // If the refusal failed to come, this Yes would let the deletion through and the
                // counts below would show it. It is cleared after the click so that an unused
                // answer cannot be taken by a later question.
                d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes); // would answer the question, if asked
                w.cmdRemove->click();
                d.RaspunsuriMsg.clear();
                w.cmdCancel->click();
            },
            false);
        // One message exactly: the refusal came before the question was ever asked.
        EXPECT_EQ(d.TexteMesaje(), QStringList{c.mesaj});
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID = 4")), 1);
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM ComisioaneFurnizori WHERE FurnizorID = 4")), 1);
        // The cleanup leaves each case with just its own blocking record. A leftover from an
        // earlier case would make the next one pass for the wrong reason.
        for (const char *t : {"Plati", "SoldFurnizori", "ActeIntrari", "ActeIntrariArhiva", "ReturIntrari",
                              "DetaliiPublicatieArhiva", "ComisioaneFurnizori", "Furnizori"})
            bd().Execute(QStringLiteral("DELETE FROM %1 WHERE FurnizorID = 4").arg(QString::fromLatin1(t)));
    }

    // A supplier with nothing of that: it goes with its standing orders, templates
    // and dated commissions, and the next supplier starts clean on its key.
    Furnizor(4, QStringLiteral("Liber"));
    bd().Execute(QStringLiteral("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, Comision) "
                                "VALUES (4, 5, '2024-01-01', 20)"));
    bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, FurnizorID, PunctID, Zi) VALUES (5, 4, 0, 0)"));
    Sablon(4, 0, 5, 20, 90);
    d.Mesaje.clear();
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            w.cboFurnizor->SetValue(4);
            d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
            w.cmdRemove->click();
            w.cmdCancel->click();
        },
        false);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Sigur stergeti 'Liber'?")});
    for (const char *t : {"Furnizori", "ComisioaneFurnizori", "Comanda", "SablonCote"})
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FurnizorID = 4").arg(QString::fromLatin1(t))), 0) << t;
    // Suppliers 1 to 3 remain, so key 4 is handed out again. Any row still filed under 4 would
    // then belong to the newcomer, which is why the tables above must be empty for it.
    EXPECT_EQ(bd().NextKey(QStringLiteral("Furnizori"), QStringLiteral("FurnizorID")), 4); // the freed key
}

// Covers a list of receipt types with one entry and then with none. With one there is nothing to
// decide, so it is chosen at the load; with three, as in the other tests, the user has to choose.
TEST_F(DialogPublicatie, NoReceiptTypeIsReportedAtTheLoadAndRefusedAtOK)
{
    bd().Execute(QStringLiteral("DELETE FROM TipDesfasuratoare WHERE TipDesfID <> 2"));
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(o, [&](frmAdPublicatii &w) { EXPECT_EQ(VarLong(w.cboTipDesf->Value()), 2); }, false); // the only one

    bd().Execute(QStringLiteral("DELETE FROM TipDesfasuratoare"));
    d.Mesaje.clear();
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            ASSERT_FALSE(d.Mesaje.empty());
            // First in the list, so it was raised by the load, before any box was filled in.
            EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Trebuie mai intai creat TipDesfasurator"));
            // The other required boxes are filled in so that OK gets as far as the missing receipt
            // type. The text is compared by its start because the message goes on with advice to
            // add one.
            w.txtText[0]->setText(QStringLiteral("X"));
            w.cboTip->SetValue(2);
            w.cboFurnizor->SetValue(1);
            w.txtPret[1]->setText(QStringLiteral("1"));
            w.cmdOK->click();
            EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Este obligatorie selectarea unui tip desfasurator")));
        },
        false);
    EXPECT_FALSE(o.ESTE_OK);
}

// Here the dialog is built by hand, since the name has to be in its box before it is shown. The
// load must leave that text alone in add mode.
TEST_F(DialogPublicatie, AnOpenerMayBringTheNameAndGetsItBackAsTyped)
{
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    frmAdPublicatii w;
    // The opener has to be attached before the dialog is shown, because the dialog takes its mode
    // and recordset from it and returns its result to it.
    w.f = &o;
    w.txtText[0]->setText(QStringLiteral(" Tastat pe linie "));
    // The queue is empty at this point, so adding at the back is enough. The action uses `w`
    // directly and ignores its parameter, which is the same dialog.
    d.ActiuniModale.push_back([&](QDialog &) {
        EXPECT_EQ(w.txtText[0]->text(), QStringLiteral(" Tastat pe linie "));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Introducere date despre articol presa si comisioane"));
        w.cboTip->SetValue(2);
        w.cboFurnizor->SetValue(1);
        // Three receipt types exist and none is chosen at the load, so without this line OK would
        // be refused.
        w.cboTipDesf->SetValue(1);
        w.txtPret[1]->setText(QStringLiteral("3"));
        w.Grid->SetText(1, 4, QStringLiteral("1"));
        w.Grid->SetText(2, 4, QStringLiteral("1"));
        w.cmdOK->click();
    });
    Dlg().ArataModal(w);
    ASSERT_TRUE(o.ESTE_OK);
    // The opener gets the text with its outer blanks, just as it was typed, while the table holds
    // it trimmed. An opener that looks the publication up by name has to allow for the difference,
    // or use the recordset, which already stands on the new row.
    EXPECT_EQ(o.NumePublic, QStringLiteral(" Tastat pe linie "));
    EXPECT_EQ(o.Rec.Text(QStringLiteral("DenPublicatie")), QStringLiteral("Tastat pe linie"));
    EXPECT_EQ(o.Rec.Long(QStringLiteral("PublicatieID")), 1);
}
