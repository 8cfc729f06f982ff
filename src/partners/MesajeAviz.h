#pragma once
// The two message lines printed on the delivery documents (Mesaje 1 for points of
// work, 2 for clients), kept by the preparers window.
#include "foundation/BazaDate.h"

#include <QString>

// The message text of a Mesaje row; empty when the row is missing or Null.
QString CitesteMesaj(BazaDate &bd, int mesajID);
// Writes both messages (rows 1 and 2, made when missing) in one transaction; an
// empty text is stored as an empty text, not Null.
void SalveazaMesaje(BazaDate &bd, const QString &mesajPuncte, const QString &mesajClienti);
