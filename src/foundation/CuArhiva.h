#pragma once
// The working lines with the archived ones alongside: the one way every document, list
// and statement reads the lines the archiving may have moved (mainwindow/Arhivare.h),
// so that a figure reads the same after "Arhivare" as before it.
//
// The tables the archiving moves rows of are the delivery lines (PunctPublicatie), the
// receipt lines (DetaliiPublicatie), the points' return lines (ReturIesiri) with their
// links (RetPublic) and the older scheme's copies sent back (ReturIntrari); each has a
// twin named after it with "Arhiva" appended, with the same columns. A row is either
// working or archived, never both, and keeps its keys when it moves.
#include <QString>
#include <QStringList>
#include <functional>

class BazaDate;

namespace CuArhiva {

// The working tables whose rows the archiving moves, each with its twin.
QStringList TabeleCuArhiva();
// "PunctPublicatie" -> "PunctPublicatieArhiva".
QString NumeArhiva(const QString &tabela);

// The rows of `tabela` (one of TabeleCuArhiva) and of its twin that `conditie` keeps,
// as a table expression to put after FROM or JOIN (give it an alias):
//
//   (SELECT <coloane>, 0 AS Arhivat FROM T WHERE <conditie>
//    UNION ALL SELECT <coloane>, 1 AS Arhivat FROM TArhiva WHERE <conditie>)
//
// The condition stands inside both parts, so each table's own indexes serve it: name
// the table's columns bare, an outer query's by its alias (a correlated read), and
// number bound values (?1, ?2: the text is there twice). `coloane` lists the columns
// read (no "*"); "rowid AS Ordine" gives the order rows were added in on each side (the
// archive keeps it: rows move in that order). `Arhivat` tells the side.
//
// `aceeasiParte`: an SQL expression of an outer row's side (its own `Arhivat`), for
// rows that follow their owner: only the working rows for a working owner and only the
// archived ones for an archived owner. A file archived by older builds may give an
// archived row the key of a working one; the side keeps them apart.
QString Randuri(const QString &tabela, const QString &coloane, const QString &conditie = {},
                const QString &aceeasiParte = {});

// Whether `tabela` or its twin holds a row that `conditie` keeps (as Randuri), as an
// SQL expression.
QString Exista(const QString &tabela, const QString &conditie);

// Makes sure the twin of `tabela` (any working table) exists with every column of it:
// a missing one is made empty (the working table's column names and declared types, no
// key or relation: archived rows may repeat keys), one that lacks a column gets it, so
// that every value of an archived row is kept and every reader finds the columns it
// names. `exista` answers whether a table exists (the database itself when empty).
// Returns true when it made the twin.
bool PregatesteArhiva(BazaDate &bd, const QString &tabela, const std::function<bool(const QString &)> &exista = {});
// The same for every table of TabeleCuArhiva: the start-up calls it, so that the
// readers find every twin on a file never archived or archived by an older build.
void AsiguraArhivele(BazaDate &bd);

} // namespace CuArhiva
