// The dated fiscal data of a point: the rules of periods, the version the invoices
// read on a date, and the history panel of the points list (adding, editing,
// deleting, its checks and its states).
#include "ParteneriComun.h"

#include "partners/FereastraIstoricFiscal.h"
#include "partners/frmPLucru.h"
#include "platform/DTPicker.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDate D(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class Istoric : public ParteneriFixture {
protected:
    Istoric()
    {
        Traseu(1, "Nord");
        Punct(1, "P1", "Primul", 1, 1);
        Punct(2, "P2", "Al doilea", 1, 2);
        t.bd().Execute("UPDATE PuncteLucru SET CodFiscal = 'RO111', J = 'J01/1/2001', Judet = 'Cluj', "
                       "Localitate = 'Dej', Adresa = 'Str. Unu 1' WHERE PunctID = 1");
    }
    void Versiune(int id, int punct, const QString &cod, const QVariant &start, const QVariant &stop,
                  const QString &j = "J", const QString &adresa = "Adr")
    {
        t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
                       "VALUES (?,?,?,?,'Jud','Loc',?,?,?)",
                       {id, punct, cod, j, adresa, start, stop});
    }
    static void Alege(frmPLucru &w, int rand)
    {
        w.lvwPLucru->Select(rand);
        emit w.lvwPLucru->ItemClick(rand);
    }
    static void Completeaza(IstoricFiscal &p, const QStringList &texte, const QDate &start, const QDate &stop)
    {
        for (int i = 0; i < 5; ++i) p.txtText[size_t(i)]->setText(texte.value(i));
        p.dtpDataStart->SetValue(start);
        p.dtpDataStop->SetValue(stop);
    }
    QStringList Randuri()
    {
        QStringList r;
        Recordset rs = t.bd().OpenRecordset("SELECT * FROM PuncteLucru2 ORDER BY ID");
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(rs.Text("ID"), rs.Text("PunctID"), rs.Text("CodFiscal"), rs.Text("DataStart"), rs.Text("DataStop"));
        return r;
    }
    static QString Null() { return QString(); }
    static QVariant NullData() { return QVariant(QMetaType::fromType<QDate>()); }
};

} // namespace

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
        EXPECT_EQ(PerioadeSeSuprapun(D(c.s2), D(c.e2), D(c.s1), D(c.e1)), c.suprapuse) << "swapped " << c.s1;
    }
}

TEST_F(Istoric, TheVersionValidOnADayIsTheOneTheInvoicesRead)
{
    Versiune(1, 1, "VECHI", D("2023-01-01"), D("2023-12-31"));
    Versiune(2, 1, "NOU", D("2024-01-01"), NullData());
    Versiune(3, 1, "FARA_START", NullData(), NullData());
    Versiune(4, 2, "ALT_PUNCT", D("2020-01-01"), NullData());
    // A value stored with a time of day counts by its day.
    t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, DataStart, DataStop) "
                   "VALUES (5, 2, 'ORA', '2019-01-01T00:00:00', '2019-12-31T00:00:00')");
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
        const auto v = VersiuneValabila(t.bd(), c.punct, D(c.zi));
        EXPECT_EQ(v ? v->CodFiscal : QString(), QString::fromLatin1(c.cod)) << c.punct << " " << c.zi;
    }
    const auto v = VersiuneValabila(t.bd(), 1, D("2023-06-01"));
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
    EXPECT_EQ(a, 5);
    StergeVersiune(t.bd(), a);
    v.CodFiscal = QStringLiteral("RO2");
    const qint64 b = AdaugaVersiune(t.bd(), v);
    EXPECT_EQ(b, 6);
    v.CodFiscal = QStringLiteral("RO3");
    v.DataStart = QDate();
    v.DataStop = D("2024-12-31");
    ModificaVersiune(t.bd(), v, b, 1);
    ModificaVersiune(t.bd(), v, 4, 1);  // version 4 is point 2's
    EXPECT_EQ(Randuri(), (QStringList{"4:2:ALT:2020-01-01:", "6:1:RO3::2024-12-31"}));
    EXPECT_TRUE(t.bd().Scalar(QStringLiteral("SELECT DataStart FROM PuncteLucru2 WHERE ID = 6")).isNull());
}

