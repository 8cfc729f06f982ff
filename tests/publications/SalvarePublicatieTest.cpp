// The publication dialog's checks and save, and the viewer's rename, as plain
// functions on a description built here, without a window.
#include "PublicatiiComun.h"

#include "foundation/Chei.h"
#include "publications/Catalog.h"
#include "publications/SalvarePublicatie.h"
#include "publications/VizualizarePublicatii.h"

namespace PD = ProtocolDialog;

namespace {

// Fixture that seeds three suppliers and two clients but no publication, so the tests can compare
// row counts with absolute numbers such as 0 and 1. Zilnica points at these keys: supplier 1 is
// the default, supplier 2 a further one, clients 10 and 11 have terms. Changing a key here means
// changing Zilnica and the expected template strings too.
class SalvarePublicatie : public PublicatiiFixture {
protected:
    // Records the messages that the checks show themselves instead of returning; the first test
    // reads them back through TexteMesaje.
    DialoguriScriptate d;

    SalvarePublicatie()
    {
        Furnizor(1, "Alfa");
        Furnizor(2, "Beta");
        Furnizor(3, "Gama");
        Client(10, "Chiosc", 1);
        Client(11, "Tonet", 2);
    }

    // A daily publication (kind 1) that passes every check: arrives Monday and Friday.
    static DatePublicatie Zilnica()
    {
        DatePublicatie p;
        // The outer spaces are deliberate: the saved name is expected as "Gazeta", so the save has
        // to trim it.
        p.Denumire = "  Gazeta  ";
        p.Tip = 1;
        p.TipDesf = 1;
        p.Furnizor = 1;
        p.NumeFurnizor = "Alfa";
        p.CotaTVA = "9";
        p.ComisVanzatori = "10";
        p.ComisionFurnizor = "20";
        p.CotaFurnizor = "100";
        // Positions are days, with 1 for Monday and 5 for Friday. The save turns the seven flags
        // into a string that starts at position 0, here "0100010".
        p.Zile[1] = p.Zile[5] = true;
        // A decimal comma is accepted: "2,50" is stored as 2.5000.
        p.Preturi[1] = "2,50";
        p.Preturi[5] = "3";
        // Each entry holds owner key, commission and return quota, so {11, 12.5, 80} comes back
        // from Sabloane as "F0/P11:12.5/80".
        p.Clienti = {{10, 15, 100}, {11, 12.5, 80}};
        p.Furnizori = {{2, 5, 50}};
        return p;
    }

    // Joins the nine price columns of a row with spaces and separate rows with semicolons. A
    // publication without prices gives an empty string, and a duplicate row shows up as a second
    // group, so one comparison checks both the values and the number of rows.
    QString Preturi(qint64 publicatie)
    {
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM Preturi WHERE PublicatieID = ?"), {publicatie});
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            // The day columns are shifted by one against the positions in DatePublicatie: Monday,
            // position 1, is stored in Pret2 and Friday, position 5, in Pret6. In the joined text
            // these are the fourth and the eighth value.
            for (const char *n : {"Pret", "PretAchizitie", "Pret1", "Pret2", "Pret3", "Pret4", "Pret5", "Pret6", "Pret7"})
                c << rs.Cur(QString::fromLatin1(n)).ToString();
            r << c.join(u' ');
        }
        return r.join(u';');
    }
};

} // namespace

