#pragma once
// The grid control of the working windows: a sheet of cells with a fixed heading
// row 0 and a fixed row-number column 0, in the manner of a small spreadsheet.
//
// Why a widget of its own (a QAbstractScrollArea that draws its cells) rather than a
// QTableView over a model: the windows need rows and columns frozen beyond the fixed
// ones, merged ranges that show the text of whichever cell holds it, borders per cell
// edge, and a cell or row that may refuse to be left (a handler sets `anuleaza`).
// QTableView offers none of the freezing or the refusal (it would take overlaid views
// and a selection model that second-guesses every move), and its printing would have
// to be drawn by hand anyway. Here one cell painter serves the screen, the printed
// page and the picture of the grid, and every move of the active cell passes through
// one place that can ask the window first.
//
// Coordinates are (row, column), counted from 0; row 0 and column 0 are the fixed
// ones. Every read outside the grid gives an empty text or 0 and every write outside
// it is ignored: no operation of the grid fails on a bad index.
//
// Changes made by code and changes made by the user:
// - the user's typing, ticking, picking from a list, Delete and paste raise
//   CelulaSchimbata and ContinutSchimbat, then DupaEditare, for every cell whose text
//   they changed;
// - a write from code (SetText and the like) raises CelulaSchimbata and
//   ContinutSchimbat as well, so a window learns of it like of an edit; bulk writes
//   (rows added, inserted, removed, ranges cleared) raise ContinutSchimbat once;
// - but while the grid is being filled (an UmplereGrid guard is held, or drawing is
//   off through SetRedesenare(false)) code writes raise nothing. Loads switch the
//   drawing off anyway, so a load never counts as an edit.
//
// Moving the active cell:
// - the user's moves (mouse, keys) first raise ParasesteCelula and, when the row
//   changes, ParasesteRand; either may refuse, and the cell stays. After the move,
//   RandIntrat when the row changed;
// - SetCelulaCurenta from code cannot be refused and raises only RandIntrat (when
//   the row changes), so the window's "row entered" steps run as for the user.
// - Enter (Shift+Enter) goes on to the next (previous) cell of the row, and past the
//   row's end to the next row, that takes typing: read-only and tick cells are passed
//   over, so what is typed next is never refused; where none follows, it moves as Tab
//   does. SetEnterInJos makes it go down the column instead. Where Enter finds no
//   further cell at all (the column's or the grid's last one) it stays, and the next
//   character typed is answered with a message instead of replacing the value typed
//   last; a click or an arrow key chooses a cell to retype.
// - Shift, Ctrl, Alt and the lock keys pressed alone change nothing: an open edit goes
//   on with the next key.
#include "platform/FoaieCalcul.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class Grid;

// A text the grid shows as an amount or a quantity (a column widens to the widest);
// a date or an issue number is not one.
bool EsteNumarAfisat(QStringView text);
class QPainter;
class QLineEdit;
class QComboBox;
class QDateEdit;

// Page setup of a printout. Paper and orientation use the codes the program has
// always used: paper 9 = A4 (8 A3, 11 A5, 1 Letter, 5 Legal), orientation 1 portrait
// and 2 landscape. Margins are in centimetres; margin 1 to 6 are, in this order,
// left, right, top, bottom, header and footer.
struct SetarePaginaGrid {
    int Hartie = 9;
    int Orientare = 1;
    double MargineStanga = 1.0;
    double MargineDreapta = 1.0;
    double MargineSus = 1.5;
    double MargineJos = 1.5;
    double MargineAntet = 0.5;  // distance of the header text from the paper's top edge
    double MargineSubsol = 0.5; // kept for the page setup; nothing is printed in the footer
    int RanduriTitlu = 0;       // rows 1..n repeated at the top of every page
    int PrimulRandTitlu = 1;    // of those, the ones from this row on repeat on later pages
                                // (a heading above the column captions prints once)
    // Columns whose texts wrap on paper at their words, each printed row as tall as its
    // lines need (the screen keeps one line): names print whole.
    QList<int> ColoaneIncadrate;
    QString Antet;              // header text printed on every page
    // A document of one page's width: when its shown columns are wider than the page,
    // the whole grid (type, widths and heights) prints scaled down to the page's width,
    // so that no column goes onto a sheet of its own.
    bool LaLatimePaginii = false;

    // Margin by its number 1..6 (see above); others are ignored / read 0.
    void SetMargine(int numar, double cm);
    double Margine(int numar) const;
};

// A rectangle of cells, for the operations that work on ranges. Made by
// Grid::Domeniu; coordinates are put in order and cut to the grid, and an empty
// range (nothing left after cutting) makes every operation a no-op.
class DomeniuGrid {
public:
    DomeniuGrid(Grid &g, int r1, int c1, int r2, int c2);
    bool Gol() const { return m_r2 < m_r1 || m_c2 < m_c1; }
    int PrimulRand() const { return m_r1; }
    int PrimaColoana() const { return m_c1; }
    int UltimulRand() const { return m_r2; }
    int UltimaColoana() const { return m_c2; }

