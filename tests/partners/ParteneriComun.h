#pragma once
// Shared fixture of the partners tests: a fresh database, the scripted dialogs, a
// home folder of the test's own and small helpers that put rows in place.
#include "foundation/BazaDate.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class ParteneriFixture : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    BazaTest t;
    DialoguriScriptate d;

    QString Home() const { return m_acasa.Cale(); }

    void Traseu(int id, const QString &nume, int ordine = 0)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?,?,?)"), {id, nume, ordine});
    }
    void Punct(int id, const QString &cod, const QString &nume, int traseu, int ordine, int tip = 4)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                                      "VALUES (?,?,?,?,?,?)"),
                       {id, cod, nume, traseu, ordine, tip});
    }
    void Furnizor(int id, const QString &nume, int sters = 0)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Sters) VALUES (?,?,?)"), {id, nume, sters});
    }
    void Publicatie(int id, const QString &nume, int furnizor)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID) VALUES (?,?,1,?)"),
                       {id, nume, furnizor});
    }
    qint64 Numar(const QString &sql, const QVariantList &p = {})
    {
        return VarLong(t.bd().Scalar(sql, p));
    }
    QVariant Valoare(const QString &sql, const QVariantList &p = {}) { return t.bd().Scalar(sql, p); }

    // Queues an action on the next modal window, cast to its class.
    template <class F>
    void Modal(std::function<void(F &)> actiune)
    {
        d.ActiuniModale.push_back([actiune](QDialog &w) {
            auto *f = dynamic_cast<F *>(&w);
            ASSERT_NE(f, nullptr) << w.objectName().toStdString();
            actiune(*f);
        });
    }
};
