#include "distribution/frmDesfAdd.h"

#include "distribution/RandDesfasurator.h"
#include "distribution/CeluleFoaieGrid.h"
#include "distribution/StocDesfasurator.h"
#include "distribution/frmDesfasurator.h"
#include "foundation/BazaDate.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

frmDesfAdd::frmDesfAdd(frmDesfasurator *sheet, QWidget *parent) : QDialog(parent ? parent : FereastraParinte()), f(sheet)
{
    setObjectName(QStringLiteral("frmDesfAdd"));
    setWindowTitle(QStringLiteral("Publicatii existente in magazie"));
    setModal(true);
    // No answer until OK has found something to add.
    if (f) f->OK = false;

    Label1 = new QLabel(QStringLiteral("Selectati publicatiile pe care vreti sa le adaugati in Desfasurator"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblCautare = new QLabel(QStringLiteral("Cautare"), this);
    lblCautare->setObjectName(QStringLiteral("lblCautare"));
    cboPublicatie = new ComboMulti(this);
    cboPublicatie->setObjectName(QStringLiteral("cboPublicatie"));
    cboPublicatie->setMinimumWidth(260);
    lvw = new ListView(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->SetCheckboxes(true);
    lvw->SetSortareLaClic(true);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    cmdOK = Buton(picJos, QStringLiteral("cmdOK"), QStringLiteral("&OK"), true);
    cmdCancel = Buton(picJos, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto *jos = RandButoane({cmdOK, cmdCancel});
    jos->setContentsMargins(0, 0, 0, 0);
    picJos->setLayout(jos);

    auto *cautare = new QHBoxLayout;
    cautare->addWidget(lblCautare);
    cautare->addWidget(cboPublicatie);
    cautare->addStretch();
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addLayout(cautare);
    lay->addWidget(lvw, 1);
    lay->addWidget(picJos);
    resize(560, 460);

    setTabOrder(cboPublicatie, lvw);
    setTabOrder(lvw, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmDesfAdd::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDesfAdd::reject);

    lvw->AddColumn(QStringLiteral("Publicatie"), 2000);
    lvw->AddColumn(QStringLiteral("ID"), 0);
    lvw->AddColumn(QStringLiteral("Nr"), 800);
    lvw->AddColumn(QStringLiteral("Nr2"), 1000);
    lvw->AddColumn(QStringLiteral("Pret"), 1000);
    lvw->AddColumn(QStringLiteral("Stoc"), 1000);
    try {
        IncarcaStoc();
    } catch (const DbEroare &e) {
        // An unreadable stock leaves the list empty: OK then adds nothing.
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
    }
    // The search box's own list stays empty; only its text is used.
    cboPublicatie->Clear();
    connect(cboPublicatie, &ComboMulti::Change, this, &frmDesfAdd::cboPublicatie_Change);
}

namespace {

// A number's text as wide as any of its length can be: each digit the font's widest.
QString CifreLate(QString text, QChar cifraLata)
{
    for (QChar &c : text)
        if (c.isDigit()) c = cifraLata;
    return text;
}

} // namespace

void frmDesfAdd::IncarcaStoc()
{
    lvw->Clear();
    BazaDate &bd = BazaDate::Curenta();
    // With the price the sheet's row of the issue would show: its first receipt line's.
    auto stoc = std::make_shared<const std::vector<Desfasurator::PublicatieStoc>>(Desfasurator::PublicatiiInStocCuPret(bd));
    if (stoc->empty()) return;
    // The widest texts of the name, price and stock columns, found without formatting
    // a row: the names once per publication (one publication's issues follow each other
    // and share its name), the numbers by their extremes and the most decimals.
    QStringList nume;
    const QString *numeAnterior = nullptr;
    qint64 stocMin = 0, stocMax = 0;
    Currency pretMin, pretMax, pretZecimale;
    bool arePret = false;
    int zecimale = 0;
    for (const Desfasurator::PublicatieStoc &p : *stoc) {
        if (!numeAnterior || !p.DenPublicatie.isSharedWith(*numeAnterior)) {
            if (!numeAnterior || p.DenPublicatie != *numeAnterior) nume << p.DenPublicatie;
            numeAnterior = &p.DenPublicatie;
        }
        stocMin = std::min(stocMin, p.Stoc);
        stocMax = std::max(stocMax, p.Stoc);
        if (!p.ArePret) continue;
        if (!arePret || p.Pret < pretMin) pretMin = p.Pret;
        if (!arePret || p.Pret > pretMax) pretMax = p.Pret;
        arePret = true;
        const qint64 r = p.Pret.Raw();
        const int z = r % 100 != 0 ? (r % 10 != 0 ? 4 : 3) : 2;
        if (z > zecimale) {
            zecimale = z;
            pretZecimale = p.Pret;
        }
    }
    // One row per issue; its texts made when the list first shows or reads it.
    lvw->AdaugaRanduriLaCerere(stoc->size(), [stoc](size_t i) {
        const Desfasurator::PublicatieStoc &p = (*stoc)[i];
        return QStringList{p.DenPublicatie, QString::number(p.PublicatieID), QString::number(p.Nr), p.Nr2,
                           p.ArePret ? Desfasurator::TextPret(p.Pret) : QString(), QString::number(p.Stoc)};
    });
    QChar cifraLata = u'0';
    {
        const QFontMetrics fm(lvw->font());
        for (char16_t c = u'1'; c <= u'9'; ++c)
            if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(cifraLata)) cifraLata = QChar(c);
    }
    lvw->LargesteColoanaPentru(ColPublicatie, nume);
    if (arePret) {
        // The longest whole part (with its sign) beside the longest decimals.
        QString intreg, zec;
        QStringList preturi;
        for (const Currency &c : {pretMin, pretMax, pretZecimale}) {
            const QString t = Desfasurator::TextPret(c);
            preturi << CifreLate(t, cifraLata);
            const qsizetype punct = t.indexOf(u'.');
            const QString i = punct < 0 ? t : t.left(punct), z = punct < 0 ? QString() : t.mid(punct);
            if (i.size() > intreg.size()) intreg = i;
            if (z.size() > zec.size()) zec = z;
        }
        lvw->LargesteColoanaPentru(ColPret, preturi << CifreLate(intreg + zec, cifraLata));
    }
    lvw->LargesteColoanaPentru(ColStoc, {CifreLate(QString::number(stocMin), cifraLata), CifreLate(QString::number(stocMax), cifraLata)});
}

void frmDesfAdd::cboPublicatie_Change()
{
    if (!lvw->Sorted() || lvw->SortKey() != ColPublicatie) lvw->SortBy(ColPublicatie);
    const QString cautat = cboPublicatie->Text().trimmed();
    for (int i = 0; i < lvw->Count(); ++i) {
        if (lvw->Item(i).Text().startsWith(cautat, Qt::CaseInsensitive)) {
            lvw->EnsureVisible(i);
            lvw->Select(i);
            return;
        }
    }
}

void frmDesfAdd::cmdOK_Click()
{
    std::vector<Desfasurator::PublicatieStoc> alese;
    for (int i = 0; i < lvw->Count(); ++i) {
        ElementLista it = lvw->Item(i);
        if (!it.Checked()) continue;
        Desfasurator::PublicatieStoc p;
        p.PublicatieID = it.SubItem(ColID).toInt();
        p.DenPublicatie = it.Text();
        p.Nr = it.SubItem(ColNr).toInt();
        p.Nr2 = it.SubItem(ColNr2);
        p.Stoc = it.SubItem(ColStoc).toLongLong();
        // An issue the sheet shows already is left out.
        if (f && Desfasurator::PeFoaie(*f->Grid, p.PublicatieID, p.Nr, p.Nr2)) {
            it.SetChecked(false);
            continue;
        }
        alese.push_back(p);
    }
    if (f) {
        f->OK = !alese.empty();
        if (f->OK) f->SelectieStoc = std::move(alese);
    }
    QDialog::accept();
}

void frmDesfAdd::reject()
{
    if (f) f->OK = false;
    QDialog::reject();
}