    DomeniuGrid &Uneste();              // one merged cell (merges it overlaps are undone)
    DomeniuGrid &Desparte();            // undoes the merges that overlap it
    DomeniuGrid &Blocheaza(bool blocat = true);
    DomeniuGrid &Goleste();             // texts, tags, colours, fonts, locks, borders and merges inside
    DomeniuGrid &GolesteText();         // texts only
    DomeniuGrid &SetCuloareFundal(const QColor &c);   // invalid colour = back to the default
    DomeniuGrid &SetCuloareText(const QColor &c);
    DomeniuGrid &SetAldin(bool aldin);
    DomeniuGrid &SetMarimeFont(double puncte);       // 0 = the grid's default
    DomeniuGrid &SetAliniere(int aliniere);           // Grid::Aliniere code, -1 = the column's
    DomeniuGrid &SetIncadrare(bool incadrare);        // wrap long texts over several lines
    // Border of the range: margine is Grid::Margine (0 left, 1 right, 2 top, 3 bottom,
    // 4 lines between columns, 5 lines between rows), stil Grid::StilLinie. The outer
    // edges go on the first and last rows and columns of the range that are shown.
    DomeniuGrid &SetMargine(int margine, int stil);
    DomeniuGrid &StergeRanduri();                    // removes rows r1..r2 (whole rows)

private:
    Grid &m_g;
    int m_r1, m_c1, m_r2, m_c2;
};

// Fills the grid from code without raising change notifications while it lives.
class UmplereGrid {
public:
    explicit UmplereGrid(Grid &g);
    ~UmplereGrid();
    UmplereGrid(const UmplereGrid &) = delete;
    UmplereGrid &operator=(const UmplereGrid &) = delete;

private:
    Grid &m_g;
};

// While it lives, the cells of rows `primulRand` on shown in `culoare` (a window's
// highlight of its current row) show white, so that a print or a preview made
// meanwhile carries no highlight; they take the colour back when it ends.
class FaraEvidentiere {
public:
    FaraEvidentiere(Grid &g, const QColor &culoare, int primulRand = 1);
    ~FaraEvidentiere();
    FaraEvidentiere(const FaraEvidentiere &) = delete;
    FaraEvidentiere &operator=(const FaraEvidentiere &) = delete;

private:
    Grid &m_g;
    QColor m_culoare;
    std::vector<std::pair<int, int>> m_celule;
};

