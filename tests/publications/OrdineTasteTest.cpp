// Enter and Tab in the publications dialogs: they go through the controls in the
// order the controls stand on screen (top to bottom, left to right, a panel read
// whole), and neither leaves the user stuck on a control. Also the helper that reads
// the on-screen order.
#include "PublicatiiComun.h"

#include "publications/frmAddFurnComis.h"
#include "publications/frmComision.h"
#include "support/OrdineCasete.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QLineEdit *Caseta(QWidget *parinte, const char *nume)
{
    auto *t = new QLineEdit(parinte);
    t->setObjectName(QString::fromLatin1(nume));
    return t;
}

// The controls after `start` in the on-screen order, `pasi` of them, going round
// to the first after the last.
QStringList Urmatoarele(const QStringList &ecran, const QString &start, int pasi)
{
    QStringList r;
    const qsizetype i = ecran.indexOf(start);
    if (i < 0 || ecran.isEmpty()) return r;
    for (int k = 1; k <= pasi; ++k) r << ecran[(i + k) % ecran.size()];
    return r;
}

class OrdineTaste : public PublicatiiFixture {
protected:
    OrdineTaste()
    {
        Furnizor(1, QStringLiteral("Distrib"), 12, 90);
        Furnizor(2, QStringLiteral("Presa"));
        Client(10, QStringLiteral("Client zece"), 2, 5, 7, 80);
    }
};

} // namespace

// Two panels side by side are read one after the other, not line by line across both;
// controls a few pixels apart in height stand on one line; what is hidden, disabled
// or inside a combo box is not counted.
TEST(OrdinePeEcran, ReadsPanelsWholeAndLinesLeftToRight)
{
    QWidget w;
    auto *stanga = new QGroupBox(QStringLiteral("Stanga"), &w);
    auto *dreapta = new QGroupBox(QStringLiteral("Dreapta"), &w);
    auto *ls = new QVBoxLayout(stanga);
    for (const char *n : {"a1", "a2", "a3"}) ls->addWidget(Caseta(stanga, n));
    auto *ld = new QGridLayout(dreapta);
    ld->addWidget(Caseta(dreapta, "b2"), 0, 1);
    ld->addWidget(Caseta(dreapta, "b1"), 0, 0);
    ld->addWidget(Caseta(dreapta, "b3"), 1, 0);
    auto *ascuns = Caseta(dreapta, "ascuns");
    ld->addWidget(ascuns, 1, 1);
    auto *sus = new QHBoxLayout;
    sus->addWidget(stanga);
    sus->addWidget(dreapta);
    auto *combo = new ComboMulti(&w);
    combo->setObjectName(QStringLiteral("combo"));
    auto *inactiv = Caseta(&w, "inactiv");
    inactiv->setEnabled(false);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(sus);
    lay->addWidget(combo);
    lay->addWidget(inactiv);
    // Placed by hand, 3 pixels apart in height: one line, read left to right; with a
    // tolerance of 2 pixels, three lines.
    auto *jos = new QWidget(&w);
    lay->addWidget(jos);
    jos->setMinimumHeight(40);
    Caseta(jos, "c2")->setGeometry(200, 3, 80, 20);
    Caseta(jos, "c1")->setGeometry(10, 6, 80, 20);
    Caseta(jos, "c3")->setGeometry(100, 9, 80, 20);
    w.show();
    ascuns->hide();
    EXPECT_EQ(OrdinePeEcran(&w), (QStringList{"a1", "a2", "a3", "b1", "b2", "b3", "combo", "c1", "c3", "c2"}));
    EXPECT_EQ(OrdinePeEcran(&w, 2), (QStringList{"a1", "a2", "a3", "b1", "b2", "b3", "combo", "c2", "c1", "c3"}));
    EXPECT_EQ(Intre(OrdinePeEcran(&w), QStringLiteral("b3"), QStringLiteral("c1")), (QStringList{"b3", "combo", "c1"}));
    EXPECT_TRUE(Intre(OrdinePeEcran(&w), QStringLiteral("c1"), QStringLiteral("b3")).isEmpty());
}

