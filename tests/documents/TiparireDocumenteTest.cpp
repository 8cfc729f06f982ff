// The HTML documents as their recipient gets them: the shipped templates filled with
// long names and large amounts and printed through the program's own print path, read
// back from what the pages draw and from the filled pages' bytes.
#include "FixturaAvize.h"
#include "documents/FereastraMesaje.h"
#include "documents/ActHtml.h"
#include "documents/FacturaSalvata.h"
#include "documents/SablonText.h"
#include "documents/TiparireHtml.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmAddAvizeInFact.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Pornire.h"
#include "foundation/Rutine.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Calendar.h"
#include "platform/ListView.h"
#include "platform/Tiparire.h"
#include "support/DialoguriScriptate.h"
#include "support/TextDesenat.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QRegularExpression>
#include <QTextDocument>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A name of `n` characters: words of the given stem, cut to the length.
QString Lung(const QString &inceput, int n)
{
    QString s = inceput;
    for (int i = 1; s.size() < n; ++i) s += QStringLiteral(" Cuvant%1").arg(i);
    return s.left(n);
}

const QString kFirma = Lung(QStringLiteral("Societatea Nationala de Difuzare a Presei si Servicii Editoriale"), 73);

// What one print job drew: its sheets and the texts of each.
struct Tiparit {
    int NrPagini = 0;
    QSizeF Hartie;
    std::vector<std::vector<BucataText>> Pagini;
    QString Text(int p) const
    {
        QStringList t;
        for (const BucataText &b : Pagini.at(size_t(p))) t << b.Text;
        return t.join(u' ');
    }
};

class Documente : public ::testing::Test {
protected:
    FixturaAvize fx;
    DialoguriScriptate d;
    TiparireInregistrata tip;
    std::vector<Tiparit> tiparite;
    int randuriVechi = Globale::NrRandAviz;

