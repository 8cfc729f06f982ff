// Enter and Tab in the add/edit dialogs: they visit the fields in the order the
// fields stand on screen, top to bottom, then left to right. The test helper that
// walks the keys is checked first on a window of its own.
#include "ParteneriComun.h"

#include "mainwindow/frmDateFirma.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmAddFurnizori.h"
#include "partners/frmAddIntocmit.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmAddSoferi.h"
#include "partners/frmAddVanzator.h"
#include "partners/frmFurnizori.h"
#include "partners/frmIntocmit.h"
#include "partners/frmPLucru.h"
#include "partners/frmSelVanzator.h"
#include "partners/frmSoferi.h"
#include "partners/frmTrasee.h"
#include "partners/frmVanzator.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *Caseta(QWidget *parinte, const char *nume, const QRect &loc)
{
    auto *t = new QLineEdit(parinte);
    t->setObjectName(QString::fromLatin1(nume));
    t->setGeometry(loc);
    return t;
}

} // namespace

TEST(OrdineCasete, ScreenOrderIsByLinesThenLeftToRight)
{
    QDialog w;
    w.resize(400, 300);
    // Created out of order; the tops 10, 14 and 19 are not one line: a line holds
    // what lies within the tolerance of its highest control.
    Caseta(&w, "c", {0, 19, 80, 20});
    Caseta(&w, "a", {200, 10, 80, 20});
    Caseta(&w, "b", {100, 14, 80, 20});
    Caseta(&w, "ascunsa", {0, 60, 80, 20})->hide();
    Caseta(&w, "inactiva", {0, 90, 80, 20})->setEnabled(false);
    auto *l = new QLabel(QStringLiteral("eticheta"), &w);
    l->setGeometry(0, 120, 80, 20);
    auto *cb = new QComboBox(&w);
    cb->setObjectName(QStringLiteral("combo"));
    cb->setEditable(true); // its line edit is part of it
    cb->setGeometry(100, 150, 120, 24);
    auto *p = new DTPicker(&w);
    p->setObjectName(QStringLiteral("zi"));
    p->SetCheckBox(true);
    p->setGeometry(0, 200, 200, 24);
    auto *f = new QPushButton(&w); // no objectName
    f->setGeometry(300, 250, 80, 24);

    EXPECT_FALSE(w.isVisible());
    // A hidden window is shown first: hidden, nothing has a place.
    const QStringList ordine = OrdinePeEcran(&w);
    EXPECT_EQ(ordine, (QStringList{"b", "a", "c", "combo", "zi.bifa", "zi", "<QPushButton>"}));

    EXPECT_EQ(Intre(ordine, "a", "combo"), (QStringList{"a", "c", "combo"}));
    EXPECT_EQ(Intre(ordine, "combo", "combo"), QStringList{"combo"});
    EXPECT_TRUE(Intre(ordine, "combo", "a").isEmpty());
    EXPECT_TRUE(Intre(ordine, "x", "a").isEmpty());
}

TEST(OrdineCasete, WalkFollowsTheKeysAndNamesControlsAsTheScreenOrderDoes)
{
    QDialog w;
    auto *g = new QGridLayout(&w);
    auto *a = new QLineEdit(&w);
    a->setObjectName("a");
    auto *cb = new QComboBox(&w);
    cb->setObjectName("combo");
    cb->setEditable(true);
    auto *p = new DTPicker(&w);
    p->setObjectName("zi");
    p->SetCheckBox(true);
    auto *b = new QLineEdit(&w);
    b->setObjectName("b");
    g->addWidget(a, 0, 0);
    g->addWidget(cb, 1, 0);
    g->addWidget(p, 2, 0);
    g->addWidget(b, 3, 0);
    // The picker hands the focus to its date box; its tick box is reached when the
    // order names it before the date box.
    QWidget::setTabOrder(cb, p->findChild<QCheckBox *>());
    QWidget::setTabOrder(p->findChild<QCheckBox *>(), p->EditorData());
    EXPECT_EQ(Intre(OrdinePeEcran(&w), "a", "b"), (QStringList{"a", "combo", "zi.bifa", "zi", "b"}));
    // Tab from a: the combo, the picker's tick box, its date box (named as the
    // picker), which Tab leaves at once, then b. Each press is reported.
    EXPECT_EQ(DrumCuTasta(&w, a, 4, Qt::Key_Tab), (QStringList{"combo", "zi.bifa", "zi", "b"}));
    // Enter moves nowhere in a plain window.
    EXPECT_EQ(DrumCuTasta(&w, b, 1, Qt::Key_Return), QStringList{"b"});
}

