#pragma once
// The dated fiscal data of a point or client (table PuncteLucru2): each row is one
// version of the point's fiscal identity (fiscal code, trade register number,
// county, locality, address) valid from DataStart to DataStop, or from DataStart on
// when DataStop is empty. A row without DataStart is valid on no date. The invoices
// print the version valid on their own date (VersiuneValabila below).
//
// The panel IstoricFiscal is the lower half of the points list frmPLucru: the list
// of the versions of the point chosen in the points list, with Adauga, Modifica and
// Sterge, and the detail panel PicDetails that shows one version and becomes
// editable while a version is being added or edited.
//
// The versions of one point are kept apart in time: a version whose start comes
// after its stop, or whose period shares a day with another version of the same
// point, is refused, so that at most one version is valid on any date.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class DTPicker;
class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// One version of a point's fiscal identity.
struct VersiuneFiscala {
    qint64 ID = 0;
    qint64 PunctID = 0;
    QString CodFiscal;
    QString J;
    QString Judet;
    QString Localitate;
    QString Adresa;
    QDate DataStart; // invalid: none (the version is valid on no date)
    QDate DataStop;  // invalid: none (an open period)
};

// Whether a period from `start` to `stop` (both days included; an invalid stop is
// open, an invalid start makes the period valid on no date) holds the day `data`.
bool ValabilaLa(const QDate &start, const QDate &stop, const QDate &data);
// A start after the stop (both given).
bool PerioadaInversata(const QDate &start, const QDate &stop);
// Whether two periods share at least one day. A period without a start, or a
// reversed one, holds no day and so shares none.
bool PerioadeSeSuprapun(const QDate &start1, const QDate &stop1, const QDate &start2, const QDate &stop2);

// The versions of a point, in stored order.
std::vector<VersiuneFiscala> VersiuniPunct(BazaDate &bd, qint64 punctID);
// The version of the point valid on `data`: DataStart on or before it and DataStop
// on or after it or empty. None when no version is valid then.
std::optional<VersiuneFiscala> VersiuneValabila(BazaDate &bd, qint64 punctID, const QDate &data);
// Another version of the point (any ID but `idExclus`; pass -1 to look at all) whose
// period shares a day with the given one; none when there is no such version.
std::optional<VersiuneFiscala> VersiuneSuprapusa(BazaDate &bd, qint64 punctID, const QDate &start, const QDate &stop,
                                                 qint64 idExclus);
// Whether the point already has a version with this fiscal code, register number
// and address, compared as names are: without regard to letter case or to blanks
// before and after.
bool VersiuneExista(BazaDate &bd, qint64 punctID, const QString &codFiscal, const QString &j, const QString &adresa);

// The checks of OK, in order. `v` holds the typed texts and dates and the point's
// key; `idEditat` is the edited row's ID (ignored when adding).
struct ValidareVersiune {
    enum Camp { Niciunul = -1, DataStart = 5, DataStop = 6 }; // 0..4: the text box of that number
    QString Mesaj; // empty when the version may be saved
    int Camp = Niciunul;
};
ValidareVersiune ValideazaVersiune(BazaDate &bd, const VersiuneFiscala &v, bool adaugare, qint64 idEditat);

// The writes of the panel, each a statement of its own (no missing date stored as a
// date). AdaugaVersiune gives the new row a new ID (foundation/Chei.h) and returns it,
// 0 (nothing written) when no 16-bit key is left; ModificaVersiune rewrites row
// `idEditat` only while it still belongs to `punctID`; StergeVersiune deletes row `id`.
qint64 AdaugaVersiune(BazaDate &bd, const VersiuneFiscala &v);
void ModificaVersiune(BazaDate &bd, const VersiuneFiscala &v, qint64 idEditat, qint64 punctID);
void StergeVersiune(BazaDate &bd, qint64 id);

// A period as text for the messages: "01.02.2024 - 31.12.2024", or
// "01.02.2024 - (fara data de stop)" when open.
QString TextPerioada(const QDate &start, const QDate &stop);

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
