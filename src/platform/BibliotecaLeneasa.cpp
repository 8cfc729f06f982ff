// The libraries for spreadsheets (libxlsxwriter), zip files (libzip) and raw print
// jobs (CUPS) are loaded when the program first uses them, not at start-up: most
// sessions never write a workbook or print raw, and loading them (with what they
// bring: TLS, Kerberos, service discovery) took a third of the start.
//
// Each library function the program calls is defined here with its own signature
// (the compiler checks it against the library's header) and passes the call on to
// the library's function, found at the first call. The library's file name is the
// one the build linked against (its soname, from CMake).
#include <QtGlobal>

#include <cups/cups.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <dlfcn.h>

#ifndef ZARN_SO_XLSXWRITER
// Fallback names for a build that defines none. The number after ".so." is the library's binary
// version and has to fit the headers compiled against, because loading does not compare
// signatures.
#define ZARN_SO_XLSXWRITER "libxlsxwriter.so.4"
#endif
#ifndef ZARN_SO_ZIP
#define ZARN_SO_ZIP "libzip.so.4"
#endif
#ifndef ZARN_SO_CUPS
#define ZARN_SO_CUPS "libcups.so.2"
#endif

namespace {

// The library's handle, loaded at the first call of one of its functions.
void *BibliotecaLeneasa(const char *fisier)
{
    // RTLD_NOW resolves the library's functions at loading, so an unresolved one is reported here
    // and not in the middle of a job. RTLD_LOCAL keeps its names out of the lookup of libraries
    // loaded later.
    void *h = dlopen(fisier, RTLD_NOW | RTLD_LOCAL);
    // qFatal ends the program, so callers do not test the handle for null. dlerror is read at
    // once, as it describes the latest dl failure.
    if (!h) qFatal("Biblioteca %s nu poate fi incarcata: %s", fisier, dlerror());
    // The handle is not closed: the function pointers kept by the wrappers stay valid only while
    // the library is loaded.
    return h;
}
void *BibXlsx()
{
    // A function-local static is initialised once, at the first call, even when several threads
    // arrive together; later calls return the same handle.
    static void *h = BibliotecaLeneasa(ZARN_SO_XLSXWRITER);
    return h;
}
void *BibZip()
{
    static void *h = BibliotecaLeneasa(ZARN_SO_ZIP);
    return h;
}
void *BibCups()
{
    static void *h = BibliotecaLeneasa(ZARN_SO_CUPS);
    return h;
}

// F is a function pointer type. Only the name is looked up, so the type is taken on trust from the
// header and a mismatch with the loaded library would go unnoticed here.
template <class F> F FunctieLeneasa(void *bib, const char *nume)
{
    // The search starts from the library's own handle. A search of the whole program could find
    // the wrapper of the same name below, which would then call itself without end.
    void *f = dlsym(bib, nume);
    if (!f) qFatal("Functia %s lipseste din biblioteca", nume);
    return reinterpret_cast<F>(f);
}

} // namespace

// Gives each wrapper its own static pointer f, typed from the header and looked up once.
// ZARN_LENES(BibZip, zip_close) becomes a lookup of "zip_close" in BibZip() with the type of
// &::zip_close. Naming the wrong library compiles, but normally ends in qFatal at the first call.
#define ZARN_LENES(bib, nume) static const auto f = FunctieLeneasa<decltype(&::nume)>(bib(), #nume)

