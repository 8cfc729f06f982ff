#pragma once
// Deleting an estimated receipt from the main window's list (only one without lines),
// and deleting one stored line of an estimated receipt.
#include "foundation/BazaDate.h"

#include <QString>

// Why estimated receipt `receptieID` may not be deleted: it still has received lines
// ("Aceasta AnteReceptie (Nota de Presa) nu poate fi stearsa pentru ca exista randuri
// valide. Stergeti mai intai randurile din interiorul ei!"); empty when it may.
QString RefuzStergereReceptie(BazaDate &bd, qint64 receptieID);

// Deletes the Receptii row (checks nothing: see RefuzStergereReceptie).
void StergeReceptie(BazaDate &bd, qint64 receptieID);

// Deletes received line `intrariID` (DetaliiPublicatie) in one transaction, with the
// stored stock of its issue kept. Checks nothing: the estimated receipt's window asks
// first why a line may not go.
void StergeLinieReceptie(BazaDate &bd, qint64 intrariID);
