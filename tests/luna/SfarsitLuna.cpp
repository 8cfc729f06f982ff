// The end of the month through the windows, and the checks of its balances and
// summaries against the stored rows (see SfarsitLuna.h).
#include "SfarsitLuna.h"

#include "documents/frmAddAvizeInFact.h"
#include "finance/frmFisa.h"
#include "finance/frmIncasari.h"
#include "finance/frmInventar.h"
#include "finance/frmTotal.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/FoaieCalcul.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmFacturiRetur.h"
#include "returns/frmRetur.h"
#include "returns/frmTransfer.h"
#include "support/DialoguriScriptate.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace {

// ---------------------------------------------------------------------------
// Amounts of our own: ten-thousandths in a 64-bit integer.

using Bani = long long;

// Products and quotients are worked out in long double and become whole ten-thousandths here, so
// 2.5 units give 2 and 3.5 give 4. The sums built on top of this are integer sums and add no
// rounding of their own.
Bani Rotunjeste(long double v) { return Bani(std::nearbyintl(v)); } // half to even, the default mode
// Two decimals, half to even, still in ten-thousandths.
Bani Doua(Bani b) { return Bani(std::nearbyintl(static_cast<long double>(b) / 100.0L)) * 100; }
// A null reads as zero, which suits amount columns left unfilled. Code that must tell "no row"
// from "zero", such as the checks of saved balances, has to test the QVariant for null before
// coming here.
Bani DinVarianta(const QVariant &v) { return v.isNull() ? 0 : VarCurrency(v).Raw(); }
// Gives four decimals, so 155000 becomes "15.5000" and a difference below one cent still shows
// when two amounts are compared as text.
QString TextBani(Bani b) { return QString::number(static_cast<double>(b) / 10000.0, 'f', 4); }
// Two amounts compared as their texts, so that a failure shows them in lei.
#define EXPECT_LEI(a, b) EXPECT_EQ(TextBani(a).toStdString(), TextBani(b).toStdString())

// An amount cell of a report ("1234.50  ", empty for 0).
Bani DinCelula(const QString &celula, const QString &unde)
{
    // Report cells may carry trailing blanks, and a cell with nothing in it stands for zero.
    // Whether a cell is empty or holds a written zero is a separate question, which the sheet
    // checks in Verifica ask of the raw text.
    const QString t = celula.trimmed();
    if (t.isEmpty()) return 0;
    Currency c;
    // Text that does not parse records a non-fatal failure and then counts as zero, so the rest of
    // the report is still compared and the message names the cell. The comparison that asked for
    // the value may then fail as well.
    if (!Currency::TryParse(t, c)) {
        ADD_FAILURE() << unde.toStdString() << ": \"" << celula.toStdString() << "\" is not an amount";
        return 0;
    }
    return c.Raw();
}
// A line's value: copies x price, less its commission when asked, to four decimals.
Bani ValoareLinie(qint64 cantitate, Bani pret, double comision, bool cuComision)
{
    // The product is formed before the discount and rounded once at the end. At a price of 2.50
    // (25000), 3 copies and a commission of 20, this is 75000 x 80 / 100 = 60000, that is 6.00.
    long double v = static_cast<long double>(pret) * static_cast<long double>(cantitate);
    if (cuComision && comision != 0) v = v * (100.0L - static_cast<long double>(comision)) / 100.0L;
    return Rotunjeste(v);
}

// Takes one number from the first row of the query, so it serves for counts, sums and single
// columns alike. The parameters are bound in the order of the question marks.
qint64 Cate(BazaDate &bd, const char *sql, const QVariantList &p = {}) { return VarLong(bd.Scalar(QString::fromUtf8(sql), p)); }

// ---------------------------------------------------------------------------
// What Ruleaza saw in the windows, for Verifica.

constexpr int NrSume = 7; // report columns 4..10
// Amounts stay as the text the grid showed. Verifica parses them later, so a failure can quote
// exactly what was on the screen.
struct RandRaport {
    qint64 Cheie = 0;
    QString Nume;
    // Index 0 is grid column 4. The order is that of TitluColoana: opening balance, goods, cash,
    // cards, returns, correction, closing balance.
    std::array<QString, NrSume> Sume;
};
struct Raport {
    std::vector<RandRaport> Randuri;
    std::array<QString, NrSume> Total;
};
// One partner's sheet for the month. Fise fills it in two passes: the month itself first, then
// SoldPrecedentUrmator once the window has been moved to the next month.
struct FisaVazuta {
    bool Furnizor = false;
    qint64 Cheie = 0;
    QString Nume;
    QString SoldPrecedent, SoldPrecedentUrmator;
    // Entry 0 is day 1. Within a day the order is goods, cash, cards, returns, correction and
    // running balance, so goods and returns sit at other indexes than in a summary row.
    std::vector<std::array<QString, 6>> Zile; // columns 2..7 of each day
    std::array<QString, 6> Total;             // columns 2..7 of the TOTAL row
};
// One row as BaniZilnici typed it. S1, S2 and PM are compared with the stored columns SumaIesita,
// SumaCartele and PlusMinus, and Nr with NrMonetar.
struct BaniTastati {
    bool Furnizor = false;
    qint64 Cheie = 0;
    QDate Zi;
    QString Nr;
    Bani S1 = 0, S2 = 0, PM = 0;
};
// Everything Ruleaza hands over to Verifica. The windows are gone by the time the checks run, so
// whatever a check needs from a screen must be copied in here while the window is open.
struct Stare {
    // Set as the last act of Ruleaza, after each step has passed without a fatal failure. Verifica
    // refuses to start without it, as it would otherwise judge a month that was only partly run.
    bool Rulat = false;
    QDate Luna, Urmatoarea, Cerere1, Cerere2, Cerere3;
    std::map<int, Raport> Rapoarte;          // kinds 1..5 of the month
    std::map<int, Raport> RapoarteUrmatoare; // kinds 3..5 of the next month
    std::vector<FisaVazuta> Fise;
    std::vector<BaniTastati> Tastati;
    std::vector<qint64> FacturiRetur;
    // Owns the export folder. QTemporaryDir deletes its directory when it is destroyed, so it has
    // to live as long as this state, or the workbook would be gone before Verifica opens it.
    std::shared_ptr<QTemporaryDir> Dosar;
    QString CaleInventar;
    qint32 PunctInventar = 0;
    // One counted issue, kept in the order of the count grid. Verifica finds its workbook row by
    // position, so the order of this list matters.
    struct Numarat {
        QString Editie;
        qint64 Intrate = 0, Numarate = 0;
    };
    std::vector<Numarat> Numarate;
    // Running counters over both rounds of returns. They are not reset between rounds, only with
    // the whole state.
    int OperariPuncte = 0, RanduriFurnizor = 0;
    std::map<std::pair<qint64, QDate>, qint64> VazutFurnizor; // copies the supplier-return view shows, by supplier and day
    // A point's return raised after its issue went back to the supplier: the issue
    // (publication, number, second number) and the copies added.
    struct ReturTarziu {
        qint64 PublicatieID = 0, Nr = 0;
        QString Nr2;
        qint64 Adaugate = 0;
    } Tarziu;
};
// The state is built on first use and lives until the program ends, so what Ruleaza stores is
// still there when Verifica is called separately.
Stare &S()
{
    static Stare s;
    return s;
}

// A scripted dialog seam of its own for the end of the month, the former one put back after it.
class DialoguriProprii {
public:
    // Members are initialised in the order they are declared, so the current dialog seam is
    // remembered before the scripted one is created. Swapping the two declarations would change
    // that order.
    DialoguriProprii() : m_vechi(&Dlg()), m_d(std::make_unique<DialoguriScriptate>()) {}
    ~DialoguriProprii()
    {
        // The scripted seam is destroyed explicitly, before the former one is put back. Left to
        // the automatic member destruction it would go after SetDialoguri, and anything its
        // destructor does to the current seam would come last.
        m_d.reset();
        SetDialoguri(m_vechi);
    }
    DialoguriScriptate &d() { return *m_d; }
    // The messages shown since the last call, each checked against what the step may show.
    void Verifica(const char *pas, const QStringList &permise)
    {
        // This catches messages that should not have appeared. A permitted message that never came
        // is not reported here, so the steps prove their saves through Salvat and the stored rows
        // instead.
        for (const QString &m : m_d->TexteMesaje())
            if (!permise.contains(m)) ADD_FAILURE() << pas << ": unexpected message \"" << m.toStdString() << "\"";
        // Emptied so that the next step answers only for its own messages.
        m_d->Mesaje.clear();
    }

private:
    // Borrowed, not owned. The former seam has to outlive this object, because the destructor
    // installs it again.
    Dialoguri *m_vechi;
    std::unique_ptr<DialoguriScriptate> m_d;
};

const QString IntrebareSalvare = QStringLiteral("Sigur vreti sa salvati aceste date?");
const QString IntrebareInchidere = QStringLiteral("Doriti sa salvati datele ?");

// ---------------------------------------------------------------------------
// The returns window, opened as its menu command opens it.

frmRetur &DeschideRetur(FereastraPrincipalaSimpla &f, quint8 mod)
{
    // The mode is set on the main window before the returns window is created, as the new window
    // takes it from there. The check of w->Creare below confirms that it arrived.
    f.Creare = mod;
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmRetur"), f));
    auto *w = qobject_cast<frmRetur *>(f.Copil(QStringLiteral("frmRetur")));
    // The function returns a reference, so there is nothing to give back when the window is
    // missing, and the fatal assertions of the test library cannot be used in a function that
    // returns a value. An exception ends the step instead.
    if (!w) throw std::runtime_error("the returns window did not open");
    EXPECT_EQ(w->Creare, mod);
    return *w;
}
void InchideRetur(DialoguriScriptate &d, frmRetur &w)
{
    // Closing may ask whether to save, and the scripted answer is No, so nothing is written on the
    // way out. The list is cleared afterwards, as the question may not have come and a leftover
    // answer would go to some later dialog.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.close();
    d.RaspunsuriMsg.clear();
}

// The last delivery day of each issue, to decide which issues a request calls back.
QDate UltimaLivrare(BazaDate &bd, qint32 publicatie, const QString &numar)
{
    // The grid shows an issue as "number/second number" and the table keeps the two apart. "123/4"
    // gives 123 and "4". Everything after the first slash belongs to the second part, so "12/3/4"
    // gives 12 and "3/4".
    const QString nr = numar.section(u'/', 0, 0), nr2 = numar.contains(u'/') ? numar.section(u'/', 1) : QStringLiteral("");
    return VarDate(bd.Scalar(QStringLiteral("SELECT MAX(Data) FROM PunctPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"),
                             {publicatie, nr.toLongLong(), nr2}));
}

// The notice of a supplier return opened with publications that have no commission of
// the supplier (the month runs on a new install's commissions): at most once per load;
// taken out of the messages a step checks.
void ScoateComisioaneLipsa(DialoguriScriptate &d, int incarcari)
{
    int vazute = 0;
    for (auto it = d.Mesaje.begin(); it != d.Mesaje.end();) {
        // The middle of the notice names the publications and changes with the data, so it is
        // recognised by its fixed beginning and end.
        if (it->Text.startsWith(QStringLiteral("Furnizorul nu are comision pentru: ")) &&
            it->Text.endsWith(QStringLiteral("\"Mentenanta...\" > \"Corectare comisioane\"."))) {
            ++vazute;
            // erase returns the element after the removed one, so the loop must not also advance
            // in this branch or it would skip a message.
            it = d.Mesaje.erase(it);
        } else {
            ++it;
        }
    }
    // The notice is removed but still counted. Told more often than the window was loaded, it
    // fails here, and it does not reach the caller's Verifica, where it would count as unexpected.
    EXPECT_LE(vazute, incarcari) << "the missing commissions were told more than once per load";
}

