// The dated fiscal data of a point: the rules of periods, the version the invoices
// read on a date, and the history panel of the points list (adding, editing,
// deleting, its checks and its states).
#include "ParteneriComun.h"

#include "documents/FacturaSalvata.h"
#include "documents/FereastraMesaje.h"
#include "documents/SablonText.h"
#include "foundation/Globale.h"
#include "mainwindow/mdiZarn.h"
#include "partners/FereastraIstoricFiscal.h"
#include "partners/frmPLucru.h"
#include "platform/DTPicker.h"
#include "platform/ListView.h"
#include "support/AfisareQString.h"
#include "support/MasuraGrid.h"

#include <QApplication>
#include <QFrame>
#include <functional>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Text that is not an ISO date, "" included, gives an invalid QDate. The case tables rely on this:
// "" in a start or stop column stands for a date that was left out.
QDate D(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Holds two points on one route and the helpers the tests share. Versions are put in by plain SQL
// and read back the same way, so a test can check the panel and the version functions against the
// table itself.
class Istoric : public ParteneriFixture {
protected:
    // Point 1 gets fiscal data of its own, with five values that differ from each other, so a test
    // can recognise a version prefilled from the point and see which box each value went to.
    Istoric()
    {
        Traseu(1, "Nord");
        Punct(1, "P1", "Primul", 1, 1);
        Punct(2, "P2", "Al doilea", 1, 2);
        t.bd().Execute("UPDATE PuncteLucru SET CodFiscal = 'RO111', J = 'J01/1/2001', Judet = 'Cluj', "
                       "Localitate = 'Dej', Adresa = 'Str. Unu 1' WHERE PunctID = 1");
    }
    // Inserts the row directly, past the checks of AdaugaVersiune and of the panel. That lets a
    // test set up overlapping versions or one without a start. `j` and `adresa` come last in the
    // parameter list but are bound between the code and the dates, following the column order.
    void Versiune(int id, int punct, const QString &cod, const QVariant &start, const QVariant &stop,
                  const QString &j = "J", const QString &adresa = "Adr")
    {
        t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
                       "VALUES (?,?,?,?,'Jud','Loc',?,?,?)",
                       {id, punct, cod, j, adresa, start, stop});
    }
    // The row is made current before ItemClick is emitted, so whoever handles the signal already
    // finds the new selection. `rand` counts from 0: row 0 is point 1, row 1 is point 2.
    static void Alege(frmPLucru &w, int rand)
    {
        w.lvwPLucru->Select(rand);
        emit w.lvwPLucru->ItemClick(rand);
    }
    // Boxes 0 to 4 are fiscal code, register number, county, locality and address. A list shorter
    // than five leaves the remaining boxes empty, since value() returns an empty text past the
    // end. An invalid `stop` enters an open period.
    static void Completeaza(IstoricFiscal &p, const QStringList &texte, const QDate &start, const QDate &stop)
    {
        for (int i = 0; i < 5; ++i) p.txtText[size_t(i)]->setText(texte.value(i));
        p.dtpDataStart->SetValue(start);
        p.dtpDataStop->SetValue(stop);
    }
    // Gives one text per version in key order, so comparing two calls shows whether anything was
    // added, removed or changed. A date stored as none leaves its place empty:
    // "4:2:ALT:2020-01-01:" is an open version of point 2. Register number, county, locality and
    // address are not part of the text.
    QStringList Randuri()
    {
        QStringList r;
        Recordset rs = t.bd().OpenRecordset("SELECT * FROM PuncteLucru2 ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(rs.Text("ID"), rs.Text("PunctID"), rs.Text("CodFiscal"), rs.Text("DataStart"), rs.Text("DataStop"));
        return r;
    }
    void Executa(const char *sql) { t.bd().Execute(QString::fromLatin1(sql)); }
    static QString Null() { return QString(); }
    // A QVariant of type QDate that holds no value, for a start or stop to be stored as none.
    static QVariant NullData() { return QVariant(QMetaType::fromType<QDate>()); }
};

} // namespace

// The two ends are not treated alike: a period without a stop runs on for good, while one without
// a start holds no day at all. So clearing the start takes a version out of use without deleting
// it.
TEST(IstoricReguli, ValidOnADayIncludesBothEndsAndAnOpenStop)
{
    struct Caz {
        const char *start, *stop, *zi;
        bool valabila;
    } cazuri[] = {
        {"2024-01-10", "2024-01-20", "2024-01-10", true},  // the start day
        {"2024-01-10", "2024-01-20", "2024-01-20", true},  // the stop day
        {"2024-01-10", "2024-01-20", "2024-01-09", false},
        {"2024-01-10", "2024-01-20", "2024-01-21", false},
        {"2024-01-10", "", "2099-12-31", true},            // open stop
        {"", "2024-01-20", "2024-01-15", false},           // no start: valid on no day
        {"2024-01-20", "2024-01-10", "2024-01-15", false}, // reversed
    };
    for (const auto &c : cazuri)
        EXPECT_EQ(ValabilaLa(D(c.start), D(c.stop), D(c.zi)), c.valabila) << c.start << " " << c.stop << " " << c.zi;
}

// The rule is the day-by-day one of ValabilaLa applied to two periods: they clash when some day
// lies in both. A period that holds no day, reversed or without a start, therefore clashes with
// nothing.
TEST(IstoricReguli, PeriodsOverlapWhenTheyShareADay)
{
    struct Caz {
        const char *s1, *e1, *s2, *e2;
        bool suprapuse;
    } cazuri[] = {
        {"2024-01-01", "2024-01-31", "2024-01-31", "2024-02-28", true},  // the last day shared
        {"2024-01-01", "2024-01-31", "2024-02-01", "2024-02-28", false}, // adjacent
        {"2024-01-01", "", "2030-01-01", "2030-12-31", true},            // an open period covers later ones
        {"2024-01-01", "", "2023-01-01", "", true},                      // two open periods
        {"2024-02-01", "", "2023-01-01", "2024-01-31", false},
        {"2024-01-01", "2024-12-31", "2024-03-01", "2024-03-02", true},  // inside
        {"", "2024-12-31", "2024-03-01", "2024-03-02", false},           // no start
        {"2024-12-31", "2024-01-01", "2024-03-01", "2024-03-02", false}, // reversed holds no day
    };
    for (const auto &c : cazuri) {
        EXPECT_EQ(PerioadeSeSuprapun(D(c.s1), D(c.e1), D(c.s2), D(c.e2)), c.suprapuse) << c.s1 << " " << c.e1 << " " << c.s2;
        // The same pair is asked the other way round, because the answer must not depend on which
        // period is the new one and which is stored. A condition that tests one side alone would
        // pass the first check and fail here.
        EXPECT_EQ(PerioadeSeSuprapun(D(c.s2), D(c.e2), D(c.s1), D(c.e1)), c.suprapuse) << "swapped " << c.s1;
    }
}

