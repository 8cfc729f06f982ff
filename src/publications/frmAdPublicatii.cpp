/*
 * Builds and runs the window that adds or corrects a publication together with its prices and its
 * supplier and client terms. The constructor lays out and connects the controls; Incarca must then
 * fill them, taking the edited record's key before the client grid and the supplier list look up
 * their templates by it. The chosen kind sets the price mode through ModPret, and the mode decides
 * what the shared price boxes stand for. On OK, Descriere turns the controls into a DatePublicatie
 * twice, for the checks and then for the save. Further suppliers and client terms live in the
 * controls until that save.
 */
#include "publications/frmAdPublicatii.h"

#include "foundation/Incarcare.h"
#include "foundation/Setari.h"
#include "foundation/SumaTastata.h"
#include "partners/StergereFurnizor.h"
#include "partners/frmAddFurnizori.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "publications/Catalog.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"
#include "publications/SalvarePublicatie.h"
#include "publications/frmAddFurnComis.h"
#include "publications/DefinireComisioane.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using RegulaPret::TextNumar;

namespace {

const QString kTitluAdaugare = QStringLiteral("Introducere date despre articol presa si comisioane");
const QString kTitluModificare = QStringLiteral("Corectare date despre articol presa si comisioane");

// A database error outside the load (a kind change, the supplier buttons, the save)
// is shown with its number and description, and the action stops there.
} // namespace