// Mode 1: a request on `zi` for the issues whose last delivery is `vechime` days old or more.
void CereRetur(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f, const QDate &zi, int vechime, const QString &nume)
{
    BazaDate &bd = BazaDate::Curenta();
    frmRetur &w = DeschideRetur(f, ModRetur::Creare);
    w.datData->SetData(zi);
    // A failed ASSERT leaves only this helper, not its caller. Ruleaza looks for a fatal failure
    // after each step and stops there, which is why the helpers can use ASSERT freely.
    ASSERT_TRUE(w.cmdOK_Click());
    Grid &g = *w.Grid;
    int bifate = 0;
    for (int r = frmRetur::PrimulRand; r < g.Randuri(); ++r) {
        // Column 1 holds the publication key, column 4 the issue number and column 10 the tick
        // that asks for the issue back.
        const QDate ultima = UltimaLivrare(bd, g.Text(r, 1).toInt(), g.Text(r, 4));
        // With a request on the 15th and an age of 7, an issue last delivered on the 8th is 7 days
        // old and is ticked, while one from the 9th is 6 days old and is not. An issue without a
        // valid last delivery date stays unticked.
        const QString vrut = ultima.isValid() && ultima.daysTo(zi) >= vechime ? QStringLiteral("1") : QStringLiteral("0");
        // The grid may open with ticks already set, so a row is clicked only when its tick differs
        // from the wanted one. The comparison that follows proves that the click had the intended
        // effect.
        if (g.Text(r, 10) != vrut) {
            ASSERT_TRUE(g.SimuleazaBifare(r, 10)) << "row " << r;
        }
        ASSERT_EQ(g.Text(r, 10), vrut);
        bifate += vrut == u"1";
    }
    // With no issue ticked, the later steps would have nothing to return and their checks would
    // mean little, so the step ends here.
    ASSERT_GT(bifate, 0) << "no issue to call back on " << zi.toString(Qt::ISODate).toStdString();
    // Counted before the save. The request must leave more lines than it found, since lines of an
    // earlier request may already be in the table.
    const qint64 inainte = Cate(bd, "SELECT COUNT(*) FROM ReturIesiri");
    w.txtDenumire->setText(nume);
    w.cmdSave->click();
    dlg.Verifica("return request", {IntrebareSalvare});
    EXPECT_TRUE(w.Salvat);
    EXPECT_GT(Cate(bd, "SELECT COUNT(*) FROM ReturIesiri"), inainte) << "the request stored no line";
    InchideRetur(dlg.d(), w);
    dlg.Verifica("closing the returns window", {IntrebareInchidere});
}

// Mode 2: every point's return of the request `zi`: of the copies it still holds, a share
// that differs from point to point; one line in five is sent back empty.
void OpereazaRetur(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f, const QDate &zi)
{
    BazaDate &bd = BazaDate::Curenta();
    frmRetur &w = DeschideRetur(f, ModRetur::Operare);
    ASSERT_GT(w.cboPuncte->ListCount(), 0);
    // Runs on across all points rather than restarting for each one, so the rows sent back empty
    // fall at different places from point to point.
    int linie = 0;
    for (int i = 0; i < w.cboPuncte->ListCount(); ++i) {
        w.cboPuncte->SetListIndex(i);
        w.datData->SetData(zi);
        ASSERT_TRUE(w.cmdOK_Click());
        // The point has no line in this request. It is passed over and not counted as operated.
        if (w.FaraDate) continue;
        Grid &g = *w.Grid;
        const qint32 punct = w.PunctID;
        // The last grid row is left out, as it is not a return line.
        for (int r = frmRetur::PrimulRand; r < g.Randuri() - 1; ++r) {
            // The tag ties the grid row to its stored ReturIesiri line. The query below needs it
            // to find the point and the issue of the line.
            const qint64 returID = g.Tag(r, 1).toLongLong();
            ASSERT_GT(returID, 0) << "row " << r;
            const qint64 intrate = g.Text(r, 5).toLongLong();
            // What earlier requests already took back of this issue at this point.
            const qint64 luate = VarLong(bd.Scalar(
                QStringLiteral("SELECT COALESCE(SUM(R.CantitateRetur), 0) FROM ReturIesiri R JOIN ReturIesiri L ON L.ReturID = ? "
                               "WHERE R.PunctID = L.PunctID AND R.PublicatieID = L.PublicatieID AND R.Nr = L.Nr "
                               "AND R.Nr2 = L.Nr2 AND R.ReturID <> L.ReturID"),
                {returID}));
            // The share grows with the position of the point. Of 20 copies still held, the first
            // point returns 20 x 3 / 10 = 6 and the second 20 x 4 / 10 = 8. Copies taken by other
            // requests are subtracted first, so that two requests for one issue do not take the
            // same copies twice, and the result is never below zero.
            const qint64 cant = ++linie % 5 == 0 ? 0 : qMax<qint64>(0, (intrate - luate) * (3 + i) / 10);
            // For a zero nothing is typed, and the line is saved with the quantity the grid
            // loaded.
            if (cant > 0) {
                ASSERT_TRUE(g.SimuleazaScriere(r, 6, QString::number(cant)));
            }
        }
        w.cboTipAct->setCurrentIndex(0);
        w.cmdSave->click();
        EXPECT_TRUE(w.Salvat) << "point " << punct;
        // Ruleaza later requires more than one point here, since a single point would not show
        // that the window changes correctly from one to the next.
        ++S().OperariPuncte;
    }
    dlg.Verifica("operating the returns", {IntrebareSalvare});
    InchideRetur(dlg.d(), w);
    dlg.Verifica("closing the returns window", {IntrebareInchidere});
}

// The return documents of a client (no window makes them: the data brings them), one per
// request date, then the return invoice over them through its window.
void FacturaDeRetur(DialoguriProprii &dlg, const QDate &ziFactura)
{
    BazaDate &bd = BazaDate::Curenta();
    auto w = std::make_unique<frmFacturiRetur>();
    w->Incarca();
    dlg.Verifica("opening the return invoices", {});
    // The first client of the list with returned copies.
    qint32 client = 0;
    // The search follows the order of the window's list and ends at the first client with returned
    // copies, so the same data leads to the same client.
    for (int i = 0; i < w->cboClienti->ListCount() && client == 0; ++i) {
        const qint32 cheie = qint32(VarLong(w->cboClienti->List(i, 0)));
        if (Cate(bd, "SELECT COUNT(*) FROM ReturIesiri WHERE PunctID = ? AND CantitateRetur > 0", {cheie}) > 0) client = cheie;
    }
    ASSERT_NE(client, 0) << "no client in the return invoice window has returned copies";
    {
        // All the documents are written in one transaction, confirmed before the window is asked
        // for them. The block also closes the recordset before the window starts its own work.
        Tranzactie t(bd);
        // Only dates with operated lines get a document. A request that was made but not yet
        // operated has no counted copies to put on one.
        Recordset zile = bd.OpenRecordset(
            QStringLiteral("SELECT DISTINCT DataCerere FROM ReturIesiri WHERE PunctID = ? AND Returnat <> 0 ORDER BY DataCerere"),
            {client});
        int nr = 100;
        for (; !zile.Eof(); zile.MoveNext()) {
            // The next free key is read again on each pass, so it takes account of the document
            // inserted just before. An empty table gives 1.
            const qint64 act = Cate(bd, "SELECT COALESCE(MAX(ActID), 0) + 1 FROM ActeRetur");
            bd.Execute(QStringLiteral("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat) VALUES (?, 'RC', ?, ?, ?, 0)"),
                       {act, ++nr, zile.Field(QStringLiteral("DataCerere")), client});
            // Ties the client's lines of that date to the new document. CorecteazaDupaFurnizor
            // later looks for lines with no ActID, so the lines handled here are out of its reach.
            bd.Execute(QStringLiteral("UPDATE ReturIesiri SET ActID = ? WHERE PunctID = ? AND DataCerere = ?"),
                       {act, client, zile.Field(QStringLiteral("DataCerere"))});
        }
        t.Confirma();
    }
    w->cboClienti->SetValue(client);
    w->datFactura->SetData(ziFactura);
    int oferite = 0;
    // The action has to be queued before cmdOK_Click, because that click shows the picker modally
    // and does not return until it is closed. The cast relies on the picker being the dialog this
    // click opens.
    dlg.d().ActiuniModale.push_back([&oferite](QDialog &x) {
        auto &p = static_cast<frmAddAvizeInFactRetur &>(x);
        oferite = p.lvw->Count();
        for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
        p.cmdAdd_Click();
    });
    w->cmdOK_Click();
    // Dropped even if it was not used, so that a picker which never appeared does not leave an
    // action behind for a later modal dialog.
    dlg.d().ActiuniModale.clear();
    EXPECT_GT(oferite, 0) << "the picker offered no return document";
    // Each document ticked in the picker must have arrived on the invoice as a row of its own.
    EXPECT_EQ(w->lvw->Count(), oferite);
    w->cmdSave_Click();
    dlg.Verifica("return invoice", {frmFacturiCl::IntrebareSalvare, frmFacturiCl::MesajSalvata});
    // The key is kept so that Verifica can compare the number of return invoices in the table with
    // the number saved here.
    ASSERT_NE(w->UltimaFactura(), 0) << "the return invoice was not saved";
    S().FacturiRetur.push_back(w->UltimaFactura());
}

