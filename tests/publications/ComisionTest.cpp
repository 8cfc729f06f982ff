// The missing-commission prompt: what it shows, what it lets be typed, its checks in
// order, the one row it writes or updates, and the answer it gives its opener.
#include "PublicatiiComun.h"

#include "publications/frmComision.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Sends each character straight to the widget as a key press with no release, synchronously, so
// the box has handled it by the time the next one goes out. The target receives it whether or not
// it has the focus.
void Tasteaza(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        // Qt's codes for letter keys are those of the capitals, so 'a' goes out with key 0x41
        // while its text stays "a". Digits and signs are unchanged by toUpper.
        QKeyEvent p(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &p);
    }
}

// Adds nothing to its base: the tests only read back the OK that the prompt leaves in it.
struct Deschizator : ApelantComision {};

class Comision : public PublicatiiFixture {
protected:
    Comision()
    {
        // The supplier and the client share number 3, so only Tip tells their rows apart: 2 stores
        // under the supplier, 1 under the client.
        Furnizor(3, QStringLiteral("Distrib"));
        Client(3, QStringLiteral("Chiosc"), 1);
        Publicatie(7, QStringLiteral("Gazeta"));
    }
    // Shows the prompt for (tip, cheie, publicatie 7), runs `act` on it while open.
    int Arata(Deschizator &o, quint8 tip, qint16 cheie, const std::function<void(frmComision &)> &act)
    {
        frmComision p;
        p.f = &o;
        p.Tip = tip;
        p.PunctID = cheie;
        p.PublicatieID = 7;
        // Queued before ArataModal, which runs it on the shown prompt. The lambda holds p and act
        // by reference, so it must have run before this function returns.
        d.ActiuniModale.push_back([&](QDialog &) { act(p); });
        return Dlg().ArataModal(p);
    }
    static void Completeaza(frmComision &p, const QString &comision, const QString &cota)
    {
        // Fills the boxes without key presses, so the filtering of typed characters plays no part
        // in the tests that use this. Box 0 is the commission, box 1 the return quota.
        p.txtComision[0]->setText(comision);
        p.txtComision[1]->setText(cota);
    }
};

} // namespace

TEST_F(Comision, LooksAndTypingOnlyDigitsWithinTheirLengths)
{
    Deschizator o;
    Arata(o, 2, 3, [&](frmComision &p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Comisioane si Cote de retur"));
        EXPECT_EQ(p.lblTitlu->text(), QStringLiteral("Titlu"));
        EXPECT_TRUE(p.txtComision[0]->text().isEmpty());
        EXPECT_TRUE(p.txtComision[1]->text().isEmpty());
        EXPECT_EQ(p.focusWidget(), p.txtComision[0]);
        EXPECT_TRUE(p.cmdOK->isDefault());
        EXPECT_EQ(p.txtComision[0]->objectName(), QStringLiteral("txtComision_0"));

        // Letters, signs and decimal separators are dropped; two and three characters at most.
        Tasteaza(p.txtComision[0], QStringLiteral("a1,-5.7"));
        // Of "a1,-5.7" the digits 1, 5 and 7 are left, and the 7 is refused as a third character.
        EXPECT_EQ(p.txtComision[0]->text(), QStringLiteral("15"));
        Tasteaza(p.txtComision[1], QStringLiteral("1e0x05"));
        // 1, 0 and 0 fill the three places, so the final 5 is refused.
        EXPECT_EQ(p.txtComision[1]->text(), QStringLiteral("100"));
        p.cmdCancel->click();
    });
    EXPECT_FALSE(o.OK);
}

TEST_F(Comision, ChecksInOrderShowTheFirstFailureAndWriteNothing)
{
    // caseta is the index of the box that must get the focus back. With both boxes empty the
    // commission is reported, which fixes the order of the checks; 101 is the first value past the
    // upper limit.
    struct Caz {
        const char *comision, *cota, *mesaj;
        int caseta;
    } cazuri[] = {
        {"", "", "Completati comisionul!", 0},
        {"", "50", "Completati comisionul!", 0},
        {"5", "", "Completati cota de retur!", 1},
        {"5", "101", "Valoarea cotei de retur trebuie sa fie cuprinsa intre 0 si 100", 1},
        {"5", "999", "Valoarea cotei de retur trebuie sa fie cuprinsa intre 0 si 100", 1},
    };
    for (const Caz &c : cazuri) {
        // The recorded messages outlive one prompt, and the comparison below expects exactly one
        // per case.
        d.Mesaje.clear();
        Deschizator o;
        // Starts as true, so the false expected at the end has to be written by the prompt and
        // can't be a leftover default.
        o.OK = true;
        bool deschis = false;
        Arata(o, 1, 3, [&](frmComision &p) {
            Completeaza(p, QString::fromLatin1(c.comision), QString::fromLatin1(c.cota));
            p.cmdOK->click();
            deschis = p.isVisible();
            EXPECT_EQ(p.focusWidget(), p.txtComision[c.caseta]) << c.mesaj;
            // The refused text is selected whole, ready to be typed over. Only the 101 and 999
            // cases really test this, since an empty box has nothing to select.
            EXPECT_EQ(p.txtComision[c.caseta]->selectedText(), p.txtComision[c.caseta]->text()) << c.mesaj;
            p.cmdCancel->click();
        });
        EXPECT_TRUE(deschis) << c.mesaj;
        EXPECT_EQ(d.TexteMesaje(), QStringList{QString::fromLatin1(c.mesaj)});
        EXPECT_FALSE(o.OK) << "Cancel after a refused check answers false";
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")), 0) << c.mesaj;
    }
}

