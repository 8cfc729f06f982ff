// What a clerk reads at a glance, on a firm with names of the usual length (a point
// "Chiosc Piata Unirii Colt", a client "Librarie Universitara SRL", suppliers of 13 to
// 15 letters) and six-figure amounts: every listed column of the windows below shows
// each of its cells and its heading whole, by the font's metrics; and every price
// shows with two decimals. The windows are opened through the main window's commands.
// ZARN_CAPTURI=<folder> keeps a picture of each window at 1366 x 768 for a look by eye.
#include "distribution/frmDesfAdd.h"
#include "distribution/RandDesfasurator.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmFacturiCl.h"
#include "finance/frmInventar.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "foundation/StocPublicatii.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/ListView.h"
#include "receiving/RandAnteReceptie.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/FixturaFerestre.h"
#include "support/MasuraGrid.h"
#include "support/NumeLungi.h"
#include "support/Ecran.h"
#include "support/TastareGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZi(2026, 3, 5);

// A picture of the window at 1366 x 768, when asked for.
void Captura(QWidget &w, const QString &nume)
{
    const QString dosar = qEnvironmentVariable("ZARN_CAPTURI");
    if (dosar.isEmpty()) return;
    QDir().mkpath(dosar);
    if (!w.isMaximized()) w.resize(1366, 768);
    QApplication::processEvents();
    w.grab().save(QDir(dosar).filePath(nume + QStringLiteral(".png")));
}

// The first printed page of the window's grid, as its preview shows it, when asked for.
void CapturaPagina(const Grid &g, const QString &nume)
{
    const QString dosar = qEnvironmentVariable("ZARN_CAPTURI");
    if (dosar.isEmpty() || g.Paginare().isEmpty()) return;
    QImage pagina(QSize(794, 1123), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    QPainter p(&pagina);
    g.DeseneazaPagina(p, 0);
    p.end();
    pagina.save(QDir(dosar).filePath(nume + QStringLiteral("_pagina.png")));
}

// The cells of a grid's columns `coloane` (every column when empty) cut by their width.
QStringList GridPrescurtat(const Grid &g, const QList<int> &coloane = {})
{
    QStringList r;
    for (const QString &s : CelulePrescurtate(g, [](const QString &) { return true; })) {
        const int c = s.section(u',', 1, 1).section(u' ', 0, 0).toInt();
        if (coloane.isEmpty() || coloane.contains(c)) r << s;
    }
    return r;
}

// A range merged across the columns of row r, from column c: its text fits the range.
::testing::AssertionResult DomeniuIntreg(const Grid &g, int r, int c)
{
    const Grid::Selectie u = g.DomeniuUnit(r, c);
    int loc = 0;
    for (int col = u.PrimaColoana; col <= u.UltimaColoana; ++col) loc += g.LatimeColoana(col);
    const int necesar = LatimeTextGrid(g, u.PrimulRand, u.PrimaColoana) + 6;
    if (necesar <= loc) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << r << " '" << g.TextAfisat(r, c).toStdString() << "' needs " << necesar
                                         << ", has " << loc;
}

class TexteIntregi : public FixturaFerestre {
protected:
    TexteIntregi()
    {
        // As a new install writes them: the receipt's two columns, the money captions.
        Globale::LatPret = 60;
        Globale::LatNrAct = 100;
        Globale::DenColoana4 = QStringLiteral("Suma iesita");
        Globale::DenColoana5 = QStringLiteral("Suma cartele");
        Executa("INSERT INTO DateFirma (Denumire) VALUES ('Difuzare Presa Nord SRL')");
        Executa("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)");
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire, Cod, NumeDelegat) VALUES "
                "(1, 'Ringier Romania', 'RR', 'Constantin Dumitrescu'), (2, 'Burda Romania', 'BR', ''), "
                "(3, 'Sanoma Hearst', 'SH', '')");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil) VALUES "
                "(1, 'P001', 'Chiosc Piata Unirii Colt', 1, 1, 1, 1), "
                "(2, 'C002', 'Librarie Universitara SRL', 1, 2, 3, 1), "
                "(3, 'P003', 'Chiosc Gara de Nord Peron', 1, 3, 1, 1)");
        Executa("INSERT INTO Vanzatori (VanzID, Nume, Inactiv) VALUES (1, 'Alexandrina Popescu', 0)");
        Executa("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID) VALUES (1, 1, 1)");
        Executa("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID, DataStart) VALUES (1, 'VASILE', 1, '2000-01-01')");
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume) VALUES (1, 'Ana Ionescu')");
        // A weekly of Ringier's (one price), with the client's commission.
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
                "VALUES (1, 'Formula As', 2, 1, 5, 1, '1111111')");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, 2, 1, 15, 100)");
        // The day's receipt: 1200 copies at 99.99 from each supplier in turn.
        t.bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {kZi});
        for (int f = 1; f <= 3; ++f)
            t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                          "FurnizorID, Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) "
                                          "VALUES (?, 9, 1, 1, ?, '', ?, ?, 99.99, 1200, 5, 10, 100)"),
                           {f, 120 + f, f, kZi});
    }

    QWidget *Deschide(const char *fereastra, int creare)
    {
        f.Creare = quint8(creare);
        f.TipDesfasurator = 1;
        f.ReceptieID = 9;
        f.Traseu = 1;
        f.DataDeTransmis = kZi;
        const QString nume = QString::fromLatin1(fereastra);
        EXPECT_TRUE(RegistruFerestre::Deschide(nume, f)) << fereastra;
        QWidget *w = f.Copil(nume);
        if (w) {
            w->resize(1366, 768);
            w->show();
            QApplication::processEvents();
        }
        return w;
    }
    void Inchide(QWidget *w)
    {
        d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
        w->close();
        QApplication::processEvents();
        d.RaspunsuriMsg.clear();
    }
};

} // namespace