TEST_F(Istoric, TheVersionValidOnADayIsTheOneTheInvoicesRead)
{
    Versiune(1, 1, "VECHI", D("2023-01-01"), D("2023-12-31"));
    Versiune(2, 1, "NOU", D("2024-01-01"), NullData());
    // This row has the highest key of point 1 and no stop, so it would win on 2022-12-31 if a
    // missing start meant "since ever". The first case below expects no version on that day.
    Versiune(3, 1, "FARA_START", NullData(), NullData());
    Versiune(4, 2, "ALT_PUNCT", D("2020-01-01"), NullData());
    // A value stored with a time of day counts by its day.
    t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, DataStart, DataStop) "
                   "VALUES (5, 2, 'ORA', '2019-01-01T00:00:00', '2019-12-31T00:00:00')");
    // The days sit on the seams: 2023-12-31 still reads VECHI and the next day reads NOU, with no
    // gap and no day in both. Point 3 has no versions and finds none.
    struct Caz {
        int punct;
        const char *zi;
        const char *cod; // "" none
    } cazuri[] = {
        {1, "2022-12-31", ""},     {1, "2023-01-01", "VECHI"}, {1, "2023-12-31", "VECHI"},
        {1, "2024-01-01", "NOU"},  {1, "2099-06-30", "NOU"},   {2, "2021-05-05", "ALT_PUNCT"},
        {2, "2019-12-31", "ORA"},  {3, "2024-01-01", ""},
    };
    for (const auto &c : cazuri) {
        // No version is turned into an empty text, so one comparison serves both the cases that
        // expect a code and those that expect "".
        const auto v = VersiuneValabila(t.bd(), c.punct, D(c.zi));
        EXPECT_EQ(v ? v->CodFiscal : QString(), QString::fromLatin1(c.cod)) << c.punct << " " << c.zi;
    }
    const auto v = VersiuneValabila(t.bd(), 1, D("2023-06-01"));
    // Must be ASSERT, not EXPECT: the next lines dereference the optional.
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ID, 1);
    EXPECT_EQ(v->DataStop, D("2023-12-31"));
}

// The panel's writes on their own: a new version takes a key no deleted one had, a
// missing date is stored as none, and an edit of a version that meanwhile belongs to
// another point changes nothing.
TEST_F(Istoric, VersionsAreWrittenWithoutThePanel)
{
    Versiune(4, 2, "ALT", D("2020-01-01"), NullData());
    VersiuneFiscala v;
    v.PunctID = 1;
    v.CodFiscal = QStringLiteral("RO1");
    v.DataStart = D("2024-01-01");
    const qint64 a = AdaugaVersiune(t.bd(), v);
    // The highest key in the table is 4, so the new one is 5. Version 4 belongs to point 2, which
    // shows that keys run over the whole table and not per point.
    EXPECT_EQ(a, 5);
    StergeVersiune(t.bd(), a);
    v.CodFiscal = QStringLiteral("RO2");
    const qint64 b = AdaugaVersiune(t.bd(), v);
    // Version 5 has just been deleted, leaving 4 as the highest key present. Taking the highest
    // key plus one would hand out 5 again; the expected 6 shows that a used key is remembered.
    EXPECT_EQ(b, 6);
    v.CodFiscal = QStringLiteral("RO3");
    v.DataStart = QDate();
    v.DataStop = D("2024-12-31");
    // `v` keeps PunctID 1 from above; the last two arguments are the key of the version and the
    // point it must still belong to. The edit drops the start and sets a stop, so the row ends as
    // "6:1:RO3::2024-12-31".
    ModificaVersiune(t.bd(), v, b, 1);
    ModificaVersiune(t.bd(), v, 4, 1);  // version 4 is point 2's
    EXPECT_EQ(Randuri(), (QStringList{"4:2:ALT:2020-01-01:", "6:1:RO3::2024-12-31"}));
    // Randuri shows a Null and an empty text alike, so the column is asked for Null separately.
    EXPECT_TRUE(t.bd().Scalar(QStringLiteral("SELECT DataStart FROM PuncteLucru2 WHERE ID = 6")).isNull());
}

TEST_F(Istoric, PanelLayoutAndStates)
{
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    ASSERT_EQ(p.lvwPLucru2->ColumnCount(), 8);
    // Column 0 carries the version's key, which other tests read through Item(i).Text(). At width
    // 0 it stays available to the code without being shown to the user.
    EXPECT_EQ(p.lvwPLucru2->ColumnWidth(0), 0);
    EXPECT_EQ(p.lvwPLucru2->ColumnText(6), "Data start");
    EXPECT_EQ(p.lvwPLucru2->ColumnText(7), "Data stop");
    EXPECT_EQ(p.txtText[3]->maxLength(), 30);
    EXPECT_TRUE(p.dtpDataStart->CheckBox());
    EXPECT_EQ(p.dtpDataStop->Format(), "dd.MM.yyyy");
    EXPECT_EQ(w.findChild<QWidget *>("lvwPLucru2"), p.lvwPLucru2);
    // Nothing is shown before the first click; the commands then do nothing.
    EXPECT_EQ(p.lvwPLucru2->Count(), 0);
    // No point has been chosen yet, so there is nothing a new version could belong to. The panel
    // has to stay in the viewing state instead of opening its boxes.
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);

    EXPECT_FALSE(p.PicDetails->isEnabled());
    // isHidden() looks at the widget's own hidden flag. isVisible() would not do here, because it
    // also needs the whole window to be on screen and this test does not show it.
    EXPECT_TRUE(p.cmdOK->isHidden());
    EXPECT_TRUE(p.lvwPLucru2->isEnabled());
    Alege(w, 1);
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Adaugare);
    EXPECT_TRUE(p.PicDetails->isEnabled());
    EXPECT_FALSE(p.cmdOK->isHidden());
    // While a version is being added the history list is locked, so the version the boxes stand
    // for cannot change under the user. The points list is left open, which is why the panel must
    // cope with a change of point in the middle of an edit.
    EXPECT_FALSE(p.lvwPLucru2->isEnabled());
    // The points list stays usable.
    EXPECT_TRUE(w.lvwPLucru->isEnabled());
    p.cmdCancel->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    EXPECT_TRUE(p.cmdOK->isHidden());
}

