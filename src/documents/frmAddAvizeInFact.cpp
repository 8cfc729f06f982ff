/*
 * Offers a client's uninvoiced delivery notes for ticking and moves the chosen ones into the list
 * owned by the invoice window. The first showing builds the columns, writes the heading and fills
 * the list through the virtual UmpleLista, so a derived picker can supply other documents. Each
 * row carries its ActID in the tag, and refusals for unpriced notes are kept beside the list under
 * the same key. The add button checks the ticked rows first, then copies them, then removes them.
 * Column positions are a contract between the code that defines, fills, checks and copies the
 * rows.
 */
#include "documents/frmAddAvizeInFact.h"

#include "documents/SumeFactura.h"
#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"
#include "platform/Masuri.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>

namespace {
void ArataEroare(const DbEroare &e)
{
    MsgBox(e.Text() + u' ' + QStringLiteral("frmAddAvizeInFact"), Mesaj::OK);
}
} // namespace

frmAddAvizeInFact::frmAddAvizeInFact(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddAvizeInFact"));
    setWindowTitle(QStringLiteral("Avize nefacturate"));
    setModal(true);

    lblAntet = new QLabel(Antet, this);
    lblAntet->setObjectName(QStringLiteral("lblAntet"));
    lvw = new ListView(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->SetCheckboxes(true);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdClose = new QPushButton(QStringLiteral("&Inchidere <ESC>"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdAdd->setAutoDefault(true);
    cmdClose->setAutoDefault(true);
    // Enter in the list adds the ticked notes.
    cmdAdd->setDefault(true);

    auto *l = new QVBoxLayout(this);
    l->addWidget(lblAntet);
    l->addWidget(lvw, 1);
    auto *jos = new QHBoxLayout;
    jos->addStretch(1);
    jos->addWidget(cmdAdd);
    jos->addWidget(cmdClose);
    l->addLayout(jos);
    setFixedSize(720, 420);

    connect(cmdAdd, &QPushButton::clicked, this, &frmAddAvizeInFact::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {
// A note's columns as every invoice list shows them, after the hidden key where there is one.
void ColoaneAviz(ListView *lista)
{
    // The order here fixes the indexes used elsewhere: 0 series, 1 number, 2 date, 3 to 5 the
    // shown amounts, 6 the client, 7 to 9 the exact amounts. Moving a column means changing
    // AdaugaRand, cmdAdd_Click and ColExacta too.
    lista->AddColumn(QStringLiteral("Serie"), 1000);
    lista->AddColumn(QStringLiteral("Nr"), 1000);
    // The longest date the column shows (a 2-digit day of the longest month name) fits.
    int latimeData = 0;
    const QFontMetrics fm(lista->font());
    // Day 28 has two digits and exists in every month, so all twelve names can be measured with
    // it.
    for (int luna = 1; luna <= 12; ++luna)
        latimeData = qMax(latimeData, fm.horizontalAdvance(SumeFactura::TextData(QDate(2000, luna, 28))));
    // The 16 pixels are room around the widest text; the column never gets narrower than 1500
    // twips.
    lista->AddColumn(QStringLiteral("Data"), qMax(1500, PixeliLaTwips(latimeData + 16)));
    lista->AddColumn(QStringLiteral("Valoare"), 1200, Qt::AlignRight);
    lista->AddColumn(QStringLiteral("TVA"), 1000, Qt::AlignRight);
    lista->AddColumn(QStringLiteral("Valoare Totala"), 1350, Qt::AlignRight);
    lista->AddColumn(QStringLiteral("Client"), 3000);
    // The three amounts exactly, hidden: the invoice adds these, not the shown texts.
    for (int i = 0; i < 3; ++i) lista->AddColumn(QString(), 0);
}
} // namespace

void frmAddAvizeInFact::ColoaneFactura(ListView *lista)
{
    lista->ClearColumns();
    // The hidden key shifts each note column one place to the right, so the first exact amount,
    // index 7 in the picker, lands at 8, which is ColExacta.
    lista->AddColumn(QStringLiteral("ID"), 0);
    ColoaneAviz(lista);
}

void frmAddAvizeInFact::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Showing the same dialog again keeps its rows and ticks instead of reading the notes anew.
    if (!m_incarcat) Incarca();
}

void frmAddAvizeInFact::Incarca()
{
    // Set before the database is read, so a load that fails is reported once and not repeated at
    // the next showing.
    m_incarcat = true;
    lvw->ClearColumns();
    ColoaneAviz(lvw);
    try {
        const QVariant nume = BazaDate::Curenta().Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"), {PunctID});
        lblAntet->setText(Antet + VarText(nume));
        UmpleLista();
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
    // Amounts and names whole.
    lvw->LargesteColoane({3, 4, 5, 6});
}

void frmAddAvizeInFact::UmpleLista()
{
    BazaDate &bd = BazaDate::Curenta();
    // The rows and the refusals keyed by their ActID are emptied together; a refusal left from an
    // earlier fill could otherwise block a note that has since been priced.
    lvw->Clear();
    m_faraPret.clear();
    const QSet<qint64> listate = ActeListate();
    const QString client = NumeClient();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, Data, DesfasuratorID FROM ActeIesiri "
                       "WHERE PunctID = ? AND Facturat = 0 ORDER BY ActID"),
        {PunctID});
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 actID = rs.Long(QStringLiteral("ActID"));
        if (listate.contains(actID)) continue;
        const SumeFactura::SumeAct s = SumeFactura::SumeAviz(bd, actID, rs.Field(QStringLiteral("DesfasuratorID")));
        // The warning appears once for each line from another sheet, so three such lines give
        // three boxes. The note is listed all the same.
        for (int i = 0; i < s.LiniiAltDesfasurator; ++i) MsgBox(SumeFactura::MesajAltDesfasurator, Mesaj::OK);
        AdaugaRand(rs, actID, s, client);
    }
    cmdAdd->setEnabled(lvw->Count() > 0);
}

QSet<qint64> frmAddAvizeInFact::ActeListate() const
{
    QSet<qint64> listate;
    // Column 0 of the invoice list holds the ActID as text, hence the conversion back to a number.
    // Without a target list the set stays empty and no note is left out.
    if (Destinatie)
        for (int i = 0; i < Destinatie->Count(); ++i) listate.insert(Destinatie->Item(i).Text().toLongLong());
    return listate;
}

QString frmAddAvizeInFact::NumeClient() const
{
    return VarText(BazaDate::Curenta().Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"), {PunctID}));
}

void frmAddAvizeInFact::AdaugaRand(const Recordset &rs, qint64 actID, const SumeFactura::SumeAct &s, const QString &client)
{
    ElementLista e = lvw->Add(rs.Text(QStringLiteral("Serie")));
    e.SetTag(actID);
    e.SetSubItem(1, rs.Text(QStringLiteral("Numar")));
    e.SetSubItem(2, SumeFactura::TextData(rs.Date(QStringLiteral("Data"))));
    // Tested first: a note without lines has no unpriced line either, and would otherwise fall
    // through to the last branch and show zero amounts. The text put in column 3 is also what
    // cmdAdd_Click looks for to refuse the note.
    if (s.Anulat()) {
        e.SetSubItem(3, SumeFactura::Anulat);
    } else if (!s.FaraPret.isEmpty()) {
        // No amounts: a part of the note would pass for all of it.
        m_faraPret.insert(actID, QStringLiteral("Avizul ") + rs.Text(QStringLiteral("Serie")) + u' ' +
                                     rs.Text(QStringLiteral("Numar")) + QStringLiteral(": ") + s.FaraPret);
    } else {
        e.SetSubItem(3, SumeFactura::TextAfisat(s.Valoare));
        e.SetSubItem(4, SumeFactura::TextAfisat(s.TVA));
        e.SetSubItem(5, SumeFactura::TextAfisat(s.Total));
        e.SetSubItem(7, SumeFactura::Text(s.Valoare));
        e.SetSubItem(8, SumeFactura::Text(s.TVA));
        e.SetSubItem(9, SumeFactura::Text(s.Total));
    }
    // Filled for every row, including those without amounts.
    e.SetSubItem(6, client);
}

void frmAddAvizeInFact::cmdAdd_Click()
{
    if (!Destinatie) return;
    // A note without lines is never put into an invoice: refused before anything moves.
    for (int i = 0; i < lvw->Count(); ++i) {
        const ElementLista e = lvw->Item(i);
        if (e.Checked() && e.SubItem(3) == SumeFactura::Anulat) {
            MsgBox(MesajAnulat, Mesaj::OK);
            return;
        }
        // Looked up by the ActID in the tag. The stored text already names the note and the issue,
        // so it is shown as it is.
        const auto faraPret = m_faraPret.constFind(e.Tag().toLongLong());
        if (e.Checked() && faraPret != m_faraPret.constEnd()) {
            MsgBox(*faraPret, Mesaj::OK);
            return;
        }
    }
    // Reached only when no ticked row was refused, so either all the ticked notes are copied or
    // none.
    for (int i = 0; i < lvw->Count(); ++i) {
        const ElementLista e = lvw->Item(i);
        if (!e.Checked()) continue;
        ElementLista d = Destinatie->Add(QString::number(e.Tag().toLongLong()));
        // Source column c goes to target column c + 1, because the target's column 0 is the key:
        // the series goes from 0 to 1, the shown value from 3 to 4, the last exact amount from 9
        // to 10. Column 0 of the source is read as the row's own text.
        for (int c = 0; c <= 9; ++c) d.SetSubItem(c + 1, c == 0 ? e.Text() : e.SubItem(c));
        // The tag changes meaning on the way: ActID in the picker, the client's PunctID in the
        // invoice list. The ActID lives on as the text of column 0.
        d.SetTag(PunctID);
    }
    // The index advances only past a row that stays. After a removal the next row slides into the
    // same place: with rows 0 and 1 both ticked, removing 0 brings the old row 1 to index 0, where
    // it is tested in turn.
    for (int i = 0; i < lvw->Count();) {
        if (lvw->Item(i).Checked())
            lvw->Remove(i);
        else
            ++i;
    }
}