TEST_F(TexteIntregi, NamesHeadingsAndAmountsShowWhole)
{
    // A day of collections and payments with six-figure amounts.
    t.bd().Execute(QStringLiteral("INSERT INTO Incasari (PunctID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) "
                                  "VALUES (1, ?, '123', 123456.78, 234567.89, -1234.5), (3, ?, '', 99999.99, 0, 0)"),
                   {QDate::currentDate(), QDate::currentDate()});
    t.bd().Execute(QStringLiteral("INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) "
                                  "VALUES (1, ?, 'OP 4512', 345678.9, 0, 0)"),
                   {QDate::currentDate()});

    // The grid windows: every cell of the listed columns, headings included.
    struct CazGrid {
        const char *fereastra;
        int creare;
        QList<int> coloane;  // empty: all
        const char *captura;
    } grile[] = {
        {"frmTotal", 3, {}, "situatie_puncte"},
        {"frmTotal", 4, {}, "situatie_clienti"},
        {"frmIncasari", 1, {}, "incasari_zilnice"},
        {"frmIncasari", 2, {}, "plati_zilnice"},
        // The saved receipt: the suppliers' names.
        {"frmAnteReceptie", 2, {AnteReceptie::ColFurnizor}, "receptie_estimata"},
    };
    for (const CazGrid &c : grile) {
        SCOPED_TRACE(std::string(c.fereastra) + " " + std::to_string(c.creare));
        QWidget *w = Deschide(c.fereastra, c.creare);
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(GridPrescurtat(*g, c.coloane), QStringList());
        Captura(*w, QString::fromLatin1(c.captura));
        CapturaPagina(*g, QString::fromLatin1(c.captura));
        Inchide(w);
    }

    // The width a new install writes for the receipt's supplier column shows such
    // names without widening.
    {
        QTemporaryDir dosar;
        const QString setari = dosar.filePath(QStringLiteral("setari.ini"));
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(ZARN_SOURCE_DIR "/scripts/setari-noi.sh"), setari, dosar.path()});
        ASSERT_TRUE(p.waitForFinished(30000));
        const int latime = Fisiere::CitesteIni(setari, QStringLiteral("Desfasurator"), QStringLiteral("LatNrAct")).toInt();
        QWidget *w = Deschide("frmAnteReceptie", 2);
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        QList<int> randuri;
        for (int r = 7; r < g->Randuri(); ++r) randuri << r;
        EXPECT_LE(g->LatimeNecesara(AnteReceptie::ColFurnizor, randuri), latime);
        Inchide(w);
    }

    // The client standing orders of the weekly: names, and the two title rows over
    // the grid's columns.
    {
        QWidget *w = Deschide("frmComenzi", 0);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->Text(2, 2).contains(QStringLiteral("Ringier Romania"))) << g->Text(2, 2).toStdString();
        EXPECT_TRUE(DomeniuIntreg(*g, 1, 2));
        EXPECT_TRUE(DomeniuIntreg(*g, 2, 2));
        EXPECT_EQ(GridPrescurtat(*g), QStringList());
        Captura(*w, QStringLiteral("comenzi_clienti"));
        Inchide(w);
    }

    // "Inventar": the band's label on one line, the points box showing the longest
    // name, and the band's controls clear of each other.
    {
        auto *w = qobject_cast<frmInventar *>(Deschide("frmInventar", 0));
        ASSERT_NE(w, nullptr);
        const QFontMetrics fm(w->Label1->font());
        EXPECT_GE(w->Label1->width(), fm.horizontalAdvance(w->Label1->text()));
        EXPECT_FALSE(w->Label1->wordWrap());
        EXPECT_LE(w->Label1->geometry().right(), w->cboPuncte->x());
        int celMaiLung = 0;
        for (int i = 0; i < w->cboPuncte->count(); ++i)
            celMaiLung = qMax(celMaiLung, QFontMetrics(w->cboPuncte->font()).horizontalAdvance(w->cboPuncte->itemText(i)));
        // The box's own frame and arrow take the rest of its width.
        QStyleOptionComboBox o;
        o.initFrom(w->cboPuncte);
        const QRect text = w->cboPuncte->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField,
                                                                 w->cboPuncte);
        EXPECT_GE(text.width(), celMaiLung);
        EXPECT_LE(w->cboPuncte->geometry().right(), w->cmdOK->x());
        EXPECT_LE(w->cmdOK->geometry().right(), w->cmdPrintPreview->x());
        EXPECT_LE(w->cmdPrintPreview->geometry().right(), w->cmdPrint->x());
        Captura(*w, QStringLiteral("inventar"));
        Inchide(w);
    }

    // The publication dialog: the clients' commission grid's code and name, and a
    // client's terms of 12.5 and 80 whole at the dialog's own size.
    Executa("UPDATE SablonCote SET Comision = 12.5, CotaRetur = 80 WHERE PunctID = 2 AND PublicatieID = 1");
    {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &lista) {
            QTest::mouseClick(lista.findChild<QPushButton *>(QStringLiteral("cmdEdit")), Qt::LeftButton);
        });
        d.ActiuniModale.push_back([&](QDialog &dialog) {
            vazut = true;
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAdPublicatii"));
            auto *g = dialog.findChild<::Grid *>(QStringLiteral("Grid"));
            ASSERT_NE(g, nullptr);
            ASSERT_GT(g->Randuri(), 1);
            EXPECT_EQ(g->Text(1, 2), QStringLiteral("C002"));
            EXPECT_EQ(g->Text(1, 3), QStringLiteral("Librarie Universitara SRL"));
            EXPECT_EQ(g->Text(1, 4), QStringLiteral("12.5"));
            EXPECT_EQ(g->Text(1, 5), QStringLiteral("80"));
            EXPECT_EQ(GridPrescurtat(*g), QStringList());
            int coloane = 0;
            for (int c = 0; c < g->Coloane(); ++c) coloane += g->LatimeColoana(c);
            EXPECT_LE(coloane, g->viewport()->width()) << "dialog " << dialog.width() << " x " << dialog.height();
            if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
                dialog.grab().save(QDir(qEnvironmentVariable("ZARN_CAPTURI")).filePath(QStringLiteral("publicatie_propriu.png")));
            Captura(dialog, QStringLiteral("publicatie"));
            dialog.reject();
        });
        f.Creare = 0;
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPublic"), f));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }

    // "Generare facturi": two delivery notes of the client, of six figures each (issue 121
    // received in as many copies).
    Executa("UPDATE DetaliiPublicatie SET CantitateSuma = 1320 WHERE IntrariID = 1");
    Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1, 'D1', '2026-03-05', 1, 1)");
    for (int a = 1; a <= 2; ++a) {
        t.bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, "
                                      "IntocmitorID) VALUES (?, 'AE', ?, 1, 2, ?, 4, 1)"),
                       {a, 100 + a, kZi});
        t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, "
                                      "Data, Cantitate, Comision, CotaRetur, MagazieID) "
                                      "VALUES (?, 1, 1, 121, '', 2, ?, ?, ?, 15, 100, 1)"),
                       {a, a, kZi, a == 1 ? 1257 : 63});
    }
    {
        bool vazut = false;
        QStringList sume;
        d.ActiuniModale.push_back([&](QDialog &dialog) {
            auto &w = static_cast<frmFacturiCl &>(dialog);
            w.resize(1366, 700);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            // The notes moved into the invoice's list: amounts and the client's name whole.
            ASSERT_EQ(w.lvw->Count(), 2);
            EXPECT_EQ(ListaPrescurtata(*w.lvw, {1, 2, 3, 4, 5, 6, 7}), QStringList());
            for (int c = 4; c <= 6; ++c) sume << w.lvw->Item(0).SubItem(c);
            sume << w.txtValoare->text() << w.txtValTVA->text() << w.txtValTotala->text();
            Captura(w, QStringLiteral("generare_facturi"));
        });
        d.ActiuniModale.push_back([&](QDialog &dialog) {
            vazut = true;
            auto &alegere = static_cast<frmAddAvizeInFact &>(dialog);
            ASSERT_EQ(alegere.lvw->Count(), 2);
            EXPECT_EQ(ListaPrescurtata(*alegere.lvw, {1, 2, 3, 4, 5, 6}), QStringList());
            Captura(alegere, QStringLiteral("avize_nefacturate"));
            for (int i = 0; i < alegere.lvw->Count(); ++i) alegere.lvw->Item(i).SetChecked(true);
            QTest::mouseClick(alegere.cmdAdd, Qt::LeftButton);
            alegere.reject();
        });
        f.Creare = 0;
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmFacturiCl"), f));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
        // 1257 copies at 99.99 (VAT 5 included): 125687.43, of which 119702.3143 without
        // VAT and 5985.1157 VAT; with the 63 copies of the second note the invoice has
        // 125701.7143 and 6285.0857: each shown with two decimals.
        EXPECT_EQ(sume, (QStringList{"119702.31", "5985.12", "125687.43", "125701.71", "6285.09", "131986.80"}));
    }
}

