/*
 * Builds a tabbed maintenance dialog and passes its work to the Mentenanta functions, run on the
 * current database. The constructor creates the widgets, fills nine date lists and connects the
 * signals; the click handlers gather input, make the call and show a message. For closing dates,
 * the radio buttons switch through AlegeOptiuneZi between a single date in lists 0 to 2 and a
 * range in lists 3 to 8. cmdZi_Click sends the selected indexes rather than the displayed texts,
 * so the position of a list in cboData and the order of its items both carry meaning.
 */
#include "mainwindow/frmInfo.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "mainwindow/Mentenanta.h"
#include "platform/Dialoguri.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// in one expression.
template <typename T>
T *Numit(T *w, const QString &nume)
{
    w->setObjectName(nume);
    return w;
}

// The position here is also the index in chkDelete and the number in the object name: the first
// text belongs to chkDelete_0. The constructor's loop runs over the same six entries, so the two
// sizes must change together.
const char *const kStergeri[6] = {
    "Sterge Publicatiile din BD",
    "Sterge Furnizorii din BD",
    "Sterge Clientii din BD",
    "Sterge Punctele de Lucru si Clientii din BD",
    "Sterge Traseele din BD",
    "Sterge Conducatorii auto din BD",
};

} // namespace

frmInfo::frmInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Mentenanta ( Intretinere program)"));
    setModal(true);
    setSizeGripEnabled(true);

    SSTab1 = Numit(new QTabWidget(this), QStringLiteral("SSTab1"));

    // ---- "Verificare BD"
    auto *pVer = new QWidget;
    cmdComisioane = Numit(new QPushButton(QStringLiteral("Corectare comisioane"), pVer), QStringLiteral("cmdComisioane"));
    cmdCompactare = Numit(new QPushButton(QStringLiteral("Compactare si reparare BD"), pVer), QStringLiteral("cmdCompactare"));
    cmdBD = Numit(new QPushButton(QStringLiteral("Verificare BD"), pVer), QStringLiteral("cmdBD"));
    // A child hidden explicitly stays hidden when the dialog is shown, although it keeps its place
    // in the layout below.
    cmdBD->hide();
    cmdStoc = Numit(new QPushButton(QStringLiteral("Refacere stoc"), pVer), QStringLiteral("cmdStoc"));
    txtInfo = Numit(new QPlainTextEdit(pVer), QStringLiteral("txtInfo"));
    {
        auto *l = new QVBoxLayout(pVer);
        auto *b = new QHBoxLayout;
        b->addWidget(cmdComisioane);
        b->addWidget(cmdCompactare);
        b->addWidget(cmdBD);
        b->addWidget(cmdStoc);
        b->addStretch();
        l->addLayout(b);
        l->addWidget(txtInfo, 1);
    }
    // The page was created without a parent; addTab passes it to the tab widget, which owns it
    // from then on. The other pages rely on the same transfer.
    SSTab1->addTab(pVer, QStringLiteral("Verificare BD"));

    // ---- "Golire BD"
    auto *pGol = new QWidget;
    cmdGolireBD = Numit(new QPushButton(QStringLiteral("Goleste BD"), pGol), QStringLiteral("cmdGolireBD"));
    picDelete = Numit(new QWidget(pGol), QStringLiteral("picDelete"));
    {
        auto *l = new QVBoxLayout(picDelete);
        for (int i = 0; i < 6; ++i) {
            chkDelete[size_t(i)] = Numit(new QCheckBox(QString::fromLatin1(kStergeri[i]), picDelete), QStringLiteral("chkDelete_%1").arg(i));
            l->addWidget(chkDelete[size_t(i)]);
        }
        // The check boxes stay out of sight until cmdGolireBD is clicked.
        picDelete->hide();
        auto *lp = new QVBoxLayout(pGol);
        lp->addWidget(cmdGolireBD, 0, Qt::AlignLeft);
        lp->addWidget(picDelete);
        lp->addStretch();
    }
    SSTab1->addTab(pGol, QStringLiteral("Golire BD"));

    // ---- "Inchidere Data"
    auto *pZi = new QWidget;
    fraZi = Numit(new QGroupBox(QStringLiteral("Precizati Datele intre care doriti sa efectuati inchiderea"), pZi),
                  QStringLiteral("fraZi"));
    picAtentie = Numit(new QLabel(fraZi), QStringLiteral("picAtentie"));
    picAtentie->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblInfoZi = Numit(new QLabel(fraZi), QStringLiteral("lblInfoZi"));
    lblInfoZi->setText(QStringLiteral("ATENTIE! Inchiderea datei este o actiune ireversibila.\n"
                                      "Executarea acestei operatii atrage dupa sine imposibilitatea modificarii si corectarii:\n"
                                      " 1. Desfasuratoarelor\n"
                                      " 2. Returelor\n"
                                      " 3. Incasarilor\n"
                                      " 4. Platilor\n"
                                      "dintre datele inchise"));
    lblInfoZi->setStyleSheet(QStringLiteral("QLabel { color: red; border: 1px solid black; padding: 4px; }"));
    optZi[0] = Numit(new QRadioButton(QStringLiteral("Mai mici de data:"), fraZi), QStringLiteral("optZi_0"));
    optZi[1] = Numit(new QRadioButton(QStringLiteral("Intre doua date :"), fraZi), QStringLiteral("optZi_1"));
    auto *grupZi = new QButtonGroup(fraZi);
    grupZi->addButton(optZi[0], 0);
    grupZi->addButton(optZi[1], 1);
    lblDeLa = Numit(new QLabel(QStringLiteral("De la (inclusiv):"), fraZi), QStringLiteral("lblDeLa"));
    lblPanaLa = Numit(new QLabel(QStringLiteral("Pana la (inclusiv):"), fraZi), QStringLiteral("lblPanaLa"));
    // The month names are shared program state and may not have been loaded yet. They have to be
    // present before the loop below, which copies them into the month lists.
    if (Globale::NumeLuna[0].isEmpty()) IncarcaNumeLuna();
    for (int i = 0; i < 9; ++i) {
        auto *c = Numit(new QComboBox(fraZi), QStringLiteral("cboData_%1").arg(i));
        // Lists come in groups of day, month and year. For list 7 the remainder is 1, so it gets
        // months; list 8 gives 2 and gets years.
        switch (i % 3) {
        case 0:
            // The day list does not depend on the chosen month, so a combination such as day 31 in
            // a shorter month can be selected here.
            for (int z = 1; z <= 31; ++z) c->addItem(QString::number(z));
            break;
        case 1:
            for (const QString &luna : Globale::NumeLuna) c->addItem(luna);
            break;
        default:
            // Years start at index 0 for 2005, so 2020 has index 15. Changing the first year
            // shifts the meaning of the indexes that cmdZi_Click passes on.
            for (int a = 2005; a <= 2030; ++a) c->addItem(QString::number(a));
            break;
        }
        // QComboBox selects the first item by itself when items are added to an empty list;
        // without this reset an untouched list would look like a deliberate choice.
        c->setCurrentIndex(-1); // nothing chosen at load
        cboData[size_t(i)] = c;
    }
    cmdZi = Numit(new QPushButton(QStringLiteral("Inchidere Data"), fraZi), QStringLiteral("cmdZi"));
    {
        auto *g = new QGridLayout(fraZi);
        g->addWidget(picAtentie, 0, 0, Qt::AlignTop);
        g->addWidget(lblInfoZi, 0, 1, 1, 4);
        g->addWidget(optZi[0], 1, 0, 1, 2);
        g->addWidget(optZi[1], 1, 2, 1, 3);
        // Row 2 holds the single date, rows 3 and 4 the two ends of the range. AlegeOptiuneZi
        // shows one set at a time.
        g->addWidget(cboData[0], 2, 1);
        g->addWidget(cboData[1], 2, 2);
        g->addWidget(cboData[2], 2, 3);
        g->addWidget(lblDeLa, 3, 0);
        g->addWidget(cboData[3], 3, 1);
        g->addWidget(cboData[4], 3, 2);
        g->addWidget(cboData[5], 3, 3);
        g->addWidget(lblPanaLa, 4, 0);
        g->addWidget(cboData[6], 4, 1);
        g->addWidget(cboData[7], 4, 2);
        g->addWidget(cboData[8], 4, 3);
        g->addWidget(cmdZi, 5, 3);
        auto *lp = new QVBoxLayout(pZi);
        lp->addWidget(fraZi);
        lp->addStretch();
    }
    SSTab1->addTab(pZi, QStringLiteral("Inchidere Data"));

    // ---- "Inchidere An"
    auto *pAn = new QWidget;
    cmdAn = Numit(new QPushButton(QStringLiteral("Inchidere An"), pAn), QStringLiteral("cmdAn"));
    {
        auto *l = new QVBoxLayout(pAn);
        l->addWidget(cmdAn, 0, Qt::AlignLeft);
        l->addStretch();
    }
    SSTab1->addTab(pAn, QStringLiteral("Inchidere An"));
    SSTab1->setCurrentIndex(0);

    cmdExit = Numit(new QPushButton(QStringLiteral("Iesire"), this), QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    {
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(SSTab1, 1);
        auto *jos = new QHBoxLayout;
        jos->addStretch();
        jos->addWidget(cmdExit);
        lay->addLayout(jos);
    }
    resize(620, 460);

    // The toggled signals are not connected yet, so checking the button does not adjust the lists,
    // and AlegeOptiuneZi has to be called directly.
    optZi[0]->setChecked(true);
    AlegeOptiuneZi(0);

    connect(cmdComisioane, &QPushButton::clicked, this, &frmInfo::cmdComisioane_Click);
    connect(cmdStoc, &QPushButton::clicked, this, &frmInfo::cmdStoc_Click);
    // This click only changes what is visible; it makes no database call.
    connect(cmdGolireBD, &QPushButton::clicked, this, [this] {
        picDelete->show();
        txtInfo->hide();
    });
    // A switch makes both radio buttons emit toggled, one with false and one with true. Testing
    // the flag leaves a single call, for the option just chosen.
    connect(optZi[0], &QRadioButton::toggled, this, [this](bool on) { if (on) AlegeOptiuneZi(0); });
    connect(optZi[1], &QRadioButton::toggled, this, [this](bool on) { if (on) AlegeOptiuneZi(1); });
    connect(cmdZi, &QPushButton::clicked, this, &frmInfo::cmdZi_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInfo::reject);
}

