// The working windows as the main window holds them, opened through its menus and
// panel: each closes with its frame after one closing question, whichever way it is
// closed; and a database error inside a window's command is shown while the program
// runs on.
#include "MdiComun.h"

#include "distribution/frmComandFurn.h"
#include "distribution/frmComenzi.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/frmDesfasurator.h"
#include "documents/FacturaSalvata.h"
#include "finance/frmIncasari.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ListView.h"
#include "receiving/frmAnteReceptie.h"
#include "returns/frmRetur.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <functional>

namespace {

const QString kSalvati = QStringLiteral("Doriti sa salvati datele ?");

class FerestreLucru : public MdiFixture {
protected:
    FerestreLucru()
    {
        Firma();
        Furnizor(1);
        Traseu(1, QStringLiteral("Traseu 1"));
        Punct(11, 1);
        Publicatie(1, 1);
        Receptie(1, QStringLiteral("R1"), Azi());
        Desfasurator(1, QStringLiteral("D1"), Azi(), 1);
        t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, "
                                      "Pret, TVA, CantitateSuma, Data) VALUES (1, 1, 1, 5, '', 1, 2.5, 5, 10, ?)"),
                       {Azi()});
        t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Pret, TVA, "
                                      "Cantitate, Data) VALUES (1, 1, 1, 5, '', 11, 2.5, 5, 3, ?)"),
                       {Azi()});
        t.bd().Execute(QStringLiteral("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)"));
    }

    // The sheet of today, opened from the panel's list as a clerk does.
    static frmDesfasurator *DeschideDesfasurator(mdiZarn &w)
    {
        w.lvwDesfasuratoare->Select(0);
        w.cmdEdit->click();
        return qobject_cast<frmDesfasurator *>(w.Copil(QStringLiteral("frmDesfasurator")));
    }

    // After a closing: the queued frame closes and the deferred deletes run.
    static void Asteapta()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// A click as the clerk's mouse gives it: press and release delivered through the
// application, where an error a command leaves ends up.
void Clic(QWidget *buton)
{
    const QPointF p(buton->width() / 2.0, buton->height() / 2.0);
    QMouseEvent apasa(QEvent::MouseButtonPress, p, buton->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(buton, &apasa);
    QMouseEvent elibereaza(QEvent::MouseButtonRelease, p, buton->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buton, &elibereaza);
}

// How a window is closed.
enum class Cale { ButonIesire, CadruInchis, PrincipalaInchisa };

const char *NumeCale(Cale c)
{
    switch (c) {
    case Cale::ButonIesire: return "exit button";
    case Cale::CadruInchis: return "frame's close box";
    case Cale::PrincipalaInchisa: return "main window's closing";
    }
    return "";
}

QPushButton *ButonIesire(QWidget *fereastra)
{
    for (const char *nume : {"cmdClose", "cmdExit"})
        if (auto *b = fereastra->findChild<QPushButton *>(QString::fromLatin1(nume))) return b;
    return nullptr;
}

} // namespace