TEST_F(TexteIntregi, ListsShowNamesAndHeadingsWhole)
{
    // Names a little longer than the usual: a point and a supplier of 30 letters and
    // more, a publication of 40, and kinds of point named at length.
    Executa("INSERT INTO Furnizori (FurnizorID, Denumire, Cod, NumeDelegat, Sold) VALUES "
            "(4, 'Societatea Nationala de Presa Sud SA', 'SNP', 'Ionut Alexandru Georgescu', 12345.6)");
    Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil) VALUES "
            "(4, 'P004', 'Chiosc Bulevardul Independentei Nr 12', 1, 4, 5, 1)");
    Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
            "VALUES (5, 'Revista Romana de Istorie si Arheologie 4', 2, 4, 5, 1, '1111111')");
    // Today's goods-received note, from that supplier, with a line of that publication.
    t.bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID) VALUES (1, 1, ?, 1)"), {QDate::currentDate()});
    Executa("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (1, 'AB', 123, 4, 1, '2026-03-05')");
    Executa("UPDATE DetaliiPublicatie SET NIRID = 1, PublicatieID = 5, FurnizorID = 4 WHERE IntrariID = 1");
    struct CazLista {
        const char *fereastra;
        int creare;
        const char *lista;
    } liste[] = {
        {"frmFurnizori", 0, "lvwFurnizori"},
        {"frmPLucru", 0, "lvwPLucru"},
        {"frmPublic", 0, "lvw"},
        {"frmListaActe", 1, "lvwActe"},
        {"frmListaActe", 1, "lvwDetalii"},
    };
    for (const CazLista &c : liste) {
        SCOPED_TRACE(c.fereastra);
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            w.resize(1366, 740);
            auto *l = w.findChild<ListView *>(QString::fromLatin1(c.lista));
            ASSERT_NE(l, nullptr);
            ASSERT_GT(l->Count(), 0);
            QList<int> coloane;
            for (int col = 0; col < l->ColumnCount(); ++col) coloane << col;
            EXPECT_EQ(ListaPrescurtata(*l, coloane), QStringList());
            // The suppliers' opening balance is an amount with two decimals.
            if (QString::fromLatin1(c.fereastra) == u"frmFurnizori")
                for (int i = 0; i < l->Count(); ++i)
                    if (l->Item(i).Text() == u"4") EXPECT_EQ(l->Item(i).SubItem(11), QStringLiteral("12345.60"));
            Captura(w, QString::fromLatin1(c.fereastra));
            w.reject();
        });
        f.Creare = quint8(c.creare);
        EXPECT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(c.fereastra), f, c.creare));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
}

