#include "foundation/Aplicatie.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/IdentitateProgram.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Dialoguri.h"
#include "platform/MasuraPornire.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// For the start-up measurement (benchmarks/): with ZARN_MASURA_PORNIRE set, the
// program writes the monotonic clock (ns) once its main window has been painted
// whole, with its memory then (resident and proportional, kB), and ends there: the
// database closed as at an ordinary end (its lock file gone, its journal folded
// back), so that the next start measured is an ordinary one.
class MasuraPornire : public QObject {
public:
    explicit MasuraPornire(std::function<void()> inchidere) : m_inchidere(std::move(inchidere)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_pictat && o->isWidgetType()) {
            m_pictat = true;
            // The rest of the window is painted in the same pass: end after it.
            QTimer::singleShot(0, [this] {
                ScrieMasuraPornire();
                m_inchidere();
                _exit(0);
            });
        }
        return false;
    }

private:
    std::function<void()> m_inchidere;
    bool m_pictat = false;
};

// The measured start runs with the connection's page cache and map the benchmark names
// in ZARN_MEMORIE_BD ("cache,map" in MB, 0 the engine's own), when it names two whole
// numbers from 0 to 4096; every other start keeps the program's sizes.
void MemorieMasurata()
{
    const QStringList m = qEnvironmentVariable("ZARN_MEMORIE_BD").split(u',');
    if (m.size() != 2) return;
    bool bunCache = false, bunMapare = false;
    const int cache = m[0].trimmed().toInt(&bunCache), mapare = m[1].trimmed().toInt(&bunMapare);
    if (!bunCache || !bunMapare || cache < 0 || cache > 4096 || mapare < 0 || mapare > 4096) return;
    Globale::CacheBD = cache;
    Globale::MapareBD = mapare;
}

} // namespace

int main(int argc, char *argv[])
{
    // An error a command does not handle is shown, and the program runs on.
    AplicatieZarn app(argc, argv);
    // The system's fonts are listed, as soon as the toolkit allows (fontconfig reading
    // its configuration, a sixth of the start), while the database is opened and
    // checked, the main window's menus built and its lists read; the window's first
    // measured text (the panel's lists) waits for the list if it is not done. The font
    // database may be asked from any thread.
    std::thread fonturi;
    try {
        fonturi = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // No thread: the fonts are listed at the first text, as they always were.
    }
    StabilesteIdentitateaProgramului();
    // The toolkit's buttons and dialogs speak the program's language.
    IncarcaTraducereaQt();
    // The main window's own closing step decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    const bool masurata = qEnvironmentVariableIsSet("ZARN_MASURA_PORNIRE");
    if (masurata) MemorieMasurata();

    std::unique_ptr<mdiZarn> principala;
    const bool pornit = PornesteCuFereastraPrincipala(principala, [&] {
        SetFereastraParinte(principala.get());
        principala->showMaximized();
    });
    if (fonturi.joinable()) fonturi.join();
    if (!pornit) return 0;
    MasuraPornire masura([&] {
        SetFereastraParinte(nullptr);
        principala.reset();
        InchideBazaDate();
    });
    if (masurata) app.installEventFilter(&masura);
    const int rc = app.exec();
    // Ended at once: the working windows go without being asked to close.
    SetFereastraParinte(nullptr);
    principala.reset();
    InchideBazaDate();
    return rc;
}
