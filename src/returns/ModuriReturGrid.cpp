// The routines of the returns window's modes: one line per routine, added with the
// mode's own code (see returns/ModuriRetur.h). The window's side: the routines take the
// window and its grid and hand them to the modes' grid functions (returns/ReturGrid.h).
// A mode listed here with no routine loads no rows and saves nothing, e.g.
//
//   InregistreazaIncarcare(ModRetur::Creare, IncarcaRanduriCreare);
//   InregistreazaSalvare(ModRetur::Creare, SalveazaCerereRetur);
#include "returns/ModuriReturGrid.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Grid.h"
#include "returns/CerereRetur.h"
#include "returns/CorectareRetur.h"
#include "returns/EditareRetur.h"
#include "returns/OperareRetur.h"
#include "returns/ReturGrid.h"
#include "returns/ReturFurnizor.h"
#include "returns/frmRetur.h"

#include <QComboBox>
#include <QLineEdit>
#include <map>

namespace {

// The routines of one mode. A member not yet registered is an empty std::function, which the
// look-ups hand out as "no routine".
struct Rutine {
    ModuriRetur::IncarcatorRanduri Incarcare;
    ModuriRetur::SalvareRetur Salvare;
    ModuriRetur::DupaEditareRetur DupaEditare;
};

// The one map behind every registration and look-up. The first access from either side fills in
// the program's own routines, so a routine registered early replaces the default and is not
// overwritten by it later.
std::map<quint8, Rutine> &Registru()
{
    static std::map<quint8, Rutine> registru;
    static bool implicite = false;
    if (!implicite) {
        // Set before the call: InregistreazaImplicite registers through this same function, and
        // with the flag still false each registration would start the defaults again without end.
        implicite = true;
        ModuriRetur::InregistreazaImplicite();
    }
    return registru;
}

} // namespace

namespace ModuriRetur {

// operator[] creates the mode's entry on first use, so the three routines of a mode can be
// registered in any order, and setting one leaves the other two as they are.
void InregistreazaIncarcare(quint8 mod, IncarcatorRanduri f) { Registru()[mod].Incarcare = std::move(f); }
void InregistreazaSalvare(quint8 mod, SalvareRetur f) { Registru()[mod].Salvare = std::move(f); }
void InregistreazaDupaEditare(quint8 mod, DupaEditareRetur f) { Registru()[mod].DupaEditare = std::move(f); }

// Looks up with find, so asking for an unknown mode adds no entry. The routine is returned as a
// copy, which stays callable if the registry is changed while it runs.
IncarcatorRanduri Incarcare(quint8 mod)
{
    const auto &r = Registru();
    const auto it = r.find(mod);
    return it == r.end() ? IncarcatorRanduri() : it->second.Incarcare;
}

SalvareRetur Salvare(quint8 mod)
{
    const auto &r = Registru();
    const auto it = r.find(mod);
    return it == r.end() ? SalvareRetur() : it->second.Salvare;
}

DupaEditareRetur DupaEditare(quint8 mod)
{
    const auto &r = Registru();
    const auto it = r.find(mod);
    return it == r.end() ? DupaEditareRetur() : it->second.DupaEditare;
}

// The initialisers copy the routines in force before the body replaces them. An argument left out
// arrives empty and so switches that routine off, e.g. with only a loader given, the mode saves
// nothing meanwhile.
Inlocuire::Inlocuire(quint8 mod, IncarcatorRanduri incarcare, SalvareRetur salvare, DupaEditareRetur dupaEditare)
    : m_mod(mod), m_incarcare(Incarcare(mod)), m_salvare(Salvare(mod)), m_dupaEditare(DupaEditare(mod))
{
    InregistreazaIncarcare(mod, std::move(incarcare));
    InregistreazaSalvare(mod, std::move(salvare));
    InregistreazaDupaEditare(mod, std::move(dupaEditare));
}

// Puts back what was in force at construction, also when that was empty. Two replacements of the
// same mode must therefore end in reverse order, as nested scopes do.
Inlocuire::~Inlocuire()
{
    InregistreazaIncarcare(m_mod, std::move(m_incarcare));
    InregistreazaSalvare(m_mod, std::move(m_salvare));
    InregistreazaDupaEditare(m_mod, std::move(m_dupaEditare));
}

} // namespace ModuriRetur