// Two weeklies whose titles part only after their 30th letter read apart wherever a
// grid lists them, each title whole on the screen (the grid scrolls sideways; on paper
// the column keeps its width and wraps): the estimated receipt, the sheet and the
// returns window. The receipt's supplier box of "Creare Receptii..." and of a saved
// note's view shows a long supplier's name from its first letters.
TEST_F(TexteIntregi, LongTitlesReadWholeAndALongSupplierFromItsStart)
{
    const QStringList titluri = NumeLungiPublicatii().mid(0, 2);
    ASSERT_EQ(titluri[0].left(30), titluri[1].left(30));
    const QString furnizor = QStringLiteral("Societatea Nationala de Difuzare a Presei si a Revistelor Culturale SA");
    t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (4, ?)"), {furnizor});
    const QDate azi = QDate::currentDate();
    for (int i = 0; i < 2; ++i) {
        t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, "
                                      "StringZile) VALUES (?, ?, 2, 4, 5, 1, '1111111')"),
                       {2 + i, titluri[i]});
        // On the day's estimated receipt, and received today from the long-named supplier.
        t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                      "FurnizorID, Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) "
                                      "VALUES (?, 9, 1, ?, 7, '', 4, ?, 5, 100, 5, 10, 100), (?, 10, 1, ?, 8, '', 4, ?, 5, 100, 5, 10, 100)"),
                       {4 + i, 2 + i, kZi, 6 + i, 2 + i, azi});
        // Delivered to the first point today.
        t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, "
                                      "Data, Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID) "
                                      "VALUES (?, 1, ?, 8, '', 1, 1, ?, 10, 5, 5, 0, 100, 1)"),
                       {10 + i, 2 + i, azi});
    }
    StocPublicatii::Reconstruieste(t.bd());
    const auto unTitlu = [&titluri](const QString &text) { return titluri.contains(text.trimmed()); };
    // Each title shows in the grid, and none is cut.
    const auto verifica = [&](QWidget *w, const char *captura) {
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        QStringList vazute;
        for (int r = 1; r < g->Randuri(); ++r)
            for (int c = 1; c < g->Coloane(); ++c)
                if (unTitlu(g->Text(r, c)) && !vazute.contains(g->Text(r, c).trimmed())) vazute << g->Text(r, c).trimmed();
        vazute.sort();
        EXPECT_EQ(vazute, titluri);
        EXPECT_EQ(CelulePrescurtate(*g, unTitlu), QStringList());
        // Maximized, as the main window opens it, it still fits the smallest screen.
        Captura(*w, QString::fromLatin1(captura));
        w->showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(IncapePeEcran(*w));
    };
    struct Caz {
        const char *fereastra, *copil;
        int creare;
        const char *captura;
    } const grile[] = {
        {"frmAnteReceptie", "frmAnteReceptie", 2, "titluri_receptie"},
        {"frmDesfasurator", "frmDesfasurator", 1, "titluri_desfasurator"},
        {"frmRetur", "frmRetur", 1, "titluri_creare_retur"},
    };
    for (const Caz &c : grile) {
        SCOPED_TRACE(c.fereastra);
        f.Creare = quint8(c.creare);
        f.TipDesfasurator = 1;
        f.ReceptieID = 9;
        f.Traseu = 1;
        f.DataDeTransmis = kZi;
        QWidget *w = DeschideActiva(QString::fromLatin1(c.fereastra), QString::fromLatin1(c.copil));
        verifica(w, c.captura);
        if (w) Inchide(w);
    }
    // "Operare Retur" of the first point, once both were asked back.
    t.bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET CerutLaRetur = 1"));
    t.bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
                                  "VALUES (1, 1, 2, 8, '', 1, ?, 0), (2, 1, 3, 8, '', 1, ?, 0)"),
                   {azi, azi});
    Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 10), (2, 11)");
    {
        f.Creare = 2;
        QWidget *w = DeschideActiva(QStringLiteral("frmReturOperare"), QStringLiteral("frmRetur"));
        verifica(w, "titluri_operare_retur");
        if (w) Inchide(w);
    }

    // The supplier box: the first letters of the name at its left edge.
    const auto dinInceput = [&](QDialog &w) {
        w.resize(1366, 700);
        auto *caseta = w.findChild<ComboMulti *>(QStringLiteral("cboFurnizor"));
        ASSERT_NE(caseta, nullptr);
        ASSERT_EQ(caseta->Text(), furnizor);
        QLineEdit *text = caseta->lineEdit();
        ASSERT_NE(text, nullptr);
        ASSERT_LT(text->width(), text->fontMetrics().horizontalAdvance(furnizor));
        EXPECT_EQ(text->cursorPositionAt(QPoint(4, text->height() / 2)), 0);
        Captura(w, QStringLiteral("furnizor_lung"));
    };
    {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            dinInceput(w);
            // Chosen again from its list, the name still reads from its start.
            auto *caseta = w.findChild<ComboMulti *>(QStringLiteral("cboFurnizor"));
            caseta->setFocus();
            QTest::keyClick(caseta->lineEdit(), Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(caseta->view()->isVisible());
            QTest::keyClick(caseta->view(), Qt::Key_Return);
            EXPECT_EQ(caseta->lineEdit()->cursorPositionAt(QPoint(4, caseta->lineEdit()->height() / 2)), 0);
            w.reject();
        });
        f.Creare = 0;
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmNIR"), f, 2));
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
    }
    // A saved note of that supplier, viewed from "Lista Receptiilor".
    t.bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (1, 'AB', 123, 4, 1, ?)"),
                   {azi});
    t.bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID) VALUES (1, 1, ?, 1)"), {azi});
    Executa("UPDATE DetaliiPublicatie SET NIRID = 1, ActID = 1 WHERE IntrariID IN (6, 7)");
    {
        bool vazut = false;
        d.ActiuniModale.push_back([&](QDialog &lista) {
            QTest::mouseClick(lista.findChild<QPushButton *>(QStringLiteral("cmdCauta")), Qt::LeftButton);
            auto *acte = lista.findChild<ListView *>(QStringLiteral("lvwActe"));
            ASSERT_NE(acte, nullptr);
            ASSERT_GT(acte->Count(), 0);
            acte->Select(0);
            QTest::mouseClick(lista.findChild<QPushButton *>(QStringLiteral("cmdNIR")), Qt::LeftButton);
            lista.reject();
        });
        d.ActiuniModale.push_back([&](QDialog &w) {
            vazut = true;
            dinInceput(w);
            w.reject();
        });
        f.Creare = 0;
        EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmListaActe"), f, 1));
        EXPECT_TRUE(vazut) << d.TexteMesaje().join(u'|').toStdString();
        d.ActiuniModale.clear();
    }
}

