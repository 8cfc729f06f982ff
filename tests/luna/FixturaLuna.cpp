// The month's master data, written as the windows that keep it would leave it.
#include "FixturaLuna.h"

#include "foundation/Globale.h"
#include "foundation/Pornire.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FixturaLuna {

namespace {

void Exec(BazaDate &bd, const char *sql, const QVariantList &p = {}) { bd.Execute(QString::fromUtf8(sql), p); }

struct PunctFixtura {
    int id;
    const char *scurt, *nume;
    int traseu, ordonare, tip, comision, cota;
};
const PunctFixtura kPuncte[] = {
    {PunctChiosc, "PL1", "Chiosc Centru", TraseuNord, 1, 1, 0, 100},
    {ClientAlfa, "CF2", "Librarie Alfa", TraseuNord, 2, 3, 0, 100},
    {ClientBeta, "CC3", "Client Beta", TraseuSud, 3, 5, ComisionBeta, CotaReturBeta},
    {PunctGara, "PV4", "Punct Gara", TraseuSud, 4, 4, 0, 100},
    {Depozit, "DEP", "Depozit", TraseuNord, 5, 2, 0, 100},
};

struct PublicatieFixtura {
    int id;
    const char *nume;
    int tip, furnizor, tipDesf;
    const char *zile;
};
const PublicatieFixtura kPublicatii[] = {
    {PubZiar, "Ziarul Zilei", 1, FurnizorPresa, TipZiare, "0111111"},
    {PubSaptamana, "Saptamana", 2, FurnizorPresa, TipReviste, ""},
    {PubLuna, "Luna Buna", 4, FurnizorCarpati, TipReviste, ""},
    {PubCarte, "Carte de Bucate", 6, FurnizorCarpati, TipReviste, ""},
    {PubSport, "Sport la Doua", 3, FurnizorPresa, TipReviste, ""},
};

// Standing orders of the clients: rows points, columns publications 1..5.
// The book's kind takes no standing orders: its copies are typed on the receipt.
const int kComenzi[4][5] = {
    //        Ziar Sapt Luna Carte Sport
    /* PL1 */ {20, 5, 3, 0, 4},
    /* CF2 */ {10, 4, 2, 0, 0},
    /* CC3 */ {15, 6, 4, 0, 5},
    /* PV4 */ {12, 3, 2, 0, 3},
};
// Copies ordered from the supplier above the clients' sum (kept in stock).
constexpr int kRezerva = 4;

} // namespace

int ComandaClient(int punct, int publicatie)
{
    if (punct < 1 || punct > 4 || publicatie < 1 || publicatie > 5) return 0;
    return kComenzi[punct - 1][publicatie - 1];
}