TEST_F(Istoric, FirstVersionStartsAsACopyOfThePointAndItsKeyContinuesTheTable)
{
    // Point 2 receives keys 1 to 5, one half-year period each: version 1 runs from 2001-01-01 to
    // 2001-06-01. Point 1 has no versions, so its first one must be prefilled from the point, yet
    // its key must be 6.
    for (int id = 1; id <= 5; ++id) Versiune(id, 2, QString("X%1").arg(id), D("2000-01-01").addYears(id), D("2000-06-01").addYears(id));
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    EXPECT_EQ(p.PunctAfisat(), 1);
    EXPECT_EQ(p.lvwPLucru2->Count(), 0);
    p.cmdAdd2->click();
    QStringList texte;
    for (QLineEdit *e : p.txtText) texte << e->text();
    EXPECT_EQ(texte, (QStringList{"RO111", "J01/1/2001", "Cluj", "Dej", "Str. Unu 1"}));
    // A new version proposes today for both ends, that is, a period of a single day. Whoever wants
    // an open period has to clear the tick of the stop date.
    EXPECT_EQ(p.dtpDataStart->Value(), QDate::currentDate());
    EXPECT_EQ(p.dtpDataStop->Value(), QDate::currentDate());
    // The stop date's tick cleared: an open period.
    p.dtpDataStop->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    // The query returns one row, the version just added for point 1, so Numar gives its key.
    EXPECT_EQ(Numar("SELECT ID FROM PuncteLucru2 WHERE PunctID = 1"), 6);
    EXPECT_EQ(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 6").toString(), QDate::currentDate().toString(Qt::ISODate));
    // The box held today's date before its tick was cleared. The tick decides what is stored:
    // none, not the date last shown.
    EXPECT_TRUE(Valoare("SELECT DataStop FROM PuncteLucru2 WHERE ID = 6").isNull());
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    ASSERT_EQ(p.lvwPLucru2->Count(), 1);
    // The list shows dates as dd.MM.yyyy while the table keeps them in ISO form, so the two checks
    // on the start use different formats.
    EXPECT_EQ(p.lvwPLucru2->Item(0).SubItem(6), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(p.lvwPLucru2->Item(0).SubItem(7), "");
    // After the save the list is filled again and the new version is the selected one; the boxes
    // show its data, not what is left over from typing.
    EXPECT_EQ(p.lvwPLucru2->SelectedIndex(), 0);
    EXPECT_EQ(p.txtText[0]->text(), "RO111");

    // A second version starts empty, dated today; Renunt empties the boxes and shows
    // the selected version again.
    p.cmdAdd2->click();
    // The point now has a version, so its own data is no longer proposed. The copy is made just
    // for the first version.
    EXPECT_EQ(p.txtText[0]->text(), "");
    p.cmdCancel->click();
    EXPECT_EQ(p.txtText[0]->text(), "RO111");
}

// There is no version to go back to after the cancel, so the prefilled texts and both dates have
// to be wiped. Left in the boxes, the point's own data would look like a stored version.
TEST_F(Istoric, RenuntAfterAPrefilledAddLeavesEverythingEmpty)
{
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    p.cmdAdd2->click();
    p.cmdCancel->click();
    for (QLineEdit *e : p.txtText) EXPECT_EQ(e->text(), "");
    EXPECT_FALSE(p.dtpDataStart->Value().isValid());
    EXPECT_FALSE(p.dtpDataStop->Value().isValid());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 0);
}

TEST_F(Istoric, EmptyFieldsAndARepeatedVersionAreRefusedAndNothingIsWritten)
{
    Versiune(1, 1, "RO1", D("2020-01-01"), D("2020-12-31"), "J1", "A1");
    Versiune(2, 1, "RO2", D("2021-01-01"), D("2021-12-31"), "J2", "A2");
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    // A snapshot of the table, compared after the six refused attempts to show that none of them
    // wrote anything.
    const QStringList vechi = Randuri();

    p.cmdAdd2->click();
    // Each pass blanks one of the five boxes with spaces and fills the others, so each field is
    // shown to be required and spaces to count as empty. The refusal leaves the panel in the
    // adding state, so the next pass can press OK again without a new Add.
    for (int gol = 0; gol < 5; ++gol) {
        QStringList texte{"C", "J", "Jud", "Loc", "Adr"};
        texte[gol] = "   ";
        Completeaza(p, texte, D("2030-01-01"), D("2030-01-02"));
        p.cmdOK->click();
    }
    // Same fiscal code, register number and address as version 1, another period.
    Completeaza(p, {"RO1", "J1", "Alt judet", "Alta loc", "A1"}, D("2030-01-01"), QDate());
    p.cmdOK->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Toate campurile sunt obligatorii!", "Toate campurile sunt obligatorii!",
                                            "Toate campurile sunt obligatorii!", "Toate campurile sunt obligatorii!",
                                            "Toate campurile sunt obligatorii!", "Datele introduse exista"}));
    for (const MesajInregistrat &m : d.Mesaje) {
        EXPECT_EQ(m.Butoane, Mesaj::OK | Mesaj::Information);
        EXPECT_EQ(m.Titlu, "");
    }
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Adaugare);
    EXPECT_EQ(Randuri(), vechi);
    // The panel has to leave the adding state first; until then the history list is locked and
    // version 2 could not be chosen for the edit.
    p.cmdCancel->click();

    // Editing version 2 into version 1's data is accepted (no such check when editing).
    d.Mesaje.clear();
    p.lvwPLucru2->Select(1);
    p.cmdEdit2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    // Box 0 is the code, 1 the register number and 4 the address, the three values the repeat
    // check looks at. The period stays 2021, so the overlap rule has nothing against the edit.
    p.txtText[0]->setText("RO1");
    p.txtText[1]->setText("J1");
    p.txtText[4]->setText("A1");
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE CodFiscal = 'RO1'"), 2);

    // Another point may hold an identical version.
    Alege(w, 1);
    p.cmdAdd2->click();
    // This period, open from 2020-01-01, would also clash with both versions of point 1. It is
    // accepted because the repeat check and the overlap check each look at the versions of one
    // point.
    Completeaza(p, {"RO1", "J1", "Jud", "Loc", "A1"}, D("2020-01-01"), QDate());
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE PunctID = 2"), 1);
}

