#pragma once
// Shared fixture of the publications tests: a fresh database with a few suppliers
// and clients, the scripted dialogs, and small readers of what was stored.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "publications/frmAdPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/ListView.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

// Readable texts in failure messages.
#include "support/AfisareQString.h"

// A window that opens the publication dialog, as the catalogue and the estimated
// receipt do.
struct DeschizatorPublicatie : ApelantPublicatie {
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
};

class PublicatiiFixture : public ::testing::Test {
protected:
    PublicatiiFixture() { Globale::CaleBD = t.Dosar(); }

    BazaDate &bd() { return t.bd(); }

    void Furnizor(qint64 id, const QString &nume, const QVariant &comision = 0, const QVariant &cota = 100, int sters = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, ComisionGen, CotaRetGen, Sters) "
                                    "VALUES (?,?,?,?,?)"),
                     {id, nume, comision, cota, sters});
    }
    // Kind 5 works with commission, kind 1 does not.
    void Client(qint64 id, const QString &nume, int ordine, int tip = 5, const QVariant &comision = 0,
                const QVariant &cota = 100, int sters = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, Ordonare, Tip, ComisionGen, "
                                    "CotaRetGen, Sters) VALUES (?,?,?,?,?,?,?,?)"),
                     {id, QStringLiteral("C%1").arg(id), nume, ordine, tip, comision, cota, sters});
    }
    void Publicatie(qint64 id, const QString &nume, int tip = 2, const QVariant &furnizor = 1, const QVariant &zile = QString(),
                    const QVariant &tipDesf = 2)
    {
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, "
                                    "ComisVanzatori, TipDesfID, StringZile) VALUES (?,?,?,?,5,10,?,?)"),
                     {id, nume, tip, furnizor, tipDesf, zile});
    }
    void Sablon(qint64 furnizor, qint64 punct, qint64 publicatie, const QVariant &comision, const QVariant &cota)
    {
        bd().Execute(QStringLiteral("INSERT INTO SablonCote VALUES (?,?,?,?,?)"), {furnizor, punct, publicatie, comision, cota});
    }
    qint64 Numar(const QString &sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(sql, p)); }
    QVariant Valoare(const QString &sql, const QVariantList &p = {}) { return bd().Scalar(sql, p); }

    // The template rows of a publication as "F<furnizor>/P<punct>:<comision>/<cota>", in stored order.
    QStringList Sabloane(qint64 publicatie)
    {
        QStringList r;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM SablonCote WHERE PublicatieID = ? ORDER BY rowid"),
                                          {publicatie});
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("F%1/P%2:%3/%4")
                     .arg(rs.Long(QStringLiteral("FurnizorID")))
                     .arg(rs.Long(QStringLiteral("PunctID")))
                     .arg(rs.Text(QStringLiteral("Comision")), rs.Text(QStringLiteral("CotaRetur")));
        return r;
    }

    // Shows the publication dialog for `deschizator` (whose Adaug and Rec are set),
    // runs `act` on it and, unless told otherwise, clicks OK. Further actions queued
    // by `act`'s caller run on the sub-dialogs it opens.
    void ArataDialog(DeschizatorPublicatie &deschizator, const std::function<void(frmAdPublicatii &)> &act,
                     bool apasaOK = true)
    {
        frmAdPublicatii w;
        w.f = &deschizator;
        d.ActiuniModale.push_front([&](QDialog &) {
            act(w);
            if (apasaOK) w.cmdOK->click();
        });
        Dlg().ArataModal(w);
    }
    // Fills what a publication of kind `tip` needs to pass the checks: a name, the
    // kind, supplier 1, receipt type 2 and the price boxes of its mode.
    static void CompleteazaValid(frmAdPublicatii &w, const QString &nume, int tip = 2)
    {
        w.txtText[0]->setText(nume);
        w.cboTip->SetValue(tip);
        w.cboFurnizor->SetValue(1);
        w.cboTipDesf->SetValue(2);
        for (QLineEdit *p : w.txtPret) p->setText(QStringLiteral("5"));
    }

    // The catalogue's recordset, positioned on a publication for an edit.
    void PregatesteDeschizator(DeschizatorPublicatie &o, quint8 adaug, qint64 publicatie = 0)
    {
        o.Adaug = adaug;
        o.Rec = bd().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii ORDER BY DenPublicatie"));
        if (publicatie) o.Rec.FindFirst(QStringLiteral("PublicatieID"), publicatie);
    }

    BazaTest t;
    DialoguriScriptate d;
};
