// A distributor's month, end to end, through the windows (the story is in FixturaLuna.h).
//
// Every working day of February 2027: the estimated receipts from the standing orders
// (frmAnteReceptie), their goods-received notes (frmNIR), one distribution sheet per
// route made from each receipt (frmDesfasurator), edited and saved with its numbered
// delivery notes, the day's text notes (frmAvize3) and HTML documents (frmPrintFact)
// printed to the recording sinks; client invoices (frmFacturiCl with its picker) at the
// end of each week for Librarie Alfa and at the end of the month for Client Beta. Then
// the month's end (SfarsitLuna), the checks below, and the month's end checks.
//
// The checks recompute from the stored rows with their own SQL; they never call the
// routine whose result they judge.
#include "FixturaLuna.h"
#include "foundation/StocPublicatii.h"
#include "SfarsitLuna.h"

#include "distribution/RandDesfasurator.h"
#include "distribution/StocDesfasurator.h"
#include "distribution/frmDesfasurator.h"
#include "documents/FereastraMesaje.h"
#include "documents/FacturaSalvata.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmAvize3.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmPrintFact.h"
#include "foundation/Currency.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "receiving/frmNIR.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using namespace FixturaLuna;

namespace {

QString Mesaje(const DialoguriScriptate &d) { return d.TexteMesaje().join(QStringLiteral(" | ")); }

qint64 Numar(Luna &l, const QString &sql, const QVariantList &p = {}) { return VarLong(l.bd().Scalar(sql, p)); }

// Is a periodical due on this Monday? The weekly every Monday, the fortnightly on the
// first and third, the monthly and the book on the first.
bool Soseste(int pub, const QDate &zi)
{
    if (zi.dayOfWeek() != Qt::Monday) return false;
    const int saptamana = (zi.day() - 1) / 7;  // 0 for the first Monday of the month
    switch (pub) {
    case PubSaptamana: return true;
    case PubSport: return saptamana % 2 == 0;
    case PubLuna:
    case PubCarte: return saptamana == 0;
    default: return false;
    }
}

// The data row of a publication in a grid laid out from `primul` on, -1 when none.
int RandPublicatie(const Grid &g, int primul, int colId, int pub)
{
    for (int r = primul; r < g.Randuri(); ++r)
        if (g.Text(r, colId).toInt() == pub) return r;
    return -1;
}

class Drum {
public:
    explicit Drum(Luna &l) : L(l) {}
    Luna &L;
    int CopiiHtml = 0;  // copies of each HTML page, as the window's box says

    // --- The estimated receipt of one type and date -----------------------------------
    qint64 Receptie(const QDate &zi, int tip)
    {
        using namespace AnteReceptie;
        FereastraPrincipalaSimpla &f = *L.Principala;
        f.Creare = 1;
        f.TipDesfasurator = quint8(tip);
        f.ReceptieID = 0;
        f.DataDeTransmis = QDate();
        auto w = std::make_unique<frmAnteReceptie>();
        w->Principala = &f;
        // A "Ziare" receipt is made the evening before (one day of advance).
        w->Azi = tip == TipZiare ? zi.addDays(-1) : zi;
        L.Dlg.Mesaje.clear();
        w->Incarca();
        EXPECT_EQ(w->DataLucru, zi);
        EXPECT_TRUE(L.Dlg.Mesaje.empty()) << "receipt " << zi.toString(Qt::ISODate).toStdString() << ": "
                                          << Mesaje(L.Dlg).toStdString();
        Grid &g = *w->Grid;
        if (tip == TipReviste) {
            // The periodicals not due today go off the receipt (the automatic fill offers
            // every periodical of the type every day).
            for (int r = g.Randuri() - 1; r >= PrimulRand; --r) {
                if (Soseste(g.Text(r, ColPublicatieID).toInt(), zi)) continue;
                g.SetCelulaCurenta(r, ColNr);
                L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
                w->cmdRemoveItemFlex->click();
            }
            // The book has no standing orders: its row is typed.
            if (Soseste(PubCarte, zi)) {
                w->cmdAddItemFlex->click();
                const int r = g.Randuri() - 1;
                g.SetText(r, ColPublicatieID, QString::number(PubCarte));
                g.SetText(r, ColPublicatie, QStringLiteral("Carte de Bucate"));
                g.SetText(r, ColPret, QStringLiteral("45.00"));
                g.SetText(r, ColPretAchizitie, QStringLiteral("30.00"));
                g.SetText(r, ColCantitate, QStringLiteral("10"));
                g.SetText(r, ColFurnizor, QStringLiteral("Editura Carpati SRL"));
                g.SetTag(r, ColFurnizor, QString::number(FurnizorCarpati));
                g.SetText(r, ColCotaTVA, QStringLiteral("5"));
                g.SetText(r, ColComision, QString::number(ComisionFurnizor));
            }
        }
        if (g.Randuri() <= PrimulRand) return 0;
        w->txtNrRecept->setText((tip == TipZiare ? QStringLiteral("Z") : QStringLiteral("R")) + zi.toString(QStringLiteral("MMdd")));
        L.Dlg.Mesaje.clear();
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
        w->cmdSave->click();
        EXPECT_NE(w->ReceptieID, 0) << "receipt " << zi.toString(Qt::ISODate).toStdString() << ": " << Mesaje(L.Dlg).toStdString();
        EXPECT_TRUE(w->Salvat);
        const qint64 id = w->ReceptieID;
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};  // closing: do not save again
        w->close();
        return id;
    }

    // --- The goods-received notes of a date, one per supplier ------------------------------
    std::vector<qint64> Niruri(const QDate &zi)
    {
        std::vector<qint64> iduri;
        frmNIR w;
        w.TipForm = 2;
        w.DataLucru = zi;
        L.Dlg.Mesaje.clear();
        w.Form_Load();
        const int furnizori = w.cboFurnizor->ListCount();
        EXPECT_GE(furnizori, 1) << zi.toString(Qt::ISODate).toStdString();
        for (int i = 0; i < furnizori; ++i) {
            // After a save the list of suppliers still holds every supplier of the date.
            w.cboFurnizor->SetListIndex(i);
            w.cmdOK->click();
            if (w.FaraLinii()) continue;
            w.cboAct->setCurrentIndex(0);
            w.txtSerie->setText(QStringLiteral("F") + QString::number(w.FurnizorGrid()));
            w.txtNrAct->setText(QString::number(zi.dayOfYear() * 10 + w.FurnizorGrid()));
            const qint64 inainte = Numar(L, QStringLiteral("SELECT COALESCE(MAX(NIRID), 0) FROM Niruri"));
            L.Dlg.RaspunsuriMsg.clear();
            w.cmdSave->click();
            const qint64 dupa = Numar(L, QStringLiteral("SELECT COALESCE(MAX(NIRID), 0) FROM Niruri"));
            EXPECT_GT(dupa, inainte) << "NIR " << zi.toString(Qt::ISODate).toStdString() << ": " << Mesaje(L.Dlg).toStdString();
            if (dupa > inainte) iduri.push_back(dupa);
        }
        EXPECT_EQ(Numar(L, QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ? AND NIRID = 0 AND FurnizorID <> 0"),
                        {zi}),
                  0)
            << "lines left off the notes on " << zi.toString(Qt::ISODate).toStdString();
        return iduri;
    }

