#pragma once
// A fixture for tests that open windows through the main window's commands: a home
// folder of the test's own, a fresh database as the program's folder, the month and
// day names loaded, the program's exit caught, scripted dialogs and every window
// registered. A test's own fixture derives from it and writes its rows and options.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/Iesire.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class FixturaFerestre : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    FixturaFerestre()
    {
        Globale::Reseteaza();
        Globale::CaleBD = t.Dosar();
        IncarcaNumeLuna();
        IncarcaNumeZi();
        SetTerminare([](int) {});
        InregistreazaFerestrele();
    }
    ~FixturaFerestre() override { SetTerminare(nullptr); }

    void Executa(const char *sql) { t.bd().Execute(QString::fromLatin1(sql)); }

    // The working window opened by the main window's command `nume`, at a clerk's size,
    // shown and active; `copil` names it when the command's window has another name.
    // nullptr, the failure recorded, when it did not open.
    QWidget *DeschideActiva(const QString &nume, const QString &copil = {})
    {
        EXPECT_TRUE(RegistruFerestre::Deschide(nume, f)) << nume.toStdString();
        QWidget *w = f.Copil(copil.isEmpty() ? nume : copil);
        if (!w) return nullptr;
        w->resize(1360, 640);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Lets the working window `copil` go when a case left it open (its questions answered
    // No), runs the events and clears the answers for the next case.
    void InchideRamasa(const QString &copil)
    {
        if (QWidget *ramas = f.Copil(copil)) {
            d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
            ramas->close();
        }
        QApplication::processEvents();
        d.RaspunsuriMsg.clear();
    }

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
};
