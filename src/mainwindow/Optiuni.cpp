#include "mainwindow/Optiuni.h"

#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"

#include <QFile>

namespace Optiuni {

namespace {

// The box's number, and the whole number it gives (half to even).
double Numar(const QString &text) { return ValoareNumerica(text); }
double Intreg(const QString &text) { return RotunjestePar(ValoareNumerica(text)); }

const char *const kMesajLatime[3] = {
    "Latimea coloanei Pret",
    "Latimea coloanei Data Retur",
    "Latimea coloanei Nr Act",
};

// Width boxes hold 0..255: above 255 is the known message; a negative width (which
// no byte can hold) is refused the same way, naming the lower bound.
QString VerificaLatime(int index, const QString &text)
{
    const QString subiect = QString::fromLatin1(kMesajLatime[index % 3]);
    if (Numar(text) > 255) return subiect + QStringLiteral(" nu poate fi mai mare de 255");
    if (Intreg(text) < 0) return subiect + QStringLiteral(" nu poate fi mai mica de 0");
    return {};
}

// Row counts hold 1..255: 0 (and below) is the known message; above 255 the
// count would not fit the byte it is held in, so it is refused too.
QString VerificaRanduri(const QString &text, const QString &subiect, const QString &mesajZero)
{
    if (Intreg(text) < 1) return mesajZero;
    if (Numar(text) > 255) return subiect + QStringLiteral(" nu poate fi mai mare de 255");
    return {};
}

struct LegaturaNoua {
    int TipFirma;
    QString CaBDI;
    QString CaBDE;
};

// The link kind and paths OK takes; `mesaj` set when a ticked box has no path.
LegaturaNoua Legatura(const Intrari &in, QString *mesaj)
{
    LegaturaNoua l{Globale::TipFirma, Globale::CaBDI, Globale::CaBDE};
    if (!in.LegaturaCuAltePrograme) return {1, {}, {}};
    // Linked, but in neither direction: the kind and both paths keep their values.
    if (!in.BDI && !in.BDE) return l;
    if (in.BDI) {
        // A path of blanks counts as given.
        if (in.CaleBDI.isEmpty()) {
            if (mesaj) *mesaj = QStringLiteral("Ati selectat Baza de Date de Intrare dar nu ati precizat calea");
            return l;
        }
        l.TipFirma = in.BDE ? 4 : 3;
        l.CaBDI = in.CaleBDI;
        if (l.TipFirma == 3) l.CaBDE.clear();
    }
    if (in.BDE) {
        if (in.CaleBDE.isEmpty()) {
            if (mesaj) *mesaj = QStringLiteral("Ati selectat Baza de Date de Iesire dar nu ati precizat calea");
            return l;
        }
        l.TipFirma = in.BDI ? 4 : 2;
        l.CaBDE = in.CaleBDE;
        if (l.TipFirma == 2) l.CaBDI.clear();
    }
    return l;
}

// A text box whose text goes into the settings file as it is must hold one line:
// a pasted line break would add lines of its own to the file.
QString VerificaUnRand(const QString &text, const QString &eticheta)
{
    if (Fisiere::ValoareIniValida(text)) return {};
    return QStringLiteral("Caseta \"%1\" nu poate contine un sfarsit de rand (Enter).").arg(eticheta);
}

// The hidden slots 1 and 2 are written back as loaded and cannot be changed in the
// dialog, so their sizes are not held to the bounds a user can act on.
bool SlotAscuns(int slot) { return slot == 1 || slot == 2; }

} // namespace

FonturiLucru FonturiDinSetari()
{
    const auto &f = Globale::FontRaport;
    FonturiLucru c;
    for (int i = 0; i < NrSloturiFont; ++i) {
        const size_t s = size_t(i);
        c[s].Nume = f.FontName[s];
        c[s].Marime = f.FontSize[s];
        c[s].B = f.FontB[s] != 0;
        c[s].I = f.FontI[s] != 0;
        c[s].U = f.FontU[s] != 0;
    }
    return c;
}

QString DescriereFont(const SlotFont &s)
{
    QString t = s.Nume + QStringLiteral(", ") + QString::number(s.Marime);
    if (s.B) t += QStringLiteral(", B");
    if (s.I) t += QStringLiteral(", I");
    if (s.U) t += QStringLiteral(", U");
    return t;
}

QFont FontDinSlot(const SlotFont &s)
{
    QFont f;
    if (!s.Nume.isEmpty()) f.setFamily(s.Nume);
    if (s.Marime > 0) f.setPointSize(s.Marime);
    f.setUnderline(s.U);
    f.setBold(s.B);
    f.setItalic(s.I);
    return f;
}

QString TextMostraFont()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz");
}

