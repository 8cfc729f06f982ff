#pragma once
// Names as long as a firm's real ones get: six publication titles of 80 to 100
// characters that share their first 30 (a series told apart only at its end), a firm
// of 70 characters and a supplier of 49. A document that cuts any of them prints two
// goods, or two firms, the same.
#include <QString>
#include <QStringList>

inline QStringList NumeLungiPublicatii()
{
    const QString serie = QStringLiteral("Biblioteca Practica a Micului ");  // 30 characters
    const QStringList sfarsit = {
        QStringLiteral("Antreprenor Roman - Volumul I, Editia Revizuita si Adaugita"),
        QStringLiteral("Antreprenor Roman - Volumul II, Editia Revizuita si Adaugita"),
        QStringLiteral("Antreprenor din Mediul Urban - Ghid de Contabilitate pentru Incepatori"),
        QStringLiteral("Fermier - Culturi de Camp, Legumicultura si Pomicultura"),
        QStringLiteral("Comerciant: Stocuri, Preturi si Relatia cu Furnizorii - Anexa"),
        QStringLiteral("Meserias - Tamplarie, Instalatii si Finisaje, Volumul Unic"),
    };
    QStringList l;
    for (const QString &s : sfarsit) l << serie + s;
    return l;
}

inline QString NumeLungFirma()
{
    return QStringLiteral("Societatea Comerciala de Difuzare a Presei Centrale si Regionale NV SA");
}

inline QString NumeLungFurnizor() { return QStringLiteral("Editura Nationala de Reviste si Carti pt Copii SA"); }
