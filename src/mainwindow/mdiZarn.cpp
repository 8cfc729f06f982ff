#include "mainwindow/mdiZarn.h"

#include "foundation/BazaDate.h"

#include <QMdiArea>

mdiZarn::mdiZarn(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiZarn"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    resize(860, 531);
    IncarcaDenumireFirma();
}

void mdiZarn::IncarcaDenumireFirma()
{
    QString titlu = QStringLiteral("Zarn -");
    if (BazaDate::AreCurenta()) {
        try {
            Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT Denumire FROM DateFirma ORDER BY rowid"));
            if (!rs.Eof()) titlu = rs.Text(QStringLiteral("Denumire"));
        } catch (const DbEroare &) {
        }
    }
    setWindowTitle(titlu);
}