// The depot transfer of the older scheme and the returns to every supplier (mode 11).
void ReturFurnizori(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f, const QDate &zi)
{
    BazaDate &bd = BazaDate::Curenta();
    {
        frmTransfer t;
        // The date is captured by reference. That holds because the action runs inside ArataModal
        // below, while this function is still active.
        dlg.d().ActiuniModale.push_back([&zi](QDialog &x) {
            auto &w = static_cast<frmTransfer &>(x);
            w.monData->SetValue(zi);
            w.cmdTransfer->click();
            // If the transfer left the window open it has to be closed here, otherwise the modal
            // call would not come back.
            if (w.isVisible()) w.cmdExit->click();
        });
        Dlg().ArataModal(t);
        dlg.d().ActiuniModale.clear();
        // Only rows of the older scheme (DetaliiPublicatie.DataCerere) are transferred.
        const QString nimic = QStringLiteral("In data %1 %2 %3 nu exista retur")
                                  .arg(zi.day())
                                  .arg(Globale::NumeLuna[size_t(zi.month() - 1)])
                                  .arg(zi.year());
        dlg.Verifica("depot transfer", {nimic, QStringLiteral("Transfer incheiat cu succes!")});
    }
    // The transfer of the older scheme is done first, then the supplier returns are made in the
    // returns window on the same date.
    frmRetur &w = DeschideRetur(f, ModRetur::GenerareFurnizor);
    ASSERT_GT(w.cboPuncte->ListCount(), 0);
    // One load for the opening of the window and one for each entry chosen below. This is the
    // largest number of commission notices that ScoateComisioaneLipsa accepts.
    const int incarcari = 1 + w.cboPuncte->ListCount();
    for (int i = 0; i < w.cboPuncte->ListCount(); ++i) {
        w.cboPuncte->SetListIndex(i);
        w.datData->SetData(zi);
        ASSERT_TRUE(w.cmdOK_Click());
        if (w.FaraDate) continue;
        Grid &g = *w.Grid;
        // The tick is taken to be the last column, counted from the end, so it is found whatever
        // the number of columns in this mode.
        const int bifa = g.Coloane() - 1;
        int bifate = 0;
        for (int r = frmRetur::PrimulRand; r < g.Randuri(); ++r) {
            // Leaves out rows without a publication key, rows with no copies to send and rows
            // whose column 8 is empty.
            if (g.Text(r, 1).toInt() <= 0 || g.Text(r, 6).toLongLong() <= 0 || g.Text(r, 8).isEmpty()) continue;
            if (g.Text(r, bifa) != u"1") {
                ASSERT_TRUE(g.SimuleazaBifare(r, bifa));
            }
            ++bifate;
        }
        // No row of this supplier qualifies, so the save is skipped, since the checks after it
        // expect new returned receipt lines.
        if (bifate == 0) continue;
        w.txtDenumire->setText(QStringLiteral("Retur furnizor %1").arg(zi.toString(QStringLiteral("dd.MM"))));
        // Each supplier's save must mark further receipt lines as returned. The count is taken
        // anew for each supplier, so one that stores nothing is not hidden by the others.
        const qint64 inainte = Cate(bd, "SELECT COUNT(*) FROM DetaliiPublicatie WHERE Returnat <> 0");
        w.cmdSave->click();
        EXPECT_TRUE(w.Salvat) << "supplier " << w.PunctID;
        EXPECT_GT(Cate(bd, "SELECT COUNT(*) FROM DetaliiPublicatie WHERE Returnat <> 0"), inainte);
        S().RanduriFurnizor += bifate;
    }
    // The notices come out first, because the check after this accepts nothing but the save
    // question.
    ScoateComisioaneLipsa(dlg.d(), incarcari);
    dlg.Verifica("returns to the suppliers", {IntrebareSalvare});
    InchideRetur(dlg.d(), w);
    dlg.Verifica("closing the returns window", {IntrebareInchidere});
    EXPECT_GT(S().RanduriFurnizor, 0) << "nothing was sent back to a supplier";

    // What went back that day, as the view of each supplier's return shows it (mode 12).
    frmRetur &v = DeschideRetur(f, ModRetur::VizualizareFurnizor);
    for (int i = 0; i < v.cboPuncte->ListCount(); ++i) {
        v.cboPuncte->SetListIndex(i);
        v.datData->SetData(zi);
        ASSERT_TRUE(v.cmdOK_Click());
        // Indexing the map creates the entry with 0 before the empty case is skipped. A supplier
        // whose view shows no data is therefore still compared with the stored rows in Verifica,
        // which must then hold no copies for that day.
        qint64 &vazut = S().VazutFurnizor[{v.PunctID, zi}];
        if (v.FaraDate) continue;
        const Grid &g = *v.Grid;
        // The total rows at the bottom are left out, otherwise the copies would be counted twice.
        for (int r = frmRetur::PrimulRand; r < g.Randuri() - frmRetur::RanduriTotal; ++r)
            if (g.Text(r, 1).toInt() > 0) vazut += g.Text(r, 6).toLongLong();
    }
    ScoateComisioaneLipsa(dlg.d(), 1 + v.cboPuncte->ListCount());
    dlg.Verifica("viewing the returns to the suppliers", {});
    InchideRetur(dlg.d(), v);
    dlg.Verifica("closing the returns window", {IntrebareInchidere});
}

// After the first return to the suppliers, a point's return of an issue that went back
// whole is corrected upwards in mode 2 (the clerk counted again): the copies it adds
// must reach the supplier with the second round, at the latest receipt line's price.
void CorecteazaDupaFurnizor(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f, const QDate &cerere)
{
    BazaDate &bd = BazaDate::Curenta();
    // A line of the request, not on a return document, of an issue every receipt line of
    // which went back, whose point still holds copies of it.
    Recordset rs = bd.OpenRecordset(QStringLiteral(
        "SELECT R.ReturID, R.PunctID, R.PublicatieID, R.Nr, R.Nr2, R.CantitateRetur, "
        "(SELECT SUM(L.Cantitate) FROM PunctPublicatie L WHERE L.PunctID = R.PunctID AND L.PublicatieID = R.PublicatieID "
        "AND L.Nr = R.Nr AND L.Nr2 = R.Nr2) - (SELECT SUM(A.CantitateRetur) FROM ReturIesiri A WHERE A.PunctID = R.PunctID "
        "AND A.PublicatieID = R.PublicatieID AND A.Nr = R.Nr AND A.Nr2 = R.Nr2) AS Loc "
        "FROM ReturIesiri R WHERE R.DataCerere = ? AND R.ActID IS NULL AND R.CantitateRetur > 0 "
        "AND EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE D.PublicatieID = R.PublicatieID AND D.Nr = R.Nr AND D.Nr2 = R.Nr2 "
        "AND D.Returnat <> 0) AND NOT EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE D.PublicatieID = R.PublicatieID "
        "AND D.Nr = R.Nr AND D.Nr2 = R.Nr2 AND D.Returnat = 0) ORDER BY Loc DESC, R.ReturID LIMIT 1"),
        {cerere});
    // The query puts the line with the most copies still at its point first. The second round can
    // only be tested if such an issue exists, so finding none ends the run.
    ASSERT_FALSE(rs.Eof()) << "no issue sent back whole with copies still at a point";
    const qint64 returID = rs.Long(QStringLiteral("ReturID"));
    const qint64 punct = rs.Long(QStringLiteral("PunctID"));
    const qint64 adaugate = rs.Long(QStringLiteral("Loc"));
    ASSERT_GT(adaugate, 0);
    // The return is raised to everything the point received. With 20 copies delivered and 6
    // returned, Loc is 14 and the new quantity is 6 + 14 = 20.
    const qint64 nou = rs.Long(QStringLiteral("CantitateRetur")) + adaugate;
    // Kept for VerificaTarziu, which runs after the second round and must know which issue was
    // raised and by how much.
    S().Tarziu = {rs.Long(QStringLiteral("PublicatieID")), rs.Long(QStringLiteral("Nr")), rs.Text(QStringLiteral("Nr2")), adaugate};

    frmRetur &w = DeschideRetur(f, ModRetur::Operare);
    bool gasit = false;
    for (int i = 0; i < w.cboPuncte->ListCount() && !gasit; ++i) {
        // The point is found by its key in column 0 of the list, since its position there is not
        // known in advance.
        if (VarLong(w.cboPuncte->List(i, 0)) != punct) continue;
        w.cboPuncte->SetListIndex(i);
        w.datData->SetData(cerere);
        ASSERT_TRUE(w.cmdOK_Click());
        Grid &g = *w.Grid;
        for (int r = frmRetur::PrimulRand; r < g.Randuri() - 1; ++r) {
            if (g.Tag(r, 1).toLongLong() != returID) continue;
            ASSERT_TRUE(g.SimuleazaScriere(r, 6, QString::number(nou)));
            // Reads the cell back, because the grid may limit a typed quantity. A reduced value
            // would no longer match the number of added copies kept in the state.
            ASSERT_EQ(g.Text(r, 6), QString::number(nou)) << "the corrected return was cut";
            gasit = true;
        }
    }
    ASSERT_TRUE(gasit) << "return line " << returID << " is not in the operating grid";
    w.cboTipAct->setCurrentIndex(0);
    w.cmdSave->click();
    EXPECT_TRUE(w.Salvat);
    // Compares the stored row as well as the Salvat flag, because the second round works from the
    // table and not from this window.
    EXPECT_EQ(Cate(bd, "SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = ?", {returID}), nou);
    dlg.Verifica("correcting a return after the supplier return", {IntrebareSalvare});
    InchideRetur(dlg.d(), w);
    dlg.Verifica("closing the returns window", {IntrebareInchidere});
}

// The issue corrected after its supplier return: the second round sent what was added.
void VerificaTarziu()
{
    // Has to run after the second call of ReturFurnizori. Before it, the added copies are counted
    // as returned by the point but have not yet gone to the supplier.
    BazaDate &bd = BazaDate::Curenta();
    const Stare::ReturTarziu &t = S().Tarziu;
    ASSERT_GT(t.Adaugate, 0);
    const QVariantList e{t.PublicatieID, t.Nr, t.Nr2};
    const qint64 returnate = Cate(bd, "SELECT SUM(CantitateRetur) FROM ReturIesiri WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?", e);
    // What went to the supplier is held in two places: as a count on receipt lines marked
    // returned, and as separate rows in ReturIntrari. Neither alone has to equal what the points
    // returned, but their sum does.
    const qint64 trimise =
        Cate(bd, "SELECT COALESCE(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? "
                 "AND Returnat <> 0", e) +
        Cate(bd, "SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?", e);
    EXPECT_EQ(trimise, returnate) << "publication " << t.PublicatieID << " issue " << t.Nr
                                  << ": the copies returned after its supplier return did not all go back";
    // At least the added copies, not exactly them: the second round also takes back what other
    // points still held of the same issue, and those copies may be stored on the same date.
    EXPECT_GE(Cate(bd, "SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? "
                       "AND DataCerere = ?", {t.PublicatieID, t.Nr, t.Nr2, S().Cerere3}),
              t.Adaugate)
        << "the later copies were not sent back on the second round's date";
}

// One amount as a person types it: a decimal comma, no trailing zeros.
QString Tastat(Bani b)
{
    // 155000 becomes "15.50" and then "15,5", while 70000 becomes "7.00" and then "7". Trimming
    // stops once the point is gone, so "10" keeps its zero. Only whole cents survive this, so
    // amounts meant for typing must be multiples of 100.
    QString t = QString::number(static_cast<double>(b) / 10000.0, 'f', 2);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t.replace(u'.', u',');
}

