#pragma once
// The corrections of the document list (frmListaActe): deleting a goods-received note
// or a delivery note, taking received lines off their note and moving them to another
// note. Each write is all or nothing (one transaction); a database error is thrown on
// (DbEroare). The window asks its questions and shows the refusals returned here.
#include "foundation/BazaDate.h"

#include <QList>
#include <QString>

namespace CorectareActe {

// A goods-received note keeps its archived lines (the archive is never rewritten, and an
// archived line could go on no other note): such a note is not deleted, and no archived
// line is taken off its note or moved to another (the refusals below name it).
// Why goods-received note `nirID` may not be deleted; empty when it may.
QString RefuzStergereNIR(BazaDate &bd, qint64 nirID);
// Deletes goods-received note `nirID`: its lines stay, on no note (NIRID and ActID
// 0), the supplier's document it came with (ActeIntrari) goes with it. Returns the
// refusal (RefuzStergereNIR, checked again in its transaction), nothing deleted; empty
// when deleted.
QString StergeNIR(BazaDate &bd, qint64 nirID);

// Why delivery note `actID` may not be deleted: it still has delivery lines or
// return lines ("Acest aviz nu poate fi sters pentru ca are randuri valide!");
// empty when it may.
QString RefuzStergereAviz(BazaDate &bd, qint64 actID);
// Deletes the delivery note (checks nothing: see RefuzStergereAviz).
void StergeAviz(BazaDate &bd, qint64 actID);

// Takes the received lines `intrari` off their note (NIRID and ActID 0); refused,
// nothing written, when one of them is archived: the refusal is returned, empty when
// done.
QString ScoateDinNIR(BazaDate &bd, const QList<qint64> &intrari);

// Moves the received lines `intrari` to the goods-received note numbered `nrNIR`
// (the first such note by key) and its supplier's document. Refused, nothing
// written, when no note has that number ("Nu exista NIR-ul " and the number) or a
// line belongs to another supplier than the note's document ("Randurile selectate nu
// sunt de la furnizorul NIR-ului " ... ". Transferul nu s-a facut."), or one of them is
// archived: the refusal is
// returned, empty when moved.
QString TransferaInNIR(BazaDate &bd, const QList<qint64> &intrari, qint64 nrNIR);

} // namespace CorectareActe
