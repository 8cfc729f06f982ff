/*
 * Runs the SQL text typed by the user against the database and shows the result as text in a grid.
 * The constructor places the controls and wires OK, while the event filter lets Enter in the query
 * box start the same run. cmdOK_Click reads the whole result into memory, closes the connection
 * and only then touches the grid, so a failed query leaves the earlier result in place.
 */
#include "finance/frmRapoarte.h"

#include "foundation/BazaDate.h"
#include "platform/OrdineTab.h"
#include "platform/DTPicker.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Creates a control of the given type, names it and places it in twips. The parent owns the
// control, so nothing here deletes it.
template <class T>
T *Control(QWidget *parinte, const char *nume, int x, int y, int latime, int inaltime)
{
    auto *w = new T(parinte);
    w->setObjectName(QString::fromLatin1(nume));
    PlaseazaTwips(w, x, y, latime, inaltime);
    return w;
}

QLabel *Eticheta(QWidget *parinte, const char *nume, const char *text, int x, int y, int latime)
{
    auto *l = Control<QLabel>(parinte, nume, x, y, latime, 255);
    l->setText(QString::fromLatin1(text));
    return l;
}
} // namespace

frmRapoarte::frmRapoarte(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRapoarte"));
    setWindowTitle(QStringLiteral("Rapoarte"));
    // Closing destroys the window, so it must be created with new, and a pointer kept elsewhere is
    // no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    cmdOK = Control<QPushButton>(this, "cmdOK", 3930, 120, 975, 435);
    cmdOK->setText(QStringLiteral("OK"));

    // Controls shown for later reports; nothing reads or fills them.
    lblPublicatie = Eticheta(this, "lblPublicatie", "Publicatie", 120, 660, 900);
    cboPublicatie = Control<QComboBox>(this, "cboPublicatie", 1080, 630, 2640, 315);
    lblNr = Eticheta(this, "lblNr", "Nr", 3840, 660, 300);
    cboNr = Control<QComboBox>(this, "cboNr", 4200, 630, 1320, 315);
    lblIntre = Eticheta(this, "lblIntre", "Intre data", 120, 1080, 900);
    dtpData1 = Control<DTPicker>(this, "dtpData1", 1080, 1050, 1560, 330);
    lblSi = Eticheta(this, "lblSi", "si data", 2760, 1080, 600);
    dtpData2 = Control<DTPicker>(this, "dtpData2", 3420, 1050, 1560, 330);
    lblFurnizori = Eticheta(this, "lblFurnizori", "Furnizori", 120, 1500, 900);
    cboFurnizori = Control<QComboBox>(this, "cboFurnizori", 1080, 1470, 1800, 315);
    lblPuncte = Eticheta(this, "lblPuncte", "Puncte/Clienti", 2940, 1500, 1260);
    cboPuncte = Control<QComboBox>(this, "cboPuncte", 4230, 1470, 1320, 315);
    fraDetalii = Control<QGroupBox>(this, "fraDetalii", 120, 1830, 5400, 540);
    optPublicatie = Control<QRadioButton>(fraDetalii, "optPublicatie", 120, 210, 2400, 285);
    optPublicatie->setText(QStringLiteral("detalii publicatie"));
    optFinanciar = Control<QRadioButton>(fraDetalii, "optFinanciar", 2760, 210, 2400, 285);
    optFinanciar->setText(QStringLiteral("detalii financiare"));

    txtSQL = Control<QPlainTextEdit>(this, "txtSQL", 5670, 1290, 4425, 1005);
    // Tab moves on to the next control instead of typing a tab into the query.
    txtSQL->setTabChangesFocus(true);
    // The text box handles Enter itself, so the key has to be caught before it gets there.
    txtSQL->installEventFilter(this);

    grid = Control<Grid>(this, "Grid", 30, 2400, 10305, 5745);
    grid->AplicaStilComun();
    grid->SetColoane(1);
    grid->SetRanduri(2);

    OrdineTab({cmdOK, cboPublicatie, cboNr, dtpData1, dtpData2, txtSQL, cboFurnizori, cboPuncte, optPublicatie,
               optFinanciar, grid});
    // Enter presses "OK" from every field (in the query box it runs the query and is
    // a line break there too); Tab moves from field to field.
    for (DTPicker *d : {dtpData1, dtpData2}) d->SetEnterLaImplicit(true);
    EnterApasa::InFereastra(this, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    resize(TwipsLaPixeli(LatimeTwips), TwipsLaPixeli(InaltimeTwips));
}

bool frmRapoarte::eventFilter(QObject *o, QEvent *e)
{
    // Enter runs the query, then reaches the box as a line break.
    if (o == txtSQL && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Both the main Enter key and the keypad one count. The query runs on the text as it
        // stands before the line break, and any message is closed before the break is typed.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) cmdOK_Click();
    }
    // The base class returns false here, which lets the key go on to the box.
    return QWidget::eventFilter(o, e);
}

bool frmRapoarte::cmdOK_Click()
{
    const QString sql = txtSQL->toPlainText();
    // Only a completely empty box is ignored; a text of spaces alone is still sent as a query.
    if (sql.isEmpty()) return false;
    try {
        const QString cale = CaleBazaDate.isEmpty() ? BazaDate::Curenta().Cale() : CaleBazaDate;
        auto bd = BazaDate::DeschideDoarCitire(cale);
        QStringList coloane;
        std::vector<std::vector<QVariant>> randuri;
        bool taiat = false;
        // The limit is passed in milliseconds, so 20 seconds become 20000. The names, the rows and
        // the cut-off flag come back through the last three arguments.
        bd->InterogareLibera(sql, MaxRanduri, LimitaSecunde * 1000, coloane, randuri, taiat);
        // The rows are already copied, so the file need not stay open while the grid fills. If the
        // query throws, the connection is released as bd goes out of scope.
        bd.reset();
        const int campuri = int(coloane.size());
        grid->SetRedesenare(false);
        // The grid is read-only between runs and is opened for writing only while it is filled.
        grid->SetDoarCitire(false);
        if (grid->Randuri() > 1) grid->StergeRanduri(1, grid->Randuri() - 1);
        // One column more than the fields, because each line built below ends with a tab: two
        // fields give "a", "b" and an empty third piece.
        grid->SetColoane(campuri + 1);
        QString nume;
        for (int i = 0; i < campuri; ++i) {
            nume += coloane[i] + u'\t';
            grid->SetLatimeColoana(i, 40);
        }
        grid->AdaugaRand(nume);
        // An empty row separates the field names from the values.
        grid->AdaugaRand();
        for (const auto &rand : randuri) {
            QString linie;
            for (int i = 0; i < campuri; ++i) linie += VarText(rand[size_t(i)]) + u'\t';
            grid->AdaugaRand(linie);
        }
        grid->SetRedesenare(true);
        grid->SetDoarCitire(true);
        grid->Redeseneaza();
        // Shown after the grid is complete, so the rows that were kept are visible behind the
        // message.
        if (taiat)
            MsgBox(QStringLiteral("Rezultatul are mai mult de %1 de randuri: sunt afisate numai primele %1.").arg(MaxRanduri),
                   Mesaj::OK);
        return true;
    } catch (const DbEroare &e) {
        // Redrawing is off only if the error came while the grid was being filled; after a failed
        // query it was never switched off.
        if (!grid->Redesenare()) grid->SetRedesenare(true);
        // Reaching the time limit arrives as an ordinary database error with this number, and gets
        // its own message in place of the engine's text.
        if (e.Numar == ErrBd::Intrerupta)
            MsgBox(QStringLiteral("Interogarea a rulat mai mult de %1 de secunde si a fost oprita.").arg(LimitaSecunde), Mesaj::OK);
        else
            MsgBox(e.TextCuSursa(), Mesaj::OK);
        return false;
    }
}
