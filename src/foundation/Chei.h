#pragma once
// New keys of the tables whose key the program chooses itself.
//
// A key is never one that a row of its table ever had: every key taken is recorded
// in the table of last keys (`UltimeleChei`: one row per table, `Ultima` the last key
// given), so that a key freed by a delete is not given again and a window that still
// holds it (in a grid cell's tag, a list row) cannot reach another row through it.
// The next key is the larger of that mark and the table's largest key, plus one: rows
// written with their own keys (an import, an older copy of the program) are passed
// too. Take keys inside the save's transaction: a save that rolls back gives its keys
// back with it.
#include <QString>

#include <limits>
#include <vector>

class BazaDate;

namespace Chei {

inline QString TabelaChei() { return QStringLiteral("UltimeleChei"); }
constexpr qint64 FaraMaxim = std::numeric_limits<qint64>::max();

// Takes `numar` consecutive new keys of tabela.coloana and returns the first; 0 when
// the last of them would pass `maxim` (the width the program keeps the key in), and
// then nothing is taken.
qint64 Ia(BazaDate &bd, const QString &tabela, const QString &coloana, qint64 maxim = FaraMaxim, qint64 numar = 1);

// The last key given for a table, 0 when none is recorded.
qint64 Ultima(BazaDate &bd, const QString &tabela);

// The tables whose keys come from `Ia`, with the archive twin that keeps moved rows
// (empty when there is none).
struct TabelaCuChei {
    QString Tabela, Coloana, Arhiva;
};
std::vector<TabelaCuChei> TabeleCuChei();

// A database without the table of last keys gets it, and each table of
// `TabeleCuChei` its mark: the largest key it or its archive holds now. One
// transaction; no other row is touched. False when the table was already there.
bool CreeazaUltimeleChei(BazaDate &bd);

} // namespace Chei