bool PreiaFontAles(SlotFont &s, const QFont &ales, QString *eroare)
{
    const double puncte = ales.pointSizeF();
    const double marime = puncte > 0 ? RotunjestePar(puncte) : -1;
    if (marime < 0 || marime > 255) {
        // The size is held in one byte.
        if (eroare) *eroare = QStringLiteral("6 Overflow");
        return false;
    }
    s.Nume = ales.family();
    s.Marime = int(marime);
    s.B = ales.bold();
    s.I = ales.italic();
    s.U = ales.underline();
    return true;
}

int OptiuneLegatura(int tipFirma)
{
    switch (tipFirma) {
    case 1: return 0;
    case 2:
    case 3:
    case 4: return 1;
    default: return -1;
    }
}

Intrari IntrariDinSetari()
{
    using namespace Globale;
    Intrari in;
    const int leg = OptiuneLegatura(TipFirma);
    in.LegaturaCuAltePrograme = leg == 1;
    if (TipFirma == 2 || TipFirma == 4) {
        in.BDE = true;
        in.CaleBDE = CaBDE;
    }
    if (TipFirma == 3 || TipFirma == 4) {
        in.BDI = true;
        in.CaleBDI = CaBDI;
    }
    in.Latimi = {QString::number(LatPret),  QString::number(LatDRetur),  QString::number(LatNrAct),
                 QString::number(LatPret2), QString::number(LatDRetur2), QString::number(LatNrAct2)};
    in.RandMultiplu = RandMultiplu == 1;
    in.DenPunctDesfasurator = DenPunctDesfasurator == 1;
    in.NrRandAviz = QString::number(NrRandAviz);
    in.NrRandFactura = QString::number(NrRandFactura);
    in.AvizPersonalizat = AvizPersonalizat;
    in.NirPersonalizat = NirPersonalizat;
    // A held Furn other than 1 or 2 (a hand-edited file) shows the first option, the
    // default.
    in.ReturFurn = Furn == 2 ? 1 : 0;
    in.ReturPrecizat = ReturPrecizat == 1;
    in.HeightRowRetur = QString::number(HeightRowRetur);
    in.DenPunctRetur = DenPunctRetur == 1;
    in.NrRandNLivrare = QString::number(NrRandNLivrare);
    in.NrRandFluturi = QString::number(NrRandFluturi);
    in.Fonturi = FonturiDinSetari();
    in.DenColoana4 = DenColoana4;
    in.DenColoana5 = DenColoana5;
    in.DenPunctComanda = DenPunctComanda == 1;
    return in;
}

