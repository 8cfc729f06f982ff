// The saves of the partners' add/edit dialogs as plain functions, without a window:
// what each writes, what a refusal leaves untouched, the last key, and a row gone
// from under an edit.
#include "ParteneriComun.h"

#include "foundation/Chei.h"
#include "partners/SalvareParteneri.h"
#include "partners/SalvarePunct.h"
#include "partners/StergerePunct.h"
#include "platform/Dialoguri.h"

namespace PD = ProtocolDialog;

namespace {

// Calls the partner dialogs' save functions directly on the fixture's database and compares the
// returned PD::Salvare with the rows left behind. Routes, sellers, preparers and drivers share one
// pattern of add, edit and refusal, so Tabele() describes them as data and three tests loop over
// them; suppliers and points have tests of their own. In the result, Scris marks a written row,
// Refuz and Camp describe refused input, and Eroare carries a database error. Tabel() takes a
// snapshot before a call, so a refusal can be shown to have changed nothing.
class SalvareParteneri : public ParteneriFixture {
protected:
    // The whole table as text, row by row, for "nothing changed" checks.
    QString Tabel(const QString &tabela)
    {
        QStringList nume;
        std::vector<std::vector<QVariant>> randuri;
        // Sorting by the first column, the key in the tables compared here, keeps two snapshots of
        // the same rows equal. Because of SELECT *, a column added to a table also changes the
        // literal rows expected further down.
        t.bd().Query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela), {}, nume, randuri);
        QStringList r;
        for (const auto &rand : randuri) {
            QStringList c;
            // NULL gets its own mark so that it cannot be mistaken for an empty string. The
            // storage type is lost here: the number 12 and the text 12 read the same.
            for (const QVariant &v : rand) c << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            r << c.join(u'|');
        }
        return r.join(u'\n');
    }
};

// One save of each table, by a plain call: the add, the edit and the refusal.
struct CazTabel {
    const char *Nume;
    const char *Tabela;
    // Table and column names are pasted into the SQL with arg(), because a bound parameter can
    // stand only for a value, not for an identifier.
    const char *Cheie;
    qint64 Maxim;
    QString MesajPlin;
    // Saves with a valid description; `nume` is the name typed.
    std::function<PD::Salvare(BazaDate &, bool, qint64, const QString &)> Salveaza;
    // The refusal of an empty name: its text and field.
    QString RefuzGol;
    // Compared with Salvare::Camp. A refusal that belongs to no field, such as a full table,
    // carries -1 there instead.
    int CampGol;
    const char *ColoanaNume;
};

// Each lambda hides a different save signature behind the same four arguments: database, add or
// edit, key (0 for an add) and name. All the other fields are filled with valid data, so the name
// alone decides between a save and a refusal.
std::vector<CazTabel> Tabele()
{
    return {
        {"routes", "Traseu", "TraseuID", 255, "Nu mai pot fi adaugate trasee: s-a atins numarul maxim de 255 de trasee.",
         [](BazaDate &bd, bool a, qint64 k, const QString &n) { return SalveazaTraseu(bd, a, k, n); },
         "Nu ati completat denumirea traseului", 0, "DenTraseu"},
        {"sellers", "Vanzatori", "VanzID", 32767, "Nu mai pot fi adaugati vanzatori: s-a atins numarul maxim de vanzatori.",
         [](BazaDate &bd, bool a, qint64 k, const QString &n) {
             DateVanzator d;
             d.Casete = {n, "AB", "123456", "1234567890123", "SPCEP"};
             return SalveazaVanzator(bd, a, k, d);
         },
         "Nu puteti salva datele inainte de a introduce numele vanzatorului", 0, "Nume"},
        {"preparers", "Intocmitori", "IntocmitorID", 255, "Nu mai pot fi adaugati intocmitori: s-a atins numarul maxim de 255.",
         [](BazaDate &bd, bool a, qint64 k, const QString &n) {
             DateIntocmitor d;
             d.Nume = n;
             d.CNP = "1234567890123";
             d.Adresa = "Str. Lunga 1";
             return SalveazaIntocmitor(bd, a, k, d);
         },
         "Completati numele si prenumele intocmitorului", int(CampIntocmitor::Nume), "Nume"},
        {"drivers", "Soferi", "SoferID", 255, "Nu mai pot fi adaugati soferi: s-a atins numarul maxim de 255 de soferi.",
         [](BazaDate &bd, bool a, qint64 k, const QString &n) {
             DateSofer d;
             d.Casete = {n, "AB", "123456", "1234567890123", "Politia X", "B-01-ABC"};
             // The driver refers to route 1, so the tests that loop over this list create that
             // route first.
             d.Traseu = 1;
             d.Start = QDate(2024, 3, 5);
             return SalveazaSofer(bd, a, k, d);
         },
         "Completati numele si prenumele soferului", int(CampSofer::Nume), "NumeSofer"},
    };
}

} // namespace