TEST_F(Istoric, ReversedAndOverlappingPeriodsAreRefused)
{
    Versiune(1, 1, "A", D("2020-01-01"), D("2020-12-31"));
    Versiune(2, 1, "B", D("2022-01-01"), NullData());
    Versiune(3, 2, "C", D("2000-01-01"), NullData()); // another point's: no bearing
    // The second case shares one day with version 1, 2020-12-31, and that is enough. The third,
    // open from 2019, runs into both versions, and the message names the earlier one. The fourth
    // falls in version 2, which has no stop, so the message says so in words.
    struct Caz {
        const char *start, *stop;
        const char *mesaj; // "" accepted
    } cazuri[] = {
        {"2021-03-01", "2021-02-28", "Data de start nu poate fi dupa data de stop!"},
        {"2020-12-31", "2021-06-30", "Perioada introdusa se suprapune cu perioada 01.01.2020 - 31.12.2020 a aceluiasi punct!"},
        {"2019-01-01", "", "Perioada introdusa se suprapune cu perioada 01.01.2020 - 31.12.2020 a aceluiasi punct!"},
        {"2030-01-01", "2030-12-31",
         "Perioada introdusa se suprapune cu perioada 01.01.2022 - (fara data de stop) a aceluiasi punct!"},
        {"2021-01-01", "2021-12-31", ""}, // between the two, touching neither
    };
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    for (const auto &c : cazuri) {
        d.Mesaje.clear();
        // Counted anew in each pass, because an accepted case leaves its row in the table.
        const qint64 inainte = Numar("SELECT COUNT(*) FROM PuncteLucru2");
        p.cmdAdd2->click();
        Completeaza(p, {"N", "J", "Jud", "Loc", QString("Adr %1").arg(c.start)}, D(c.start), D(c.stop));
        p.cmdOK->click();
        const QString mesaj = QString::fromLatin1(c.mesaj);
        if (mesaj.isEmpty()) {
            EXPECT_TRUE(d.Mesaje.empty()) << c.start;
            EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), inainte + 1);
        } else {
            EXPECT_EQ(d.TexteMesaje(), QStringList{mesaj}) << c.start;
            EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::OK | Mesaj::Information);
            EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Adaugare);
            EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), inainte);
            // A refusal leaves the panel in the adding state, so it is cancelled before the next
            // pass starts with a new Add. After an accepted OK the panel is already back to
            // viewing.
            p.cmdCancel->click();
        }
    }
    // An edit is not compared with itself: version 1 moved within its own period.
    d.Mesaje.clear();
    p.lvwPLucru2->Select(0);
    p.cmdEdit2->click();
    // The stop stays 2020-12-31, so the new period lies wholly inside the one stored for version
    // 1. Were the version compared with its own row, no edit that keeps some of its days could be
    // saved.
    p.dtpDataStart->SetValue(D("2020-02-01"));
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 1").toString(), "2020-02-01");
}

TEST_F(Istoric, ClearingATickInAnEditStoresNoDate)
{
    Versiune(1, 1, "A", D("2020-01-01"), D("2020-12-31"));
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    // No history row is picked here: choosing the point already shows its version in the boxes,
    // and Edit works on that one.
    p.cmdEdit2->click();
    EXPECT_EQ(p.dtpDataStart->Value(), D("2020-01-01"));
    EXPECT_EQ(p.dtpDataStop->Value(), D("2020-12-31"));
    p.dtpDataStop->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(Valoare("SELECT DataStop FROM PuncteLucru2 WHERE ID = 1").isNull());
    EXPECT_EQ(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 1").toString(), "2020-01-01");
    // The stop was 2020-12-31, so 2031-01-01 was outside the period before. With the stop stored
    // as none the same version now reaches that day.
    EXPECT_EQ(VersiuneValabila(t.bd(), 1, D("2031-01-01"))->ID, 1);

    // A double click on the version edits it as well; no start: valid on no day.
    emit p.lvwPLucru2->DblClick();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    p.dtpDataStart->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 1").isNull());
    // The version now has neither start nor stop. It still exists in the table, but the lookup
    // finds nothing for any day, in line with the rule for a missing start.
    EXPECT_FALSE(VersiuneValabila(t.bd(), 1, D("2031-01-01")));
}

TEST_F(Istoric, DeleteAsksForTheHistoryRowAndRemovesThatVersionOnly)
{
    Versiune(1, 1, "A", D("2020-01-01"), D("2020-12-31"));
    Versiune(2, 1, "B", D("2021-01-01"), NullData());
    Versiune(3, 2, "C", D("2021-01-01"), NullData());
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    p.lvwPLucru2->Select(1);
    // One "No" is queued, and it is used up by the first click. The second click gets the default
    // answer, Yes, so the same question is asked twice and only the second time a row goes.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    p.cmdDelete2->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 3);
    p.cmdDelete2->click();
    // The question names the history row (its period) and says the point stays.
    const QString intrebare = "Sigur doriti sa stergeti din istoric randul valabil 01.01.2021 - (fara data de stop) al punctului P1 ?"
                              "\r\nPunctul si celelalte randuri din istoric raman neschimbate.";
    // Both clicks must ask the same thing, hence two copies of one text: the refused attempt left
    // the same row selected.
    EXPECT_EQ(d.TexteMesaje(), (QStringList(2, intrebare)));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 2"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 1"), 1);
    ASSERT_EQ(p.lvwPLucru2->Count(), 1);
    // Item text is column 0, the key: version 1 is the one left, and the boxes have moved on to
    // its data.
    EXPECT_EQ(p.lvwPLucru2->Item(0).Text(), "1");
    EXPECT_EQ(p.txtText[0]->text(), "A");
}

