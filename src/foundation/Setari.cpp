/*
 * Loads the program's settings from INI text into the globals of Globale and hands the print code
 * page to the text printer. The public entry points differ in where the bytes and parsed keys come
 * from, and all end in one internal reader. That reader pulls each key through a small cursor,
 * which holds the current bytes and their parsed form and puts a default in place of certain
 * missing or unusable values. Defaults gather in memory, so the file is written at most once,
 * after the last key is read.
 */
#include "foundation/Setari.h"

#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "platform/ImprimantaText.h"

#include <QFile>
#include <cmath>
#include <optional>
#include <utility>
#include <limits>


// "True" counts in any letter case and with blanks around it; any other text is a flag by its
// number, so "-1" is true and "0" is false.
bool CitesteFlag(const QString &text)
{
    if (text.trimmed().compare(u"True", Qt::CaseInsensitive) == 0) return true;
    return ValoareNumerica(text) != 0;
}

int CitesteOctet(const QString &text, int implicit)
{
    // Rounding comes before the range test: 255.4 becomes 255 and is kept, while 255.6 becomes 256
    // and gives the fallback. A 0 in the text is in range and is returned as 0, not replaced.
    const double v = RotunjestePar(ValoareNumerica(text));
    if (v < 0 || v > 255) return implicit;
    return int(v);
}

qint32 CitesteLong(const QString &text, qint32 implicit)
{
    const double v = RotunjestePar(ValoareNumerica(text));
    // Both limits are exact as doubles, and the test must precede the cast, because converting a
    // double outside the target range is undefined in C++.
    if (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max())) return implicit;
    return qint32(v);
}

namespace {

// The file's bytes are read, and its keys parsed, once; the defaults written back
// change those bytes (read again from them) and go to the file in one write at the end.
struct Cititor {
    QString fisier;
    QByteArray continut;
    bool schimbat = false;
    // Must be the parse of the bytes held in continut; empty means it is parsed at the next read.
    std::optional<Fisiere::IniCitit> citit;
    QString Text(const char *sec, const QString &key)
    {
        if (!citit) citit.emplace(continut);
        return citit->Valoare(QString::fromLatin1(sec), key);
    }
    void Scrie(const QString &sec, const QString &key, const QString &valoare)
    {
        const std::optional<QByteArray> nou = Fisiere::ScrieIniIn(continut, sec, key, valoare);
        // When the edit gives no result or the same bytes, the parsed keys stay valid and nothing
        // is marked for saving. The caller still uses its default in memory.
        if (!nou || *nou == continut) return;
        continut = *nou;
        citit.reset();
        schimbat = true;
    }
    // Byte key with a default: 0 (or out of range) takes the default, in memory and in the file.
    int OctetImplicit(const char *sec, const QString &key, int implicit, const QString &scris)
    {
        // The fallback 0 merges out-of-range values with a real 0: with a default of 33, both
        // "300" and "0" give 33 and the file's value is overwritten.
        int v = CitesteOctet(Text(sec, key), 0);
        if (v == 0) {
            v = implicit;
            Scrie(QString::fromLatin1(sec), key, scris);
        }
        return v;
    }
    // Long key with a default: 0 (or not a number) takes the default, in memory and in the file.
    qint32 LongImplicit(const char *sec, const QString &key, qint32 implicit)
    {
        // Unlike the byte keys, negative values are kept: "-5" stays -5. A number beyond 32 bits
        // falls back to 0 and so takes the default.
        qint32 v = CitesteLong(Text(sec, key), 0);
        if (v == 0) {
            v = implicit;
            Scrie(QString::fromLatin1(sec), key, QString::number(implicit));
        }
        return v;
    }
};

} // namespace

namespace {
void Citeste(const QString &fisierSetari, const QByteArray &continut, bool scrie,
             std::optional<Fisiere::IniCitit> chei = std::nullopt);
}

void CitesteSetari(const QString &fisierSetari)
{
    QByteArray continut;
    QFile f(fisierSetari);
    // Taken before opening, to tell a missing file, which may be created with the defaults, from
    // one that exists but fails to open.
    const bool exista = f.exists();
    const bool citit = f.open(QIODevice::ReadOnly);
    if (citit) continut = f.readAll();
    // A file that is there but cannot be read is never replaced by the defaults alone.
    Citeste(fisierSetari, continut, citit || !exista);
}

// The path is not read here, but it is still the target when defaults have to be saved.
void CitesteSetari(const QString &fisierSetari, const QByteArray &continut) { Citeste(fisierSetari, continut, true); }