// Creates, arranges and connects the controls and reads no database itself, so the lists and boxes
// stay unfilled until Incarca runs.
frmAdPublicatii::frmAdPublicatii(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAdPublicatii"));
    setWindowTitle(kTitluAdaugare);

    // --- The publication's fields, at the upper left ---------------------------------
    for (int i = 0; i < 5; ++i) {
        // The positions are fixed and used throughout: 0 the name, 1 the VAT rate, 2 the sellers'
        // commission, 3 and 4 the default supplier's commission and return quota.
        txtText[size_t(i)] = new QLineEdit(this);
        txtText[size_t(i)]->setObjectName(QStringLiteral("txtText_%1").arg(i));
    }
    cboTip = new ComboMulti(this);
    cboTip->setObjectName(QStringLiteral("cboTip"));
    cboTipDesf = new ComboMulti(this);
    cboTipDesf->setObjectName(QStringLiteral("cboTipDesf"));

    // The fields stand in a panel of their own beside the days, so that the keyboard
    // reads them down to the last before it goes over to the days.
    auto *panouCampuri = new QWidget(this);
    panouCampuri->setObjectName(QStringLiteral("panouCampuri"));
    auto eticheta = [this](const QString &text, QWidget *pentru) {
        auto *l = new QLabel(text, this);
        l->setBuddy(pentru);
        return l;
    };
    auto procent = [this] { return new QLabel(QStringLiteral("%"), this); };
    auto *campuri = new QGridLayout(panouCampuri);
    campuri->setContentsMargins(0, 0, 0, 0);
    campuri->addWidget(eticheta(QStringLiteral("Denumire articol presa"), txtText[0]), 0, 0);
    campuri->addWidget(txtText[0], 0, 1, 1, 2);
    campuri->addWidget(eticheta(QStringLiteral("Tip articol presa"), cboTip), 1, 0);
    campuri->addWidget(cboTip, 1, 1, 1, 2);
    campuri->addWidget(eticheta(QStringLiteral("Cota TVA"), txtText[1]), 2, 0);
    campuri->addWidget(txtText[1], 2, 1);
    campuri->addWidget(procent(), 2, 2);
    campuri->addWidget(eticheta(QStringLiteral("Comision vanzatori"), txtText[2]), 3, 0);
    campuri->addWidget(txtText[2], 3, 1);
    campuri->addWidget(procent(), 3, 2);
    campuri->addWidget(eticheta(QStringLiteral("Tip Desfasurator"), cboTipDesf), 4, 0);
    campuri->addWidget(cboTipDesf, 4, 1, 1, 2);
    txtText[1]->setMaximumWidth(60);
    txtText[2]->setMaximumWidth(60);

    // --- Days and prices, at the upper right ------------------------------------------
    auto *zile = new QGroupBox(QStringLiteral("Bifati zilele in care vine aceasta publicatie:"), this);
    zile->setObjectName(QStringLiteral("fraZile"));
    static const char *const numeZile[7] = {"Duminica", "Luni", "Marti", "Miercuri", "Joi", "Vineri", "Sambata"};
    for (int i = 0; i < 7; ++i) {
        // The index is the weekday, Sunday 0 to Saturday 6, and the same index is used for Zile
        // and Preturi in DatePublicatie. Only the display order differs (see `ordine`).
        chkZile[size_t(i)] = new QCheckBox(QString::fromLatin1(numeZile[i]), zile);
        chkZile[size_t(i)]->setObjectName(QStringLiteral("chkZile_%1").arg(i));
        txtPret[size_t(i)] = new QLineEdit(zile);
        txtPret[size_t(i)]->setObjectName(QStringLiteral("txtPret_%1").arg(i));
        txtPret[size_t(i)]->setMaximumWidth(90);
    }
    lblPret[1] = new QLabel(QStringLiteral("Pret vanzare:"), zile);
    lblPret[1]->setObjectName(QStringLiteral("lblPret_1"));
    lblPret[2] = new QLabel(QStringLiteral("Pret achizitie:"), zile);
    lblPret[2]->setObjectName(QStringLiteral("lblPret_2"));
    lblInfo2 = new QLabel(QStringLiteral("In cazul nebifarii unei zile se considera ca publicatia nu vine in ziua "
                                         "respectiva si nu va fi preluata in acte"),
                          zile);
    lblInfo2->setObjectName(QStringLiteral("lblInfo2"));
    lblInfo2->setWordWrap(true);
    auto *grilaZile = new QGridLayout(zile);
    grilaZile->addWidget(new QLabel(QStringLiteral("Pret (RON):"), zile), 0, 1);
    // From the top Monday .. Saturday, then Sunday; the Monday and Tuesday ticks lie
    // over the two price labels.
    static const int ordine[7] = {1, 2, 3, 4, 5, 6, 0};
    for (int r = 0; r < 7; ++r) {
        const int i = ordine[r];
        grilaZile->addWidget(chkZile[size_t(i)], r + 1, 0);
        // Tick and label share one cell of the layout. They never show together, because ModPret
        // hides the one whenever it shows the other.
        if (i == 1 || i == 2) grilaZile->addWidget(lblPret[size_t(i)], r + 1, 0);
        grilaZile->addWidget(txtPret[size_t(i)], r + 1, 1);
    }
    grilaZile->addWidget(lblInfo2, 8, 0, 1, 2);

    // --- Default supplier ---------------------------------------------------------------
    auto *furnizor = new QGroupBox(QStringLiteral("Furnizor implicit:"), this);
    furnizor->setObjectName(QStringLiteral("fraFurnizor"));
    cboFurnizor = new ComboMulti(furnizor);
    cboFurnizor->setObjectName(QStringLiteral("cboFurnizor"));
    auto butonImagine = [furnizor](const QString &nume, QStyle::StandardPixmap imagine) {
        auto *b = new QToolButton(furnizor);
        b->setObjectName(nume);
        b->setIcon(furnizor->style()->standardIcon(imagine));
        b->setAutoRaise(true);
        return b;
    };
    cmdAdd = butonImagine(QStringLiteral("cmdAdd"), QStyle::SP_FileIcon);
    cmdEdit = butonImagine(QStringLiteral("cmdEdit"), QStyle::SP_FileDialogDetailedView);
    cmdRemove = butonImagine(QStringLiteral("cmdRemove"), QStyle::SP_TrashIcon);
    // Boxes 3 and 4 were made in the common loop with the dialog as their parent; they move into
    // the frame so that they belong to it like the supplier box.
    txtText[3]->setParent(furnizor);
    txtText[4]->setParent(furnizor);
    txtText[3]->setMaximumWidth(60);
    txtText[4]->setMaximumWidth(60);
    auto *grilaFurnizor = new QGridLayout(furnizor);
    auto *butoaneFurnizor = new QHBoxLayout;
    butoaneFurnizor->addStretch();
    butoaneFurnizor->addWidget(cmdAdd);
    butoaneFurnizor->addWidget(cmdEdit);
    butoaneFurnizor->addWidget(cmdRemove);
    grilaFurnizor->addLayout(butoaneFurnizor, 0, 0, 1, 6);
    grilaFurnizor->addWidget(cboFurnizor, 1, 0, 1, 6);
    grilaFurnizor->addWidget(new QLabel(QStringLiteral("Comision"), furnizor), 2, 0);
    grilaFurnizor->addWidget(txtText[3], 2, 1);
    grilaFurnizor->addWidget(new QLabel(QStringLiteral("%"), furnizor), 2, 2);
    grilaFurnizor->addWidget(new QLabel(QStringLiteral("Cota de retur"), furnizor), 2, 3);
    grilaFurnizor->addWidget(txtText[4], 2, 4);
    grilaFurnizor->addWidget(new QLabel(QStringLiteral("%"), furnizor), 2, 5);

    // --- Further suppliers and clients ----------------------------------------------------
    cmdAddFurnizor = Buton(this, QStringLiteral("cmdAddFurnizor"), QStringLiteral("&Add comision furnizor"));
    cmdEditare = Buton(this, QStringLiteral("cmdEditare"), QStringLiteral("&Editare"));
    cmdDelete = Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Stergere"));
    lvwFurnizori = new ListView(this);
    lvwFurnizori->setObjectName(QStringLiteral("lvwFurnizori"));
    // The member has the same name as its class and hides it inside the methods, which is why the
    // class is written ::Grid here and below.
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));

    auto *stanga = new QVBoxLayout;
    stanga->addWidget(panouCampuri);
    stanga->addWidget(furnizor);
    stanga->addStretch();
    auto *sus = new QHBoxLayout;
    sus->addLayout(stanga, 1);
    sus->addWidget(zile);
    auto *butoaneLista = new QHBoxLayout;
    butoaneLista->addWidget(cmdAddFurnizor);
    butoaneLista->addWidget(cmdEditare);
    butoaneLista->addWidget(cmdDelete);
    butoaneLista->addStretch();
    auto *liste = new QHBoxLayout;
    liste->addWidget(lvwFurnizori, 1);
    liste->addWidget(Grid, 1);
    auto *jos = new QHBoxLayout;
    jos->addWidget(cmdOK);
    jos->addStretch();
    jos->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(sus);
    lay->addLayout(butoaneLista);
    lay->addLayout(liste, 1);
    lay->addLayout(jos);
    resize(752, 569); // 11280 x 8535 twips

    // Tab order, as the controls stand: the fields, the days each followed by its
    // price, the default supplier's frame (its record buttons at the top), the
    // further suppliers' buttons, the two lists, OK and Renunt.
    QWidget *anterior = txtText[0];
    // `anterior` holds the last control linked, so each of the three loops goes on where the one
    // before it stopped. A new control has to be linked at its own place in this chain.
    for (QWidget *w : std::initializer_list<QWidget *>{cboTip, txtText[1], txtText[2], cboTipDesf}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    // Uses the same `ordine` as the layout, so the keyboard goes from Monday to Sunday as the rows
    // stand, not by index.
    for (int r = 0; r < 7; ++r) {
        const int i = ordine[r];
        setTabOrder(anterior, chkZile[size_t(i)]);
        setTabOrder(chkZile[size_t(i)], txtPret[size_t(i)]);
        anterior = txtPret[size_t(i)];
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAdd, cmdEdit, cmdRemove, cboFurnizor, txtText[3], txtText[4],
                                                       cmdAddFurnizor, cmdEditare, cmdDelete, lvwFurnizori, Grid, cmdOK,
                                                       cmdCancel}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    // No default button: Enter in a box never saves.
    for (QPushButton *b : {cmdAddFurnizor, cmdEditare, cmdDelete, cmdOK, cmdCancel}) {
        // A push button inside a QDialog starts as auto-default and Enter could press it, so both
        // properties are cleared.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(cboTip, &ComboMulti::Change, this, &frmAdPublicatii::cboTip_Change);
    // When the kind list has a line edit, that is where the focus is lost from, so both objects
    // are watched. eventFilter uses this to bring in the VAT rate of the kind.
    cboTip->installEventFilter(this);
    if (cboTip->lineEdit()) cboTip->lineEdit()->installEventFilter(this);
    for (int i = 0; i < 7; ++i) {
        // toggled also comes when code changes a tick, as Incarca does, so chkZile_Click must work
        // during the load as well; m_incarcat tells it the difference.
        connect(chkZile[size_t(i)], &QCheckBox::toggled, this, [this, i] { chkZile_Click(i); });
        connect(txtPret[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtPret_Change(i); });
    }
    // A price typed reads, once its box is left, as a stored one does: two decimals at
    // least and the point ("2,5" shows "2.50"). A text that is no price stays for the
    // save's check to name.
    for (QLineEdit *t : txtPret)
        connect(t, &QLineEdit::editingFinished, this, [t] {
            Currency v;
            if (SumaTastata::Citeste(t->text(), v) != SumaTastata::Rezultat::Ok) return;
            const QString text = RegulaPret::TextPret(v);
            // Setting the text runs txtPret_Change just as typing does, so for a new publication
            // the tidied price of box 1 reaches the other ticked days too.
            if (text != t->text()) t->setText(text);
        });
    // The clients' commission and quota typed with a comma read as the loaded ones
    // ("12,5" shows "12.5").
    connect(Grid, &::Grid::DupaEditare, this, [this](int r, int c) {
        // Row 0 holds the titles, and 4 and 5 are the commission and quota columns laid out by
        // CapGrid. A cell that does not read as an amount is left as typed.
        if (r < 1 || (c != 4 && c != 5)) return;
        Currency v;
        if (SumaTastata::Citeste(Grid->Text(r, c), v) != SumaTastata::Rezultat::Ok) return;
        const QString text = TextSumaSimpla(v);
        if (text != Grid->Text(r, c)) Grid->SetText(r, c, text);
    });
    connect(cboFurnizor, &ComboMulti::Change, this, &frmAdPublicatii::cboFurnizor_Change);
    connect(cmdAdd, &QToolButton::clicked, this, &frmAdPublicatii::cmdAdd_Click);
    connect(cmdEdit, &QToolButton::clicked, this, &frmAdPublicatii::cmdEdit_Click);
    connect(cmdRemove, &QToolButton::clicked, this, &frmAdPublicatii::cmdRemove_Click);
    connect(cmdAddFurnizor, &QPushButton::clicked, this, &frmAdPublicatii::cmdAddFurnizor_Click);
    connect(cmdEditare, &QPushButton::clicked, this, &frmAdPublicatii::cmdEditare_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdPublicatii::cmdDelete_Click);
    connect(lvwFurnizori, &ListView::DblClick, this, &frmAdPublicatii::cmdEditare_Click);
    // Enter in the list edits the selected line; with none it goes on to the next control.
    connect(lvwFurnizori, &ListView::EnterApasat, this, [this] {
        if (LinieSelectata() < 0) focusNextChild();
        else cmdEditare_Click();
    });
    connect(lvwFurnizori, &ListView::DeleteApasat, this, &frmAdPublicatii::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAdPublicatii::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdPublicatii::cmdCancel_Click);

    // Boxes and combo boxes: pale cyan with the text selected while focused. Enter
    // goes on to the next control as Tab does, from the ticks and the buttons too (no
    // button is pressed by Enter: the dialog has no default button); the lists keep
    // their own Enter.
    ComportamentDialog::Aplica(this);
    for (ComboMulti *c : {cboTip, cboTipDesf, cboFurnizor}) ComportamentDialog::AplicaControl(c);
    for (QCheckBox *c : chkZile) ComportamentDialog::AplicaControl(c, OptiuniComportament::FaraCuloare());
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cmdAdd, cmdEdit, cmdRemove, cmdAddFurnizor,
                                                                       cmdEditare, cmdDelete, cmdOK, cmdCancel})
        ComportamentDialog::AplicaControl(b, OptiuniComportament::FaraCuloare());
    // Box 0, the name, is left out: only the four percent boxes are restricted.
    for (int i = 1; i <= 4; ++i) ComportamentDialog::DoarCifre(txtText[size_t(i)]);

    // Off while the list has no line. IncarcaLista is handed both buttons when the list is loaded,
    // and the handlers that remove lines switch them off again after the last one.
    cmdEditare->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// ---------------------------------------------------------------- load

