// Filling a workbook template: rows put before a row move everything under them
// (cells, formulas' references to them, merges, dimension, print area), the new rows
// take the model row's style, and values go in as numbers, texts or formulas.
#include "platform/FoaieCalcul.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <functional>
#include <ostream>

#include "support/AfisareQString.h"

namespace {

// A small template in the shape of the count list's: titles in row 6, a bordered
// row 7, a totals row 8 whose formulas reach below, a merged signature row, a
// second sheet, and a print area.
void ScrieSablon(const QString &cale)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(cale).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Lista");
    lxw_worksheet *alta = workbook_add_worksheet(wb, "Alta");
    lxw_format *chenar = workbook_add_format(wb);
    format_set_border(chenar, LXW_BORDER_THIN);
    worksheet_write_string(ws, 0, 1, "Unitatea: ", nullptr);
    worksheet_write_string(ws, 5, 1, "Nr crt", nullptr);
    worksheet_set_row(ws, 6, 22, nullptr);
    for (int c = 1; c <= 7; ++c) worksheet_write_blank(ws, 6, lxw_col_t(c), chenar);
    worksheet_write_string(ws, 7, 1, "Total pagina", nullptr);
    worksheet_write_formula(ws, 7, 6, "=SUM(G7:G7)", nullptr);
    worksheet_write_formula(ws, 7, 7, "=Alta!A8+H9+$H$10", nullptr);
    worksheet_write_formula(ws, 7, 8, "=CONCATENATE(\"B8\",B9)", nullptr);
    worksheet_merge_range(ws, 8, 1, 8, 2, "Semnatura", nullptr);
    worksheet_write_number(ws, 9, 7, 4, nullptr);
    worksheet_print_area(ws, 0, 0, 9, 7);
    worksheet_write_string(alta, 7, 0, "alta foaie", nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

QByteArray Parte(const QString &cale, const char *nume)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(cale).constData(), ZIP_RDONLY, &err);
    if (!z) return {};
    QByteArray b;
    zip_stat_t st;
    if (zip_stat(z, nume, 0, &st) == 0) {
        zip_file_t *f = zip_fopen(z, nume, 0);
        b.resize(qsizetype(st.size));
        zip_fread(f, b.data(), st.size);
        zip_fclose(f);
    }
    zip_discard(z);
    return b;
}

class FoaieSablon : public ::testing::Test {
protected:
    void SetUp() override
    {
        sablon = dir.filePath(QStringLiteral("sablon.xlsx"));
        tinta = dir.filePath(QStringLiteral("iesire.xlsx"));
        ScrieSablon(sablon);
    }
    QTemporaryDir dir;
    QString sablon, tinta;
};

