#pragma once
// The date box of the program's date controls (Calendar, DTPicker): a QDateEdit that
// keeps the keyboard of the other boxes.
//   - Tab and Shift+Tab leave the box for the next and previous field (a plain
//     QDateEdit steps through its day, month and year first);
//   - Enter takes what was typed and leaves the box for the next field (a window
//     that answers Enter on the date hears it first, through EnterInainte); in a
//     dialog whose Enter belongs to its default button (SetEnterLaImplicit), Enter
//     takes the typed date and goes on to that button instead, the box keeping the
//     focus;
//   - typed digits fill the day, the month and the year in turn, and the box is
//     entered at its day whichever way the focus came; after a click into the text
//     the first digit typed starts the part clicked, as after Tab or the arrows;
//   - Up and Down change the part under the cursor, Left and Right move the cursor;
//   - its calendar drops down in Romanian (CalendarInRomana).
#include <QDateEdit>

// Gives a date box with a drop-down calendar (every date box of the program, the
// grid's date cells too) the program's calendar: month names as the program writes
// them ("Decembrie"), the weekdays by their Romanian initials from Monday ("L M M J V S
// D"). Call it after setCalendarPopup(true).
void CalendarInRomana(QDateEdit *caseta);
// A month's name as the calendars show it, 1 = "Ianuarie"; empty outside 1..12.
QString NumeLunaCalendar(int luna);

class CasetaData : public QDateEdit {
    Q_OBJECT
public:
    explicit CasetaData(QWidget *parent = nullptr);

    // Enter presses the window's default button rather than moving to the next field.
    void SetEnterLaImplicit(bool da) { m_enterLaImplicit = da; }
    bool EnterLaImplicit() const { return m_enterLaImplicit; }

protected:
    // Runs on Enter once the typed text is taken, before the box is left.
    virtual void EnterInainte() {}

    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_enterLaImplicit = false;
    // The cursor was put by the mouse and nothing typed since.
    bool m_dupaClic = false;
};
