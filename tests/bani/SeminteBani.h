#pragma once
// The seeds a money test runs: the one ZARN_BANI_SAMANTA names when it is set, else the
// fixed set of `implicit` seeds (ZARN_BANI_SECVENTE of them when set), the i-th (from 1)
// made by `samanta(i)`. A failure names its seed.
#include <QtGlobal>
#include <vector>

inline std::vector<quint64> SeminteBani(int implicit, quint64 (*samanta)(int))
{
    bool ok = false;
    const quint64 una = qEnvironmentVariable("ZARN_BANI_SAMANTA").toULongLong(&ok);
    if (ok) return {una};
    const int n = qEnvironmentVariable("ZARN_BANI_SECVENTE").toInt(&ok);
    std::vector<quint64> s;
    for (int i = 1; i <= (ok && n > 0 ? n : implicit); ++i) s.push_back(samanta(i));
    return s;
}
