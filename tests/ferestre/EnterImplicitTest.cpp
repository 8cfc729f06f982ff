// Enter in a dialog presses its default button, from every field that does not use
// Enter itself, and the focus stays where it was: the text documents, the slips and
// notes, the transfers, the report windows, the seller assignment, the issue-number
// correction, the document list and the goods-received note. Each window is opened
// through the main window's command (or the window that opens it) and the key comes
// through the platform's window, as a person's does.
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/Tiparire.h"
#include "publications/frmCorectNr.h"
#include "support/FixturaFerestre.h"
#include "ZiarPrimit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiEnter(2026, 3, 5);

class EnterImplicit : public FixturaFerestre {
protected:
    EnterImplicit()
    {
        // Issue 125 of Ziar received from Distrib, on no goods-received note yet.
        ScrieZiarPrimit(t, kZiEnter, 50);
        for (const char *sql : {
                 "INSERT INTO Preturi (PublicatieID, Pret) VALUES (1, 2.5)",
                 "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                 "VALUES (1, 'P1', 'Punct Unu', 1, 1, 1)",
                 "INSERT INTO Vanzatori (VanzID, Nume, Inactiv) VALUES (1, 'Ana', 0)",
             })
            Executa(sql);
        ContextZiarPrimit(f, 1, kZiEnter);
        f.Traseu = 1;
    }

    TiparireInregistrata tip;
};

// A field and the button Enter there presses (none: nothing is pressed).
struct EnterApasat {
    const char *camp;
    const char *buton;
};

template <typename T>
T *Copil(QWidget &w, const char *nume)
{
    return w.findChild<T *>(QString::fromLatin1(nume));
}

// In the window `w`, Enter in each field presses its button once, whose own command is
// held back for the count, and the focus stays in the field.
void VerificaEnter(QWidget &w, const std::vector<EnterApasat> &campuri)
{
    w.window()->show();
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    std::map<QAbstractButton *, int> apasari;
    for (const EnterApasat &c : campuri) {
        if (!c.buton) continue;
        auto *b = Copil<QAbstractButton>(w, c.buton);
        ASSERT_NE(b, nullptr) << c.buton;
        if (apasari.count(b)) continue;
        apasari[b] = 0;
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, &w, [&apasari, b] { ++apasari[b]; });
    }
    for (const EnterApasat &c : campuri) {
        SCOPED_TRACE(c.camp);
        auto *camp = Copil<QWidget>(w, c.camp);
        ASSERT_NE(camp, nullptr);
        ASSERT_TRUE(camp->isVisible());
        camp->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == camp || camp->isAncestorOf(focus));
        std::map<QAbstractButton *, int> inainte = apasari;
        QTest::keyClick(w.window()->windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), focus) << "Enter moved the focus";
        for (auto &[b, n] : apasari) {
            const bool acesta = c.buton && b->objectName() == QString::fromLatin1(c.buton);
            EXPECT_EQ(n, inainte[b] + (acesta ? 1 : 0)) << b->objectName().toStdString();
        }
    }
}

} // namespace

