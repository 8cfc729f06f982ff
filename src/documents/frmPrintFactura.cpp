/*
 * Fills, shows and prints the page of one saved invoice in a modal window. Arata sets the invoice
 * and its rows before showing the window; the first showEvent then calls AfiseazaFactura, which
 * reads the template, has FacturaSalvata fill it, writes the result and loads that file in the
 * browser. The written text also stays in m_pagina and cmdPrint_Click prints from there, so an
 * invoice that could not be built leaves nothing to print. The paper chosen is shared by later
 * windows of the run.
 */
#include "documents/frmPrintFactura.h"

#include "documents/FereastraMesaje.h"
#include "documents/TiparireHtml.h"
#include "documents/frmPrintFact.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "platform/OrdineTab.h"
#include "platform/Dialoguri.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "platform/Tiparire.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
AsezarePagina g_pagina; // the paper chosen, kept for the run

// Rebuilds the error with this window's name as its source, whatever source it arrived with;
// number and description stay as they were.
void ArataEroarePrintFactura(const DbEroare &e)
{
    MsgBox(DbEroare(e.Numar, e.Descriere, QStringLiteral("frmPrintFactura")).TextCuSursa(), Mesaj::OK);
}
} // namespace

frmPrintFactura::frmPrintFactura(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrintFactura"));
    setWindowTitle(QStringLiteral("Aviz / Factura"));
    setModal(true);
    resize(1000, 640);

    auto bara = [&](const QString &nume) {
        auto *w = new QWidget(this);
        w->setObjectName(nume);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(231, 254, 186));
        w->setPalette(p);
        return w;
    };
    picSus = bara(QStringLiteral("picSus"));
    picJos = bara(QStringLiteral("picJos"));
    auto buton = [](QWidget *p, const QString &text, const QString &nume) {
        auto *b = new QPushButton(text, p);
        b->setObjectName(nume);
        b->setAutoDefault(true);
        return b;
    };
    cmdPrint = buton(picSus, QStringLiteral("Tiparire"), QStringLiteral("cmdPrint"));
    cmdPageSetup = buton(picSus, QStringLiteral("Setare pagina"), QStringLiteral("cmdPageSetup"));
    txtNrCopii = new QLineEdit(QStringLiteral("2"), picSus);
    txtNrCopii->setObjectName(QStringLiteral("txtNrCopii"));
    txtNrCopii->setMaximumWidth(50);
    txtNrCopii->setMaxLength(3);
    cmdExit = buton(picSus, QStringLiteral("Iesire"), QStringLiteral("cmdExit"));

    auto *sus = new QHBoxLayout(picSus);
    sus->addWidget(cmdPrint);
    sus->addWidget(cmdPageSetup);
    sus->addSpacing(12);
    sus->addWidget(new QLabel(QStringLiteral("Nr copii:"), picSus));
    sus->addWidget(txtNrCopii);
    sus->addSpacing(12);
    sus->addWidget(cmdExit);
    sus->addStretch(1);

    web = new QTextBrowser(this);
    web->setObjectName(QStringLiteral("web"));
    web->setOpenLinks(false);
    web->setOpenExternalLinks(false);
    web->setTabChangesFocus(true);

    OrdineTab({cmdPrint, cmdPageSetup, txtNrCopii, cmdExit, web});
    // Enter (in the copies box, say) prints: "Tiparire" is the default button.
    cmdPrint->setDefault(true);
    // A call through a pointer to a virtual member is still dispatched, so a derived class's
    // cmdPrint_Click runs on the click.
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintFactura::cmdPrint_Click);
    connect(cmdPageSetup, &QPushButton::clicked, this, &frmPrintFactura::cmdPageSetup_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    Aseaza();
}

void frmPrintFactura::Arata(QWidget *parent, qint64 facturaID, const FacturaSalvata::Randuri &randuri)
{
    frmPrintFactura w(parent);
    w.FacturaID = facturaID;
    w.f = parent;
    w.Randuri = randuri;
    w.setWindowState(Qt::WindowMaximized);
    Dlg().ArataModal(w);
}

void frmPrintFactura::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events can come again, as when the window is restored after being minimized; the flag
    // keeps the invoice from being filled and written twice.
    if (!m_incarcat) {
        m_incarcat = true;
        AfiseazaFactura();
    }
}

void frmPrintFactura::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aseaza();
}