void frmAdPublicatii::Incarca()
{
    // Stays false until the last step of the load, so that ticks set by code do not move the focus
    // in chkZile_Click. After a load broken by an error it remains false.
    m_incarcat = false;
    ESTE_OK = false;
    BazaDate &bd = BazaDate::Curenta();
    try {
        // Kinds, with their VAT rate in the drop-down list.
        {
            // CotaTVA must stay the third column: cboTip_Validate reads it back as Column(2).
            Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT TipID, Denumire, CotaTVA FROM TipPublicatii ORDER BY TipID"));
            IncarcaCombo(rs, *cboTip, std::vector<int>{130, 20});
        }
        IncarcaFurnizori();
        {
            Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT TipDesfID, Denumire FROM TipDesfasuratoare ORDER BY TipDesfID"));
            if (rs.Eof()) {
                // The load goes on without receipt types. The box then has nothing to choose, so
                // the checks refuse the save until a type exists.
                MsgBox(QStringLiteral("Trebuie mai intai creat TipDesfasurator"));
            } else {
                IncarcaCombo(rs, *cboTipDesf, 30);
                // A sole receipt type is chosen for the clerk; for an edited publication the value
                // on its record replaces this choice further down.
                if (cboTipDesf->ListCount() == 1) cboTipDesf->SetListIndex(0);
            }
        }
        // The edited publication's key and default supplier, which the client grid
        // and the supplier boxes look their templates up by.
        if (Mod() == 2) {
            Recordset *rec = RecDeschidere();
            // Thrown as a database error so that the catch below shows it and the window still
            // opens, with the lists filled up to this point.
            if (!rec) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
            m_cheie = rec->Long(QStringLiteral("PublicatieID"));
            m_furnizorImplicit = rec->Field(QStringLiteral("FurnizorID"));
        }
        ColoaneFurnizori();
        CapGrid(*Grid);

        if (Mod() != 2) {
            setWindowTitle(kTitluAdaugare);
            // Monday to Saturday start ticked and Sunday does not. The ticks come before ModPret,
            // because AfiseazaPreturiZile enables each price box by its tick.
            for (int i = 1; i <= 6; ++i) chkZile[size_t(i)]->setChecked(true);
            ModPret(RegulaPret::ModPeZile);
        } else {
            Recordset *rec = RecDeschidere();
            // Needs m_cheie and m_furnizorImplicit, both set above, and the columns made by
            // ColoaneFurnizori.
            IncarcaFurnizoriSuplimentari();
            txtText[0]->setText(rec->Text(QStringLiteral("DenPublicatie")));
            cboTip->SetValue(rec->Field(QStringLiteral("TipID")));
            // The rate shown is the publication's own, which may differ from that of its kind;
            // cboTip_Validate brings in the kind's rate only when the focus leaves the kind list.
            txtText[1]->setText(TextNumar(rec->Field(QStringLiteral("CotaTVA"))));
            txtText[2]->setText(TextNumar(rec->Field(QStringLiteral("ComisVanzatori"))));
            IncarcaFurnizorImplicit();
            const QVariant tipDesf = rec->Field(QStringLiteral("TipDesfID"));
            // Undoes the automatic choice of a sole receipt type, so that a publication stored
            // without one shows none and the checks ask for it.
            if (tipDesf.isNull()) cboTipDesf->SetListIndex(-1);
            else cboTipDesf->SetValue(tipDesf);
            // The price row every publication has; one made here stays even when
            // the dialog is then left with Renunt.
            RegulaPret::AsiguraRandPreturi(bd, m_cheie);
            const RegulaPret::RandPreturi preturi = RegulaPret::CitestePreturi(bd, m_cheie).value_or(RegulaPret::RandPreturi{});
            // The kind as stored for the publication, not the choice in the box, decides which
            // price columns are read into which boxes.
            const RegulaPret::FlaguriTip tip = RegulaPret::CitesteFlaguriPublicatie(bd, m_cheie);
            if (tip.PeZile) {
                const auto bife = RegulaPret::BifeZile(rec->Text(QStringLiteral("StringZile")));
                for (int i = 0; i < 7; ++i) {
                    // A tick that changes here runs chkZile_Click, which enables or disables the
                    // price box beside it. An unticked day still shows its stored price, but the
                    // save does not keep a price for a day without a tick.
                    chkZile[size_t(i)]->setChecked(bife[size_t(i)]);
                    txtPret[size_t(i)]->setText(RegulaPret::TextPret(preturi.PretZi[size_t(i)]));
                }
            } else {
                txtPret[1]->setText(RegulaPret::TextPret(preturi.Pret));
                if (tip.CuAdaos) txtPret[2]->setText(RegulaPret::TextPret(preturi.PretAchizitie));
            }
            setWindowTitle(kTitluModificare);
        }
        txtText[0]->setMaxLength(50);
        txtText[0]->setToolTip(QStringLiteral("Lungimea maxima a denumirii nu poate depasi 50 de caractere"));
        // Two characters allow at most 99 in the VAT and commission boxes. The return quota takes
        // three, since ScrieCoteFurnizor can put 100 in it.
        for (int i = 1; i <= 3; ++i) txtText[size_t(i)]->setMaxLength(2);
        txtText[4]->setMaxLength(3);
        m_incarcat = true;
    } catch (const DbEroare &e) {
        // The dialog opens with what was filled so far.
        MsgBox(e.Text(u""));
    }
}