// A version a saved document prints (its reprint reads the version valid on its date)
// is kept, the refusal naming the document; a version no document reads goes.
TEST_F(Istoric, AVersionASavedDocumentPrintsIsNotDeleted)
{
    t.bd().Execute("UPDATE PuncteLucru SET Tip = 3 WHERE PunctID = 1");  // point 1: an invoiced client
    struct Caz {
        const char *nume;
        // Kept as a function and not run while the table is built, because each case's documents
        // must go in after the tables were emptied and versions 1 and 2 put back.
        std::function<void()> documente;
        const char *refuz;  // "" when version 1 may be deleted
    } cazuri[] = {
        {"client invoice in the period",
         [&] { Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-03-05')"); },
         "factura FI 42 din 05.03.2024"},
        {"return invoice, its date stored with a time of day",
         [&] { Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FR', '3', 1, 2, '2024-06-30T00:00:00')"); },
         "factura de retur FR 3 din 30.06.2024"},
        {"note of an invoiced client: its day's invoice",
         [&] { Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Data) VALUES (9, 'AE', 10, 1, '2024-01-01')"); },
         "avizul AE 10 din 01.01.2024"},
        {"the invoice first, whatever the notes' dates",
         [&] {
             // The note is dated before both invoices, yet an invoice is named. Of the two, FI 42
             // is chosen although it is inserted second; it has both the earlier date and the
             // lower key, so the case does not tell which of them decides.
             Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Data) VALUES (9, 'AE', 10, 1, '2024-01-02')");
             Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (8, 'FI', '43', 1, 1, '2024-05-01'), "
                     "(7, 'FI', '42', 1, 1, '2024-04-01')");
         },
         "factura FI 42 din 01.04.2024"},
        {"note of a point whose day's document is a delivery note",
         [&] {
             // The same note blocked the deletion when Tip was 3, because the day's page was then
             // an invoice with the fiscal data on it. With Tip 4 the day's document does not print
             // them, so the version may go.
             t.bd().Execute("UPDATE PuncteLucru SET Tip = 4 WHERE PunctID = 1");
             Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Data) VALUES (9, 'AE', 10, 1, '2024-01-01')");
         },
         ""},
        {"invoice of the day after the period (the next version's)",
         [&] { Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-07-01')"); },
         ""},
        {"invoice of another point on a day of the period",
         [&] { Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 2, 1, '2024-03-05')"); },
         ""},
        {"an older file's overlapping version, the one a reprint reads on that day",
         [&] {
             // On 2024-03-05 both version 1 and version 5 are valid. The one read is version 5,
             // with the later start and the higher key, so the invoice does not depend on version
             // 1.
             Versiune(5, 1, "NOU", D("2024-03-01"), NullData());
             Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-03-05')");
         },
         ""},
        {"an invoice without a date",
         [&] { Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (7, 'FI', '42', 1, 1)"); },
         ""},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        t.bd().Execute("DELETE FROM PuncteLucru2");
        t.bd().Execute("DELETE FROM ActeIesiri");
        t.bd().Execute("DELETE FROM FacturiIesiri");
        // A case may have set Tip to 4, so it is put back before each one; otherwise the cases
        // would depend on their order.
        t.bd().Execute("UPDATE PuncteLucru SET Tip = 3 WHERE PunctID = 1");
        // Version 1 ends on 2024-06-30 and version 2 begins the next day. The return invoice of 30
        // June therefore holds version 1, and the invoice of 1 July does not.
        Versiune(1, 1, "VECHI", D("2024-01-01"), D("2024-06-30"));
        Versiune(2, 1, "NOU", D("2024-07-01"), NullData());
        c.documente();
        const QString refuz = QString::fromLatin1(c.refuz);
        const QString motiv =
            refuz.isEmpty() ? QString()
                            : "Datele acestui rand din istoric nu pot fi sterse: sunt tiparite pe " + refuz +
                                  ", care le arata la fiecare retiparire.";
        EXPECT_EQ(MotivNestergereVersiune(t.bd(), 1), motiv);
        // The question alone and the deletion must give the same reason. An empty reason from
        // StergeVersiune means that the row is gone, which the count below confirms.
        EXPECT_EQ(StergeVersiune(t.bd(), 1), motiv);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 1"), refuz.isEmpty() ? 0 : 1);
        // Checked after refusals and deletions alike: no path may leave a transaction open, or the
        // next case would run inside it.
        EXPECT_EQ(t.bd().TransactionDepth(), 0);
    }
}

// An edit or a new version that would change what a saved document prints (its
// version's texts, or which version its date reads) is undone and refused, naming the
// document; one that leaves every printed page as it was goes through.
TEST_F(Istoric, AnEditThatWouldChangeAPrintedPageIsRefused)
{
    t.bd().Execute("UPDATE PuncteLucru SET Tip = 3 WHERE PunctID = 1");
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-03-05')");
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (8, 'FI', '50', 1, 1, '2024-09-10')");
    // Builds a version of point 1 whose texts equal those of the stored row, so that a case
    // differs from it just in the code and dates it passes.
    const auto v = [](const char *cod, QDate start, QDate stop) {
        VersiuneFiscala x;
        x.PunctID = 1;
        x.CodFiscal = QString::fromLatin1(cod);
        x.J = "J1";
        x.Judet = "B";
        x.Localitate = "Bucuresti";
        x.Adresa = "Str. 1";
        x.DataStart = start;
        x.DataStop = stop;
        return x;
    };
    const QString refuzEditare = "Datele acestui rand din istoric nu pot fi schimbate: sunt tiparite pe factura FI 42 din "
                                 "05.03.2024, care le arata la fiecare retiparire.";
    // Version 1 is open from 2024-01-01 and prints both invoices, of 5 March and 10 September.
    // Starting on 1 April leaves the March invoice with no version, so it is refused. Stopping on
    // 31 December or starting in 2023 still covers both dates with the same texts, so these pass.
    struct Caz {
        const char *nume;
        VersiuneFiscala noua;
        QString refuz;
    } cazuri[] = {
        {"the printed fiscal code retyped", v("RO999", D("2024-01-01"), QDate()), refuzEditare},
        {"the start moved past the printed invoice", v("RO1", D("2024-04-01"), QDate()), refuzEditare},
        {"the period closed after the last printed invoice", v("RO1", D("2024-01-01"), D("2024-12-31")), QString()},
        {"the start moved earlier: the invoices read the same", v("RO1", D("2023-01-01"), QDate()), QString()},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        t.bd().Execute("DELETE FROM PuncteLucru2");
        Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart) "
                "VALUES (1, 1, 'RO1', 'J1', 'B', 'Bucuresti', 'Str. 1', '2024-01-01')");
        EXPECT_EQ(ModificaVersiune(t.bd(), c.noua, 1, 1), c.refuz);
        // The condition describes the row as it was inserted, down to the open stop. So 1 means
        // that the refused edit left no trace, and 0 that the accepted one changed the row.
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 1 AND CodFiscal = 'RO1' AND DataStart = '2024-01-01' "
                        "AND DataStop IS NULL"),
                  c.refuz.isEmpty() ? 0 : 1);
        EXPECT_EQ(t.bd().TransactionDepth(), 0);
    }

    // A new version for days an invoice printed without one (the point has versions, none
    // valid then) is refused.
    t.bd().Execute("DELETE FROM PuncteLucru2");
    // The only version ends on 2024-03-31, so it covers the March invoice but not the September
    // one. A point that has versions does not fall back to its own row, so FI 50 printed without
    // any.
    Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
            "VALUES (1, 1, 'RO1', 'J1', 'B', 'Bucuresti', 'Str. 1', '2024-01-01', '2024-03-31')");
    QString refuz;
    // A refused add returns 0 instead of a key and puts the reason in `refuz`. Open from
    // 2024-09-01, the new version would reach FI 50 of 10 September, which until now read none.
    EXPECT_EQ(AdaugaVersiune(t.bd(), v("RO1", D("2024-09-01"), QDate()), &refuz), 0);
    EXPECT_EQ(refuz, "Randul nu poate fi adaugat in istoric: ar schimba datele clientului tiparite pe factura FI 50 din "
                     "10.09.2024, care le arata la fiecare retiparire.");
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 1);
    t.bd().Execute("DELETE FROM PuncteLucru2");
    refuz.clear();

    // Without any version an invoice prints the client's own row; the first version, even
    // for later days only, would leave it with none: refused.
    EXPECT_EQ(AdaugaVersiune(t.bd(), v("RO1", D("2024-09-11"), QDate()), &refuz), 0);
    EXPECT_EQ(refuz, "Randul nu poate fi adaugat in istoric: ar schimba datele clientului tiparite pe factura FI 42 din "
                     "05.03.2024, care le arata la fiecare retiparire.");
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 0);

    // A version no invoice prints, the point's last: deleting it would bring the invoices
    // that found none valid on their date back to the client's own row: refused.
    Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart) "
            "VALUES (1, 1, 'RO1', 'J1', 'B', 'Bucuresti', 'Str. 1', '2024-12-01')");
    // The two functions do not ask the same question. MotivNestergereVersiune looks at whether a
    // document prints this version, and none does; StergeVersiune also refuses when the deletion
    // would change what a document reads. An empty reason here is therefore no promise that the
    // deletion goes through.
    EXPECT_EQ(MotivNestergereVersiune(t.bd(), 1), QString());
    EXPECT_EQ(StergeVersiune(t.bd(), 1), "Randul nu poate fi sters din istoric: ar schimba datele clientului tiparite pe "
                                         "factura FI 42 din 05.03.2024, care le arata la fiecare retiparire.");
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 1);
    // With an earlier version printing them, a later one comes and goes freely.
    Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
            "VALUES (2, 1, 'RO1', 'J1', 'B', 'Bucuresti', 'Str. 1', '2024-01-01', '2024-11-30')");
    EXPECT_EQ(StergeVersiune(t.bd(), 1), QString());
    // It starts the day after version 2 ends, so no invoice date changes hands; a key other than 0
    // means that it was stored.
    EXPECT_NE(AdaugaVersiune(t.bd(), v("RO2", D("2024-12-01"), QDate()), &refuz), 0);
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
}

