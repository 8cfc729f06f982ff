#pragma once
// The issue of a publication as one text, as every list and document writes it:
// Nr alone when Nr2 is empty or missing ("12"), else Nr, "/" and Nr2 ("12/A", "0/X").
// A missing Nr counts as 0.
#include <QString>
#include <QVariant>

// `zeroGol`: an issue without Nr2 whose Nr is 0 gives the empty text (the printed
// goods-received note); otherwise it reads "0".
QString TextNumar(const QVariant &nr, const QVariant &nr2, bool zeroGol = false);
