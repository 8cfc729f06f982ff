#pragma once
// The frame of the four grid report windows: daily collections and payments
// (frmIncasari), the monthly sheet (frmFisa), the monthly summaries (frmTotal) and the
// inventory count list (frmInventar).
//
// Each of them shows its report in one grid under a band of commands along the top.
// The frame makes the band and its four commands at their places for the window's
// kind ("Preview", "Tiparire", the spreadsheet export, the close command), runs them,
// and places the grid (and the close command, kept at the band's right end) whenever
// the window is resized. The window adds its own controls to `Banda`, fills the grid
// and keeps its report date.
//
// How a window uses it:
//
//   Grid = new ::Grid(this);
//   Cadru = new CadruRaport(*this, *Grid, CadruRaport::Fel::Total);
//   Cadru->DataRaport = [this] { return DataRaport; };   // names the export
//   auto *cmdOK = new QPushButton(QStringLiteral("OK"), Cadru->Banda);  // own controls
//   Cadru->cmdClose->setText(...);  // frmIncasari and frmTotal set it by mode
//
// frmIncasari also hands its bottom band (`picJos`, placed along the bottom edge).
// frmInventar replaces the export with its own (`ExportPropriu`), and prints through the
// printer dialog. Closing goes through the window's close(), so the window's own
// closeEvent (a question, say) decides.
//
// Every place and size is in twips (Masuri.h), as the windows were laid out.
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class Grid;
class QPushButton;
class QWidget;

// The export's proposed name for a report date: the day of the month without a
// leading zero, the month's name and the four-digit year, with nothing between them
// ("13Decembrie2006"; a month report names its first day: "1Decembrie2006").
QString NumeExportRaport(const QDate &data);

class CadruRaport : public QObject {
    Q_OBJECT
public:
    enum class Fel { Incasari, Fisa, Total, Inventar };

    // What differs from window to window.
    struct Masuri {
        const char *NumeBanda;     // picSus, Picture1, Picture2
        int InaltimeBanda;         // twips
        // left, top, width, height of the three fixed commands (twips)
        int Preview[4], Tiparire[4], Export[4];
        int SusClose, LatimeClose, InaltimeClose;
        const char *TextExport;
        const char *TextClose;     // empty: set by the window
        // Grid top and the twips left below it: top = InaltimeBanda and height = scale
        // height - band - bottom band - 100 when SusGrid is 0; else top = SusGrid and
        // height = scale height - RezervaGrid.
        int SusGrid, RezervaGrid;
        // Page setup: margins 1..4 in centimetres (left, right, top, bottom); a
        // negative margin is left as the grid holds it.
        double Margini[4];
        bool TiparireCuAlegere;    // "Tiparire" asks for the printer first
    };
    static const Masuri &MasuriFel(Fel fel);

    // Makes the band (objectName by kind) and its commands in `fereastra` and places
    // them; watches the window's resizes. `picJos`: a bottom band, or nullptr.
    CadruRaport(QWidget &fereastra, ::Grid &grid, Fel fel, QWidget *picJos = nullptr);

    Fel Tip() const { return m_fel; }
    QWidget *Banda;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    QWidget *picJos;
    static constexpr int InaltimeJos = 400; // twips, frmIncasari's bottom band

    // The report date that names the export (invalid: today).
    std::function<QDate()> DataRaport;
    // An export of the window's own in place of the grid's (frmInventar).
    std::function<void()> ExportPropriu;
    // Called before every print and preview (the collections write their typed
    // amounts as their totals are written).
    std::function<void()> InainteDeTiparire;

    // The commands, also callable by the window.
    void SetarePagina();
    void Tipareste();
    void Previzualizeaza();
    void Exporta();
    // Places the bands, the grid and the close command for the window's size; a place
    // that the size makes impossible is skipped and the control stays where it was.
    void Aseaza();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget &m_fereastra;
    ::Grid &m_grid;
    Fel m_fel;
    const Masuri &m_m;
};