TEST_F(Istoric, TheHistoryFollowsThePointChosenByClickOrKeysAndOkWorksOnIt)
{
    Versiune(1, 1, "A", D("2020-01-01"), NullData());
    Versiune(2, 2, "B", D("2020-01-01"), NullData());
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    EXPECT_EQ(p.txtText[0]->text(), "A");
    p.cmdEdit2->click();
    p.txtText[0]->setText("schimbat");

    // Moving to the second point with the arrow keys while editing: its history and
    // its version are shown, the state stays, and OK edits that point's version.
    w.lvwPLucru->Select(1);
    // Select moves the row without the panel following. The key release is then sent by hand, and
    // the panel loads the point that is current at that moment.
    QKeyEvent jos(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.lvwPLucru, &jos);
    EXPECT_EQ(p.PunctAfisat(), 2);
    EXPECT_EQ(p.txtText[0]->text(), "B");
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    // "schimbat", typed for version 1, was dropped when the point changed. If OK still held on to
    // the old version, B2 would land in row 1, which is why both rows are checked below.
    p.txtText[0]->setText("B2");
    p.cmdOK->click();
    EXPECT_EQ(Valoare("SELECT CodFiscal FROM PuncteLucru2 WHERE ID = 1").toString(), "A");
    EXPECT_EQ(Valoare("SELECT CodFiscal FROM PuncteLucru2 WHERE ID = 2").toString(), "B2");

    // Editing a point in the upper half leaves the panel on its point.
    Modal<QDialog>([](QDialog &e) { e.reject(); });
    // Only the selection moves, with no ItemClick, so the panel is still on point 2. Closing the
    // dialog must not make it jump to the row that is selected above.
    w.lvwPLucru->Select(0);
    w.cmdEdit->click();
    QApplication::processEvents();
    EXPECT_EQ(p.PunctAfisat(), 2);
}

TEST_F(Istoric, APointDeletedInTheListLeavesThePanel)
{
    Versiune(1, 2, "B", D("2020-01-01"), NullData());
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 1);
    ASSERT_EQ(p.lvwPLucru2->Count(), 1);
    // The point is deleted while a version is being added for it, so the panel also has to give up
    // that state; a later OK would otherwise write a version for a point that is gone.
    p.cmdAdd2->click();
    w.cmdDelete->click(); // Yes by default
    QApplication::processEvents();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 2"), 0);
    // -1 means that no point is shown, and Add then does nothing, as before the first choice of a
    // point.
    EXPECT_EQ(p.PunctAfisat(), -1);
    EXPECT_EQ(p.lvwPLucru2->Count(), 0);
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
}