// Collections (mode 1) or payments (mode 2) of some days, typed row by row.
void BaniZilnici(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f, int mod, const std::vector<int> &zile)
{
    Stare &s = S();
    f.Creare = quint8(mod);
    auto w = std::make_unique<frmIncasari>();
    w->Principala = &f;
    // The days are counted from 1, so one less is added to the first of the month. The window
    // opens on the first day of the list.
    w->Azi = s.Luna.addDays(zile.front() - 1);
    w->Incarca();
    Grid &g = *w->Grid;
    for (size_t z = 0; z < zile.size(); ++z) {
        const QDate zi = s.Luna.addDays(zile[z] - 1);
        // The window already shows the first day after loading, so the date is changed and
        // confirmed only for the others.
        if (zi != w->DataRaport) {
            w->datData->SetData(zi);
            w->cmdOK->click();
        }
        ASSERT_EQ(w->DataRaport, zi);
        ASSERT_GT(w->NrEntitati, 0);
        // Every third partner is passed over, shifted by one from day to day: on the first day
        // positions 2, 5 and so on, on the second day positions 1, 4 and so on. The summaries thus
        // meet both days with and days without a row.
        for (int k = 0; k < w->NrEntitati; ++k) {
            const int r = 7 + k;
            BaniTastati b;
            b.Furnizor = mod == 2;
            b.Cheie = g.Text(r, 1).toLongLong();
            b.Zi = zi;
            // Not every partner settles every day.
            if ((k + int(z)) % 3 == 2) continue;
            // The number carries the day and the partner's key, such as "3-1", so a row stored
            // under the wrong partner or day shows up when Verifica compares it.
            b.Nr = QStringLiteral("%1-%2").arg(zi.day()).arg(b.Cheie);
            b.S1 = Bani(zi.day() * 10000 + b.Cheie * 125000 + 25000 * k); // e.g. 15.50
            // Card money appears only where day plus position is even. On day 3 the partner at
            // position 1 gets 32500 + 5000 = 37500, that is 3.75, and the one at position 0 gets
            // none.
            b.S2 = (zi.day() + k) % 2 == 0 ? Bani(32500 + 5000 * k) : 0;
            // One negative correction, -1.75, for the first partner on the second day of the list.
            // That position is not among those passed over on that day, so the negative sign does
            // get exercised.
            b.PM = z == 1 && k == 0 ? Bani(-17500) : 0;
            ASSERT_TRUE(g.SimuleazaScriere(r, 4, b.Nr));
            ASSERT_TRUE(g.SimuleazaScriere(r, 5, Tastat(b.S1)));
            // A zero is not typed. The cell is left as it was, and Verifica expects the stored
            // amount to be zero.
            if (b.S2) {
                ASSERT_TRUE(g.SimuleazaScriere(r, 6, Tastat(b.S2)));
            }
            if (b.PM) {
                ASSERT_TRUE(g.SimuleazaScriere(r, 7, Tastat(b.PM)));
            }
            s.Tastati.push_back(b);
        }
        w->cmdSave->click();
        EXPECT_TRUE(w->Salvat) << "day " << zi.toString(Qt::ISODate).toStdString();
    }
    dlg.Verifica(mod == 1 ? "collections" : "payments", {IntrebareSalvare});
}

// Copies the figures out of the grid as text, since the window is destroyed soon after. Partners
// begin at grid row 7, and the TOTAL row is found through the window itself because its place
// depends on the number of partners.
Raport CitesteRaport(const frmTotal &w)
{
    Raport r;
    const Grid &g = *w.Grid;
    for (int i = 0; i < w.NrParteneri; ++i) {
        RandRaport p;
        p.Cheie = g.Text(7 + i, 1).toLongLong();
        p.Nume = g.Text(7 + i, 2);
        for (int c = 0; c < NrSume; ++c) p.Sume[size_t(c)] = g.Text(7 + i, 4 + c);
        r.Randuri.push_back(p);
    }
    for (int c = 0; c < NrSume; ++c) r.Total[size_t(c)] = g.Text(w.RandTotal(), 4 + c);
    return r;
}

// The five monthly summaries; the partner statements save their closing balances; the
// next month's statements then open with them.
void Totaluri(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f)
{
    Stare &s = S();
    for (int tip = 1; tip <= 5; ++tip) {
        f.Creare = quint8(tip);
        frmTotal w;
        w.Principala = &f;
        // The window is given the last day of the month and has to bring it back to the first, as
        // the check of DataRaport shows.
        w.Azi = s.Luna.addDays(s.Luna.daysInMonth() - 1);
        w.Incarca();
        ASSERT_EQ(w.DataRaport, s.Luna);
        s.Rapoarte[tip] = CitesteRaport(w);
        // Kinds 3 to 5 are the partner statements, which can store their closing balance. The
        // figures are read before the button is pressed, so they are what the user would have seen
        // when saving.
        if (tip >= 3) {
            ASSERT_FALSE(w.cmdSaveSold->isHidden());
            w.cmdSaveSold->click();
        }
    }
    dlg.Verifica("monthly summaries", {});
    // A separate loop, because the next month opens with the balances saved above. All three
    // statements must be stored before any of these windows is loaded.
    for (int tip = 3; tip <= 5; ++tip) {
        f.Creare = quint8(tip);
        frmTotal w;
        w.Principala = &f;
        w.Azi = s.Urmatoarea.addDays(4);
        w.Incarca();
        ASSERT_EQ(w.DataRaport, s.Urmatoarea);
        s.RapoarteUrmatoare[tip] = CitesteRaport(w);
    }
    dlg.Verifica("next month's summaries", {});
}

// The monthly sheet of every point, client and supplier, and its next month's opening.
void Fise(DialoguriProprii &dlg, FereastraPrincipalaSimpla &f)
{
    Stare &s = S();
    for (int mod = 1; mod <= 2; ++mod) {
        f.Creare = quint8(mod);
        frmFisa w;
        w.Principala = &f;
        w.Azi = s.Luna.addDays(9);
        w.Incarca();
        ASSERT_GT(w.cboPuncte->count(), 0);
        // Marks where this mode's sheets begin in the shared list. The second pass needs it to
        // reach the right entries, since the suppliers are appended after the points.
        const size_t primul = s.Fise.size();
        for (int i = 0; i < w.cboPuncte->count(); ++i) {
            w.cboPuncte->setCurrentIndex(i);
            w.cmdOK->click();
            ASSERT_EQ(w.DataRaport, s.Luna);
            const Grid &g = *w.Grid;
            FisaVazuta v;
            v.Furnizor = mod == 2;
            v.Cheie = w.cboPuncte->itemData(i).toLongLong();
            v.Nume = w.cboPuncte->itemText(i);
            // The opening balance stands above the days, in row 6. Day 1 is in row 8, which is why
            // the loop below reads row 7 + zi.
            v.SoldPrecedent = g.Text(6, 7);
            for (int zi = 1; zi <= s.Luna.daysInMonth(); ++zi) {
                std::array<QString, 6> z;
                for (int c = 0; c < 6; ++c) z[size_t(c)] = g.Text(7 + zi, 2 + c);
                v.Zile.push_back(z);
            }
            for (int c = 0; c < 6; ++c) v.Total[size_t(c)] = g.Text(w.RandTotal(), 2 + c);
            s.Fise.push_back(v);
        }
        // The date is changed once and stays for all the partners that follow. The opening
        // balances read after this are those stored by Totaluri, so that step must come before
        // this one.
        w.datData->SetData(s.Urmatoarea.addDays(2));
        for (int i = 0; i < w.cboPuncte->count(); ++i) {
            w.cboPuncte->setCurrentIndex(i);
            w.cmdOK->click();
            ASSERT_EQ(w.DataRaport, s.Urmatoarea);
            // Relies on the list keeping the same order in both passes: entry i here is the
            // partner stored at primul + i.
            s.Fise[primul + size_t(i)].SoldPrecedentUrmator = w.Grid->Text(6, 7);
        }
    }
    dlg.Verifica("monthly sheets", {});
}

// The stock count of the first point of sale that still holds issues, counted as half of
// what it received less what it sent back, exported to a folder of its own.
void NumaraStocul(DialoguriProprii &dlg)
{
    BazaDate &bd = BazaDate::Curenta();
    Stare &s = S();
    s.Dosar = std::make_shared<QTemporaryDir>();
    ASSERT_TRUE(s.Dosar->isValid());
    frmInventar w;
    w.Azi = s.Luna.addDays(s.Luna.daysInMonth() - 1);
    w.DosarExport = s.Dosar->path();
    w.Incarca();
    // Picks the first point, in list order, with a delivery line that has not been called back.
    // Without such a line the count list would be empty.
    const qint32 punct = qint32(VarLong(bd.Scalar(QStringLiteral(
        "SELECT L.PunctID FROM PuncteLucru L WHERE L.Tip IN (1, 4) AND EXISTS (SELECT 1 FROM PunctPublicatie P "
        "WHERE P.PunctID = L.PunctID AND P.CerutLaRetur = 0) ORDER BY L.Ordonare, L.PunctID LIMIT 1"))));
    ASSERT_NE(punct, 0) << "no point of sale holds uncovered copies at the end of the month";
    const int index = w.cboPuncte->findData(punct);
    // findData gives -1 when the key is absent, so a point the window does not offer is caught
    // here.
    ASSERT_GE(index, 0);
    w.cboPuncte->setCurrentIndex(index);
    w.cmdOK->click();
    s.PunctInventar = punct;
    Grid &g = *w.Grid;
    // Issues begin at row 7, and the last five rows of the grid are not issues. Typing in them
    // would also add false entries to the list compared with the workbook.
    for (int r = 7; r <= g.Randuri() - 6; ++r) {
        const QString numar = g.Text(r, 4);
        const qint64 intrate = g.Text(r, 6).toLongLong();
        const QString nr = numar.section(u'/', 0, 0), nr2 = numar.contains(u'/') ? numar.section(u'/', 1) : QStringLiteral("");
        const qint64 returnate = VarLong(bd.Scalar(
            QStringLiteral("SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE PunctID = ? AND PublicatieID = ? "
                           "AND Nr = ? AND Nr2 = ?"),
            {punct, g.Text(r, 1).toInt(), nr.toLongLong(), nr2}));
        // Half of what the point still holds has been sold meanwhile.
        const qint64 numarat = (intrate - returnate) / 2;
        // The count is an integer division: 20 received and 6 returned leave 14 and are counted as
        // 7, while 15 received and 6 returned leave 9 and are counted as 4.
        ASSERT_TRUE(g.SimuleazaScriere(r, 7, QString::number(numarat))) << "row " << r;
        s.Numarate.push_back({g.Text(r, 3) + u' ' + numar, intrate, numarat});
    }
    ASSERT_FALSE(s.Numarate.empty()) << "the count list of point " << punct << " is empty";
    // Exported while the window still holds the typed counts. Verifica reads the file back later,
    // from the path kept here.
    s.CaleInventar = w.ExportaInventar();
    dlg.Verifica("stock count", {});
    ASSERT_FALSE(s.CaleInventar.isEmpty());
}

} // namespace

