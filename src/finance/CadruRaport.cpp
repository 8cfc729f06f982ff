/*
 * Puts a band of preview, print, export and close buttons over a report window's grid and lays the
 * window out. The Fel given picks a fixed table of measures in twips, which the constructor uses
 * for the buttons and Aseaza for the grid, again at each resize or show of the window through the
 * event filter. Printing and previewing first run the window's hook, if set, and then set the
 * page; exporting hands over to the window's own routine when there is one.
 */
#include "finance/CadruRaport.h"

#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QEvent>
#include <QPushButton>
#include <QWidget>

QString NumeExportRaport(const QDate &data)
{
    // An invalid date, as Exporta passes when DataRaport is not set, becomes today. The day is not
    // padded and NumeLuna is indexed from 0, so 5 March 2024 gives "5", NumeLuna[2] and "2024".
    const QDate d = data.isValid() ? data : QDate::currentDate();
    return QString::number(d.day()) + Globale::NumeLuna[size_t(d.month() - 1)]
           + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// The export's default folder; Functii::ExportExcel puts it under the home folder.
const QString kDosarExport = QStringLiteral("C:\\");

void Plaseaza(QWidget *w, const int (&loc)[4])
{
    PlaseazaTwips(w, loc[0], loc[1], loc[2], loc[3]);
}

} // namespace

const CadruRaport::Masuri &CadruRaport::MasuriFel(Fel fel)
{
    // A SusGrid of 0, as here, makes Aseaza put the grid right under the band; a margin of -1
    // makes SetarePagina leave the grid's own value.
    static const Masuri incasari = {"picSus", 795, {5940, 120, 975, 315}, {6990, 120, 855, 315},
                                    {7920, 90, 1185, 375}, 60, 2235, 435, " Excel", "",
                                    0, 0, {1.0, 0.5, 2.5, -1}, false};
    static const Masuri fisa = {"picSus", 825, {6150, 60, 1125, 315}, {7260, 60, 945, 315},
                                {10080, 30, 1185, 375}, 60, 1455, 315, "Export Excel", "Iesire din Fisa ",
                                825, 1000, {1.0, 0.5, 2.5, -1}, false};
    static const Masuri total = {"Picture1", 495, {5160, 60, 1095, 315}, {6330, 60, 855, 315},
                                 {7650, 30, 1185, 375}, 60, 1725, 315, " Excel", "",
                                 480, 1000, {1.0, 0.5, 2.0, -1}, false};
    static const Masuri inventar = {"Picture2", 495, {7080, 60, 975, 345}, {8040, 60, 885, 345},
                                    {9420, 30, 1185, 375}, 60, 2055, 315, "Export Excel", "Iesire din Inventar",
                                    480, 1000, {2.0, 1.0, 0.5, 1.0}, true};
    switch (fel) {
    case Fel::Incasari: return incasari;
    case Fel::Fisa: return fisa;
    case Fel::Total: return total;
    case Fel::Inventar: break;
    }
    return inventar;
}