TEST_F(Istoric, ARepeatedVersionIsFoundWhateverTheLetterCase)
{
    // Stored in small letters on purpose, so that the capitals in the cases below are a real
    // difference.
    Versiune(1, 1, "ro1", D("2020-01-01"), D("2020-12-31"), "j1/2", "Str. Unu 1");
    struct Caz {
        const char *cod, *j, *adresa;
        bool exista;
    } cazuri[] = {
        {"ro1", "j1/2", "Str. Unu 1", true},
        {"RO1", "J1/2", "STR. UNU 1", true},
        {" Ro1 ", "j1/2 ", "  str. unu 1", true},
        {"RO1", "J1/2", "Str. Unu 2", false},
        {"RO%", "J1/2", "Str. Unu 1", false}, // no pattern characters
        {"RO1", "J1_2", "Str. Unu 1", false},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(VersiuneExista(t.bd(), 1, c.cod, c.j, c.adresa), c.exista) << c.cod << "|" << c.j << "|" << c.adresa;
    EXPECT_FALSE(VersiuneExista(t.bd(), 2, "ro1", "j1/2", "Str. Unu 1")); // another point

    // Through the panel: the add is refused and nothing is written.
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    p.cmdAdd2->click();
    // The period starts in 2030, long after version 1 ends, so the refusal comes from the repeated
    // data and not from an overlap.
    Completeaza(p, {"RO1", "J1/2", "Jud", "Loc", "STR. UNU 1"}, D("2030-01-01"), QDate());
    p.cmdOK->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Datele introduse exista"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 1);
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Adaugare);
}

TEST_F(Istoric, TheDateBoxesStartEmptyUntilAPointIsChosen)
{
    Versiune(1, 1, "RO1", D("2020-01-01"), QDate());
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    // Both boxes must be unset and not at today's date, which would read as a stored period while
    // no point is shown.
    for (DTPicker *dp : {p.dtpDataStart, p.dtpDataStop}) {
        EXPECT_FALSE(dp->Value().isValid()) << dp->objectName().toStdString();
        EXPECT_FALSE(dp->Checked()) << dp->objectName().toStdString();
        EXPECT_EQ(dp->Text(), "") << dp->objectName().toStdString();
    }
    for (QLineEdit *e : p.txtText) EXPECT_EQ(e->text(), "");
    Alege(w, 0);
    EXPECT_EQ(p.dtpDataStart->Value(), D("2020-01-01"));
    // An open version shows its stop box without a date, so that saving it unchanged does not give
    // it a stop.
    EXPECT_FALSE(p.dtpDataStop->Value().isValid());
}

namespace {

// The points window opened from the main window's menu, as a clerk opens it.
class IstoricDinMeniu : public Istoric {
protected:
    // Global state is reset first, so nothing from an earlier test reaches the main window, and a
    // row with the firm's name is put in its table.
    IstoricDinMeniu()
    {
        Globale::Reseteaza();
        Executa("INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')");
    }
    // Runs `actiune` on the points window opened by "Puncte de lucru".
    void InFereastra(std::function<void(frmPLucru &)> actiune)
    {
        bool vazut = false;
        Modal<frmPLucru>([&](frmPLucru &w) {
            vazut = true;
            actiune(w);
            w.reject();
        });
        mdiZarn m;
        m.mnuPLucru->trigger();
        EXPECT_TRUE(vazut);
    }
    // A click on row `rand` of a list.
    static void Clic(ListView &l, int rand)
    {
        ASSERT_GE(rand, 0);
        const QRect r = l.visualItemRect(l.topLevelItem(rand));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(l.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    // The row of the history list showing version `id`.
    static int RandVersiune(const ListView &l, qint64 id)
    {
        for (int i = 0; i < l.Count(); ++i)
            if (l.Item(i).Text() == QString::number(id)) return i;
        ADD_FAILURE() << "no row for version " << id;
        return -1;
    }
    // The client's fiscal data on the reprint of invoice `factura`.
    QString Retiparire(qint64 factura)
    {
        QString pagina = QStringLiteral("C.I.F.: #CodFiscalC# Nr. Reg. Com.: #NrRegC# Adresa: #AdresaC#") + SablonText::InitRanduri +
                         QStringLiteral("[#Produs#]") + SablonText::FinRanduri + SablonText::JetonSubsol;
        EXPECT_TRUE(FacturaSalvata::CompleteazaFactura(t.bd(), pagina, factura, QStringLiteral("factura.html"), SpunePrinDialog));
        return pagina;
    }
};

} // namespace

TEST_F(IstoricDinMeniu, AVersionAnInvoicePrintedIsKeptAndTheReprintStillShowsTheBuyer)
{
    t.bd().Execute("UPDATE PuncteLucru SET Tip = 3, DenScurta = 'JUN' WHERE PunctID = 1");
    // Version 1 is the later period and the one valid on the invoice's day, 2024-12-05; version 2
    // ended in 2023. Keys and dates run in opposite directions, so neither can be mistaken for the
    // other.
    Versiune(1, 1, "RO222", D("2024-12-01"), NullData(), "J12/34/2024", "Str. Doi 2");
    Versiune(2, 1, "RO111", D("2023-01-01"), D("2023-12-31"), "J01/1/2001", "Str. Unu 1");
    Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-12-05')");
    const QString pagina = Retiparire(7);
    ASSERT_TRUE(pagina.contains("C.I.F.: RO222 Nr. Reg. Com.: J12/34/2024")) << pagina.toStdString();
    // Messages from the reprint are dropped, so the counts inside the window start from zero.
    d.Mesaje.clear();

    InFereastra([&](frmPLucru &w) {
        IstoricFiscal &p = *w.Istoric;
        Clic(*w.lvwPLucru, 0);
        ASSERT_EQ(p.PunctAfisat(), 1);
        ASSERT_EQ(p.lvwPLucru2->Count(), 2);
        // The version the invoice printed: refused at once, no question asked.
        Clic(*p.lvwPLucru2, RandVersiune(*p.lvwPLucru2, 1));
        QTest::mouseClick(p.cmdDelete2, Qt::LeftButton);
        // A second message would be the question; just the refusal may appear. ASSERT guards the
        // access to the first element.
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Text, "Datele acestui rand din istoric nu pot fi sterse: sunt tiparite pe factura FI 42 din "
                                    "05.12.2024, care le arata la fiecare retiparire.");
        EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Exclamation);
        EXPECT_EQ(p.lvwPLucru2->Count(), 2);
        // The earlier one, which no document of the client prints: asked, and deleted.
        Clic(*p.lvwPLucru2, RandVersiune(*p.lvwPLucru2, 2));
        QTest::mouseClick(p.cmdDelete2, Qt::LeftButton);
        ASSERT_EQ(d.Mesaje.size(), 2u);
        EXPECT_TRUE(d.Mesaje[1].Text.startsWith("Sigur doriti sa stergeti din istoric randul valabil 01.01.2023 - 31.12.2023 "
                                                "al punctului JUN ?"))
            << d.Mesaje[1].Text.toStdString();
        EXPECT_EQ(d.Mesaje[1].Butoane, Mesaj::YesNo);
        ASSERT_EQ(p.lvwPLucru2->Count(), 1);
        EXPECT_EQ(p.lvwPLucru2->Item(0).Text(), "1");
    });
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 1"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 2"), 0);
    d.Mesaje.clear();
    // The whole page is compared with the one made before the deletions: the kept version is still
    // read, and removing the other one changed nothing on it.
    EXPECT_EQ(Retiparire(7), pagina);
    EXPECT_TRUE(d.TexteMesaje().filter("Nu exista date active").isEmpty());
}

