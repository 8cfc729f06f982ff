#pragma once
// An amount computed past the largest a Currency holds (a sum, a difference or a
// product of amounts): thrown by the Currency arithmetic instead of a wrapped value.
// It is a DbEroare, so every window that shows a database error and stops its save
// or its print shows this one too and stops the same way.
#include "foundation/BazaDate.h"

class DepasireSuma : public DbEroare {
public:
    static constexpr long Numar = ErrBd::Depasire;
    DepasireSuma();
};
