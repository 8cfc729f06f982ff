#pragma once
// The program's main window: a frame holding the working windows.
#include <QMainWindow>

class QMdiArea;

class mdiZarn : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiZarn(QWidget *parent = nullptr);

    // Caption from the firm's name, "Zarn -" while the company data are missing.
    void IncarcaDenumireFirma();

    QMdiArea *mdiArea;
};
