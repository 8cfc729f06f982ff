#pragma once
// A distributor's month, end to end: the fixture.
//
// The story. "Difuzare Presa SRL" distributes on two routes, Nord and Sud, in
// February 2027 (Monday the 1st to Sunday the 28th: four full weeks, Monday to
// Saturday working days, Sunday free). It buys from two suppliers and serves four
// receivers of different kinds, plus its depot:
//
//   route Nord: PL1 "Chiosc Centru"   own point of sale (kind 1), no commission
//               CF2 "Librarie Alfa"   invoiced client (kind 3, CuTVA), template 0 %
//               DEP "Depozit"         the depot (kind 2): no sheet column
//   route Sud:  CC3 "Client Beta"     client with commission (kind 5, CuTVA), 10 %
//               PV4 "Punct Gara"      point of sale (kind 4), no commission
//
//   supplier 1 "Distributie Presa SA": Ziarul Zilei (daily, by weekday, Monday to
//              Saturday, weekday prices), Saptamana (weekly, Mondays), Sport la
//              Doua (fortnightly, 1st and 15th Mondays)
//   supplier 2 "Editura Carpati SRL": Luna Buna (monthly, first Monday),
//              Carte de Bucate (a book: sale price and purchase price, first Monday)
//
// Every working day the daily comes in on a "Ziare" receipt (type 1), the
// periodicals on a "Reviste" receipt (type 2) on the Mondays they are due. The
// standing orders of the clients decide the quantities; the suppliers' standing
// orders are the clients' sum plus a few copies kept in stock.
//
// What the days leave for the month's end: 24 working days, a "Ziare" receipt each day
// (the daily, a new issue number each day, 4 copies over the clients' orders kept in
// stock), a "Reviste" receipt on Mondays; every receipt line on a goods-received note;
// two sheets per receipt (Nord, Sud), each with one delivery note per point; the book's
// 10 copies: 7 delivered on 1 February, 3 left in stock; Librarie Alfa invoiced every
// Saturday (6, 13, 20, 27), Client Beta once on the 27th for the whole month. The
// delivery lines of Client Beta carry commission 10 and return quota 80.
//
// The stock of an issue, as the month test recomputes it: receipt lines, less delivery
// lines, plus the points' returns (ReturIesiri.CantitateRetur), less the returns to
// suppliers (DetaliiPublicatie.CantitateReturSuma of a line with Returnat, and the older
// ReturIntrari); the sheet's stock list ("Adauga din Stoc") must show the same figure.
//
// Master data (routes, points, suppliers, publications, prices, templates, number
// ranges, standing orders, preparer, driver, own firm) is written here directly;
// everything after it (receipts, goods-received notes, sheets, notes, invoices,
// returns, collections, balances) is made by the windows in LunaTest.cpp and in
// SfarsitLuna.cpp, which reads its keys and dates from `Luna` below.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "platform/ImprimantaText.h"
#include "platform/Tiparire.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace FixturaLuna {

// Routes
constexpr int TraseuNord = 1;
constexpr int TraseuSud = 2;

// Points and clients (PuncteLucru.PunctID; kind in brackets)
constexpr int PunctChiosc = 1;     // PL1, own point of sale (1), route Nord
constexpr int ClientAlfa = 2;      // CF2, invoiced client (3, CuTVA), route Nord, commission 0
constexpr int ClientBeta = 3;      // CC3, client with commission (5, CuTVA), route Sud, 10 %
constexpr int PunctGara = 4;       // PV4, point of sale (4), route Sud
constexpr int Depozit = 5;         // DEP, the depot (2), route Nord; no sheet column
constexpr int ComisionBeta = 10;   // Client Beta's commission percent on every publication
constexpr int CotaReturBeta = 80;  // and its return quota

// Suppliers
constexpr int FurnizorPresa = 1;   // "Distributie Presa SA"
constexpr int FurnizorCarpati = 2; // "Editura Carpati SRL"
constexpr int ComisionFurnizor = 20; // both suppliers' commission on every publication
constexpr int CotaReturFurnizor = 100;