void frmAdPublicatii::IncarcaFurnizori()
{
    // A refill leaves no supplier chosen; with no supplier left the list is empty
    // and the edit and delete buttons are off.
    cboFurnizor->Clear();
    // A missing deletion mark counts as not deleted. Key 0 is kept out because a FurnizorID of 0
    // in the templates marks a client row, not a supplier.
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori WHERE IFNULL(Sters, 0) = 0 AND FurnizorID <> 0 "
                       "ORDER BY FurnizorID"));
    IncarcaCombo(rs, *cboFurnizor, 30, cmdEdit, cmdRemove);
}

void frmAdPublicatii::IncarcaFurnizoriSuplimentari()
{
    // The publication's supplier templates, the default supplier's own left out
    // (it shows in its frame).
    QString sql = QStringLiteral(
        "SELECT F.FurnizorID, F.Denumire, S.Comision, S.CotaRetur FROM Furnizori AS F INNER JOIN SablonCote AS S "
        "ON F.FurnizorID = S.FurnizorID WHERE S.PublicatieID = ? AND F.FurnizorID <> 0 AND IFNULL(F.Sters, 0) = 0");
    QVariantList p{m_cheie};
    // With no default supplier the key reads 0, no condition is added, and the list shows the
    // templates of all suppliers not deleted.
    const qint64 implicit = VarLong(m_furnizorImplicit);
    if (implicit != 0) {
        // The condition and its value are added together, so that the placeholders and the
        // parameters stay in the same order.
        sql += QStringLiteral(" AND F.FurnizorID <> ?");
        p << implicit;
    }
    // Stored order, so that of several rows of one supplier the loop below keeps the earliest.
    sql += QStringLiteral(" ORDER BY S.rowid");
    Recordset rs = BazaDate::Curenta().OpenRecordset(sql, p);
    IncarcaLista(rs, *lvwFurnizori, cmdEditare, cmdDelete);
    // Surplus rows of one supplier (a data error) show once, as the first row read;
    // the save then writes that one back and the surplus is gone.
    QSet<qint64> vazuti;
    // `i` advances only past a line that is kept, because Remove moves the following ones up. With
    // suppliers 5, 5, 8 the second 5 goes at place 1, and 8 is then examined at the same place.
    for (int i = 0; i < lvwFurnizori->Count();) {
        const qint64 id = ProtocolDialog::CheieDinText(lvwFurnizori->Item(i).Text());
        if (vazuti.contains(id)) lvwFurnizori->Remove(i);
        else {
            vazuti.insert(id);
            ++i;
        }
    }
}