namespace {

class OrdineTaste : public ParteneriFixture {
protected:
    OrdineTaste()
    {
        Traseu(1, "Nord");
        t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume, Inactiv) VALUES (1, 'Ana', 0)");
    }

    // Walks `tasta` from the field `primul` through to `ultimul` and compares with
    // the part of the window's on-screen order between them. Enter must move one
    // control a press. Tab presses that stay in one control count once.
    static void Verifica(QWidget &w, const char *primul, const char *ultimul, int tasta, const char *caz)
    {
        const QString ultim = QString::fromLatin1(ultimul);
        const QStringList ecran = Intre(OrdinePeEcran(&w), QString::fromLatin1(primul), ultim);
        ASSERT_FALSE(ecran.isEmpty()) << caz << ": " << OrdinePeEcran(&w).join(' ').toStdString();
        QWidget *start = w.findChild<QWidget *>(QString::fromLatin1(primul));
        ASSERT_NE(start, nullptr) << caz;
        QStringList drum{QString::fromLatin1(primul)};
        if (tasta == Qt::Key_Tab) {
            for (const QString &n : DrumCuTasta(&w, start, 3 * int(ecran.size()), tasta)) {
                if (drum.last() == ultim) break;
                if (n != drum.last()) drum << n;
            }
        } else {
            drum += DrumCuTasta(&w, start, int(ecran.size()) - 1, tasta);
        }
        EXPECT_EQ(drum, ecran) << caz << (tasta == Qt::Key_Tab ? " (Tab)" : " (Enter)");
    }

    template <class F>
    void InDialog(std::function<void(QWidget &)> verifica)
    {
        Modal<F>([verifica](F &a) {
            verifica(a);
            a.cmdCancel->click();
        });
    }
};

} // namespace

TEST_F(OrdineTaste, EnterAndTabFollowTheFieldsOnScreen)
{
    struct Caz {
        const char *nume;
        std::function<void(std::function<void(QWidget &)>)> deschide;
        const char *primul;
        const char *ultimEnter; // the last field Enter reaches (the first one: Enter saves or stays)
    };
    const Caz cazuri[] = {
        {"frmAdTraseu",
         [this](auto v) {
             frmTrasee w;
             InDialog<frmAdTraseu>(v);
             w.cmdAdd->click();
         },
         "txtText_0", "txtText_0"},
        {"frmAddFurnizori",
         [this](auto v) {
             frmFurnizori w;
             InDialog<frmAddFurnizori>(v);
             w.cmdAdd->click();
         },
         "txtFields_0", "txtFields_22"},
        {"frmAddPLucru",
         [this](auto v) {
             frmPLucru w;
             InDialog<frmAddPLucru>(v);
             w.cmdAdd->click();
         },
         "cboCombo_1", "chkList"},
        {"frmAddVanzator",
         [this](auto v) {
             frmVanzator w;
             InDialog<frmAddVanzator>(v);
             w.cmdAdd->click();
         },
         "txtText_0", "chkInactiv"},
        {"frmAddSoferi",
         [this](auto v) {
             frmSoferi w;
             InDialog<frmAddSoferi>(v);
             w.cmdAdd->click();
         },
         "txtFields_0", "dtpDataStop.bifa"},
        {"frmAddIntocmit",
         [this](auto v) {
             frmIntocmit w;
             InDialog<frmAddIntocmit>(v);
             w.cmdAdd->click();
         },
         "txtFields_0", "chkRetur"},
        {"frmSelVanzator",
         [this](auto v) {
             frmPLucru w;
             Modal<frmAddPLucru>([](frmAddPLucru &a) {
                 a.cmdAddVanz->click();
                 a.cmdCancel->click();
             });
             InDialog<frmSelVanzator>(v);
             w.cmdAdd->click();
         },
         // Tab only: there Enter presses "&OK", the default button, from every field.
         "cboCombo", "cboCombo"},
    };
    for (const Caz &c : cazuri) {
        d.FerestreModale.clear();
        c.deschide([&c](QWidget &w) {
            Verifica(w, c.primul, "cmdCancel", Qt::Key_Tab, c.nume);
            if (qstrcmp(c.primul, c.ultimEnter) != 0) Verifica(w, c.primul, c.ultimEnter, Qt::Key_Return, c.nume);
        });
        EXPECT_TRUE(d.FerestreModale.contains(QString::fromLatin1(c.nume))) << c.nume;
    }
}

