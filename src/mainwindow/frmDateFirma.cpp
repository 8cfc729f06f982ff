/*
 * Edits the company row through label and box pairs matched to columns by position. Construction
 * creates the widgets, AfisDate fills in names, length limits and texts, and Store then keeps a
 * copy of each text on its own box. Restore puts that copy back, and SaveDate compares against it
 * to find what changed. Only changed boxes go to SalveazaDateFirma, as position and text. The
 * recordset opened by AfisDate stays in m_rs, and SaveDate refuses to write unless it is open.
 * Database errors caught in loading and saving end in a message box.
 */
#include "mainwindow/frmDateFirma.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/DateFirma.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The name is not a declared property of QLineEdit, so setProperty creates it dynamically on each
// box. Store and Pastrat must use the same name.
const char *const kTag = "Tag";

void ArataEroare(const QString &procedura, const DbEroare &e)
{
    MsgBox(e.TextCuSursa(),
           Mesaj::OK | Mesaj::Critical, procedura);
}
} // namespace

frmDateFirma::frmDateFirma(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDateFirma"));
    setWindowTitle(QStringLiteral("Introduceti datele firmei"));
    setModal(true);

    auto *grila = new QGridLayout;
    for (int i = 0; i < NrCampuri; ++i) {
        // AfisDate replaces this text with the column name; it remains only at positions the
        // loading did not reach.
        lbl[size_t(i)] = new QLabel(QStringLiteral("Label1"), this);
        lbl[size_t(i)]->setObjectName(QStringLiteral("lbl_%1").arg(i));
        txtText[size_t(i)] = new QLineEdit(this);
        txtText[size_t(i)]->setObjectName(QStringLiteral("txtText_%1").arg(i));
        lbl[size_t(i)]->setBuddy(txtText[size_t(i)]);
        grila->addWidget(lbl[size_t(i)], i, 0);
        grila->addWidget(txtText[size_t(i)], i, 1);
    }
    grila->setColumnStretch(1, 1);

    cmdReset = new QPushButton(QStringLiteral("Reset"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    cmdOK = new QPushButton(QStringLiteral("&OK <ALT-O>"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Renunt <ESC>"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // No default button: Enter in a box presses nothing.
    for (QPushButton *b : {cmdReset, cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *reset = new QHBoxLayout;
    reset->addStretch();
    reset->addWidget(cmdReset);
    auto *jos = new QHBoxLayout;
    jos->addStretch();
    jos->addWidget(cmdOK);
    jos->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grila);
    lay->addLayout(reset);
    lay->addStretch();
    lay->addLayout(jos);
    resize(460, 520);

    connect(cmdReset, &QPushButton::clicked, this, &frmDateFirma::Restore);
    connect(cmdOK, &QPushButton::clicked, this, &frmDateFirma::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDateFirma::reject);

    // Load
    AfisDate();
    // This must follow AfisDate. Taken earlier, the kept copies would be empty, every filled box
    // would count as changed and Reset would blank the window.
    Store();

    // The focus colour and whole-text selection; Enter keeps its usual meaning.
    ComportamentDialog::Aplica(this, OptiuniComportament::CuloareSiSelectie());
}

// A length found in the database wins over the table below. With none declared, CodFiscal of
// DateFirma gives 15, while a column not listed, or one of another table, gives 0. Names are
// compared without regard to case.
int frmDateFirma::LungimeColoana(BazaDate &bd, const QString &tabela, const QString &coloana)
{
    if (const int n = bd.TextLength(tabela, coloana); n > 0) return n;
    // A database whose columns declare no length: the company columns the documents
    // print keep the lengths they have always had.
    if (tabela.compare(QStringLiteral("DateFirma"), Qt::CaseInsensitive) == 0) {
        static const std::pair<const char *, int> cunoscute[] = {
            {"Denumire", 50}, {"J", 25},     {"CodFiscal", 15}, {"Capital", 20}, {"CodIBAN", 34},
            {"Banca", 50},    {"Telefon", 25}, {"Fax", 25},      {"Email", 50},   {"Oras", 30},
            {"Str", 50},      {"nr", 10},    {"Judet", 50},     {"CodPostal", 10},
        };
        for (const auto &[nume, lungime] : cunoscute)
            if (coloana.compare(QString::fromLatin1(nume), Qt::CaseInsensitive) == 0) return lungime;
    }
    return 0;
}

void frmDateFirma::AfisDate()
{
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The column order of this query decides which box shows which column, and the same
        // positions are later handed to SalveazaDateFirma.
        m_rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM DateFirma"));
        // Without a row, the loop still sets labels and limits from the recordset's fields, and
        // the boxes stay empty.
        const bool areRand = !m_rs.Eof();
        for (int i = 0; i < NrCampuri; ++i) {
            const QString nume = m_rs.FieldName(i); // fails at the first missing position
            lbl[size_t(i)]->setText(nume);
            const int lungime = LungimeColoana(bd, QStringLiteral("DateFirma"), nume);
            // The value 32767 is QLineEdit's own default limit, used when no length is known. A
            // longer stored text is cut by setText, and since Store keeps the cut text, the
            // difference alone does not count as a change.
            txtText[size_t(i)]->setMaxLength(lungime > 0 ? lungime : 32767);
            // A Null column leaves its box empty, and an untouched empty box is not reported as a
            // change.
            if (areRand && !m_rs.Field(i).isNull()) txtText[size_t(i)]->setText(VarText(m_rs.Field(i)));
        }
    } catch (const DbEroare &e) {
        ArataEroare(QStringLiteral("AfisDate"), e);
    }
}

void frmDateFirma::Store()
{
    for (QLineEdit *t : txtText) t->setProperty(kTag, t->text());
}

QString frmDateFirma::Pastrat(const QLineEdit *t)
{
    return t->property(kTag).toString();
}

// Returns to the texts kept at load without reading the database again.
void frmDateFirma::Restore()
{
    for (QLineEdit *t : txtText) t->setText(Pastrat(t));
}

void frmDateFirma::SaveDate()
{
    try {
        // Thrown inside the try, this goes to the handler below, so the user sees the error and
        // SalveazaDateFirma is not called.
        if (!m_rs.IsOpen()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("DateFirma"));
        // Each entry holds a column position and the new text: changing only box 3 from "100" to
        // "200" yields the single entry {3, "200"}. Restoring the old text by hand or by Reset
        // removes the difference, and with it the entry.
        std::vector<SchimbareFirma> schimbari;
        for (int i = 0; i < NrCampuri; ++i) {
            const QLineEdit *t = txtText[size_t(i)];
            // Compared exactly: a change of letter case is a change.
            if (t->text() != Pastrat(t)) schimbari.push_back({i, t->text()});
        }
        const SalvareFirma r = SalveazaDateFirma(BazaDate::Curenta(), schimbari);
        // A name that is Null (a new row whose name box was left empty) leaves the
        // caption as it was.
        if (r.Scris && !r.Denumire.isNull()) {
            if (FereastraPrincipala *f = FereastraPrincipalaCurenta()) f->SetTitlu(VarText(r.Denumire));
        }
    } catch (const DbEroare &e) {
        ArataEroare(QStringLiteral("SaveDate"), e);
    }
}

void frmDateFirma::cmdOK_Click()
{
    SaveDate();
    accept();
}

// The Renunt button and Esc both arrive here. Edited texts reach the database only through
// SaveDate, so there is nothing to undo.
void frmDateFirma::reject()
{
    QDialog::reject();
}
