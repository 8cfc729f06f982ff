#pragma once
// Shared fixture of the returns window tests: a fresh database with the shipped
// kinds, the month names, the scripted dialogs, a stand-in main window whose Creare
// opens the window, a home folder of the test's own, short writers for the rows the
// window reads, and row loaders and saves that stand in for the modes' own.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Grid.h"
#include "returns/ModuriReturGrid.h"
#include "returns/frmRetur.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ReturFixture : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    ReturFixture()
    {
        Globale::Reseteaza();
        IncarcaNumeLuna();
        IncarcaNumeZi();
    }
    ~ReturFixture() override
    {
        m_w.reset();
    }

    BazaDate &bd() { return t.bd(); }

    void Punct(int id, const QString &nume, int ordonare, int tip, int sters = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sters) "
                                    "VALUES (?,?,?,1,?,?,?)"),
                     {id, QStringLiteral("P%1").arg(id), nume, ordonare, tip, sters});
    }
    void Furnizor(int id, const QString &nume, int sters = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Sters) VALUES (?,?,?)"), {id, nume, sters});
    }
    void Vanzator(int id, const QString &nume, int punct, bool curent = true)
    {
        bd().Execute(QStringLiteral("INSERT OR IGNORE INTO Vanzatori (VanzID, Nume) VALUES (?,?)"), {id, nume});
        bd().Execute(QStringLiteral("INSERT INTO VanzPL (VanzID, PunctID, DataStop) VALUES (?,?,?)"),
                     {id, punct, curent ? QVariant() : QVariant(QStringLiteral("2025-01-01"))});
    }
    void Sablon(int punct, int refTabele)
    {
        bd().Execute(QStringLiteral("INSERT INTO Sablon (PunctID, RefTabele) VALUES (?,?)"), {punct, refTabele});
    }

    // Opens the window as the main window's command does: the mode in Creare first.
    frmRetur &Deschide(quint8 mod, QDate azi = QDate(2026, 3, 10))
    {
        m_w.reset();
        f.Creare = mod;
        m_w = std::make_unique<frmRetur>();
        m_w->Principala = &f;
        m_w->Azi = azi;
        m_w->Incarca();
        return *m_w;
    }

    // A row loader standing in for a mode's: `randuri[PunctID]` rows for that point or
    // supplier (none when absent), each "PublicatieID, Nr crt, Publicatie, Nr, Intrate,
    // Retur, ..."; every call is recorded.
    struct Apel {
        qint32 PunctID;
        QDate Data;
    };
    std::vector<Apel> Incarcari;
    std::map<qint32, int> randuri;
    ModuriRetur::IncarcatorRanduri Incarcator()
    {
        return [this](Grid &g, StareRetur &s) {
            Incarcari.push_back({s.PunctID, s.DataLucru});
            const int n = randuri.count(s.PunctID) ? randuri[s.PunctID] : 0;
            for (int i = 1; i <= n; ++i)
                g.AdaugaRand(QStringLiteral("%1\t%1\tPublicatia %1\t%2\t10\t0").arg(i).arg(100 + i));
            s.FaraDate = n == 0;
        };
    }
    // A save standing in for a mode's: answers `raspuns`, records the point it saved for.
    std::vector<qint32> Salvari;
    bool raspuns = true;
    ModuriRetur::SalvareRetur Salvator()
    {
        return [this](frmRetur &w) {
            Salvari.push_back(w.PunctID);
            return raspuns;
        };
    }

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
    std::unique_ptr<frmRetur> m_w;
};

// The texts of one grid row, columns 1 to the last.
inline QStringList RandGrid(const Grid &g, int r)
{
    QStringList l;
    for (int c = 1; c < g.Coloane(); ++c) l << g.Text(r, c);
    return l;
}