    void SetUp() override
    {
        tip.DeseneazaImagini = false;
        tip.LaLucrare = [this](const LucrareTiparire &l) {
            Tiparit t;
            t.NrPagini = l.NrPagini;
            t.Hartie = l.MarimeHartie();
            for (int p = 0; p < l.NrPagini; ++p) t.Pagini.push_back(TextePagina(l, p));
            tiparite.push_back(std::move(t));
        };
        Globale::NrRandAviz = 33;
        IncarcaNumeLuna();
        fx.Executa("UPDATE DateFirma SET Denumire = ?, Str = ?, Banca = ?",
                   {kFirma, Lung(QStringLiteral("Bulevardul Independentei"), 50), Lung(QStringLiteral("Banca"), 50)});
        fx.Executa("UPDATE PuncteLucru SET DenPunct = ?, Adresa = ? WHERE PunctID = 1",
                   {Lung(QStringLiteral("Chioscul de Presa din Piata Mare"), 100), Lung(QStringLiteral("Strada"), 50)});
        // An invoiced client with a name and an address of their whole columns.
        fx.Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters, Adresa, "
                   "Localitate, Judet, J, CodFiscal, IBAN, Banca) VALUES (3, 'CF3', ?, 1, 3, 3, 1, 0, ?, 'Cluj-Napoca', "
                   "'Cluj', 'J12/3456/2001', 'RO12345678', 'RO49AAAA1B31007593840000', ?)",
                   {Lung(QStringLiteral("Libraria Universitara si Papetaria Centrala"), 100), Lung(QStringLiteral("Str."), 50),
                    Lung(QStringLiteral("Banca Comerciala"), 50)});
        fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, Eliberat, NrMasina, TraseuID, DataStart) "
                   "VALUES (1, 'POPESCU ION', 'CJ', '123456', 'SPCEP Cluj', 'CJ-01-ABC', 1, '2000-01-01')");
    }
    void TearDown() override { Globale::NrRandAviz = randuriVechi; }

    // `n` publications with names of 100 characters, each with a receipt line of the day
    // (4999.99, VAT 9), delivered to point `punct` in 1000 copies (a value of 4,999,990.00).
    void LiniiLungi(qint32 punct, int n)
    {
        for (int i = 0; i < n; ++i) {
            const qint32 pub = 100 + i;
            fx.Executa("INSERT OR IGNORE INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 9)",
                       {pub, Lung(QStringLiteral("Publicatia %1 Revista Lunara de Cultura Stiinta si Arta").arg(i, 2, 10, QLatin1Char('0')), 100)});
            fx.Receptie(1000 + i + 100 * punct, pub, 12345, "AB", "4999.99", 9, {}, 1000);
            fx.Executa("INSERT OR IGNORE INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, ?, ?, 12.5)", {punct, pub});
            fx.Linie(5000 + i + 1000 * punct, 0, punct, pub, 12345, "AB", 1000, 0);
        }
    }
    QString Sablon(const char *nume) { return Fisiere::CitesteText(Cai::SubProgram(QStringLiteral("acte/") + QLatin1String(nume))); }
    // Page `pagina` (from 1) of the day's document of `punct`, filled from the shipped template.
    QString PaginaZilei(qint32 punct, quint8 tipAct, int pagina = 1)
    {
        const auto linii = ActHtml::LiniiAct(fx.t.bd(), punct, fx.Zi, tipAct, 9);
        QString s = Sablon(tipAct == ActHtml::Aviz ? "aviz.html" : "factura.html");
        ActHtml::Context c;
        c.TipAct = tipAct;
        c.Data = fx.Zi;
        c.Serie = QStringLiteral("AA");
        c.Numar = QStringLiteral("1234567");
        c.PunctID = punct;
        const int r = ActHtml::RanduriPePagina();
        EXPECT_TRUE(ActHtml::CompleteazaAct(fx.t.bd(), s, linii, size_t((pagina - 1) * r), r, c)) << d.TexteMesaje().join(u'|').toStdString();
        return s;
    }
    // The page printed through the program's print path, as the windows print it.
    const Tiparit &Tipareste(const QString &pagina)
    {
        const size_t inainte = tiparite.size();
        EXPECT_TRUE(TiparesteHtml(pagina, Cai::SubProgram(QStringLiteral("acte/factemisa.html")), QStringLiteral("Document"),
                                  AsezarePagina{}, 1));
        EXPECT_EQ(tiparite.size(), inainte + 1);
        return tiparite.back();
    }
    // Every sheet's texts within the paper.
    static void PePagina(const Tiparit &t)
    {
        for (const auto &p : t.Pagini)
            for (const BucataText &b : p) {
                EXPECT_GE(b.Loc.x(), 0) << b.Text.toStdString();
                EXPECT_LE(b.Loc.x() + b.Latime, t.Hartie.width() + 0.5) << b.Text.toStdString();
                EXPECT_LE(b.Loc.y(), t.Hartie.height()) << b.Text.toStdString();
            }
    }
};

// The amounts of an invoice page of the shipped template, as printed.
struct SumeFacturaTiparita {
    QList<Currency> Valori, TVA;
    Currency DiscountV, DiscountTVA, Total, TotalTVA, DePlata;
    Currency TotalV, TotalTVAFactura, TotalT;  // the saved invoice's own totals, in the page's comment
};

Currency Citit(QString t)
{
    t.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    Currency c;
    EXPECT_TRUE(Currency::TryParse(t.trimmed(), c)) << t.toStdString();
    return c;
}

