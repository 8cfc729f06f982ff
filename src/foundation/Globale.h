#pragma once
// Program-wide values held for the whole run: the database folder and file name,
// the month and weekday name tables, and every value of the settings file under
// its key's own name.
#include <QFont>
#include <QString>
#include <array>

namespace Globale {

inline QString NumeBD;  // the database file name
inline QString CaleBD;  // the database folder

// Month names, index = month - 1; weekday names, index = weekday - 1, Sunday first.
inline std::array<QString, 12> NumeLuna;
inline std::array<QString, 7> NumeZi;
inline std::array<QString, 7> NumeZiScurt;

// [Generale]
inline QString Pasword;
inline bool NirPersonalizat = false;
inline int TipFirma = 0;
inline QString CaBDI;
inline QString CaBDE;
// The support telephone number named by messages about functions the program does
// not provide; empty when none is set.
inline QString TelefonSuport;
// The code page raw print jobs are encoded in; "windows-1250" when the settings
// name none (not written back).
inline QString CodPagina = QStringLiteral("windows-1250");
// [Aviz]
inline bool AvizPersonalizat = false;
inline int NrRandAviz = 0;
// [Desfasurator]
inline int LatPret = 0;
inline int LatDRetur = 0;
inline int LatNrAct = 0;
inline int LatPret2 = 0;
inline int LatDRetur2 = 0;
inline int LatNrAct2 = 0;
inline int RandMultiplu = 0;
inline int DenPunctDesfasurator = 0;
// [Factura]
inline int NrRandFactura = 0;
inline qint32 NrRandNLivrare = 0;
inline qint32 NrRandFluturi = 0;
// [Fonturi]
inline QString DenColoana4;
inline QString DenColoana5;
// [Reture]
inline int Furn = 0;
inline int ReturPrecizat = 0;
inline int DenPunctRetur = 0;
inline int HeightRowRetur = 0;
// The password that guards the clearing of every return-request mark: a salted
// hash as the start-up password is kept (a plain value is still accepted, and
// replaced by its hash after its first use). Empty: the clearing is not offered.
inline QString ParolaRetur;
// [Comanda]
inline int DenPunctComanda = 0;

// The report fonts: 14 slots, each grid report takes its default font from its slot.
struct FonturiRaport {
    static constexpr int NrSloturi = 14;
    std::array<QString, NrSloturi> FontName;
    std::array<int, NrSloturi> FontSize{};
    std::array<int, NrSloturi> FontB{};
    std::array<int, NrSloturi> FontI{};
    std::array<int, NrSloturi> FontU{};
    // The slot as a font (out-of-range slots give the application font).
    QFont Font(int slot) const;
};
inline FonturiRaport FontRaport;

// The database connection's memory, in MB: CacheBD the engine's page cache (pages kept
// between reads, taken as they are read, up to this much), MapareBD the part of the
// file read through a memory map; 0 leaves the engine's own (a cache of about 2 MB, no
// map). Not settings: the program's sizes are these defaults; a test or the benchmark
// sets others before a start or a connection's open.
inline constexpr int CacheBDImplicit = 64;
inline constexpr int MapareBDImplicit = 0;
inline int CacheBD = CacheBDImplicit;
inline int MapareBD = MapareBDImplicit;

// Back to the values before start-up (for a new run in the same process).
void Reseteaza();

} // namespace Globale