TEST_F(SalvareParteneri, AddTakesANewKeyAndEditWritesTheSameRow)
{
    Traseu(1, "Nord");
    for (const CazTabel &c : Tabele()) {
        SCOPED_TRACE(c.Nume);
        const QString tabela = QString::fromLatin1(c.Tabela), cheie = QString::fromLatin1(c.Cheie);
        // Counted beforehand because the routes table already holds the route made above, while
        // the other three start empty.
        const qint64 inainte = Numar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
        // The stored name is not checked after the add, since the tables treat the outer spaces
        // differently: a route's name is trimmed, a seller's is kept as typed.
        const PD::Salvare a = c.Salveaza(t.bd(), true, 0, "  ALFA  ");
        ASSERT_TRUE(a.Scris);
        EXPECT_FALSE(a.Eroare);
        EXPECT_GT(a.Cheie, 0);
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), inainte + 1);
        EXPECT_EQ(Chei::Ultima(t.bd(), tabela), a.Cheie);

        // The edit must find the row by the key the add returned. The count staying at inainte + 1
        // shows that it did not insert a second row.
        const PD::Salvare e = c.Salveaza(t.bd(), false, a.Cheie, "BETA");
        ASSERT_TRUE(e.Scris);
        EXPECT_EQ(e.Cheie, a.Cheie);
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), inainte + 1);
        EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QString::fromLatin1(c.ColoanaNume), tabela, cheie),
                                  {a.Cheie})),
                  "BETA");

        // A refusal names its field and writes nothing.
        const QString stare = Tabel(tabela);
        // Spaces alone count as an empty name. The refusal is tried on an existing row, so a write
        // made before the check would replace BETA and show in the snapshot.
        const PD::Salvare r = c.Salveaza(t.bd(), false, a.Cheie, "   ");
        EXPECT_FALSE(r.Scris);
        EXPECT_EQ(r.Refuz, c.RefuzGol);
        EXPECT_EQ(r.Butoane, int(Mesaj::OK));
        EXPECT_EQ(r.Camp, c.CampGol);
        EXPECT_EQ(Tabel(tabela), stare);
    }
    // These saves hand their texts back in the result and leave showing them to the caller, so no
    // message box was recorded.
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(SalvareParteneri, TheRowsAreWrittenAsTyped)
{
    Traseu(1, "Nord");
    const PD::Salvare tr = SalveazaTraseu(t.bd(), true, 0, "  Sud  ");
    EXPECT_EQ(VarText(Valoare("SELECT DenTraseu FROM Traseu WHERE TraseuID = ?", {tr.Cheie})), "Sud"); // trimmed

    DateSofer s;
    s.Casete = {"ION POP", "AB", "123456", "1850101123456", "Politia X", "B-01-ABC"};
    s.Traseu = 1;
    s.Start = QDate(2024, 3, 5); // no stop: none stored
    const PD::Salvare so = SalveazaSofer(t.bd(), true, 0, s);
    ASSERT_TRUE(so.Scris);
    // The key comes from the result, not from a fixed number. The start date is stored as
    // 2024-03-05, and the stop date that was never set is NULL, not an empty text.
    EXPECT_EQ(Tabel("Soferi"), QString::number(so.Cheie) + "|ION POP|AB|123456|1850101123456|Politia X|B-01-ABC|1|2024-03-05|<null>");

    DateVanzator v;
    v.Casete = {" Ana ", "CD", "654321", "2850101123456", "SPCEP"};
    v.Inactiv = true;
    const PD::Salvare va = SalveazaVanzator(t.bd(), true, 0, v);
    ASSERT_TRUE(va.Scris);
    EXPECT_EQ(Tabel("Vanzatori"), QString::number(va.Cheie) + "| Ana |CD|654321|2850101123456|SPCEP|1"); // the name as typed

    DateIntocmitor i;
    i.Nume = "Maria";
    i.CNP = "123";
    i.Adresa = "Str. Scurta";
    i.AvizRetur = true;
    const PD::Salvare in = SalveazaIntocmitor(t.bd(), true, 0, i);
    ASSERT_TRUE(in.Scris);
    // After the address, only AvizRetur was set and reads 1; the columns left alone read 0, NULL
    // and NULL.
    EXPECT_EQ(Tabel("Intocmitori"), QString::number(in.Cheie) + "|Maria|123|Str. Scurta|0|1|<null>|<null>");
}

