#include "platform/CasetaData.h"

#include "platform/Taste.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include <array>

namespace {

const std::array<const char *, 12> kLuniCalendar = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                                                    "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

// The toolkit's calendar with the Romanian locale's weekdays and the program's month
// names. The month button and its menu are the calendar's own children: their texts
// are put back after every page the calendar turns to.
class CalendarRomanesc final : public QCalendarWidget {
public:
    explicit CalendarRomanesc(QWidget *parinte) : QCalendarWidget(parinte)
    {
        setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
        setFirstDayOfWeek(Qt::Monday);
        // Initials: the short names of the locale carry diacritics.
        setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        connect(this, &QCalendarWidget::currentPageChanged, this, [this](int, int) { NumeLuni(); });
        NumeLuni();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QCalendarWidget::showEvent(e);
        NumeLuni();
    }

private:
    void NumeLuni()
    {
        auto *buton = findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        if (!buton) return;
        buton->setText(NumeLunaCalendar(monthShown()));
        if (QMenu *meniu = buton->menu()) {
            const QList<QAction *> luni = meniu->actions();
            for (int i = 0; i < luni.size() && i < 12; ++i) luni[i]->setText(NumeLunaCalendar(i + 1));
        }
    }
};

} // namespace

QString NumeLunaCalendar(int luna)
{
    return luna >= 1 && luna <= 12 ? QString::fromLatin1(kLuniCalendar[size_t(luna - 1)]) : QString();
}

void CalendarInRomana(QDateEdit *caseta)
{
    if (!caseta) return;
    caseta->setCalendarPopup(true);
    // The box does not own the calendar it is given: it lives as the box's child.
    caseta->setCalendarWidget(new CalendarRomanesc(caseta));
}

CasetaData::CasetaData(QWidget *parent) : QDateEdit(parent)
{
    CalendarInRomana(this);
    lineEdit()->installEventFilter(this);
}

bool CasetaData::eventFilter(QObject *o, QEvent *e)
{
    // A click leaves the cursor inside a part with nothing selected, where a digit
    // would go in beside the part's digits and be refused: the next digit typed
    // starts the part instead.
    if (o == lineEdit() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
        m_dupaClic = true;
    return QDateEdit::eventFilter(o, e);
}

bool CasetaData::focusNextPrevChild(bool next)
{
    // Straight to the window's next field, never to the box's next part.
    return QWidget::focusNextPrevChild(next);
}

void CasetaData::keyPressEvent(QKeyEvent *e)
{
    if (EsteEnter(e)) {
        interpretText();
        EnterInainte();
        if (m_enterLaImplicit) {
            // On to the dialog, whose default button answers it.
            e->ignore();
            return;
        }
        e->accept();
        if (hasFocus()) focusNextPrevChild(true);
        return;
    }
    if (m_dupaClic) {
        m_dupaClic = false;
        const QString text = e->text();
        if (text.size() == 1 && text[0].isDigit() && !lineEdit()->hasSelectedText() && !isReadOnly())
            setSelectedSection(currentSection());
    }
    QDateEdit::keyPressEvent(e);
}

void CasetaData::focusInEvent(QFocusEvent *e)
{
    QDateEdit::focusInEvent(e);
    // Entered by the keyboard: the part selected takes the digits.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) m_dupaClic = false;
    // Typing starts at the day, also when the box is entered backwards.
    if (e->reason() == Qt::BacktabFocusReason && sectionCount() > 0) setSelectedSection(sectionAt(0));
}
