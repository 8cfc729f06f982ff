#pragma once
// The document preparers "Intocmitori": the list of Intocmitori with add and edit
// through the preparer dialog frmAddIntocmit, and the two message lines printed on
// the delivery documents (Mesaje 1 for points of work, 2 for clients). Preparers
// are never deleted. Terminare saves both messages, in one transaction, and closes;
// closing by the title bar closes without saving them.
#include "foundation/FereastraLista.h"
#include "partners/MesajeAviz.h"

class ListView;
class QPlainTextEdit;
class QPushButton;

class frmIntocmit : public FereastraLista {
    Q_OBJECT
public:
    explicit frmIntocmit(QWidget *parent = nullptr);

    // "SELECT * FROM Intocmitori", open while the window is.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }

    ListView *lvwIntocmit;
    QPushButton *cmdAdd;             // "&Adaugare  <ALT-A>"
    QPushButton *cmdEdit;            // "&Modificare  <ALT-M>"
    QPushButton *cmdDelete;          // "&Stergere  <ALT-S>"
    QPlainTextEdit *txtMesajClienti; // "Mesaj pentru clienti:" (Mesaje 2)
    QPlainTextEdit *txtMesajPuncte;  // "Mesaj pentru puncte de lucru:" (Mesaje 1)
    QPushButton *cmdClose;           // "&Terminare <ALT-T>"

    void IncarcaIntocmitori();
    // Stergere (button and Delete key): preparers are not deleted.
    void cmdDelete_Click();
    // Terminare: saves the messages, then closes.
    void cmdClose_Click();

protected:
    void Umple() override { IncarcaIntocmitori(); }
    void ArataDialog() override;

private:
    void ColoaneIntocmitori();
};
