#include "foundation/Pornire.h"

#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "foundation/frmParola.h"
#include "platform/Dialoguri.h"

#include <memory>

namespace {
std::unique_ptr<BazaDate> g_bazaDate;
}

void IncarcaNumeLuna()
{
    Globale::NumeLuna = {QStringLiteral("Ianuarie"), QStringLiteral("Februarie"), QStringLiteral("Martie"),
                         QStringLiteral("Aprilie"), QStringLiteral("Mai"), QStringLiteral("Iunie"),
                         QStringLiteral("Iulie"), QStringLiteral("August"), QStringLiteral("Septembrie"),
                         QStringLiteral("Octombrie"), QStringLiteral("Noiembrie"), QStringLiteral("Decembrie")};
}

void IncarcaNumeZi()
{
    Globale::NumeZi = {QStringLiteral("Duminica"), QStringLiteral("Luni"), QStringLiteral("Marti"),
                       QStringLiteral("Miercuri"), QStringLiteral("Joi"), QStringLiteral("Vineri"),
                       QStringLiteral("Sambata")};
    Globale::NumeZiScurt = {QStringLiteral("du"), QStringLiteral("lu"), QStringLiteral("ma"), QStringLiteral("mi"),
                            QStringLiteral("jo"), QStringLiteral("vi"), QStringLiteral("sa")};
}

void InchideBazaDate()
{
    BazaDate::SetCurenta(nullptr);
    g_bazaDate.reset();
}

bool PornireProgram(const std::function<void()> &aratareFereastraPrincipala)
{
    using namespace Globale;
    NumeBD = QStringLiteral("Zarn2000.db");
    const QString setari = Cai::FisierSetari();

    if (Fisiere::FisierLipsa(setari) != 0) {
        CaleBD.clear();
    } else {
        CaleBD = Fisiere::CitesteIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD"));
        // An empty folder means the root folder, as it always has.
        if (Fisiere::FisierLipsa(Cai::Rezolva(CaleBD, NumeBD)) != 0) {
            MsgBox(QStringLiteral("Baza de date ") + NumeBD + QStringLiteral(" nu a fost gasita in locatia ") + CaleBD, Mesaj::OK);
            return false;
        }
    }

    if (CaleBD.isEmpty()) {
        const QString ales = Dlg().AlegeDosar(QStringLiteral("Alegeti dosarul bazei de date"));
        if (ales.isEmpty()) return false;
        CaleBD = ales;
        Fisiere::ScrieIni(setari, QStringLiteral("Generale"), QStringLiteral("CaleBD"), CaleBD);
    }

    try {
        g_bazaDate = BazaDate::Deschide(Cai::Rezolva(CaleBD, NumeBD));
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Baza de date ") + Cai::Rezolva(CaleBD, NumeBD) + QStringLiteral(" nu a putut fi deschisa.\n") +
                   QStringLiteral("Eroare ") + QString::number(e.Numar) + QStringLiteral(": ") + e.Descriere,
               Mesaj::Critical);
        return false;
    }
    BazaDate::SetCurenta(g_bazaDate.get());

    CitesteSetari(setari);

    if (!Pasword.isEmpty()) {
        frmParola parola(FereastraParinte());
        Dlg().ArataModal(parola);
        if (!parola.OK) {
            InchideBazaDate();
            return false;
        }
    }

    IncarcaNumeLuna();
    IncarcaNumeZi();

    if (!ActualizeazaStructuraBD()) {
        InchideBazaDate();
        return false;
    }

    if (aratareFereastraPrincipala) aratareFereastraPrincipala();
    return true;
}