// The keys must come from these same bytes: they answer the reads until the first default is
// stored, and after that the bytes are parsed again.
void CitesteSetari(const QString &fisierSetari, const QByteArray &continut, Fisiere::IniCitit chei)
{
    Citeste(fisierSetari, continut, true, std::move(chei));
}

namespace {

void Citeste(const QString &fisierSetari, const QByteArray &continut, bool scrie, std::optional<Fisiere::IniCitit> chei)
{
    using namespace Globale;
    // The values follow the field order of Cititor, so reordering its fields breaks this line.
    Cititor c{fisierSetari, continut, false, std::move(chei)};
    auto k = [](const char *s) { return QString::fromLatin1(s); };

    Pasword = c.Text("Generale", k("Pasword"));
    AvizPersonalizat = CitesteFlag(c.Text("Aviz", k("AvizPersonalizat")));
    NirPersonalizat = CitesteFlag(c.Text("Generale", k("NirPersonalizat")));
    LatPret = CitesteOctet(c.Text("Desfasurator", k("LatPret")));
    LatDRetur = CitesteOctet(c.Text("Desfasurator", k("LatDRetur")));
    LatNrAct = CitesteOctet(c.Text("Desfasurator", k("LatNrAct")));
    LatPret2 = CitesteOctet(c.Text("Desfasurator", k("LatPret2")));
    LatDRetur2 = CitesteOctet(c.Text("Desfasurator", k("LatDRetur2")));
    LatNrAct2 = CitesteOctet(c.Text("Desfasurator", k("LatNrAct2")));
    RandMultiplu = CitesteOctet(c.Text("Desfasurator", k("RandMultiplu")));
    DenPunctDesfasurator = CitesteOctet(c.Text("Desfasurator", k("DenPunctDesfasurator")));
    TipFirma = c.OctetImplicit("Generale", k("TipFirma"), 1, k("1"));
    CaBDI = c.Text("Generale", k("CaBDI"));
    CaBDE = c.Text("Generale", k("CaBDE"));
    NrRandAviz = c.OctetImplicit("Aviz", k("NrRandAviz"), 33, k("33"));
    NrRandFactura = c.OctetImplicit("Factura", k("NrRandFactura"), 31, k("31"));
    NrRandNLivrare = c.LongImplicit("Factura", k("NrRandNLivrare"), 40);
    NrRandFluturi = c.LongImplicit("Factura", k("NrRandFluturi"), 40);
    for (int i = 0; i < FonturiRaport::NrSloturi; ++i) {
        const QString n = QString::number(i);
        const size_t s = size_t(i);
        // The slot number is appended to the key name, starting at 0: FontSize0, FontSize1 and so
        // on.
        FontRaport.FontSize[s] = c.OctetImplicit("Fonturi", QStringLiteral("FontSize") + n, 10, k("10"));
        FontRaport.FontName[s] = c.Text("Fonturi", QStringLiteral("FontName") + n);
        if (FontRaport.FontName[s].isEmpty()) {
            FontRaport.FontName[s] = k("Arial");
            c.Scrie(k("Fonturi"), QStringLiteral("FontName") + n, k("Arial"));
        }
        FontRaport.FontB[s] = CitesteOctet(c.Text("Fonturi", QStringLiteral("FontB") + n));
        FontRaport.FontI[s] = CitesteOctet(c.Text("Fonturi", QStringLiteral("FontI") + n));
        FontRaport.FontU[s] = CitesteOctet(c.Text("Fonturi", QStringLiteral("FontU") + n));
    }
    DenColoana4 = c.Text("Fonturi", k("DenColoana4"));
    DenColoana5 = c.Text("Fonturi", k("DenColoana5"));
    Furn = c.OctetImplicit("Reture", k("Furn"), 1, k("1"));
    ReturPrecizat = c.OctetImplicit("Reture", k("ReturPrecizat"), 1, k(" 1"));
    DenPunctRetur = CitesteOctet(c.Text("Reture", k("DenPunctRetur")));
    HeightRowRetur = CitesteOctet(c.Text("Reture", k("HeightRowRetur")));
    DenPunctComanda = CitesteOctet(c.Text("Comanda", k("DenPunctComanda")));
    // Two text keys of this program, without defaults.
    TelefonSuport = c.Text("Generale", k("TelefonSuport"));
    ParolaRetur = c.Text("Reture", k("ParolaRetur"));
    // The code page of raw print jobs, handed to the printer at once.
    Globale::CodPagina = c.Text("Generale", k("CodPagina")).trimmed();
    if (Globale::CodPagina.isEmpty()) Globale::CodPagina = k("windows-1250");
    SetCodPaginaImprimanta(Globale::CodPagina);
    if (c.schimbat && scrie) Fisiere::ScrieOcteti(fisierSetari, c.continut);
}

} // namespace
