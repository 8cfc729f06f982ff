#include "mainwindow/frmArhivare.h"

#include "foundation/BazaDate.h"
#include "mainwindow/Arhivare.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmArhivare::frmArhivare(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArhivare"));
    setWindowTitle(QStringLiteral("Arhivare"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Arhivare pana la data"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Data1 = new Calendar(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    // The window sets no date of its own: the calendar opens on today.
    Data1->SetData(QDate::currentDate());
    chkRetur = new QCheckBox(QStringLiteral("Returnate"), this);
    chkRetur->setObjectName(QStringLiteral("chkRetur"));
    chkRetur->setChecked(true);
    cmdArhivare = new QPushButton(QStringLiteral("Arhivare"), this);
    cmdArhivare->setObjectName(QStringLiteral("cmdArhivare"));
    cmdArhivare->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Data1, 0, 1);
    g->addWidget(chkRetur, 1, 0, 1, 2);
    g->addWidget(cmdArhivare, 2, 1, Qt::AlignRight);

    connect(cmdArhivare, &QPushButton::clicked, this, &frmArhivare::cmdArhivare_Click);
}

bool frmArhivare::ExistaTable(const QString &tabela)
{
    try {
        return BazaDate::Curenta().TableExists(tabela);
    } catch (const DbEroare &e) {
        if (e.Numar == ErrBd::ItemNotFound) return false;
        MsgBox(e.TextCuSursa(u""), Mesaj::OK);
        return false;
    }
}

void frmArhivare::cmdArhivare_Click()
{
    const QDate pana = Data1->Data();
    if (!pana.isValid()) {
        MsgBox(QStringLiteral("Alegeti data pana la care se face arhivarea."), Mesaj::OK);
        return;
    }
    QString eroare;
    QStringList finalizate;
    {
        ClepsidraActiva clepsidra;
        try {
            // The tables are only noted while the transaction holds the database; a
            // step reported there could still be undone by a later one.
            Arhivare::Arhiveaza(
                BazaDate::Curenta(), pana, chkRetur->isChecked(),
                [this](const QString &t) { return ExistaTable(t); },
                [&finalizate](const QString &tabela) { finalizate << tabela; });
        } catch (const DbEroare &e) {
            // Everything was undone: the working and the archive tables are as before.
            eroare = e.Text() +
                     QStringLiteral("\nArhivarea nu a fost efectuata; datele au ramas neschimbate.");
        }
    }
    if (!eroare.isEmpty()) {
        MsgBox(eroare, Mesaj::OK | Mesaj::Critical);
        return;
    }
    // Committed: each table's step is final now.
    for (const QString &tabela : finalizate) MsgBox(QStringLiteral("Finalizat ") + tabela, Mesaj::OK);
    MsgBox(QStringLiteral("Arhivare efectuata cu succes!"), Mesaj::OK);
}