TEST_F(Istoric, PanelLayoutAndStates)
{
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    ASSERT_EQ(p.lvwPLucru2->ColumnCount(), 8);
    EXPECT_EQ(p.lvwPLucru2->ColumnWidth(0), 0);
    EXPECT_EQ(p.lvwPLucru2->ColumnText(6), "Data start");
    EXPECT_EQ(p.lvwPLucru2->ColumnText(7), "Data stop");
    EXPECT_EQ(p.txtText[3]->maxLength(), 30);
    EXPECT_TRUE(p.dtpDataStart->CheckBox());
    EXPECT_EQ(p.dtpDataStop->Format(), "dd.MM.yyyy");
    EXPECT_EQ(w.findChild<QWidget *>("lvwPLucru2"), p.lvwPLucru2);
    // Nothing is shown before the first click; the commands then do nothing.
    EXPECT_EQ(p.lvwPLucru2->Count(), 0);
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);

    EXPECT_FALSE(p.PicDetails->isEnabled());
    EXPECT_TRUE(p.cmdOK->isHidden());
    EXPECT_TRUE(p.lvwPLucru2->isEnabled());
    Alege(w, 1);
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Adaugare);
    EXPECT_TRUE(p.PicDetails->isEnabled());
    EXPECT_FALSE(p.cmdOK->isHidden());
    EXPECT_FALSE(p.lvwPLucru2->isEnabled());
    // The points list stays usable.
    EXPECT_TRUE(w.lvwPLucru->isEnabled());
    p.cmdCancel->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    EXPECT_TRUE(p.cmdOK->isHidden());
}

TEST_F(Istoric, FirstVersionStartsAsACopyOfThePointAndItsKeyContinuesTheTable)
{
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
    EXPECT_EQ(p.dtpDataStart->Value(), QDate::currentDate());
    EXPECT_EQ(p.dtpDataStop->Value(), QDate::currentDate());
    // The stop date's tick cleared: an open period.
    p.dtpDataStop->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(Numar("SELECT ID FROM PuncteLucru2 WHERE PunctID = 1"), 6);
    EXPECT_EQ(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 6").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(Valoare("SELECT DataStop FROM PuncteLucru2 WHERE ID = 6").isNull());
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    ASSERT_EQ(p.lvwPLucru2->Count(), 1);
    EXPECT_EQ(p.lvwPLucru2->Item(0).SubItem(6), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(p.lvwPLucru2->Item(0).SubItem(7), "");
    EXPECT_EQ(p.lvwPLucru2->SelectedIndex(), 0);
    EXPECT_EQ(p.txtText[0]->text(), "RO111");

    // A second version starts empty, dated today; Renunt empties the boxes and shows
    // the selected version again.
    p.cmdAdd2->click();
    EXPECT_EQ(p.txtText[0]->text(), "");
    p.cmdCancel->click();
    EXPECT_EQ(p.txtText[0]->text(), "RO111");
}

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
    const QStringList vechi = Randuri();

    p.cmdAdd2->click();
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
    p.cmdCancel->click();

    // Editing version 2 into version 1's data is accepted (no such check when editing).
    d.Mesaje.clear();
    p.lvwPLucru2->Select(1);
    p.cmdEdit2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    p.txtText[0]->setText("RO1");
    p.txtText[1]->setText("J1");
    p.txtText[4]->setText("A1");
    p.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE CodFiscal = 'RO1'"), 2);

    // Another point may hold an identical version.
    Alege(w, 1);
    p.cmdAdd2->click();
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
            p.cmdCancel->click();
        }
    }
    // An edit is not compared with itself: version 1 moved within its own period.
    d.Mesaje.clear();
    p.lvwPLucru2->Select(0);
    p.cmdEdit2->click();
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
    p.cmdEdit2->click();
    EXPECT_EQ(p.dtpDataStart->Value(), D("2020-01-01"));
    EXPECT_EQ(p.dtpDataStop->Value(), D("2020-12-31"));
    p.dtpDataStop->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(Valoare("SELECT DataStop FROM PuncteLucru2 WHERE ID = 1").isNull());
    EXPECT_EQ(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 1").toString(), "2020-01-01");
    EXPECT_EQ(VersiuneValabila(t.bd(), 1, D("2031-01-01"))->ID, 1);

    // A double click on the version edits it as well; no start: valid on no day.
    emit p.lvwPLucru2->DblClick();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    p.dtpDataStart->SetChecked(false);
    p.cmdOK->click();
    EXPECT_TRUE(Valoare("SELECT DataStart FROM PuncteLucru2 WHERE ID = 1").isNull());
    EXPECT_FALSE(VersiuneValabila(t.bd(), 1, D("2031-01-01")));
}

