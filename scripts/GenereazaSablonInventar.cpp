// Writes the count list's workbook template: genereaza_sablon_inventar <file.xlsx>
#include "finance/SablonInventar.h"

#include <cstdio>

// Hands the single path argument, decoded from the local 8-bit encoding, to the template writer;
// exit status 2 means wrong usage, 1 a failed write.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "folosire: %s <sablonInventar.xlsx>\n", argv[0]);
        return 2;
    }
    QString eroare;
    if (!Inventar::GenereazaSablonInventar(QString::fromLocal8Bit(argv[1]), &eroare)) {
        std::fprintf(stderr, "%s\n", eroare.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