// Publications (Publicatii.PublicatieID)
constexpr int PubZiar = 1;      // "Ziarul Zilei", kind 1 daily by weekday, receipt type 1, supplier 1
constexpr int PubSaptamana = 2; // "Saptamana", kind 2 weekly, receipt type 2, supplier 1
constexpr int PubLuna = 3;      // "Luna Buna", kind 4 monthly, receipt type 2, supplier 2
constexpr int PubCarte = 4;     // "Carte de Bucate", kind 6 book (sale + purchase price), type 2, supplier 2
constexpr int PubSport = 5;     // "Sport la Doua", kind 3 fortnightly, receipt type 2, supplier 1

// Receipt / sheet types (TipDesfasuratoare, shipped)
constexpr int TipZiare = 1;     // NrZileAvans 1: a receipt made on day d-1 is dated d
constexpr int TipReviste = 2;   // NrZileAvans 0

// Number ranges (PlajaNrActe, the shipped open rows renumbered here)
constexpr int TipActFactura = 1;       // client invoices, series "FCL", from 1001
constexpr int TipActFacturaRetur = 2;  // return invoices, series "FRL", from 2001
constexpr int TipActAvizPuncte = 3;    // delivery notes of points (kinds 1, 2, 4), series "AEL", from 101
constexpr int TipActAvizClienti = 4;   // delivery notes of clients (kinds 3, 5, 6), series "AIL", from 501
constexpr int TipActNIR = 7;           // goods-received notes, from 1
constexpr int StartFactura = 1001, StartFacturaRetur = 2001, StartAvizPuncte = 101, StartAvizClienti = 501, StartNIR = 1;

// The month: February 2027, Monday 1 to Sunday 28.
inline QDate InceputLuna() { return QDate(2027, 2, 1); }
inline QDate SfarsitLunaData() { return QDate(2027, 2, 28); }

// Writes the master data above into `bd` (a database made from db/schema.sql) and
// copies the shipped document templates of sabloane/date into `dosar` (the data folder).
void Scrie(BazaDate &bd, const QString &dosar);

// A standing order's quantity of a client for a publication (0 = none): the fixture's
// one table, read by Scrie and by the checks.
int ComandaClient(int punct, int publicatie);

} // namespace FixturaLuna

// What one working day left behind (filled by LunaTest as the windows save).
struct ZiLuna {
    QDate Data;
    std::vector<qint64> Receptii;        // Receptii.ReceptieID saved that day (Ziare, Reviste)
    std::vector<qint64> Niruri;          // Niruri.NIRID
    std::vector<qint64> Desfasuratoare;  // Desfasuratoare.DesfasuratorID (one per route and receipt)
};

// The context every step of the month shares: the database, the scripted seams,
// the month's dates and what the steps made. LunaTest builds it, runs the days,
// then hands it to SfarsitLuna::Ruleaza (returns, collections, balances, summaries,
// inventory) and SfarsitLuna::Verifica.
struct Luna {
    Luna();
    ~Luna();

    // The program's settings back to their defaults before the database is made (the
    // database sets its own folder among them).
    struct SetariImplicite {
        SetariImplicite();
    } Setari;
    BazaTest Baza;                       // Zarn2000.db from db/schema.sql in a temporary folder
    BazaDate &bd() { return Baza.bd(); }
    DialoguriScriptate Dlg;              // every message box and modal window of the month
    std::unique_ptr<FereastraPrincipalaSimpla> Principala; // the main window's stand-in
    ImprimantaTextInregistrata ImprimantaText;  // raw text jobs (text delivery notes)
    TiparireInregistrata Tiparire;       // page jobs (HTML documents, invoices); no images drawn

    QDate Inceput = FixturaLuna::InceputLuna();     // 2027-02-01
    QDate Sfarsit = FixturaLuna::SfarsitLunaData(); // 2027-02-28
    std::vector<QDate> ZileLucru;        // the working days run (Monday to Saturday)
    std::vector<QDate> ZileFacturare;    // the days client invoices are made (Saturdays, the last day)
    std::vector<ZiLuna> Zile;            // what each working day saved, in order
    std::vector<qint64> Facturi;         // FacturiIesiri.FacturaID of the client invoices made
};