TEST_F(OrdineTaste, CompanyDataTabFollowsTheBoxesAndEnterStays)
{
    frmDateFirma w;
    Verifica(w, "txtText_0", "cmdCancel", Qt::Key_Tab, "frmDateFirma");
    // Enter keeps its usual meaning there: no box is left by it.
    EXPECT_EQ(DrumCuTasta(&w, w.txtText[3], 1, Qt::Key_Return), QStringList{"txtText_3"});
    EXPECT_TRUE(w.isVisible());
}

TEST_F(OrdineTaste, PointEditorEnterPutsTypedValuesInTheirOwnColumns)
{
    // Typing a field and pressing Enter, as a user goes down the form.
    t.bd().Execute("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (2, 'Sud')");
    frmPLucru w;
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        DrumCuTasta(&a, a.cboCombo[1], 0, Qt::Key_Return);
        auto scrie = [&](const QString &text) {
            QWidget *f = QApplication::focusWidget();
            if (auto *cb = qobject_cast<ComboMulti *>(f)) cb->SetValue(text.toInt());
            else if (auto *le = qobject_cast<QLineEdit *>(f)) le->insert(text);
            DrumCuTasta(&a, f, 1, Qt::Key_Return);
        };
        for (const char *v : {"4", "C1", "Chiosc 1", "2", "7", "Cluj", "Turda", "Str. Mare 1", "RO1", "J12", "IBAN1", "Banca1",
                              "15", "80", "40"})
            scrie(QString::fromLatin1(v));
        EXPECT_EQ(a.focusWidget(), a.chkList);
        a.txtText[10]->setText("12,50");
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    Recordset rs = t.bd().OpenRecordset("SELECT * FROM PuncteLucru");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Long("Tip"), 4);
    EXPECT_EQ(rs.Text("DenScurta"), "C1");
    EXPECT_EQ(rs.Text("DenPunct"), "Chiosc 1");
    EXPECT_EQ(rs.Long("TraseuID"), 2);
    EXPECT_EQ(rs.Long("Ordonare"), 7);
    EXPECT_EQ(rs.Text("Judet"), "Cluj");
    EXPECT_EQ(rs.Text("Localitate"), "Turda");
    EXPECT_EQ(rs.Text("Adresa"), "Str. Mare 1");
    EXPECT_EQ(rs.Text("CodFiscal"), "RO1");
    EXPECT_EQ(rs.Text("J"), "J12");
    EXPECT_EQ(rs.Text("IBAN"), "IBAN1");
    EXPECT_EQ(rs.Text("Banca"), "Banca1");
    EXPECT_EQ(rs.Long("ComisionGen"), 15);
    EXPECT_EQ(rs.Long("CotaRetGen"), 80);
    EXPECT_EQ(rs.Long("Width"), 40);
    EXPECT_DOUBLE_EQ(rs.Double("Sold"), 12.5);
}