void frmInfo::AlegeOptiuneZi(int optiune)
{
    // The two comparisons must agree for a list to show. With option 0, list 2 gives true and true
    // and is visible, while list 5 gives false and true and is hidden; with option 1 the results
    // are reversed. Hiding a list does not clear its selection.
    for (int i = 0; i < 9; ++i) cboData[size_t(i)]->setVisible((i < 3) == (optiune == 0));
    lblDeLa->setVisible(optiune == 1);
    lblPanaLa->setVisible(optiune == 1);
}

void frmInfo::cmdComisioane_Click()
{
    // The report's location comes from Mentenanta as well, and the returned Mesaj field is shown
    // unchanged.
    const Mentenanta::RezultatComisioane r =
        Mentenanta::CorecteazaComisioane(BazaDate::Curenta(), Mentenanta::FisierRaportComisioane());
    MsgBox(r.Mesaj, Mesaj::OK);
}

void frmInfo::cmdStoc_Click()
{
    // The rebuilding is evaluated as the argument of MsgBox, so it has returned before the box
    // opens with its text.
    MsgBox(Mentenanta::RefaStocul(BazaDate::Curenta()), Mesaj::OK);
}

void frmInfo::cmdZi_Click()
{
    std::array<int, 9> alese{};
    // All nine indexes are collected, including those of hidden lists, which is why the chosen
    // option is passed along with them. An index is zero-based, or -1 where nothing is selected:
    // the 15th day of the third month of 2020 in lists 0 to 2 gives 14, 2 and 15.
    for (int i = 0; i < 9; ++i) alese[size_t(i)] = cboData[size_t(i)]->currentIndex();
    QDate start, sfarsit;
    // Both dates start out invalid and are passed on for IntervalInchidere to set. A false result
    // stops here, before the confirmation and before any call to InchideDate.
    if (!Mentenanta::IntervalInchidere(optZi[0]->isChecked(), alese, start, sfarsit)) {
        MsgBox(QStringLiteral("Datele selectate sunt incorecte. Inchiderea nu poate avea loc"), Mesaj::OK);
        return;
    }
    // The question comes only once the dates are accepted, and an answer other than Yes leaves
    // without closing anything. This is the last stop before an operation the window describes as
    // irreversible.
    if (MsgBox(QStringLiteral("Sunteti sigur ca vreti sa efectuati inchiderea?"), Mesaj::YesNo | Mesaj::Critical) != Mesaj::RaspunsYes)
        return;
    // A DbEroare from the closing is shown to the user and goes no further; on success this
    // handler adds no message of its own.
    try {
        Mentenanta::InchideDate(BazaDate::Curenta(), start, sfarsit);
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK);
    }
}
