#pragma once
// What a save of the returns tells the clerk: its messages in order (text, and the
// buttons and icon as Mesaj::... of platform/Dialoguri.h), for the window to show once
// the save's transaction is over, and whether it was committed. The returns' rules
// show nothing themselves (the window's side: returns/ReturGrid.h).
#include <QString>
#include <QStringList>
#include <vector>

struct MesajRetur {
    QString Text;
    int Butoane = 0;
    bool operator==(const MesajRetur &) const = default;
};

struct RezultatRetur {
    bool Salvat = false;
    std::vector<MesajRetur> Mesaje;

    QStringList Texte() const
    {
        QStringList t;
        for (const MesajRetur &m : Mesaje) t << m.Text;
        return t;
    }
};
