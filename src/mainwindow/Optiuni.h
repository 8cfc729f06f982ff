#pragma once
// The rules of the options dialog, kept apart from the window: what the dialog
// shows for the held settings, the checks of its entries, and how OK takes the
// entries into the held settings and the settings file.
//
// Every check runs before anything is taken or written, so a refused entry leaves
// the settings file and the held values exactly as they were; the file is then
// written in one piece.
#include <QFont>
#include <QString>
#include <array>

namespace Optiuni {

constexpr int NrSloturiFont = 14;

// One report font slot of the dialog's working copy.
struct SlotFont {
    QString Nume;
    int Marime = 0; // points
    bool B = false;
    bool I = false;
    bool U = false;
    bool operator==(const SlotFont &) const = default;
};
using FonturiLucru = std::array<SlotFont, NrSloturiFont>;

// The working copy taken from the held report fonts (a flag is set when its held
// byte is not 0).
FonturiLucru FonturiDinSetari();
// "Arial, 10, B, I, U": name, size, then one mark for each flag that is set.
QString DescriereFont(const SlotFont &s);
// The slot as a font, for its sample label.
QFont FontDinSlot(const SlotFont &s);
// The sample text every slot is drawn with.
QString TextMostraFont();

// What the font dialog chose, read back into slot `s`: name, size (rounded half to
// even), bold, italic, underline. A size that does not fit the slot's byte (above
// 255 points, or none in points) is refused with the error's text in `eroare` and
// then the slot is left wholly as it was.
bool PreiaFontAles(SlotFont &s, const QFont &ales, QString *eroare = nullptr);

// The entries of the dialog, in the form its controls hold them.
struct Intrari {
    // "Generale": optBD(1) selected, the two ticks and their path boxes.
    bool LegaturaCuAltePrograme = false;
    bool BDI = false;
    bool BDE = false;
    QString CaleBDI;
    QString CaleBDE;
    // "Desfasurator": widths in the order LatPret, LatDRetur, LatNrAct,
    // LatPret2, LatDRetur2, LatNrAct2.
    std::array<QString, 6> Latimi;
    bool RandMultiplu = false;
    bool DenPunctDesfasurator = false;
    bool DenPunctComanda = false;
    bool DenPunctRetur = false;
    QString NrRandAviz;
    QString NrRandFactura;
    QString NrRandNLivrare;
    QString NrRandFluturi;
    bool AvizPersonalizat = false;
    bool NirPersonalizat = false;
    // "Reture"
    bool ReturPrecizat = false;
    int ReturFurn = 0; // the selected optReturFurn option, 0 or 1
    QString HeightRowRetur;
    // "Fonturi"
    FonturiLucru Fonturi;
    // "Denumire coloane"
    QString DenColoana4;
    QString DenColoana5;
};

// The entries the dialog shows for the held settings when it loads.
Intrari IntrariDinSetari();

// The link kind the held TipFirma selects when the dialog loads: 0 selects
// optBD(0) and hides the frame of the two ticks, 1 selects optBD(1); any other
// held kind selects optBD(0) and leaves the frame shown (-1).
int OptiuneLegatura(int tipFirma);

// Checks every entry in the order OK meets them; the message of the first refused
// one, or empty text when all pass. Besides the ranges: a link to other programs
// with neither database ticked (no link kind can hold it), and a line break in a
// path or column-name box that would be written (the message names the box).
QString Verifica(const Intrari &in);

// OK: checks every entry; when one is refused returns its message and changes
// nothing. Otherwise writes every key to `fisierSetari` (one write of the whole
// file) and, when the file was written, takes the entries into the held settings.
// Returns empty text on success, else the message to show.
QString Salveaza(const Intrari &in, const QString &fisierSetari);

} // namespace Optiuni