void Scrie(BazaDate &bd, const QString &dosar)
{
    Tranzactie t(bd);
    Exec(bd, "INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca, Telefon, Fax, Email, Oras, Str, nr, "
             "Judet, CodPostal) VALUES ('Difuzare Presa SRL', 'J12/345/2001', 'RO1234567', '200 RON', "
             "'RO49AAAA1B31007593840000', 'Banca Unu', '0264111222', '0264111223', 'office@difuzare.ro', 'Cluj-Napoca', "
             "'Str. Lunga', '7', 'Cluj', '400001')");
    Exec(bd, "INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz, AvizRetur, Serie, NrBI) "
             "VALUES (1, 'Ana Ionescu', '2800101123456', 'Str. Mica 1', 1, 1, 'CJ', '123456')");
    Exec(bd, "INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?, 'Nord', 1), (?, 'Sud', 2)", {TraseuNord, TraseuSud});
    Exec(bd, "INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, CNP, Eliberat, NrMasina, TraseuID, DataStart) "
             "VALUES (1, 'POPESCU ION', 'CJ', '654321', '1750101123456', 'SPCEP', 'CJ-01-ZRN', ?, '2020-01-01')",
         {TraseuNord});

    for (const PunctFixtura &p : kPuncte) {
        Exec(bd, "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Judet, Localitate, Adresa, "
                 "CodFiscal, J, IBAN, Banca, ComisionGen, CotaRetGen, Width, Sold, Listabil, Sters) "
                 "VALUES (?, ?, ?, ?, ?, ?, 'Cluj', 'Cluj-Napoca', ?, ?, ?, 'RO49BBBB1B31007593840000', 'Banca Doi', ?, ?, 38, 0, 1, 0)",
             {p.id, QString::fromLatin1(p.scurt), QString::fromLatin1(p.nume), p.traseu, p.ordonare, p.tip,
              QStringLiteral("Str. Punctului %1").arg(p.id), QStringLiteral("RO10%1").arg(p.id),
              QStringLiteral("J12/%1/2005").arg(p.id), p.comision, p.cota});
    }
    // The two invoiced clients' fiscal identity, valid over the whole month.
    for (int c : {ClientAlfa, ClientBeta})
        Exec(bd, "INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
                 "VALUES (?, ?, ?, ?, 'Cluj', 'Cluj-Napoca', ?, '2020-01-01', NULL)",
             {c, c, QStringLiteral("RO10%1").arg(c), QStringLiteral("J12/%1/2005").arg(c), QStringLiteral("Str. Punctului %1").arg(c)});

    Exec(bd, "INSERT INTO Furnizori (FurnizorID, Denumire, Cod, CodFiscal, J, Banca, IBAN, ComisionGen, CotaRetGen, Sold, Judet, "
             "Localitate, Adresa, Sters) VALUES (?, 'Distributie Presa SA', 'DPS', 'RO555', 'J40/1/1999', 'Banca Trei', "
             "'RO49CCCC1B31007593840000', ?, ?, 0, 'Bucuresti', 'Bucuresti', 'Bd. Presei 1', 0)",
         {FurnizorPresa, ComisionFurnizor, CotaReturFurnizor});
    Exec(bd, "INSERT INTO Furnizori (FurnizorID, Denumire, Cod, CodFiscal, J, Banca, IBAN, ComisionGen, CotaRetGen, Sold, Judet, "
             "Localitate, Adresa, Sters) VALUES (?, 'Editura Carpati SRL', 'ECA', 'RO666', 'J12/2/2001', 'Banca Trei', "
             "'RO49DDDD1B31007593840000', ?, ?, 0, 'Brasov', 'Brasov', 'Str. Muntelui 2', 0)",
         {FurnizorCarpati, ComisionFurnizor, CotaReturFurnizor});

    for (const PublicatieFixtura &p : kPublicatii)
        Exec(bd, "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, ComisVanzatori, TipDesfID, "
                 "StringZile, Sters) VALUES (?, ?, ?, ?, 5, 0, ?, ?, 0)",
             {p.id, QString::fromLatin1(p.nume), p.tip, p.furnizor, p.tipDesf, QString::fromLatin1(p.zile)});
    // Prices: the daily by weekday (Sunday none, Saturday dearer); single prices;
    // the book's sale and purchase price.
    Exec(bd, "INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, Pret7) VALUES "
             "(?, 0, 0, 0, 2.5, 2.5, 2.5, 2.5, 2.5, 3), (?, 5, 0, 0, 0, 0, 0, 0, 0, 0), (?, 12, 0, 0, 0, 0, 0, 0, 0, 0), "
             "(?, 45, 30, 0, 0, 0, 0, 0, 0, 0), (?, 7, 0, 0, 0, 0, 0, 0, 0, 0)",
         {PubZiar, PubSaptamana, PubLuna, PubCarte, PubSport});

    // Commission and return-quota templates: each supplier on its publications, and
    // the two clients whose kind carries commission, on every publication.
    for (const PublicatieFixtura &p : kPublicatii) {
        Exec(bd, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (?, 0, ?, ?, ?)",
             {p.furnizor, p.id, ComisionFurnizor, CotaReturFurnizor});
        Exec(bd, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, ?, ?, 0, 100)",
             {ClientAlfa, p.id});
        Exec(bd, "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, ?, ?, ?, ?)",
             {ClientBeta, p.id, ComisionBeta, CotaReturBeta});
    }

    // Number ranges: the shipped open rows, renumbered so each kind's numbers are
    // told apart at a glance.
    const struct {
        int tip;
        const char *serie;
        int start;
    } plaje[] = {{TipActFactura, "FCL", StartFactura},
                 {TipActFacturaRetur, "FRL", StartFacturaRetur},
                 {TipActAvizPuncte, "AEL", StartAvizPuncte},
                 {TipActAvizClienti, "AIL", StartAvizClienti},
                 {TipActNIR, nullptr, StartNIR}};
    for (const auto &p : plaje)
        Exec(bd, "UPDATE PlajaNrActe SET Serie = ?, NrStart = ?, NrCurent = ? WHERE TipActID = ? AND Inchis = 0",
             {p.serie ? QVariant(QString::fromLatin1(p.serie)) : QVariant(), p.start, p.start, p.tip});

    // Standing orders: each client's (FurnizorID 0), by weekday Monday..Saturday for
    // the daily, Zi 0 for the others; each supplier's, the clients' sum plus a reserve.
    for (const PublicatieFixtura &p : kPublicatii) {
        if (p.id == PubCarte) continue;
        const bool peZile = p.id == PubZiar;
        for (int zi = peZile ? 2 : 0; zi <= (peZile ? 7 : 0); ++zi) {
            int suma = 0;
            for (int punct = 1; punct <= 4; ++punct) {
                const int c = ComandaClient(punct, p.id);
                suma += c;
                if (c)
                    Exec(bd, "INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, ?, 0, ?, ?)",
                         {p.id, punct, zi, c});
            }
            Exec(bd, "INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 0, ?, ?, ?)",
                 {p.id, p.furnizor, zi, suma + kRezerva});
        }
    }
    t.Confirma();

    // The text templates of the delivery and return notes, beside the database.
    CopiazaSabloaneDate(dosar);
}

} // namespace FixturaLuna

Luna::SetariImplicite::SetariImplicite()
{
    Globale::Reseteaza();
    IncarcaNumeLuna();
}

Luna::Luna()
{
    Tiparire.DeseneazaImagini = false;
    FixturaLuna::Scrie(Baza.bd(), Baza.Dosar());
    Principala = std::make_unique<FereastraPrincipalaSimpla>();
    for (QDate d = Inceput; d <= Sfarsit; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Sunday) continue;
        ZileLucru.push_back(d);
        if (d.dayOfWeek() == Qt::Saturday) ZileFacturare.push_back(d);
    }
}

Luna::~Luna() = default;
