#include "documents/SablonText.h"

#include "foundation/Rutine.h"

namespace SablonText {

bool AreJeton(const QString &sablon) { return sablon.contains(JetonSubsol, Qt::CaseInsensitive); }

QString MesajFaraJeton(const QString &caleSablon)
{
    return QStringLiteral("Fisierul ") + caleSablon + QStringLiteral(" nu contine jetonul de subsol ") + JetonSubsol +
           QStringLiteral(".\nCorectati si incercati din nou!");
}

QString FaraControl(QString valoare)
{
    for (QChar &c : valoare)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return valoare;
}

void CampLiber(QString &text, const QString &camp, const QString &valoare)
{
    if (camp.isEmpty()) return;
    qsizetype de = 0;
    while ((de = text.indexOf(camp, de, Qt::CaseSensitive)) >= 0) {
        text.replace(de, camp.size(), valoare);
        de += valoare.size();
    }
}

void CampFix(QString &text, const QString &camp, const QString &valoare, quint8 aliniere)
{
    CampLiber(text, camp, AliniazaText(aliniere, FaraControl(valoare), qint16(camp.size())));
}

std::optional<Parti> Taie(const QString &sablon, QString *eroare)
{
    auto refuza = [&](const QString &m) -> std::optional<Parti> {
        if (eroare) *eroare = m;
        return std::nullopt;
    };
    const QString markeri[4] = {InitRanduri, FinRanduri, InitComisioane, FinComisioane};
    qsizetype poz[4];
    for (int i = 0; i < 4; ++i) {
        poz[i] = sablon.indexOf(markeri[i], 0, Qt::CaseSensitive);
        if (poz[i] < 0) return refuza(QStringLiteral("Sablonul nu contine marcajul \"") + markeri[i] + QStringLiteral("\"."));
    }
    // Each marker takes one character before and one after it with it.
    if (poz[0] < 1)
        return refuza(QStringLiteral("Sablonul incepe cu marcajul \"") + markeri[0] + QStringLiteral("\"."));
    Parti p;
    p.Cap = sablon.left(poz[0] - 1);
    for (int i = 1; i < 4; ++i) {
        const qsizetype inceput = poz[i - 1] + markeri[i - 1].size() + 1;
        const qsizetype lungime = poz[i] - 1 - inceput;
        if (lungime < 0)
            return refuza(QStringLiteral("Marcajul \"") + markeri[i] + QStringLiteral("\" nu sta pe o linie proprie dupa \"") +
                          markeri[i - 1] + QStringLiteral("\"."));
        QString parte = sablon.mid(inceput, lungime);
        if (i == 1) p.Randuri = parte;
        else if (i == 2) p.Subsol = parte;
        else p.Comisioane = parte;
    }
    const qsizetype coada = poz[3] + markeri[3].size() + 1;
    p.Coada = coada < sablon.size() ? sablon.mid(coada) : QString();
    return p;
}

QString Asambleaza(const Parti &p, const QString &randuri, const QString &comisioane)
{
    return p.Cap + randuri + p.Subsol + comisioane + p.Coada;
}

void PuneSubsol(QString &coada) { CampLiber(coada, JetonSubsol, LinieSubsol); }

} // namespace SablonText