namespace SfarsitLuna {

void Ruleaza(Luna &)
{
    BazaDate &bd = BazaDate::Curenta();
    Stare &s = S();
    // Clears whatever an earlier run left. That also releases its temporary folder, and Rulat goes
    // back to false until the end of this run.
    s = Stare{};
    // The month is not given from outside: the earliest delivery decides it. The dates below
    // follow from it: the 15th, the last day of the month and the 2nd of the next one.
    const QDate prima = VarDate(bd.Scalar(QStringLiteral("SELECT MIN(Data) FROM PunctPublicatie")));
    ASSERT_TRUE(prima.isValid()) << "the month delivered nothing";
    s.Luna = QDate(prima.year(), prima.month(), 1);
    s.Urmatoarea = s.Luna.addMonths(1);
    s.Cerere1 = s.Luna.addDays(14);
    s.Cerere2 = s.Luna.addDays(s.Luna.daysInMonth() - 1);
    s.Cerere3 = s.Urmatoarea.addDays(1);

    // The names have to be loaded before the steps, as ReturFurnizori builds an expected message
    // from Globale::NumeLuna.
    IncarcaNumeLuna();
    IncarcaNumeZi();
    InregistreazaFerestrele();
    const int furnVechi = Globale::Furn;
    Globale::Furn = 1; // supplier returns taken from the depot
    // Puts the global setting back when the function ends, including the early return after a
    // failed step, so that it does not carry over to other tests.
    struct Refacere {
        int furn;
        ~Refacere() { Globale::Furn = furn; }
    } refacere{furnVechi};
    // Declared after the guard above and before the main window, so on leaving the window goes
    // first, then the scripted dialogs, and the global setting is restored last.
    DialoguriProprii dlg;
    FereastraPrincipalaSimpla f;

    // Mid-month: what was delivered a week ago or earlier; at the end: what is ten days old.
    const std::vector<std::function<void()>> pasi{
        [&] { CereRetur(dlg, f, s.Cerere1, 7, QStringLiteral("Retur 15")); },
        [&] { OpereazaRetur(dlg, f, s.Cerere1); },
        [&] { CereRetur(dlg, f, s.Cerere2, 10, QStringLiteral("Retur sfarsit")); },
        [&] { OpereazaRetur(dlg, f, s.Cerere2); },
        [&] { EXPECT_GT(s.OperariPuncte, 1) << "the returns were operated at one point only"; },
        [&] { FacturaDeRetur(dlg, s.Cerere2); },
        [&] { ReturFurnizori(dlg, f, s.Cerere2); },
        // Then a point's return of an issue already sent back whole is corrected upwards:
        // the second round below sends those copies too.
        [&] { CorecteazaDupaFurnizor(dlg, f, s.Cerere2); },
        [&] { BaniZilnici(dlg, f, 1, {3, 10, 17, 24, s.Luna.daysInMonth()}); },
        [&] { BaniZilnici(dlg, f, 2, {8, 22}); },
        [&] { Totaluri(dlg, f); },
        [&] { Fise(dlg, f); },
        [&] { NumaraStocul(dlg); },
        // A second round, on the 2nd of the next month (after the month's reports and
        // count): what is left is requested and returned, and the suppliers get a second
        // return of only what is new, the corrected copies with it.
        [&] { CereRetur(dlg, f, s.Cerere3, 0, QStringLiteral("Retur runda a doua")); },
        [&] { OpereazaRetur(dlg, f, s.Cerere3); },
        [&] { ReturFurnizori(dlg, f, s.Cerere3); },
        [&] { VerificaTarziu(); },
    };
    // The steps depend on one another's stored rows, so their order is part of the test. A fatal
    // failure ends the run, as later steps would only repeat it in other words, while ordinary
    // failures let it go on.
    for (const auto &pas : pasi) {
        pas();
        if (::testing::Test::HasFatalFailure()) return;
    }
    s.Rulat = true;
}

} // namespace SfarsitLuna

// ---------------------------------------------------------------------------
// The recomputation: the stored rows priced by the rules of the monthly reports, in code
// of our own.

namespace {

// The VAT rate belongs with the price because the two must come from the same line. Only the
// invoice check uses the rate, since the reports work with prices that already include it.
struct Pret {
    Bani Valoare = 0; // per copy, VAT included
    int TVA = 0;
};
// The values are in the order publication, number, second number, which the queries below bind one
// after another. A null Nr2 is replaced by a text, because a comparison with null matches no row
// in SQL.
QVariantList EditieSfarsit(const Recordset &rs)
{
    return {rs.Field(QStringLiteral("PublicatieID")), rs.Field(QStringLiteral("Nr")),
            rs.IsNull(QStringLiteral("Nr2")) ? QVariant(QStringLiteral("")) : rs.Field(QStringLiteral("Nr2"))};
}
// A delivery line: the receipt line of its issue and date (first by key), else, when the
// issue was received some other day, the line's own price; never received: no price.
std::optional<Pret> PretLivrareProprie(BazaDate &bd, const QVariantList &editie, const QVariant &data, const QVariant &pretLinie,
                                const QVariant &tvaLinie)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? "
                                                   "AND Nr2 = ? AND Data = ? ORDER BY IntrariID LIMIT 1"),
                                    editie + QVariantList{data});
    // The receipt line's price wins over the one on the delivery line, even where the two differ.
    if (!rs.Eof()) return Pret{DinVarianta(rs.Field(QStringLiteral("Pret"))), int(rs.Long(QStringLiteral("TVA")))};
    if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"),
                          editie)) > 0)
        return Pret{DinVarianta(pretLinie), int(VarLong(tvaLinie))};
    return std::nullopt;
}
// A point's return line: the delivery line of its last link (in the order the links were
// added) that is still a line of the point; without one, the latest receipt line
// up to the request (none: no price). `cuTVA` is false for the second way.
std::optional<Pret> PretReturPropriu(BazaDate &bd, qint64 returID, bool *prinLegatura = nullptr)
{
    Recordset l = bd.OpenRecordset(QStringLiteral("SELECT PunctID, DataCerere, PublicatieID, Nr, Nr2 FROM ReturIesiri WHERE ReturID = ?"),
                                   {returID});
    if (l.Eof()) return std::nullopt;
    // Newest link first. The first one that still leads to a delivery line of the same point
    // settles the price, and the others are not looked at.
    Recordset leg = bd.OpenRecordset(QStringLiteral("SELECT ID FROM RetPublic WHERE ReturID = ? ORDER BY rowid DESC"), {returID});
    for (; !leg.Eof(); leg.MoveNext()) {
        Recordset pp = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, Data, Pret, TVA FROM PunctPublicatie "
                                                       "WHERE ID = ? AND PunctID = ? ORDER BY rowid LIMIT 1"),
                                        {leg.Field(QStringLiteral("ID")), l.Field(QStringLiteral("PunctID"))});
        // The link points to a line that no longer exists or that belongs to another point, so the
        // next older link is tried.
        if (pp.Eof()) continue;
        // Tells the caller whether the price came from a delivery line. The reports do not ask,
        // but the invoice check demands it and does not accept the price found by the fallback.
        if (prinLegatura) *prinLegatura = true;
        return PretLivrareProprie(bd, EditieSfarsit(pp), pp.Field(QStringLiteral("Data")), pp.Field(QStringLiteral("Pret")),
                           pp.Field(QStringLiteral("TVA")));
    }
    if (prinLegatura) *prinLegatura = false;
    // No link was usable. The latest receipt on or before the request date gives the price, and
    // for two receipts of one day the higher key wins.
    Recordset d = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? "
                                                  "AND Data <= ? ORDER BY Data DESC, IntrariID DESC LIMIT 1"),
                                   EditieSfarsit(l) + QVariantList{l.Field(QStringLiteral("DataCerere"))});
    if (d.Eof()) return std::nullopt;
    return Pret{DinVarianta(d.Field(QStringLiteral("Pret"))), int(d.Long(QStringLiteral("TVA")))};
}

// What one partner did in a span of days, by day of the month and in all.
struct Miscari {
    std::map<int, Bani> Marfa, Retur; // by day; a day with a priced line is present even at 0
    std::map<int, std::array<Bani, 3>> BaniZi; // S1, S2, PM of the day's money rows
    // The number of money rows on each day. BaniZi keeps just one set of amounts for a day, so
    // this count is what reveals a second row.
    std::map<int, int> RanduriBani;
    Bani TotalMarfa = 0, TotalRetur = 0, S1 = 0, S2 = 0, PM = 0;
    // The entry is created even for a value of 0. Verifica uses that to tell a day whose goods
    // cell must be filled from a day that must stay blank.
    void AdaugaMarfa(const QDate &zi, Bani v) { Marfa[zi.day()] += v; TotalMarfa += v; }
    void AdaugaRetur(const QDate &zi, Bani v) { Retur[zi.day()] += v; TotalRetur += v; }
};
// The period includes `de` and stops before `panaLa`, so a month is given as its first day and the
// first day of the next, with no need to know its length. The flag decides whether commission is
// taken off.
Miscari Recalculeaza(BazaDate &bd, bool furnizor, qint64 cheie, const QDate &de, const QDate &panaLa, bool cuComision)
{
    Miscari m;
    if (!furnizor) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, Data, Cantitate, Pret, TVA, Comision FROM PunctPublicatie "
                                                       "WHERE PunctID = ? AND Data >= ? AND Data < ?"),
                                        {cheie, de, panaLa});
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto p = PretLivrareProprie(bd, EditieSfarsit(rs), rs.Field(QStringLiteral("Data")), rs.Field(QStringLiteral("Pret")),
                                       rs.Field(QStringLiteral("TVA")));
            // A line without a price adds nothing and does not mark its day either, so such a day
            // is expected to be blank if nothing else happened on it.
            if (!p) continue;
            // Each line is rounded to four decimals by itself and then added. Adding first and
            // rounding later could differ in the last digit.
            const Bani v = ValoareLinie(rs.Long(QStringLiteral("Cantitate")), p->Valoare, rs.Double(QStringLiteral("Comision")), cuComision);
            m.AdaugaMarfa(rs.Date(QStringLiteral("Data")), v);
        }
        Recordset r = bd.OpenRecordset(QStringLiteral("SELECT ReturID, DataCerere, CantitateRetur, Comision FROM ReturIesiri "
                                                      "WHERE PunctID = ? AND DataCerere >= ? AND DataCerere < ?"),
                                       {cheie, de, panaLa});
        for (; !r.Eof(); r.MoveNext()) {
            // The return is priced through its links but dated by the request, so it can fall in a
            // later month than the delivery that sets its price.
            const auto p = PretReturPropriu(bd, r.Long(QStringLiteral("ReturID")));
            if (!p) continue;
            const Bani v = ValoareLinie(r.Long(QStringLiteral("CantitateRetur")), p->Valoare, r.Double(QStringLiteral("Comision")), cuComision);
            m.AdaugaRetur(r.Date(QStringLiteral("DataCerere")), v);
        }
    } else {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Data, CantitateSuma, Pret, Comision FROM DetaliiPublicatie "
                                                       "WHERE FurnizorID = ? AND Data >= ? AND Data < ?"),
                                        {cheie, de, panaLa});
        for (; !rs.Eof(); rs.MoveNext()) {
            const Bani v = ValoareLinie(rs.Long(QStringLiteral("CantitateSuma")), DinVarianta(rs.Field(QStringLiteral("Pret"))),
                                        rs.Double(QStringLiteral("Comision")), cuComision);
            m.AdaugaMarfa(rs.Date(QStringLiteral("Data")), v);
        }
        // Returns to the supplier of the older scheme (ReturIntrari), priced by the supplier's
        // latest receipt of the issue up to that day, else anybody's.
        Recordset r = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, DataCerere, CantitateRetur, Comision FROM ReturIntrari "
                                                      "WHERE FurnizorID = ? AND DataCerere >= ? AND DataCerere < ?"),
                                       {cheie, de, panaLa});
        for (; !r.Eof(); r.MoveNext()) {
            const QVariantList e = EditieSfarsit(r) + QVariantList{r.Field(QStringLiteral("DataCerere"))};
            // The COALESCE inside the query makes a receipt without a price give 0. A null result
            // therefore means that no receipt was found, and only then is the wider search below
            // tried.
            QVariant pret = bd.Scalar(QStringLiteral("SELECT COALESCE(Pret, 0) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? "
                                                     "AND Nr2 = ? AND Data <= ? AND FurnizorID = ? ORDER BY Data DESC, IntrariID DESC LIMIT 1"),
                                      e + QVariantList{cheie});
            if (pret.isNull())
                pret = bd.Scalar(QStringLiteral("SELECT COALESCE(Pret, 0) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? "
                                                "AND Nr2 = ? AND Data <= ? ORDER BY Data DESC, IntrariID DESC LIMIT 1"),
                                 e);
            if (pret.isNull()) continue;
            const Bani v = ValoareLinie(r.Long(QStringLiteral("CantitateRetur")), DinVarianta(pret), r.Double(QStringLiteral("Comision")),
                                        cuComision);
            m.AdaugaRetur(r.Date(QStringLiteral("DataCerere")), v);
        }
        // And the copies sent back from the returns window: the count on a returned
        // receipt line, at its price less its commission, on the day it went back.
        Recordset w = bd.OpenRecordset(QStringLiteral("SELECT DataRetur, CantitateReturSuma, Pret, Comision FROM DetaliiPublicatie "
                                                      "WHERE FurnizorID = ? AND Returnat <> 0 AND DataRetur >= ? AND DataRetur < ?"),
                                       {cheie, de, panaLa});
        for (; !w.Eof(); w.MoveNext()) {
            const qint64 cate = w.Long(QStringLiteral("CantitateReturSuma"));
            // A returned line with no copies is left out, so it does not mark its day as one with
            // returns.
            if (cate == 0) continue;
            const Bani v = ValoareLinie(cate, DinVarianta(w.Field(QStringLiteral("Pret"))), w.Double(QStringLiteral("Comision")), cuComision);
            m.AdaugaRetur(w.Date(QStringLiteral("DataRetur")), v);
        }
    }
    Recordset b = bd.OpenRecordset(furnizor ? QStringLiteral("SELECT Data, SumaIesita, SumaCartele, PlusMinus FROM Plati WHERE FurnizorID = ? "
                                                             "AND Data >= ? AND Data < ?")
                                            : QStringLiteral("SELECT Data, SumaIesita, SumaCartele, PlusMinus FROM Incasari WHERE PunctID = ? "
                                                             "AND Data >= ? AND Data < ?"),
                                   {cheie, de, panaLa});
    for (; !b.Eof(); b.MoveNext()) {
        const int zi = b.Date(QStringLiteral("Data")).day();
        const std::array<Bani, 3> a{DinVarianta(b.Field(QStringLiteral("SumaIesita"))), DinVarianta(b.Field(QStringLiteral("SumaCartele"))),
                                    DinVarianta(b.Field(QStringLiteral("PlusMinus")))};
        // A second row on the same day would replace this entry, while the totals below add both.
        // Verifica reports such a day through the row count.
        m.BaniZi[zi] = a;
        ++m.RanduriBani[zi];
        m.S1 += a[0];
        m.S2 += a[1];
        m.PM += a[2];
    }
    return m;
}

