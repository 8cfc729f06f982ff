// zarn-date-test: makes a database shaped like a grown distributor's, the same for the
// same seed. Usage:
//   zarn-date-test [--ani N | --zile N] [--samanta S] [--puncte N] [--publicatii N]
//                  [--furnizori N] [--trasee N] [--inceput AAAA-LL-ZZ] FISIER.db
#include "tools/GeneratorDate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace {

// Returns 2 so that main can end with `return Utilizare()`; a failed generation returns 1 instead,
// and a calling script can tell the two apart.
int Utilizare()
{
    std::fprintf(stderr,
                 "Utilizare: zarn-date-test [--ani N | --zile N] [--samanta S] [--puncte N] [--publicatii N]\n"
                 "                          [--furnizori N] [--trasee N] [--inceput AAAA-LL-ZZ] FISIER.db\n"
                 "Implicit: 10 ani de la 2016-01-04, 6 trasee, 100 de puncte pe traseul 1, 40 de furnizori,\n"
                 "600 de publicatii, samanta 2026. Fisierul nu trebuie sa existe.\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GeneratorDate::Optiuni o;
    QString cale;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Reads the number after the current option and moves the loop's own `i` past it, so the
        // number is not taken for the file name: with `--ani 5`, `i` goes from 1 to 2 and the loop
        // resumes at 3. It gives false when the value is absent, negative, not a number or too
        // large for an int.
        auto valoare = [&](int &v) {
            bool ok = false;
            if (i + 1 < args.size()) v = args[++i].toInt(&ok);
            return ok && v >= 0;
        };
        int v = 0;
        bool ok = true;
        // The field is written even when the check fails, which has no effect because the `!ok`
        // test below leaves before `o` is used.
        if (a == QStringLiteral("--ani")) { ok = valoare(v) && v > 0; o.Ani = v; }
        else if (a == QStringLiteral("--zile")) { ok = valoare(v) && v > 0; o.Zile = v; }
        else if (a == QStringLiteral("--samanta")) { ok = valoare(v); o.Samanta = quint32(v); }
        else if (a == QStringLiteral("--puncte")) { ok = valoare(v) && v > 0; o.Puncte = v; }
        else if (a == QStringLiteral("--publicatii")) { ok = valoare(v) && v >= 6; o.Publicatii = v; }
        else if (a == QStringLiteral("--furnizori")) { ok = valoare(v) && v > 0; o.Furnizori = v; }
        else if (a == QStringLiteral("--trasee")) { ok = valoare(v) && v > 0 && v < 256; o.Trasee = v; }
        else if (a == QStringLiteral("--inceput") && i + 1 < args.size()) {
            // Text that is not an ISO date gives an invalid QDate, caught on the next line.
            o.Inceput = QDate::fromString(args[++i], Qt::ISODate);
            ok = o.Inceput.isValid();
        } else if (!a.startsWith(QLatin1Char('-')) && cale.isEmpty()) cale = a;
        else ok = false;
        // An unknown option, a second file name and a closing `--inceput` without its date all end
        // here.
        if (!ok) return Utilizare();
    }
    if (cale.isEmpty()) return Utilizare();

    QElapsedTimer ceas;
    ceas.start();
    o.Progres = [&](int facute, int total) {
        // Reports every 30th day and the last one: for 100 days, that is 30, 60, 90 and 100. The
        // `\r` below redraws the same line each time.
        if (facute % 30 != 0 && facute != total) return;
        const double s = ceas.elapsed() / 1000.0;
        std::fprintf(stderr, "\rzi %d/%d (%d%%), %.0f s", facute, total, int(100.0 * facute / total), s);
        std::fflush(stderr);
    };
    try {
        const GeneratorDate::Rezultat r = GeneratorDate::Genereaza(cale, o);
        // Ends the progress line, which `\r` left open.
        std::fprintf(stderr, "\n");
        std::printf("%s: %d zile, %lld receptii (%lld linii), %lld desfasuratoare, %lld avize, %lld linii de livrare, "
                    "%lld retururi de la puncte, %lld facturi; receptia %d din %s asteapta desfasuratorul; %.1f s\n",
                    qPrintable(cale), r.Zile, (long long)r.Receptii, (long long)r.LiniiReceptie, (long long)r.Desfasuratoare,
                    (long long)r.Avize, (long long)r.LiniiLivrare, (long long)r.ReturPuncte, (long long)r.Facturi,
                    int(r.ReceptieDeschisa), qPrintable(r.DataDeschisa.toString(Qt::ISODate)), ceas.elapsed() / 1000.0);
    } catch (const std::exception &e) {
        // The leading newline keeps the message off a half-drawn progress line.
        std::fprintf(stderr, "\nEroare: %s\n", e.what());
        return 1;
    }
    return 0;
}
