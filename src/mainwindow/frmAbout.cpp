/*
 * Shows a fixed-size modal box with the program's name and version and launches the Windows system
 * information tool on request. The constructor takes the name, version and icon from the
 * application object, so these must be set before the box is created. The System Info button runs
 * StartSysInfo, which asks GetKeyValue for a location under two registry keys in turn and hands
 * the resulting path to PornesteProgram. That pointer is static, so replacing it affects every
 * about box. Outside Windows the lookup fails and the button leads to the unavailable message.
 */
#include "mainwindow/frmAbout.h"

#include "platform/Dialoguri.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace {
bool PornireImplicita(const QString &cale)
{
    // The path is passed as the program itself with an empty argument list, so spaces in it need
    // no quoting. A detached process keeps running after this program exits.
    return QProcess::startDetached(cale, {});
}

QString TitluProgram()
{
    // Qt supplies the executable's name when none was set, so the literal is used only if that is
    // empty as well.
    const QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("Zarn") : t;
}

const QString kIndisponibil = QStringLiteral("System Information Is Unavailable At This Time");
} // namespace

bool (*frmAbout::PornesteProgram)(const QString &) = &PornireImplicita;

// CustomizeWindowHint switches off the default title bar controls, so the title and the close
// button have to be asked for explicitly.
frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                           : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setFixedSize(40, 40);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont ft = lblTitle->font();
    ft.setPointSize(ft.pointSize() + 6);
    ft.setBold(true);
    lblTitle->setFont(ft);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto *linie = new QFrame(this);
    linie->setObjectName(QStringLiteral("Line1"));
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken); // grey over white: an etched line

    lblDisclaimer = new QLabel(QStringLiteral("Warning: ..."), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true); // Enter; Esc closes the box as well
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // An auto-default button becomes the default while it has focus; switching this off keeps
    // Enter on OK.
    cmdSysInfo->setAutoDefault(false);

    auto *text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addStretch();
    auto *sus = new QHBoxLayout;
    sus->addWidget(picIcon, 0, Qt::AlignTop);
    sus->addLayout(text, 1);
    auto *butoane = new QVBoxLayout;
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdSysInfo);
    auto *jos = new QHBoxLayout;
    jos->addWidget(lblDisclaimer, 1);
    jos->addLayout(butoane);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(sus);
    lay->addWidget(linie);
    lay->addLayout(jos);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Load
    setWindowTitle(QStringLiteral("About ") + TitluProgram());
    lblTitle->setText(TitluProgram());
    // Missing parts read as 0: "2.5" is shown as "Version 2.5.0", and text without a leading
    // number as "Version 0.0.0".
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion()));

    // The size is taken last because the hint depends on the texts set above. The larger value
    // wins in each direction: a hint of 300 by 220 gives 380 by 220.
    setFixedSize(sizeHint().expandedTo(QSize(380, 190)));
}

bool frmAbout::GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
#ifdef Q_OS_WIN
    QString radacina;
    // Only this root is recognised; another value leaves the prefix empty and the call ends in the
    // failure path below.
    if (KeyRoot == HKEY_LOCAL_MACHINE) radacina = QStringLiteral("HKEY_LOCAL_MACHINE\\");
    if (!radacina.isEmpty()) {
        QSettings reg(radacina + KeyName, QSettings::NativeFormat);
        // QSettings uses "." for a key's default value, which is what an empty SubKeyRef asks for.
        const QVariant v = reg.value(SubKeyRef.isEmpty() ? QStringLiteral(".") : SubKeyRef);
        if (v.isValid()) {
            KeyVal = v.toString();
            return true;
        }
    }
#else
    Q_UNUSED(KeyRoot);
    Q_UNUSED(KeyName);
    Q_UNUSED(SubKeyRef);
#endif
    KeyVal.clear();
    return false;
}

void frmAbout::StartSysInfo()
{
    QString cale;
    bool pornit = false;
    // The first key's value is used as the complete program path. The second key names only a
    // folder, so the file name is appended and its existence tested before starting. The second
    // key is consulted only when the first cannot be read.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), cale)) {
        pornit = PornesteProgram(cale);
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), cale) &&
               QFileInfo::exists(cale + QStringLiteral("\\MSINFO32.EXE"))) {
        pornit = PornesteProgram(cale + QStringLiteral("\\MSINFO32.EXE"));
    }
    // One message covers all the failures: no registry value, no file in the folder, or a program
    // that did not start.
    if (!pornit) MsgBox(kIndisponibil, Mesaj::OK);
}