TEST_F(Istoric, DeleteAsksWithThePointCodeAndRemovesThatVersionOnly)
{
    Versiune(1, 1, "A", D("2020-01-01"), D("2020-12-31"));
    Versiune(2, 1, "B", D("2021-01-01"), NullData());
    Versiune(3, 2, "C", D("2021-01-01"), NullData());
    frmPLucru w;
    IstoricFiscal &p = *w.Istoric;
    Alege(w, 0);
    p.lvwPLucru2->Select(1);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    p.cmdDelete2->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 3);
    p.cmdDelete2->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList(2, "Sigur doriti sa stergeti datele punctului P1 ?")));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE ID = 2"), 0);
    ASSERT_EQ(p.lvwPLucru2->Count(), 1);
    EXPECT_EQ(p.lvwPLucru2->Item(0).Text(), "1");
    EXPECT_EQ(p.txtText[0]->text(), "A");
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
    QKeyEvent jos(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.lvwPLucru, &jos);
    EXPECT_EQ(p.PunctAfisat(), 2);
    EXPECT_EQ(p.txtText[0]->text(), "B");
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Modificare);
    p.txtText[0]->setText("B2");
    p.cmdOK->click();
    EXPECT_EQ(Valoare("SELECT CodFiscal FROM PuncteLucru2 WHERE ID = 1").toString(), "A");
    EXPECT_EQ(Valoare("SELECT CodFiscal FROM PuncteLucru2 WHERE ID = 2").toString(), "B2");

    // Editing a point in the upper half leaves the panel on its point.
    Modal<QDialog>([](QDialog &e) { e.reject(); });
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
    p.cmdAdd2->click();
    w.cmdDelete->click(); // Yes by default
    QApplication::processEvents();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 2"), 0);
    EXPECT_EQ(p.PunctAfisat(), -1);
    EXPECT_EQ(p.lvwPLucru2->Count(), 0);
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
    p.cmdAdd2->click();
    EXPECT_EQ(p.StareCurenta(), IstoricFiscal::Stare::Vizualizare);
}

TEST_F(Istoric, ARepeatedVersionIsFoundWhateverTheLetterCase)
{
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
    for (DTPicker *dp : {p.dtpDataStart, p.dtpDataStop}) {
        EXPECT_FALSE(dp->Value().isValid()) << dp->objectName().toStdString();
        EXPECT_FALSE(dp->Checked()) << dp->objectName().toStdString();
        EXPECT_EQ(dp->Text(), "") << dp->objectName().toStdString();
    }
    for (QLineEdit *e : p.txtText) EXPECT_EQ(e->text(), "");
    Alege(w, 0);
    EXPECT_EQ(p.dtpDataStart->Value(), D("2020-01-01"));
    EXPECT_FALSE(p.dtpDataStop->Value().isValid());
}
