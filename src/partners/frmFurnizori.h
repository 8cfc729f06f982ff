#pragma once
// The suppliers list "Gestionare Furnizori": the suppliers that are not deleted,
// without the redistribution row 0, in name order, with add, edit and delete through
// the supplier dialog frmAddFurnizori, the text listing furnizor.xml and the
// supplier's publication checklist (filerep.txt in the user's home folder, opened in
// the desktop's text editor).
#include "foundation/frmActe.h"
#include "foundation/FereastraLista.h"

class ListView;
class QPushButton;

// The publication checklist of a supplier: its name, an empty line, the column heads
// and one dotted line per publication, every line ending with CR LF.
QString TextListaPublicatii(const QString &numeFurnizor, const QStringList &publicatii);
// Where the checklist is written.
QString CaleListaPublicatii();

class frmFurnizori : public FereastraLista, public ApelantActe {
    Q_OBJECT
public:
    explicit frmFurnizori(QWidget *parent = nullptr);

    // The list's rows (all columns), reopened at every fill; also the listing's
    // default selection.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
    Recordset *RecActe() override { return &Rec; }

    ListView *lvwFurnizori;
    QPushButton *cmdAdd;             // "&Adauga Furnizor <ALT-A>"
    QPushButton *cmdEdit;            // "&Modifica Furnizor <ALT-M>"
    QPushButton *cmdDelete;          // "&Sterge Furnizor <ALT-S>"
    QPushButton *cmdListare;         // "Listare Furnizori"
    QPushButton *cmdListaPublicatii; // "Lista publicatii"
    QPushButton *cmdClose;           // "&Terminare <ALT-T>"

    void IncarcaFurnizori();
    void cmdListare_Click();
    void cmdListaPublicatii_Click();

protected:
    void Umple() override { IncarcaFurnizori(); }
    void ArataDialog() override;
    bool StergerePermisa(qint64 cheie, const ElementLista &rand) override;
    void StergeDependente(BazaDate &bd, qint64 cheie) override;
    void EroareStergere(const DbEroare &e) override;

private:
    void ColoaneFurnizori();
};