class Grid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Cell kinds of a column.
    enum TipCelula { TipText = 0, TipLista = 1, TipBifa = 2, TipData = 3 };
    // Border edges and line styles.
    enum Margine { Stanga = 0, Dreapta = 1, Sus = 2, Jos = 3, InteriorVertical = 4, InteriorOrizontal = 5 };
    enum StilLinie { FaraLinie = 0, LinieSubtire = 1, LinieGroasa = 2 };
    // Alignment codes: horizontal * 4 + vertical, horizontal 0 general (text left,
    // numbers right), 1 left, 2 centre, 3 right; vertical 0 general (centre), 1 top,
    // 2 centre, 3 bottom. So 10 is centred both ways and 14 right and centred.
    enum Aliniere {
        AliniereGenerala = 0,
        StangaSus = 5, StangaCentru = 6, StangaJos = 7,
        CentruSus = 9, CentruCentru = 10, CentruJos = 11,
        DreaptaSus = 13, DreaptaCentru = 14, DreaptaJos = 15,
    };
    // Key codes passed to TastaApasata: the codes the program has always used.
    enum CodTasta { TastaEnter = 13, TastaEscape = 27, TastaDelete = 46, TastaF2 = 113, TastaF3 = 114 };

    struct Selectie {
        int PrimulRand = 0, PrimaColoana = 0, UltimulRand = 0, UltimaColoana = 0;
        bool operator==(const Selectie &) const = default;
    };

    // The five colours of the shared look (see AplicaStilComun).
    struct Culori {
        QColor Fix;          // fixed row and column
        QColor FixActiv;     // the fixed cells beside the selection
        QColor Chenar;       // frame around the grid and lines of the fixed cells
        QColor FundalGol;    // the area beyond the last row and column
        QColor Selectie;     // selected cells
        QColor Linii;        // lines between cells
        QColor TextFix;      // text of the fixed cells
    };

    explicit Grid(QWidget *parinte = nullptr);
    ~Grid() override;

    // --- Size ---------------------------------------------------------------------
    int Randuri() const { return m_randuri; }
    int Coloane() const { return m_coloane; }
    void SetRanduri(int n);   // at least 1; rows beyond n are dropped
    void SetColoane(int n);   // at least 1
    // Appends a row from one text whose tab-separated fields fill columns 1, 2, ...;
    // fields beyond the last column are dropped. Returns the new row's number.
    int AdaugaRand(const QString &textCuTaburi = {});
    // The same from the fields themselves (field i fills column i + 1), without a
    // text to split: for a load that adds many rows.
    int AdaugaRandCampuri(QStringList campuri);
    // A field of a row added from its fields: a text, or a whole number that the cell
    // holds as a number (its text is the number's digits, as SetNumar writes it).
    struct Camp {
        Camp() = default;
        Camp(QString text) : Text(std::move(text)) {}
        static Camp Numar(qint64 n)
        {
            Camp c;
            c.Valoare = n;
            c.EsteNumar = true;
            return c;
        }
        QString Text;
        qint64 Valoare = 0;
        bool EsteNumar = false;
    };
    int AdaugaRandValori(std::vector<Camp> campuri);
    // Room for `n` rows in all, so that a load adding many rows does not move the
    // cells as it grows. Changes nothing that shows.
    void RezervaRanduri(int n);
    void InsereazaRanduri(int inainteDe, int cate = 1);
    // Inserts as many empty rows as the selection spans, before its first row
    // (never above row 1).
    void InsereazaRanduriLaSelectie();
    void StergeRanduri(int primul, int cate = 1);
    DomeniuGrid Domeniu(int r1, int c1, int r2, int c2) { return DomeniuGrid(*this, r1, c1, r2, c2); }

    // --- Cells --------------------------------------------------------------------
    QString Text(int r, int c) const;
    void SetText(int r, int c, const QString &text);
    // A whole number: the same as SetText with its digits (what reads back, shows,
    // prints and copies), held as a number so that a load of many figures
    // formats and measures each figure only where it is needed.
    void SetNumar(int r, int c, qint64 numar);
    // The numeric value of the text (the program's rule: "12.50  " is 12.5; an empty
    // or non-numeric text is 0) and the whole number nearest to it, half to even.
    double Valoare(int r, int c) const;
    int ValoareIntreaga(int r, int c) const;
    // The text as the grid shows it (display format of the column applied; a merged
    // range shows the first text found in it, row by row from its first cell).
    QString TextAfisat(int r, int c) const;
    // The raw text a cell shows: for the first cell of a merged range the first
    // non-empty text of the range, for its other cells nothing, else its own text.
    QString TextVizibil(int r, int c) const;
    QString Tag(int r, int c) const;
    void SetTag(int r, int c, const QString &tag);
    double ValoareTag(int r, int c) const;
    QColor CuloareFundal(int r, int c) const;  // the colour shown (default white)
    void SetCuloareFundal(int r, int c, const QColor &culoare);
    QColor CuloareText(int r, int c) const;
    void SetCuloareText(int r, int c, const QColor &culoare);
    double MarimeFont(int r, int c) const;     // points
    void SetMarimeFont(int r, int c, double puncte);
    bool Incadrare(int r, int c) const;
    bool Aldin(int r, int c) const;
    void SetAldin(int r, int c, bool aldin);
    int AliniereCelula(int r, int c) const;    // the code in force
    void SetAliniere(int r, int c, int aliniere);
    bool EsteBlocata(int r, int c) const;      // the cell, its column or the whole grid
    void BlocheazaCelula(int r, int c, bool blocat = true);
    int StilMargine(int r, int c, int margine) const; // Stanga..Jos of one cell
    // The merged range that holds the cell, or a 1x1 range.
    Selectie DomeniuUnit(int r, int c) const;
    QVector<Selectie> Uniri() const;

    // --- Columns ------------------------------------------------------------------
    int LatimeColoana(int c) const
    {
        if (m_existaLargireAmanata) largesteAmanate();
        return c >= 0 && c < m_coloane ? m_col[size_t(c)].latime : 0;
    }
    void SetLatimeColoana(int c, int pixeli);   // 0 hides the column
    // The width column `c` needs to show in full what rows `randuri` hold in it, as
    // the grid draws them (the cell's font, its margins): a cell that wraps its text
    // needs its longest word, any other its whole text (for a range merged down the
    // column, the text and wrapping of the range); a cell of a range merged across
    // columns is left out; 0 when nothing is to be shown.
    int LatimeNecesara(int c, const QList<int> &randuri) const;
    // Widens every shown column (width > 0) of `coloane` (every column when empty)
    // to LatimeNecesara: widths only grow and hidden columns stay hidden.
    void LargesteColoane(const QList<int> &randuri, const QList<int> &coloane = {});
    // The same for one name column that wraps on paper (SetarePaginaGrid::
    // ColoaneIncadrate): on the screen it widens to show what rows `randuri` hold whole
    // (the grid scrolls sideways), while on paper it keeps the width it had before its
    // first such widening, its names wrapped there; a width set anew (SetLatimeColoana)
    // is the paper's too. Widths only grow.
    void LargestePeEcran(int c, const QList<int> &randuri);
    // A column's width on paper: its width, or the narrower one LargestePeEcran kept.
    int LatimeTiparita(int c) const;
    // The height the cell (or the merged range it is in) needs to show its text in
    // full at its present width (wrapped when it wraps); 0 when it shows nothing.
    int InaltimeNecesara(int r, int c) const;
    // A range merged across columns (the one cell (r, c) is in) that is narrower than
    // its text (its longest word when it wraps) is widened by giving what it lacks to
    // its shown column `coloana`; widths only grow.
    void LargesteDomeniu(int r, int c, int coloana);
    // Numbers are never cut: a shown column (wider than 6 pixels: a narrower one
    // shows no text and is one kept hidden) widens by itself to the
    // widest amount or quantity it shows (not dates), as LatimeNecesara
    // measures it, whenever a text, a font, a format, a merge or the width changes;
    // on the screen and on paper alike. Cells of ranges merged across columns are
    // left to their range.
    // The tooltip shown over the column's cells (a point's full name over its
    // heading, say); empty for none.
    QString IndiciuColoana(int c) const;
    void SetIndiciuColoana(int c, const QString &text);
    int AliniereColoana(int c) const;
    void SetAliniereColoana(int c, int aliniere);
    int LungimeMaxima(int c) const;
    void SetLungimeMaxima(int c, int caractere); // 0 = no limit
    bool DoarCifre(int c) const;
    // A check of the column's typed and pasted texts (an amount column, say): it gives
    // the reason it refuses a text ("nu este un numar", "are mai mult de 2 zecimale"),
    // empty when it takes it; a text it refuses is not taken and the cell keeps what it
    // held; an empty function takes every text. Writes from code are not checked. A
    // typed text it refuses is told at once, in a message naming the cell (NumeCelula)
    // and the reason ("Valoarea "1o" din randul 7 (Ziar), coloana Pret nu este un numar.
    // Corectati-o (Esc renunta la ea)."), and stays in the open editor for correction:
    // Enter, Tab, an arrow, a click elsewhere in the window, a shortcut or the closing
    // do not leave it (Escape gives the cell its text back); a pasted one is named in
    // the paste's message. A typed text longer than the column's typing limit is refused
    // too ("are mai mult de 10 caractere"), never cut: the editor of a checked column
    // takes every key. A whole-number column (SetDoarCifre) refuses the same way.
    using VerificareIntrare = std::function<QString(const QString &text)>;
    void SetVerificare(int c, VerificareIntrare verificare);
    bool AreVerificare(int c) const;
    // How that message names a cell: the window's words for its row and column
    // ("randul 9 (Chiosc Nord), coloana Numerar"); by default the row's number and the
    // column's heading in row 0 (its number when that is empty).
    using NumeCelula = std::function<QString(int r, int c)>;
    void SetNumeCelula(NumeCelula nume) { m_numeCelula = std::move(nume); }
    // The usual words: the row's number and what column `coloanaNume` shows on it (its
    // partner, its publication), the column's heading in row `randTitluri`.
    void SetNumeCelula(int randTitluri, int coloanaNume);
    QString DenumireCelula(int r, int c) const;
    // A window's rule for cells that take no change now, though not locked (a line an
    // invoice or a return holds, say): asked as the user starts to change a cell (a
    // typed character, Delete, a paste, a double click, F4), it gives the reason, which
    // is told at once while the cell keeps its text; empty lets the change go on.
    // Moving about and writes from code do not ask it.
    using RefuzModificare = std::function<QString(int r, int c)>;
    void SetRefuzModificare(RefuzModificare refuz) { m_refuzModificare = std::move(refuz); }
    // A whole-number column (quantities, percents): what is typed or pasted is digits
    // with, when `cuMinus`, a leading minus, within the figures of the column's typing
    // limit (5 figures: 0 to 99999, or from -9999 with the minus).
    // Any other text ("3o", "3,5", "123456") is refused as a column's check refuses it,
    // "nu este un numar intreg" or "trebuie sa fie intre 0 si 99999": every key typed
    // reaches the editor, and nothing typed is dropped, cut or read as its leading figures.
    void SetDoarCifre(int c, bool doarCifre, bool cuMinus = true);
    TipCelula Tip(int c) const;
    void SetTip(int c, TipCelula tip);
    // The first row whose cells of a tick column show their box (on the screen and on
    // paper): the rows above it are titles, where a box would mean nothing. 1 by default.
    void SetPrimulRandBifa(int r) { m_primulRandBifa = qMax(1, r); }
    // Display format of the column's numbers, e.g. "###,###" (thousands grouped, 0
    // shown as an empty cell) or "0.00". Texts that are not numbers show as they are.
    QString Format(int c) const;
    void SetFormat(int c, const QString &format);
    bool ColoanaBlocata(int c) const;
    void BlocheazaColoana(int c, bool blocat = true);
    // The drop-down list of a list column: items with item data.
    void GolesteLista(int c);
    void AdaugaInLista(int c, const QString &text, const QVariant &date = {});
    QStringList ElementeLista(int c) const;
    QVariant DateElementLista(int c, int index) const;
    int CautaInLista(int c, const QString &text) const; // -1 when absent (exact text)

    // --- Rows ---------------------------------------------------------------------
    int InaltimeRand(int r) const;
    void SetInaltimeRand(int r, int pixeli);     // 0 hides the row
    int InaltimeImplicita() const { return m_inaltimeImplicita; }
    void SetInaltimeImplicita(int pixeli);

    // --- Look ---------------------------------------------------------------------
    QFont FontImplicit() const { return m_font; }
    void SetFontImplicit(const QFont &font);
    // The look shared by the program's grids: fixed row and column in RGB(90,158,214),
    // the fixed cells beside the selection in RGB(110,180,230), the frame in
    // RGB(90,158,214), the empty area in RGB(231,235,247) and the selection in
    // RGB(148,190,231).
    void AplicaStilComun();
    const Culori &CuloriGrid() const { return m_culori; }
    void SetCuloareLinii(const QColor &c);
    void SetNumerotareRanduri(bool da);          // row numbers in column 0 (on by default)
    void SetDoarCitire(bool da);                 // nothing can be typed anywhere
    bool DoarCitire() const { return m_doarCitire; }
    int RanduriInghetate() const { return m_randuriInghetate; }
    int ColoaneInghetate() const { return m_coloaneInghetate; }
    // Rows and columns that stay in view while the rest scrolls, counted with the
    // fixed row 0 and column 0 (1 = only the fixed ones).
    void SetRanduriInghetate(int n);
    void SetColoaneInghetate(int n);

    // --- Active cell and selection -------------------------------------------------
    int RandActiv() const { return m_r; }
    int ColoanaActiva() const { return m_c; }
    // Makes (r, c) the active cell from code: cannot be refused, raises RandIntrat
    // only when the row changes. Out-of-grid cells are ignored.
    void SetCelulaCurenta(int r, int c);
    Selectie SelectieCurenta() const;
    // Selects a range; the active cell becomes its first cell (as SetCelulaCurenta).
    void SelecteazaDomeniu(int r1, int c1, int r2, int c2);

    // --- Clipboard ----------------------------------------------------------------
    QString TextSelectie() const;   // the selection as tab- and line-separated text
    void Copiaza();                 // to the clipboard
    // Pastes the clipboard (or a text) from the selection's first cell. What falls
    // outside the grid is dropped and locked cells are left unchanged. A value the
    // cell does not take (text into a digits-only column, a date that does not read as
    // a date, a text longer than the column's typing limit: nothing is cut) leaves its
    // cell unchanged and is named in one message after the paste. Returns the cells
    // written.
    int Lipeste();
    int LipesteText(const QString &text);

    // --- Drawing ------------------------------------------------------------------
    void SetRedesenare(bool da);    // off while the grid is built; on again repaints
    bool Redesenare() const { return m_redesenare; }
    void Redeseneaza();
    bool InUmplere() const { return m_umplere > 0 || !m_redesenare; }

    // --- Change marks ---------------------------------------------------------------
    // A mark of the cells' texts and tags as they are now, for a window that keeps its
    // own copy of the sheet and refreshes only what changed since: every write counts
    // (from code or by the user, also while the grid is filled).
    quint64 Semn() const { return m_ceas; }
    // Rows or columns were added, inserted, removed or cut since the mark: every
    // cell is to be taken as changed.
    bool StructuraSchimbataDupa(quint64 semn) const { return m_ceasStructura > semn; }
    // The rows holding a cell whose text or tag changed since the mark, in order.
    std::vector<int> RanduriSchimbateDupa(quint64 semn) const;

    // --- Printing and export -------------------------------------------------------
    SetarePaginaGrid &Pagina() { return m_pagina; }
    const SetarePaginaGrid &Pagina() const { return m_pagina; }
    struct PaginaTiparita {
        QVector<int> Randuri;   // grid rows in the order printed (title rows first)
        QVector<int> Coloane;
    };
    // How the grid falls onto pages with the current page setup. The fixed row 0 and
    // column 0, hidden rows and hidden columns are not printed.
    QVector<PaginaTiparita> Paginare() const;
    // The scale the pages print at: 1, or below it when LaLatimePaginii brings wider
    // columns onto the page's width.
    double ScaraTiparire() const;
    // Print through the program's printer (no dialog); one page (numbered from 1);
    // with the printer dialog first; preview at a zoom in percent. False when
    // nothing was printed (no page, cancelled, or no printer).
    bool Tipareste();
    bool TiparestePagina(int numar);
    bool TiparesteCuAlegere();
    bool Previzualizeaza(int zoom = 100);
    // Draws one page (0-based) in units of 1/96 inch, origin at the paper's corner.
    void DeseneazaPagina(QPainter &p, int pagina) const;
    // Writes the whole grid as a workbook (.xlsx).
    FoaieCalcul::Rezultat ExportaFoaieCalcul(const QString &cale) const;

    // --- The user's actions, by code (scripted use and tests) ---------------------
    // Each takes the same path as the user's own action: leaving events and their
    // refusal, locks, input limits and change notifications.
    bool SimuleazaMutare(int r, int c);                  // false when refused
    bool SimuleazaScriere(int r, int c, const QString &text); // move there, then type and commit
    bool SimuleazaAlegere(int r, int c, int index);      // open the list, pick an item
    bool SimuleazaBifare(int r, int c);                  // toggle a tick cell
    void SimuleazaTasta(int cheieQt, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &text = {});
    bool EditareDeschisa() const { return m_editor != nullptr; }

    // --- A command that does not move the active cell --------------------------------
    // Ends the edit of the active cell as leaving the cell would, before a command that
    // does not move it (a button, a menu command, a shortcut, closing the window): an
    // open editor is committed (CelulaSchimbata, DupaEditare) and, when the user changed
    // the cell since it was entered, ParasesteCelula runs with the cell itself as the new
    // one. False when the window refused the value: the command must not run then.
    // The grid calls it by itself before a mouse press anywhere else in its window, a
    // shortcut of its window (a menu's, a button's) and the closing of a window that
    // holds it; when refused, that press, shortcut or closing is swallowed and the
    // focus goes back to the grid.
    bool TerminaEditarea();
    // True while the user's change of the active cell has not been through ParasesteCelula.
    bool EditareNeparasita() const { return m_editareNeparasita; }
    // Enter (Shift+Enter) moves down (up) the same column to the next cell that takes
    // typing, rather than on to the next cell of the row; where there is none it stays,
    // and a character typed next is answered with a message rather than replacing the
    // value typed last (a click or an arrow on the cell lets it be retyped).
    void SetEnterInJos(bool da) { m_enterInJos = da; }
    bool EnterInJos() const { return m_enterInJos; }
    QWidget *Editor() const { return m_editor; }

    // Cell rectangle on the screen (viewport coordinates); empty when not in view.
    QRect DreptunghiCelula(int r, int c) const;
    // The cell under a point of the viewport; false outside the cells.
    bool CelulaLa(const QPoint &p, int &r, int &c) const;

    QSize sizeHint() const override;

