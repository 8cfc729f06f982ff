#pragma once
// The publication dialog's checks and save (frmAdPublicatii), on a plain description
// of what the clerk typed and chose: the publication row, its Preturi row and its
// commission templates (the default supplier, the clients of the grid, the further
// suppliers), all in one transaction. Nothing here shows a window but SumaTastata's
// refusal of a price that is no number, as every typed amount is told.
#include "foundation/ProtocolDialog.h"

#include <QVariant>
#include <array>
#include <vector>

// A template line as the dialog holds it: its owner and the two values it shows.
struct LinieCotePublicatie {
    qint64 Cheie = 0; // PunctID of a client, FurnizorID of a further supplier
    double Comision = 0;
    double CotaRetur = 0;
};

struct DatePublicatie {
    bool Adaugare = true;
    qint64 Cheie = 0;             // edit: the publication's key
    QString Denumire;             // as typed; stored without its outer blanks
    QVariant Tip;                 // the chosen kind (TipID); Null when none is chosen
    QVariant TipDesf;             // the chosen receipt type (TipDesfID); Null when none
    QVariant Furnizor;            // the chosen default supplier (FurnizorID); Null when none
    QString NumeFurnizor;         // the default supplier as its box shows it
    // The percent boxes' texts: VAT, sellers' commission, the default supplier's
    // commission and return quota.
    QString CotaTVA, ComisVanzatori, ComisionFurnizor, CotaFurnizor;
    std::array<bool, 7> Zile{};   // the weekday ticks, Sunday first
    std::array<QString, 7> Preturi; // the price boxes' texts; [1] also the single or
                                    // sale price, [2] the purchase price
    std::vector<LinieCotePublicatie> Clienti;   // the grid's clients, in its order
    std::vector<LinieCotePublicatie> Furnizori; // the further suppliers, in the list's order
};

enum class CampPublicatie {
    Niciunul, Denumire, Tip, Furnizor, TipDesf, CotaTVA, ComisVanzatori, ComisionFurnizor, CotaFurnizor, Pret,
    ComisionClient, CotaClient
};

struct VerificarePublicatie {
    QString Mesaj;      // the refusal to show (OK); empty with a field set: already told
    CampPublicatie Camp = CampPublicatie::Niciunul; // the field that takes the focus; Niciunul: may be saved
    // Pret: the price box; ComisionClient, CotaClient: the client's place in Clienti;
    // Furnizor: the further supplier's line that is also the default one.
    int Index = -1;
    // Every check passed but a client has no commission: the dialog asks "Exista
    // clienti fara comision. Corectati?" before it saves.
    bool ClientiFaraComision = false;
};

// The checks of OK, in order: name, kind, default supplier (not also a further one),
// receipt type, the four percents within 0..100, the prices the kind needs (each one
// that would be stored as 0 is missing), a name no other publication has (case
// ignored), the clients' commissions and quotas within 0..100.
VerificarePublicatie VerificaPublicatie(BazaDate &bd, const DatePublicatie &d);

// The save (after the checks): a new publication takes a new key (foundation/Chei.h;
// none left: the refusal Catalog::MesajCatalogPlin()); an edit writes the row
// `d.Cheie` (gone: DbEroare 3021). The templates: the default supplier first for an
// edit, after the clients for a new publication, then the further suppliers. The
// answer's Cheie is the publication's key; a database error comes back in Eroare,
// nothing written.
ProtocolDialog::Salvare SalveazaPublicatie(BazaDate &bd, const DatePublicatie &d);
