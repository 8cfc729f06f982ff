#pragma once
// The rules of the publication catalogue that more than one window follows: the
// largest key of a publication, whether a publication may be deleted, and what goes
// with it.
#include "foundation/BazaDate.h"

namespace Catalog {

// PublicatieID is a 16-bit key; a new one comes from foundation/Chei.h, never one a
// deleted publication had.
constexpr qint64 CheieMaxima = 32767;

// The message when no key is left.
QString MesajCatalogPlin();

// True when goods of the publication were moved: received lines (DetaliiPublicatie),
// delivery lines (PunctPublicatie), returns of points and to suppliers (ReturIesiri,
// ReturIntrari), or the archived twins of these. Such a publication is not deleted.
bool AreMiscari(BazaDate &bd, qint64 publicatieId);

// Deletes what belongs to the publication: its standing orders (Comanda), its
// commission templates (SablonCote) and its prices (Preturi), so that a later
// publication given the same key starts clean. The publication's own row is left to
// the caller; run inside the caller's transaction.
void StergeDependente(BazaDate &bd, qint64 publicatieId);

// The whole delete in one transaction: the dependants, then the Publicatii row;
// after the commit `lista` (a window's recordset over the catalogue), when it holds
// the row, no longer shows it (Recordset::RandSters). Checks nothing (see AreMiscari).
void Sterge(BazaDate &bd, qint64 publicatieId, Recordset *lista = nullptr);

} // namespace Catalog