// The opening balance of a month: the balance saved for the month before; else the oldest
// rule's fallback, an older saved month; else the partner's own starting balance.
Bani SoldDeschidere(BazaDate &bd, bool furnizor, qint64 cheie, const QDate &luna)
{
    // Table and column names cannot be bound as parameters, so they are chosen from these fixed
    // texts. The key and the date are still bound.
    const QString tabel = furnizor ? QStringLiteral("SoldFurnizori") : QStringLiteral("Solduri");
    const QString camp = furnizor ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID");
    // Saved balances are filed under the first day of their month, so the opening of March is the
    // row dated 1 February.
    const QVariant prec = bd.Scalar(QStringLiteral("SELECT Sold FROM %1 WHERE %2 = ? AND DataStart = ?").arg(tabel, camp),
                                    {cheie, luna.addMonths(-1)});
    if (prec.isValid() && !prec.isNull()) return DinVarianta(prec);
    // The month under test is the first one with deliveries, so older balances with a gap before
    // it would mean that the data is not what this code expects. It is reported, and the partner's
    // own balance is used so that the check can go on.
    if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND DataStart < ?").arg(tabel, camp),
                          {cheie, luna.addMonths(-1)})) > 0)
        ADD_FAILURE() << "partner " << cheie << " has older saved balances but none of the month before: not expected in this month";
    return DinVarianta(bd.Scalar(furnizor ? QStringLiteral("SELECT Sold FROM Furnizori WHERE FurnizorID = ?")
                                          : QStringLiteral("SELECT Sold FROM PuncteLucru WHERE PunctID = ?"),
                                 {cheie}));
}

std::string Nume(const char *fel, qint64 cheie, const QString &nume)
{
    return std::string(fel) + " " + std::to_string(cheie) + " (" + nume.toStdString() + ")";
}
// In the order of RandRaport::Sume, so one index serves the amount and its title in the failure
// messages.
const char *TitluColoana[NrSume] = {"Sold initial", "Marfa", "Numerar", "Cartele", "Retur", "+ / -", "Sold final"};

// One summary against the rows: each partner's seven amounts and the TOTAL row.
// Returns the recomputed closing balances (unrounded) by key.
std::map<qint64, Bani> VerificaRaport(BazaDate &bd, int tip, const Raport &r, const QDate &luna)
{
    const bool furnizor = tip == 2 || tip == 5;
    const char *fel = furnizor ? "supplier" : tip == 4 ? "client" : "point";
    // Every partner of the kind is listed once.
    const char *interogare[] = {"", "SELECT COUNT(*) FROM PuncteLucru", "SELECT COUNT(*) FROM Furnizori WHERE FurnizorID <> 0",
                                "SELECT COUNT(*) FROM PuncteLucru WHERE Tip IN (1, 2, 4)",
                                "SELECT COUNT(*) FROM PuncteLucru WHERE Tip IN (3, 5, 6)", "SELECT COUNT(*) FROM Furnizori"};
    // The query is picked by the kind, with an unused entry at 0. Kind 2 leaves out supplier 0
    // while kind 5 lists it, so the two supplier summaries may differ by one row.
    EXPECT_EQ(qint64(r.Randuri.size()), Cate(bd, interogare[tip])) << "summary kind " << tip << ": partner rows";
    std::map<qint64, Bani> finale;
    std::array<Bani, NrSume> total{};
    for (const RandRaport &p : r.Randuri) {
        // Kinds 1 and 3 count goods at full price, the others net of commission. Kind 1 shares the
        // flag with kind 3 because both are about points.
        const Miscari m = Recalculeaza(bd, furnizor, p.Cheie, luna, luna.addMonths(1), tip != 3 && tip != 1);
        std::array<Bani, NrSume> v{SoldDeschidere(bd, furnizor, p.Cheie, luna), m.TotalMarfa, m.S1, m.S2, m.TotalRetur, m.PM, 0};
        // For collections and payments the last column is cash plus cards. For the statements it
        // is the closing balance: opening 100, goods 50, cash 30, cards 10, returns 5 and a
        // correction of 1 give 100 + 50 - 30 - 10 - 5 + 1 = 106.
        v[6] = tip <= 2 ? v[2] + v[3] : v[0] + v[1] - v[2] - v[3] - v[4] + v[5];
        finale[p.Cheie] = v[6];
        for (int c = 0; c < NrSume; ++c) {
            // The totals add the unrounded amounts, so the TOTAL row may differ from the sum of
            // the rows shown. Two partners at 1.0050 are each shown as 1.00, while their total of
            // 2.0100 is shown as 2.01.
            total[size_t(c)] += v[size_t(c)];
            EXPECT_LEI(DinCelula(p.Sume[size_t(c)], QStringLiteral("summary")), Doua(v[size_t(c)]))
                << "summary kind " << tip << ", " << Nume(fel, p.Cheie, p.Nume) << ", column \"" << TitluColoana[c]
                << "\": shown " << p.Sume[size_t(c)].toStdString() << ", recomputed from the stored rows " << TextBani(v[size_t(c)]).toStdString();
        }
    }
    for (int c = 0; c < NrSume; ++c)
        EXPECT_LEI(DinCelula(r.Total[size_t(c)], QStringLiteral("TOTAL")), Doua(total[size_t(c)]))
            << "summary kind " << tip << ", TOTAL row, column \"" << TitluColoana[c] << "\": shown " << r.Total[size_t(c)].toStdString()
            << ", recomputed " << TextBani(total[size_t(c)]).toStdString();
    return finale;
}

// Returns a pointer into the given report, or null when the partner is not in it. It stays valid
// only as long as that report does.
const RandRaport *RandCheie(const Raport &r, qint64 cheie)
{
    for (const RandRaport &p : r.Randuri)
        if (p.Cheie == cheie) return &p;
    return nullptr;
}

} // namespace

