#pragma once
// How a failed assertion prints a QString: quoted, as plain text. Every test
// includes this one definition rather than writing its own (the tests of a
// folder are compiled together, where two definitions would clash).
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