QString Verifica(const Intrari &in)
{
    QString m;
    Legatura(in, &m);
    if (!m.isEmpty()) return m;
    if (in.LegaturaCuAltePrograme && in.BDI) {
        m = VerificaUnRand(in.CaleBDI, QStringLiteral("Precizati calea catre Baza de date de Intrare"));
        if (!m.isEmpty()) return m;
    }
    if (in.LegaturaCuAltePrograme && in.BDE) {
        m = VerificaUnRand(in.CaleBDE, QStringLiteral("Precizati calea catre Baza de date de Iesire"));
        if (!m.isEmpty()) return m;
    }

    for (int i = 0; i < 6; ++i) {
        m = VerificaLatime(i, in.Latimi[size_t(i)]);
        if (!m.isEmpty()) return m;
    }

    m = VerificaRanduri(in.NrRandAviz, QStringLiteral("Nr de randuri care intra pe o pagina a avizului"),
                        QStringLiteral("Nr de randuri care intra pe o pagina a avizului nu poate fi 0"));
    if (!m.isEmpty()) return m;
    m = VerificaRanduri(in.NrRandFactura, QStringLiteral("Nr de randuri care intra pe o pagina a Facturii"),
                        QStringLiteral("Nr de randuri care intra pe o pagina a Facturii nu poate fi 0"));
    if (!m.isEmpty()) return m;
    m = VerificaRanduri(in.NrRandNLivrare, QStringLiteral("Nr. de randuri din Nota de Livrare"),
                        QStringLiteral("Nr. de randuri din Nota de Livrare nu poate fi 0"));
    if (!m.isEmpty()) return m;
    m = VerificaRanduri(in.NrRandFluturi, QStringLiteral("Nr. de randuri din Fluturasi"),
                        QStringLiteral("Nr. de randuri din Fluturasi nu poate fi 0"));
    if (!m.isEmpty()) return m;

    for (int i = 0; i < NrSloturiFont; ++i) {
        if (SlotAscuns(i)) continue;
        const int marime = in.Fonturi[size_t(i)].Marime;
        if (marime > 72) return QStringLiteral("Marimea caracterelor nu poate fi mai mare de 72");
        if (marime < 2) return QStringLiteral("Marimea caracterelor nu poate fi mai mica de 2");
    }

    m = VerificaUnRand(in.DenColoana4, QStringLiteral("Coloana 3"));
    if (!m.isEmpty()) return m;
    m = VerificaUnRand(in.DenColoana5, QStringLiteral("Coloana 4"));
    if (!m.isEmpty()) return m;

    // The row height is held in one byte as well.
    if (Numar(in.HeightRowRetur) > 255) return QStringLiteral("Inaltimea randului din Reture nu poate fi mai mare de 255");
    if (Intreg(in.HeightRowRetur) < 0) return QStringLiteral("Inaltimea randului din Reture nu poate fi mai mica de 0");
    return {};
}

