#include "foundation/Pornire.h"

#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Parola.h"
#include "foundation/Setari.h"
#include "foundation/frmParola.h"
#include "platform/Dialoguri.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <system_error>

namespace {
std::unique_ptr<BazaDate> g_bazaDate;
std::unique_ptr<QLockFile> g_blocare;
}

void IncarcaNumeLuna()
{
    Globale::NumeLuna = {QStringLiteral("Ianuarie"), QStringLiteral("Februarie"), QStringLiteral("Martie"),
                         QStringLiteral("Aprilie"), QStringLiteral("Mai"), QStringLiteral("Iunie"),
                         QStringLiteral("Iulie"), QStringLiteral("August"), QStringLiteral("Septembrie"),
                         QStringLiteral("Octombrie"), QStringLiteral("Noiembrie"), QStringLiteral("Decembrie")};
}

void IncarcaNumeZi()
{
    Globale::NumeZi = {QStringLiteral("Duminica"), QStringLiteral("Luni"), QStringLiteral("Marti"),
                       QStringLiteral("Miercuri"), QStringLiteral("Joi"), QStringLiteral("Vineri"),
                       QStringLiteral("Sambata")};
    Globale::NumeZiScurt = {QStringLiteral("du"), QStringLiteral("lu"), QStringLiteral("ma"), QStringLiteral("mi"),
                            QStringLiteral("jo"), QStringLiteral("vi"), QStringLiteral("sa")};
}

void InchideBazaDate()
{
    BazaDate::SetCurenta(nullptr);
    g_bazaDate.reset();
    g_blocare.reset(); // the lock file goes with the connection
}