TEST_F(FoaieSablon, RowsPutBeforeTheTotalsMoveEverythingUnderThem)
{
    FoaieCalcul::Completare c;
    c.InainteDeRand = 8;
    c.RanduriInserate = 3;
    c.RandModel = 7;
    c.Celule = {{1, 2, QStringLiteral("Unitatea: Firma")}, {7, 2, QStringLiteral("1")}, {7, 3, QStringLiteral("Ziar")},
                {7, 4, QStringLiteral("12/A")}, {7, 5, QStringLiteral("2.5")}, {7, 6, QStringLiteral("007")},
                {7, 7, QString()}, {7, 8, QStringLiteral("=E7*G7")}, {8, 2, QStringLiteral("2")},
                {8, 8, QStringLiteral("=E8*G8")}, {11, 7, QStringLiteral("=SUM(G7:G9)")}};
    const auto r = FoaieCalcul::CompleteazaSablon(sablon, tinta, c);
    ASSERT_TRUE(r.Reusit) << r.Descriere.toStdString();
    QString eroare;
    const auto f = FoaieCalcul::Citeste(tinta, &eroare);
    ASSERT_TRUE(f) << eroare.toStdString();

    // Values: plain decimals as numbers, everything else as text, formulas as typed.
    EXPECT_EQ(f->Text(0, 1), QStringLiteral("Unitatea: Firma"));
    EXPECT_TRUE(f->EsteNumar(6, 1));
    EXPECT_EQ(f->Text(6, 1), QStringLiteral("1"));
    EXPECT_EQ(f->Valoare(6, 2), QVariant(QStringLiteral("Ziar")));
    EXPECT_EQ(f->Valoare(6, 3), QVariant(QStringLiteral("12/A")));
    EXPECT_TRUE(f->EsteNumar(6, 4));
    EXPECT_DOUBLE_EQ(f->Valoare(6, 4).toDouble(), 2.5);
    EXPECT_EQ(f->Valoare(6, 5), QVariant(QStringLiteral("007")));
    EXPECT_FALSE(f->Valoare(6, 6).isValid());
    EXPECT_EQ(f->Formula(6, 7), QStringLiteral("=E7*G7"));
    EXPECT_EQ(f->Formula(7, 7), QStringLiteral("=E8*G8"));
    EXPECT_TRUE(f->EsteNumar(7, 1));

    // The totals row moved from 8 to 11; its own references moved with the rows they
    // name, the other sheet's and the quoted text did not.
    EXPECT_EQ(f->Text(10, 1), QStringLiteral("Total pagina"));
    EXPECT_EQ(f->Formula(10, 6), QStringLiteral("=SUM(G7:G9)"));
    EXPECT_EQ(f->Formula(10, 7), QStringLiteral("=Alta!A8+H12+$H$13"));
    EXPECT_EQ(f->Formula(10, 8), QStringLiteral("=CONCATENATE(\"B8\",B12)"));
    EXPECT_EQ(f->Text(11, 1), QStringLiteral("Semnatura"));
    EXPECT_TRUE(f->Uniri.contains(QRect(QPoint(1, 11), QPoint(2, 11))));
    EXPECT_EQ(f->Text(12, 7), QStringLiteral("4"));
    EXPECT_TRUE(f->RandGol(9));

    // The new rows carry row 7's borders.
    for (int r = 7; r <= 9; ++r)
        for (int col = 1; col <= 7; ++col) EXPECT_EQ(f->Stil(r, col), f->Stil(6, col)) << r << "," << col;
    EXPECT_NE(f->Stil(6, 1), 0);

    const QString registru = QString::fromUtf8(Parte(tinta, "xl/workbook.xml"));
    EXPECT_TRUE(registru.contains(QStringLiteral("Lista!$A$1:$H$13"))) << registru.toStdString();
    EXPECT_TRUE(registru.contains(QStringLiteral("fullCalcOnLoad=\"1\"")));
    const QString foaie = QString::fromUtf8(Parte(tinta, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(foaie.contains(QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"")))
        << foaie.left(300).toStdString();
    EXPECT_TRUE(foaie.contains(QStringLiteral("<dimension ref=\"B1:I13\"/>"))) << foaie.left(600).toStdString();
    // The second sheet is untouched.
    EXPECT_EQ(Parte(tinta, "xl/worksheets/sheet2.xml"), Parte(sablon, "xl/worksheets/sheet2.xml"));
}

TEST_F(FoaieSablon, WithoutRowsOnlyTheCellsChange)
{
    FoaieCalcul::Completare c;
    c.InainteDeRand = 8;
    c.RanduriInserate = 0;
    c.RandModel = 7;
    c.Celule = {{8, 7, QStringLiteral("=SUM(G7:G6)")}};
    ASSERT_TRUE(FoaieCalcul::CompleteazaSablon(sablon, tinta, c).Reusit);
    const auto f = FoaieCalcul::Citeste(tinta);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Formula(7, 6), QStringLiteral("=SUM(G7:G6)"));
    EXPECT_EQ(f->Formula(7, 7), QStringLiteral("=Alta!A8+H9+$H$10"));
    EXPECT_EQ(f->Text(8, 1), QStringLiteral("Semnatura"));
}

