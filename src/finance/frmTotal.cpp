/*
 * Shows a month's totals per partner in a grid and rebuilds the whole sheet for each month
 * confirmed. Incarca takes the kind from the main window, fills the month and year boxes and
 * builds the first sheet; Confirma does the same for a later choice. Both set DataRaport before
 * calling AfiseazaTotaluri, which does not set it itself. The report frame and SalveazaSoldul read
 * that date, so it has to match the sheet in the grid.
 */
#include "finance/frmTotal.h"

#include "finance/CadruRaport.h"
#include "finance/SolduriGrid.h"
#include "finance/SumaRaport.h"
#include "finance/TotaluriLunare.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

struct FelTotal {
    const char *Titlu, *Inchide, *TitluRaport;
};
// The table's order is the kind's number less one: 4 gives entry 3, "Situatie Clienti". A number
// outside 1 to 5 falls back to the first entry, so the index stays within the table.
const FelTotal &Fel(int tip)
{
    static const FelTotal feluri[] = {
        {"Lista incasarilor", "Iesire din Incasari", "CENTRALIZATOR INCASARI LUNARE"},
        {"Lista platilor", "Iesire din Plati", "CENTRALIZATOR PLATI LUNARE"},
        {"Situatie Puncte Lucru", "Iesire din PLucru", "SITUATIE PUNCTE DE LUCRU"},
        {"Situatie Clienti", "Iesire din Clienti", "SITUATIE CLIENTI"},
        {"Situatie Furnizori", "Iesire din Furnizori", "SITUATIE FURNIZORI"},
    };
    return feluri[(tip >= 1 && tip <= 5 ? tip : 1) - 1];
}

QString Combo()
{
    return QStringLiteral("QComboBox { background-color: rgb(240, 255, 255); }");
}

} // namespace

frmTotal::frmTotal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTotal"));
    setWindowTitle(QStringLiteral("Totaluri"));

    // The member Grid hides the class of the same name inside this class, hence ::Grid for the
    // type.
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Cadru = new CadruRaport(*this, *Grid, CadruRaport::Fel::Total);
    // Reads the member when called, so the frame sees the month set last, not the one at
    // construction.
    Cadru->DataRaport = [this] { return DataRaport; };
    Picture1 = Cadru->Banda;
    cmdPrintPreview = Cadru->cmdPrintPreview;
    cmdPrint = Cadru->cmdPrint;
    cmdExport = Cadru->cmdExport;
    cmdClose = Cadru->cmdClose;

    cboLuna = new QComboBox(Picture1);
    cboLuna->setObjectName(QStringLiteral("cboData1"));
    cboLuna->setStyleSheet(Combo());
    PlaseazaTwips(cboLuna, 60, 30, 1545, 315);
    cboAn = new QComboBox(Picture1);
    cboAn->setObjectName(QStringLiteral("cboData2"));
    cboAn->setStyleSheet(Combo());
    PlaseazaTwips(cboAn, 1590, 30, 765, 315);
    cmdOK = Buton(Picture1, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a valida Data"));
    PlaseazaTwips(cmdOK, 2340, 30, 405, 285);
    cmdSaveSold = Buton(Picture1, QStringLiteral("cmdSaveSold"), QStringLiteral("Salveaza soldul"));
    PlaseazaTwips(cmdSaveSold, 2970, 60, 1665, 285);

    // setTabOrder links two widgets at a time, so the pairs must be made in sequence, from the
    // first to the last.
    QWidget *const ordine[] = {cboLuna, cboAn, cmdOK, cmdSaveSold, cmdPrintPreview, cmdPrint, cmdExport, cmdClose, Grid};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Confirma(); });
    connect(cmdSaveSold, &QPushButton::clicked, this, [this] { SalveazaSoldul(); });

    resize(1000, 600);
}

frmTotal::~frmTotal() = default;

