/*
 * Helpers with no state of their own that carry a grid from set-up through reading, printing and
 * export to closing. The grid and every choice that differs between windows, such as the last
 * title row or the save step, come in as arguments. CitesteCantitati only reads and checks, so a
 * caller can finish it before writing anything. Tipareste ties together ChenareTiparire and
 * PregatestePagina, which can also be called alone.
 */
#include "distribution/frmComenziComun.h"

#include "foundation/BazaDate.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "foundation/SumaTastata.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"

#include <QWidget>
#include <cmath>

namespace ComenziComune {

// The zero test uses the numeric value, while a non-zero quantity keeps the variant's own text.
QString TextCantitate(const QVariant &v)
{
    return VarLong(v) == 0 ? QString() : VarText(v);
}

void StilGrid(Grid &g)
{
    // Works on a copy of the grid's default font, so everything but the size stays as it was.
    QFont font = g.FontImplicit();
    font.setPointSize(10);
    g.SetFontImplicit(font);
    g.AplicaStilComun();
}

void ColoanaCantitate(Grid &g, int c)
{
    // Five characters match CantitateMaxima (99999); change the two together.
    g.SetLungimeMaxima(c, 5);
    g.SetFormat(c, QStringLiteral("#"));
    g.SetDoarCifre(c, true, false);
    g.SetAliniereColoana(c, Grid::DreaptaCentru);
    g.BlocheazaColoana(c, false);
    g.SetEnterInJos(true);
}

bool CitesteCantitati(Grid &g, int primulRand, int ultimulRand, int primaColoana, int ultimaColoana,
                      std::vector<qint64> &cantitati)
{
    for (int r = primulRand; r <= ultimulRand; ++r)
        for (int c = primaColoana; c <= ultimaColoana; ++c) {
            qint64 v = 0;
            const QString caseta = g.Text(0, c) + QStringLiteral(", randul ") + QString::number(r);
            if (!SumaTastata::IntregSauSpune(g.Text(r, c), caseta, 0, CantitateMaxima, v)) {
                g.SetCelulaCurenta(r, c);
                return false;
            }
            // Values are appended row by row and the vector is not cleared first. Starting empty,
            // with rows from 4 and columns 5 to 11, the cell at row 5, column 6 lands at index 1 *
            // 7 + 1 = 8. After a refusal the vector still holds the values read before it.
            cantitati.push_back(v);
        }
    return true;
}

void ArataEroare(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

void ArataEroareSalvare(const QString &procedura, const DbEroare &e)
{
    MsgBox(QStringLiteral("Eroare in ") + procedura + QStringLiteral(": ") + e.Text(),
           Mesaj::OK);
}

RedesenareLaSfarsit::~RedesenareLaSfarsit()
{
    // Redrawing has to be on again before the repaint is requested. Being in a destructor, this
    // also runs on an early return or an exception.
    m_g.SetRedesenare(true);
    m_g.Redeseneaza();
}

void Tipareste(Grid &g, int ultimulTitlu, bool coloaneTitluGroase, bool peisaj, bool previzualizare)
{
    ChenareTiparire(g, ultimulTitlu, coloaneTitluGroase, true);
    PregatestePagina(g, ultimulTitlu, peisaj);
    if (previzualizare) g.Previzualizeaza(100);
    else g.Tipareste();
    ChenareTiparire(g, ultimulTitlu, coloaneTitluGroase, false);
}

void Aseaza(QWidget &fereastra, int inaltimeSus, int inaltimeJos, QWidget *picSus, QWidget *picJos, QWidget *grid,
            QWidget *cmdClose, const QWidget *cmdExport, const QWidget *cmdPrint)
{
    const int k50 = TwipsLaPixeli(50);
    const int k100 = TwipsLaPixeli(100);
    const int l = fereastra.width(), h = fereastra.height();
    picSus->setGeometry(0, 0, l, inaltimeSus);
    picJos->setGeometry(0, h - inaltimeJos, l, inaltimeJos);
    // The height gives up k100: k50 for the gap above the grid and about as much below. qMax keeps
    // a very small window from producing negative sizes.
    grid->setGeometry(0, inaltimeSus + k50, qMax(0, l - k100), qMax(0, h - inaltimeSus - inaltimeJos - k100));
    // Reads picSus's width, so it must follow the setGeometry call above.
    cmdClose->move(qMax(cmdExport->geometry().right() + 6, picSus->width() - cmdClose->width() - k100), cmdPrint->y());
}

QString NumeExport(const QDate &zi)
{
    // Months count from 1 and the array from 0: March is index 2. An invalid date has month 0,
    // which would index outside the array, hence the empty name.
    const QString luna = zi.isValid() ? Globale::NumeLuna[size_t(zi.month() - 1)] : QString();
    return QString::number(zi.day()) + QLatin1Char('_') + luna + QLatin1Char('_')
           + QStringLiteral("%1").arg(zi.year(), 4, 10, QLatin1Char('0'));
}

void Exporta(Grid &g, const QDate &zi)
{
    Functii().ExportExcel(g, DosarExport, NumeExport(zi.isValid() ? zi : QDate::currentDate()));
}

void PregatestePagina(Grid &g, int randuriTitlu, bool peisaj)
{
    SetarePaginaGrid &p = g.Pagina();
    p.RanduriTitlu = randuriTitlu;
    p.Hartie = 9;
    p.Orientare = peisaj ? 2 : 1;
    p.MargineStanga = 0.5;
    p.MargineDreapta = 0.5;
    p.MargineSus = 1.5;
    p.MargineJos = 0.5;
    p.MargineAntet = 0.5;
}

void ChenareTiparire(Grid &g, int ultimulTitlu, bool coloaneTitluGroase, bool deseneaza)
{
    const int ultimaColoana = g.Coloane() - 1;
    const int ultimulRand = g.Randuri() - 1;
    if (ultimaColoana < 2 || ultimulRand < 1) return;
    if (!deseneaza) {
        DomeniuGrid tot = g.Domeniu(1, 2, ultimulRand, ultimaColoana);
        // Relies on the border constants being consecutive from Stanga to InteriorOrizontal.
        for (int m = Grid::Stanga; m <= Grid::InteriorOrizontal; ++m) tot.SetMargine(m, Grid::FaraLinie);
        return;
    }
    DomeniuGrid titlu = g.Domeniu(1, 2, ultimulTitlu, ultimaColoana);
    for (int m : {Grid::Stanga, Grid::Dreapta, Grid::Sus, Grid::Jos}) titlu.SetMargine(m, Grid::LinieGroasa);
    titlu.SetMargine(Grid::InteriorVertical, coloaneTitluGroase ? Grid::LinieGroasa : Grid::LinieSubtire);
    if (!coloaneTitluGroase) titlu.SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire);
    // Without rows below the title, the next range would start past the grid's last row.
    if (ultimulRand <= ultimulTitlu) return;
    DomeniuGrid randuri = g.Domeniu(ultimulTitlu + 1, 2, ultimulRand, ultimaColoana);
    randuri.SetMargine(Grid::InteriorVertical, Grid::LinieSubtire);
    randuri.SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire);
    // No top line is set here, because the title block's thick bottom line already separates the
    // two.
    for (int m : {Grid::Stanga, Grid::Dreapta, Grid::Jos}) randuri.SetMargine(m, Grid::LinieGroasa);
}