void frmAdPublicatii::IncarcaFurnizorImplicit()
{
    const qint64 id = VarLong(m_furnizorImplicit);
    // The supplier box and its two percents stay as they are; the checks will not let the
    // publication be saved until a supplier is chosen.
    if (id == 0) {
        MsgBox(QStringLiteral("Publicatia nu are furnizor implicit"));
        return;
    }
    // The supplier is chosen first and its percents written afterwards, so that the values below
    // stand even if the choice runs cboFurnizor_Change, which turns an empty quota into 100.
    cboFurnizor->SetValue(id);
    // At the load an empty value stays empty, the return quota included.
    ScrieCoteFurnizor(id, true, false);
}

// Fills the default supplier's commission and quota from the publication's template when
// `dinSablon` is set and a row exists, otherwise from the supplier's general terms. A template
// counts as a whole: an empty value in it is not completed from the general terms. With
// `cotaGoala100` an empty quota, wherever it came from, shows as 100. So a template holding
// commission 20 and no quota gives 20 and 100 after a choice in the list, but 20 and an empty box
// at the load.
void frmAdPublicatii::ScrieCoteFurnizor(qint64 furnizorId, bool dinSablon, bool cotaGoala100)
{
    BazaDate &bd = BazaDate::Curenta();
    QVariant comision, cota;
    bool gasit = false;
    if (dinSablon) {
        if (const auto s = SablonCote::GasestePrimul(bd, SablonCote::Proprietar::Furnizor, furnizorId, m_cheie)) {
            gasit = true;
            if (s->Comision) comision = *s->Comision;
            if (s->CotaRetur) cota = *s->CotaRetur;
        }
    }
    // `gasit` is needed besides the two values, because a template whose values are both Null must
    // still keep the general terms out.
    if (!gasit) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ComisionGen, CotaRetGen FROM Furnizori WHERE FurnizorID = ?"),
                                        {furnizorId});
        if (!rs.Eof()) {
            comision = rs.Field(QStringLiteral("ComisionGen"));
            cota = rs.Field(QStringLiteral("CotaRetGen"));
        }
    }
    txtText[3]->setText(TextNumar(comision));
    const QString textCota = TextNumar(cota);
    txtText[4]->setText(textCota.isEmpty() && cotaGoala100 ? QStringLiteral("100") : textCota);
}

void frmAdPublicatii::ColoaneFurnizori()
{
    lvwFurnizori->ClearColumns();
    // Width 0 hides the key, yet it remains the line's own text, from which CheieDinText reads it
    // back. The other columns become sub-items 1 name, 2 commission and 3 quota, and the query
    // filling the list must select in this order.
    lvwFurnizori->AddColumn(QStringLiteral("ID"), 0);
    lvwFurnizori->AddColumn(QStringLiteral("Nume furnizor"), 2500);
    lvwFurnizori->AddColumn(QStringLiteral("Comision"), 1000);
    lvwFurnizori->AddColumn(QStringLiteral("Cota retur"), 1000);
}

// Lays out the client grid and adds a row for each point whose kind carries commission. Database
// errors end here, so Incarca goes on with the remaining controls.
void frmAdPublicatii::CapGrid(::Grid &grid)
{
    UmplereGrid umplere(grid);
    try {
        // The order of these rows is also that of Clienti in DatePublicatie: grid row 1 is entry
        // 0, which VerificaDate counts on when it marks a refused cell.
        Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral(
            "SELECT T.CuComision, P.PunctID, P.DenScurta, P.DenPunct, P.ComisionGen, P.CotaRetGen FROM TipPuncte AS T "
            "INNER JOIN PuncteLucru AS P ON T.TipPunctID = P.Tip WHERE IFNULL(T.CuComision, 0) <> 0 "
            "AND IFNULL(P.Sters, 0) = 0 ORDER BY P.Ordonare"));
        // Leaves just the title row, so that a second call does not add the clients below those
        // already there.
        if (grid.Randuri() > 1) grid.SetRanduri(1);
        grid.SetColoane(6);
        // Column 1 has width 0: the PunctID is hidden from the clerk but read back by Descriere to
        // know whose terms a row holds.
        static const int latimi[6] = {12, 0, 30, 130, 75, 85};
        static const char *const capete[6] = {"", "PunctID", "Cod", "Client", "Comision(%)", "Cota retur(%)"};
        for (int c = 0; c < 6; ++c) {
            grid.SetLatimeColoana(c, latimi[c]);
            grid.SetText(0, c, QString::fromLatin1(capete[c]));
        }
        // The titles show whole.
        grid.LargesteColoane({0});
        // Code and name only identify the client and the hidden key must not change, so just
        // columns 4 and 5 can be typed in.
        for (int c = 1; c <= 3; ++c) grid.BlocheazaColoana(c, true);
        grid.SetAliniereColoana(4, ::Grid::DreaptaCentru);
        grid.SetAliniereColoana(5, ::Grid::DreaptaCentru);
        // A commission or quota that is no number is refused where it was typed (the
        // refusal names the client), never saved as its leading figures.
        for (int c = 4; c <= 5; ++c) grid.SetVerificare(c, SumaTastata::RefuzCelulaPret);
        grid.SetNumeCelula(0, 3);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 punct = rs.Long(QStringLiteral("PunctID"));
            QVariant comision = rs.Field(QStringLiteral("ComisionGen"));
            QVariant cota = rs.Field(QStringLiteral("CotaRetGen"));
            if (Mod() == 2) {
                // A template replaces both general values, even where its own is Null: general
                // terms of 20 and 90 with a template of 15 and no quota show 15 and an empty cell.
                // A client without a template keeps the general terms, as all clients do for a new
                // publication.
                if (const auto s = SablonCote::GasestePrimul(BazaDate::Curenta(), SablonCote::Proprietar::Client, punct,
                                                             m_cheie)) {
                    comision = s->Comision ? QVariant(*s->Comision) : QVariant();
                    cota = s->CotaRetur ? QVariant(*s->CotaRetur) : QVariant();
                }
            }
            // Five fields for columns 1 to 5, column 0 being the blank margin. Their order is what
            // Descriere depends on: key in 1, commission in 4, quota in 5.
            grid.AdaugaRand(QString::number(punct) + u'\t' + rs.Text(QStringLiteral("DenScurta")) + u'\t' +
                            rs.Text(QStringLiteral("DenPunct")) + u'\t' + TextNumar(comision) + u'\t' + TextNumar(cota));
        }
        // The clients' codes and names whole.
        QList<int> randuri;
        for (int r = 1; r < grid.Randuri(); ++r) randuri << r;
        grid.LargesteColoane(randuri, {2, 3, 4, 5});
        // And every column in view: the grid takes the room its columns need from the
        // suppliers' list beside it, so that no quota is cut at its edge.
        int latime = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < grid.Coloane(); ++c) latime += grid.LatimeColoana(c);
        grid.setMinimumWidth(latime);
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Exceptie in CapGrid ") + e.Text());
    }
}

