#pragma once
// The archiving of old rows, kept apart from its window: the closed issues' return
// lines, their links to distribution lines, those distribution lines and their stock
// entries move from the working tables into archive tables named after them with
// "Arhiva" appended.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace Arhivare {

// The working tables whose archive tables the command makes sure of, in order.
QStringList TabeleArhivate();
// Each one's archive table is CuArhiva::NumeArhiva's, made sure of by CuArhiva::PregatesteArhiva.

struct Rezultat {
    QStringList TabeleCreate; // archive tables created by this run
    int RetPublic = 0;        // rows moved, per working table
    int ReturIesiri = 0;
    int PunctPublicatie = 0;
    int DetaliiPublicatie = 0;
    int ReturIntrari = 0;     // the older scheme's copies sent back, moved with their issue
};

// Runs the archiving up to the date `pana` (inclusive). Only what is closed moves, and
// an issue (PublicatieID, Nr, Nr2) moves whole or not at all: its return lines with
// their links, its delivery lines, its receipt lines and the older scheme's copies sent
// back (ReturIntrari), so that its stored stock keeps nothing. An issue is closed when
//  - every receipt line and every delivery line of it is dated on or before the date;
//  - every delivery line is on a note that is invoiced, or of a point whose kind is
//    not invoiced (TipPuncte.CuTVA 0), and, for a publication whose kind takes part in
//    returns, already called back by a request (or its point has returned every
//    copy of the issue it got);
//  - no copy is left in the depot to give out or send back (received, less given out,
//    plus returned by the points, less sent back to the supplier, is not above 0), or
//    every receipt line of it is marked sent back to the supplier (Returnat): a line
//    sent back closes the copies left on it, which no later supplier return reads;
//  - every return line is operated (Returnat) on or before the date (DataRetur) and on
//    no return document still to be invoiced;
//  - every copy the points returned went back to the supplier (the receipt lines'
//    copies sent back and the older scheme's ReturIntrari, archived rows counted too).
// With `returnate` false only closed issues without return lines move. So a pending
// request keeps its delivery lines, copies still to send keep their receipt lines, a
// note still to be invoiced keeps its lines, copies never given out nor sent back keep
// their receipt line while it is not marked sent back (for "Adauga din Stoc" and the
// supplier return), and every limit, price and total read from the working tables
// stays what it was. Every document, list and statement reads the archived lines
// alongside the working ones (foundation/CuArhiva.h), so each of its figures reads the
// same after the archiving as before it. Each table copies its rows to its archive
// table, by name column for column, before it deletes them with the same condition.
//
// All of it is one transaction: on any database error nothing is left changed (no
// table created, no row copied or deleted) and the error is thrown.
// `exista` answers whether a table exists (the window's ExistaTable); `pas` is told
// the name of each working table once its rows have moved. Both are called inside
// the transaction, which holds the database's write lock and may still be undone:
// neither may wait for the user (the window notes the tables and shows its
// "Finalizat" messages after the commit).
Rezultat Arhiveaza(BazaDate &bd, const QDate &pana, bool returnate,
                   const std::function<bool(const QString &)> &exista = {},
                   const std::function<void(const QString &)> &pas = {});

} // namespace Arhivare