    // --- One route's sheet from a receipt ------------------------------------------------
    // The edits of the day: the book's copies typed by hand, Punct Gara two more dailies
    // on Saturdays (from the reserve), Librarie Alfa one weekly less on Mondays.
    static int Cantitate(int punct, int pub, const QDate &zi, int dinComanda)
    {
        if (pub == PubCarte) {
            static const std::map<int, int> carte = {{PunctChiosc, 1}, {ClientAlfa, 3}, {ClientBeta, 2}, {PunctGara, 1}};
            return carte.at(punct);
        }
        if (pub == PubZiar && punct == PunctGara && zi.dayOfWeek() == Qt::Saturday) return dinComanda + 2;
        if (pub == PubSaptamana && punct == ClientAlfa) return dinComanda - 1;
        return dinComanda;
    }

    qint64 Desfasurator(const QDate &zi, int traseu, qint64 receptie, int tip, bool ultimulZilei)
    {
        using namespace Desfasurator;
        FereastraPrincipalaSimpla &f = *L.Principala;
        f.Creare = 1;
        f.Traseu = quint8(traseu);
        f.ReceptieID = qint32(receptie);
        f.DesfasuratorID = 0;
        f.DataDeTransmis = zi;
        auto w = std::make_unique<frmDesfasurator>();
        w->Principala = &f;
        L.Dlg.Mesaje.clear();
        EXPECT_TRUE(w->Incarca()) << Mesaje(L.Dlg).toStdString();
        EXPECT_TRUE(L.Dlg.Mesaje.empty()) << "sheet " << zi.toString(Qt::ISODate).toStdString() << ": "
                                          << Mesaje(L.Dlg).toStdString();
        Grid &g = *w->Grid;
        // The point columns (row 1 holds each column's PunctID), in the window's order.
        std::vector<int> coloane;
        for (int c = w->LeftCell; c <= g.Coloane() - w->RightCell - 2; ++c) coloane.push_back(c);
        EXPECT_EQ(coloane.size(), 2u) << "points of route " << traseu;
        for (const int c : coloane) {
            const int punct = g.Text(1, c).trimmed().toInt();
            EXPECT_EQ(Numar(L, QStringLiteral("SELECT TraseuID FROM PuncteLucru WHERE PunctID = ?"), {punct}), traseu);
            for (int r = w->TopCell; r < g.Randuri(); ++r) {
                const int pub = g.Text(r, ColPublicatieID).toInt();
                if (pub == 0) continue;
                const int inainte = g.ValoareIntreaga(r, c);
                EXPECT_EQ(inainte, pub == PubCarte ? 0 : ComandaClient(punct, pub))
                    << "prefill " << punct << "/" << pub << " on " << zi.toString(Qt::ISODate).toStdString();
                const int dupa = Cantitate(punct, pub, zi, inainte);
                if (dupa != inainte) {
                    g.SetText(r, c, dupa ? QString::number(dupa) : QString());
                    w->Salvat = false;
                }
            }
        }
        w->txtNrDesf->setText((traseu == TraseuNord ? QStringLiteral("N") : QStringLiteral("S")) + zi.toString(QStringLiteral("MMdd")) +
                              (tip == TipZiare ? QStringLiteral("Z") : QStringLiteral("R")));
        L.Dlg.Mesaje.clear();
        // "Sigur salvati?" Yes; copies left in stock: No, save as it is.
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
        if (ultimulZilei) {
            // The last sheet of the day: save, then the day's text notes, sheet by sheet, and
            // the day's HTML documents, points and clients, all printed.
            L.Dlg.ActiuniModale.push_back([this](QDialog &d) {
                auto &a = static_cast<frmAvize3 &>(d);
                a.cboPrinters->setCurrentIndex(0);
                for (int i = 0; i < a.cboDesfasuratoare->count(); ++i) {
                    a.cboDesfasuratoare->setCurrentIndex(i);
                    L.Dlg.RaspunsuriInput.push_back(QStringLiteral("1"));
                    a.cmdTiparAll->click();
                }
                EXPECT_TRUE(L.Dlg.Mesaje.size() <= 2) << "text notes: " << Mesaje(L.Dlg).toStdString();
                a.cmdClose->click();
            });
            L.Dlg.ActiuniModale.push_back([this](QDialog &d) {
                auto &p = static_cast<frmPrintFact &>(d);
                CopiiHtml = int(p.txtNrCopii->text().toInt());
                for (int i : {0, 1}) {
                    L.Dlg.RaspunsuriInput.push_back(QStringLiteral("1"));
                    p.cmdTiparAll_Click(i);
                }
                p.cmdExit->click();
            });
            w->cmdListAvize_Click();
            L.Dlg.ActiuniModale.clear();
        } else {
            w->cmdSave_Click();
        }
        EXPECT_TRUE(w->SalvareReusita) << "sheet " << zi.toString(Qt::ISODate).toStdString() << ": " << Mesaje(L.Dlg).toStdString();
        const qint64 id = w->DesfasuratorID;
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w->close();
        return id;
    }