// ---------------------------------------------------------------- price modes

void frmAdPublicatii::AfiseazaZile(bool arata)
{
    for (QCheckBox *c : chkZile) c->setVisible(arata);
    lblInfo2->setVisible(arata);
}

void frmAdPublicatii::AfiseazaPreturiZile(bool arata)
{
    for (int i = 0; i < 7; ++i) {
        txtPret[size_t(i)]->setVisible(arata);
        // Set by the tick even when the boxes are being hidden, so ModPret has to enable boxes 1
        // and 2 again after this call when they serve as the single or sale and purchase prices.
        txtPret[size_t(i)]->setEnabled(chkZile[size_t(i)]->isChecked());
    }
}

// Switches the seven price boxes between one price per weekday and the single or sale and purchase
// prices. Outside the weekday mode everything is hidden first and then box 1, and box 2 for
// ModCuAdaos, is brought back; the other order would hide them again. The texts are not cleared,
// so what was typed as Monday's price stands as the single price after a change of kind.
void frmAdPublicatii::ModPret(quint8 mod)
{
    // Recorded before any control changes, as chkZile_Click and txtPret_Change decide by it what
    // boxes 1 and 2 mean.
    m_modPret = mod;
    if (mod == RegulaPret::ModPeZile) {
        AfiseazaZile(true);
        AfiseazaPreturiZile(true);
        lblPret[1]->setVisible(false);
        lblPret[2]->setVisible(false);
        return;
    }
    AfiseazaZile(false);
    AfiseazaPreturiZile(false);
    txtPret[1]->setVisible(true);
    txtPret[1]->setEnabled(true);
    lblPret[1]->setVisible(true);
    const bool achizitie = mod == RegulaPret::ModCuAdaos;
    txtPret[2]->setVisible(achizitie);
    txtPret[2]->setEnabled(achizitie);
    lblPret[2]->setVisible(achizitie);
}

QString frmAdPublicatii::ZileBifate() const
{
    // Filled by the index of the ticks, Sunday first, the same order in which Incarca spreads the
    // result of BifeZile over them.
    std::array<bool, 7> b{};
    for (int i = 0; i < 7; ++i) b[size_t(i)] = chkZile[size_t(i)]->isChecked();
    return RegulaPret::StringZile(b);
}

// ---------------------------------------------------------------- kind, days, prices

