#pragma once
// A database shaped like a distributor's years of work, made from db/schema.sql and
// the same for the same seed: routes, points and clients, suppliers, publications
// of every kind with their prices, commission templates and standing orders; then,
// day by day, the estimated receipts with their goods-received notes, the sheets
// with their numbered delivery notes and lines, the points' and the suppliers'
// returns, monthly invoices, collections and payments.
//
// Rows are written with plain bound inserts, one transaction per day, in the stored
// forms the program reads (dates ISO text, amounts with four decimals, Nr2 the empty
// text). Keys and document numbers run without gaps; the number ranges end at the
// next free number. The day after the last one holds one more estimated receipt
// (type 1, `LiniiReceptieDeschisa` lines) that no sheet distributes yet, and the
// ranges stay open, so the program can create and save that day's sheet.
#include <QDate>
#include <QString>
#include <functional>

namespace GeneratorDate {

struct Optiuni {
    quint32 Samanta = 2026;
    QDate Inceput = QDate(2016, 1, 4);  // a Monday
    int Ani = 10;
    int Zile = 0;                  // when above 0, the number of days instead of Ani years
    int Trasee = 6;                // route 1 holds the points below, every other route PuncteAlteTrasee
    int Puncte = 100;              // sheet columns of route 1 (points and clients)
    int PuncteAlteTrasee = 2;
    int Furnizori = 40;
    int Publicatii = 600;
    double Comenzi = 0.33;         // share of (point, publication) pairs with a standing order
    double Retur = 0.30;           // share of the copies delivered that come back
    double Stoc = 0.02;            // share of receipt lines received with copies to spare
    int LiniiReceptieDeschisa = 150;
    // Called after every day written: days done and days in all.
    std::function<void(int facute, int total)> Progres;
};

struct Rezultat {
    int Zile = 0;
    qint64 Receptii = 0;
    qint64 LiniiReceptie = 0;
    qint64 Desfasuratoare = 0;
    qint64 Avize = 0;
    qint64 LiniiLivrare = 0;
    qint64 ReturPuncte = 0;
    qint64 Facturi = 0;
    qint32 ReceptieDeschisa = 0;   // the receipt left without a sheet
    QDate DataDeschisa;
};

// Makes the database at `cale` (the file must not exist). Throws std::runtime_error
// with the engine's message on failure.
Rezultat Genereaza(const QString &cale, const Optiuni &o);

} // namespace GeneratorDate