namespace SfarsitLuna {

void Verifica(Luna &)
{
    BazaDate &bd = BazaDate::Curenta();
    const Stare &s = S();
    ASSERT_TRUE(s.Rulat) << "the end of the month did not run to its end";
    const QDate de = s.Luna, panaLa = s.Urmatoarea;

    // 1. Summaries and the saved balances: each amount recomputed from the stored rows,
    //    the closing balance saved as shown, and opening the next month.
    for (int tip = 1; tip <= 5; ++tip) {
        ASSERT_TRUE(s.Rapoarte.count(tip)) << "summary kind " << tip << " was not read";
        const auto finale = VerificaRaport(bd, tip, s.Rapoarte.at(tip), de);
        // Kinds 1 and 2 hold no balance to carry over, so the checks of saved balances apply from
        // 3 upwards.
        if (tip < 3) continue;
        const bool furnizor = tip == 5;
        for (const auto &[cheie, final] : finale) {
            // Cannot be null here: the keys of `finale` were taken from the rows of this same
            // report.
            const RandRaport *rand = RandCheie(s.Rapoarte.at(tip), cheie);
            const QVariant salvat = bd.Scalar(furnizor ? QStringLiteral("SELECT Sold FROM SoldFurnizori WHERE FurnizorID = ? AND DataStart = ?")
                                                       : QStringLiteral("SELECT Sold FROM Solduri WHERE PunctID = ? AND DataStart = ?"),
                                              {cheie, de});
            // Supplier 0 appears in the summary but must have no stored balance, so for it the
            // absence of a row is the right result.
            if (cheie == 0) {
                EXPECT_FALSE(salvat.isValid() && !salvat.isNull()) << "a balance was saved for the reserved supplier 0";
                continue;
            }
            ASSERT_TRUE(salvat.isValid() && !salvat.isNull()) << "no balance saved for " << Nume(furnizor ? "supplier" : "point", cheie, rand->Nume);
            // The stored balance is the one rounded to cents, as the summary showed it, and the
            // recomputed amount is rounded only here.
            EXPECT_LEI(DinVarianta(salvat), Doua(final))
                << "saved balance of " << Nume(furnizor ? "supplier" : "point", cheie, rand->Nume) << ": " << TextBani(DinVarianta(salvat)).toStdString()
                << ", the month's closing balance recomputed " << TextBani(final).toStdString();
            const RandRaport *urm = RandCheie(s.RapoarteUrmatoare.at(tip), cheie);
            ASSERT_NE(urm, nullptr) << "partner " << cheie << " missing from the next month's summary";
            // Compared with the stored balance and not with the recomputed one, so a failure here
            // points at the carrying over and not at the arithmetic of the month.
            EXPECT_LEI(DinCelula(urm->Sume[0], QStringLiteral("next month")), DinVarianta(salvat))
                << "the next month's summary opens " << Nume(furnizor ? "supplier" : "point", cheie, rand->Nume) << " with "
                << urm->Sume[0].toStdString() << ", not with the saved balance " << TextBani(DinVarianta(salvat)).toStdString();
        }
    }

    // 2. The monthly sheets: day by day from the stored rows (net of commission), the
    //    TOTAL row, the summary row of the same partner, the next month's opening.
    ASSERT_FALSE(s.Fise.empty());
    for (const FisaVazuta &v : s.Fise) {
        const char *fel = v.Furnizor ? "supplier" : "point";
        const std::string cine = "sheet of " + Nume(fel, v.Cheie, v.Nume);
        // The sheets are net of commission for points as well, unlike summary kind 3. That is why
        // some of the comparisons further down depend on whether a commission occurs.
        const Miscari m = Recalculeaza(bd, v.Furnizor, v.Cheie, de, panaLa, true);
        EXPECT_LEI(DinCelula(v.SoldPrecedent, QStringLiteral("Sold precedent")), Doua(SoldDeschidere(bd, v.Furnizor, v.Cheie, de)))
            << cine << ": \"Sold precedent\" " << v.SoldPrecedent.toStdString();
        // Starts from zero and not from the opening balance: the balance column of the sheet holds
        // the movement of this month alone.
        Bani sold = 0;
        for (int zi = 1; zi <= int(v.Zile.size()); ++zi) {
            const auto &z = v.Zile[size_t(zi - 1)];
            const Bani marfa = m.Marfa.count(zi) ? m.Marfa.at(zi) : 0, retur = m.Retur.count(zi) ? m.Retur.at(zi) : 0;
            EXPECT_LEI(DinCelula(z[0], QStringLiteral("Marfa")), Doua(marfa)) << cine << ", day " << zi << ", goods";
            // A day with priced goods worth 0 must still show a value, and a day without them must
            // be blank. The amount comparison above cannot tell these apart, as both read as 0.
            EXPECT_EQ(z[0].isEmpty(), !m.Marfa.count(zi)) << cine << ", day " << zi << ": goods cell \"" << z[0].toStdString() << "\"";
            EXPECT_LEI(DinCelula(z[3], QStringLiteral("Retur")), Doua(retur)) << cine << ", day " << zi << ", returns";
            const std::array<Bani, 3> bani = m.BaniZi.count(zi) ? m.BaniZi.at(zi) : std::array<Bani, 3>{};
            EXPECT_LE(m.RanduriBani.count(zi) ? m.RanduriBani.at(zi) : 0, 1) << cine << ", day " << zi << ": two money rows";
            EXPECT_LEI(DinCelula(z[1], QStringLiteral("Numerar")), Doua(bani[0])) << cine << ", day " << zi;
            EXPECT_LEI(DinCelula(z[2], QStringLiteral("Cartele")), Doua(bani[1])) << cine << ", day " << zi;
            EXPECT_LEI(DinCelula(z[4], QStringLiteral("+ / -")), Doua(bani[2])) << cine << ", day " << zi;
            // The running balance is carried unrounded and rounded anew for each day's comparison,
            // so the rounding of one day does not pass to the next.
            sold += marfa - retur - bani[0] - bani[1] + bani[2];
            EXPECT_LEI(DinCelula(z[5], QStringLiteral("Sold")), Doua(sold)) << cine << ", day " << zi << ": running balance";
        }
        const std::array<Bani, 6> total{m.TotalMarfa, m.S1, m.S2, m.TotalRetur, m.PM, m.TotalMarfa - m.S1 - m.S2 - m.TotalRetur + m.PM};
        const char *coloane[] = {"Marfa", "Numerar", "Cartele", "Retur", "+ / -", "Sold"};
        for (int c = 0; c < 6; ++c)
            EXPECT_LEI(DinCelula(v.Total[size_t(c)], QStringLiteral("TOTAL")), Doua(total[size_t(c)]))
                << cine << ", TOTAL " << coloane[c] << ": shown " << v.Total[size_t(c)].toStdString() << ", recomputed "
                << TextBani(total[size_t(c)]).toStdString();
        // The two are reached by different ways, one day by day and the other from the totals.
        // They would part if a day had two money rows or if something fell outside the days of the
        // sheet.
        EXPECT_LEI(sold, total[5]) << cine << ": the last day's balance is not the TOTAL's";

        // The summary row of the same partner: the money always; goods, returns and the
        // balance where the summary counts them net of commission as the sheet does
        // (clients and suppliers; points of sale at full price, so where no line of theirs
        // carries a commission).
        const qint32 tipPunct = v.Furnizor ? 0 : qint32(Cate(bd, "SELECT Tip FROM PuncteLucru WHERE PunctID = ?", {v.Cheie}));
        // Types 3, 5 and 6 are in the client statement and the other points in kind 3, matching
        // the filters used by the row counts in VerificaRaport.
        const int felRaport = v.Furnizor ? 5 : (tipPunct == 3 || tipPunct == 5 || tipPunct == 6) ? 4 : 3;
        const RandRaport *r = RandCheie(s.Rapoarte.at(felRaport), v.Cheie);
        ASSERT_NE(r, nullptr) << cine << ": the partner is not in summary kind " << felRaport;
        // For points of sale, one line with a commission in the month, delivered or returned, is
        // enough to make the sheet and the summary differ, so goods, returns and closing balance
        // are compared only when there is none.
        const bool faraComision =
            v.Furnizor || felRaport == 4 ||
            Cate(bd, "SELECT (SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = ? AND Data >= ? AND Data < ? AND Comision <> 0) + "
                      "(SELECT COUNT(*) FROM ReturIesiri WHERE PunctID = ? AND DataCerere >= ? AND DataCerere < ? AND Comision <> 0)",
                  {v.Cheie, de, panaLa, v.Cheie, de, panaLa}) == 0;
        // The indexes are shifted by one between the two: a summary row begins with the opening
        // balance, so cash is 2 there and 1 on the sheet, and returns are 4 there and 3 on the
        // sheet.
        auto sumar = [&](int c) { return DinCelula(r->Sume[size_t(c)], QStringLiteral("summary")); };
        auto fisa = [&](int c) { return DinCelula(v.Total[size_t(c)], QStringLiteral("sheet")); };
        EXPECT_LEI(fisa(1), sumar(2)) << cine << ": \"Numerar\" differs from the summary's";
        EXPECT_LEI(fisa(2), sumar(3)) << cine << ": \"Cartele\" differs from the summary's";
        EXPECT_LEI(fisa(4), sumar(5)) << cine << ": \"+ / -\" differs from the summary's";
        EXPECT_LEI(DinCelula(v.SoldPrecedent, QStringLiteral("sheet")), sumar(0)) << cine << ": \"Sold precedent\" is not the summary's opening balance";
        if (faraComision) {
            EXPECT_LEI(fisa(0), sumar(1)) << cine << ": goods differ from the summary's";
            EXPECT_LEI(fisa(3), sumar(4)) << cine << ": returns differ from the summary's";
            // Opening + the month's balance = closing, in the unrounded amounts.
            const Bani inchidere = SoldDeschidere(bd, v.Furnizor, v.Cheie, de) + total[5];
            // Rounded once, after adding. Adding two amounts already rounded to cents could miss
            // the summary's closing by a cent.
            EXPECT_LEI(Doua(inchidere), sumar(6)) << cine << ": opening balance plus the sheet's balance is not the summary's closing";
        }
        if (v.Cheie != 0) {
            const QVariant salvat = bd.Scalar(v.Furnizor ? QStringLiteral("SELECT Sold FROM SoldFurnizori WHERE FurnizorID = ? AND DataStart = ?")
                                                         : QStringLiteral("SELECT Sold FROM Solduri WHERE PunctID = ? AND DataStart = ?"),
                                              {v.Cheie, de});
            EXPECT_LEI(DinCelula(v.SoldPrecedentUrmator, QStringLiteral("next month")), DinVarianta(salvat))
                << cine << ": the next month's sheet opens with " << v.SoldPrecedentUrmator.toStdString() << ", not the saved balance";
        }
    }

    // 3. Collections and payments: what was typed is what is stored, and the summaries'
    //    totals are the sums of the stored rows.
    ASSERT_FALSE(s.Tastati.empty());
    for (const BaniTastati &b : s.Tastati) {
        // Looked up by partner and day alone, so the other columns, the typed number among them,
        // are left to be compared.
        Recordset rs = bd.OpenRecordset(b.Furnizor ? QStringLiteral("SELECT * FROM Plati WHERE FurnizorID = ? AND Data = ?")
                                                   : QStringLiteral("SELECT * FROM Incasari WHERE PunctID = ? AND Data = ?"),
                                        {b.Cheie, b.Zi});
        const std::string cine = (b.Furnizor ? "payment to supplier " : "collection of point ") + std::to_string(b.Cheie) + " on " +
                                 b.Zi.toString(Qt::ISODate).toStdString();
        ASSERT_FALSE(rs.Eof()) << cine << ": not stored";
        EXPECT_EQ(rs.Text(QStringLiteral("NrMonetar")), b.Nr) << cine;
        // Compared without rounding: the amounts were typed in whole cents and must be stored
        // exactly as they were.
        EXPECT_LEI(DinVarianta(rs.Field(QStringLiteral("SumaIesita"))), b.S1) << cine;
        EXPECT_LEI(DinVarianta(rs.Field(QStringLiteral("SumaCartele"))), b.S2) << cine;
        EXPECT_LEI(DinVarianta(rs.Field(QStringLiteral("PlusMinus"))), b.PM) << cine;
    }
    for (int tip = 1; tip <= 2; ++tip) {
        const char *tabel = tip == 1 ? "Incasari" : "Plati";
        Bani s1 = 0, s2 = 0, pm = 0;
        // For payments supplier 0 is left out, because summary kind 2 does not list it and its
        // total cannot contain it. Collections get no such condition.
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT SumaIesita, SumaCartele, PlusMinus FROM %1 WHERE Data >= ? AND Data < ?%2")
                                            .arg(QString::fromLatin1(tabel), tip == 2 ? QStringLiteral(" AND FurnizorID <> 0") : QString()),
                                        {de, panaLa});
        for (; !rs.Eof(); rs.MoveNext()) {
            s1 += DinVarianta(rs.Field(QStringLiteral("SumaIesita")));
            s2 += DinVarianta(rs.Field(QStringLiteral("SumaCartele")));
            pm += DinVarianta(rs.Field(QStringLiteral("PlusMinus")));
        }
        const Raport &r = s.Rapoarte.at(tip);
        // In these two kinds the last column is cash plus cards, and the correction is not part of
        // it. It is compared on its own below.
        EXPECT_LEI(DinCelula(r.Total[6], QStringLiteral("TOTAL")), Doua(s1 + s2))
            << tabel << ": the summary's total " << r.Total[6].toStdString() << " is not the sum of the stored rows " << TextBani(s1 + s2).toStdString();
        EXPECT_LEI(DinCelula(r.Total[2], QStringLiteral("TOTAL")), Doua(s1)) << tabel << ": first money column";
        EXPECT_LEI(DinCelula(r.Total[3], QStringLiteral("TOTAL")), Doua(s2)) << tabel << ": second money column";
        EXPECT_LEI(DinCelula(r.Total[5], QStringLiteral("TOTAL")), Doua(pm)) << tabel << ": \"+ / -\"";
    }

