/*
 * Blocks sheet creation until the master data it needs exists. The functions returning Verificare
 * pair a count query with a question and a window code, and VerificaDateInitiale takes those three
 * values and loops through count, question and window until rows appear or the user declines.
 * Intrebare joins the question's parts and FereastraCod turns the code into a window name. No
 * result is kept between passes, so rows entered in the opened window are seen by the next count.
 */
#include "mainwindow/VerificariInitiale.h"

#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "platform/Dialoguri.h"

namespace VerificariInitiale {

// The query must alias its count as Nr, since the value is fetched by that name. A plain COUNT
// without grouping yields one row even for an empty table, so the Eof branch serves queries that
// can return no row.
qint64 Numar(const QString &sqlNumarare)
{
    Recordset rs = BazaDate::Curenta().OpenRecordset(sqlNumarare);
    if (rs.Eof()) return 0;
    return rs.Long(QStringLiteral("Nr"));
}

QString FereastraCod(quint8 cod)
{
    // These numbers must agree with the last value in each Verificare below: Trasee gives 1,
    // Furnizori 3, Puncte 4 and Publicatii 5.
    switch (cod) {
    case 1: return QStringLiteral("frmTrasee");
    case 3: return QStringLiteral("frmFurnizori");
    case 4: return QStringLiteral("frmPLucru");
    case 5: return QStringLiteral("frmPublic");
    default: return {};
    }
}

QString Intrebare(const QString &prima, const QString &aDoua, const QString &intrebare)
{
    return prima + QStringLiteral("\n") + aDoua + QStringLiteral("\n\n") + intrebare;
}

bool VerificaDateInitiale(const QString &sqlNumarare, const QString &intrebare, quint8 cod, FereastraPrincipala &f)
{
    for (;;) {
        // Counting comes first, so filled tables pass without a question. With no suppliers the
        // count is 0 and Yes opens frmFurnizori; one supplier added there makes the next count 1
        // and ends the loop, while adding none brings the question back.
        if (Numar(sqlNumarare) != 0) return true;
        if (MsgBox(intrebare, Mesaj::YesNo) != Mesaj::RaspunsYes) return false;
        // Receipt types are edited by no window (code 2): the question simply comes
        // back until the answer is No.
        const QString fereastra = FereastraCod(cod);
        if (!fereastra.isEmpty()) RegistruFerestre::Deschide(fereastra, f, 0);
    }
}

Verificare TipuriReceptie()
{
    // A row with TipDesfID 0 does not count, so a table holding only that row is treated as empty.
    return {QStringLiteral("SELECT COUNT(TipDesfID) AS Nr FROM TipDesfasuratoare WHERE TipDesfID <> 0"),
            Intrebare(QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista tipurilor de desfasuratoare."),
                      QStringLiteral("Din meniul 'Date initiale' selectati 'Tipuri de desfasuratoare...' si adaugati cel putin unul."),
                      QStringLiteral("Doriti sa introduceti tipurile acum?")),
            2};
}

Verificare Furnizori()
{
    return {QStringLiteral("SELECT COUNT(FurnizorID) AS Nr FROM Furnizori WHERE FurnizorID <> 0"),
            Intrebare(QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista furnizorilor."),
                      QStringLiteral("Din meniul 'Date initiale' selectati 'Furnizori' si adaugati cel putin unul."),
                      QStringLiteral("Doriti sa introduceti acum furnizorii?")),
            3};
}

// The inner join drops publications whose TipID matches no kind, and a Null PrelComanda fails the
// comparison with 0. The count can therefore be 0 although Publicatii has rows.
Verificare Publicatii()
{
    // A kind takes part in standing orders when its PrelComanda holds any value but 0.
    return {QStringLiteral("SELECT COUNT(P.PublicatieID) AS Nr FROM TipPublicatii AS T INNER JOIN Publicatii AS P "
                           "ON T.TipID = P.TipID WHERE T.PrelComanda <> 0"),
            Intrebare(QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista publicatiilor."),
                      QStringLiteral("Din meniul 'Date initiale' selectati 'Publicatii' si adaugati cel putin o publicatie."),
                      QStringLiteral("Doriti sa introduceti lista publicatiilor acum?")),
            5};
}

Verificare Trasee()
{
    return {QStringLiteral("SELECT COUNT(TraseuID) AS Nr FROM Traseu WHERE TraseuID <> 0"),
            Intrebare(QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista traseelor."),
                      QStringLiteral("Din meniul 'Date initiale' selectati 'Trasee...' si adaugati cel putin unul."),
                      QStringLiteral("Doriti sa introduceti traseele acum?")),
            1};
}

Verificare Puncte()
{
    // There is no condition on the ID here, so a row with PunctID 0 is counted too.
    return {QStringLiteral("SELECT COUNT(PunctID) AS Nr FROM PuncteLucru"),
            Intrebare(QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista punctelor de lucru proprii si a clientilor."),
                      QStringLiteral("Din meniul 'Date initiale' selectati 'Puncte de lucru / Clienti' si adaugati cel putin unul."),
                      QStringLiteral("Doriti sa introduceti acum clienti si puncte de lucru?")),
            4};
}

QString MesajFaraReceptii()
{
    return QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce cel putin o receptie");
}

QString MesajSelectatiReceptia()
{
    return QStringLiteral("Selectati Receptia dupa care doriti sa creati Desfasuratorul!");
}

} // namespace VerificariInitiale
