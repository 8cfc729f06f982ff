#pragma once
// The panel IstoricFiscal is the lower half of the points list frmPLucru: the list
// of the versions of the point chosen in the points list (partners/IstoricFiscal.h),
// with Adauga, Modifica and Sterge, and the detail panel PicDetails that shows one
// version and becomes editable while a version is being added or edited.
#include "partners/IstoricFiscal.h"

#include <QWidget>
#include <array>

class DTPicker;
class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class IstoricFiscal : public QWidget {
    Q_OBJECT
public:
    // `puncte`: the points list (column 0 the key, 1 "Cod", 4 "Cod Fiscal",
    // 5 "Nr Reg Com(J)", 8 "Judet", 9 "Localitate", 10 "Adresa"). The panel follows
    // the point the user chooses there, by a click or by moving with the keys.
    explicit IstoricFiscal(ListView *puncte, QWidget *parent = nullptr);

    enum class Stare { Vizualizare, Adaugare, Modificare };
    Stare StareCurenta() const { return m_stare; }
    // The point whose history is shown and on which the commands work; -1 none.
    qint64 PunctAfisat() const { return m_punct; }

    ListView *lvwPLucru2;
    QPushButton *cmdAdd2;    // "Adauga"
    QPushButton *cmdEdit2;   // "Modifica"
    QPushButton *cmdDelete2; // "Sterge"
    QFrame *PicDetails;
    std::array<QLabel *, 5> lblText{};
    std::array<QLineEdit *, 5> txtText{}; // "txtText_0" .. "txtText_4"
    DTPicker *dtpDataStart;
    DTPicker *dtpDataStop;
    QPushButton *cmdOK;      // "OK"
    QPushButton *cmdCancel;  // "Renunt"

    // The history of the point chosen in the points list.
    void AfiseazaIstoric();
    // The selected version in the boxes (nothing when the history is empty).
    void AfiseazaVersiune();

    void cmdAdd2_Click();
    void cmdEdit2_Click();
    void cmdDelete2_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // A point that left the points list (deleted there) is shown no longer.
    void VerificaPunct();

    static constexpr int LungimeCaseta[5] = {15, 25, 50, 30, 50};

private:
    void ArataIstoric(qint64 punct);
    void SeteazaStare(Stare s);
    void GolesteCasete();
    int RandPunct(qint64 punct) const;

    ListView *m_puncte;
    Stare m_stare = Stare::Vizualizare;
    qint64 m_punct = -1;
    QString m_codPunct;
    bool m_verificarePlanificata = false;
};