signals:
    void ContinutSchimbat();
    void CelulaSchimbata(int r, int c);
    void DupaEditare(int r, int c);
    void RandIntrat(int r);
    void ParasesteCelula(int r, int c, int rNou, int cNou, bool &anuleaza);
    void ParasesteRand(int r, bool &anuleaza);
    // Key codes as CodTasta (F1..F12 112..123, letters and digits their capitals'
    // codes, arrows 37..40); setting `cod` to 0 keeps the grid from acting on it.
    void TastaApasata(int &cod, Qt::KeyboardModifiers mod);
    void ListaSeDeschide(int r, int c);
    void ElementAles(int r, int c, int index, const QVariant &date);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *e) override;

private:
    friend class DomeniuGrid;
    friend class UmplereGrid;

    struct Celula {
        QString text;          // its text, unless it holds a whole number
        qint64 numar = 0;      // the whole number it holds (areNumar): its text is QString::number's
        QString tag;
        QColor fundal;
        QColor scris;
        float marimeFont = 0;
        qint8 aldin = -1;
        qint8 aliniere = -1;
        bool blocat = false;
        bool incadrare = false;
        quint8 margini = 0; // 2 bits per edge: left, right, top, bottom
        bool areNumar = false;
        quint64 schimbare = 0; // the change mark of its last text or tag write
    };
    // What texts measure in a font, and through a column's format (GridDesen.cpp).
    struct MasuriFont;
    struct MasuriFormat;
    struct Coloana {
        int latime = 64;
        int latimeTipar = 0;   // its width on paper when LargestePeEcran widened it; 0: latime
        int aliniere = 0;
        int lungimeMax = 0;
        bool doarCifre = false;
        VerificareIntrare verificare;
        bool cuMinus = true;
        TipCelula tip = TipText;
        QString format;
        bool blocat = false;
        QStringList lista;
        QVariantList dateLista;
        QString indiciu;
        // What its plain cells' texts and numbers measure in the grid's font, through its
        // format and without it (row 0); found at the first measure.
        MasuriFormat *masuri = nullptr;
        MasuriFormat *masuriTitlu = nullptr;
    };
    enum class Zona { Ecran, Tipar };

    Celula *cel(int r, int c);
    const Celula *cel(int r, int c) const;
    // A cell's text whether it holds a text or a number, and the writes of either.
    static bool golita(const Celula &cl) { return !cl.areNumar && cl.text.isEmpty(); }
    static QString textDin(const Celula &cl) { return cl.areNumar ? QString::number(cl.numar) : cl.text; }
    static bool areText(const Celula &cl, const QString &t) { return cl.areNumar ? t == QString::number(cl.numar) : cl.text == t; }
    static void puneText(Celula &cl, QString t) { cl.text = std::move(t); cl.areNumar = false; cl.numar = 0; }
    static void puneNumar(Celula &cl, qint64 n) { cl.text.clear(); cl.areNumar = true; cl.numar = n; }
    bool inGrid(int r, int c) const { return r >= 0 && c >= 0 && r < m_randuri && c < m_coloane; }
    void seteazaTextIntern(int r, int c, const QString &t, bool dinCod);
    void anuntaSchimbareCod();
    void anuntaCelulaCod(int r, int c);
    bool aplicaEditareUtilizator(int r, int c, const QString &text, int indexLista = -1);
    // The value a typed or pasted text gives the column, or nothing when the column
    // refuses it. A pasted text (`lipire`) longer than the typing limit is refused; a
    // typed one is cut to it (the editor stops there), but in a whole-number or checked
    // column, whose editor takes every key, it is refused.
    // `motiv`, when given, takes the reason a column's check or its whole numbers give.
    std::optional<QString> normalizeazaIntrare(int c, const QString &text, bool lipire = false,
                                               QString *motiv = nullptr) const;
    // Why the column refuses a typed text with a message (its check, its whole numbers);
    // empty when it takes the text or refuses it without a word.
    QString motivRefuz(int c, const QString &text) const;
    int indexUnire(int r, int c) const;
    void reconstruiesteUniri() const;
    void setMargineCelula(int r, int c, int margine, int stil);
    void ajusteazaDupaStructura();
    void geometrieMurdara();
    void calculeazaGeometrie() const;
    void actualizeazaDerulare();
    int pozRand(int r) const;   // prefix position (pixels from row 0)
    int pozColoana(int c) const;
    int primulRandDerulat() const;
    int primaColoanaDerulata() const;
    int yRand(int r) const;     // viewport position, frozen or scrolled as the row is
    int xColoana(int c) const;
    bool randInghetat(int r) const { return r < frozenR(); }
    bool coloanaInghetata(int c) const { return c < frozenC(); }
    int frozenR() const { return qBound(1, m_randuriInghetate, m_randuri); }
    int frozenC() const { return qBound(1, m_coloaneInghetate, m_coloane); }
    void asiguraVizibil(int r, int c);
    bool incearcaMutare(int r, int c);
    void mutaCurentCod(int r, int c);
    bool pas(int dr, int dc, bool rasuceste, int &r, int &c) const;
    int primaColoanaVizibila() const;
    int ultimaColoanaVizibila() const;
    bool editabila(int r, int c) const;
    void anuntaEditari(const QVector<QPair<int, int>> &celule);
    QString textEditor() const;
    void deschideEditor(const QString &textInitial, bool rapid, bool deschideLista = false);
    void comiteEditare();
    // The user's commit of the open editor: a text the column's check refuses is told
    // (`spune`) and stays in the editor; false then.
    bool comiteTastat(bool spune = true);
    // The window's reason why cell (r, c) takes no change now (RefuzModificare), told
    // when there is one; true then.
    bool refuzaModificarea(int r, int c);
    void anuleazaEditare();
    void inchideEditor();
    void pozitioneazaEditor();
    void tastaDinEditor(QKeyEvent *e);
    void gestioneazaTasta(QKeyEvent *e);
    void stergeSelectia();
    void comutaBifa(int r, int c);
    bool listaEditorSeDeschide(QWidget *editor);
    void elementEditorAles(int index);
    void marcheazaEditare(const QVector<QPair<int, int>> &celule);
    void actualizeazaPaza();
    bool comandaDinAfara(QObject *o, QEvent *e);
    // Painting
    void deseneazaPanou(QPainter &p, const QRect &clip, bool rInghetat, bool cInghetat) const;
    // A row's height on paper: its own, or what a wrapped column of the page setup needs.
    int inaltimeTiparita(int r) const;
    // `text`, when given, is drawn in place of the cell's own.
    void deseneazaCelula(QPainter &p, const QRect &drept, int r, int c, Zona zona) const;
    void deseneazaMarginiCelula(QPainter &p, const QRect &drept, int r, int c) const;
    QFont fontCelula(int r, int c) const;
    // Widening to the numbers shown (GridDesen.cpp). A plain cell is measured as it is
    // written, from the tables of what its texts and numbers measure. Any other cell
    // waits while the grid is being filled: the cells written are marked, column by column, and
    // measured together when the fill ends or as soon as a width is read (drawn,
    // printed, asked for); anything that would change what a waiting cell measures
    // (its text overwritten, a font, a format, a merge, the rows or columns) has the
    // waiting cells measured first, so the widths come out as if each cell had been
    // measured when it was written.
    void largesteLaNumar(int r, int c);
    // A plain cell (its own text or number in the grid's font, not merged, not wrapped)
    // is measured as it is written, from the shared tables; masoaraSimpla widens its
    // column to it, latimeSimpla is the width its number needs (0 when it shows none).
    bool celulaSimpla(int r, int c, const Celula &cl) const
    {
        return cl.marimeFont <= 0 && cl.aldin < 0 && !cl.incadrare && indexUnire(r, c) < 0;
    }
    int latimeSimpla(int r, int c, const Celula &cl) const;
    void masoaraSimpla(int r, int c, const Celula &cl);
    void uitaMasurileColoanelor();
    void dupaRandAdaugat(int r, bool schimbat);
    static QString formateaza(const QString &text, const QString &format);
    void largesteLaNumere(int r1, int c1, int r2, int c2);
    void masoaraLaNumar(int r, int c);
    void amanaLargirea(int r1, int c1, int r2, int c2);
    bool asteaptaLargirea(int r, int c) const;
    // Before a cell's text is overwritten: a waiting measure of what it shows now is
    // taken first.
    void inainteDeScriere(int r, int c);
    // Measures every waiting cell (const: a width read may call it).
    void largesteAmanate() const;
    // The same for one column's waiting cells only.
    void largesteAmanateColoana(int c);
    // Before a merge is made or undone over `d` (columns as x, rows as y).
    void largesteAmanateUnire(const QRect &d);
    void masoaraColoanaAmanata(int c, int r1, int r2);
    int aliniereEfectiva(int r, int c) const;

    int m_randuri = 1;
    int m_coloane = 1;
    quint64 m_ceas = 0;            // change marks (Semn)
    quint64 m_ceasStructura = 0;   // the mark of the last change of rows or columns
    void marcheaza(Celula *cl) { cl->schimbare = ++m_ceas; }
    std::vector<Celula> m_celule;
    std::vector<Coloana> m_col;
    std::vector<int> m_inaltimi; // -1 = default
    QVector<QRect> m_uniri;      // x = column, y = row
    mutable std::vector<int> m_unireLa;
    mutable bool m_uniriMurdare = true;
    mutable std::vector<int> m_pozR, m_pozC;
    mutable bool m_geomMurdara = true;
    mutable std::vector<int> m_vizibileR, m_vizibileC; // scrollable visible rows/cols
    // Rows of each column whose widening waits (first > last: none).
    std::vector<std::pair<int, int>> m_largireAmanata;
    bool m_existaLargireAmanata = false;
    std::vector<int> m_coloaneAmanate;  // the columns that may have cells waiting
    // What texts measure in each font (GridDesen.cpp): kept for every grid, found here
    // by the cells' pixel size and boldness (emptied when the grid's font changes).
    MasuriFont &masuriFont(int pixeli, bool aldin) const;
    MasuriFont &masuriCelula(int r, int c) const;
    // The width the cell's font gives the text: its longest word when the cell wraps.
    int latimeText(int r, int c, const QString &text) const;
    mutable std::vector<std::pair<quint32, MasuriFont *>> m_masuriFonturi;

    int m_inaltimeImplicita = 18;
    QFont m_font;
    Culori m_culori;
    bool m_numerotare = true;
    int m_primulRandBifa = 1;
    bool m_doarCitire = false;
    int m_randuriInghetate = 1;
    int m_coloaneInghetate = 1;

    int m_r = 0, m_c = 0;          // active cell
    int m_sr = 0, m_sc = 0;        // the other corner of the selection
    bool m_tragere = false;

    bool m_redesenare = true;
    int m_umplere = 0;

    SetarePaginaGrid m_pagina;

    QWidget *m_editor = nullptr;
    int m_er = 0, m_ec = 0;        // the cell being edited
    bool m_editareRapida = false;
    QString m_textInitial;
    bool m_inComitere = false;
    NumeCelula m_numeCelula;
    RefuzModificare m_refuzModificare;
    int m_indexAles = -1;
    bool m_editareNeparasita = false; // the active cell changed by the user, not yet left
    bool m_pazaInstalata = false;     // watching the application's events for a command
    bool m_inTerminare = false;
    bool m_enterInJos = false;
    // Enter found no further cell that takes typing: the next character typed on the
    // cell is told, not taken over the value there, until the active cell is chosen.
    bool m_enterLaCapat = false;
};
