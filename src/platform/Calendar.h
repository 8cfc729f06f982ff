#pragma once
// The calendar control of the working windows: a date the user and the program can
// set, the date as text, its weekday and month names from the program's name tables,
// the number of days of its month, a change event and a key event.
//
// Setting the date from code always raises Change, also when the date is the one
// shown already, so that a window's load step that sets the date runs the window's
// date step once. A change by the user raises it only when the date moved.
// The calendar may hold no date (Data() invalid), shown as an empty box.
// Its keyboard is the date box's (platform/CasetaData.h): Tab and Enter leave it.
#include <QDate>
#include "platform/CasetaData.h"

class Calendar : public CasetaData {
    Q_OBJECT
public:
    explicit Calendar(QWidget *parent = nullptr);

    // Invalid when the calendar holds no date.
    QDate Data() const;
    void SetData(const QDate &data);

    // "dd.MM.yyyy"; empty when there is no date.
    QString Text() const;
    int An() const;
    int Luna() const;
    int Zi() const;
    // From Globale::NumeLuna and Globale::NumeZi; empty when there is no date.
    QString NumeLuna() const;
    QString NumeZi() const;
    // 28 to 31; 0 when there is no date.
    int ZileInLuna() const;

    // A locked calendar shows its date and lets the user change nothing.
    void SetBlocat(bool blocat) { setReadOnly(blocat); }
    bool Blocat() const { return isReadOnly(); }

    // The date that stands for "no date".
    static QDate FaraData() { return QDate(1899, 12, 30); }

signals:
    void Change();
    void KeyDown(int key);   // every key pressed (Qt key code)
    void EnterApasat();      // Enter, once the typed date is taken; then the box is left

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void EnterInainte() override { emit EnterApasat(); }

private:
    bool m_intern = false;
};
