// The toolkit's own texts in Romanian.
//
// The system's Qt translations may lack Romanian (Debian's qt6-translations-l10n
// ships none), so the program carries the texts its users meet: the message box
// buttons, the file, folder and font dialogs, the text boxes' context menu, the
// print preview's toolbar (its tooltips) and the page setup form it opens.
// Qt's own qtbase_ro.qm, when there is one, is installed over them and wins.
#include "foundation/Pornire.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <map>
#include <memory>
#include <utility>

namespace {

// A translator that answers from a table compiled into the program instead of a loaded .qm file.
// Qt asks it through translate() with a context, which is the name of the class that owns the
// text, and the English source text; a pair found in the table gives the Romanian wording. A pair
// not found gives a null string, so Qt goes on to the next installed translator and in the end
// shows the English text. Nothing here changes after the table is built, so an instance holds no
// state of its own.
class TraducereProprie : public QTranslator {
public:
    // QTranslator reports itself empty while no .qm data is loaded, and this class loads none. For
    // an empty translator installTranslator() returns false and sends no LanguageChange event, so
    // widgets already built would not be told to refresh their texts.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural count are ignored: one source text has one translation per
    // context, whatever note or number the caller passes.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Checked before the key is built, since QByteArray would turn a null pointer into an
        // empty key and the look-up would go on with it.
        if (!context || !sourceText) return {};
        // The match is exact, byte for byte, including case, the & that marks a shortcut letter,
        // punctuation and line breaks. "Open" and "&Open" are therefore two different keys.
        const auto it = Tabel().find({QByteArray(context), QByteArray(sourceText)});
        // A null QString, not an empty one that is non-null, is what tells Qt that this translator
        // has no answer. The stored text is decoded as UTF-8, so letters outside ASCII could be
        // used in the table too.
        return it == Tabel().end() ? QString() : QString::fromUtf8(it->second);
    }

private:
    using Cheie = std::pair<QByteArray, QByteArray>;
    // Maps (context, English text) to the Romanian text. The values are bare pointers, which is
    // sound only because they point to string literals that live as long as the program; a pointer
    // into a temporary string must not be put here.
    static const std::map<Cheie, const char *> &Tabel()
    {
        // Built on the first look-up and kept; the language guarantees that a function's static is
        // initialised once even when threads meet here.
        static const std::map<Cheie, const char *> t = [] {
            std::map<Cheie, const char *> m;
            auto pune = [&m](const char *ctx, std::initializer_list<std::pair<const char *, const char *>> l) {
                // Adds one context's texts: {"Cu&t", "&Taie"} under QLineEdit is stored with the
                // key ("QLineEdit", "Cu&t"). A pair repeated within the same context replaces the
                // earlier one without a warning.
                for (const auto &[en, ro] : l) m[{QByteArray(ctx), QByteArray(en)}] = ro;
            };
            // Standard buttons of message boxes and button rows.
            pune("QPlatformTheme", {{"OK", "OK"},
                                    {"Save", "Salveaza"},
                                    {"Save All", "Salveaza tot"},
                                    {"Open", "Deschide"},
                                    {"&Yes", "&Da"},
                                    {"Yes to &All", "Da la &tot"},
                                    {"&No", "&Nu"},
                                    {"N&o to All", "N&u la tot"},
                                    {"Abort", "Abandoneaza"},
                                    {"Retry", "Reincearca"},
                                    {"Ignore", "Ignora"},
                                    {"Close", "Inchide"},
                                    {"Cancel", "Renunta"},
                                    {"Discard", "Nu salva"},
                                    {"Don't Save", "Nu salva"},
                                    {"Close without Saving", "Inchide fara salvare"},
                                    {"Help", "Ajutor"},
                                    {"Apply", "Aplica"},
                                    {"Reset", "Reseteaza"},
                                    {"Restore Defaults", "Valori implicite"}});
            pune("QMessageBox", {{"Show Details...", "Detalii..."}, {"Hide Details...", "Ascunde detaliile..."}});
            // Placeholders such as %1 must stay in the translation, because the dialog puts the
            // file name in their place after the look-up. The \n breaks belong to the key on the
            // English side, so they must match Qt's source text exactly.
            pune("QFileDialog", {{"Look in:", "Cauta in:"},
                                 {"File &name:", "&Nume fisier:"},
                                 {"Files of type:", "Fisiere de tipul:"},
                                 {"&Open", "&Deschide"},
                                 {"&Save", "&Salveaza"},
                                 {"&Choose", "&Alege"},
                                 {"Open", "Deschide"},
                                 {"Save As", "Salveaza ca"},
                                 {"Find Directory", "Alege dosarul"},
                                 {"Directory:", "Dosar:"},
                                 {"Directories", "Dosare"},
                                 {"All Files (*)", "Toate fisierele (*)"},
                                 {"Back", "Inapoi"},
                                 {"Forward", "Inainte"},
                                 {"Parent Directory", "Dosarul parinte"},
                                 {"Create New Folder", "Dosar nou"},
                                 {"List View", "Lista"},
                                 {"Detail View", "Detalii"},
                                 {"New Folder", "Dosar nou"},
                                 {"&New Folder", "Dosar &nou"},
                                 {"&Rename", "&Redenumeste"},
                                 {"&Delete", "&Sterge"},
                                 {"Show &hidden files", "Arata fisierele &ascunse"},
                                 {"Recent Places", "Locuri recente"},
                                 {"My Computer", "Calculatorul meu"},
                                 {"Delete", "Sterge"},
                                 {"Are you sure you want to delete '%1'?", "Sigur doriti sa stergeti '%1'?"},
                                 {"%1 already exists.\nDo you want to replace it?", "%1 exista deja.\nDoriti sa il inlocuiti?"},
                                 {"%1\nFile not found.\nPlease verify the correct file name was given.",
                                  "%1\nFisierul nu a fost gasit.\nVerificati numele fisierului."},
                                 {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                                  "%1\nDosarul nu a fost gasit.\nVerificati numele dosarului."}});
            // Column headings of the file list. "Type" and "Kind" are the same column, named
            // differently by platform, hence one translation for both.
            pune("QFileSystemModel", {{"Name", "Nume"},
                                      {"Size", "Marime"},
                                      {"Type", "Tip"},
                                      {"Kind", "Tip"},
                                      {"Date Modified", "Data modificarii"},
                                      {"My Computer", "Calculatorul meu"},
                                      {"Computer", "Calculator"}});
            // The & may move to another letter in the translation, as in "Font st&yle" and
            // "&Stil": it marks the shortcut in the Romanian word.
            pune("QFontDialog", {{"Select Font", "Alegeti fontul"},
                                 {"&Font", "&Font"},
                                 {"Font st&yle", "&Stil"},
                                 {"&Size", "&Marime"},
                                 {"Effects", "Efecte"},
                                 {"Stri&keout", "&Taiat"},
                                 {"&Underline", "&Subliniat"},
                                 {"Sample", "Exemplu"},
                                 {"Wr&iting System", "Sistem de &scriere"}});
            // "Page setup" and "Page Setup" differ only in case, yet each needs its entry because
            // keys are compared exactly.
            pune("QPrintPreviewDialog", {{"Next page", "Pagina urmatoare"},
                                         {"Previous page", "Pagina anterioara"},
                                         {"First page", "Prima pagina"},
                                         {"Last page", "Ultima pagina"},
                                         {"Fit width", "Potrivire la latime"},
                                         {"Fit page", "Pagina intreaga"},
                                         {"Zoom in", "Marire"},
                                         {"Zoom out", "Micsorare"},
                                         {"Portrait", "Portret"},
                                         {"Landscape", "Peisaj"},
                                         {"Show single page", "O singura pagina"},
                                         {"Show facing pages", "Doua pagini alaturate"},
                                         {"Show overview of all pages", "Toate paginile"},
                                         {"Print", "Tiparire"},
                                         {"Page setup", "Setare pagina"},
                                         {"Page Setup", "Setare pagina"},
                                         {"Print Preview", "Previzualizare"},
                                         {"Export to PDF", "Export PDF"},
                                         {"Close", "Inchide"}});
            pune("QPageSetupWidget", {{"Paper", "Hartie"},
                                      {"Page size:", "Dimensiune:"},
                                      {"Width:", "Latime:"},
                                      {"Height:", "Inaltime:"},
                                      {"Paper source:", "Sursa hartiei:"},
                                      {"Orientation", "Orientare"},
                                      {"Portrait", "Portret"},
                                      {"Landscape", "Peisaj"},
                                      {"Reverse landscape", "Peisaj inversat"},
                                      {"Reverse portrait", "Portret inversat"},
                                      {"Margins", "Margini"},
                                      {"top margin", "marginea de sus"},
                                      {"left margin", "marginea din stanga"},
                                      {"right margin", "marginea din dreapta"},
                                      {"bottom margin", "marginea de jos"},
                                      {"Page Layout", "Asezare in pagina"},
                                      {"Page order:", "Ordinea paginilor:"},
                                      {"Pages per sheet:", "Pagini pe foaie:"},
                                      {"Millimeters (mm)", "Milimetri (mm)"},
                                      {"Inches (in)", "Inci (in)"},
                                      {"Points (pt)", "Puncte (pt)"},
                                      {"Custom", "Personalizat"}});
            // "Delete" is also listed under QFileDialog; the context is part of the key, so each
            // class that shows a word needs its own entry.
            pune("QLineEdit", {{"&Undo", "&Anuleaza"},
                               {"&Redo", "&Refa"},
                               {"Cu&t", "&Taie"},
                               {"&Copy", "&Copiaza"},
                               {"&Paste", "&Lipeste"},
                               {"Delete", "Sterge"},
                               {"Select All", "Selecteaza tot"}});
            return m;
        }();
        return t;
    }
};