TEST_F(SalvareParteneri, NoKeyLeftIsARefusalThatTakesNoKey)
{
    Traseu(1, "Nord");
    // One row at the top key is enough to fill the table: keys 2 to 254 are free here, yet the add
    // is refused, so gaps are not reused.
    Traseu(255, "Ultimul");
    t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume) VALUES (32767, 'Ultimul')");
    t.bd().Execute("INSERT INTO Intocmitori (IntocmitorID, Nume) VALUES (255, 'Ultimul')");
    t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer) VALUES (255, 'ULTIMUL')");
    for (const CazTabel &c : Tabele()) {
        SCOPED_TRACE(c.Nume);
        const QString tabela = QString::fromLatin1(c.Tabela);
        const QString stare = Tabel(tabela);
        const qint64 ultima = Chei::Ultima(t.bd(), tabela);
        const PD::Salvare s = c.Salveaza(t.bd(), true, 0, "Nou");
        EXPECT_FALSE(s.Scris);
        EXPECT_EQ(s.Cheie, 0);
        EXPECT_EQ(s.Refuz, c.MesajPlin);
        EXPECT_EQ(s.Butoane, Mesaj::OK | Mesaj::Exclamation);
        EXPECT_EQ(s.Camp, -1);
        EXPECT_EQ(Tabel(tabela), stare);
        // The last key must stay where it was, so a refused add does not use one up.
        EXPECT_EQ(Chei::Ultima(t.bd(), tabela), ultima);
    }
}

TEST_F(SalvareParteneri, AnEditOfARowDeletedMeanwhileIsAnErrorNotASave)
{
    Traseu(1, "Nord");
    for (const CazTabel &c : Tabele()) {
        SCOPED_TRACE(c.Nume);
        const QString tabela = QString::fromLatin1(c.Tabela);
        const PD::Salvare a = c.Salveaza(t.bd(), true, 0, "Alfa");
        ASSERT_TRUE(a.Scris);
        // Deleting directly in the database plays the part of another user removing the row
        // between opening the dialog and saving.
        t.bd().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela, QString::fromLatin1(c.Cheie)), {a.Cheie});
        const PD::Salvare e = c.Salveaza(t.bd(), false, a.Cheie, "Beta");
        EXPECT_FALSE(e.Scris);
        // ASSERT, because the next line dereferences Eroare and would be undefined if it were
        // empty.
        ASSERT_TRUE(e.Eroare);
        EXPECT_EQ(e.Eroare->Numar, ErrBd::NoCurrentRecord);
        // An edit that fell back to inserting the missing row would be caught here, with a count
        // of 1.
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, QString::fromLatin1(c.Cheie)), {a.Cheie}),
                  0);
    }
}

