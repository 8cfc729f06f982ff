// The small distributor of the property test (see Proprietati.h).
#include "Proprietati.h"

namespace Proprietati {

namespace {
void Exec(BazaDate &bd, const char *sql, const QVariantList &p = {}) { bd.Execute(QString::fromUtf8(sql), p); }
} // namespace

// Any point other than PunctChiosc gets the client's quantities, so Depozit would too;
// ScrieFixtura asks only for the two points that sell.
int ComandaInitiala(int punct, int publicatie) { return punct == PunctChiosc ? (publicatie == PubSaptamana ? 6 : 4) : (publicatie == PubSaptamana ? 5 : 3); }

// Needs a newly created schema: the IDs are fixed, and the number ranges are updated in rows that
// must already exist.
void ScrieFixtura(BazaDate &bd)
{
    Tranzactie t(bd);
    Exec(bd, "INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca, Telefon, Fax, Email, Oras, Str, nr, "
             "Judet, CodPostal) VALUES ('Difuzare Mica SRL', 'J12/1/2001', 'RO111', '200 RON', "
             "'RO49AAAA1B31007593840000', 'Banca Unu', '0264111222', '', '', 'Cluj-Napoca', 'Str. Lunga', '7', 'Cluj', '400001')");
    Exec(bd, "INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz, AvizRetur, Serie, NrBI) "
             "VALUES (1, 'Ana Ionescu', '2800101123456', 'Str. Mica 1', 1, 1, 'CJ', '123456')");
    Exec(bd, "INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?, 'Nord', 1)", {Traseu});
    Exec(bd, "INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, CNP, Eliberat, NrMasina, TraseuID, DataStart) "
             "VALUES (1, 'POPESCU ION', 'CJ', '654321', '1750101123456', 'SPCEP', 'CJ-01-ZRN', ?, '2020-01-01')",
         {Traseu});
    const struct {
        int id;
        const char *scurt, *nume;
        int tip;
    } puncte[] = {{PunctChiosc, "PL1", "Chiosc Centru", 1}, {ClientAlfa, "CF2", "Librarie Alfa", 3}, {Depozit, "DEP", "Depozit", 2}};
    int ordine = 0;
    for (const auto &p : puncte) {
        // Ordonare follows the array order (1, 2, 3), and the fiscal code is built from the ID, so
        // point 2 gets RO102.
        Exec(bd, "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Judet, Localitate, Adresa, "
                 "CodFiscal, J, IBAN, Banca, ComisionGen, CotaRetGen, Width, Sold, Listabil, Sters) "
                 "VALUES (?, ?, ?, ?, ?, ?, 'Cluj', 'Cluj-Napoca', 'Str. Punctului', ?, 'J12/9/2005', "
                 "'RO49BBBB1B31007593840000', 'Banca Doi', 0, 100, 38, 0, 1, 0)",
             {p.id, QString::fromLatin1(p.scurt), QString::fromLatin1(p.nume), Traseu, ++ordine, p.tip,
              QStringLiteral("RO10%1").arg(p.id)});
    }
    // Repeats the client's RO102 as its open version: DataStop is NULL, which is how
    // VersiuneFiscalaNoua finds the version to close.
    Exec(bd, "INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
             "VALUES (1, ?, 'RO102', 'J12/9/2005', 'Cluj', 'Cluj-Napoca', 'Str. Punctului', '2020-01-01', NULL)",
         {ClientAlfa});
    Exec(bd, "INSERT INTO Furnizori (FurnizorID, Denumire, Cod, CodFiscal, J, Banca, IBAN, ComisionGen, CotaRetGen, Sold, Judet, "
             "Localitate, Adresa, Sters) VALUES (?, 'Distributie Presa SA', 'DPS', 'RO555', 'J40/1/1999', 'Banca Trei', "
             "'RO49CCCC1B31007593840000', 20, 100, 0, 'Bucuresti', 'Bucuresti', 'Bd. Presei 1', 0)",
         {Furnizor});
    const struct {
        int id;
        const char *nume;
        const char *pret;
    } publicatii[] = {{PubSaptamana, "Saptamana", "5"}, {PubRevista, "Revista Verde", "7.5"}};
    for (const auto &p : publicatii) {
        Exec(bd, "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, ComisVanzatori, TipDesfID, "
                 "StringZile, Sters) VALUES (?, ?, 2, ?, 5, 0, ?, '', 0)",
             {p.id, QString::fromLatin1(p.nume), Furnizor, TipReviste});
        Exec(bd, "INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, Pret7) "
                 "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0)",
             {p.id, QString::fromLatin1(p.pret).toDouble()});
        Exec(bd, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (?, 0, ?, 20, 100)",
             {Furnizor, p.id});
        // FurnizorID 0 marks a point's row, as PunctID 0 marks the supplier's above: the client
        // has commission 0, the supplier 20.
        Exec(bd, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, ?, ?, 0, 100)",
             {ClientAlfa, p.id});
        int suma = 0;
        for (int punct : {PunctChiosc, ClientAlfa}) {
            const int c = ComandaInitiala(punct, p.id);
            suma += c;
            Exec(bd, "INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, ?, 0, 0, ?)", {p.id, punct, c});
        }
        // The supplier's order exceeds the points' by 4 copies: 6 + 5 + 4 = 15 for PubSaptamana, 4
        // + 3 + 4 = 11 for PubRevista. PunctID 0 keeps this row out of the sum over points that
        // Receptie reads.
        Exec(bd, "INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 0, ?, 0, ?)",
             {p.id, Furnizor, suma + 4});
    }
    const struct {
        int tip;
        const char *serie;
        int start;
    } plaje[] = {{1, "FCL", 1001}, {2, "FRL", 2001}, {3, "AEL", 101}, {4, "AIL", 501}, {7, nullptr, 1}};
    // NrCurent starts equal to NrStart, and a null serie is stored as Null, not as empty text.
    // Only ranges with Inchis = 0 are touched.
    for (const auto &p : plaje)
        Exec(bd, "UPDATE PlajaNrActe SET Serie = ?, NrStart = ?, NrCurent = ? WHERE TipActID = ? AND Inchis = 0",
             {p.serie ? QVariant(QString::fromLatin1(p.serie)) : QVariant(), p.start, p.start, p.tip});
    // Stays last, so a statement that throws leaves before the fixture is confirmed.
    t.Confirma();
}

} // namespace Proprietati
