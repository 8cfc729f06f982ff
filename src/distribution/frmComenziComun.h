#pragma once
// What the two standing-order windows (frmComenzi for the clients, frmComandFurn for
// the suppliers) share: their grid's style and quantity columns, the reading of the
// typed quantities before a save, their error messages, the page setup and the print
// lines of their grids, printing and previewing, the one-page print command and the
// folder and name their spreadsheet export proposes. The distribution sheet prints
// with the same page setup and print lines.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class DbEroare;
class Grid;
class QWidget;

namespace ComenziComune {

// The most a quantity cell holds: five digits.
constexpr qint64 CantitateMaxima = 99999;

// A stored quantity as its cell shows it: empty for none or 0.
QString TextCantitate(const QVariant &v);

// The grid's look: font size 10 and the common grid style.
void StilGrid(Grid &g);

// Quantity column `c`: a whole number of 0 to 99999, shown "###,###" (a letter, a
// decimal comma, a minus or a sixth figure is told as typed, naming the cell, and kept
// for correction), right-aligned, open to typing. Enter takes the clerk down the column.
void ColoanaCantitate(Grid &g, int c);

// Reads the quantities of rows `primulRand`..`ultimulRand` and columns
// `primaColoana`..`ultimaColoana`, row by row, before anything is written: each a
// whole number 0..CantitateMaxima (SumaTastata::IntregSauSpune, the box named by the
// column's heading in row 0 and ", randul " and the row). On the first refusal its
// cell becomes the current one and the answer is false.
bool CitesteCantitati(Grid &g, int primulRand, int ultimulRand, int primaColoana, int ultimaColoana,
                      std::vector<qint64> &cantitati);

// A database error: number, description and source, separated by blanks.
void ArataEroare(const DbEroare &e);
// A failed save: "Eroare in " and the procedure, ": ", the number and the description.
void ArataEroareSalvare(const QString &procedura, const DbEroare &e);

// The grid's redrawing turned back on, and the grid redrawn, when the scope ends.
class RedesenareLaSfarsit {
public:
    explicit RedesenareLaSfarsit(Grid &g) : m_g(g) {}
    ~RedesenareLaSfarsit();
    RedesenareLaSfarsit(const RedesenareLaSfarsit &) = delete;
    RedesenareLaSfarsit &operator=(const RedesenareLaSfarsit &) = delete;

private:
    Grid &m_g;
};

// The window's layout: the top band `inaltimeSus` high, the bottom band `inaltimeJos`
// high, the grid between them with a small margin, the exit button at the top band's
// right end but never over the export button.
void Aseaza(QWidget &fereastra, int inaltimeSus, int inaltimeJos, QWidget *picSus, QWidget *picJos, QWidget *grid,
            QWidget *cmdClose, const QWidget *cmdExport, const QWidget *cmdPrint);

// The export's default folder; Functii::ExportExcel puts it under the home folder.
inline const QString DosarExport = QStringLiteral("C:\\DocZarna\\Comenzi\\");

// The export's proposed file name for a day: the day of the month without a leading
// zero, "_", the month's name, "_" and the four-digit year ("5_Martie_2026").
QString NumeExport(const QDate &zi);
// The export of a grid under that name (`zi` null: today).
void Exporta(Grid &g, const QDate &zi = {});

// Page setup before printing: rows 1..`randuriTitlu` repeated at the top of every
// page, A4, landscape or portrait, margins in centimetres left 0.5, right 0.5, top
// 1.5, bottom 0.5, header 0.5.
void PregatestePagina(Grid &g, int randuriTitlu, bool peisaj);

// The print lines over columns 2 to the last. The title block (rows 1..`ultimulTitlu`)
// gets a thick frame and, between its columns, thick lines (`coloaneTitluGroase`) or
// thin lines between all its cells; the rows below it, when there are any, thick
// lines left, right and at the bottom and thin lines between all their cells.
// `deseneaza` false removes every one of these lines again.
void ChenareTiparire(Grid &g, int ultimulTitlu, bool coloaneTitluGroase, bool deseneaza);

// "Tiparire" and "Preview": the print lines (ChenareTiparire) drawn for the job only,
// the page set up (PregatestePagina), then the grid printed or previewed at 100%.
void Tipareste(Grid &g, int ultimulTitlu, bool coloaneTitluGroase, bool peisaj, bool previzualizare);

// "Pagina": asks "Scrieti numarul paginii pe care vreti sa o tipariti:" and prints that
// page after `pregatestePagina`. The answer counts by its numeric value rounded to a
// whole number; 0, an empty answer, Cancel, a text that is no number and a number
// outside 1..255 print nothing. Returns the page printed, 0 when none.
int TiparestePagina(Grid &g, const std::function<void()> &pregatestePagina);

// The closing question of an order window: unsaved, it asks "Doriti sa salvati datele ?";
// Yes saves (a failed save keeps the window open with the grid as typed), Cancel
// keeps it open. Answers whether the window may close.
bool PoateInchide(bool salvat, const std::function<bool()> &salveaza);

} // namespace ComenziComune