extern "C" {


// ---- libxlsxwriter

void format_set_align(lxw_format *format, uint8_t alignment)
{
    // The pattern of the wrappers below: the first call loads the library if needed and finds the
    // function, later calls go straight through f.
    ZARN_LENES(BibXlsx, format_set_align);
    f(format, alignment);
}
void format_set_bg_color(lxw_format *format, lxw_color_t color)
{
    ZARN_LENES(BibXlsx, format_set_bg_color);
    f(format, color);
}
void format_set_bold(lxw_format *format)
{
    ZARN_LENES(BibXlsx, format_set_bold);
    f(format);
}
void format_set_border(lxw_format *format, uint8_t style)
{
    ZARN_LENES(BibXlsx, format_set_border);
    f(format, style);
}
void format_set_bottom(lxw_format *format, uint8_t style)
{
    ZARN_LENES(BibXlsx, format_set_bottom);
    f(format, style);
}
void format_set_font_color(lxw_format *format, lxw_color_t color)
{
    ZARN_LENES(BibXlsx, format_set_font_color);
    f(format, color);
}
void format_set_font_size(lxw_format *format, double size)
{
    ZARN_LENES(BibXlsx, format_set_font_size);
    f(format, size);
}
void format_set_left(lxw_format *format, uint8_t style)
{
    ZARN_LENES(BibXlsx, format_set_left);
    f(format, style);
}
void format_set_num_format(lxw_format *format, const char *num_format)
{
    ZARN_LENES(BibXlsx, format_set_num_format);
    f(format, num_format);
}
void format_set_right(lxw_format *format, uint8_t style)
{
    ZARN_LENES(BibXlsx, format_set_right);
    f(format, style);
}
void format_set_text_wrap(lxw_format *format)
{
    ZARN_LENES(BibXlsx, format_set_text_wrap);
    f(format);
}
void format_set_top(lxw_format *format, uint8_t style)
{
    ZARN_LENES(BibXlsx, format_set_top);
    f(format, style);
}
// The text belongs to the library; callers do not free it.
char *lxw_strerror(lxw_error error_num)
{
    ZARN_LENES(BibXlsx, lxw_strerror);
    return f(error_num);
}
// The format belongs to the workbook and is freed with it, as are the worksheets.
lxw_format *workbook_add_format(lxw_workbook *workbook)
{
    ZARN_LENES(BibXlsx, workbook_add_format);
    return f(workbook);
}
lxw_worksheet *workbook_add_worksheet(lxw_workbook *workbook, const char *sheetname)
{
    ZARN_LENES(BibXlsx, workbook_add_worksheet);
    return f(workbook, sheetname);
}
// Writes the file and frees the workbook, also when it returns an error, so neither the workbook
// nor its sheets and formats may be used afterwards.
lxw_error workbook_close(lxw_workbook *workbook)
{
    ZARN_LENES(BibXlsx, workbook_close);
    return f(workbook);
}
lxw_workbook *workbook_new(const char *filename)
{
    ZARN_LENES(BibXlsx, workbook_new);
    return f(filename);
}
// A 0 leaves that direction free: width 1 and height 0 give one page across and as many down as
// needed.
void worksheet_fit_to_pages(lxw_worksheet *worksheet, uint16_t width, uint16_t height)
{
    ZARN_LENES(BibXlsx, worksheet_fit_to_pages);
    f(worksheet, width, height);
}
// Rows and columns count from 0, so 0, 0, 0, 3 merges A1:D1.
lxw_error worksheet_merge_range(lxw_worksheet *worksheet, lxw_row_t first_row, lxw_col_t first_col, lxw_row_t last_row, lxw_col_t last_col, const char *string, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_merge_range);
    return f(worksheet, first_row, first_col, last_row, last_col, string, format);
}
lxw_error worksheet_print_area(lxw_worksheet *worksheet, lxw_row_t first_row, lxw_col_t first_col, lxw_row_t last_row, lxw_col_t last_col)
{
    ZARN_LENES(BibXlsx, worksheet_print_area);
    return f(worksheet, first_row, first_col, last_row, last_col);
}
lxw_error worksheet_set_column(lxw_worksheet *worksheet, lxw_col_t first_col, lxw_col_t last_col, double width, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_set_column);
    return f(worksheet, first_col, last_col, width, format);
}
lxw_error worksheet_set_column_opt(lxw_worksheet *worksheet, lxw_col_t first_col, lxw_col_t last_col, double width, lxw_format *format, lxw_row_col_options *options)
{
    ZARN_LENES(BibXlsx, worksheet_set_column_opt);
    return f(worksheet, first_col, last_col, width, format, options);
}
void worksheet_set_margins(lxw_worksheet *worksheet, double left, double right, double top, double bottom)
{
    ZARN_LENES(BibXlsx, worksheet_set_margins);
    f(worksheet, left, right, top, bottom);
}
void worksheet_set_paper(lxw_worksheet *worksheet, uint8_t paper_type)
{
    ZARN_LENES(BibXlsx, worksheet_set_paper);
    f(worksheet, paper_type);
}
lxw_error worksheet_repeat_rows(lxw_worksheet *worksheet, lxw_row_t first_row, lxw_row_t last_row)
{
    ZARN_LENES(BibXlsx, worksheet_repeat_rows);
    return f(worksheet, first_row, last_row);
}
void worksheet_set_portrait(lxw_worksheet *worksheet)
{
    ZARN_LENES(BibXlsx, worksheet_set_portrait);
    f(worksheet);
}
lxw_error worksheet_set_row(lxw_worksheet *worksheet, lxw_row_t row, double height, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_set_row);
    return f(worksheet, row, height, format);
}
lxw_error worksheet_set_row_opt(lxw_worksheet *worksheet, lxw_row_t row, double height, lxw_format *format, lxw_row_col_options *options)
{
    ZARN_LENES(BibXlsx, worksheet_set_row_opt);
    return f(worksheet, row, height, format, options);
}
// Without a format the library writes nothing, since an empty unformatted cell has no content.
lxw_error worksheet_write_blank(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_write_blank);
    return f(worksheet, row, col, format);
}
// The formula is stored, not calculated; the spreadsheet program works it out on opening.
lxw_error worksheet_write_formula(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, const char *formula, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_write_formula);
    return f(worksheet, row, col, formula, format);
}
lxw_error worksheet_write_number(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_write_number);
    return f(worksheet, row, col, number, format);
}
lxw_error worksheet_write_string(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, const char *string, lxw_format *format)
{
    ZARN_LENES(BibXlsx, worksheet_write_string);
    return f(worksheet, row, col, string, format);
}