// The publication dialog in each price mode and in edit mode: Tab goes through every
// control in on-screen order; Enter goes the same way (from the ticks and buttons
// too, since Enter never presses a button here) up to the client grid, which keeps
// Enter and Tab for its cells. An empty supplier list passes Enter on.
TEST_F(OrdineTaste, PublicationDialogFollowsTheScreen)
{
    Publicatie(5, QStringLiteral("Gazeta"), 2, 1);
    Sablon(2, 0, 5, 10, 90); // a further supplier: its buttons are on in edit mode
    struct Caz {
        const char *ce;
        quint8 mod;
        int tip;
        const char *primaZi; // the first day control after the fields
    } cazuri[] = {
        {"add, prices by weekday", 1, 1, "chkZile_1"},
        {"add, single price", 1, 2, "txtPret_1"},
        {"add, sale and purchase", 1, 6, "txtPret_1"},
        {"edit", 2, 0, "txtPret_1"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        DeschizatorPublicatie o;
        PregatesteDeschizator(o, c.mod, c.mod == 2 ? 5 : 0);
        ArataDialog(
            o,
            [&](frmAdPublicatii &w) {
                if (c.tip) w.cboTip->SetValue(c.tip);
                const QStringList ecran = OrdinePeEcran(&w);
                // The fields, then the days, then the default supplier's frame.
                const QStringList inceput{"txtText_0", "cboTip", "txtText_1", "txtText_2", "cboTipDesf",
                                          QString::fromLatin1(c.primaZi)};
                ASSERT_EQ(ecran.mid(0, inceput.size()), inceput) << ecran.join(u' ').toStdString();
                QStringList furnizor{"cmdAdd", "cmdEdit", "cmdRemove", "cboFurnizor", "txtText_3", "txtText_4",
                                     "cmdAddFurnizor"};
                if (c.mod == 2) furnizor << QStringLiteral("cmdEditare") << QStringLiteral("cmdDelete");
                furnizor << QStringLiteral("lvwFurnizori") << QStringLiteral("Grid") << QStringLiteral("cmdOK")
                         << QStringLiteral("cmdCancel");
                ASSERT_EQ(ecran.mid(ecran.indexOf(QStringLiteral("cmdAdd"))), furnizor)
                    << ecran.join(u' ').toStdString();

                EXPECT_EQ(DrumCuTasta(&w, w.txtText[0], int(ecran.indexOf(QStringLiteral("Grid"))), Qt::Key_Tab),
                          Intre(ecran, QStringLiteral("cboTip"), QStringLiteral("Grid")));
                EXPECT_EQ(DrumCuTasta(&w, w.txtText[0], int(ecran.indexOf(QStringLiteral("lvwFurnizori"))), Qt::Key_Return),
                          Intre(ecran, QStringLiteral("cboTip"), QStringLiteral("lvwFurnizori")));
                // Enter in a list with no line goes on; in one with a line selected it edits the line.
                if (w.lvwFurnizori->Count() == 0)
                    EXPECT_EQ(DrumCuTasta(&w, w.lvwFurnizori, 1, Qt::Key_Return), QStringList{QStringLiteral("Grid")});
                // After the grid, OK and Renunt lead back to the first field.
                EXPECT_EQ(DrumCuTasta(&w, w.cmdOK, 2, Qt::Key_Tab), (QStringList{"cmdCancel", "txtText_0"}));
                EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmAdPublicatii")}) << "Enter pressed a button";
                EXPECT_TRUE(d.Mesaje.empty());
                w.cmdCancel->click();
            },
            false);
        d.Mesaje.clear();
        d.FerestreModale.clear();
    }
}

// The further-supplier sub-dialog: Enter presses OK, the default button, from any box;
// Tab goes round all five controls.
TEST_F(OrdineTaste, FurtherSupplierDialogFollowsTheScreen)
{
    DeschizatorPublicatie o;
    PregatesteDeschizator(o, 1);
    ArataDialog(
        o,
        [&](frmAdPublicatii &w) {
            d.ActiuniModale.push_front([&](QDialog &s) {
                auto &a = dynamic_cast<frmAddFurnComis &>(s);
                const QStringList ecran = OrdinePeEcran(&a);
                EXPECT_EQ(ecran, (QStringList{"cboFurniz", "txt_0", "txt_1", "cmdOK", "cmdCancel"}));
                EXPECT_EQ(DrumCuTasta(&a, a.cboFurniz, 5, Qt::Key_Tab), Urmatoarele(ecran, QStringLiteral("cboFurniz"), 5));
                // Enter in any box is OK: with no supplier chosen, its first check.
                for (QWidget *c : std::initializer_list<QWidget *>{a.cboFurniz, a.txt[0], a.txt[1]}) {
                    SCOPED_TRACE(c->objectName().toStdString());
                    d.Mesaje.clear();
                    DrumCuTasta(&a, c, 1, Qt::Key_Return);
                    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un furnizor valid!")});
                }
                a.cmdCancel->click();
            });
            w.cmdAddFurnizor->click();
            EXPECT_EQ(d.FerestreModale, (QStringList{"frmAdPublicatii", "frmAddFurnComis"}));
            w.cmdCancel->click();
        },
        false);
}

// The missing-commission prompt: Enter in either box presses OK, the default button;
// Tab goes round its four controls.
TEST_F(OrdineTaste, MissingCommissionPromptFollowsTheScreen)
{
    Publicatie(7, QStringLiteral("Gazeta"));
    ApelantComision o;
    frmComision p;
    p.f = &o;
    p.Tip = 2;
    p.PunctID = 1;
    p.PublicatieID = 7;
    d.ActiuniModale.push_back([&](QDialog &) {
        const QStringList ecran = OrdinePeEcran(&p);
        EXPECT_EQ(ecran, (QStringList{"txtComision_0", "txtComision_1", "cmdOK", "cmdCancel"}));
        EXPECT_EQ(DrumCuTasta(&p, p.txtComision[0], 4, Qt::Key_Tab),
                  Urmatoarele(ecran, QStringLiteral("txtComision_0"), 4));
        p.txtComision[0]->setText(QStringLiteral("15"));
        p.txtComision[1]->setText(QStringLiteral("90"));
        DrumCuTasta(&p, p.txtComision[0], 1, Qt::Key_Return);
    });
    Dlg().ArataModal(p);
    EXPECT_TRUE(o.OK) << "Enter in the commission is OK";
    EXPECT_EQ(Numar(QStringLiteral("SELECT Comision FROM SablonCote WHERE FurnizorID = 1 AND PublicatieID = 7")), 15);
}
