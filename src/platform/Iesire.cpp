#include "platform/Iesire.h"

#include <QCoreApplication>

namespace {
std::function<void(int)> &Actiune()
{
    static std::function<void(int)> a;
    return a;
}
} // namespace

void TerminaProgramul(int cod)
{
    if (Actiune()) {
        Actiune()(cod);
        return;
    }
    // Every event loop of the program (a modal window's among them) stops, and
    // main() returns without asking any window to close.
    QCoreApplication::exit(cod);
}

void SetTerminare(std::function<void(int)> actiune)
{
    Actiune() = std::move(actiune);
}