// Every working window of the main window, closed by its exit button, by its frame's
// close box and by the main window's own closing, answered Yes, No and Cancel: the
// closing question is asked once (never for the report windows), No closes window and
// frame, Cancel keeps both, and no frame is ever left without its window.
TEST_F(FerestreLucru, EachWorkingWindowClosesWithItsFrameAfterOneQuestion)
{
    struct Fereastra {
        const char *nume;                            // the window's objectName
        std::function<QWidget *(mdiZarn &)> deschide; // through the menus or the panel, then an edit
        QString intrebare;                           // its closing question; empty: it asks none
    };
    // Each window as after a change: its closing asks only then.
    const std::function<void(QWidget *)> SchimbatRetur = [](QWidget *f) { static_cast<frmRetur *>(f)->Salvat = false; };
    auto meniu = [](QAction *mdiZarn::*comanda, const char *nume, std::function<void(QWidget *)> modifica = {}) {
        return [comanda, nume, modifica](mdiZarn &w) -> QWidget * {
            (w.*comanda)->trigger();
            QWidget *f = w.Copil(QString::fromLatin1(nume));
            if (f && modifica) modifica(f);
            return f;
        };
    };
    const std::vector<Fereastra> ferestre = {
        {"frmAnteReceptie",
         [](mdiZarn &w) -> QWidget * {
             w.lvwReceptii->Select(0);
             w.cmdEditRecept->click();
             auto *f = static_cast<frmAnteReceptie *>(w.Copil(QStringLiteral("frmAnteReceptie")));
             if (f) f->Salvat = false;
             return f;
         },
         kSalvati},
        {"frmDesfasurator",
         [](mdiZarn &w) -> QWidget * {
             frmDesfasurator *f = DeschideDesfasurator(w);
             if (f) f->Salvat = false;
             return f;
         },
         kSalvati},
        {"frmComenzi", meniu(&mdiZarn::mnuComanda, "frmComenzi", [](QWidget *f) { static_cast<frmComenzi *>(f)->Salvat = false; }),
         kSalvati},
        {"frmComandFurn",
         meniu(&mdiZarn::mnuCommandFurn, "frmComandFurn", [](QWidget *f) { static_cast<frmComandFurn *>(f)->Salvat = false; }),
         kSalvati},
        {"frmRetur", meniu(&mdiZarn::mnuCreareRetur, "frmRetur", SchimbatRetur), kSalvati},
        {"frmRetur", meniu(&mdiZarn::mnuModifRetur, "frmRetur", SchimbatRetur), kSalvati},
        {"frmRetur", meniu(&mdiZarn::mnuReturFurn, "frmRetur", SchimbatRetur), kSalvati},
        {"frmIncasari",
         meniu(&mdiZarn::mnuAdIncasari, "frmIncasari", [](QWidget *f) { static_cast<frmIncasari *>(f)->Salvat = false; }),
         QStringLiteral("Salvati?")},
        {"frmIncasari",
         meniu(&mdiZarn::mnuPlatiFurnizori, "frmIncasari", [](QWidget *f) { static_cast<frmIncasari *>(f)->Salvat = false; }),
         QStringLiteral("Salvati?")},
        {"frmTotal", meniu(&mdiZarn::mnuIncClienti, "frmTotal"), {}},
        {"frmFisa", meniu(&mdiZarn::mnuFisa, "frmFisa"), {}},
        {"frmInventar", meniu(&mdiZarn::mnuInventar, "frmInventar"), {}},
        {"frmRapoarte2", meniu(&mdiZarn::mnuRapoarte, "frmRapoarte2"), {}},
    };

    for (const Fereastra &fe : ferestre) {
        for (Cale cale : {Cale::ButonIesire, Cale::CadruInchis, Cale::PrincipalaInchisa}) {
            const std::vector<int> raspunsuri = fe.intrebare.isEmpty()
                                                    ? std::vector<int>{Mesaj::RaspunsYes}
                                                    : std::vector<int>{Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsCancel};
            for (int raspuns : raspunsuri) {
                SCOPED_TRACE(std::string(fe.nume) + ", " + NumeCale(cale) + ", answer " + std::to_string(raspuns));
                mdiZarn w;
                w.resize(1366, 740);
                w.show();
                QWidget *f = fe.deschide(w);
                ASSERT_NE(f, nullptr) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
                auto *cadru = qobject_cast<QMdiSubWindow *>(f->parentWidget());
                ASSERT_NE(cadru, nullptr);
                d.Mesaje.clear();
                // The window's question, then the main window's own, answered No.
                d.RaspunsuriMsg = {raspuns};
                if (cale == Cale::PrincipalaInchisa) d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);

                switch (cale) {
                case Cale::ButonIesire: {
                    QPushButton *b = ButonIesire(f);
                    ASSERT_NE(b, nullptr);
                    Clic(b);
                    break;
                }
                case Cale::CadruInchis: cadru->close(); break;
                case Cale::PrincipalaInchisa: w.close(); break;
                }
                Asteapta();

                int intrebari = 0;
                for (const MesajInregistrat &m : d.Mesaje) {
                    if (m.Text != fe.intrebare) continue;
                    ++intrebari;
                    EXPECT_EQ(m.Butoane & 0x0F, Mesaj::YesNoCancel);
                }
                EXPECT_EQ(intrebari, fe.intrebare.isEmpty() ? 0 : 1) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
                const bool pastrata = !fe.intrebare.isEmpty() && raspuns == Mesaj::RaspunsCancel;
                if (!fe.intrebare.isEmpty() && raspuns == Mesaj::RaspunsYes) {
                    // A save that did not go through may keep the window: never a frame alone.
                } else {
                    EXPECT_EQ(w.Copil(QString::fromLatin1(fe.nume)) != nullptr, pastrata);
                }
                for (QMdiSubWindow *s : w.mdiArea->subWindowList()) {
                    ASSERT_NE(s->widget(), nullptr);
                    EXPECT_TRUE(s->isVisible() && s->widget()->isVisible()) << "a frame left without its window";
                }
                EXPECT_EQ(w.mdiArea->subWindowList().size(), w.Copil(QString::fromLatin1(fe.nume)) ? 1 : 0);
                // What is still open goes without questions.
                d.RaspunsuriMsg = {Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
                for (QMdiSubWindow *s : w.mdiArea->subWindowList()) s->close();
                Asteapta();
            }
        }
    }
}

