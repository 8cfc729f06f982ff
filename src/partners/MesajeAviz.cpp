/*
 * Reads and writes the texts of table Mesaje by their key, adding a row only where there is none
 * to update.
 */
#include "partners/MesajeAviz.h"

#include <utility>

QString CitesteMesaj(BazaDate &bd, int mesajID)
{
    return VarText(bd.Scalar(QStringLiteral("SELECT Mesaj FROM Mesaje WHERE MesajID = ?"), {mesajID}));
}

void SalveazaMesaje(BazaDate &bd, const QString &mesajPuncte, const QString &mesajClienti)
{
    Tranzactie t(bd);
    const std::pair<int, QString> mesaje[] = {{1, mesajPuncte}, {2, mesajClienti}};
    for (const auto &[id, text] : mesaje) {
        // An empty box stores an empty text, not Null.
        const QString valoare = text.isNull() ? QStringLiteral("") : text;
        // The number of rows changed tells whether the row is there: at 0 it is inserted, so a
        // repeated save rewrites it.
        if (bd.Execute(QStringLiteral("UPDATE Mesaje SET Mesaj = ? WHERE MesajID = ?"), {valoare, id}) == 0)
            bd.Execute(QStringLiteral("INSERT INTO Mesaje (MesajID, Mesaj) VALUES (?, ?)"), {id, valoare});
    }
    t.Confirma();
}