// ---- libzip

int zip_close(zip_t *a0)
{
    // Pending changes are written here. On failure the archive stays open, and the caller still
    // has to release it with zip_discard.
    ZARN_LENES(BibZip, zip_close);
    return f(a0);
}
int zip_delete(zip_t *a0, zip_uint64_t a1)
{
    ZARN_LENES(BibZip, zip_delete);
    return f(a0, a1);
}
void zip_discard(zip_t *a0)
{
    ZARN_LENES(BibZip, zip_discard);
    f(a0);
}
void zip_error_fini(zip_error_t *a0)
{
    ZARN_LENES(BibZip, zip_error_fini);
    f(a0);
}
// For the code zip_open leaves in its last argument, when there is no archive to ask. The order is
// this call, zip_error_strerror, then zip_error_fini, which also ends the life of the text.
void zip_error_init_with_code(zip_error_t *a0, int a1)
{
    ZARN_LENES(BibZip, zip_error_init_with_code);
    f(a0, a1);
}
const char *zip_error_strerror(zip_error_t *a0)
{
    ZARN_LENES(BibZip, zip_error_strerror);
    return f(a0);
}
int zip_fclose(zip_file_t *a0)
{
    ZARN_LENES(BibZip, zip_fclose);
    return f(a0);
}
// On success the archive takes over the source; on a negative result the caller still owns it and
// frees it with zip_source_free. zip_file_replace follows the same rule.
zip_int64_t zip_file_add(zip_t *a0, const char *a1, zip_source_t *a2, zip_flags_t a3)
{
    ZARN_LENES(BibZip, zip_file_add);
    return f(a0, a1, a2, a3);
}
int zip_file_replace(zip_t *a0, zip_uint64_t a1, zip_source_t *a2, zip_flags_t a3)
{
    ZARN_LENES(BibZip, zip_file_replace);
    return f(a0, a1, a2, a3);
}
zip_file_t *zip_fopen_index(zip_t *a0, zip_uint64_t a1, zip_flags_t a2)
{
    ZARN_LENES(BibZip, zip_fopen_index);
    return f(a0, a1, a2);
}
// The result is signed: 0 means the end of the entry, -1 an error.
zip_int64_t zip_fread(zip_file_t *a0, void *a1, zip_uint64_t a2)
{
    ZARN_LENES(BibZip, zip_fread);
    return f(a0, a1, a2);
}
// Index 0 is a valid entry; a missing name gives -1, so test for a negative result.
zip_int64_t zip_name_locate(zip_t *a0, const char *a1, zip_flags_t a2)
{
    ZARN_LENES(BibZip, zip_name_locate);
    return f(a0, a1, a2);
}
zip_t *zip_open(const char *a0, int a1, int *a2)
{
    ZARN_LENES(BibZip, zip_open);
    return f(a0, a1, a2);
}
// With a3 equal to 0 the buffer stays the caller's and must live until the archive is closed,
// because the data is read only then. Otherwise libzip releases it with free().
zip_source_t *zip_source_buffer(zip_t *a0, const void *a1, zip_uint64_t a2, int a3)
{
    ZARN_LENES(BibZip, zip_source_buffer);
    return f(a0, a1, a2, a3);
}
void zip_source_free(zip_source_t *a0)
{
    ZARN_LENES(BibZip, zip_source_free);
    f(a0);
}
int zip_stat_index(zip_t *a0, zip_uint64_t a1, zip_flags_t a2, zip_stat_t *a3)
{
    ZARN_LENES(BibZip, zip_stat_index);
    return f(a0, a1, a2, a3);
}
void zip_stat_init(zip_stat_t *a0)
{
    ZARN_LENES(BibZip, zip_stat_init);
    f(a0);
}
// Needs an open archive; the text must be used before that archive is closed or discarded.
const char *zip_strerror(zip_t *a0)
{
    ZARN_LENES(BibZip, zip_strerror);
    return f(a0);
}