SumeFacturaTiparita CitestePagina(const QString &p)
{
    SumeFacturaTiparita s;
    static const QRegularExpression rand(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression celula(QStringLiteral("<td[^>]*>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = rand.globalMatch(p); it.hasNext();) {
        QStringList c;
        for (auto jt = celula.globalMatch(it.next().captured(1)); jt.hasNext();) c << jt.next().captured(1).trimmed();
        if (c.size() == 9 && c[7] != QStringLiteral("&nbsp;") && !c[0].contains(u'%')) {
            s.Valori << Citit(c[7]);
            s.TVA << Citit(c[8]);
        } else if (c.size() == 3 && c[0] == QStringLiteral("Discount")) {
            s.DiscountV = Citit(c[1]);
            s.DiscountTVA = Citit(c[2]);
        } else if (c.size() == 3 && c[0] == QStringLiteral("<b>Total</b>")) {
            s.Total = Citit(c[1]);
            s.TotalTVA = Citit(c[2]);
        } else if (c.size() == 2 && c[0] == QStringLiteral("<b>Total de plata</b>")) {
            s.DePlata = Citit(c[1]);
        }
    }
    static const QRegularExpression comentariu(QStringLiteral("totaluri ale facturii salvate: (\\S+) (\\S+) (\\S+) (\\S+) -->"));
    const auto m = comentariu.match(p);
    if (m.hasMatch() && !m.captured(1).startsWith(u'#')) {
        s.TotalV = Citit(m.captured(1));
        s.TotalTVAFactura = Citit(m.captured(2));
        s.TotalT = Citit(m.captured(3));
    }
    return s;
}

// Every total of the page is the sum of the figures printed above it.
void VerificaAduna(const SumeFacturaTiparita &s, const std::string &caz)
{
    Currency v, t;
    for (const Currency &x : s.Valori) v += x;
    for (const Currency &x : s.TVA) t += x;
    EXPECT_EQ((v + s.DiscountV).ToString().toStdString(), s.Total.ToString().toStdString()) << caz << ": rows + discount != Total";
    EXPECT_EQ((t + s.DiscountTVA).ToString().toStdString(), s.TotalTVA.ToString().toStdString()) << caz << ": VAT rows + discount != its total";
    EXPECT_EQ((s.Total + s.TotalTVA).ToString().toStdString(), s.DePlata.ToString().toStdString()) << caz << ": Total + TVA != Total de plata";
}

} // namespace

// A page of 33 rows, names of 100 characters, a firm name of 73 and two-line names in
// the head: one sheet with its signatures block and its footer, in the program's print.
TEST_F(Documente, EveryFilledPageOfTheShippedTemplatesPrintsOnOneSheet)
{
    LiniiLungi(1, 33);
    LiniiLungi(3, 33);
    const struct {
        const char *caz;
        qint32 punct;
        quint8 tip;
    } cazuri[] = {{"delivery note", 1, ActHtml::Aviz}, {"invoice", 3, ActHtml::Factura}};
    for (const auto &c : cazuri) {
        const QString pagina = PaginaZilei(c.punct, c.tip);
        const Tiparit &t = Tipareste(pagina);
        EXPECT_EQ(t.NrPagini, 1) << c.caz;
        ASSERT_FALSE(t.Pagini.empty());
        const QString text = t.Text(0);
        for (const QString &s : {QStringLiteral("Semnatura de primire"), QStringLiteral("Delegat:"), SablonText::LinieSubsol,
                                 QStringLiteral("Denumirea produselor"), QStringLiteral("Total")})
            EXPECT_TRUE(text.contains(s)) << c.caz << ": " << s.toStdString();
        // The last of the 33 rows and the firm's whole name.
        EXPECT_TRUE(text.contains(QStringLiteral("Publicatia 32"))) << c.caz;
        for (const QString &w : kFirma.split(u' ')) EXPECT_TRUE(text.contains(w)) << c.caz << ": " << w.toStdString();
        PePagina(t);
    }
}

// Names of everyday length (two-line names in the head, 45 characters in the rows):
// the page fits its sheet at full size, as a browser prints it at 100 %.
TEST_F(Documente, APageOfEverydayNamesFitsItsSheetAtFullSize)
{
    for (int i = 0; i < 33; ++i) {
        const qint32 pub = 300 + i;
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 9)",
                   {pub, Lung(QStringLiteral("Revista Lunara %1 de Cultura").arg(i), 45)});
        fx.Receptie(3000 + i, pub, 123, "", "4999.99", 9);
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, ?, 12.5)", {pub});
        fx.Linie(6000 + i, 0, 1, pub, 123, "", 1000, 0);
        fx.Linie(7000 + i, 0, 3, pub, 123, "", 1000, 0);
    }
    const double mm = 96.0 / 25.4;
    for (quint8 tipAct : {ActHtml::Aviz, ActHtml::Factura}) {
        const QString pagina = PaginaZilei(tipAct == ActHtml::Aviz ? 1 : 3, tipAct);
        QTextDocument doc;
        doc.setHtml(pagina);
        const AsezareHtml a = AseazaHtml(doc, QSizeF(190 * mm, 277 * mm));
        EXPECT_EQ(a.Scara, 1.0) << int(tipAct);
        EXPECT_EQ(a.NrPagini, 1) << int(tipAct);
        if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI")) {
            QTextDocument d2;
            d2.setHtml(pagina);
            d2.setPageSize(QSizeF(190 * mm, 100000));
            QImage img(QSize(int(190 * mm), int(d2.size().height())), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            d2.drawContents(&p);
            img.save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/doc_%1.png").arg(tipAct));
        }
    }
}

