#include "returns/ModuriRetur.h"

#include "foundation/Rutine.h"

#include <map>

namespace {

struct Rutine {
    ModuriRetur::IncarcatorRanduri Incarcare;
    ModuriRetur::SalvareRetur Salvare;
    ModuriRetur::DupaEditareRetur DupaEditare;
};

std::map<quint8, Rutine> &Registru()
{
    static std::map<quint8, Rutine> registru;
    static bool implicite = false;
    if (!implicite) {
        implicite = true;
        ModuriRetur::InregistreazaImplicite();
    }
    return registru;
}

} // namespace

std::array<RandTotalRetur, 4> RanduriTotalRetur(const SumeRetur &s)
{
    std::array<RandTotalRetur, 4> r{};
    r[0][3] = QStringLiteral("TOTAL");
    // Every sum with two decimals, as the recalculation after a quantity writes it; a
    // zero reads "0.00", never "-0.00".
    r[0][8] = FormatSuma(s.Valoare);
    r[0][9] = FormatSuma(s.TVA);
    r[0][10] = QStringLiteral(" = ") + FormatSuma(s.Valoare + s.TVA);

    r[1][3] = QStringLiteral("COMISION");
    r[1][8] = FormatScadere(s.Comision);
    r[1][9] = FormatScadere(s.ComisionTVA);
    r[1][10] = QStringLiteral(" = ") + FormatSuma(s.Comision + s.ComisionTVA);

    r[2][3] = QStringLiteral("TOTAL");
    r[2][5] = TextSumaSimpla(s.Intrate);
    r[2][6] = TextSumaSimpla(s.Returnate);
    r[2][8] = FormatSuma(s.Valoare - s.Comision);
    r[2][9] = FormatSuma(s.TVA - s.ComisionTVA);

    r[3][3] = QStringLiteral("TOTAL DE PLATA: ");
    r[3][8] = FormatSuma(s.Valoare - s.Comision + s.TVA - s.ComisionTVA);
    return r;
}

namespace ModuriRetur {

void InregistreazaIncarcare(quint8 mod, IncarcatorRanduri f) { Registru()[mod].Incarcare = std::move(f); }
void InregistreazaSalvare(quint8 mod, SalvareRetur f) { Registru()[mod].Salvare = std::move(f); }
void InregistreazaDupaEditare(quint8 mod, DupaEditareRetur f) { Registru()[mod].DupaEditare = std::move(f); }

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

Inlocuire::Inlocuire(quint8 mod, IncarcatorRanduri incarcare, SalvareRetur salvare, DupaEditareRetur dupaEditare)
    : m_mod(mod), m_incarcare(Incarcare(mod)), m_salvare(Salvare(mod)), m_dupaEditare(DupaEditare(mod))
{
    InregistreazaIncarcare(mod, std::move(incarcare));
    InregistreazaSalvare(mod, std::move(salvare));
    InregistreazaDupaEditare(mod, std::move(dupaEditare));
}

Inlocuire::~Inlocuire()
{
    InregistreazaIncarcare(m_mod, std::move(m_incarcare));
    InregistreazaSalvare(m_mod, std::move(m_salvare));
    InregistreazaDupaEditare(m_mod, std::move(m_dupaEditare));
}

} // namespace ModuriRetur
