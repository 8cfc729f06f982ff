#pragma once
// Reads back a filled invoice page of the tests' small templates: the heading is the
// first paragraph, each <tr> a row, the last paragraph the totals.
#include <QString>
#include <QStringList>

struct PaginaFactura {
    static QString Antet(const QString &p) { return p.section(QStringLiteral("</p>"), 0, 0).mid(3); }
    static QStringList Randuri(const QString &p)
    {
        QStringList r;
        for (const QString &x : p.split(QStringLiteral("<tr>")).mid(1)) r << x.section(QStringLiteral("</tr>"), 0, 0);
        return r;
    }
    static QString Totaluri(const QString &p) { return p.section(QStringLiteral("<p>"), -1).section(QStringLiteral("</p>"), 0, 0); }
};
