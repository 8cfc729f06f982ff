#pragma once
// The save of a goods-received note: the supplier's document (ActeIntrari), the note
// (Niruri) numbered from the goods-received note's open range, the links of its
// lines and the range's advance, all in one transaction.
//
// Each row names its received line by key. A ticked row links exactly that line,
// provided it is still on no note and still belongs to the supplier and date the rows
// were loaded for; a row whose line is no longer so is reported by its grid row and
// skipped. Unticked rows are left alone (their lines stay on no note). When no ticked
// row can be linked, nothing is written. Any database error rolls everything back
// and is thrown on (DbEroare).
#include "foundation/BazaDate.h"

#include <QDate>
#include <QVector>
#include <vector>

struct CerereSalvareNIR {
    qint32 FurnizorID = 0;     // the supplier the rows were loaded for
    QDate Data;                // and their date
    qint32 TipActID = 0;       // kind of the supplier's document (group 4)
    QString Serie;
    qint64 NumarAct = 0;       // number of the supplier's document
    struct Rand {
        int RandGrid = 0;      // for the message naming a row that is not found
        qint64 IntrariID = 0;
        bool Bifat = false;
    };
    std::vector<Rand> Randuri;
};

struct RezultatSalvareNIR {
    bool Salvat = false;
    qint64 NIRID = 0;
    qint64 ActID = 0;
    qint64 NrNIR = 0;
    int LiniiLegate = 0;
    QVector<int> RanduriNegasite;  // grid rows whose line was not found
};

RezultatSalvareNIR SalveazaNIR(BazaDate &bd, const CerereSalvareNIR &c);

// "Eroare: Nu se gasesc in BD datele publicatiei din randul " + the row.
QString MesajRandNegasit(int rand);

// The received lines of the saved note ?1 (its NIRID), the archived ones read as working
// ones (foundation/CuArhiva.h), as a table expression with every column the printed
// note reads: a reprint after the archiving shows what it showed before it.
QString SqlLiniiNIR();
