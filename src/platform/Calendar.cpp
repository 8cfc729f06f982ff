#include "platform/Calendar.h"

#include <array>

#include <QKeyEvent>

namespace {
// The control's own names, as the calendar shows them.
const std::array<const char *, 7> kZile = {"Duminica", "Luni", "Marti", "Miercuri", "Joi", "Vineri", "Sambata"};
} // namespace

Calendar::Calendar(QWidget *parent) : CasetaData(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    // The lowest date stands for "no date" and shows as an empty box.
    setMinimumDate(FaraData());
    setSpecialValueText(QStringLiteral(" "));
    // Typing raises the change once the date is complete, not at every digit.
    setKeyboardTracking(false);
    m_intern = true;
    setDate(QDate::currentDate());
    m_intern = false;
    connect(this, &QDateEdit::dateChanged, this, [this](QDate) {
        if (!m_intern) emit Change();
    });
}

QDate Calendar::Data() const
{
    const QDate d = date();
    return d.isValid() && d != FaraData() ? d : QDate();
}

void Calendar::SetData(const QDate &data)
{
    m_intern = true;
    setDate(data.isValid() && data > FaraData() ? data : FaraData());
    m_intern = false;
    emit Change();
}

QString Calendar::Text() const
{
    const QDate d = Data();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int Calendar::An() const { return Data().isValid() ? Data().year() : 0; }
int Calendar::Luna() const { return Data().isValid() ? Data().month() : 0; }
int Calendar::Zi() const { return Data().isValid() ? Data().day() : 0; }

QString Calendar::NumeLuna() const
{
    const QDate d = Data();
    return d.isValid() ? NumeLunaCalendar(d.month()) : QString();
}

QString Calendar::NumeZi() const
{
    const QDate d = Data();
    // The table starts on Sunday; Qt counts Monday 1 to Sunday 7.
    return d.isValid() ? QString::fromLatin1(kZile[size_t(d.dayOfWeek() % 7)]) : QString();
}

int Calendar::ZileInLuna() const { return Data().isValid() ? Data().daysInMonth() : 0; }

void Calendar::keyPressEvent(QKeyEvent *e)
{
    emit KeyDown(e->key());
    CasetaData::keyPressEvent(e);
}
