/*
 * Gives each main window test a database to fill and a counter in place of the program's end. The
 * constructor resets the globals and routes termination into Terminari; the destructor removes
 * that handler again. The insert helpers write plain rows through t, so a test adds the ones it
 * needs before it builds the window.
 */
#pragma once
// Shared fixture of the main window tests: a fresh database, the scripted dialogs,
// and the end of the program caught instead of done.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Iesire.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QDate>
#include <gtest/gtest.h>

class MdiFixture : public ::testing::Test {
protected:
    MdiFixture()
    {
        Globale::Reseteaza();
        // The handler holds this, so it must not outlive the fixture: the destructor has to clear
        // it before the object is gone.
        SetTerminare([this](int) { ++Terminari; });
    }
    ~MdiFixture() override { SetTerminare(nullptr); }

    void Firma(const QString &nume = QStringLiteral("Firma Test SRL"))
    {
        t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES (?)"), {nume});
    }
    // Negative offsets go back: Azi(-1) is yesterday, Azi() is today.
    static QDate Azi(int zile = 0) { return QDate::currentDate().addDays(zile); }
    void Receptie(qint64 id, const QString &nume, const QDate &data, int tip = 1)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (?,?,?,?)"),
                       {id, nume, data, tip});
    }
    void Desfasurator(qint64 id, const QString &nume, const QDate &data, int traseu, int tip = 1)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) "
                                      "VALUES (?,?,?,?,?)"),
                       {id, nume, data, traseu, tip});
    }
    void Traseu(qint64 id, const QString &nume, int ordine = 0)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?,?,?)"), {id, nume, ordine});
    }
    void Punct(qint64 id, int traseu, int sters = 0)
    {
        // The id also serves as Ordonare, and Tip is fixed at 1: Punct(7, 2) writes P7, Punct 7,
        // route 2, order 7, Sters 0.
        t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sters) "
                                      "VALUES (?,?,?,?,?,1,?)"),
                       {id, QStringLiteral("P%1").arg(id), QStringLiteral("Punct %1").arg(id), traseu, id, sters});
    }
    void Furnizor(qint64 id)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (?,?)"), {id, QStringLiteral("F%1").arg(id)});
    }
    void Publicatie(qint64 id, int tip)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?,?,?)"),
                       {id, QStringLiteral("Pub%1").arg(id), tip});
    }

    BazaTest t;
    DialoguriScriptate d;
    int Terminari = 0;
};
