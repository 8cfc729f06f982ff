#include "mainwindow/LegareFerestre.h"

#include "distribution/frmComandFurn.h"
#include "distribution/frmComenzi.h"
#include "distribution/frmDesfasurator.h"
#include "distribution/frmTransferData.h"
#include "documents/frmAvize3.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmListaFacturiCl.h"
#include "returns/frmFacturiRetur.h"
#include "returns/frmListaFacturiRetur.h"
#include "documents/frmListaActe.h"
#include "documents/frmPrintFact.h"
#include "finance/frmFisa.h"
#include "finance/frmIncasari.h"
#include "finance/frmInventar.h"
#include "finance/frmRapoarte.h"
#include "finance/frmRapoarte2.h"
#include "finance/frmTotal.h"
#include "foundation/FereastraPrincipala.h"
#include "mainwindow/frmArhivare.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmOptiuni.h"
#include "partners/frmFurnizori.h"
#include "partners/frmPLucru.h"
#include "partners/frmIntocmit.h"
#include "partners/frmSoferi.h"
#include "partners/frmVanzator.h"
#include "partners/frmTrasee.h"
#include "platform/Dialoguri.h"
#include "platform/Masuri.h"
#include "publications/frmCorectNr.h"
#include "publications/frmDefComis.h"
#include "publications/frmPublic.h"
#include "publications/frmPublicatii.h"
#include "receiving/frmAnteReceptie.h"
#include "receiving/frmNIR.h"
#include "returns/frmAvizeRetur.h"

#include <QMdiSubWindow>
#include "returns/frmRetur.h"
#include "returns/frmTransfer.h"

// One line per window, added by the subsystem that builds it; each registration
// enables every menu command and panel button that opens the window. The main
// window has already set its own members (Creare, DataDeTransmis) when an opener
// runs; `p` is the command's parameter (TipForm of frmNIR and frmAvizeRetur, Tip of
// frmListaActe, else 0). For example:
//
//   RegistruFerestre::Inregistreaza(QStringLiteral("frmTrasee"), [](FereastraPrincipala &f, int) {
//       frmTrasee w(f.Widget());
//       Dlg().ArataModal(w);
//   });
//   RegistruFerestre::Inregistreaza(QStringLiteral("frmRetur"), [](FereastraPrincipala &f, int) {
//       f.ArataCopil(QStringLiteral("frmRetur"), [] { return new frmRetur; });
//   });
//   RegistruFerestre::Inregistreaza(QStringLiteral("frmNIR"), [](FereastraPrincipala &f, int p) {
//       frmNIR w(f.Widget());           // a new window for each command
//       w.TipForm = quint8(p);
//       w.DataLucru = QDate::currentDate();
//       Dlg().ArataModal(w);
//   });
//
// Windows and their commands: frmFurnizori, frmPublic, frmTrasee, frmSoferi,
// frmIntocmit, frmVanzator, frmPLucru, frmCorectNr (modeless, owned by f.Widget()),
// frmDefComis, frmPublicatii, frmOptiuni, frmArhivare, frmAnteReceptie (child),
// frmDesfasurator (child), frmTransferData, frmNIR, frmListaActe, frmComandFurn
// (child), frmComenzi (child), frmAvize3 (its f = the main window), frmFacturiCl,
// frmListaFacturiCl, frmIncasari, frmFisa, frmTotal (children), frmRetur (child; one
// entry per returns command, each opening the one window: frmRetur "Creare Retur...",
// frmReturOperare, frmReturGenerare, frmReturVizualizare),
// frmAvizeRetur (its f = the main window), frmFacturiRetur, frmListaFacturiRetur,
// frmTransfer, frmInventar, frmRapoarte2, frmRapoarte (children), frmInfo.
// Registering again replaces each opener with itself, so every main window (and
// every test) may call this.
void DeschideRetur(FereastraPrincipala &f)
{
    f.ArataCopil(QStringLiteral("frmRetur"), [&f] {
        auto *w = new frmRetur;
        w->Principala = &f;
        w->Incarca();
        return w;
    });
}

