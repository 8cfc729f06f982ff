#include "returns/ReturGrid.h"

#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

void ArataMesajeRetur(const std::vector<MesajRetur> &mesaje)
{
    for (const MesajRetur &m : mesaje) MsgBox(m.Text, m.Butoane);
}

namespace CerereRetur {

bool IncarcaRanduriCreare(BazaDate &bd, Grid &grid, const QDate &data)
{
    const std::vector<Candidat> candidati = Candidati(bd, data);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    int nr = 0;
    for (const Candidat &c : candidati) grid.AdaugaRand(c.TextRand(++nr));
    return candidati.empty();
}

bool VerificaDateRetur(int mod, const QString &denumire, const Grid &grid, const std::function<void()> &laDenumire)
{
    if (denumire.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Introduceti denumirea returului (poate fi data)"), Mesaj::OK);
        if (laDenumire) laDenumire();
        return false;
    }
    const int ultimul = grid.Randuri() - 1;
    const int bifa = grid.Coloane() - 1;
    bool cuDate = false;
    for (int r = PrimulRandDate; r <= ultimul && !cuDate; ++r) cuDate = grid.Valoare(r, Coloana::Cheie) != 0;
    if (!cuDate) {
        MsgBox(QStringLiteral("Nu exista date pentru salvare"), Mesaj::OK);
        return false;
    }
    if (mod == 1) {
        bool bifat = false;
        for (int r = PrimulRandDate; r <= ultimul && !bifat; ++r) bifat = grid.Valoare(r, bifa) != 0;
        if (!bifat) {
            MsgBox(QStringLiteral("Nu ati bifat nimic"), Mesaj::OK);
            return false;
        }
    } else if (mod == 3) {
        bool debifat = false;
        for (int r = PrimulRandDate; r <= ultimul && !debifat; ++r) debifat = grid.Valoare(r, bifa) == 0;
        if (!debifat) {
            MsgBox(QStringLiteral("Nu ati debifat nimic, deci nu sunt date pentru salvare"), Mesaj::OK);
            return false;
        }
    }
    return true;
}

bool SalveazaCerereRetur(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &data,
                         const std::function<void()> &laDenumire)
{
    if (!VerificaDateRetur(1, denumire, grid, laDenumire)) return false;
    std::vector<RandCerere> randuri;
    for (int r = PrimulRandDate; r < grid.Randuri(); ++r) {
        RandCerere rand;
        rand.Rand = r;
        rand.PublicatieID = qint32(grid.ValoareIntreaga(r, Coloana::Cheie));
        rand.Numar = grid.Text(r, Coloana::Numar);
        rand.Bifat = grid.Text(r, Coloana::Bifa) == QStringLiteral("1");
        randuri.push_back(std::move(rand));
    }
    const RezultatRetur rez = SalveazaCerere(bd, data, denumire, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace CerereRetur

namespace CorectareRetur {

bool IncarcaRanduriCorectare(BazaDate &bd, Grid &grid, const QDate &dataCerere)
{
    const QStringList randuri = RanduriCorectare(bd, dataCerere);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    for (const QString &r : randuri) grid.AdaugaRand(r);
    return randuri.isEmpty();
}

bool SaveData3(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &dataCerere,
               const std::function<void()> &laDenumire)
{
    if (!CerereRetur::VerificaDateRetur(3, denumire, grid, laDenumire)) return false;
    const int bifa = grid.Coloane() - 1;
    std::vector<RandCorectat> randuri;
    for (int r = CerereRetur::PrimulRandDate; r < grid.Randuri(); ++r)
        randuri.push_back({qint32(grid.ValoareIntreaga(r, CerereRetur::Coloana::Cheie)),
                           grid.Text(r, CerereRetur::Coloana::Publicatie), grid.Text(r, CerereRetur::Coloana::Numar),
                           grid.Valoare(r, bifa) != 0});
    const RezultatRetur rez = SalveazaCorectare(bd, dataCerere, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace CorectareRetur

namespace OperareRetur {

bool IncarcaRanduriOperare(BazaDate &bd, Grid &grid, qint32 punctID, const QDate &dataCerere)
{
    const std::vector<LinieOperare> linii = LiniiPunct(bd, punctID, dataCerere);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    int nr = 0;
    qint64 cantitate = 0;
    Currency valoare;
    for (const LinieOperare &l : linii) {
        const int r = grid.AdaugaRand(l.TextRand(++nr));
        grid.SetTag(r, Coloana::Cheie, QString::number(l.ReturID));
        grid.SetTag(r, Coloana::Intrate, QString::number(l.Limita()));
        if (l.Minim > 0) grid.SetTag(r, Coloana::Retur, QString::number(l.Minim));
        // A line on an invoiced return document keeps its copies.
        if (l.Facturata) grid.BlocheazaCelula(r, Coloana::Retur);
        if (l.Pret) grid.SetTag(r, Coloana::Pret, TextSumaSimpla(*l.Pret));
        cantitate += l.CantitateRetur;
        valoare += l.ValoareNeRotunjita();
    }
    const QChar tab = QLatin1Char('\t');
    grid.AdaugaRand(QString(tab) + tab + QStringLiteral("TOTAL") + tab + tab + tab +
                    (linii.empty() ? QString() : QString::number(cantitate)) + tab + tab + FormatSuma(valoare) + tab + tab);
    return linii.empty();
}

bool SalveazaReturPunct(BazaDate &bd, const Grid &grid, bool tipActAles, const QDate &dataCerere,
                        const std::function<void()> &laTipAct)
{
    if (!tipActAles) {
        MsgBox(QStringLiteral("Selectati un tip de act!"), Mesaj::OK);
        if (laTipAct) laTipAct();
        return false;
    }
    std::vector<RandOperat> randuri;
    for (int r = CerereRetur::PrimulRandDate; r < grid.Randuri(); ++r)
        randuri.push_back({grid.ValoareIntreaga(r, Coloana::Cheie), grid.Tag(r, Coloana::Cheie).trimmed().toLongLong(),
                           grid.ValoareIntreaga(r, Coloana::Retur), grid.Text(r, Coloana::Publicatie),
                           grid.Text(r, Coloana::Numar)});
    const RezultatRetur rez = SalveazaOperare(bd, dataCerere, randuri);
    ArataMesajeRetur(rez.Mesaje);
    return rez.Salvat;
}

} // namespace OperareRetur
