/*
 * Keeps the pointer to the main window in force, the registry of window openers by name, and a
 * simple main window that puts itself in force while it lives. The registry is a function-local
 * static, so it exists from its first use, whatever the order of static initialisation. Changes
 * reach the map before the listeners are told, so a listener asking Exista sees the new state.
 */
#include "foundation/FereastraPrincipala.h"

namespace {
FereastraPrincipala *g_fereastraCurenta = nullptr;

struct Registru {
    std::map<QString, RegistruFerestre::Deschizator> deschizatori;
    std::map<int, std::function<void()>> ascultatori;
    // Tokens only count up, so an old one cannot remove a later listener.
    int urmatorulToken = 1;
};

Registru &R()
{
    static Registru r;
    return r;
}

void Anunta()
{
    // A listener may unsubscribe while being told: walk a copy.
    const auto copie = R().ascultatori;
    for (const auto &[token, a] : copie)
        if (a) a();
}
} // namespace

FereastraPrincipala::~FereastraPrincipala()
{
    // A FereastraPrincipalaSimpla has by now put the previous window back itself, so the test
    // fails and that window stays in force.
    if (g_fereastraCurenta == this) g_fereastraCurenta = nullptr;
}

FereastraPrincipala *FereastraPrincipalaCurenta()
{
    return g_fereastraCurenta;
}

void SetFereastraPrincipala(FereastraPrincipala *f)
{
    g_fereastraCurenta = f;
}

namespace RegistruFerestre {

void Inregistreaza(const QString &fereastra, Deschizator deschizator)
{
    R().deschizatori[fereastra] = std::move(deschizator);
    Anunta();
}

void Sterge(const QString &fereastra)
{
    // Removing an unknown name tells nobody.
    if (R().deschizatori.erase(fereastra) > 0) Anunta();
}

bool Exista(const QString &fereastra)
{
    const auto it = R().deschizatori.find(fereastra);
    // An empty function counts as no opener, as in Deschide.
    return it != R().deschizatori.end() && it->second;
}

bool Deschide(const QString &fereastra, FereastraPrincipala &f, int parametru)
{
    const auto it = R().deschizatori.find(fereastra);
    if (it == R().deschizatori.end() || !it->second) return false;
    // The opener may replace the registry entry while it runs: call a copy.
    const Deschizator d = it->second;
    d(f, parametru);
    return true;
}

int Aboneaza(std::function<void()> ascultator)
{
    const int t = R().urmatorulToken++;
    R().ascultatori[t] = std::move(ascultator);
    return t;
}

void Dezaboneaza(int token)
{
    R().ascultatori.erase(token);
}

} // namespace RegistruFerestre

FereastraPrincipalaSimpla::FereastraPrincipalaSimpla()
{
    m_fereastra.setObjectName(QStringLiteral("mdiZarn"));
    // Read before the next line replaces it, or the destructor would restore this very object.
    m_anterioara = FereastraPrincipalaCurenta();
    SetFereastraPrincipala(this);
}

FereastraPrincipalaSimpla::~FereastraPrincipalaSimpla()
{
    for (auto &[nume, w] : m_copii)
        if (w) delete w.data();
    if (FereastraPrincipalaCurenta() == this) SetFereastraPrincipala(m_anterioara);
}

QWidget *FereastraPrincipalaSimpla::ArataCopil(const QString &nume, const std::function<QWidget *()> &creeaza)
{
    auto it = m_copii.find(nume);
    // A hidden window counts as closed: with WA_DeleteOnClose Qt deletes it later, from the event
    // loop, so it can briefly outlive its closing.
    if (it != m_copii.end() && it->second && !it->second->isHidden()) {
        ++AduseInFata;
        it->second->raise();
        return it->second;
    }
    // The hidden leftover goes before creeaza runs, so the two do not exist side by side.
    if (it != m_copii.end() && it->second) delete it->second.data();
    QWidget *w = creeaza ? creeaza() : nullptr;
    if (!w) {
        m_copii.erase(nume);
        return nullptr;
    }
    if (w->objectName().isEmpty()) w->setObjectName(nume);
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_copii[nume] = w;
    w->show();
    return w;
}

QWidget *FereastraPrincipalaSimpla::Copil(const QString &nume) const
{
    const auto it = m_copii.find(nume);
    if (it == m_copii.end() || !it->second || it->second->isHidden()) return nullptr;
    return it->second;
}
