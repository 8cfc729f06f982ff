/*
 * Builds the font of a report slot and puts the program-wide values back to their starting state.
 * Reseteaza lists each variable by hand, so one added to the header needs its line there too.
 */
#include "foundation/Globale.h"

#include <QApplication>

namespace Globale {

QFont FonturiRaport::Font(int slot) const
{
    // The array accesses below rely on this check: only 0 to 13 pass.
    if (slot < 0 || slot >= NrSloturi) return QApplication::font();
    QFont f(FontName[size_t(slot)].isEmpty() ? QApplication::font().family() : FontName[size_t(slot)]);
    // QFont takes only point sizes above zero, so an unset size keeps the default one.
    if (FontSize[size_t(slot)] > 0) f.setPointSize(FontSize[size_t(slot)]);
    f.setBold(FontB[size_t(slot)] != 0);
    f.setItalic(FontI[size_t(slot)] != 0);
    f.setUnderline(FontU[size_t(slot)] != 0);
    return f;
}

void Reseteaza()
{
    NumeBD.clear();
    CaleBD.clear();
    NumeLuna = {};
    NumeZi = {};
    NumeZiScurt = {};
    Pasword.clear();
    TelefonSuport.clear();
    CodPagina = QStringLiteral("windows-1250");
    CacheBD = CacheBDImplicit;
    MapareBD = MapareBDImplicit;
    ParolaRetur.clear();
    NirPersonalizat = AvizPersonalizat = false;
    TipFirma = 0;
    CaBDI.clear();
    CaBDE.clear();
    NrRandAviz = 0;
    LatPret = LatDRetur = LatNrAct = LatPret2 = LatDRetur2 = LatNrAct2 = 0;
    RandMultiplu = DenPunctDesfasurator = 0;
    NrRandFactura = 0;
    NrRandNLivrare = NrRandFluturi = 0;
    DenColoana4.clear();
    DenColoana5.clear();
    Furn = ReturPrecizat = DenPunctRetur = HeightRowRetur = 0;
    DenPunctComanda = 0;
    FontRaport = FonturiRaport();
}

} // namespace Globale