// A browser prints the day's page as the program does: 33 rows of two-line names, the
// head and the signatures on one A4 sheet, in Chromium headless at its default
// margins. Skipped where no Chromium is installed.
TEST_F(Documente, ABrowserPrintsEachPageOfTwoLineNamesOnOneSheet)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    for (int i = 0; i < 33; ++i) {
        const qint32 pub = 300 + i;

        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 9)",
                   {pub, Lung(QStringLiteral("Revista Lunara %1 de Cultura Stiinta Arta si Literatura").arg(i), 100)});
        fx.Receptie(3000 + i, pub, 123, "B", "4999.99", 9);
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, ?, 12.5)", {pub});
        fx.Linie(6000 + i, 0, 1, pub, 123, "B", 1000, 0);
        fx.Linie(7000 + i, 0, 3, pub, 123, "B", 1000, 0);
    }
    QTemporaryDir dir;
    for (quint8 tipAct : {ActHtml::Aviz, ActHtml::Factura}) {
        SCOPED_TRACE(int(tipAct));
        const QString pagina = PaginaZilei(tipAct == ActHtml::Aviz ? 1 : 3, tipAct);
        // The program: one sheet.
        EXPECT_EQ(Tipareste(pagina).NrPagini, 1);
        const QString html = dir.filePath(QStringLiteral("pagina%1.html").arg(tipAct));
        const QString pdf = dir.filePath(QStringLiteral("pagina%1.pdf").arg(tipAct));
        {
            QFile f(html);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pagina.toUtf8());
        }
        QProcess p;
        p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                           QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profil")),
                           QStringLiteral("--print-to-pdf=") + pdf, QUrl::fromLocalFile(html).toString()});
        ASSERT_TRUE(p.waitForFinished(120000));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
        const QByteArray octeti = f.readAll();
        // Pages of the PDF: its "/Type /Page" objects (not "/Pages").
        static const QRegularExpression foaie(QStringLiteral("/Type\\s*/Page(?![s])"));
        EXPECT_EQ(QString::fromLatin1(octeti).count(foaie), 1);
        if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI")) {
            QFile::copy(pdf, qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/browser_%1.pdf").arg(tipAct));
            QFile::copy(html, qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/browser_%1.html").arg(tipAct));
        }
    }
}