    // --- A saved sheet opened again from the main window's list and corrected ------------
    // Wednesdays: Client Beta takes one daily more, Punct Gara one less, on the Sud sheet.
    static int Corectie(int punct, int pub, const QDate &zi)
    {
        if (pub != PubZiar || zi.dayOfWeek() != Qt::Wednesday) return 0;
        return punct == ClientBeta ? 1 : punct == PunctGara ? -1 : 0;
    }
    void Corecteaza(const QDate &zi, qint64 desfasurator)
    {
        using namespace Desfasurator;
        FereastraPrincipalaSimpla &f = *L.Principala;
        f.Creare = 2;
        f.Traseu = TraseuSud;
        f.ReceptieID = 0;
        f.DesfasuratorID = qint32(desfasurator);
        f.DataDeTransmis = zi;
        auto w = std::make_unique<frmDesfasurator>();
        w->Principala = &f;
        L.Dlg.Mesaje.clear();
        ASSERT_TRUE(w->Incarca()) << Mesaje(L.Dlg).toStdString();
        Grid &g = *w->Grid;
        const int r = RandPublicatie(g, w->TopCell, ColPublicatieID, PubZiar);
        ASSERT_GE(r, w->TopCell);
        int schimbate = 0;
        for (int c = w->LeftCell; c <= g.Coloane() - w->RightCell - 2; ++c) {
            const int punct = g.Text(1, c).trimmed().toInt();
            const int inainte = g.ValoareIntreaga(r, c);
            EXPECT_EQ(inainte, Cantitate(punct, PubZiar, zi, ComandaClient(punct, PubZiar))) << "saved sheet shows " << punct;
            if (const int d = Corectie(punct, PubZiar, zi)) {
                g.SetText(r, c, QString::number(inainte + d));
                ++schimbate;
            }
        }
        EXPECT_EQ(schimbate, 2);
        w->Salvat = false;
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
        w->cmdSave_Click();
        EXPECT_TRUE(w->SalvareReusita) << "corrected sheet " << zi.toString(Qt::ISODate).toStdString() << ": "
                                       << Mesaje(L.Dlg).toStdString();
        EXPECT_EQ(w->DesfasuratorID, desfasurator);
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w->close();
        w.reset();

        // Opened once more: the row's "STOC CURENT" is the issue's stock by the documents
        // (received, less every delivery; nothing returned yet).
        auto v = std::make_unique<frmDesfasurator>();
        v->Principala = &f;
        ASSERT_TRUE(v->Incarca()) << Mesaje(L.Dlg).toStdString();
        const Grid &h = *v->Grid;
        const int rv = RandPublicatie(h, v->TopCell, ColPublicatieID, PubZiar);
        ASSERT_GE(rv, v->TopCell);
        const QString nr = h.Text(rv, ColNr);
        const qint64 stoc =
            Numar(L, QStringLiteral("SELECT SUM(CantitateSuma) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ''"),
                  {PubZiar, nr.toLongLong()}) -
            Numar(L, QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ''"),
                  {PubZiar, nr.toLongLong()});
        EXPECT_EQ(h.Text(rv, ColStocCurent(h.Coloane())).toLongLong(), stoc)
            << "current stock the sheet shows for issue " << nr.toStdString() << " on " << zi.toString(Qt::ISODate).toStdString();
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        v->close();
    }

