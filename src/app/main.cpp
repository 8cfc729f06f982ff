#include "foundation/Aplicatie.h"
#include "foundation/Pornire.h"
#include "mainwindow/IdentitateProgram.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Dialoguri.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// For the start-up measurement (benchmarks/): with ZARN_MASURA_PORNIRE set, the
// program writes the monotonic clock (ns) once its main window has been painted
// whole, and ends there.
class MasuraPornire : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_pictat && o->isWidgetType()) {
            m_pictat = true;
            // The rest of the window is painted in the same pass: end after it.
            QTimer::singleShot(0, [] {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
                std::printf("%lld\n", static_cast<long long>(ns));
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_pictat = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // An error a command does not handle is shown, and the program runs on.
    AplicatieZarn app(argc, argv);
    StabilesteIdentitateaProgramului();
    // The toolkit's buttons and dialogs speak the program's language.
    IncarcaTraducereaQt();
    // The main window's own closing step decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<mdiZarn> principala;
    const bool pornit = PornireProgram([&] {
        principala = std::make_unique<mdiZarn>();
        SetFereastraParinte(principala.get());
        principala->showMaximized();
    });
    if (!pornit) return 0;
    MasuraPornire masura;
    if (qEnvironmentVariableIsSet("ZARN_MASURA_PORNIRE")) app.installEventFilter(&masura);
    const int rc = app.exec();
    // Ended at once: the working windows go without being asked to close.
    SetFereastraParinte(nullptr);
    principala.reset();
    InchideBazaDate();
    return rc;
}
