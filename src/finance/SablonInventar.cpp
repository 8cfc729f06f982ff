/*
 * Builds a one-sheet xlsx workbook with libxlsxwriter: an empty count list holding a heading,
 * column titles, a single sample issue row, a totals row and signature rows. Formats come first,
 * then column widths, then the cells from top to bottom, and last the print setup. Formats and
 * sheet belong to the workbook, so one close at the end writes the file and releases them. Rows
 * and columns count from 0 in the calls, while the formulas inside them use sheet names such as
 * E7.
 */
#include "finance/SablonInventar.h"
#include "finance/ExportInventar.h"

#include <QFile>

#include <xlsxwriter.h>

namespace Inventar {

// `eroare` may be null, and it is left untouched on success. Results of the single cell and format
// calls are not looked at; the outcome returned is that of closing the workbook.
bool GenereazaSablonInventar(const QString &cale, QString *eroare)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(cale).constData());
    if (!wb) {
        if (eroare) *eroare = QStringLiteral("fisierul nu poate fi creat");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Inventar");

    lxw_format *titluMare = workbook_add_format(wb);
    format_set_bold(titluMare);
    format_set_font_size(titluMare, 12);
    format_set_align(titluMare, LXW_ALIGN_CENTER);
    format_set_align(titluMare, LXW_ALIGN_VERTICAL_CENTER);

    lxw_format *titlu = workbook_add_format(wb);
    format_set_bold(titlu);
    format_set_border(titlu, LXW_BORDER_MEDIUM);
    format_set_align(titlu, LXW_ALIGN_CENTER);
    format_set_align(titlu, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(titlu);

    // Row 7, the issue row every inserted row copies.
    auto celulaDate = [&](bool centrat, const char *numar) {
        // Each call makes a new format, so a property added to one result later, like the wrapping
        // of `dateStanga`, leaves the other cells' formats alone.
        lxw_format *f = workbook_add_format(wb);
        format_set_border(f, LXW_BORDER_THIN);
        if (centrat) format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (numar) format_set_num_format(f, numar);
        return f;
    };
    lxw_format *dateStanga = celulaDate(false, nullptr);
    // A publication's name wraps in its cell, never cut.
    format_set_text_wrap(dateStanga);
    lxw_format *dateCentru = celulaDate(true, nullptr);
    // A price with its stored decimals (two to four); a value is money: two decimals.
    lxw_format *datePret = celulaDate(true, "0.00##");
    lxw_format *dateSuma = celulaDate(true, "0.00");

    lxw_format *total = workbook_add_format(wb);
    format_set_bold(total);
    format_set_top(total, LXW_BORDER_MEDIUM);
    format_set_bottom(total, LXW_BORDER_THIN);
    format_set_left(total, LXW_BORDER_THIN);
    format_set_right(total, LXW_BORDER_THIN);
    format_set_align(total, LXW_ALIGN_CENTER);
    // Same borders and weight as `total`, plus two decimals, because H8 sums money while G8 sums
    // copies and keeps the general number format.
    lxw_format *totalSuma = workbook_add_format(wb);
    format_set_bold(totalSuma);
    format_set_top(totalSuma, LXW_BORDER_MEDIUM);
    format_set_bottom(totalSuma, LXW_BORDER_THIN);
    format_set_left(totalSuma, LXW_BORDER_THIN);
    format_set_right(totalSuma, LXW_BORDER_THIN);
    format_set_align(totalSuma, LXW_ALIGN_CENTER);
    format_set_num_format(totalSuma, "0.00");

    // Column A is only a narrow margin: the table starts in B, which is why the titles below are
    // written at c + 1.
    worksheet_set_column(ws, 0, 0, 2, nullptr);
    // "Total pagina" stands whole in the first column; the publication's name wraps
    // in its own (the export sizes each row to its name's lines).
    worksheet_set_column(ws, 1, 1, 12, nullptr);
    worksheet_set_column(ws, 2, 2, LatimeColoanaPublicatie, nullptr);
    worksheet_set_column(ws, 3, 3, 8, nullptr);
    worksheet_set_column(ws, 4, 5, 11, nullptr);
    worksheet_set_column(ws, 6, 7, 12, nullptr);

    // Heading (rows and columns from 0 here: row 0 is the sheet's row 1).
    // The firm's name whole: over the columns before "Punctul", wrapped.
    lxw_format *firma = workbook_add_format(wb);
    format_set_text_wrap(firma);
    format_set_align(firma, LXW_ALIGN_VERTICAL_TOP);
    worksheet_merge_range(ws, 0, 1, 0, 4, "Unitatea: ", firma);
    worksheet_write_string(ws, 0, 5, "Punctul: ", nullptr);
    worksheet_merge_range(ws, 1, 2, 2, 4, "LISTA DE INVENTARIERE", titluMare);
    // F2:G2, and F4:G4 below, are merged but left without text; they are the places for the point
    // and its name.
    worksheet_merge_range(ws, 1, 5, 1, 6, "", nullptr);
    worksheet_write_string(ws, 2, 5, "Gestiunea: ", nullptr);
    worksheet_merge_range(ws, 3, 1, 3, 3, "Data: ", nullptr);
    worksheet_merge_range(ws, 3, 5, 3, 6, "", nullptr);

    static const char *const titluri[] = {"Nr crt", "Publicatie", "Nr", "Pret unitar", "Cant. Intrat", "Cant. Inventar", "Valoare"};
    // 30 points leave room for two lines: the titles wrap, and "Cant. Inventar" in bold is wider
    // than its 12-character column.
    worksheet_set_row(ws, 5, 30, nullptr);
    for (int c = 0; c < 7; ++c) worksheet_write_string(ws, 5, lxw_col_t(c + 1), titluri[c], titlu);

    // The library drops a blank cell that has no format; with one, the cell is stored and keeps
    // its borders, alignment and number format.
    worksheet_write_blank(ws, 6, 1, dateCentru);
    worksheet_write_blank(ws, 6, 2, dateStanga);
    worksheet_write_blank(ws, 6, 3, dateCentru);
    worksheet_write_blank(ws, 6, 4, datePret);
    worksheet_write_blank(ws, 6, 5, dateCentru);
    worksheet_write_blank(ws, 6, 6, dateCentru);
    // ROUND takes halves away from zero, so the IF takes a cent back when the half should go to
    // the even cent. Price 0.125 times 1: ROUND gives 0.13, 1250 mod 200 is 50, the result is
    // 0.12. Price 0.375 times 1: 3750 mod 200 is 150, so 0.38 stays.
    worksheet_write_formula(ws, 6, 7, "=ROUND(E7*G7,2)-IF(MOD(ROUND(E7*G7*10000,0),200)=50,0.01,0)", dateSuma);

    worksheet_write_string(ws, 7, 1, "Total pagina", total);
    worksheet_write_string(ws, 7, 2, " - ", total);
    worksheet_write_string(ws, 7, 3, " - ", total);
    worksheet_write_blank(ws, 7, 4, total);
    worksheet_write_blank(ws, 7, 5, total);
    // Both sums are written as ranges, although they span just row 7 here, the only issue row of
    // the template.
    worksheet_write_formula(ws, 7, 6, "=SUM(G7:G7)", total);
    worksheet_write_formula(ws, 7, 7, "=SUM(H7:H7)", totalSuma);

    worksheet_write_string(ws, 8, 2, "Comisia de inventariere", nullptr);
    worksheet_write_string(ws, 8, 4, "Gestionar", nullptr);
    worksheet_write_string(ws, 8, 5, "Gestionar *)", nullptr);
    worksheet_write_string(ws, 9, 1, "Numele si prenumele", nullptr);
    worksheet_write_string(ws, 10, 1, "Semnatura", nullptr);

    // Paper code 9 is A4.
    worksheet_set_paper(ws, 9);
    worksheet_set_portrait(ws);
    worksheet_set_margins(ws, 0.4, 0.4, 0.6, 0.6);
    worksheet_print_area(ws, 0, 0, 10, 7);
    // One page wide, with 0 for the height: a long list runs on to as many sheets as it needs
    // instead of being shrunk onto one.
    worksheet_fit_to_pages(ws, 1, 0);
    // Every printed sheet starts with the column captions.
    worksheet_repeat_rows(ws, 5, 5);

    // The file is put together and written only here, so a path that cannot be written shows up as
    // this error. The call frees the workbook even when it fails; `wb`, `ws` and the formats must
    // not be used after it.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        if (eroare) *eroare = QString::fromUtf8(lxw_strerror(err));
        return false;
    }
    return true;
}

} // namespace Inventar