    // --- A line set to 0, another point's first quantity, then "DEL" -----------------------
    // The first Monday, after its sheets: on the Sud periodicals sheet the newest line (the
    // largest key so far) is emptied and saved, the window left open; on the Nord
    // periodicals sheet Librarie Alfa takes its first copies of "Sport la Doua"; then
    // "DEL" on the Sud row. Alfa's new line never carries the emptied line's key, so it
    // stays. What the month delivers changes by `Schimbari`.
    std::map<std::pair<int, int>, int> Schimbari;  // (point, publication) -> copies
    std::unique_ptr<frmDesfasurator> DeschideFoaie(const QDate &zi, qint64 desfasurator, int traseu)
    {
        FereastraPrincipalaSimpla &f = *L.Principala;
        f.Creare = 2;
        f.Traseu = quint8(traseu);
        f.ReceptieID = 0;
        f.DesfasuratorID = qint32(desfasurator);
        f.DataDeTransmis = zi;
        auto w = std::make_unique<frmDesfasurator>();
        w->Principala = &f;
        L.Dlg.Mesaje.clear();
        EXPECT_TRUE(w->Incarca()) << Mesaje(L.Dlg).toStdString();
        return w;
    }
    void ZeroApoiDel(const ZiLuna &z)
    {
        using namespace Desfasurator;
        ASSERT_EQ(z.Desfasuratoare.size(), 4u);
        const qint64 nord = z.Desfasuratoare[2], sud = z.Desfasuratoare[3];
        auto s = DeschideFoaie(z.Data, sud, TraseuSud);
        Grid &g = *s->Grid;
        const qint64 celMaiNou = Numar(L, QStringLiteral("SELECT MAX(ID) FROM PunctPublicatie"));
        int r = -1, c = -1;
        for (int i = s->TopCell; i < g.Randuri() && r < 0; ++i)
            for (int j = s->LeftCell; j <= g.Coloane() - s->RightCell - 2; ++j)
                if (g.Tag(i, j).toLongLong() == celMaiNou) r = i, c = j;
        ASSERT_GE(r, s->TopCell) << "the newest line is not on the Sud periodicals sheet";
        const int pub = g.Text(r, ColPublicatieID).toInt();
        g.SetText(r, c, QString());
        s->Salvat = false;
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
        s->cmdSave_Click();
        ASSERT_TRUE(s->SalvareReusita) << Mesaje(L.Dlg).toStdString();
        EXPECT_EQ(Numar(L, QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = ?"), {celMaiNou}), 0);
        {
            auto n = DeschideFoaie(z.Data, nord, TraseuNord);
            Grid &h = *n->Grid;
            const int rs = RandPublicatie(h, n->TopCell, ColPublicatieID, PubSport);
            ASSERT_GE(rs, n->TopCell);
            int ca = -1;
            for (int j = n->LeftCell; j <= h.Coloane() - n->RightCell - 2; ++j)
                if (h.Text(1, j).trimmed().toInt() == ClientAlfa) ca = j;
            ASSERT_GE(ca, n->LeftCell);
            ASSERT_EQ(h.ValoareIntreaga(rs, ca), 0);
            h.SetText(rs, ca, QStringLiteral("2"));
            n->Salvat = false;
            L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
            n->cmdSave_Click();
            ASSERT_TRUE(n->SalvareReusita) << Mesaje(L.Dlg).toStdString();
            L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
            n->close();
        }
        const QString alfa = QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE DesfasuratorID = ? AND PunctID = ? AND PublicatieID = ?");
        ASSERT_EQ(Numar(L, alfa, {nord, ClientAlfa, PubSport}), 1);
        Schimbari[{ClientAlfa, PubSport}] += 2;

        // "DEL" on the emptied row of the Sud sheet, still open: the row's lines go, and
        // only they.
        g.SetCelulaCurenta(r, ColNr);
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
        s->cmdRemoveItemFlex->click();
        EXPECT_EQ(Numar(L, alfa, {nord, ClientAlfa, PubSport}), 1) << "DEL on the Sud sheet deleted Librarie Alfa's line";
        EXPECT_EQ(Numar(L, QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE DesfasuratorID = ? AND PublicatieID = ?"), {sud, pub}),
                  0);
        for (int punct : {ClientBeta, PunctGara}) Schimbari[{punct, pub}] -= Cantitate(punct, pub, z.Data, ComandaClient(punct, pub));
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsNo};
        s->close();
    }

    // --- Every key seen in the month, with the row it named -------------------------------
    // A key that comes back naming another row was given twice.
    std::map<QString, std::map<qint64, QString>> CheiVazute;
    void VerificaChei(const QString &cand)
    {
        static const std::pair<const char *, const char *> tabele[] = {
            {"PunctPublicatie", "SELECT ID, PunctID || '|' || PublicatieID || '|' || Nr || '|' || IFNULL(Nr2, '') || '|' || "
                                "DesfasuratorID FROM PunctPublicatie WHERE DesfasuratorID IS NOT NULL"},
            {"DetaliiPublicatie", "SELECT IntrariID, IFNULL(ReceptieID, '') || '|' || PublicatieID || '|' || Nr FROM DetaliiPublicatie"},
            {"Receptii", "SELECT ReceptieID, Data || '|' || TipDesfID FROM Receptii"},
            {"Niruri", "SELECT NIRID, IFNULL(ActID, '') || '|' || IFNULL(NrNIR, '') FROM Niruri"},
            {"Desfasuratoare", "SELECT DesfasuratorID, Data || '|' || TraseuID || '|' || IFNULL(TipDesfID, '') FROM Desfasuratoare"},
            {"ActeIesiri", "SELECT ActID, DesfasuratorID || '|' || PunctID FROM ActeIesiri"},
            {"FacturiIesiri", "SELECT FacturaID, PunctID || '|' || TipActID || '|' || IFNULL(Numar, '') FROM FacturiIesiri"},
            {"Reture", "SELECT ID, IFNULL(Data, '') FROM Reture WHERE ID <> 0"},
            {"ReturIesiri", "SELECT ReturID, PunctID || '|' || PublicatieID || '|' || Nr || '|' || DataCerere FROM ReturIesiri"},
        };
        for (const auto &[tabela, sql] : tabele) {
            auto &vazute = CheiVazute[QString::fromLatin1(tabela)];
            for (Recordset rs = L.bd().OpenRecordset(QString::fromLatin1(sql)); !rs.Eof(); rs.MoveNext()) {
                const qint64 cheie = VarLong(rs.Field(0));
                const QString rand = VarText(rs.Field(1));
                const auto [it, nou] = vazute.emplace(cheie, rand);
                EXPECT_TRUE(nou || it->second == rand) << tabela << " key " << cheie << " given again (" << cand.toStdString()
                                                       << "): first " << it->second.toStdString() << ", now " << rand.toStdString();
            }
        }
    }

    // --- A client's invoice of every note not yet invoiced --------------------------------
    qint64 Factura(const QDate &zi, int client)
    {
        frmFacturiCl w;
        w.Incarca();
        w.cboClienti->SetValue(client);
        int oferite = 0;
        L.Dlg.ActiuniModale.push_back([&oferite](QDialog &d) {
            auto &p = static_cast<frmAddAvizeInFact &>(d);
            oferite = p.lvw->Count();
            for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
            p.cmdAdd_Click();
            if (p.isVisible()) p.reject();
        });
        L.Dlg.Mesaje.clear();
        w.cmdOK_Click();
        L.Dlg.ActiuniModale.clear();
        EXPECT_GT(oferite, 0) << "no notes offered to client " << client << " on " << zi.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.lvw->Count(), oferite);
        w.datFactura->SetData(zi);
        L.Dlg.RaspunsuriMsg = {Mesaj::RaspunsYes};
        w.cmdSave_Click();
        EXPECT_NE(w.UltimaFactura(), 0) << "invoice of " << client << " on " << zi.toString(Qt::ISODate).toStdString() << ": "
                                        << Mesaje(L.Dlg).toStdString();
        return w.UltimaFactura();
    }

    // --- One working day -------------------------------------------------------------------
    void Zi(const QDate &zi)
    {
        ZiLuna z;
        z.Data = zi;
        std::vector<std::pair<qint64, int>> receptii;
        if (const qint64 r = Receptie(zi, TipZiare)) receptii.push_back({r, TipZiare});
        if (zi.dayOfWeek() == Qt::Monday)
            if (const qint64 r = Receptie(zi, TipReviste)) receptii.push_back({r, TipReviste});
        for (const auto &r : receptii) z.Receptii.push_back(r.first);
        z.Niruri = Niruri(zi);
        for (size_t i = 0; i < receptii.size(); ++i)
            for (int traseu : {TraseuNord, TraseuSud}) {
                const bool ultimul = i + 1 == receptii.size() && traseu == TraseuSud;
                if (const qint64 d = Desfasurator(zi, traseu, receptii[i].first, receptii[i].second, ultimul))
                    z.Desfasuratoare.push_back(d);
            }
        // The Sud sheet of the dailies (the second one made) corrected on Wednesdays.
        if (zi.dayOfWeek() == Qt::Wednesday && z.Desfasuratoare.size() >= 2) Corecteaza(zi, z.Desfasuratoare[1]);
        if (zi == L.ZileLucru.front()) ZeroApoiDel(z);
        L.Zile.push_back(z);
        // Invoices: Librarie Alfa at the end of each week, Client Beta once, at the month's end.
        if (zi.dayOfWeek() == Qt::Saturday) {
            L.Facturi.push_back(Factura(zi, ClientAlfa));
            if (zi == L.ZileLucru.back()) L.Facturi.push_back(Factura(zi, ClientBeta));
        }
        VerificaChei(zi.toString(Qt::ISODate));
    }
};

// ======================================================================================
// The checks
// ======================================================================================

using Editie = std::tuple<qint64, qint64, QString>;  // PublicatieID, Nr, Nr2

// Adds SUM(col) per issue of `sql` (which selects PublicatieID, Nr, Nr2, and the sum
// as its fourth column) into `m`, times `semn`.
void Aduna(Luna &l, const QString &sql, int semn, std::map<Editie, qint64> &m)
{
    for (Recordset rs = l.bd().OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        m[{VarLong(rs.Field(0)), VarLong(rs.Field(1)), VarText(rs.Field(2))}] += semn * VarLong(rs.Field(3));
}

QString TextEditie(const Editie &e)
{
    return QStringLiteral("publication %1 issue %2%3").arg(std::get<0>(e)).arg(std::get<1>(e)).arg(
        std::get<2>(e).isEmpty() ? QString() : QLatin1Char('/') + std::get<2>(e));
}

// Every copy received is distributed, still in stock or returned: per issue, what came
// in minus what went to the points, plus what the points sent back, minus what went back
// to the suppliers, is the stock; it is never negative, and it is the stock the program
// lists ("Adauga din Stoc").
void VerificaStoc(Luna &l)
{
    std::map<Editie, qint64> primit, distribuit, returPuncte, returFurnizori;
    Aduna(l, QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(CantitateSuma) FROM DetaliiPublicatie GROUP BY 1, 2, 3"), 1, primit);
    Aduna(l, QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(Cantitate) FROM PunctPublicatie WHERE Cantitate IS NOT NULL "
                            "GROUP BY 1, 2, 3"),
          1, distribuit);
    Aduna(l, QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(CantitateRetur) FROM ReturIesiri GROUP BY 1, 2, 3"), 1, returPuncte);
    Aduna(l, QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(COALESCE(CantitateReturSuma, 0)) FROM DetaliiPublicatie "
                            "WHERE Returnat <> 0 GROUP BY 1, 2, 3"),
          1, returFurnizori);
    Aduna(l, QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(CantitateRetur) FROM ReturIntrari GROUP BY 1, 2, 3"), 1, returFurnizori);

    std::set<Editie> editii;
    for (const auto *m : {&primit, &distribuit, &returPuncte, &returFurnizori})
        for (const auto &[e, n] : *m) editii.insert(e);
    std::map<Editie, qint64> stoc;
    for (const Editie &e : editii) {
        const qint64 s = primit[e] - distribuit[e] + returPuncte[e] - returFurnizori[e];
        EXPECT_GE(s, 0) << TextEditie(e).toStdString() << ": received " << primit[e] << ", distributed " << distribuit[e]
                        << ", returned by the points " << returPuncte[e] << ", returned to the suppliers " << returFurnizori[e]
                        << ": more copies left than came in";
        EXPECT_LE(returPuncte[e], distribuit[e]) << TextEditie(e).toStdString() << ": the points sent back more than they got";
        if (s != 0) stoc[e] = s;
    }
    // The stock the program lists.
    std::map<Editie, qint64> listat;
    for (const Desfasurator::PublicatieStoc &p : Desfasurator::PublicatiiInStoc(l.bd())) listat[{p.PublicatieID, p.Nr, p.Nr2}] = p.Stoc;
    for (const Editie &e : editii)
        EXPECT_EQ(listat.count(e) ? listat[e] : 0, stoc.count(e) ? stoc[e] : 0)
            << TextEditie(e).toStdString() << ": the stock list and the documents disagree (received " << primit[e]
            << ", distributed " << distribuit[e] << ", returned by the points " << returPuncte[e] << ", to the suppliers "
            << returFurnizori[e] << ")";
    // Every received line of the month is on a goods-received note.
    EXPECT_EQ(Numar(l, QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE FurnizorID <> 0 AND CantitateSuma <> 0 "
                                      "AND (NIRID = 0 OR NIRID IS NULL)")),
              0)
        << "received lines on no goods-received note";
}

// Every number a range gave out is used once, none twice: per range kind, the numbers
// of its documents are exactly NrStart .. NrCurent - 1, each once, under the range's
// series.
void VerificaNumere(Luna &l)
{
    struct Tabel {
        int tip;
        const char *nume;
        QString sql;  // Serie, Numar of the documents numbered by the kind
    };
    const Tabel tabele[] = {
        {TipActFactura, "client invoices", QStringLiteral("SELECT Serie, Numar FROM FacturiIesiri WHERE TipActID = 1")},
        {TipActFacturaRetur, "return invoices", QStringLiteral("SELECT Serie, Numar FROM FacturiIesiri WHERE TipActID = 2")},
        {TipActAvizPuncte, "delivery notes of points", QStringLiteral("SELECT Serie, Numar FROM ActeIesiri WHERE TipActID = 3")},
        {TipActAvizClienti, "delivery notes of clients", QStringLiteral("SELECT Serie, Numar FROM ActeIesiri WHERE TipActID = 4")},
        {TipActNIR, "goods-received notes", QStringLiteral("SELECT NULL, NrNIR FROM Niruri")},
    };
    for (const Tabel &t : tabele) {
        Recordset p = l.bd().OpenRecordset(
            QStringLiteral("SELECT Serie, NrStart, NrCurent FROM PlajaNrActe WHERE TipActID = ? AND Inchis = 0"), {t.tip});
        ASSERT_FALSE(p.Eof()) << t.nume << ": no open range";
        const QString serie = VarText(p.Field(0));
        const qint64 start = VarLong(p.Field(1)), curent = VarLong(p.Field(2));
        std::map<qint64, int> folosite;
        for (Recordset rs = l.bd().OpenRecordset(t.sql); !rs.Eof(); rs.MoveNext()) {
            const qint64 n = VarLong(rs.Field(1));
            ++folosite[n];
            if (t.tip != TipActNIR)
                EXPECT_EQ(VarText(rs.Field(0)).toStdString(), serie.toStdString()) << t.nume << " number " << n << ": not the range's series";
        }
        for (const auto &[n, de] : folosite) {
            EXPECT_EQ(de, 1) << t.nume << ": number " << n << " used " << de << " times";
            EXPECT_TRUE(n >= start && n < curent) << t.nume << ": number " << n << " was never given by the range (" << start
                                                  << " .. " << curent - 1 << ")";
        }
        for (qint64 n = start; n < curent; ++n)
            EXPECT_TRUE(folosite.count(n)) << t.nume << ": number " << n << " was given out and is on no document";
    }
}

// a / b rounded half to even (whole ten-thousandths of a leu).
qint64 JumatatePar(qint64 a, qint64 b)
{
    qint64 q = a / b, r = a % b;
    if (r < 0) r = -r;
    const qint64 dublu = 2 * r, babs = b < 0 ? -b : b;
    if (dublu > babs || (dublu == babs && q % 2 != 0)) q += (a < 0) != (b < 0) ? -1 : 1;
    return q;
}

// The amounts of delivery lines, in ten-thousandths, each line's to the cent once: with
// VAT (P = copies x price, to the cent), the VAT (V = P x VAT / (100 + VAT), to the cent)
// and without VAT (N = P - V), from the price and VAT its documents use: the receipt
// line of the issue on the line's date, else the line's own.
struct Sume {
    qint64 P = 0, N = 0, V = 0;
};
Sume ValoareLinii(Luna &l, const QString &unde, const QVariantList &p)
{
    Sume s;
    Recordset rs = l.bd().OpenRecordset(
        QStringLiteral("SELECT L.Cantitate, COALESCE(D.Pret, L.Pret) AS Pret, COALESCE(D.TVA, L.TVA) AS TVA FROM PunctPublicatie L "
                       "LEFT JOIN DetaliiPublicatie D ON D.IntrariID = (SELECT MIN(X.IntrariID) FROM DetaliiPublicatie X WHERE "
                       "X.PublicatieID = L.PublicatieID AND X.Nr = L.Nr AND X.Nr2 = L.Nr2 AND X.Data = L.Data) WHERE ") +
            unde,
        p);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 bani = JumatatePar(rs.Cur(QStringLiteral("Pret")).Raw() * rs.Long(QStringLiteral("Cantitate")), 100);
        const qint64 tva = rs.Long(QStringLiteral("TVA"));
        const qint64 baniTva = JumatatePar(bani * tva, 100 + tva);
        s.P += bani * 100;
        s.V += baniTva * 100;
        s.N += (bani - baniTva) * 100;
    }
    return s;
}

// Every delivery note is in at most one invoice, and an invoice's stored total is the
// sum of its notes' lines.
void VerificaFacturi(Luna &l)
{
    // Facturat and FacturaID agree, and the invoice named exists as a client invoice
    // of the note's client.
    for (Recordset rs = l.bd().OpenRecordset(QStringLiteral(
             "SELECT A.ActID, A.Numar, A.Facturat, A.FacturaID, A.PunctID, F.FacturaID AS Gasita, F.PunctID AS Client, "
             "F.TipActID AS Tip FROM ActeIesiri A LEFT JOIN FacturiIesiri F ON F.FacturaID = A.FacturaID"));
         !rs.Eof(); rs.MoveNext()) {
        const qint64 act = rs.Long(QStringLiteral("ActID"));
        const bool facturat = rs.Long(QStringLiteral("Facturat")) != 0;
        const bool areFactura = !rs.Field(QStringLiteral("FacturaID")).isNull();
        EXPECT_EQ(facturat, areFactura) << "delivery note " << act << ": Facturat " << facturat << " but FacturaID "
                                        << (areFactura ? "set" : "empty");
        if (!areFactura) continue;
        EXPECT_FALSE(rs.Field(QStringLiteral("Gasita")).isNull()) << "delivery note " << act << " names a missing invoice";
        EXPECT_EQ(rs.Long(QStringLiteral("Client")), rs.Long(QStringLiteral("PunctID")))
            << "delivery note " << act << " is on another client's invoice";
        EXPECT_EQ(rs.Long(QStringLiteral("Tip")), 1) << "delivery note " << act << " is on an invoice that is not a client invoice";
    }
    // The invoices the month made hold notes; each invoice's total is its notes' lines.
    for (Recordset rs = l.bd().OpenRecordset(QStringLiteral("SELECT FacturaID, Serie, Numar, Valoare, ValTVA, ValTotala FROM FacturiIesiri "
                                                            "WHERE TipActID = 1 ORDER BY FacturaID"));
         !rs.Eof(); rs.MoveNext()) {
        const qint64 f = rs.Long(QStringLiteral("FacturaID"));
        const QString nume = rs.Text(QStringLiteral("Serie")) + rs.Text(QStringLiteral("Numar"));
        EXPECT_GT(Numar(l, QStringLiteral("SELECT COUNT(*) FROM ActeIesiri WHERE FacturaID = ?"), {f}), 0)
            << "invoice " << nume.toStdString() << " holds no delivery note";
        // What the invoice's page prints: each note's value and VAT to the cent, and their sum.
        qint64 valoare = 0, tva = 0;
        for (Recordset a = l.bd().OpenRecordset(QStringLiteral("SELECT ActID FROM ActeIesiri WHERE FacturaID = ?"), {f}); !a.Eof();
             a.MoveNext()) {
            const Sume nota = ValoareLinii(l, QStringLiteral("L.ActID = ?"), {a.Long(QStringLiteral("ActID"))});
            valoare += nota.N;
            tva += nota.V;
        }
        const struct {
            const char *coloana;
            qint64 suma;
        } sume[] = {{"ValTotala", valoare + tva}, {"Valoare", valoare}, {"ValTVA", tva}};
        for (const auto &c : sume)
            EXPECT_EQ(rs.Cur(QString::fromLatin1(c.coloana)).ToString().toStdString(),
                      Currency::FromRaw(c.suma).ToString().toStdString())
                << "invoice " << nume.toStdString() << ": the stored " << c.coloana << " is not the sum of its notes' lines";
    }
    // The saved invoice's page (the viewer's shipped template) shows the stored amounts,
    // and the commission of the lines as its discount.
    QFile fisier(QDir(l.Baza.Dosar()).filePath(QStringLiteral("Acte/factura.html")));
    ASSERT_TRUE(fisier.open(QIODevice::ReadOnly));
    const QString sablon = QString::fromUtf8(fisier.readAll());
    for (Recordset rs = l.bd().OpenRecordset(QStringLiteral("SELECT FacturaID, Numar, Valoare, ValTVA, ValTotala FROM FacturiIesiri "
                                                            "WHERE TipActID = 1 ORDER BY FacturaID"));
         !rs.Eof(); rs.MoveNext()) {
        const qint64 f = rs.Long(QStringLiteral("FacturaID"));
        QString pagina = sablon;
        FacturaSalvata::Totaluri t;
        ASSERT_TRUE(FacturaSalvata::CompleteazaFactura(l.bd(), pagina, f, QStringLiteral("factura.html"), SpunePrinDialog, &t));
        const std::string nume = rs.Text(QStringLiteral("Numar")).toStdString();
        EXPECT_EQ(t.G.ToString().toStdString(), rs.Cur(QStringLiteral("ValTotala")).ToString().toStdString()) << "page of " << nume;
        EXPECT_EQ(t.N.ToString().toStdString(), rs.Cur(QStringLiteral("Valoare")).ToString().toStdString()) << "page of " << nume;
        EXPECT_EQ(t.V.ToString().toStdString(), rs.Cur(QStringLiteral("ValTVA")).ToString().toStdString()) << "page of " << nume;
        // The commission printed as the discount: each line's on its value, to the cent once.
        qint64 comision = 0;
        Recordset linii = l.bd().OpenRecordset(
            QStringLiteral("SELECT L.Cantitate, COALESCE(D.Pret, L.Pret) AS Pret, L.Comision "
                           "FROM PunctPublicatie L JOIN ActeIesiri A ON A.ActID = L.ActID LEFT JOIN DetaliiPublicatie D ON "
                           "D.IntrariID = (SELECT MIN(X.IntrariID) FROM DetaliiPublicatie X WHERE X.PublicatieID = L.PublicatieID "
                           "AND X.Nr = L.Nr AND X.Nr2 = L.Nr2 AND X.Data = L.Data) WHERE A.FacturaID = ?"),
            {f});
        for (; !linii.Eof(); linii.MoveNext()) {
            const qint64 bani = JumatatePar(linii.Cur(QStringLiteral("Pret")).Raw() * linii.Long(QStringLiteral("Cantitate")), 100);
            // The percent to four decimals, as the program reads it (12.5 is not 12).
            const qint64 procent = linii.Cur(QStringLiteral("Comision")).Raw();
            comision += JumatatePar(bani * procent, 100 * Currency::Scale) * 100;
        }
        EXPECT_EQ(t.DG.ToString().toStdString(), Currency::FromRaw(comision).ToString().toStdString())
            << "page of " << nume << ": the commission discount is not the lines' commission";
    }
    // The month's invoices left no note of an invoiced client uninvoiced before the last
    // invoice day.
    EXPECT_EQ(Numar(l, QStringLiteral("SELECT COUNT(*) FROM ActeIesiri A JOIN PuncteLucru P ON P.PunctID = A.PunctID "
                                      "WHERE P.PunctID IN (?, ?) AND A.Facturat = 0 AND A.Data <= ?"),
                    {ClientAlfa, ClientBeta, l.ZileFacturare.back()}),
              0)
        << "delivery notes of the invoiced clients left out of the month's invoices";
}

// Nothing is left half-written.
// The returns, recomputed from the stored rows: a point never returns more of an issue
// than it received, the suppliers never get back more than the points returned.
void VerificaRetururi(Luna &l)
{
    EXPECT_EQ(Numar(l, QStringLiteral("SELECT COUNT(*) FROM (SELECT PunctID, PublicatieID, Nr, Nr2, SUM(CantitateRetur) AS Ret "
                                      "FROM ReturIesiri GROUP BY PunctID, PublicatieID, Nr, Nr2) R WHERE R.Ret > "
                                      "(SELECT IFNULL(SUM(P.Cantitate), 0) FROM PunctPublicatie P WHERE P.PunctID = R.PunctID "
                                      "AND P.PublicatieID = R.PublicatieID AND P.Nr = R.Nr AND P.Nr2 = R.Nr2)")),
              0)
        << "a point returned more of an issue than it received";
    // Sent back: the copies on the receipt lines returned, and those sent after every
    // receipt line of their issue had gone (ReturIntrari).
    EXPECT_EQ(Numar(l, QStringLiteral("SELECT COUNT(*) FROM (SELECT PublicatieID, Nr, Nr2, SUM(Dus) AS Dus FROM (SELECT PublicatieID, "
                                      "Nr, Nr2, IFNULL(CantitateReturSuma, 0) AS Dus FROM DetaliiPublicatie WHERE Returnat <> 0 "
                                      "UNION ALL SELECT PublicatieID, Nr, Nr2, CantitateRetur FROM ReturIntrari) "
                                      "GROUP BY PublicatieID, Nr, Nr2) X WHERE X.Dus > "
                                      "(SELECT IFNULL(SUM(R.CantitateRetur), 0) FROM ReturIesiri R WHERE R.PublicatieID = X.PublicatieID "
                                      "AND R.Nr = X.Nr AND R.Nr2 = X.Nr2)")),
              0)
        << "a supplier got back more copies of an issue than the points returned";
    EXPECT_GT(Numar(l, QStringLiteral("SELECT COUNT(DISTINCT Zi) FROM (SELECT DataRetur AS Zi FROM DetaliiPublicatie WHERE "
                                      "Returnat <> 0 UNION SELECT DataCerere FROM ReturIntrari)")),
              1)
        << "the suppliers got one return only";
}

void VerificaIntregi(Luna &l)
{
    const struct {
        const char *ce;
        const char *sql;
    } cazuri[] = {
        {"delivery notes without lines", "SELECT COUNT(*) FROM ActeIesiri A WHERE NOT EXISTS (SELECT 1 FROM PunctPublicatie L WHERE L.ActID = A.ActID)"},
        {"delivery lines without their note",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE L.DesfasuratorID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ActeIesiri A "
         "WHERE A.ActID = L.ActID AND A.PunctID = L.PunctID)"},
        {"delivery lines without their sheet",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE L.DesfasuratorID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Desfasuratoare D "
         "WHERE D.DesfasuratorID = L.DesfasuratorID)"},
        {"delivery notes without their sheet",
         "SELECT COUNT(*) FROM ActeIesiri A WHERE NOT EXISTS (SELECT 1 FROM Desfasuratoare D WHERE D.DesfasuratorID = A.DesfasuratorID)"},
        {"return links to a missing delivery line",
         "SELECT COUNT(*) FROM RetPublic R WHERE NOT EXISTS (SELECT 1 FROM PunctPublicatie L WHERE L.ID = R.ID)"},
        {"return links to a missing return line",
         "SELECT COUNT(*) FROM RetPublic R WHERE NOT EXISTS (SELECT 1 FROM ReturIesiri I WHERE I.ReturID = R.ReturID)"},
        {"return lines without a link to a delivery line",
         "SELECT COUNT(*) FROM ReturIesiri I WHERE NOT EXISTS (SELECT 1 FROM RetPublic R WHERE R.ReturID = I.ReturID)"},
        {"client invoices without notes",
         "SELECT COUNT(*) FROM FacturiIesiri F WHERE F.TipActID = 1 AND NOT EXISTS (SELECT 1 FROM ActeIesiri A WHERE A.FacturaID = F.FacturaID)"},
        {"return invoices without return documents",
         "SELECT COUNT(*) FROM FacturiIesiri F WHERE F.TipActID = 2 AND NOT EXISTS (SELECT 1 FROM ActeRetur A WHERE A.FacturaID = F.FacturaID)"},
        {"delivery lines whose issue and date find no receipt line (their price and VAT come from it)",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE NOT EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE D.PublicatieID = "
         "L.PublicatieID AND D.Nr = L.Nr AND D.Nr2 = L.Nr2 AND D.Data = L.Data)"},
        {"delivery lines priced otherwise than their receipt line",
         "SELECT COUNT(*) FROM PunctPublicatie L WHERE L.Pret <> (SELECT D.Pret FROM DetaliiPublicatie D WHERE D.PublicatieID = "
         "L.PublicatieID AND D.Nr = L.Nr AND D.Nr2 = L.Nr2 AND D.Data = L.Data ORDER BY D.IntrariID LIMIT 1)"},
        {"delivery lines or notes dated otherwise than their sheet",
         "SELECT (SELECT COUNT(*) FROM PunctPublicatie L JOIN Desfasuratoare D ON D.DesfasuratorID = L.DesfasuratorID "
         "WHERE L.Data <> D.Data) + (SELECT COUNT(*) FROM ActeIesiri A JOIN Desfasuratoare D ON D.DesfasuratorID = A.DesfasuratorID "
         "WHERE A.Data <> D.Data)"},
        {"sheets dated otherwise than the receipt of their type they distribute",
         "SELECT COUNT(*) FROM Desfasuratoare D WHERE NOT EXISTS (SELECT 1 FROM Receptii R WHERE R.TipDesfID = D.TipDesfID "
         "AND R.Data = D.Data)"},
        {"delivery notes of a kind other than their point's kind names",
         "SELECT COUNT(*) FROM ActeIesiri A JOIN PuncteLucru P ON P.PunctID = A.PunctID JOIN TipPuncte T ON T.TipPunctID = P.Tip "
         "WHERE A.TipActID <> T.TipActID"},
        {"receipt lines without their receipt",
         "SELECT COUNT(*) FROM DetaliiPublicatie D WHERE NOT EXISTS (SELECT 1 FROM Receptii R WHERE R.ReceptieID = D.ReceptieID)"},
        {"receipts without lines",
         "SELECT COUNT(*) FROM Receptii R WHERE NOT EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE D.ReceptieID = R.ReceptieID)"},
        {"receipt lines on a missing goods-received note",
         "SELECT COUNT(*) FROM DetaliiPublicatie D WHERE D.NIRID <> 0 AND NOT EXISTS (SELECT 1 FROM Niruri N WHERE N.NIRID = D.NIRID)"},
        {"goods-received notes without lines",
         "SELECT COUNT(*) FROM Niruri N WHERE NOT EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE D.NIRID = N.NIRID)"},
        {"goods-received notes without their supplier document",
         "SELECT COUNT(*) FROM Niruri N WHERE NOT EXISTS (SELECT 1 FROM ActeIntrari A WHERE A.ActID = N.ActID)"},
    };
    for (const auto &c : cazuri) EXPECT_EQ(Numar(l, QString::fromLatin1(c.sql)), 0) << c.ce;
}

} // namespace