TEST_F(SalvarePublicatie, ChecksInOrderNameTheFieldToCorrect)
{
    // The existing name that the duplicate check must find; key 7 is also the publication edited
    // in the last case.
    Publicatie(7, "Revista", 2);
    // A kind not priced by day and sold with a markup. Such a kind reads position 1 as the price
    // and position 2 as the purchase price, so the case with "0" in position 2 must report index
    // 2.
    bd().Execute("INSERT INTO TipPublicatii (TipID, Denumire, PeZile, CuAdaos) VALUES (60, 'Cu adaos', 0, 1)");
    const QString linie = QStringLiteral("\r\n\tDaca nu exista adaugati cel putin unul!");
    struct Caz {
        std::function<void(DatePublicatie &)> schimba;
        CampPublicatie camp;
        QString mesaj;
        // Stays -1 when the field alone says where to go. Otherwise it is the day or price
        // position, or the zero-based row in the supplier or client list: supplier 1 standing
        // second among the further suppliers gives 1.
        int index = -1;
    };
    // Several cases break two things at once, and the expected field shows which check runs first:
    // a blank name wins over a missing kind, and a repeated supplier over a missing TipDesf. The
    // values 100.4 and -0.4 lie just outside the range, so a check that first rounded to whole
    // numbers would wrongly let them pass.
    const std::vector<Caz> cazuri = {
        {[](DatePublicatie &p) { p.Denumire = "  "; p.Tip = QVariant(); }, CampPublicatie::Denumire,
         "Nu puteti salva datele inainte de a scrie denumirea publicatiei!"},
        {[](DatePublicatie &p) { p.Tip = QVariant(); p.Furnizor = QVariant(); }, CampPublicatie::Tip,
         "Este obligatorie selectarea unui tip din lista!"},
        {[](DatePublicatie &p) { p.Furnizor = QVariant(); }, CampPublicatie::Furnizor,
         "Este obligatorie selectarea unui furnizor valid din lista!" + linie},
        // the default supplier is also the second further supplier
        {[](DatePublicatie &p) { p.Furnizori = {{3, 1, 1}, {1, 1, 1}}; p.TipDesf = QVariant(); }, CampPublicatie::Furnizor,
         "Furnizorul Alfa este si in lista furnizorilor cu comision. Va rog selectati alt furnizor implicit sau stergeti-l din lista!",
         1},
        {[](DatePublicatie &p) { p.TipDesf = QVariant(); }, CampPublicatie::TipDesf,
         "Este obligatorie selectarea unui tip desfasurator valid din lista!" + linie},
        {[](DatePublicatie &p) { p.CotaTVA = "101"; }, CampPublicatie::CotaTVA, "TVA-ul trebuie sa fie cuprins intre 0 si 100"},
        {[](DatePublicatie &p) { p.ComisVanzatori = "-1"; }, CampPublicatie::ComisVanzatori,
         "Comisionul de la furnizor trebuie sa fie cuprins intre 0 si 100"},
        {[](DatePublicatie &p) { p.ComisionFurnizor = "100.5"; }, CampPublicatie::ComisionFurnizor,
         "Comisionul furnizorului implicit trebuie sa fie cuprins intre 0 si 100"},
        {[](DatePublicatie &p) { p.CotaFurnizor = "150"; }, CampPublicatie::CotaFurnizor,
         "Cota de retur pentru furnizorul implicit trebuie sa fie cuprins intre 0 si 100"},
        // a ticked day's price that would be stored as 0 is missing; an unticked one is not asked
        {[](DatePublicatie &p) { p.Preturi[5] = "0,00004"; p.Preturi[3] = ""; }, CampPublicatie::Pret,
         "Nu sunt introduse toate preturile pentru toate zilele bifate. Va rog sa corectati!", 5},
        // a price that is no number: SumaTastata tells, the box takes the focus
        {[](DatePublicatie &p) { p.Preturi[1] = "2,5,0"; }, CampPublicatie::Pret, "", 1},
        {[](DatePublicatie &p) { p.Tip = 2; p.Preturi[1] = ""; }, CampPublicatie::Pret, "Este obligatorie introducerea pretului", 1},
        {[](DatePublicatie &p) { p.Tip = 60; p.Preturi[2] = "0"; }, CampPublicatie::Pret,
         "Este obligatorie introducerea pretului de achizitie", 2},
        {[](DatePublicatie &p) { p.Denumire = "REVISTA"; }, CampPublicatie::Denumire,
         "Aceasta publicatie exista. Trebuie sa-i modificati denumirea inainte de a o salva."},
        {[](DatePublicatie &p) { p.Clienti[1].Comision = 100.4; }, CampPublicatie::ComisionClient,
         "Toate comisioanele clientilor trebuie sa fie cuprinse intre 0 si 100", 1},
        {[](DatePublicatie &p) { p.Clienti[0].CotaRetur = -0.4; }, CampPublicatie::CotaClient,
         "Toate cotele de retur ale clientilor trebuie sa fie cuprinse intre 0 si 100", 0},
        // its own name, in other letters, on an edit
        {[](DatePublicatie &p) { p.Adaugare = false; p.Cheie = 7; p.Denumire = "revista"; }, CampPublicatie::Niciunul, ""},
    };
    for (size_t i = 0; i < cazuri.size(); ++i) {
        // A fresh valid description for each case, so that one case's damage can't leak into the
        // next.
        DatePublicatie p = Zilnica();
        cazuri[i].schimba(p);
        const VerificarePublicatie v = VerificaPublicatie(bd(), p);
        EXPECT_EQ(v.Camp, cazuri[i].camp) << "case " << i;
        EXPECT_EQ(v.Mesaj, cazuri[i].mesaj) << "case " << i;
        EXPECT_EQ(v.Index, cazuri[i].index) << "case " << i;
        // Both clients have a commission, 15 and 12.5, so the flag stays off even in the last
        // case, which passes.
        EXPECT_FALSE(v.ClientiFaraComision) << "case " << i;
    }
    // Compares the whole list: over all the cases one message was shown, for "2,5,0", whose
    // returned text is empty. The other refusals must come back as text without being shown.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Valoarea din caseta 'Pret Luni' nu este un numar. Va rog sa corectati!"});

    // Every check passed, a client without commission: the question is the window's.
    DatePublicatie p = Zilnica();
    // Zero is inside the allowed range, so no field is blamed and only the flag is raised.
    p.Clienti[1].Comision = 0;
    const VerificarePublicatie v = VerificaPublicatie(bd(), p);
    EXPECT_EQ(v.Camp, CampPublicatie::Niciunul);
    EXPECT_TRUE(v.ClientiFaraComision);
}

