/*
 * Builds a date picker from a tick box and a date box and folds the two into one optional date.
 * Changes of either box end in Change(); while SetValue() works, m_intern holds those signals
 * back, so one call gives at most one Change(). The tick counts only after SetCheckBox(true);
 * until then the date box alone decides the value.
 */
#include "platform/DTPicker.h"

#include <QCheckBox>
#include "platform/CasetaData.h"

#include <QDateEdit>
#include <QHBoxLayout>

DTPicker::DTPicker(QWidget *parent) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    m_bifa = new QCheckBox(this);
    m_bifa->setObjectName(QStringLiteral("bifa"));
    m_bifa->setChecked(true);
    m_bifa->setVisible(false);
    m_data = new CasetaData(this);
    m_data->setDate(QDate::currentDate());
    m_data->setObjectName(QStringLiteral("data"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Without keyboard tracking dateChanged waits until the typed date is finished, so Change()
    // does not come for half-typed dates.
    m_data->setKeyboardTracking(false);
    l->addWidget(m_bifa);
    l->addWidget(m_data, 1);
    setFocusProxy(m_data);

    connect(m_bifa, &QCheckBox::toggled, this, [this](bool) {
        Actualizeaza();
        if (!m_intern) emit Change();
    });
    connect(m_data, &QDateEdit::dateChanged, this, [this](QDate) {
        if (!m_intern) emit Change();
    });
}

void DTPicker::SetEnterLaImplicit(bool da) { static_cast<CasetaData *>(m_data)->SetEnterLaImplicit(da); }

void DTPicker::SetCheckBox(bool on)
{
    m_cuBifa = on;
    m_bifa->setVisible(on);
    Actualizeaza();
}

QDate DTPicker::Value() const { return Checked() ? m_data->date() : QDate(); }

void DTPicker::SetValue(const QDate &data)
{
    // Taken before either box changes: setting the same date again then emits nothing.
    const QDate vechi = Value();
    m_intern = true;
    if (data.isValid()) {
        m_data->setDate(data);
        m_bifa->setChecked(true);
    } else if (m_cuBifa) {
        // Without the tick box an invalid date changes nothing.
        m_bifa->setChecked(false);
    }
    m_intern = false;
    Actualizeaza();
    if (Value() != vechi) emit Change();
}

bool DTPicker::Checked() const { return !m_cuBifa || m_bifa->isChecked(); }

void DTPicker::SetChecked(bool checked) { m_bifa->setChecked(checked); }

void DTPicker::SetFormat(const QString &format) { m_data->setDisplayFormat(format); }

QString DTPicker::Format() const { return m_data->displayFormat(); }

QString DTPicker::Text() const
{
    const QDate d = Value();
    return d.isValid() ? d.toString(Format()) : QString();
}

void DTPicker::Actualizeaza() { m_data->setEnabled(Checked()); }