// ---- CUPS

ipp_status_t cupsCancelJob2(http_t *http, const char *name, int job_id, int purge)
{
    ZARN_LENES(BibCups, cupsCancelJob2);
    return f(http, name, job_id, purge);
}
// Returns the job number, or 0 on failure. A raw job then goes through cupsStartDocument,
// cupsWriteRequestData for the data and cupsFinishDocument, in that order.
int cupsCreateJob(http_t *http, const char *name, const char *title, int num_options, cups_option_t *options)
{
    ZARN_LENES(BibCups, cupsCreateJob);
    return f(http, name, title, num_options, options);
}
ipp_status_t cupsFinishDocument(http_t *http, const char *name)
{
    ZARN_LENES(BibCups, cupsFinishDocument);
    return f(http, name);
}
// The count must match the array: for the single destination from cupsGetNamedDest it is 1.
void cupsFreeDests(int num_dests, cups_dest_t *dests)
{
    ZARN_LENES(BibCups, cupsFreeDests);
    f(num_dests, dests);
}
cups_dest_t *cupsGetNamedDest(http_t *http, const char *name, const char *instance)
{
    ZARN_LENES(BibCups, cupsGetNamedDest);
    return f(http, name, instance);
}
// Describes the latest CUPS request, so read it before making another call.
const char *cupsLastErrorString(void)
{
    ZARN_LENES(BibCups, cupsLastErrorString);
    return f();
}
http_status_t cupsStartDocument(http_t *http, const char *name, int job_id, const char *docname, const char *format, int last_document)
{
    ZARN_LENES(BibCups, cupsStartDocument);
    return f(http, name, job_id, docname, format, last_document);
}
// Success here is HTTP_STATUS_CONTINUE, not HTTP_STATUS_OK, as the document is still being sent.
http_status_t cupsWriteRequestData(http_t *http, const char *buffer, size_t length)
{
    ZARN_LENES(BibCups, cupsWriteRequestData);
    return f(http, buffer, length);
}

} // extern "C"