TEST_F(FoaieSablon, FailuresLeaveTheTargetAsItWas)
{
    {
        QFile f(tinta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vechi");
    }
    auto continut = [&] {
        QFile f(tinta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QString stricat = dir.filePath(QStringLiteral("stricat.xlsx"));
    {
        QFile f(stricat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nu este un registru");
    }
    FoaieCalcul::Completare c;
    c.Celule = {{1, 1, QStringLiteral("x")}};
    struct Caz {
        QString sablon, tinta;
        FoaieCalcul::Completare completare;
        int numar;
    } cazuri[] = {
        {dir.filePath(QStringLiteral("lipsa.xlsx")), tinta, c, 31036},
        {stricat, tinta, c, 31036},
        {sablon, dir.filePath(QStringLiteral("nu/exista.xlsx")), c, 75},
        {sablon, tinta, FoaieCalcul::Completare{8, 1048570, 7, {}}, 9},
        {sablon, tinta, FoaieCalcul::Completare{0, 0, 0, {{1048577, 1, QStringLiteral("x")}}}, 9},
    };
    for (const Caz &k : cazuri) {
        const auto r = FoaieCalcul::CompleteazaSablon(k.sablon, k.tinta, k.completare);
        EXPECT_FALSE(r.Reusit) << k.sablon.toStdString();
        EXPECT_EQ(r.Numar, k.numar) << k.sablon.toStdString() << " " << r.Descriere.toStdString();
        EXPECT_FALSE(r.Descriere.isEmpty());
        EXPECT_EQ(continut(), QByteArray("vechi"));
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// A copy of the template with one part changed: its text edited, or the size its
// central directory entry declares.
QString CopieSchimbata(const QString &sablon, const QString &cale, const char *parte,
                       const std::function<void(QByteArray &)> &schimba)
{
    QFile::remove(cale);
    if (!QFile::copy(sablon, cale)) return {};
    QByteArray continut = Parte(cale, parte);
    schimba(continut);
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(cale).constData(), 0, &err);
    if (!z) return {};
    zip_source_t *src = zip_source_buffer(z, continut.constData(), zip_uint64_t(continut.size()), 0);
    zip_file_replace(z, zip_uint64_t(zip_name_locate(z, parte, 0)), src, 0);
    if (zip_close(z) != 0) return {};
    return cale;
}

QString CuMarimeDeclarata(const QString &sablon, const QString &cale, const QByteArray &parte, quint32 marime)
{
    QFile f(sablon);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray zip = f.readAll();
    // Every central directory entry of the part: its uncompressed size at offset 24.
    for (qsizetype p = zip.indexOf("PK\x01\x02"); p >= 0; p = zip.indexOf("PK\x01\x02", p + 4)) {
        const int ln = uchar(zip[p + 28]) | (uchar(zip[p + 29]) << 8);
        if (zip.mid(p + 46, ln) != parte) continue;
        for (int k = 0; k < 4; ++k) zip[p + 24 + k] = char((marime >> (8 * k)) & 0xFF);
    }
    QFile o(cale);
    if (!o.open(QIODevice::WriteOnly)) return {};
    o.write(zip);
    return cale;
}

} // namespace

TEST_F(FoaieSablon, ACellReferencePastTheSheetOrAPartTooLargeIsRefusedAsABadTemplate)
{
    FoaieCalcul::Completare c;
    c.Celule = {{1, 1, QStringLiteral("x")}};
    const QByteArray foaie1 = "xl/worksheets/sheet1.xml";
    struct Caz {
        const char *nume;
        QString sablon;
        const char *motiv;
    } cazuri[] = {
        // A column of seven letters would pass any integer; "VVVVVVVB6" is not "B6".
        {"seven letters", CopieSchimbata(sablon, dir.filePath(QStringLiteral("litere.xlsx")), foaie1.constData(),
                                         [](QByteArray &x) { x.replace("r=\"B6\"", "r=\"VVVVVVVB6\""); }),
         "foaia 1 nu poate fi citita"},
        {"column past XFD", CopieSchimbata(sablon, dir.filePath(QStringLiteral("xfe.xlsx")), foaie1.constData(),
                                           [](QByteArray &x) { x.replace("r=\"B6\"", "r=\"XFE6\""); }),
         "foaia 1 nu poate fi citita"},
        {"row past the sheet", CopieSchimbata(sablon, dir.filePath(QStringLiteral("rand.xlsx")), foaie1.constData(),
                                              [](QByteArray &x) { x.replace("r=\"B6\"", "r=\"B1048577\""); }),
         "foaia 1 nu poate fi citita"},
        // A part declaring 4 GB is refused by its size, before anything is allocated.
        {"4 GB declared", CuMarimeDeclarata(sablon, dir.filePath(QStringLiteral("mare.xlsx")), foaie1, 0xFFFFFFF0u),
         "partea xl/worksheets/sheet1.xml declara 4294967280 octeti"},
    };
    for (const Caz &k : cazuri) {
        SCOPED_TRACE(k.nume);
        ASSERT_FALSE(k.sablon.isEmpty());
        QFile::remove(tinta);
        const auto r = FoaieCalcul::CompleteazaSablon(k.sablon, tinta, c);
        EXPECT_FALSE(r.Reusit);
        EXPECT_EQ(r.Numar, 31036) << r.Descriere.toStdString();
        EXPECT_TRUE(r.Descriere.contains(QString::fromLatin1(k.motiv))) << r.Descriere.toStdString();
        EXPECT_FALSE(QFile::exists(tinta));
    }
    // Read back, the same file is refused by the declared size too.
    QString eroare;
    EXPECT_FALSE(FoaieCalcul::Citeste(cazuri[3].sablon, &eroare).has_value());
    EXPECT_TRUE(eroare.startsWith(QStringLiteral("partea xl/worksheets/sheet1.xml declara 4294967280 octeti"))) << eroare.toStdString();
    // The template as made still fills.
    EXPECT_TRUE(FoaieCalcul::CompleteazaSablon(sablon, tinta, c).Reusit);
}

// A hidden-column range read back holds only columns of the sheet, whatever bounds
// the file declares (a range from a huge negative number once filled memory).
TEST_F(FoaieSablon, AHiddenColumnRangeIsReadWithinTheSheet)
{
    const QString cale = CopieSchimbata(sablon, dir.filePath(QStringLiteral("coloane.xlsx")), "xl/worksheets/sheet1.xml",
                                        [](QByteArray &x) {
                                            x.replace("<sheetData", "<cols><col min=\"-2000000000\" max=\"2\" hidden=\"1\"/></cols><sheetData");
                                        });
    ASSERT_FALSE(cale.isEmpty());
    QString eroare;
    const auto foaie = FoaieCalcul::Citeste(cale, &eroare);
    ASSERT_TRUE(foaie.has_value()) << eroare.toStdString();
    EXPECT_TRUE(foaie->ColoaneAscunse.contains(0));
    EXPECT_TRUE(foaie->ColoaneAscunse.contains(1));
    EXPECT_LE(foaie->ColoaneAscunse.size(), 16384);
}