TEST_F(SalvareParteneri, SupplierNumbersGoInAsNumbersAndABadBoxWritesNothing)
{
    // Boxes are addressed by index, and those not set below stay empty strings, which the save
    // accepts.
    std::vector<QString> casete(NrCaseteFurnizor);
    casete[0] = "Alfa SRL";
    casete[8] = "12";      // commission, a whole number
    casete[9] = "";        // return quota: empty is 0
    casete[10] = "1234,5"; // opening balance, an amount with a decimal comma
    casete[11] = "Cluj";
    const PD::Salvare s = SalveazaFurnizor(t.bd(), true, 0, casete);
    ASSERT_TRUE(s.Scris);
    // typeof shows how SQLite really stored the value: a commission kept as text would read
    // text:12.
    EXPECT_EQ(Valoare("SELECT typeof(ComisionGen) || ':' || ComisionGen FROM Furnizori WHERE FurnizorID = ?", {s.Cheie}).toString(),
              "integer:12");
    EXPECT_EQ(Valoare("SELECT CotaRetGen FROM Furnizori WHERE FurnizorID = ?", {s.Cheie}).toLongLong(), 0);
    // 1234.5 has an exact binary form, so the doubles can be compared for equality.
    EXPECT_EQ(Valoare("SELECT Sold FROM Furnizori WHERE FurnizorID = ?", {s.Cheie}).toDouble(), 1234.5);
    EXPECT_EQ(VarText(Valoare("SELECT Judet FROM Furnizori WHERE FurnizorID = ?", {s.Cheie})), "Cluj");
    EXPECT_EQ(Valoare("SELECT IFNULL(Sters, 0) FROM Furnizori WHERE FurnizorID = ?", {s.Cheie}).toLongLong(), 0);

    // Each box that is no number: refused naming it (SumaTastata's message), nothing written.
    struct Caz {
        int caseta;
        const char *text;
        const char *mesaj;
    } cazuri[] = {
        {8, "12,5", "Valoarea din caseta 'Comision general' nu este un numar. Va rog sa corectati!"},
        {10, "12,3,4", "Valoarea din caseta 'Sold initial' nu este un numar. Va rog sa corectati!"},
        {10, "99999999999999999", "Valoarea din caseta 'Sold initial' este prea mare. Va rog sa corectati!"},
    };
    for (const Caz &c : cazuri) {
        // Messages pile up in the fixture, and the check below compares the whole list, so each
        // case starts with an empty one.
        d.Mesaje.clear();
        const QString stare = Tabel("Furnizori");
        std::vector<QString> b = casete;
        // The changed name makes a partial write visible: if the name were stored before the
        // number was checked, the snapshot would differ.
        b[0] = "Beta";
        b[size_t(c.caseta)] = c.text;
        const PD::Salvare r = SalveazaFurnizor(t.bd(), false, s.Cheie, b);
        EXPECT_FALSE(r.Scris) << c.text;
        EXPECT_EQ(r.Camp, c.caseta) << c.text;
        // Refuz is empty because the message was already shown during the save; Camp still tells
        // which box to return to.
        EXPECT_EQ(r.Refuz, QString()) << c.text;
        EXPECT_EQ(d.TexteMesaje(), QStringList{c.mesaj});
        EXPECT_EQ(Tabel("Furnizori"), stare) << c.text;
    }
}

TEST_F(SalvareParteneri, ASellerDeletedByKey)
{
    t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume) VALUES (1, 'A'), (2, 'B')");
    EXPECT_TRUE(StergeVanzator(t.bd(), 1));
    // The second call finds no row, so the result tells whether something was deleted.
    EXPECT_FALSE(StergeVanzator(t.bd(), 1));
    EXPECT_EQ(Tabel("Vanzatori"), "2|B|<null>|<null>|<null>|<null>|0");
}