CadruRaport::CadruRaport(QWidget &fereastra, ::Grid &grid, Fel fel, QWidget *jos)
    : QObject(&fereastra), picJos(jos), m_fereastra(fereastra), m_grid(grid), m_fel(fel), m_m(MasuriFel(fel))
{
    setObjectName(QStringLiteral("CadruRaport"));
    Banda = new QWidget(&fereastra);
    Banda->setObjectName(QString::fromLatin1(m_m.NumeBanda));
    Banda->setGeometry(0, 0, fereastra.width(), TwipsLaPixeli(m_m.InaltimeBanda));

    cmdPrintPreview = Buton(Banda, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"));
    Plaseaza(cmdPrintPreview, m_m.Preview);
    cmdPrint = Buton(Banda, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    Plaseaza(cmdPrint, m_m.Tiparire);
    cmdExport = Buton(Banda, QStringLiteral("cmdExport"), QString::fromLatin1(m_m.TextExport));
    Plaseaza(cmdExport, m_m.Export);
    cmdClose = Buton(Banda, QStringLiteral("cmdClose"), QString::fromLatin1(m_m.TextClose));
    cmdClose->setGeometry(0, TwipsLaPixeli(m_m.SusClose), TwipsLaPixeli(m_m.LatimeClose), TwipsLaPixeli(m_m.InaltimeClose));

    if (picJos) {
        picJos->setParent(&fereastra);
        if (picJos->objectName().isEmpty()) picJos->setObjectName(QStringLiteral("picJos"));
    }

    // The hooks are looked up at the click, so InainteDeTiparire, ExportPropriu and DataRaport can
    // be set after construction.
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { Previzualizeaza(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Tipareste(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { Exporta(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { m_fereastra.close(); });

    fereastra.installEventFilter(this);
    Aseaza();
}

void CadruRaport::SetarePagina()
{
    SetarePaginaGrid &p = m_grid.Pagina();
    p.Hartie = 9;     // A4
    p.Orientare = 1;  // portrait
    // A report is read across: every column on the sheet's width.
    p.LaLatimePaginii = true;
    // SetMargine numbers the sides from 1. For Fel::Fisa sides 1 to 3 get 1.0, 0.5 and 2.5, and
    // side 4 keeps what it had.
    for (int i = 0; i < 4; ++i)
        if (m_m.Margini[i] >= 0) p.SetMargine(i + 1, m_m.Margini[i]);
}

void CadruRaport::Tipareste()
{
    // The hook runs before SetarePagina, so paper, orientation and margins it sets are overwritten
    // wherever the table has a value.
    if (InainteDeTiparire) InainteDeTiparire();
    SetarePagina();
    if (m_m.TiparireCuAlegere)
        m_grid.TiparesteCuAlegere();
    else
        m_grid.Tipareste();
}

void CadruRaport::Previzualizeaza()
{
    if (InainteDeTiparire) InainteDeTiparire();
    SetarePagina();
    m_grid.Previzualizeaza(100);
}

void CadruRaport::Exporta()
{
    if (ExportPropriu) {
        ExportPropriu();
        return;
    }
    Functii().ExportExcel(m_grid, kDosarExport, NumeExportRaport(DataRaport ? DataRaport() : QDate()));
}

void CadruRaport::Aseaza()
{
    // Twips of the window's inner size, so that every place is reckoned as laid out.
    const int latime = PixeliLaTwips(m_fereastra.width());
    const int inaltime = PixeliLaTwips(m_fereastra.height());
    Banda->setGeometry(0, 0, m_fereastra.width(), TwipsLaPixeli(m_m.InaltimeBanda));
    if (picJos) picJos->setGeometry(0, TwipsLaPixeli(inaltime - InaltimeJos), m_fereastra.width(), TwipsLaPixeli(InaltimeJos));

    int sus = m_m.InaltimeBanda, inaltimeGrid = 0;
    if (m_m.SusGrid == 0) {
        inaltimeGrid = inaltime - m_m.InaltimeBanda - (picJos ? InaltimeJos : 0) - 100;
    } else {
        // The reserve is taken from the window's full height, not from what is left under sus: for
        // Fel::Fisa in a window 9000 twips high the grid starts at 825, is 8000 high and ends at
        // 8825, leaving 175 below.
        sus = m_m.SusGrid;
        inaltimeGrid = inaltime - m_m.RezervaGrid;
    }
    // In a window too small for the grid one of the sizes turns negative, and the grid then keeps
    // its last place.
    const int latimeGrid = latime - 100;
    if (latimeGrid >= 0 && inaltimeGrid >= 0)
        m_grid.setGeometry(0, TwipsLaPixeli(sus), TwipsLaPixeli(latimeGrid), TwipsLaPixeli(inaltimeGrid));

    // Close follows the right edge, 100 twips in from it; the x of 0 given by the constructor only
    // holds until this runs.
    const int stanga = latime - PixeliLaTwips(cmdClose->width()) - 100;
    if (stanga >= 0) cmdClose->move(TwipsLaPixeli(stanga), cmdClose->y());
}

bool CadruRaport::eventFilter(QObject *o, QEvent *e)
{
    // The filter runs before the window's own handler, but the new size is already in force, so
    // Aseaza measures correctly. The base result, false, lets the event go on to the window.
    if (o == &m_fereastra && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) Aseaza();
    return QObject::eventFilter(o, e);
}
