#pragma once
// The about box: the program's title and version, and a button that starts the
// system information tool when the system has one.
#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDisclaimer;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

    // Root keys of the system registry.
    static constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);

    // Starts the system information tool, or says that there is none.
    void StartSysInfo();
    // Reads a value of the system registry into KeyVal; false (and KeyVal empty)
    // when the key or value cannot be read, always so where there is no registry.
    static bool GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

    // How the tool is started (tests replace it); true when it started.
    static bool (*PornesteProgram)(const QString &cale);
};