TEST_F(Comision, OKAddsOrUpdatesTheOneRowOfItsOwnerKind)
{
    // A supplier row: the key goes into FurnizorID; 0 and 0 are accepted values.
    Deschizator o;
    Arata(o, 2, 3, [](frmComision &p) {
        Completeaza(p, QStringLiteral("0"), QStringLiteral("0"));
        p.cmdOK->click();
    });
    EXPECT_TRUE(o.OK);
    // Sabloane lists a row as F supplier / P client : commission / quota, with 0 for the owner
    // that doesn't apply.
    EXPECT_EQ(Sabloane(7), QStringList{QStringLiteral("F3/P0:0/0")});

    // A client row with the same number as that supplier: a row of its own; 100 passes.
    Deschizator c;
    Arata(c, 1, 3, [](frmComision &p) {
        Completeaza(p, QStringLiteral("12"), QStringLiteral("100"));
        p.cmdOK->click();
    });
    EXPECT_TRUE(c.OK);
    EXPECT_EQ(Sabloane(7), (QStringList{"F3/P0:0/0", "F0/P3:12/100"}));

    // An existing row (two, in fact: the first is updated, no row is added).
    Sablon(0, 3, 7, 1, 1);
    Deschizator u;
    Arata(u, 1, 3, [](frmComision &p) {
        Completeaza(p, QStringLiteral("8"), QStringLiteral("75"));
        p.cmdOK->click();
    });
    EXPECT_TRUE(u.OK);
    // Only the earlier row goes from 12/100 to 8/75. An update of every row matching client 3 and
    // publication 7 would have changed 1/1 as well.
    EXPECT_EQ(Sabloane(7), (QStringList{"F3/P0:0/0", "F0/P3:8/75", "F0/P3:1/1"}));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Comision, CancelAndEscWriteNothingAndAnswerFalse)
{
    for (bool esc : {false, true}) {
        Deschizator o;
        o.OK = true;
        Arata(o, 2, 3, [esc](frmComision &p) {
            // Both values would pass the checks, so the empty table at the end is due to the
            // cancelling and not to a refusal.
            Completeaza(p, QStringLiteral("10"), QStringLiteral("90"));
            if (esc) {
                QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Esc goes to the second box, not to the dialog, so the test also needs the box to
                // let the key through.
                QApplication::sendEvent(p.txtComision[1], &k);
            } else {
                p.cmdCancel->click();
            }
        });
        EXPECT_FALSE(o.OK);
    }
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")), 0);
}

TEST_F(Comision, AFailedWriteIsShownKeepsThePromptOpenAndNeverAnswersTrue)
{
    // The trigger stops inserts only. SablonCote is empty here, so OK has to insert and runs into
    // it.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuz BEFORE INSERT ON SablonCote BEGIN SELECT RAISE(ABORT, 'scriere refuzata'); END"));
    Deschizator o;
    bool deschis = false;
    Arata(o, 2, 3, [&](frmComision &p) {
        Completeaza(p, QStringLiteral("10"), QStringLiteral("90"));
        p.cmdOK->click();
        deschis = p.isVisible();
        // Checked before Cancel is clicked, because Cancel itself answers false and would hide a
        // true set by the failed save.
        EXPECT_FALSE(o.OK);
        p.cmdCancel->click();
    });
    EXPECT_TRUE(deschis);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("scriere refuzata"))) << d.Mesaje[0].Text.toStdString();
    EXPECT_FALSE(o.OK);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")), 0);
}

TEST_F(Comision, CaptionsAndTheOneCallProtocol)
{
    EXPECT_EQ(frmComision::TextProprietar(1, QStringLiteral("Chiosc")), QStringLiteral("Client: Chiosc"));
    EXPECT_EQ(frmComision::TextProprietar(2, QStringLiteral("Distrib")), QStringLiteral("Furnizor: Distrib"));
    EXPECT_EQ(frmComision::TextPublicatie(bd(), 7), QStringLiteral("Publicatie: Gazeta Tip: Saptamanale"));

    Deschizator o;
    QString client, publicatie;
    // Cere creates its own prompt, so the test reaches it through the queued action. The cast to a
    // reference throws if another dialog is shown.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &p = dynamic_cast<frmComision &>(dlg);
        // The captions are copied out because the prompt may not be used once Cere has returned.
        client = p.lblClient->text();
        publicatie = p.lblPublicatie->text();
        EXPECT_EQ(p.Tip, 2);
        EXPECT_EQ(p.PunctID, 3);
        EXPECT_EQ(p.PublicatieID, 7);
        Completeaza(p, QStringLiteral("15"), QStringLiteral("80"));
        p.cmdOK->click();
    });
    // The owner's name is passed bare and gets its "Furnizor: " prefix inside, while the
    // publication's caption is passed ready-made.
    EXPECT_TRUE(frmComision::Cere(o, 2, 3, 7, QStringLiteral("Distrib"), frmComision::TextPublicatie(bd(), 7)));
    EXPECT_EQ(client, QStringLiteral("Furnizor: Distrib"));
    EXPECT_EQ(publicatie, QStringLiteral("Publicatie: Gazeta Tip: Saptamanale"));
    EXPECT_EQ(Sabloane(7), QStringList{QStringLiteral("F3/P0:15/80")});
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmComision")});
}
