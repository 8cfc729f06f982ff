/*
 * Shows the suppliers of a caller's recordset in a grid with a tick column. The fill waits for the
 * first show because RecFurn is set after construction. Column 0 carries each supplier's key, and
 * CitesteBifate pairs it with the tick in column 4.
 */
#include "returns/frmTransferFurn.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

frmTransferFurn::frmTransferFurn(QWidget *parent) : QDialog(parent ? parent : FereastraParinte())
{
    setObjectName(QStringLiteral("frmTransferFurn"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(520, 400);
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(grid, 1);
    auto *jos = new QHBoxLayout;
    jos->addWidget(lblInfo, 1);
    jos->addWidget(cmdOK);
    l->addLayout(jos);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransferFurn::cmdOK_Click);
}

void frmTransferFurn::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A show event can come again after a hide. Without the flag a second fill would clear the
    // ticks and find the recordset already at its end. It is set before the load, so a failed load
    // is not repeated either.
    if (!m_incarcat) {
        m_incarcat = true;
        IncarcaGridFurnizori();
    }
}

void frmTransferFurn::IncarcaGridFurnizori()
{
    try {
        {
            // The inner block ends this object's life before the columns are locked, and, on a
            // database error, before the message box opens.
            UmplereGrid umplere(*grid);
            grid->SetRanduri(1);
            grid->SetColoane(5);
            grid->SetText(0, 1, QStringLiteral("ID"));
            grid->SetText(0, 2, QStringLiteral("Furnizor"));
            grid->SetText(0, 3, QStringLiteral("Cantitate"));
            grid->SetTip(4, Grid::TipBifa);
            grid->SetLatimeColoana(2, 220);
            if (RecFurn) {
                BazaDate &bd = BazaDate::Curenta();
                // Reads from the current row on without rewinding, and leaves the recordset at its
                // end. Each row costs one query for the name.
                for (; !RecFurn->Eof(); RecFurn->MoveNext()) {
                    const QVariant id = RecFurn->Field(QStringLiteral("FurnizorID"));
                    const QString nume =
                        VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = ?"), {id}));
                    const int r = grid->AdaugaRand();
                    grid->SetText(r, 0, VarText(id));
                    grid->SetText(r, 2, nume);
                }
            }
        }
        grid->BlocheazaColoana(1);
        grid->BlocheazaColoana(2);
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
}

QList<qint64> frmTransferFurn::CitesteBifate() const
{
    QList<qint64> bifate;
    // Row 0 holds the titles, so reading starts at 1. With keys 12, 15 and 20 and ticks on the
    // first and last, the list is 12, 20, in grid order.
    for (int r = 1; r < grid->Randuri(); ++r)
        if (grid->Text(r, 4) == QStringLiteral("1")) bifate << grid->Text(r, 0).toLongLong();
    return bifate;
}

void frmTransferFurn::cmdOK_Click()
{
    CitesteBifate();
    close();
}
