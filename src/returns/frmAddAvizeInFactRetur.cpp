/*
 * Fills the picker with the client's uninvoiced return documents, each valued from its lines, and
 * leaves out those already listed by the invoice. One document with an unpriced line empties the
 * list and closes the dialog.
 */
#include "returns/frmAddAvizeInFactRetur.h"

#include "documents/SumeFactura.h"
#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"
#include "returns/FacturaRetur.h"

#include <QPushButton>
#include <QSet>
#include <QTimer>

frmAddAvizeInFactRetur::frmAddAvizeInFactRetur(QWidget *parent) : frmAddAvizeInFact(parent)
{
    setObjectName(QStringLiteral("frmAddAvizeInFactRetur"));
    setWindowTitle(QStringLiteral("Adauga Avize in Factura de retur"));
    cmdAdd->setToolTip(QStringLiteral("Alt-O: Salvare date"));
    cmdClose->setToolTip(QStringLiteral("ESC sau ALT-R: Inchide fereastra"));
}

void frmAddAvizeInFactRetur::UmpleLista()
{
    BazaDate &bd = BazaDate::Curenta();
    lvw->Clear();
    const QSet<qint64> listate = ActeListate();
    const QString client = NumeClient();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, Data FROM ActeRetur WHERE PunctID = ? AND Facturat = 0 ORDER BY ActID"),
        {PunctID});
    // Documents already listed are passed over before they are valued, so an unpriced line in one
    // of them does not stop the picker.
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 actID = rs.Long(QStringLiteral("ActID"));
        if (listate.contains(actID)) continue;
        const FacturaRetur::SumeActRetur s = FacturaRetur::SumeAct(bd, actID);
        if (s.LiniiFaraPret > 0) {
            // A document that cannot be valued is never offered: the picker closes.
            MsgBox(FacturaRetur::MesajFaraPret, Mesaj::OK);
            lvw->Clear();
            cmdAdd->setEnabled(false);
            // The flag is set before the close is queued: reject runs from the event loop, after
            // this method has returned, so a caller can already read Oprit().
            m_oprit = true;
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        AdaugaRand(rs, actID, s.Sume, client);
    }
    cmdAdd->setEnabled(lvw->Count() > 0);
}