TEST_F(SalvarePublicatie, ANewPublicationIsWrittenWholeWithItsPricesAndTemplates)
{
    const PD::Salvare s = SalveazaPublicatie(bd(), Zilnica());
    // Stops the test here on failure, because the queries below depend on the returned key.
    ASSERT_TRUE(s.Scris);
    EXPECT_FALSE(s.Eroare);
    EXPECT_EQ(s.Cheie, Chei::Ultima(bd(), "Publicatii"));
    // Joining the columns checks the row in one comparison. In SQL a NULL operand makes the whole
    // result NULL, so a column left unset fails the test as well.
    EXPECT_EQ(VarText(Valoare("SELECT DenPublicatie || '|' || CotaTVA || '|' || FurnizorID || '|' || ComisVanzatori || '|' || "
                              "TipID || '|' || TipDesfID || '|' || StringZile FROM Publicatii WHERE PublicatieID = ?",
                              {s.Cheie})),
              "Gazeta|9|1|10|1|1|0100010");
    // A new publication writes its clients first, then the default supplier, then the further ones.
    EXPECT_EQ(Sabloane(s.Cheie), (QStringList{"F0/P10:15/100", "F0/P11:12.5/80", "F1/P0:20/100", "F2/P0:5/50"}));
    EXPECT_EQ(Preturi(s.Cheie), "0.0000 0.0000 0.0000 2.5000 0.0000 0.0000 0.0000 3.0000 0.0000");

    // The edit: the default supplier's template first; a day unticked keeps no price.
    DatePublicatie e = Zilnica();
    e.Adaugare = false;
    e.Cheie = s.Cheie;
    // The price text "3" stays in position 5; the save has to drop it because the day is no longer
    // ticked.
    e.Zile[5] = false;
    // With no further suppliers, the F2 row written by the first save must disappear.
    e.Furnizori.clear();
    e.CotaTVA = "19";
    const PD::Salvare m = SalveazaPublicatie(bd(), e);
    ASSERT_TRUE(m.Scris);
    EXPECT_EQ(m.Cheie, s.Cheie);
    // The edit must update the row in place, not add a second one.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Publicatii"), 1);
    EXPECT_EQ(Numar("SELECT CotaTVA FROM Publicatii WHERE PublicatieID = ?", {s.Cheie}), 19);
    EXPECT_EQ(VarText(Valoare("SELECT StringZile FROM Publicatii WHERE PublicatieID = ?", {s.Cheie})), "0100000");
    EXPECT_EQ(Sabloane(s.Cheie), (QStringList{"F1/P0:20/100", "F0/P10:15/100", "F0/P11:12.5/80"}));
    EXPECT_EQ(Preturi(s.Cheie), "0.0000 0.0000 0.0000 2.5000 0.0000 0.0000 0.0000 0.0000 0.0000");
}