void InregistreazaFerestrele()
{

    RegistruFerestre::Inregistreaza(QStringLiteral("frmOptiuni"), [](FereastraPrincipala &f, int) {
        frmOptiuni w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmInfo"), [](FereastraPrincipala &f, int) {
        frmInfo w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmArhivare"), [](FereastraPrincipala &f, int) {
        frmArhivare w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTrasee"), [](FereastraPrincipala &f, int) {
        frmTrasee w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmFurnizori"), [](FereastraPrincipala &f, int) {
        frmFurnizori w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmPLucru"), [](FereastraPrincipala &f, int) {
        frmPLucru w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmSoferi"), [](FereastraPrincipala &f, int) {
        frmSoferi w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmIntocmit"), [](FereastraPrincipala &f, int) {
        frmIntocmit w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmVanzator"), [](FereastraPrincipala &f, int) {
        frmVanzator w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmPublic"), [](FereastraPrincipala &f, int) {
        frmPublic w(f.Widget());
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDefComis"), [](FereastraPrincipala &f, int) {
        frmDefComis w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmPublicatii"), [](FereastraPrincipala &f, int) {
        frmPublicatii w(f.Widget());
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmCorectNr"), [](FereastraPrincipala &f, int) {
        frmCorectNr::Arata(f.Widget());
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmNIR"), [](FereastraPrincipala &f, int p) {
        frmNIR w(f.Widget()); // a new window for each command
        w.TipForm = quint8(p);
        w.DataLucru = QDate::currentDate();
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmListaActe"), [](FereastraPrincipala &f, int p) {
        frmListaActe w(f.Widget()); // a new window for each command; p is its Tip
        w.Tip = quint8(p);
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAnteReceptie"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmAnteReceptie"), [&f] {
            auto *w = new frmAnteReceptie;
            w->Principala = &f;
            w->Incarca();
            return w;
        });
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmComenzi"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmComenzi"), [] {
            auto *w = new frmComenzi;
            w->Incarca();
            return w;
        });
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmComandFurn"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmComandFurn"), [&f] {
            auto *w = new frmComandFurn;
            w->Principala = &f;
            w->Incarca();
            return w;
        });
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDesfasurator"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmDesfasurator"), [&f]() -> QWidget * {
            auto *w = new frmDesfasurator;
            w->Principala = &f;
            if (w->Incarca()) return w;
            delete w; // a sheet that could not be opened is not shown half-built
            return nullptr;
        });
    });
    // The hidden "Transfer intre 2 date...": a maintenance tool, a new dialog each time.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTransferData"), [](FereastraPrincipala &f, int) {
        frmTransferData w(f.Widget());
        Dlg().ArataModal(w);
    });
    // "Avize..." opens on the main window's DataDeTransmis (today); the sheet's
    // "Afisare Avize" passes its own date as the parameter, a Julian day number
    // (QDate::toJulianDay), or calls frmAvize3::Arata(parent, date) itself.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAvize3"), [](FereastraPrincipala &f, int p) {
        frmAvize3::Arata(f.Widget(), p > 0 ? QDate::fromJulianDay(p) : f.DataDeTransmis);
    });
    // The day's HTML delivery note or invoice: opened by the sheet's "Afisare Avize"
    // after the text notes (when acte/factura.html exists beside the program), with
    // the sheet's date as a Julian day number; no menu opens it.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmPrintFact"), [](FereastraPrincipala &f, int p) {
        frmPrintFact::Arata(f.Widget(), p > 0 ? QDate::fromJulianDay(p) : f.DataDeTransmis);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmRapoarte2"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmRapoarte2"), [] {
            auto *w = new frmRapoarte2;
            w->Incarca();
            return w;
        });
    });
    // The query window opens at its designed size, not maximized.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmRapoarte"), [](FereastraPrincipala &f, int) {
        const bool eraDeschisa = f.Copil(QStringLiteral("frmRapoarte")) != nullptr;
        QWidget *w = f.ArataCopil(QStringLiteral("frmRapoarte"), [] { return new frmRapoarte; });
        if (!w || eraDeschisa) return;
        const QSize marime(TwipsLaPixeli(frmRapoarte::LatimeTwips), TwipsLaPixeli(frmRapoarte::InaltimeTwips));
        if (auto *s = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            s->showNormal();
            s->resize(marime + (s->size() - w->size()));
            s->move(0, 0);
        } else {
            w->resize(marime);
        }
    });
    // "Incasari zilnice..." (Creare 1) and "Plati zilnice..." (Creare 2): one window;
    // when it is open, either command only brings it forward in its own mode.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmIncasari"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmIncasari"), [&f] {
            auto *w = new frmIncasari;
            w->Principala = &f;
            w->Incarca();
            return w;
        });
    });
    // "Genereaza Inventar...": the count list, built for the first point on opening.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmInventar"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmInventar"), [] {
            auto *w = new frmInventar;
            w->Incarca();
            return w;
        });
    });
    // Client invoices: "Generare facturi..." and "Facturi Clienti...", each a new modal window.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmFacturiCl"), [](FereastraPrincipala &f, int) {
        frmFacturiCl w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmListaFacturiCl"), [](FereastraPrincipala &f, int) {
        frmListaFacturiCl w(f.Widget());
        Dlg().ArataModal(w);
    });
    // "Facturi/Avize de retur..." (TipForm 2) and "Formular de retur - matricial..."
    // (TipForm 3): the main window has set DataDeTransmis to today.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAvizeRetur"), [](FereastraPrincipala &f, int p) {
        frmAvizeRetur::Arata(f.Widget(), f.DataDeTransmis, quint8(p));
    });
    // "Raport de gestiune lunara..." (Creare 1) and "Fisa Furnizori..." (Creare 2): one
    // sheet window; the five summary commands (Creare 1 to 5): one summaries window.
    // When open, any of their commands only brings the window forward as it is.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmFisa"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmFisa"), [&f] {
            auto *w = new frmFisa;
            w->Principala = &f;
            w->Incarca();
            return w;
        });
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTotal"), [](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmTotal"), [&f] {
            auto *w = new frmTotal;
            w->Principala = &f;
            w->Incarca();
            return w;
        });
    });
    // The returns window, one for every returns command; each command's entry is
    // registered with its mode (the command has already set Creare).
    for (const QString &intrare : {QStringLiteral("frmRetur"), QStringLiteral("frmReturOperare"),
                                   QStringLiteral("frmReturGenerare"), QStringLiteral("frmReturVizualizare")})
        RegistruFerestre::Inregistreaza(intrare, [](FereastraPrincipala &f, int) { DeschideRetur(f); });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmTransfer"), [](FereastraPrincipala &f, int) {
        frmTransfer w(f.Widget());
        Dlg().ArataModal(w);
    });
    // Return invoices: "Generare Facturi..." and "Lista Facturi" under "&Retur", each a new modal window.
    RegistruFerestre::Inregistreaza(QStringLiteral("frmFacturiRetur"), [](FereastraPrincipala &f, int) {
        frmFacturiRetur w(f.Widget());
        Dlg().ArataModal(w);
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmListaFacturiRetur"), [](FereastraPrincipala &f, int) {
        frmListaFacturiRetur w(f.Widget());
        Dlg().ArataModal(w);
    });
}