// Qt keeps only a plain pointer to an installed translator and does not take ownership, so these
// two globals keep the objects alive while they are installed. Both are null when nothing is
// loaded.
std::unique_ptr<TraducereProprie> g_proprie;
// Stays null when no Romanian Qt file was found.
std::unique_ptr<QTranslator> g_qt;

} // namespace

bool IncarcaTraducereaQt()
{
    // Makes a repeated call start afresh. Otherwise a Qt translation from an earlier call could
    // stay installed beneath the new table, which would then be asked first.
    ScoateTraducereaQt();
    // The translator installed last is asked first: the program's table goes in
    // first, Qt's own file (when the system has one) over it.
    g_proprie = std::make_unique<TraducereProprie>();
    QCoreApplication::installTranslator(g_proprie.get());
    auto qt = std::make_unique<QTranslator>();
    // The locale is fixed to Romanian, whatever the system's language. Qt tries the more specific
    // name first, qtbase_ro_RO before qtbase_ro. When nothing loads, the local object is simply
    // destroyed, never having been installed.
    if (qt->load(QLocale(QLocale::Romanian, QLocale::Romania), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        // Moving the unique_ptr hands over ownership but leaves the translator at the same
        // address, so the pointer Qt was just given stays valid.
        g_qt = std::move(qt);
        return true;
    }
    // Not a failure: the program's own table is already installed and answers alone.
    return false;
}

void ScoateTraducereaQt()
{
    // Each translator is taken off the application before it is destroyed, while Qt's pointer to
    // it is still good. The null checks cover a start without Qt's file and a call with nothing
    // loaded, so calling this twice does no harm.
    if (g_qt) QCoreApplication::removeTranslator(g_qt.get());
    if (g_proprie) QCoreApplication::removeTranslator(g_proprie.get());
    g_qt.reset();
    g_proprie.reset();
}
