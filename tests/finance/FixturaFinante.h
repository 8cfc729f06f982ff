#pragma once
// Shared fixture of the collections and balances tests: a fresh database, the name
// tables, the scripted dialogs, a stand-in main window, a home folder of the test's
// own, and short writers for the rows the windows read.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

#include "support/AfisareQString.h"

class FixturaFinante : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    FixturaFinante()
    {
        Globale::Reseteaza();
        IncarcaNumeLuna();
        IncarcaNumeZi();
        Globale::DenColoana4 = QStringLiteral("Numerar");
        Globale::DenColoana5 = QStringLiteral("Cartele");
    }

    BazaDate &bd() { return t.bd(); }
    QString Home() const { return m_acasa.Cale(); }

    void Punct(qint64 id, const QString &nume, int ordonare, QVariant sold = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sold) "
                                    "VALUES (?,?,?,1,?,1,?)"),
                     {id, QStringLiteral("P%1").arg(id), nume, ordonare, sold});
    }
    void Furnizor(qint64 id, const QString &nume, QVariant delegat = {}, QVariant sold = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, NumeDelegat, Sold) VALUES (?,?,?,?)"),
                     {id, nume, delegat, sold});
    }
    void Vanzator(qint64 id, const QString &nume)
    {
        bd().Execute(QStringLiteral("INSERT INTO Vanzatori (VanzID, Nume) VALUES (?,?)"), {id, nume});
    }
    // An assignment; `oprit` gives it a DataStop (no longer current).
    void Alocare(qint64 vanz, qint64 punct, bool oprit = false)
    {
        bd().Execute(QStringLiteral("INSERT INTO VanzPL (VanzID, PunctID, DataStart, DataStop) VALUES (?,?,?,?)"),
                     {vanz, punct, QDate(2006, 1, 1), oprit ? QVariant(QDate(2006, 6, 1)) : QVariant()});
    }
    void Incasare(const char *tabel, qint64 cheie, const QDate &zi, QVariant nr, QVariant s1, QVariant s2, QVariant pm)
    {
        const QString camp = QString::fromLatin1(tabel) == QStringLiteral("Plati") ? QStringLiteral("FurnizorID")
                                                                                 : QStringLiteral("PunctID");
        bd().Execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabel) + QStringLiteral(" (") + camp
                         + QStringLiteral(", Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (?,?,?,?,?,?)"),
                     {cheie, zi, nr, s1, s2, pm});
    }
    qint64 Numar(const QString &sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(sql, p)); }

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
};