void frmTotal::Incarca()
{
    // A second run would add the months and years to the boxes again.
    if (m_incarcat) return;
    m_incarcat = true;
    FereastraPrincipala *f = Principala ? Principala : FereastraPrincipalaCurenta();
    // With no main window, or a Creare outside 1 to 5, the kind is 1.
    Tip = f && f->Creare >= 1 && f->Creare <= 5 ? f->Creare : 1;
    setWindowTitle(QString::fromLatin1(Fel(Tip).Titlu));
    cmdClose->setText(QString::fromLatin1(Fel(Tip).Inchide));

    const QDate azi = Azi.isValid() ? Azi : QDate::currentDate();
    DataRaport = QDate(azi.year(), azi.month(), 1);
    // The month's number travels as item data, since the text is a name; Confirma builds its date
    // from it. The year is read back from its text.
    for (int l = 1; l <= 12; ++l) cboLuna->addItem(Globale::NumeLuna[size_t(l - 1)], l);
    for (int a = 2005; a <= 2030; ++a) cboAn->addItem(QString::number(a));
    // Must come after the filling, because the size hints depend on the items.
    LatimiLuniSiAni();
    cboLuna->setCurrentIndex(cboLuna->findText(Globale::NumeLuna[size_t(DataRaport.month() - 1)]));
    // A year outside the list selects none; the current month is built all the same.
    cboAn->setCurrentIndex(cboAn->findText(QString::number(DataRaport.year())));
    AfiseazaTotaluri(DataRaport, DataRaport.addMonths(1));
}

void frmTotal::LatimiLuniSiAni()
{
    // The month and the year show whole; the controls to their right move over by
    // what the two boxes grew.
    int spor = 0;
    // Left to right, since spor carries the growth so far: if the month box grows by 12 pixels and
    // the year box by 5, the year box moves by 12 and the two buttons by 17. A box is not made
    // narrower.
    for (QComboBox *c : {cboLuna, cboAn}) {
        c->move(c->x() + spor, c->y());
        const int latime = qMax(c->width(), c->sizeHint().width());
        spor += latime - c->width();
        c->resize(latime, c->height());
    }
    if (spor == 0) return;
    for (QWidget *w : {static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdSaveSold)}) w->move(w->x() + spor, w->y());
}

void frmTotal::Confirma()
{
    ClepsidraActiva ceas;
    // The year box has no choice when the window opened on a year outside its list; the sheet
    // shown then stays.
    if (cboLuna->currentIndex() < 0 || cboAn->currentIndex() < 0) return;
    const QDate luna(cboAn->currentText().toInt(), cboLuna->currentData().toInt(), 1);
    if (!luna.isValid()) return;
    // Set only after the checks, so a refused choice leaves the date and the sheet on the same
    // month.
    DataRaport = luna;
    AfiseazaTotaluri(DataRaport, DataRaport.addMonths(1));
}

void frmTotal::SalveazaSoldul()
{
    // Kinds 1 and 2 end in a money total, not a balance, so there is nothing to save; their button
    // is hidden as well.
    if (Tip < 3) return;
    Solduri::SalveazaSolduri(BazaDate::Curenta(), Tip, DataRaport, *Grid);
}