    // 4. Returns: every line and link points at rows that exist and belong together.
    struct Regula {
        const char *ce;
        // Each query counts the rows that break its rule, so zero is the expected answer for all
        // of them and a new rule needs nothing more than a new entry.
        const char *sql;
    };
    const Regula reguli[] = {
        {"links to a missing return line", "SELECT COUNT(*) FROM RetPublic P WHERE NOT EXISTS (SELECT 1 FROM ReturIesiri R WHERE R.ReturID = P.ReturID)"},
        {"links to no delivery line of the return line's point and issue",
         "SELECT COUNT(*) FROM RetPublic P JOIN ReturIesiri R ON R.ReturID = P.ReturID WHERE NOT EXISTS (SELECT 1 FROM PunctPublicatie L "
         "WHERE L.ID = P.ID AND L.PunctID = R.PunctID AND L.PublicatieID = R.PublicatieID AND L.Nr = R.Nr AND L.Nr2 = R.Nr2)"},
        {"return lines without a link", "SELECT COUNT(*) FROM ReturIesiri R WHERE NOT EXISTS (SELECT 1 FROM RetPublic P WHERE P.ReturID = R.ReturID)"},
        {"return lines without their request", "SELECT COUNT(*) FROM ReturIesiri R WHERE NOT EXISTS (SELECT 1 FROM Reture H WHERE H.Data = R.DataCerere)"},
        {"delivery lines marked as called back that no link names",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE L.CerutLaRetur <> 0 AND NOT EXISTS (SELECT 1 FROM RetPublic P WHERE P.ID = L.ID)"},
        {"linked delivery lines left unmarked",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE L.CerutLaRetur = 0 AND EXISTS (SELECT 1 FROM RetPublic P WHERE P.ID = L.ID)"},
        {"two return lines of one date, point and issue",
         "SELECT COUNT(*) FROM (SELECT 1 FROM ReturIesiri GROUP BY DataCerere, PunctID, PublicatieID, Nr, Nr2 HAVING COUNT(*) > 1)"},
        {"operated lines without their date", "SELECT COUNT(*) FROM ReturIesiri WHERE Returnat <> 0 AND (DataRetur IS NULL OR DataRetur <> DataCerere)"},
        {"copies returned by a point that were never delivered to it",
         "SELECT COUNT(*) FROM (SELECT R.PunctID, R.PublicatieID, R.Nr, R.Nr2, SUM(R.CantitateRetur) AS Ret FROM ReturIesiri R "
         "GROUP BY R.PunctID, R.PublicatieID, R.Nr, R.Nr2) X WHERE X.Ret > (SELECT COALESCE(SUM(L.Cantitate), 0) FROM PunctPublicatie L "
         "WHERE L.PunctID = X.PunctID AND L.PublicatieID = X.PublicatieID AND L.Nr = X.Nr AND L.Nr2 = X.Nr2)"},
        {"return lines of a missing or another client's return document",
         "SELECT COUNT(*) FROM ReturIesiri R WHERE R.ActID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ActeRetur A WHERE A.ActID = R.ActID "
         "AND A.PunctID = R.PunctID)"},
        {"receipt lines returned to the supplier without a date", "SELECT COUNT(*) FROM DetaliiPublicatie WHERE Returnat <> 0 AND DataRetur IS NULL"},
        {"issues sent back to a supplier in more copies than received",
         "SELECT COUNT(*) FROM (SELECT PublicatieID, Nr, Nr2, FurnizorID FROM DetaliiPublicatie GROUP BY PublicatieID, Nr, Nr2, FurnizorID "
         "HAVING COALESCE(SUM(CantitateReturSuma), 0) > SUM(CantitateSuma))"},
        {"issues sent back to a supplier in other numbers than the points returned",
         "SELECT COUNT(*) FROM (SELECT PublicatieID, Nr, Nr2, SUM(Dus) AS Dus FROM (SELECT PublicatieID, Nr, Nr2, "
         "COALESCE(CantitateReturSuma, 0) AS Dus FROM DetaliiPublicatie WHERE Returnat <> 0 UNION ALL SELECT PublicatieID, Nr, Nr2, "
         "CantitateRetur FROM ReturIntrari) GROUP BY PublicatieID, Nr, Nr2) X WHERE X.Dus <> (SELECT COALESCE(SUM(R.CantitateRetur), 0) "
         "FROM ReturIesiri R WHERE R.PublicatieID = X.PublicatieID AND R.Nr = X.Nr AND R.Nr2 = X.Nr2)"},
    };
    // The rules are checked without stopping at the first one broken, because one bad row often
    // breaks several and seeing them together helps to find the cause.
    for (const Regula &r : reguli) EXPECT_EQ(Cate(bd, r.sql), 0) << r.ce;
    for (const auto &[furnizorZi, vazut] : s.VazutFurnizor)
        EXPECT_EQ(vazut, Cate(bd, "SELECT COALESCE(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie WHERE FurnizorID = ? "
                                  "AND Returnat <> 0 AND DataRetur = ?",
                              {furnizorZi.first, furnizorZi.second}) +
                             Cate(bd, "SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari WHERE FurnizorID = ? AND DataCerere = ?",
                                  {furnizorZi.first, furnizorZi.second}))
            << "supplier " << furnizorZi.first << " on " << furnizorZi.second.toString(Qt::ISODate).toStdString() << ": the view of the day's return shows other copies than the receipt lines hold";
    // The rules above also hold for empty tables. This check and the next make sure that there
    // were real returns for them to judge.
    EXPECT_GT(Cate(bd, "SELECT COUNT(*) FROM ReturIesiri WHERE Returnat <> 0 AND CantitateRetur > 0"), 0) << "no copy came back";
    EXPECT_GT(Cate(bd, "SELECT COUNT(*) FROM DetaliiPublicatie WHERE Returnat <> 0"), 0) << "nothing went back to a supplier";

    // 5. The return invoices: each stored amount is the sum of its documents' lines, as
    // the invoice's page prints them.
    ASSERT_FALSE(s.FacturiRetur.empty());
    // Type 2 marks the return invoices. All of them in the table are recomputed, and the count at
    // the end must equal the number saved by the window, so a stray one is noticed too.
    Recordset f = bd.OpenRecordset(QStringLiteral("SELECT * FROM FacturiIesiri WHERE TipActID = 2 ORDER BY FacturaID"));
    int facturi = 0;
    for (; !f.Eof(); f.MoveNext(), ++facturi) {
        const qint64 id = f.Long(QStringLiteral("FacturaID"));
        const std::string cine = "return invoice " + f.Text(QStringLiteral("Serie")).toStdString() + " " +
                                 f.Text(QStringLiteral("Numar")).toStdString();
        Bani p = 0, n = 0, t = 0;
        int linii = 0;
        Recordset a = bd.OpenRecordset(QStringLiteral("SELECT ActID, PunctID, Facturat FROM ActeRetur WHERE FacturaID = ?"), {id});
        // An invoice without documents would otherwise pass through the loop with sums of zero.
        ASSERT_FALSE(a.Eof()) << cine << ": no return document";
        for (; !a.Eof(); a.MoveNext()) {
            Bani docN = 0, docT = 0;
            EXPECT_NE(a.Long(QStringLiteral("Facturat")), 0) << cine << ": a document not marked invoiced";
            EXPECT_EQ(a.Long(QStringLiteral("PunctID")), f.Long(QStringLiteral("PunctID"))) << cine << ": another client's document";
            Recordset l = bd.OpenRecordset(QStringLiteral("SELECT ReturID, CantitateRetur FROM ReturIesiri WHERE ActID = ?"),
                                           {a.Field(QStringLiteral("ActID"))});
            for (; !l.Eof(); l.MoveNext(), ++linii) {
                bool legat = false;
                const auto pret = PretReturPropriu(bd, l.Long(QStringLiteral("ReturID")), &legat);
                // The invoice needs a price taken from a delivery line, with that line's VAT rate.
                // The fallback to the latest receipt, which the reports accept, is refused here.
                ASSERT_TRUE(pret && legat) << cine << ": return line " << l.Long(QStringLiteral("ReturID")) << " has no priced delivery line";
                // P = Q x price rounded once to the cent; V = P x VAT / (100 + VAT) rounded once
                // to the cent; N = P - V.
                const Bani linieP =
                    Rotunjeste(static_cast<long double>(pret->Valoare * l.Long(QStringLiteral("CantitateRetur"))) / 100.0L) * 100;
                // The price includes VAT, so the tax is taken out of it and not added. For 3
                // copies at 2.50 with a rate of 5, P is 7.50, V is 7.50 x 5 / 105 = 0.357, rounded
                // to 0.36, and N is 7.14.
                const Bani linieV = Rotunjeste(static_cast<long double>(linieP) * pret->TVA / (100.0L + pret->TVA) / 100.0L) * 100;
                // The net value is the difference and is not rounded by itself, so net plus VAT
                // gives back the line's total to the cent.
                docN += linieP - linieV;
                docT += linieV;
            }
            // The document's row on the invoice's page: the sums of its lines.
            n += docN;
            t += docT;
        }
        // What the invoice stores is what its page prints: the rows' sums, and their sum.
        p = n + t;
        EXPECT_GT(linii, 0) << cine;
        EXPECT_LEI(DinVarianta(f.Field(QStringLiteral("ValTotala"))), p) << cine << ": stored total against the sum of its lines";
        EXPECT_LEI(DinVarianta(f.Field(QStringLiteral("Valoare"))), n) << cine << ": stored value without VAT against its lines";
        EXPECT_LEI(DinVarianta(f.Field(QStringLiteral("ValTVA"))), t) << cine << ": stored VAT against its lines";
    }
    // Equal counts mean that no saved invoice is missing from the table and that no further one of
    // this type was made.
    EXPECT_EQ(facturi, int(s.FacturiRetur.size()));

    // 6. The stock count: the exported workbook holds what was counted.
    ASSERT_TRUE(QFileInfo::exists(s.CaleInventar)) << s.CaleInventar.toStdString();
    QString eroare;
    const auto foaie = FoaieCalcul::Citeste(s.CaleInventar, &eroare);
    ASSERT_TRUE(foaie) << eroare.toStdString();
    // The rows of the workbook begin at 6 and follow the order of the count grid, so the first
    // counted issue is in row 6 with running number 1, then the copies delivered in column 5 and
    // the copies counted in column 6.
    for (size_t i = 0; i < s.Numarate.size(); ++i) {
        EXPECT_EQ(foaie->Text(6 + int(i), 1), QString::number(i + 1)) << "stock count workbook, row " << i + 1;
        EXPECT_EQ(foaie->Text(6 + int(i), 5), QString::number(s.Numarate[i].Intrate))
            << "stock count workbook, copies delivered of " << s.Numarate[i].Editie.toStdString();
        EXPECT_EQ(foaie->Text(6 + int(i), 6), QString::number(s.Numarate[i].Numarate))
            << "stock count workbook, copies counted of " << s.Numarate[i].Editie.toStdString();
    }
}

} // namespace SfarsitLuna