int TiparestePagina(Grid &g, const std::function<void()> &pregatestePagina)
{
    bool anulat = false;
    const QString raspuns =
        Dlg().InputBox(QStringLiteral("Scrieti numarul paginii pe care vreti sa o tipariti:"), QString(), QString(), &anulat);
    if (anulat) return 0;
    const double valoare = RotunjestePar(ValoareNumerica(raspuns.trimmed()));
    // Checked after rounding and before the cast: converting a non-finite or oversized double to
    // int is undefined. So 255.4 prints page 255, while 300 prints nothing.
    if (!std::isfinite(valoare) || valoare < 1 || valoare > 255) return 0;
    const int pagina = int(valoare);
    if (pregatestePagina) pregatestePagina();
    g.TiparestePagina(pagina);
    return pagina;
}

bool PoateInchide(bool salvat, const std::function<bool()> &salveaza)
{
    if (salvat) return true;
    const int raspuns = MsgBox(QStringLiteral("Doriti sa salvati datele ?"), Mesaj::YesNoCancel | Mesaj::Question);
    // `salveaza` is called only here, so it must hold a function whenever `salvat` is false.
    if (raspuns == Mesaj::RaspunsYes) return salveaza();
    return raspuns == Mesaj::RaspunsNo;
}

} // namespace ComenziComune