QString Salveaza(const Intrari &in, const QString &fisierSetari)
{
    const QString mesaj = Verifica(in);
    if (!mesaj.isEmpty()) return mesaj;

    const LegaturaNoua leg = Legatura(in, nullptr);
    int lat[6];
    for (int i = 0; i < 6; ++i) lat[i] = int(Intreg(in.Latimi[size_t(i)]));
    const int nrAviz = int(Intreg(in.NrRandAviz));
    const int nrFactura = int(Intreg(in.NrRandFactura));
    const int nrNL = int(Intreg(in.NrRandNLivrare));
    const int nrFluturi = int(Intreg(in.NrRandFluturi));
    const int inaltime = int(Intreg(in.HeightRowRetur));
    const int furn = 1 + (in.ReturFurn == 1 ? 1 : 0);
    const int returPrecizat = in.ReturPrecizat ? 1 : 2;

    // Every key in the order OK takes them, into the file's bytes; then one write.
    QByteArray continut;
    {
        QFile f(fisierSetari);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return QStringLiteral("Fisierul de setari nu poate fi citit: ") + fisierSetari;
            continut = f.readAll();
        }
    }
    QString refuzata;
    auto scrie = [&continut, &refuzata](const char *sec, const QString &cheie, const QString &valoare) {
        if (!refuzata.isEmpty()) return;
        const std::optional<QByteArray> nou = Fisiere::ScrieIniIn(continut, QString::fromLatin1(sec), cheie, valoare);
        if (nou) continut = *nou;
        else refuzata = QString::fromLatin1(sec) + u'/' + cheie;
    };
    auto k = [](const char *s) { return QString::fromLatin1(s); };
    auto n = [](int v) { return QString::number(v); };
    auto unu = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    auto cuvant = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };

    scrie("Desfasurator", k("LatPret"), n(lat[0]));
    scrie("Desfasurator", k("LatDRetur"), n(lat[1]));
    scrie("Desfasurator", k("LatNrAct"), n(lat[2]));
    scrie("Desfasurator", k("LatPret2"), n(lat[3]));
    scrie("Desfasurator", k("LatDRetur2"), n(lat[4]));
    scrie("Desfasurator", k("LatNrAct2"), n(lat[5]));
    scrie("Desfasurator", k("RandMultiplu"), unu(in.RandMultiplu));
    scrie("Desfasurator", k("DenPunctDesfasurator"), unu(in.DenPunctDesfasurator));
    scrie("Generale", k("CaBDI"), leg.CaBDI);
    scrie("Generale", k("CaBDE"), leg.CaBDE);
    scrie("Generale", k("TipFirma"), n(leg.TipFirma));
    scrie("Aviz", k("NrRandAviz"), n(nrAviz));
    scrie("Factura", k("NrRandFactura"), n(nrFactura));
    scrie("Aviz", k("AvizPersonalizat"), cuvant(in.AvizPersonalizat));
    scrie("Generale", k("NirPersonalizat"), cuvant(in.NirPersonalizat));
    scrie("Factura", k("NrRandNLivrare"), n(nrNL));
    scrie("Factura", k("NrRandFluturi"), n(nrFluturi));
    for (int i = 0; i < NrSloturiFont; ++i) {
        const SlotFont &s = in.Fonturi[size_t(i)];
        const QString nr = QString::number(i);
        scrie("Fonturi", QStringLiteral("FontSize") + nr, n(s.Marime));
        scrie("Fonturi", QStringLiteral("FontName") + nr, s.Nume);
        scrie("Fonturi", QStringLiteral("FontB") + nr, s.B ? k("255") : k("0"));
        scrie("Fonturi", QStringLiteral("FontI") + nr, s.I ? k("255") : k("0"));
        scrie("Fonturi", QStringLiteral("FontU") + nr, s.U ? k("255") : k("0"));
    }
    scrie("Fonturi", k("DenColoana4"), in.DenColoana4);
    scrie("Fonturi", k("DenColoana5"), in.DenColoana5);
    scrie("Reture", k("Furn"), n(furn));
    scrie("Reture", k("ReturPrecizat"), n(returPrecizat));
    scrie("Reture", k("DenPunctRetur"), unu(in.DenPunctRetur));
    scrie("Reture", k("HeightRowRetur"), n(inaltime));
    scrie("Comanda", k("DenPunctComanda"), unu(in.DenPunctComanda));

    // The checks above refuse every typed line break; a value that still could not
    // be written as one line (a font name) stops the whole write.
    if (!refuzata.isEmpty())
        return QStringLiteral("Valoarea cheii %1 contine un sfarsit de rand si nu poate fi scrisa in fisierul %2")
            .arg(refuzata, fisierSetari);
    if (!Fisiere::ScrieOcteti(fisierSetari, continut))
        return QStringLiteral("Setarile nu au putut fi scrise in fisierul ") + fisierSetari;

    // The file holds the new values: the held settings take them too.
    using namespace Globale;
    LatPret = lat[0];
    LatDRetur = lat[1];
    LatNrAct = lat[2];
    LatPret2 = lat[3];
    LatDRetur2 = lat[4];
    LatNrAct2 = lat[5];
    RandMultiplu = in.RandMultiplu ? 1 : 0;
    DenPunctDesfasurator = in.DenPunctDesfasurator ? 1 : 0;
    TipFirma = leg.TipFirma;
    CaBDI = leg.CaBDI;
    CaBDE = leg.CaBDE;
    NrRandAviz = nrAviz;
    NrRandFactura = nrFactura;
    NrRandNLivrare = nrNL;
    NrRandFluturi = nrFluturi;
    AvizPersonalizat = in.AvizPersonalizat;
    NirPersonalizat = in.NirPersonalizat;
    for (int i = 0; i < NrSloturiFont; ++i) {
        const size_t s = size_t(i);
        const SlotFont &f = in.Fonturi[s];
        FontRaport.FontName[s] = f.Nume;
        FontRaport.FontSize[s] = f.Marime;
        FontRaport.FontB[s] = f.B ? 255 : 0;
        FontRaport.FontI[s] = f.I ? 255 : 0;
        FontRaport.FontU[s] = f.U ? 255 : 0;
    }
    DenColoana4 = in.DenColoana4;
    DenColoana5 = in.DenColoana5;
    Furn = furn;
    ReturPrecizat = returPrecizat;
    DenPunctRetur = in.DenPunctRetur ? 1 : 0;
    HeightRowRetur = inaltime;
    DenPunctComanda = in.DenPunctComanda ? 1 : 0;
    return {};
}

} // namespace Optiuni