void frmTotal::AfiseazaTotaluri(const QDate &de, const QDate &panaLa)
{
    ::Grid &g = *Grid;
    g.SetRedesenare(false);
    g.SetDoarCitire(false);
    // Drops the previous month's rows, all but row 0. The sheet restarts with rows 0 to 5, so the
    // column titles added below land in row 6, the number used for them from there on.
    if (g.Randuri() >= 2) g.StergeRanduri(1, g.Randuri() - 1);
    g.SetRanduri(6);
    g.SetColoane(11);
    const int latimi[] = {30, 0, 130, 130, 70, 70, 70, 70, 70, 40, 70};
    for (int c = 0; c <= 10; ++c) g.SetLatimeColoana(c, latimi[c]);
    const bool bani = Tip == 1 || Tip == 2;
    g.SetFontImplicit(Globale::FontRaport.Font(TotaluriLunare::EsteFurnizor(Tip) ? 13 : 12));
    g.AplicaStilComun();

    g.Domeniu(1, 2, 1, 6).Uneste().SetAliniere(::Grid::CentruCentru).SetAldin(true);
    g.SetText(3, 3, Globale::NumeLuna[size_t(de.month() - 1)] + QLatin1Char('-') + QString::number(de.year()));
    g.Domeniu(3, 3, 3, 4).Uneste().SetAliniere(::Grid::CentruCentru);
    g.Domeniu(4, 3, 4, 4).Uneste().SetAliniere(::Grid::StangaCentru);
    g.Domeniu(5, 3, 5, 4).Uneste().SetAliniere(::Grid::StangaCentru);

    g.SetText(1, 2, QString::fromLatin1(Fel(Tip).TitluRaport));
    cmdSaveSold->setVisible(!bani);
    if (bani)
        for (int c : {4, 5, 8}) g.SetLatimeColoana(c, 0);
    const QString titluFinal = bani ? QStringLiteral("Total") : QStringLiteral("Sold final");
    // The tab-separated fields fill the columns from 1 on, so their order must match the widths
    // above and the fields of the partner rows.
    g.AdaugaRand(QStringList{QStringLiteral("ID"), QStringLiteral("Punct"), QStringLiteral("Vanzator"),
                             QStringLiteral("Sold initial"), QStringLiteral("Marfa"), Globale::DenColoana4,
                             Globale::DenColoana5, QStringLiteral("Retur"), QStringLiteral("+ / -"), titluFinal}
                     .join(QLatin1Char('\t')));
    g.Domeniu(6, 2, 6, 10).SetAliniere(::Grid::CentruCentru).SetAldin(true);
    // The captions show whole, in their bold type ("Sold initial" is wider than 70).
    g.LargesteColoane({6});

    // Declared outside the try because the rest of the sheet is built after a failure too: with
    // the list emptied, the headings and a TOTAL row still appear.
    std::vector<TotaluriLunare::RandPartener> randuri;
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The month's rows and balances read from one state of the file.
        TranzactieCitire citire(bd);
        // The callback supplies a partner's opening balance; furnizor tells whether the key is a
        // supplier's or a point's. Messages from the reading are shown, and the balance is
        // returned all the same.
        randuri = TotaluriLunare::Randuri(bd, Tip, de, panaLa, [&bd](bool furnizor, qint64 cheie, const QDate &luna) {
            QStringList mesaje;
            const Currency sold =
                Solduri::CitesteSoldInitial(bd, furnizor ? Solduri::Fel::Furnizor : Solduri::Fel::Punct, cheie, luna, mesaje);
            for (const QString &m : mesaje) MsgBox(m, Mesaj::OK);
            return sold;
        });
    } catch (const DbEroare &e) {
        randuri.clear();
        MsgBox(e.TextCuSursa(), Mesaj::Critical);
    }
    NrParteneri = int(randuri.size());
    const auto text = [](const Currency &c) { return TextSumaRaport(c); };
    for (const auto &r : randuri) g.AdaugaRand(TotaluriLunare::CampuriRand(r, text));

    // An empty row, the TOTAL row and a closing empty row. With 20 partners in rows 7 to 26 these
    // are 27 to 29, so total = 30 - 2 = 28, the same as RandTotal().
    for (int i = 0; i < 3; ++i) g.AdaugaRand();
    const int total = g.Randuri() - 2;
    const TotaluriLunare::Sume t = TotaluriLunare::Totaluri(randuri);
    // Sum i goes to column 4 + i, so the order of the sums must follow the columns.
    for (int i = 0; i < TotaluriLunare::NrSume; ++i) g.SetText(total, 4 + i, TextSumaRaport(t[size_t(i)]));
    g.Domeniu(total, 3, total, 10).SetAldin(true);
    g.SetText(total, 3, QStringLiteral("TOTAL"));
    for (int c = 4; c <= 10; ++c) g.SetAliniereColoana(c, ::Grid::DreaptaCentru);
    DomeniuGrid linii = g.Domeniu(6, 2, g.Randuri() - 1, 10);
    // Relies on the border constants from Stanga to InteriorOrizontal being consecutive.
    for (int m = ::Grid::Stanga; m <= ::Grid::InteriorOrizontal; ++m) linii.SetMargine(m, ::Grid::LinieSubtire);
    // Names, headings and amounts whole, on the screen and on paper.
    QList<int> randuriAfisate;
    // Starts at the column titles, so the long title in row 1 does not widen the columns.
    for (int r = 6; r < g.Randuri(); ++r) randuriAfisate << r;
    g.LargesteColoane(randuriAfisate, {2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Locked and redrawn again only after the last change; an early return added above would leave
    // the grid unlocked and not repainting.
    g.SetDoarCitire(true);
    g.SetRedesenare(true);
}
