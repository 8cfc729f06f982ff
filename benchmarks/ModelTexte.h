// A plain table model over rows of texts, as the floors show what they read: the
// heading holds the column titles; NumereRanduri numbers the rows at the left, as
// the sheet does. Header only: the day's benchmark and the bare sheet program.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ModelTexte : public QAbstractTableModel {
public:
    QStringList Titluri;
    std::vector<QStringList> Randuri;
    bool NumereRanduri = false;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(Randuri.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(Titluri.size()); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(Randuri[size_t(i.row())].value(i.column())) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (rol != Qt::DisplayRole) return {};
        if (o == Qt::Vertical) return NumereRanduri ? QVariant(QString::number(s + 1)) : QVariant();
        return Titluri.value(s);
    }
};