// A database error inside a window's command (the preparers' table gone when the
// sheet's "Save" is clicked) is shown with its number, description and source; the
// sheet stays open with its data, nothing is written and the program runs on.
TEST_F(FerestreLucru, ADatabaseErrorInACommandIsShownAndTheProgramRunsOn)
{
    mdiZarn w;
    w.resize(1366, 740);
    w.show();
    frmDesfasurator *f = DeschideDesfasurator(w);
    ASSERT_NE(f, nullptr) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    f->Salvat = false;
    t.bd().Execute(QStringLiteral("ALTER TABLE Intocmitori RENAME TO IntocmitoriMutat"));
    const qint64 linii = VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie")));
    d.Mesaje.clear();
    // The save's question Yes, the stock left over: No, go on.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    Clic(f->cmdSave);

    ASSERT_FALSE(d.Mesaje.empty());
    const MesajInregistrat &eroare = d.Mesaje.back();
    EXPECT_TRUE(eroare.Text.contains(QStringLiteral("Intocmitori"))) << eroare.Text.toStdString();
    EXPECT_TRUE(eroare.Text.endsWith(QStringLiteral(" BazaDate"))) << eroare.Text.toStdString();
    EXPECT_EQ(Terminari, 0);
    EXPECT_EQ(w.Copil(QStringLiteral("frmDesfasurator")), f);
    EXPECT_FALSE(f->Salvat);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie"))), linii);

    // The program goes on: with the table back, the same command saves.
    t.bd().Execute(QStringLiteral("ALTER TABLE IntocmitoriMutat RENAME TO Intocmitori"));
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    Clic(f->cmdSave);
    EXPECT_TRUE(f->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();

    d.RaspunsuriMsg = {Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w.close();
}

// A closing that runs into a database error keeps the window and its frame.
TEST_F(FerestreLucru, ADatabaseErrorWhileClosingKeepsTheWindow)
{
    mdiZarn w;
    w.resize(1366, 740);
    w.show();
    frmDesfasurator *f = DeschideDesfasurator(w);
    ASSERT_NE(f, nullptr);
    f->Salvat = false;
    t.bd().Execute(QStringLiteral("ALTER TABLE Intocmitori RENAME TO IntocmitoriMutat"));
    d.Mesaje.clear();
    // Save? Yes; the save's own question Yes; the stock left over: No, go on.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    Clic(f->cmdClose);
    Asteapta();
    EXPECT_EQ(w.Copil(QStringLiteral("frmDesfasurator")), f);
    ASSERT_EQ(w.mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w.mdiArea->subWindowList()[0]->isVisible());
    EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("Intocmitori")));
    EXPECT_EQ(Terminari, 0);

    t.bd().Execute(QStringLiteral("ALTER TABLE IntocmitoriMutat RENAME TO Intocmitori"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo, Mesaj::RaspunsNo};
    w.close();
}

// The set-up messages send the clerk to a command of "Date initiale" that the menu
// shows under that very name.
TEST_F(FerestreLucru, SetUpMessagesNameMenuCommandsThatExist)
{
    mdiZarn w;
    QStringList comenzi;
    for (QAction *a : w.mnuMeniu->actions())
        if (a->isVisible() && !a->isSeparator()) comenzi << a->text();
    const QString prefix = QStringLiteral("'Date initiale -> ");
    for (const QString &mesaj : {Desfasurator::MesajFaraIntocmitor, Desfasurator::MesajMaiMultiIntocmitori,
                                 FacturaSalvata::MesajFaraSofer}) {
        SCOPED_TRACE(mesaj.toStdString());
        const qsizetype i = mesaj.indexOf(prefix);
        ASSERT_GE(i, 0);
        const qsizetype inceput = i + prefix.size();
        const QString comanda = mesaj.mid(inceput, mesaj.indexOf(QLatin1Char('\''), inceput) - inceput);
        EXPECT_TRUE(comenzi.contains(comanda)) << comanda.toStdString();
    }
}