TEST(Luna, AMonthOfDeliveriesAddsUp)
{
    Luna luna;
    InregistreazaFerestrele();
    frmAvize3::ReseteazaPastrate();
    frmPrintFact::ReseteazaPastrate();
    Drum drum(luna);
    for (const QDate &zi : luna.ZileLucru) {
        drum.Zi(zi);
        if (::testing::Test::HasFatalFailure()) return;
        // The stock every save kept equals the one the day's rows give.
        EXPECT_EQ(StocPublicatii::Diferente(StocPublicatii::CitesteStocat(luna.bd()), StocPublicatii::CalculeazaDinRanduri(luna.bd())), 0)
            << "stored stock after " << zi.toString(Qt::ISODate).toStdString();
    }

    // What the days made, in round figures: two sheets a day, three on Mondays...
    EXPECT_EQ(Numar(luna, QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare")), 2 * 24 + 2 * 4);
    // ...a note per point and sheet...
    EXPECT_EQ(Numar(luna, QStringLiteral("SELECT COUNT(*) FROM ActeIesiri")), 4 * (24 + 4));
    // ...the text notes and HTML documents printed, the invoices made.
    // ...each point's copies, as its standing orders and the day's edits say (the orders
    // reached the receipts and the sheets, the edits the saved notes)...
    for (int punct : {PunctChiosc, ClientAlfa, ClientBeta, PunctGara})
        for (int pub : {PubZiar, PubSaptamana, PubLuna, PubCarte, PubSport}) {
            qint64 asteptat = 0;
            for (const QDate &zi : luna.ZileLucru) {
                const bool vine = pub == PubZiar ? true : Soseste(pub, zi);
                if (vine) asteptat += Drum::Cantitate(punct, pub, zi, ComandaClient(punct, pub)) + Drum::Corectie(punct, pub, zi);
            }
            const auto schimbare = drum.Schimbari.find({punct, pub});
            if (schimbare != drum.Schimbari.end()) asteptat += schimbare->second;
            EXPECT_EQ(Numar(luna, QStringLiteral("SELECT COALESCE(SUM(Cantitate), 0) FROM PunctPublicatie WHERE PunctID = ? AND PublicatieID = ?"),
                            {punct, pub}),
                      asteptat)
                << "copies of publication " << pub << " delivered to point " << punct;
        }
    // ...every note printed once as text, with its number...
    EXPECT_EQ(luna.ImprimantaText.Lucrari.size(), size_t(4 * (24 + 4)));
    QString tiparit;
    for (const auto &j : luna.ImprimantaText.Lucrari) tiparit += QString::fromLatin1(j.Octeti);
    for (Recordset rs = luna.bd().OpenRecordset(QStringLiteral("SELECT Numar FROM ActeIesiri")); !rs.Eof(); rs.MoveNext())
        EXPECT_TRUE(tiparit.contains(QStringLiteral("%1").arg(rs.Long(QStringLiteral("Numar")), 6, 10, QLatin1Char('0'))))
            << "note " << rs.Long(QStringLiteral("Numar")) << " was not printed";
    // ...and each day's HTML documents: a note for each of the two points and an invoice
    // for each of the two clients (one VAT rate), every page numbered once from its own
    // kind's counter, from 1.
    const size_t zile = luna.ZileLucru.size();
    ASSERT_GT(drum.CopiiHtml, 0);
    EXPECT_EQ(luna.Tiparire.Lucrari.size(), 4 * zile * size_t(drum.CopiiHtml));
    auto contor = [&luna](const char *nume) {
        QFile f(QDir(luna.Baza.Dosar()).filePath(QString::fromLatin1(nume)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed().toLongLong() : 0;
    };
    EXPECT_EQ(contor("aviz.txt"), qint64(2 * zile + 1)) << "next number of the day's HTML delivery notes";
    EXPECT_EQ(contor("fact.txt"), qint64(2 * zile + 1)) << "next number of the day's HTML invoices";
    EXPECT_EQ(luna.Facturi.size(), 5u);

    SfarsitLuna::Ruleaza(luna);
    drum.VerificaChei(QStringLiteral("the month's end"));
    EXPECT_EQ(StocPublicatii::Diferente(StocPublicatii::CitesteStocat(luna.bd()), StocPublicatii::CalculeazaDinRanduri(luna.bd())), 0)
        << "stored stock after the month's end";

    VerificaStoc(luna);
    VerificaRetururi(luna);
    VerificaNumere(luna);
    VerificaFacturi(luna);
    VerificaIntregi(luna);

    SfarsitLuna::Verifica(luna);
}
