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

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
};