TEST_F(EnterImplicit, EnterPressesTheDefaultButtonFromEveryField)
{
    struct Caz {
        const char *comanda;     // the main window's command
        int parametru;
        std::vector<EnterApasat> campuri;
        std::function<void(QWidget &)> pregatire = {}; // the clerk's steps before the keys
        bool copil = false;      // a child window of the main window, not a modal one
    };
    auto furnizorAles = [](QWidget &w) {
        // "Creare receptie": the day's lines of Distrib shown, so the receipt panel is.
        Copil<Calendar>(w, "datData")->SetData(kZiEnter);
        auto *furnizori = Copil<ComboMulti>(w, "cboFurnizor");
        for (int i = 0; i < furnizori->ListCount(); ++i)
            if (VarText(furnizori->List(i, 1)) == u"Distrib") furnizori->SetListIndex(i);
        Copil<QPushButton>(w, "cmdOK")->click();
    };
    const std::vector<Caz> cazuri = {
        {"frmAvize3", 0,
         {{"datAviz", "cmdOK"}, {"cboDesfasuratoare", "cmdOK"}, {"cboPuncte", "cmdOK"}, {"cboPrinters", "cmdOK"}}},
        {"frmAvizeRetur", 2, {{"datAviz", "cmdOK"}, {"cboPuncte", "cmdOK"}, {"cboPrinters", "cmdOK"}}},
        {"frmTransferData", 0, {{"datDataI", "cmdOK"}, {"dataDataF", "cmdOK"}}},
        {"frmTransfer", 0, {{"monData", "cmdTransfer"}}},
        {"frmListaActe", 1,
         {{"datInit", "cmdCauta"}, {"datEnd", "cmdCauta"}, {"txtSerie", "cmdCauta"}, {"txtNr", "cmdCauta"},
          {"txtNrNIR", "cmdCauta"}, {"lvwActe", "cmdCauta"}, {"lvwDetalii", "cmdCauta"}}},
        // The receipt panel's fields run its save; "&OK" would reload the lines.
        {"frmNIR", 2,
         {{"datData", "cmdOK"}, {"cboFurnizor", "cmdOK"}, {"cboAct", "cmdSave"}, {"txtSerie", "cmdSave"},
          {"txtNrAct", "cmdSave"}},
         furnizorAles},
        // The number found and retyped: Enter there saves it; elsewhere it searches.
        {"frmCorectNr", 0,
         {{"txtCauta", "cmdCauta"}, {"dtp", "cmdCauta"}, {"lstV", "cmdCauta"}, {"txtNr", "cmdSave"}},
         [](QWidget &w) {
             Copil<QLineEdit>(w, "txtCauta")->setText(QStringLiteral("Ziar"));
             Copil<DTPicker>(w, "dtp")->SetValue(kZiEnter);
             Copil<QPushButton>(w, "cmdCauta")->click();
             Copil<QLineEdit>(w, "txtNr")->setText(QStringLiteral("126"));
         }},
        {"frmRapoarte2", 0,
         {{"cboRaport", "cmdOK"}, {"Data1", "cmdOK"}, {"Data2", "cmdOK"}, {"cboPuncte", "cmdOK"}},
         {}, true},
        {"frmRapoarte", 0,
         {{"cboPublicatie", "cmdOK"}, {"cboNr", "cmdOK"}, {"dtpData1", "cmdOK"}, {"dtpData2", "cmdOK"},
          {"cboFurnizori", "cmdOK"}, {"cboPuncte", "cmdOK"}, {"optPublicatie", "cmdOK"}, {"optFinanciar", "cmdOK"}},
         {}, true},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.comanda);
        d.Mesaje.clear();
        bool vazut = false;
        auto verifica = [&](QWidget &w) {
            vazut = true;
            if (c.pregatire) c.pregatire(w);
            d.Mesaje.clear();
            VerificaEnter(w, c.campuri);
            EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
        };
        const QString nume = QString::fromLatin1(c.comanda);
        if (c.copil) {
            ASSERT_TRUE(RegistruFerestre::Deschide(nume, f, c.parametru));
            QWidget *w = f.Copil(nume);
            ASSERT_NE(w, nullptr);
            verifica(*w);
            w->close();
        } else if (nume == u"frmCorectNr") {
            // Modeless: it stays open beside the main window.
            ASSERT_TRUE(RegistruFerestre::Deschide(nume, f, c.parametru));
            ASSERT_NE(frmCorectNr::Deschisa(), nullptr);
            verifica(*frmCorectNr::Deschisa());
            frmCorectNr::Deschisa()->close();
        } else {
            d.ActiuniModale.push_back([&](QDialog &dlg) { verifica(dlg); });
            ASSERT_TRUE(RegistruFerestre::Deschide(nume, f, c.parametru));
        }
        EXPECT_TRUE(vazut);
        d.ActiuniModale.clear();
        QApplication::processEvents();
    }
}

// The seller assignment of a point, from the points list's add and the point editor's
// "+" beside its sellers: Enter presses "&OK" from the seller box, the calendars and the
// tick box.
TEST_F(EnterImplicit, SellerAssignmentFromThePointEditor)
{
    bool vazut = false;
    d.ActiuniModale.push_back([](QDialog &lista) { Copil<QPushButton>(lista, "cmdAdd")->click(); });
    d.ActiuniModale.push_back([](QDialog &editor) {
        Copil<QPushButton>(editor, "cmdAddVanz")->click();
        Copil<QPushButton>(editor, "cmdCancel")->click();
    });
    d.ActiuniModale.push_back([&vazut](QDialog &dlg) {
        vazut = true;
        ASSERT_EQ(dlg.objectName(), QStringLiteral("frmSelVanzator"));
        VerificaEnter(dlg, {{"cboCombo", "cmdOK"}, {"datDataI", "cmdOK"}, {"datDataF", "cmdOK"}, {"chkAviz", "cmdOK"}});
    });
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsYes);
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmPLucru"), f));
    EXPECT_TRUE(vazut) << d.FerestreModale.join(u' ').toStdString();
}

// The sheet's slips and per-point notes: in the notes Enter presses "&OK" from the point
// list and the orientation tick; the slips have no such button, and Enter moves nothing.
TEST_F(EnterImplicit, SlipsAndNotesFromTheSheet)
{
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f));
    QWidget *foaie = f.Copil(QStringLiteral("frmDesfasurator"));
    ASSERT_NE(foaie, nullptr);
    int vazute = 0;
    d.ActiuniModale.push_back([&vazute](QDialog &dlg) {
        ++vazute;
        VerificaEnter(dlg, {{"cboPuncte", "cmdOK"}, {"chkOrientare", "cmdOK"}});
    });
    Copil<QPushButton>(*foaie, "cmdNL")->click();
    d.ActiuniModale.push_back([&vazute](QDialog &dlg) {
        ++vazute;
        VerificaEnter(dlg, {{"chkOrientare", nullptr}});
    });
    Copil<QPushButton>(*foaie, "cmdListFlutur")->click();
    EXPECT_EQ(vazute, 2);
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
    foaie->close();
    QApplication::processEvents();
}