TEST_F(SalvareParteneri, APointStartedAndAbandonedKeepsItsKeyUsed)
{
    const qint64 k1 = IncepePunct(t.bd());
    // The row exists as soon as the point is started. It is the only one, so the first field of
    // the snapshot is its key.
    EXPECT_EQ(Tabel("PuncteLucru").section(u'|', 0, 0), QString::number(k1));
    StergePunctNou(t.bd(), k1);
    const qint64 k2 = IncepePunct(t.bd());
    // The table is empty again at this point, yet the next key is k1 + 1: keys do not restart from
    // the rows that are left.
    EXPECT_EQ(k2, k1 + 1);
}

TEST_F(SalvareParteneri, APointSaveWritesEveryColumnOrNothing)
{
    Traseu(1, "Nord");
    const qint64 k = IncepePunct(t.bd());
    RandPunct r;
    r.Date.Tip = 4;
    r.Date.Denumire = "Chioscul Mare";
    r.Date.Cod = "CM";
    r.Date.AreTraseu = true;
    r.Date.Ordine = "3";
    r.Date.Comision = "12";
    r.Date.CotaRetur = "80";
    r.Date.Latime = "5"; // outside 10..500: a warning, and the row is written
    r.Date.Sold = "-7,25";
    r.Judet = "Cluj";
    r.Localitate = "Dej";
    r.Adresa = "Str. 1";
    r.CodFiscal = "RO1";
    r.J = "J12";
    r.IBAN = "RO49";
    r.Banca = "BT";
    r.Traseu = 1;
    r.Listabil = true;
    const PD::Salvare s = SalveazaPunct(t.bd(), 1, k, r);
    ASSERT_TRUE(s.Scris);
    EXPECT_EQ(s.Avertisment, "Latimea, in general, trebuie sa fie cuprinsa intre 10 si 500");
    // In SQL, joining with || gives NULL as soon as one part is NULL, so a single column left
    // unwritten fails the whole comparison. The typed -7,25 comes back as -7.25.
    EXPECT_EQ(VarText(Valoare("SELECT DenScurta || '|' || DenPunct || '|' || Judet || '|' || Localitate || '|' || Adresa || '|' || "
                              "CodFiscal || '|' || J || '|' || IBAN || '|' || Banca || '|' || Ordonare || '|' || ComisionGen || "
                              "'|' || CotaRetGen || '|' || Width || '|' || Sold || '|' || TraseuID || '|' || Tip || '|' || "
                              "Listabil FROM PuncteLucru WHERE PunctID = ?",
                              {k})),
              "CM|Chioscul Mare|Cluj|Dej|Str. 1|RO1|J12|RO49|BT|3|12|80|5|-7.25|1|4|1");

    // A refused save leaves the row as it was; the checks' order is ValideazaPunct's.
    const QString stare = Tabel("PuncteLucru");
    RandPunct rau = r;
    rau.Date.Cod = " ";
    const PD::Salvare x = SalveazaPunct(t.bd(), 2, k, rau);
    EXPECT_FALSE(x.Scris);
    EXPECT_EQ(x.Refuz, "Nu puteti salva datele inainte de a introduce codul clientului/punctului de lucru");
    EXPECT_EQ(x.Camp, int(CampPunct::Cod));
    // The width is still 5, which gave a warning above; a refused save returns the refusal without
    // it.
    EXPECT_EQ(x.Avertisment, QString());
    EXPECT_EQ(Tabel("PuncteLucru"), stare);

    // A point deleted meanwhile: the error, no row made again.
    t.bd().Execute("DELETE FROM PuncteLucru WHERE PunctID = ?", {k});
    // The valid data is used again, not the copy with the blank code, so the missing row is what
    // stops this save.
    const PD::Salvare g = SalveazaPunct(t.bd(), 2, k, r);
    ASSERT_TRUE(g.Eroare);
    EXPECT_EQ(g.Eroare->Numar, ErrBd::NoCurrentRecord);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 0);
}