TEST_F(TexteIntregi, PricesShowWithTwoDecimals)
{
    // Two issues of a daily on the day's receipt, at 125.5 and 2.5.
    Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
            "VALUES (2, 'Libertatea', 2, 2, 5, 1, '1111111')");
    t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                  "FurnizorID, Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) VALUES "
                                  "(4, 9, 1, 2, 7, '', 2, ?, 125.5, 20, 5, 10, 100), (5, 9, 1, 2, 8, '', 2, ?, 2.5, 30, 5, 10, 100)"),
                   {kZi, kZi});
    StocPublicatii::Reconstruieste(t.bd());

    // A new sheet of the receipt.
    {
        QWidget *w = Deschide("frmDesfasurator", 1);
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        QStringList preturi;
        for (int r = Desfasurator::TopCell; r < g->Randuri(); ++r) preturi << g->Text(r, Desfasurator::ColPret);
        preturi.sort();
        EXPECT_EQ(preturi, (QStringList{"125.50", "2.50", "99.99", "99.99", "99.99"}));

        // "Adauga din Stoc": the issues in the depot with their prices.
        QStringList dinStoc;
        d.ActiuniModale.push_back([&](QDialog &dialog) {
            auto &stoc = static_cast<frmDesfAdd &>(dialog);
            for (int i = 0; i < stoc.lvw->Count(); ++i)
                dinStoc << stoc.lvw->Item(i).SubItem(frmDesfAdd::ColNr) + u'=' + stoc.lvw->Item(i).SubItem(frmDesfAdd::ColPret);
            EXPECT_EQ(ListaPrescurtata(*stoc.lvw, {frmDesfAdd::ColPublicatie, frmDesfAdd::ColPret}), QStringList());
            dialog.reject();
        });
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAddItemFlex")), Qt::LeftButton);
        d.ActiuniModale.clear();
        dinStoc.sort();
        EXPECT_EQ(dinStoc, (QStringList{"121=99.99", "122=99.99", "123=99.99", "7=125.50", "8=2.50"}));
        Inchide(w);
    }

    // The saved receipt: a price typed "100,4", left with Tab, reads "100.40" as the
    // stored prices beside it do; one typed whole reads "3.00"; a third decimal typed
    // stays.
    {
        QWidget *w = Deschide("frmAnteReceptie", 2);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        struct Caz {
            const char *tastat, *afisat;
        } cazuri[] = {{"100,4", "100.40"}, {"3,51", "3.51"}, {"3", "3.00"}, {"2.125", "2.125"}, {"7.5", "7.50"}};
        for (const Caz &c : cazuri) {
            ClicPeCelula(*g, 7, AnteReceptie::ColPret);
            TasteazaInGrid(*g, QString::fromLatin1(c.tastat));
            QTest::keyClick(TintaTaste(*g), Qt::Key_Tab);
            EXPECT_EQ(g->Text(7, AnteReceptie::ColPret), QString::fromLatin1(c.afisat)) << c.tastat;
        }
        Inchide(w);
    }
}