namespace ModuriRetur {

namespace {
// The callback keeps a reference to the window, so it must not outlive it.
std::function<void()> LaDenumire(frmRetur &w)
{
    return [&w] { w.txtDenumire->setFocus(); };
}
} // namespace

// Runs from the first access to Registru. A further call would put the defaults back over whatever
// was registered since.
void InregistreazaImplicite()
{
    // Mode 1: create a request.
    InregistreazaIncarcare(ModRetur::Creare, [](Grid &g, StareRetur &s) {
        // The loader's answer goes straight into FaraDate: true means it found no rows.
        s.FaraDate = CerereRetur::IncarcaRanduriCreare(BazaDate::Curenta(), g, s.DataLucru);
    });
    InregistreazaSalvare(ModRetur::Creare, [](frmRetur &w) {
        return CerereRetur::SalveazaCerereRetur(BazaDate::Curenta(), *w.Grid, w.txtDenumire->text(), w.DataLucru,
                                                LaDenumire(w));
    });
    // Mode 2: operate a point's return.
    InregistreazaIncarcare(ModRetur::Operare, [](Grid &g, StareRetur &s) {
        s.FaraDate = OperareRetur::IncarcaRanduriOperare(BazaDate::Curenta(), g, s.PunctID, s.DataLucru);
    });
    InregistreazaSalvare(ModRetur::Operare, [](frmRetur &w) {
        // currentIndex is -1 while no document type is chosen, so the save gets false then, along
        // with the callback that moves the focus to cboTipAct.
        return OperareRetur::SalveazaReturPunct(BazaDate::Curenta(), *w.Grid, w.cboTipAct->currentIndex() >= 0,
                                                w.DataLucru, [&w] { w.cboTipAct->setFocus(); });
    });
    InregistreazaDupaEditare(ModRetur::Operare, [](frmRetur &w, int rand, int col) {
        if (col == EditareRetur::ColoanaRetur) OperareRetur::Recalculeaza(*w.Grid, rand);
    });
    // Mode 3: correct a request.
    InregistreazaIncarcare(ModRetur::Corectare, [](Grid &g, StareRetur &s) {
        s.FaraDate = CorectareRetur::IncarcaRanduriCorectare(BazaDate::Curenta(), g, s.DataLucru);
    });
    InregistreazaSalvare(ModRetur::Corectare, [](frmRetur &w) {
        return CorectareRetur::SaveData3(BazaDate::Curenta(), *w.Grid, w.txtDenumire->text(), w.DataLucru, LaDenumire(w));
    });
    // Modes 11 and 12: returns to a supplier.
    for (const quint8 mod : {ModRetur::GenerareFurnizor, ModRetur::VizualizareFurnizor}) {
        // Both supplier modes share this save. The lambda captures nothing from the loop: the
        // mode's data is read from the window, and Globale::Furn from its global, at the moment of
        // saving.
        InregistreazaSalvare(mod, [](frmRetur &w) {
            return ReturFurnizor::SalveazaReturFurnizor(BazaDate::Curenta(), *w.Grid, w.Creare, w.txtDenumire->text(), w.PunctID,
                                                        w.DataLucru, Globale::Furn, [&w] { w.txtDenumire->setFocus(); });
        });
        InregistreazaDupaEditare(mod, ReturFurnizor::DupaEditare);
    }
    // The state is passed whole and no result is assigned here, because RanduriFurnizor sets
    // FaraDate and adds to Sume itself.
    InregistreazaIncarcare(ModRetur::GenerareFurnizor, [](Grid &g, StareRetur &s) {
        ReturFurnizor::IncarcaRanduriFurnizor(BazaDate::Curenta(), g, s);
    });
    InregistreazaIncarcare(ModRetur::VizualizareFurnizor, [](Grid &g, StareRetur &s) {
        ReturFurnizor::IncarcaRanduriVizualizare(BazaDate::Curenta(), g, s, Globale::Furn);
    });
}

} // namespace ModuriRetur
