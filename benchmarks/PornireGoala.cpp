// The start-up's floor: a bare Qt program that shows a main window with a menu bar
// and one table of a few rows through a plain model, and (as the program does with
// ZARN_MASURA_PORNIRE set) writes the monotonic clock (ns) once the window has been
// painted whole, with its memory then (resident and proportional, kB), and ends there.
#include <QAbstractTableModel>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>
#include "platform/MasuraPornire.h"

#include <QTimer>
#include <unistd.h>

namespace {

class Model : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 30; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol != Qt::DisplayRole) return {};
        return QStringLiteral("%1 / %2").arg(i.row() + 1).arg(i.column() + 1);
    }
};

class Masura : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_pictat && o->isWidgetType()) {
            m_pictat = true;
            QTimer::singleShot(0, [] {
                ScrieMasuraPornire();
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_pictat = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Masura masura;
    app.installEventFilter(&masura);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&Fisier"))->addAction(QStringLiteral("Iesire"));
    Model model;
    auto *tabel = new QTableView;
    tabel->setModel(&model);
    w.setCentralWidget(tabel);
    w.showMaximized();
    return app.exec();
}