TEST_F(TexteIntregi, ThePublicationDialogShowsFiguresTypedAsItShowsStoredOnes)
{
    // A publication added from the list: a price and a client's quota typed with a
    // comma read, once left, with the point as an edited one's do.
    bool vazut = false;
    d.ActiuniModale.push_back([&](QDialog &lista) {
        QTest::mouseClick(lista.findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    });
    d.ActiuniModale.push_back([&](QDialog &w) {
        vazut = true;
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        struct Caz {
            const char *caseta, *tastat, *afisat;
        } cazuri[] = {{"txtPret_1", "2,5", "2.50"}, {"txtPret_1", "2,125", "2.125"}, {"txtPret_1", "3", "3.00"}};
        for (const Caz &c : cazuri) {
            auto *caseta = w.findChild<QLineEdit *>(QString::fromLatin1(c.caseta));
            ASSERT_NE(caseta, nullptr);
            QTest::mouseClick(caseta, Qt::LeftButton);
            caseta->selectAll();
            TasteazaCaOm(caseta, QString::fromLatin1(c.tastat));
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
            EXPECT_EQ(caseta->text(), QString::fromLatin1(c.afisat)) << c.caseta << " " << c.tastat;
        }
        auto *g = w.findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->Randuri(), 1);
        // The dialog at its own size shows every column of the clients' grid.
        int coloane = 0;
        for (int c = 0; c < g->Coloane(); ++c) coloane += g->LatimeColoana(c);
        EXPECT_LE(coloane, g->viewport()->width());
        ClicPeCelula(*g, 1, 5);
        TasteazaCaOm(g, QStringLiteral("7,5\n"));
        EXPECT_EQ(g->Text(1, 5), QStringLiteral("7.5"));
        EXPECT_EQ(GridPrescurtat(*g), QStringList());
        Captura(w, QStringLiteral("publicatie_noua"));
        d.RaspunsuriMsg.assign(4, Mesaj::RaspunsYes);
        w.reject();
    });
    f.Creare = 0;
    EXPECT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPublic"), f));
    EXPECT_TRUE(vazut);
    d.ActiuniModale.clear();
}