TEST_F(SalvarePublicatie, AFailedSaveLeavesNothingAndGivesItsKeyBack)
{
    // Read before the attempt, to show afterwards that the failed save did not use up a key.
    const qint64 ultima = Chei::Ultima(bd(), "Publicatii");
    DatePublicatie p = Zilnica();
    p.Furnizori = {{2, 5, 50}, {2, 6, 60}}; // one template row per owner: refused by the templates
    const PD::Salvare s = SalveazaPublicatie(bd(), p);
    EXPECT_FALSE(s.Scris);
    ASSERT_TRUE(s.Eroare);
    // The refusal comes from the templates, yet the publication and its prices must be absent too:
    // the save is all or nothing.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Publicatii"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Preturi"), 0);
    EXPECT_EQ(Chei::Ultima(bd(), "Publicatii"), ultima);

    // An edit of a publication deleted meanwhile: the error, and no row made again.
    DatePublicatie e = Zilnica();
    e.Adaugare = false;
    // No publication has this key, which is the state an edit meets after a deletion.
    e.Cheie = 40;
    const PD::Salvare g = SalveazaPublicatie(bd(), e);
    ASSERT_TRUE(g.Eroare);
    EXPECT_EQ(g.Eroare->Numar, ErrBd::NoCurrentRecord);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Publicatii"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote"), 0);

    // No key left: the catalogue's refusal, nothing written.
    Publicatie(Catalog::CheieMaxima, "Ultima");
    const PD::Salvare plin = SalveazaPublicatie(bd(), Zilnica());
    EXPECT_FALSE(plin.Scris);
    // A refusal differs from an error: Scris is false in both, but here Eroare stays empty and the
    // reason is in Refuz.
    EXPECT_FALSE(plin.Eroare);
    EXPECT_EQ(plin.Refuz, Catalog::MesajCatalogPlin());
    // The one row is the publication placed at the highest key just above.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Publicatii"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM SablonCote"), 0);
}

