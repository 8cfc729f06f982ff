/*
 * Turns a grid cell or row into the plain structures that the commission and standing-order rules
 * take, calls the rule, then shows its message or puts its figures back on the grid. Most wrappers
 * share their name with the rule they call, and the Grid argument is what selects the overload.
 * Grid rows 1 and 2 supply the key and name of the point in each point column.
 */
#include "distribution/CeluleFoaieGrid.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/frmComision.h"

namespace Desfasurator {

namespace {

bool RandDate(const Grid &g, int r) { return r >= TopCell && r < g.Randuri(); }
// The last RightCell + 1 columns are not points: with 20 columns and a RightCell of 3, the last
// point column is 15 and columns 16 to 19 stay out.
int UltimaColoanaPunct(const Grid &g) { return g.Coloane() - RightCell - 2; }

} // namespace

// A row outside the data leaves the publication 0. The point is read for any column inside the
// grid, so ColoanaPunct must be consulted to know whether it is a real point column.
CelulaComision CelulaComisionDinGrid(const Grid &g, int r, int c)
{
    CelulaComision k;
    const bool rand = RandDate(g, r);
    k.Publicatie = rand ? g.ValoareIntreaga(r, ColPublicatieID) : 0;
    k.DenPublicatie = rand ? g.Text(r, ColPublicatie) : QString();
    k.ColoanaPunct = c >= LeftCell && c <= UltimaColoanaPunct(g);
    if (c >= 0 && c < g.Coloane()) {
        k.Punct = g.Text(1, c).trimmed().toLongLong();
        k.DenPunct = g.Text(2, c);
    }
    return k;
}

RandTransfer RandTransferDinGrid(const Grid &g, int r)
{
    RandTransfer rand;
    if (!RandDate(g, r) || g.Text(r, ColPublicatieID).trimmed().isEmpty()) return rand;
    rand.Publicatie = g.ValoareIntreaga(r, ColPublicatieID);
    for (int c = LeftCell; c <= UltimaColoanaPunct(g); ++c) {
        // Both lists grow together, so index i stands for column LeftCell + i; the write-back in
        // TransferComanda counts on the same order.
        rand.Puncte.push_back(g.Text(1, c).trimmed().toLongLong());
        rand.Cantitati.push_back(g.ValoareIntreaga(r, c));
    }
    return rand;
}

std::optional<TexteComision> AfiseazaComision(BazaDate &bd, const Grid &g, int r, int c)
{
    const AfisareComision a = AfiseazaComision(bd, CelulaComisionDinGrid(g, r, c));
    if (!a.Mesaj.isEmpty()) MsgBox(a.Mesaj, Mesaj::OK);
    return a.Texte;
}

bool VerificaComision(BazaDate &bd, const Grid &g, int r, int c, bool &ok, QWidget *parinte)
{
    const CelulaComision k = CelulaComisionDinGrid(g, r, c);
    const VerificareComision v = VerificaComision(bd, k);
    if (!v.Mesaj.isEmpty()) MsgBox(v.Mesaj, Mesaj::OK);
    // Without a request for a template no prompt opens and `ok` keeps the caller's value.
    if (!v.CereSablon) return v.Permisa;
    ApelantComision apelant;
    ok = frmComision::Cere(apelant, 1, qint16(k.Punct), qint16(k.Publicatie), k.DenPunct,
                           frmComision::TextPublicatie(bd, k.Publicatie), parinte);
    return ok;
}

bool SalveazaComision(BazaDate &bd, const Grid &g, int r, int c, int caseta, const QString &text)
{
    const SalvareComision s = SalveazaComision(bd, CelulaComisionDinGrid(g, r, c), caseta, text);
    if (!s.Refuz.isEmpty()) MsgBox(s.Refuz, Mesaj::OK);
    return s.Salvat;
}

void TransferComanda(BazaDate &bd, Grid &g, int r, const QDate &data, Transfer mod)
{
    const RezultatTransfer rez = TransferComanda(bd, RandTransferDinGrid(g, r), data, mod);
    if (!rez.Refuz.isEmpty()) {
        MsgBox(rez.Refuz, Mesaj::OK);
        return;
    }
    // An empty optional leaves its cell as it was, while a quantity of 0 is written.
    for (size_t i = 0; i < rez.Cantitati.size(); ++i)
        if (rez.Cantitati[i]) g.SetText(r, LeftCell + int(i), QString::number(*rez.Cantitati[i]));
    if (rez.Suma) g.SetText(r, ColTotalComenzi(g.Coloane()), QString::number(*rez.Suma));
}

bool PeFoaie(const Grid &g, qint32 publicatieId, qint32 nr, const QString &nr2)
{
    for (int r = TopCell; r < g.Randuri(); ++r) {
        const QString text = g.Text(r, ColNr);
        QString al2 = ExtrageNr2(text, QStringLiteral("/"));
        if (al2.isNull()) al2 = QStringLiteral("");
        if (g.ValoareIntreaga(r, ColPublicatieID) == publicatieId && ExtrageNr(text, QStringLiteral("/")) == nr && al2 == nr2) return true;
    }
    return false;
}

void ArataMesajeIncarcare(const QStringList &mesaje)
{
    for (const QString &m : mesaje) MsgBox(m, Mesaj::OK);
}

} // namespace Desfasurator