void frmPrintFactura::Aseaza()
{
    if (windowState() & Qt::WindowMinimized) return;
    // picSus takes 1110 twips (74 pixels at 15 twips a pixel), or more when its buttons need it,
    // and picJos 615 (41 pixels), so in a window 640 high picJos starts at 599. The maxima keep
    // picJos from climbing over picSus, and web from a negative size, in a very small window.
    const int hs = std::max(picSus->sizeHint().height(), TwipsLaPixeli(1110));
    const int hj = TwipsLaPixeli(615);
    picSus->setGeometry(0, 0, width(), hs);
    picJos->setGeometry(0, std::max(hs, height() - hj), width(), hj);
    const int m = TwipsLaPixeli(50);
    web->setGeometry(m, hs + m, std::max(0, width() - 2 * m), std::max(0, height() - hs - hj - 2 * m));
}

void frmPrintFactura::AfiseazaFactura()
{
    // Set here too, so that a page filled by a direct call before the window is shown is not
    // filled again by showEvent.
    m_incarcat = true;
    const QString cale = frmPrintFact::Sablon(2);
    QString text;
    if (!Fisiere::Exista(cale) || !Fisiere::CitesteText(cale, text)) {
        MsgBox(QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!"), Mesaj::OK,
               QStringLiteral("Facturare"));
        return;
    }
    try {
        // A false result leaves without a further message here, while a DbEroare is shown; either
        // way m_pagina, the browser and the file on disk stay as they were.
        if (!FacturaSalvata::CompleteazaFactura(BazaDate::Curenta(), text, FacturaID,
                                                Cai::DosarProgram() + QStringLiteral("/acte/Factura.html"), SpunePrinDialog, nullptr,
                                                Randuri, Forma))
            return;
    } catch (const DbEroare &e) {
        ArataEroarePrintFactura(e);
        return;
    }
    const QString pagina = frmPrintFact::FisierPagina(2);
    if (!Fisiere::ScrieText(pagina, text)) {
        ArataEroarePrintFactura(DbEroare(75, QStringLiteral("Fisierul ") + pagina + QStringLiteral(" nu a putut fi scris.")));
        return;
    }
    // Kept only once the file is written. frmPrintFact writes its invoices to the same path, and a
    // later one there does not change the text held here.
    m_pagina = text;
    web->clearHistory();
    // QTextBrowser does not reload a source equal to its current one; emptying it first makes a
    // second fill read the rewritten file.
    web->setSource(QUrl());
    web->setSearchPaths({QFileInfo(pagina).absolutePath()});
    web->setSource(QUrl::fromLocalFile(pagina));
}

bool frmPrintFactura::SablonGasit()
{
    if (Fisiere::Exista(frmPrintFact::Sablon(2))) return true;
    MsgBox(QStringLiteral("Fisierul factura.html nu a fost gasit in ") +
               QDir::toNativeSeparators(Cai::DosarProgram() + QStringLiteral("/acte")) + QStringLiteral("\r\nSunati la ") +
               Globale::TelefonSuport + u'!',
           Mesaj::OK, QStringLiteral("Facturare"));
    return false;
}

int frmPrintFactura::NrCopii(const QString &text)
{
    const double n = ValoareNumerica(text);
    // Negated so that a NaN counts as no copies too. 0.5 gives 0, 3.9 gives 3 and 1200 gives 999;
    // the cap is applied while the number is still a double, so a huge one cannot overflow the
    // int.
    if (!(n >= 1)) return 0;
    return int(std::min(999.0, std::floor(n)));
}

void frmPrintFactura::cmdPrint_Click()
{
    if (txtNrCopii->text().isEmpty()) {
        MsgBox(MesajCopii, Mesaj::OK);
        txtNrCopii->setFocus();
        return;
    }
    const int copii = NrCopii(txtNrCopii->text());
    // Text that asks for no whole copy, such as "0", ends here without a message, as does a page
    // that was not built; MesajCopii is for the empty box.
    if (copii == 0 || m_pagina.isEmpty()) return;
    if (!TiparesteHtml(m_pagina, frmPrintFact::FisierPagina(2), windowTitle(), g_pagina, copii))
        ArataEroarePrintFactura(DbEroare(482, QStringLiteral("Pagina nu a putut fi tiparita.")));
}

void frmPrintFactura::cmdPageSetup_Click()
{
    Tiparitor().AlegePagina(g_pagina.Hartie, g_pagina.Orientare, g_pagina.MarginiMm);
}
