#include "foundation/Setari.h"

#include "foundation/Fisiere.h"
#include "foundation/Globale.h"

#include <cmath>
#include <limits>

double ValoareNumerica(const QString &text)
{
    // Collect the characters of the number, skipping blanks, tabs and line feeds.
    QString num;
    enum { Start, Intreg, Fractie, ExpStart, ExpSemn, Exp } st = Start;
    QString exp;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        const bool digit = c >= u'0' && c <= u'9';
        if (st == Start) {
            if (c == u'+' || c == u'-') { num += c; st = Intreg; continue; }
            if (digit) { num += c; st = Intreg; continue; }
            if (c == u'.') { num += c; st = Fractie; continue; }
            break;
        }
        if (st == Intreg) {
            if (digit) { num += c; continue; }
            if (c == u'.') { num += c; st = Fractie; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == Fractie) {
            if (digit) { num += c; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == ExpStart) {
            if (c == u'+' || c == u'-') { exp += c; st = ExpSemn; continue; }
            if (digit) { exp += c; st = Exp; continue; }
            break;
        }
        if (st == ExpSemn || st == Exp) {
            if (digit) { exp += c; st = Exp; continue; }
            break;
        }
    }
    bool any = false;
    for (QChar c : num) if (c.isDigit()) { any = true; break; }
    if (!any) return 0;
    if (num.endsWith(u'.')) num.chop(1);
    if (num == u"+" || num == u"-") return 0;
    if (st == Exp) num += u'e' + exp;
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

double RotunjestePar(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds ties to even
}

bool CitesteFlag(const QString &text)
{
    if (text.trimmed().compare(u"True", Qt::CaseInsensitive) == 0) return true;
    return ValoareNumerica(text) != 0;
}

int CitesteOctet(const QString &text, int implicit)
{
    const double v = RotunjestePar(ValoareNumerica(text));
    if (v < 0 || v > 255) return implicit;
    return int(v);
}

qint32 CitesteLong(const QString &text, qint32 implicit)
{
    const double v = RotunjestePar(ValoareNumerica(text));
    if (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max())) return implicit;
    return qint32(v);
}

namespace {

struct Cititor {
    QString fisier;
    QString Text(const char *sec, const QString &key) const { return Fisiere::CitesteIni(fisier, QString::fromLatin1(sec), key); }
    // Byte key with a default: 0 (or out of range) takes the default, in memory and in the file.
    int OctetImplicit(const char *sec, const QString &key, int implicit, const QString &scris) const
    {
        int v = CitesteOctet(Text(sec, key), 0);
        if (v == 0) {
            v = implicit;
            Fisiere::ScrieIni(fisier, QString::fromLatin1(sec), key, scris);
        }
        return v;
    }
    qint32 LongImplicit(const char *sec, const QString &key, qint32 implicit) const
    {
        qint32 v = CitesteLong(Text(sec, key), 0);
        if (v == 0) {
            v = implicit;
            Fisiere::ScrieIni(fisier, QString::fromLatin1(sec), key, QString::number(implicit));
        }
        return v;
    }
};

} // namespace

void CitesteSetari(const QString &fisierSetari)
{
    using namespace Globale;
    const Cititor c{fisierSetari};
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
        FontRaport.FontSize[s] = c.OctetImplicit("Fonturi", QStringLiteral("FontSize") + n, 10, k("10"));
        FontRaport.FontName[s] = c.Text("Fonturi", QStringLiteral("FontName") + n);
        if (FontRaport.FontName[s].isEmpty()) {
            FontRaport.FontName[s] = k("Arial");
            Fisiere::ScrieIni(fisierSetari, k("Fonturi"), QStringLiteral("FontName") + n, k("Arial"));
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
}