namespace {

QString TextEroarePornire(const DbEroare &e) { return QStringLiteral("Eroare ") + e.Text(u": "); }

// A file or folder the program may not write: the system says so, or its mode
// carries no write bit at all (which also stops a program run as root, that the
// system would let through).
bool FaraScriere(const QString &cale)
{
    const QFileInfo fi(cale);
    constexpr auto scriere = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !fi.isWritable() || !(fi.permissions() & scriere);
}

// The shipped schema's text, read only when a file is to be compared with it.
QString SchemaProgramului()
{
    QFile f(QStringLiteral(":/zarn/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Everything the start-up took hold of goes when it ends the program.
bool Renunta()
{
    InchideBazaDate();
    return false;
}

} // namespace

QString FisierBlocare(const QString &fisierBazaDate) { return fisierBazaDate + QStringLiteral(".lock"); }

bool PornireProgram(const std::function<void()> &aratareFereastraPrincipala)
{
    return PornireProgram({}, aratareFereastraPrincipala);
}

bool PornireProgram(const std::function<void()> &inTimpulDeschiderii, const std::function<void()> &aratareFereastraPrincipala)
{
    using namespace Globale;
    NumeBD = QStringLiteral("Zarn2000.db");
    const QString setari = Cai::FisierSetari();

    // The settings file is read once: its content serves the folder here and every
    // other key after the database is open.
    QByteArray continutSetari;
    std::optional<Fisiere::IniCitit> cheiSetari;
    if (Fisiere::FisierLipsa(setari) != 0 && !QFileInfo::exists(setari)) {
        CaleBD.clear();
    } else {
        // A settings file that is there but cannot be read is named as such, not
        // taken for one without a folder.
        QFile f(setari);
        if (!QFileInfo(setari).isFile() || !f.open(QIODevice::ReadOnly)) {
            MsgBox(QStringLiteral("Fisierul de setari ") + setari + QStringLiteral(" nu poate fi citit."), Mesaj::Critical);
            return false;
        }
        continutSetari = f.readAll();
        cheiSetari.emplace(continutSetari);
        CaleBD = cheiSetari->Valoare(QStringLiteral("Generale"), QStringLiteral("CaleBD"));
        // An empty folder means the root folder, as it always has.
        if (Fisiere::FisierLipsa(Cai::Rezolva(CaleBD, NumeBD)) != 0) {
            MsgBox(QStringLiteral("Baza de date ") + NumeBD + QStringLiteral(" nu a fost gasita in locatia ") + CaleBD, Mesaj::OK);
            return false;
        }
    }

    if (CaleBD.isEmpty()) {
        const QString ales = Dlg().AlegeDosar(QStringLiteral("Alegeti dosarul bazei de date"));
        if (ales.isEmpty()) return false;
        CaleBD = ales;
        cheiSetari.reset();
        if (!Fisiere::ScrieIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD"), CaleBD))
            MsgBox(QStringLiteral("Dosarul bazei de date nu a putut fi scris in fisierul de setari ") + setari +
                       QStringLiteral(".\nLa pornirea urmatoare va fi cerut din nou."),
                   Mesaj::Exclamation);
    }

    const QString fisierBD = Cai::Rezolva(CaleBD, NumeBD);
    const QString dosarBD = QFileInfo(fisierBD).absolutePath();

    // A folder the program cannot write in: the database could be read but no save
    // would go through (its journal lives beside it). Said now, not at the first save.
    if (QFileInfo(dosarBD).isDir() && FaraScriere(dosarBD)) {
        MsgBox(QStringLiteral("Dosarul ") + dosarBD +
                   QStringLiteral(" al bazei de date este doar pentru citire: programul nu poate salva nimic in el."),
               Mesaj::Critical);
        return false;
    }

    // One copy of the program per data folder: the lock file beside the database
    // lives as long as the run. A lock left by a copy that no longer runs is taken over.
    // Taking it waits for its file to reach the disk: the database is opened meanwhile,
    // and only read (the engine's own schema) until the lock is known to be held; a
    // start refused for the lock closes it unused.
    g_blocare = std::make_unique<QLockFile>(FisierBlocare(fisierBD));
    g_blocare->setStaleLockTime(0);
    const bool existaBD = QFileInfo::exists(fisierBD);
    auto blocheaza = [l = g_blocare.get(), existaBD] { return !existaBD || l->tryLock(0); };
    std::future<bool> blocare;
    try {
        blocare = std::async(std::launch::async, blocheaza);
    } catch (const std::system_error &) {
        blocare = std::async(std::launch::deferred, blocheaza);
    }
    std::unique_ptr<BazaDate> deschisa;
    std::optional<DbEroare> eroareDeschidere;
    try {
        deschisa = BazaDate::Deschide(fisierBD, !inTimpulDeschiderii);
    } catch (const DbEroare &e) {
        eroareDeschidere = e;
    }
    if (deschisa && inTimpulDeschiderii) {
        // The engine reads the file's schema (a tenth of a fresh process's start) on a
        // thread of its own while the caller builds what needs neither the database nor
        // the fonts. Only where asked: a thread made for every start of a process that
        // runs on (the tests, the benchmarks) costs more than it hides.
        BazaDate *bd = deschisa.get();
        auto citire = [bd] { bd->CitesteSchema(); };
        std::future<void> schema;
        try {
            schema = std::async(std::launch::async, citire);
        } catch (const std::system_error &) {
            schema = std::async(std::launch::deferred, citire);
        }
        inTimpulDeschiderii();
        try {
            schema.get();
            deschisa->MemoriePagini(CacheBD, MapareBD);
        } catch (const DbEroare &e) {
            eroareDeschidere = e;
            deschisa.reset();
        }
    }
    if (!blocare.get()) {
        deschisa.reset();
        const QLockFile::LockError err = g_blocare->error();
        g_blocare.reset();
        if (err == QLockFile::LockFailedError)
            MsgBox(QStringLiteral("Baza de date ") + fisierBD +
                       QStringLiteral(" este deja folosita de o alta copie a programului. Programul se inchide.\n"
                                      "(Daca nu mai ruleaza nicio copie a programului, stergeti fisierul ") +
                       FisierBlocare(fisierBD) + QStringLiteral(".)"),
                   Mesaj::Critical);
        else
            MsgBox(QStringLiteral("Fisierul de blocare ") + FisierBlocare(fisierBD) +
                       QStringLiteral(" nu poate fi creat: dosarul bazei de date nu permite scrierea."),
                   Mesaj::Critical);
        return false;
    }

    if (eroareDeschidere) {
        MsgBox(QStringLiteral("Baza de date ") + fisierBD + QStringLiteral(" nu a putut fi deschisa.\n") +
                   TextEroarePornire(*eroareDeschidere),
               Mesaj::Critical);
        return Renunta();
    }
    g_bazaDate = std::move(deschisa);

    // A read-only database file, said now. The engine is asked too (a read-only
    // disk, a file it cannot lock for writing).
    QString faraScriere;
    if (FaraScriere(fisierBD)) {
        faraScriere = QStringLiteral("este doar pentru citire");
    } else {
        try {
            g_bazaDate->BeginTrans();
            g_bazaDate->Rollback();
        } catch (const DbEroare &e) {
            faraScriere = QStringLiteral("nu poate fi scrisa (") + TextEroarePornire(e) + u')';
        }
    }
    if (!faraScriere.isEmpty()) {
        MsgBox(QStringLiteral("Baza de date ") + fisierBD + u' ' + faraScriere +
                   QStringLiteral(": programul nu poate salva nimic in ea."),
               Mesaj::Critical);
        return Renunta();
    }

    // Not the program's database, or one that lacks what the upgrade does not make:
    // refused before anything is written to it. A file that records this build's
    // schema version was compared and upgraded by it already: neither is done again.
    const qint32 versiune = VersiuneSchemaProgramului();
    bool laZi = false;
    try {
        const QString lipsa = VerificaBazaProgramului(*g_bazaDate, versiune, SchemaProgramului);
        if (!lipsa.isEmpty()) {
            MsgBox(lipsa, Mesaj::Critical);
            return Renunta();
        }
        laZi = VersiuneVerificata(*g_bazaDate) == versiune;
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Baza de date ") + fisierBD + QStringLiteral(" nu a putut fi citita.\n") + TextEroarePornire(e),
               Mesaj::Critical);
        return Renunta();
    }
    // The program's database, writable: from now on in the write-ahead journal, so
    // that no reader (the free query's connection among them) holds up a save. A file
    // system that cannot keep it leaves the old journal, which works as before.
    try {
        g_bazaDate->JurnalScriereInainte();
    } catch (const DbEroare &) {
    }
    BazaDate::SetCurenta(g_bazaDate.get());

    if (cheiSetari) CitesteSetari(setari, continutSetari, std::move(*cheiSetari));
    else CitesteSetari(setari);

    if (!Pasword.isEmpty()) {
        // A stored hash that is not sound (an iteration count out of bounds among
        // others) matches no password: said plainly rather than asked in vain.
        if (Parola::EsteHash(Pasword) && !Parola::HashValid(Pasword)) {
            MsgBox(QStringLiteral("Parola pastrata in fisierul de setari ") + setari +
                       QStringLiteral(" nu este valida. Programul se inchide."),
                   Mesaj::Critical);
            return Renunta();
        }
        frmParola parola(FereastraParinte());
        Dlg().ArataModal(parola);
        if (!parola.OK) return Renunta();
    }

    IncarcaNumeLuna();
    IncarcaNumeZi();

    if (!laZi) {
        bool complet = true;
        if (!ActualizeazaStructuraBD(*g_bazaDate, versiune, &complet)) return Renunta();
        // The stored stock not made: not recorded, so that the next start makes it. A
        // relation or an index passed over is tried again by every start below.
        if (complet) {
            try {
                InregistreazaVersiunea(*g_bazaDate, versiune);
            } catch (const DbEroare &) {
                // Not recorded: the next start compares the schema again.
            }
        }
    } else {
        // Checked once for the schema as it is: recorded when all held, so that the
        // next start, on an unchanged schema, reads only the record.
        bool asigurata = false;
        try {
            asigurata = SchemaAsigurata(*g_bazaDate);
        } catch (const DbEroare &) {
        }
        if (!asigurata) {
            const bool pasi = AsiguraPasiiAmanabili(*g_bazaDate);
            if (PregatesteStoculPublicatiilor(*g_bazaDate, false) && pasi) {
                try {
                    InregistreazaSchemaAsigurata(*g_bazaDate);
                } catch (const DbEroare &) {
                    // Not recorded: the next start checks again.
                }
            }
        }
    }

    if (aratareFereastraPrincipala) aratareFereastraPrincipala();
    return true;
}