// Every cell of the history shows whole: dates, a code and a register number at their
// longest, an address of 50 letters; in the system's type and in a larger one, as a
// screen set to larger text gives it.
TEST_F(IstoricDinMeniu, TheHistoryShowsItsCellsWhole)
{
    // W is about the widest letter, so 50 of them are a harder test of the address column than
    // usual text. The second version has no stop, so a short row and an empty cell are covered
    // too.
    Versiune(1, 1, "RO12345678901", D("2024-12-01"), D("2024-12-31"), "J40/12345/2024000000000", QString(50, 'W'));
    Versiune(2, 1, "RO1", D("2025-01-01"), NullData(), "J1", "Str. Mare 1");
    // The font is set for the whole application, so it is kept here and put back after the loop;
    // the tests that run later would otherwise measure with the larger type.
    const QFont sistem = QApplication::font();
    for (const double marire : {1.0, 1.5}) {
        SCOPED_TRACE(marire);
        QFont f = sistem;
        f.setPointSizeF(sistem.pointSizeF() * marire);
        QApplication::setFont(f);
        // The window is opened anew for each size, after the font was set, so its columns are laid
        // out with that type from the start.
        InFereastra([&](frmPLucru &w) {
            w.resize(1366, 740);
            QApplication::processEvents();
            Clic(*w.lvwPLucru, 0);
            IstoricFiscal &p = *w.Istoric;
            ASSERT_EQ(p.lvwPLucru2->Count(), 2);
            EXPECT_EQ(p.lvwPLucru2->Item(RandVersiune(*p.lvwPLucru2, 1)).SubItem(6), "01.12.2024");
            // Column 0 is left out because its width is 0 by design. An empty result means that
            // none of the cells in columns 1 to 7 is cut short.
            EXPECT_EQ(ListaPrescurtata(*p.lvwPLucru2, {1, 2, 3, 4, 5, 6, 7}), QStringList());
        });
    }
    QApplication::setFont(sistem);
}

// A file from an older build holds versions with an empty county and locality (Null,
// the columns added later). Moving such a version's period off a saved document's date
// changes what the reprint shows (the version's code, or the point's own row, for no
// version at all): refused like any other version's.
TEST_F(Istoric, AnOlderVersionWithEmptyFieldsStaysAsPrinted)
{
    t.bd().Execute("UPDATE PuncteLucru SET Tip = 3 WHERE PunctID = 1");
    // The edit fills in the county and locality that the stored row lacks, and moves the start
    // from 2024-01-01 to 2024-04-01. The document of 2024-03-05 then falls before the period.
    VersiuneFiscala mutata;
    mutata.PunctID = 1;
    mutata.CodFiscal = "RO1";
    mutata.J = "J1";
    mutata.Judet = "B";
    mutata.Localitate = "Bucuresti";
    mutata.Adresa = "Str. 1";
    mutata.DataStart = D("2024-04-01");
    struct Caz {
        const char *nume;
        const char *document;
        QString refuz;
    } cazuri[] = {
        {"an invoice, left with no version",
         "INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (7, 'FI', '42', 1, 1, '2024-03-05')",
         "Datele acestui rand din istoric nu pot fi schimbate: sunt tiparite pe factura FI 42 din 05.03.2024, care le arata "
         "la fiecare retiparire."},
        {"a note whose day's page is an invoice, left with the point's own row",
         "INSERT INTO ActeIesiri (ActID, Serie, Numar, PunctID, Data) VALUES (9, 'AE', '10', 1, '2024-03-05')",
         "Datele acestui rand din istoric nu pot fi schimbate: sunt tiparite pe avizul AE 10 din 05.03.2024, care le arata "
         "la fiecare retiparire."},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        Executa("DELETE FROM PuncteLucru2");
        Executa("DELETE FROM FacturiIesiri");
        Executa("DELETE FROM ActeIesiri");
        // Written out in full because Versiune puts texts in the county and locality, and here
        // both must be Null.
        Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart) "
                "VALUES (1, 1, 'RO1', 'J1', NULL, NULL, 'Str. 1', '2024-01-01')");
        Executa(c.document);
        // Shows first that the empty fields do not keep the version from being found on the
        // document's day. Without that, the edit would change nothing printed and the refusal
        // would prove nothing.
        ASSERT_TRUE(VersiuneValabila(t.bd(), 1, D("2024-03-05")).has_value());
        EXPECT_EQ(ModificaVersiune(t.bd(), mutata, 1, 1), c.refuz);
        // Both cases expect a refusal, so the row must still have its old start after the call.
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE DataStart = '2024-01-01'"), c.refuz.isEmpty() ? 0 : 1);
    }
}