void frmAdPublicatii::cboTip_Change()
{
    // An empty choice has no kind to ask about, so the current price mode stays.
    if (cboTip->ListIndex() < 0) return;
    try {
        BazaDate &bd = BazaDate::Curenta();
        const qint64 tip = VarLong(cboTip->Value());
        const RegulaPret::FlaguriTip f = RegulaPret::CitesteFlaguriTip(bd, tip);
        if (f.PeZile) RegulaPret::CompleteazaZileTip(bd, tip);
        // Last in the block: if reading the kind fails, the message is shown and the window keeps
        // its former mode.
        ModPret(RegulaPret::ModPretTip(f.PeZile, f.CuAdaos));
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmAdPublicatii::cboTip_Validate()
{
    if (cboTip->ListIndex() < 0) return;
    // Runs whenever the focus leaves the kind list, even with the same kind chosen, and replaces
    // the text of the VAT box. A rate typed by hand therefore has to come after the kind, as the
    // tab order leads.
    txtText[1]->setText(TextNumar(cboTip->Column(2)));
}

bool frmAdPublicatii::eventFilter(QObject *o, QEvent *e)
{
    if ((o == cboTip || (cboTip->lineEdit() && o == cboTip->lineEdit())) && e->type() == QEvent::FocusOut) {
        // The focus going to another control of the dialog (not to the kind list's
        // own drop-down, not to another window).
        const Qt::FocusReason motiv = static_cast<QFocusEvent *>(e)->reason();
        if (motiv != Qt::PopupFocusReason && motiv != Qt::ActiveWindowFocusReason) cboTip_Validate();
    }
    // The focus change is only observed here; the event still goes its normal way through the base
    // class.
    return DialogProtocol::eventFilter(o, e);
}

void frmAdPublicatii::chkZile_Click(int index)
{
    const bool bifat = chkZile[size_t(index)]->isChecked();
    // Outside the per-weekday mode the single, sale and purchase boxes stay as the
    // mode set them.
    const bool boxaModului = m_modPret != RegulaPret::ModPeZile && m_modPret != 0 &&
                             (index == 1 || (index == 2 && m_modPret == RegulaPret::ModCuAdaos));
    // Mode 0, before ModPret has run, is treated like the weekday mode. In the single-price mode a
    // change of Monday's tick leaves box 1 alone, and with ModCuAdaos Tuesday's leaves box 2 alone
    // as well; otherwise the box follows its tick.
    if (!boxaModului) txtPret[size_t(index)]->setEnabled(bifat);
    // Goes from the ticked day to its price, the next control in the tab order. The box must be
    // enabled first, as the line above does, or the focus would pass over it.
    if (m_incarcat && bifat) focusNextChild();
}

void frmAdPublicatii::txtPret_Change(int index)
{
    // Box 1 serves as the model only for a new publication; when correcting, each day keeps its
    // own price. The setText calls below run this handler again for the other boxes, and it
    // returns at once because their index is not 1.
    if (index != 1 || Mod() != 1) return;
    const QString text = txtPret[1]->text();
    // Sunday has index 0 and is handled apart, since the loop starts after the source box 1.
    // Unticked days are not given the price.
    if (chkZile[0]->isChecked()) txtPret[0]->setText(text);
    for (int i = 2; i <= 6; ++i) {
        // In the sale-and-purchase mode the Tuesday box is the purchase price: the
        // sale price is not copied into it.
        if (i == 2 && m_modPret == RegulaPret::ModCuAdaos) continue;
        if (chkZile[size_t(i)]->isChecked()) txtPret[size_t(i)]->setText(text);
    }
}

// ---------------------------------------------------------------- default supplier

void frmAdPublicatii::cboFurnizor_Change()
{
    if (cboFurnizor->ListIndex() < 0) return;
    try {
        // A new publication has no templates yet, so the supplier's general terms are taken. When
        // correcting, a supplier that already has a template for this publication gets its terms
        // from there.
        ScrieCoteFurnizor(VarLong(cboFurnizor->Value()), Mod() == 2, true);
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

// ---------------------------------------------------------------- further suppliers

int frmAdPublicatii::LinieSelectata() const { return lvwFurnizori->SelectedIndex(); }

void frmAdPublicatii::cmdAddFurnizor_Click()
{
    // 1 asks for a new line, while cmdEditare_Click sets 2 for the selected one. It has to be set
    // before the window is shown, since ArataModal comes last.
    Adaug = 1;
    if (Mod() == 2) PublicatieID = qint16(m_cheie);
    frmAddFurnComis d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

void frmAdPublicatii::cmdEditare_Click()
{
    // Double click and Enter in the list arrive here as well as the button, so the selection is
    // checked here and not left to the button being disabled.
    if (LinieSelectata() < 0) return;
    Adaug = 2;
    if (Mod() == 2) PublicatieID = qint16(m_cheie);
    frmAddFurnComis d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

void frmAdPublicatii::cmdDelete_Click()
{
    const int linie = LinieSelectata();
    // The Delete key in the list leads here too, possibly with no line selected.
    if (linie < 0) return;
    const QString nume = lvwFurnizori->Item(linie).SubItem(1);
    if (MsgBox(QStringLiteral("Sigur stergeti comisionul si cota de retur a furnizorului'") + nume + QStringLiteral("'?"),
               Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
        != Mesaj::RaspunsYes)
        return;
    // Only the line on the screen goes. The stored template disappears at the save, when the
    // publication's rows are deleted and written again from the lists, so Renunt leaves it as it
    // was.
    lvwFurnizori->Remove(linie);
    if (lvwFurnizori->Count() == 0) {
        cmdEditare->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

// ---------------------------------------------------------------- validation and save

DatePublicatie frmAdPublicatii::Descriere() const
{
    // Gathers the controls as they stand and judges nothing: percents and prices stay as typed
    // text, for VerificaPublicatie to refuse and SalveazaPublicatie to convert.
    DatePublicatie d;
    d.Adaugare = Mod() != 2;
    d.Cheie = d.Adaugare ? 0 : m_cheie;
    d.Denumire = txtText[0]->text();
    // With nothing chosen the kind, receipt type and supplier stay Null, which the checks refuse;
    // a key of 0 would pass for a choice.
    if (cboTip->ListIndex() >= 0) d.Tip = VarLong(cboTip->Value());
    if (cboTipDesf->ListIndex() >= 0) d.TipDesf = VarLong(cboTipDesf->Value());
    if (cboFurnizor->ListIndex() >= 0) d.Furnizor = VarLong(cboFurnizor->Value());
    d.NumeFurnizor = cboFurnizor->Text();
    d.CotaTVA = txtText[1]->text();
    d.ComisVanzatori = txtText[2]->text();
    d.ComisionFurnizor = txtText[3]->text();
    d.CotaFurnizor = txtText[4]->text();
    for (size_t i = 0; i < 7; ++i) {
        // All seven boxes are handed over, the hidden ones too. The flags of the kind decide later
        // which of them count.
        d.Zile[i] = chkZile[i]->isChecked();
        d.Preturi[i] = txtPret[i]->text();
    }
    // The grid's cells read as the template editor reads them: "12,5" is 12.5.
    for (int r = 1; r < Grid->Randuri(); ++r)
        d.Clienti.push_back({qint64(ValoareNumerica(Grid->Text(r, 1))), DefComis::ValoareCelula(Grid->Text(r, 4)),
                             DefComis::ValoareCelula(Grid->Text(r, 5))});
    for (int i = 0; i < lvwFurnizori->Count(); ++i) {
        const ElementLista it = lvwFurnizori->Item(i);
        // The sub-items follow ColoaneFurnizori: 2 is the commission, 3 the quota; 1, the name, is
        // not stored with the template.
        d.Furnizori.push_back(
            {ProtocolDialog::CheieDinText(it.Text()), ValoareNumerica(it.SubItem(2)), ValoareNumerica(it.SubItem(3))});
    }
    return d;
}

bool frmAdPublicatii::VerificaDate()
{
    // Turns the outcome of the checks into a message and a focused control, and returns true only
    // when the save may go ahead. Database errors are not caught here; cmdOK_Click shows them.
    const VerificarePublicatie v = VerificaPublicatie(BazaDate::Curenta(), Descriere());
    QWidget *focus = nullptr;
    switch (v.Camp) {
    case CampPublicatie::Niciunul: break;
    case CampPublicatie::Denumire: focus = txtText[0]; break;
    case CampPublicatie::Tip: focus = cboTip; break;
    case CampPublicatie::Furnizor:
        // Index counts the further suppliers in the list's order, so it selects the very line that
        // repeats the default supplier. The focus goes to the default supplier, which may be
        // changed instead of deleting that line.
        if (v.Index >= 0) lvwFurnizori->Select(v.Index);
        focus = cboFurnizor;
        break;
    case CampPublicatie::TipDesf: focus = cboTipDesf; break;
    case CampPublicatie::CotaTVA: focus = txtText[1]; break;
    case CampPublicatie::ComisVanzatori: focus = txtText[2]; break;
    case CampPublicatie::ComisionFurnizor: focus = txtText[3]; break;
    case CampPublicatie::CotaFurnizor: focus = txtText[4]; break;
    case CampPublicatie::Pret: focus = txtPret[size_t(v.Index)]; break;
    case CampPublicatie::ComisionClient:
    case CampPublicatie::CotaClient:
        // Clienti starts at 0 while grid row 0 holds the titles: a refusal with Index 2 marks row
        // 3.
        Grid->SetCelulaCurenta(v.Index + 1, v.Camp == CampPublicatie::ComisionClient ? 4 : 5);
        focus = Grid;
        break;
    }
    if (v.Camp != CampPublicatie::Niciunul) {
        if (!v.Mesaj.isEmpty()) MsgBox(v.Mesaj);
        if (focus) focus->setFocus();
        return false;
    }
    // Asked only once every check has passed. It is a warning, not a refusal: any answer but Yes
    // lets the save go on.
    if (v.ClientiFaraComision &&
        MsgBox(QStringLiteral("Exista clienti fara comision. Corectati?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes) {
        Grid->setFocus();
        return false;
    }
    return true;
}

void frmAdPublicatii::cmdOK_Click()
{
    // The checks read the database and may throw, whereas SalveazaPublicatie catches its database
    // errors and returns them in the answer. That is why the first call stands in a try and the
    // second is examined by its result.
    try {
        if (!VerificaDate()) return;
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
        return;
    }
    const ProtocolDialog::Salvare s = SalveazaPublicatie(BazaDate::Curenta(), Descriere());
    // Looked at before Scris, which is not set after an error either; the branch below would then
    // show a refusal that was never given.
    if (s.Eroare) {
        MsgBox(s.Eroare->Text());
        return;
    }
    if (!s.Scris) {
        MsgBox(s.Refuz, s.Butoane);
        return;
    }
    // The opener's recordset stands on the row written.
    if (Recordset *rec = RecDeschidere(); rec && rec->IsOpen()) {
        try {
            // The publication is already committed here, so an error while refreshing the opener's
            // rows is dropped and the window still closes as saved. When PreiaRand reports that it
            // did not take the row, the whole recordset is read again.
            if (!rec->PreiaRand(QStringLiteral("PublicatieID"), s.Cheie)) rec->Requery();
        } catch (const DbEroare &) {
        }
    }
    // An opener of another type gives a null pointer and is passed over. The name handed on is the
    // typed one, with any outer blanks that the stored name does not have.
    if (auto *a = dynamic_cast<ApelantPublicatie *>(f)) a->NumePublic = txtText[0]->text();
    Salvat();
}

// Unsaved lines, prices and terms go with the window, but a supplier deleted through
// cmdRemove_Click stays deleted.
void frmAdPublicatii::cmdCancel_Click() { reject(); }

// ---------------------------------------------------------------- supplier records

void frmAdPublicatii::cmdAdd_Click()
{
    try {
        Adaug = 1;
        Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Furnizori"));
        frmAddFurnizori d(this);
        d.f = this;
        Dlg().ArataModal(d);
        // The refill drops the chosen default supplier, so it is done only when ESTE_OK is set.
        if (ESTE_OK) IncarcaFurnizori();
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmAdPublicatii::cmdEdit_Click()
{
    try {
        if (cboFurnizor->ListIndex() < 0) {
            MsgBox(QStringLiteral("Selectati un furnizor valid!"));
            return;
        }
        Adaug = 2;
        Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Furnizori WHERE FurnizorID = ?"),
                                                {VarLong(cboFurnizor->Value())});
        // The list can be older than the table: a supplier deleted since it was filled gives no
        // row, and the refill takes it off the list.
        if (Rec.Eof()) {
            MsgBox(QStringLiteral("Acest furnizor a fost sters de catre alt utilizator"));
            IncarcaFurnizori();
            return;
        }
        frmAddFurnizori d(this);
        d.f = this;
        Dlg().ArataModal(d);
        if (ESTE_OK) IncarcaFurnizori();
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmAdPublicatii::cmdRemove_Click()
{
    try {
        if (cboFurnizor->ListIndex() < 0) {
            MsgBox(QStringLiteral("Selectati un furnizor valid!"));
            return;
        }
        BazaDate &bd = BazaDate::Curenta();
        const qint64 id = VarLong(cboFurnizor->Value());
        const QString nume = cboFurnizor->Text();
        // The suppliers list's own refusals and clean-up.
        const QStringList refuz = StergereFurnizor::MotivRefuz(bd, id);
        // Each reason gets its own message before the method gives up, so the clerk learns at once
        // of everything that stands in the way.
        for (const QString &m : refuz) MsgBox(m, Mesaj::OK);
        if (!refuz.isEmpty()) return;
        if (MsgBox(QStringLiteral("Sigur stergeti '") + nume + QStringLiteral("'?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
            != Mesaj::RaspunsYes)
            return;
        // False means that the supplier was already gone. The question above came first, so
        // nothing has been deleted without a Yes.
        if (!StergereFurnizor::Sterge(bd, id)) {
            MsgBox(QStringLiteral("Acest furnizor a fost sters de catre alt utilizator"));
            IncarcaFurnizori();
            return;
        }
        // A line of the deleted supplier would write a template for a supplier that
        // no longer exists: it goes too.
        for (int i = lvwFurnizori->Count() - 1; i >= 0; --i)
            if (ProtocolDialog::CheieDinText(lvwFurnizori->Item(i).Text()) == id) lvwFurnizori->Remove(i);
        if (lvwFurnizori->Count() == 0) {
            cmdEditare->setEnabled(false);
            cmdDelete->setEnabled(false);
        }
        // Leaves no default supplier chosen, so the checks ask for another one before the
        // publication can be saved.
        IncarcaFurnizori();
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}