// With more rows on a page than a sheet holds even in a smaller type, the page goes
// on over sheets and every sheet is headed by the table's column captions.
TEST_F(Documente, APageLongerThanASheetRepeatsItsColumnCaptions)
{
    Globale::NrRandAviz = 90;
    LiniiLungi(1, 90);
    const Tiparit &t = Tipareste(PaginaZilei(1, ActHtml::Aviz));
    ASSERT_GE(t.NrPagini, 2);
    for (int p = 0; p < t.NrPagini; ++p) {
        EXPECT_TRUE(t.Text(p).contains(QStringLiteral("Denumirea produselor"))) << "sheet " << p + 1;
        EXPECT_TRUE(t.Text(p).contains(QStringLiteral("Valoarea"))) << "sheet " << p + 1;
    }
    EXPECT_TRUE(t.Text(t.NrPagini - 1).contains(QStringLiteral("Semnatura de primire")));
    PePagina(t);
}

// A blank row is blank: only the rows of lines show their unit.
TEST_F(Documente, BlankRowsPrintNoUnit)
{
    LiniiLungi(1, 2);
    LiniiLungi(3, 2);
    for (quint8 tipAct : {ActHtml::Aviz, ActHtml::Factura}) {
        const QString pagina = PaginaZilei(tipAct == ActHtml::Aviz ? 1 : 3, tipAct);
        EXPECT_EQ(pagina.count(QStringLiteral("<td class=\"n\">buc</td>")), 2) << int(tipAct);
        EXPECT_EQ(pagina.count(QStringLiteral("buc")), 2) << int(tipAct);
        const Tiparit &t = Tipareste(pagina);
        EXPECT_EQ(t.Text(0).count(QStringLiteral("buc")), 2) << int(tipAct);
    }
}

// On the day's invoice and on a saved or return invoice every total is the sum of the
// figures printed above it, whatever their fourth decimals.
TEST_F(Documente, EveryInvoiceTotalIsTheSumOfThePrintedFigures)
{
    // The day's invoice: a commission of 12.5 % on every line.
    LiniiLungi(3, 5);
    VerificaAduna(CitestePagina(PaginaZilei(3, ActHtml::Factura)), "day's invoice");

    // Saved invoices, from the rows' four-decimal sums: the rows of the return invoice
    // that printed "Total" -126443.60 under rows adding to -126443.59, and three rows
    // whose values and VAT all round down.
    fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, IntocmitorID, SoferID) "
               "VALUES (1, 'F', '17', 3, 1, ?, 1, 1)",
               {fx.Zi});
    const auto rand = [](const char *n, const char *v, const char *dn, const char *dv) {
        FacturaSalvata::Rand r;
        r.Produs = QStringLiteral("Document");
        Currency::TryParse(QString::fromLatin1(n), r.Sume.Valoare);
        Currency::TryParse(QString::fromLatin1(v), r.Sume.TVA);
        Currency::TryParse(QString::fromLatin1(dn), r.Sume.ComValoare);
        Currency::TryParse(QString::fromLatin1(dv), r.Sume.ComTVA);
        r.Sume.Total = r.Sume.Valoare + r.Sume.TVA;
        r.Sume.ComTotal = r.Sume.ComValoare + r.Sume.ComTVA;
        r.Sume.NrLinii = 1;
        return r;
    };
    const struct {
        const char *caz;
        std::vector<FacturaSalvata::Rand> randuri;
    } cazuri[] = {
        {"return rows", {rand("124285.8349", "14914.2999", "0", "0"), rand("2311.9749", "277.4349", "0", "0"),
                         rand("-154.2149", "-18.5049", "0", "0")}},
        {"rows rounding down", {rand("8.4034", "1.5966", "1.0504", "0.1996"), rand("8.4034", "1.5966", "1.0504", "0.1996"),
                                rand("8.4034", "1.5966", "1.0504", "0.1996")}},
        {"rows rounding up", {rand("253090.8350", "30474.9850", "0.0050", "0.0050"), rand("0.0050", "0.0050", "0", "0")}},
    };
    for (const auto &c : cazuri) {
        for (auto forma : {FacturaSalvata::Forma::Factura, FacturaSalvata::Forma::Retur}) {
            QString pagina = Sablon("factura.html");
            FacturaSalvata::Totaluri t;
            ASSERT_TRUE(FacturaSalvata::CompleteazaFactura(
                fx.t.bd(), pagina, 1, QStringLiteral("factura.html"), SpunePrinDialog, &t,
                [&c](BazaDate &, const FacturaSalvata::Factura &, const SpuneDocument &) { return c.randuri; }, forma));
            const std::string caz = std::string(c.caz) + (forma == FacturaSalvata::Forma::Retur ? " (return)" : "");
            const SumeFacturaTiparita s = CitestePagina(pagina);
            ASSERT_EQ(s.Valori.size(), qsizetype(c.randuri.size())) << caz;
            VerificaAduna(s, caz);
            // The invoice's own totals are those of the page (a return invoice prints
            // them with a minus sign).
            const auto pePagina = [forma](Currency c) { return forma == FacturaSalvata::Forma::Retur ? Currency() - c : c; };
            Currency v, tva;
            for (const Currency &x : s.Valori) v += x;
            for (const Currency &x : s.TVA) tva += x;
            EXPECT_EQ(pePagina(t.N).ToString().toStdString(), v.ToString().toStdString()) << caz;
            EXPECT_EQ(pePagina(t.V).ToString().toStdString(), tva.ToString().toStdString()) << caz;
            EXPECT_EQ(pePagina(t.G - t.DG).ToString().toStdString(), s.DePlata.ToString().toStdString()) << caz;
        }
    }
}