TEST_F(SalvarePublicatie, TheRenameChecksThenWritesTheTrimmedName)
{
    Publicatie(1, "Gazeta");
    Publicatie(2, "Revista");
    struct Caz {
        qint64 id;
        QString nume;
        QString refuz;
        int butoane;
        int camp;
    };
    // The 51-character name is one over the limit. Unlike the dialog's save, which accepts a
    // publication's own name in other letters, the rename refuses "gazeta" for Gazeta. A key that
    // doesn't exist gives field -1, since no input can correct it.
    const std::vector<Caz> cazuri = {
        {1, "   ", "Denumirea publicatiei nu poate fi goala.", Mesaj::OK | Mesaj::Exclamation, 0},
        {1, QString(51, u'x'), "Denumirea publicatiei poate avea cel mult 50 de caractere.", Mesaj::OK | Mesaj::Exclamation, 0},
        {1, "REVISTA", "Denumirea REVISTA exista. Trebuie sa-i modificati numele.", Mesaj::OK, 0},
        {1, "gazeta", "Denumirea gazeta exista. Trebuie sa-i modificati numele.", Mesaj::OK, 0}, // its own, other letters
        {9, "Noua", "EROARE: Nu gasesc PublicatieID", Mesaj::OK, -1},
    };
    for (const Caz &c : cazuri) {
        const PD::Salvare s = VizualizarePublicatii::Redenumeste(bd(), c.id, c.nume);
        EXPECT_FALSE(s.Scris) << c.nume.toStdString();
        EXPECT_EQ(s.Refuz, c.refuz);
        EXPECT_EQ(s.Butoane, c.butoane) << c.nume.toStdString();
        EXPECT_EQ(s.Camp, c.camp) << c.nume.toStdString();
    }
    // Both names are unchanged after all the refusals.
    EXPECT_EQ(VarText(Valoare("SELECT group_concat(DenPublicatie, ',') FROM Publicatii")), "Gazeta,Revista");
    const PD::Salvare s = VizualizarePublicatii::Redenumeste(bd(), 1, "  Gazeta Noua ");
    EXPECT_TRUE(s.Scris);
    EXPECT_EQ(VarText(Valoare("SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = 1")), "Gazeta Noua");
}

TEST_F(SalvarePublicatie, TheMissingCommissionPromptsSaveChecksThenWritesOneTemplate)
{
    Publicatie(5, "Gazeta");
    struct Caz {
        const char *comision, *cota;
        const char *refuz;
        int camp;
    } cazuri[] = {
        {"", "", "Completati comisionul!", 0},
        {"12", "", "Completati cota de retur!", 1},
        {"101", "500", "Valoarea comisionului trebuie sa fie cuprinsa intre 0 si 100", 0},
        {"10", "101", "Valoarea cotei de retur trebuie sa fie cuprinsa intre 0 si 100", 1},
    };
    for (const Caz &c : cazuri) {
        // The arguments after the database are owner kind (1 client, 2 supplier), owner key and
        // publication, then the two typed texts.
        const PD::Salvare s = SablonCote::SalveazaTermeni(bd(), 2, 1, 5, c.comision, c.cota);
        EXPECT_FALSE(s.Scris) << c.refuz;
        EXPECT_EQ(s.Refuz, c.refuz);
        EXPECT_EQ(s.Camp, c.camp) << c.refuz;
    }
    // An owner kind other than client or supplier is an error, as a failed write is.
    const PD::Salvare gresit = SablonCote::SalveazaTermeni(bd(), 3, 1, 5, "10", "90");
    // Must hold before the next line reads the error's number.
    ASSERT_TRUE(gresit.Eroare);
    EXPECT_EQ(gresit.Eroare->Numar, SablonCote::ArgumentInvalid);
    // Neither the refusals nor the error left a template row.
    EXPECT_TRUE(Sabloane(5).isEmpty());

    EXPECT_TRUE(SablonCote::SalveazaTermeni(bd(), 2, 1, 5, "10", "90").Scris);
    EXPECT_TRUE(SablonCote::SalveazaTermeni(bd(), 1, 10, 5, "7", "100").Scris);
    EXPECT_TRUE(SablonCote::SalveazaTermeni(bd(), 2, 1, 5, "15", "80").Scris); // the supplier's row edited
    // Three saves leave two rows: the third found the supplier's row and changed it from 10/90 to
    // 15/80, and it keeps its place before the client's.
    EXPECT_EQ(Sabloane(5), (QStringList{"F1/P0:15/80", "F0/P10:7/100"}));
}