// The invoice window stores what the saved invoice's page prints: its value, its VAT
// and their sum, each the sum of the page's figures.
TEST_F(Documente, TheSavedInvoiceStoresWhatItsPagePrints)
{
    // Three notes of one line each, 10.00 at VAT 19: 8.4034 + 1.5966 a note.
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (9, 'Cotidian', 1, 19)");
    fx.Receptie(90, 9, 1, "", "10", 19);
    for (int a : {10, 11, 12}) {
        fx.Act(a, 3, a);
        fx.Linie(900 + a, a, 3, 9, 1, "", 1, 0);
    }
    auto w = std::make_unique<frmFacturiCl>();
    w->Incarca();
    w->cboClienti->SetValue(3);
    d.ActiuniModale.push_back([](QDialog &dlg) {
        auto &p = static_cast<frmAddAvizeInFact &>(dlg);
        for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
        p.cmdAdd_Click();
    });
    w->cmdOK_Click();
    d.ActiuniModale.clear();
    ASSERT_EQ(w->lvw->Count(), 3);
    w->datFactura->SetData(fx.Zi);
    w->cmdSave_Click();
    ASSERT_GT(w->UltimaFactura(), 0) << d.TexteMesaje().join(u'|').toStdString();

    QString pagina = Sablon("factura.html");
    ASSERT_TRUE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), pagina, w->UltimaFactura(), QStringLiteral("factura.html"), SpunePrinDialog));
    const SumeFacturaTiparita s = CitestePagina(pagina);
    VerificaAduna(s, "saved invoice");
    Currency v, tva;
    for (const Currency &x : s.Valori) v += x;
    for (const Currency &x : s.TVA) tva += x;
    Recordset rs = fx.t.bd().OpenRecordset(QStringLiteral("SELECT Valoare, ValTVA, ValTotala FROM FacturiIesiri WHERE FacturaID = ?"),
                                           {w->UltimaFactura()});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")).ToString(), v.ToString());
    EXPECT_EQ(rs.Cur(QStringLiteral("ValTVA")).ToString(), tva.ToString());
    EXPECT_EQ(rs.Cur(QStringLiteral("ValTotala")).ToString(), (v + tva).ToString());
    EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")).ToString(), s.TotalV.ToString());
    EXPECT_EQ(rs.Cur(QStringLiteral("ValTotala")).ToString(), s.TotalT.ToString());
    EXPECT_EQ(s.DePlata.ToString(), (v + tva).ToString());
}

