#pragma once
// The date picker: a date box with a drop-down calendar, shown as "dd.MM.yyyy" unless
// told otherwise, and optionally a tick box in front of it. With the tick box shown,
// a cleared tick means the picker holds no date: Value() is then an invalid QDate,
// the date box is greyed and keeps the last date for when the tick comes back.
// The date box has the keyboard of platform/CasetaData.h: Tab and Enter leave it.
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

class DTPicker : public QWidget {
    Q_OBJECT
public:
    explicit DTPicker(QWidget *parent = nullptr);

    void SetCheckBox(bool on);
    bool CheckBox() const { return m_cuBifa; }

    // The date; invalid when the tick box is shown and cleared.
    QDate Value() const;
    // An invalid date clears the tick (when the tick box is shown); a valid date sets
    // the tick and shows the date.
    void SetValue(const QDate &data);
    bool Checked() const;
    void SetChecked(bool checked);

    void SetFormat(const QString &format);
    QString Format() const;
    // The date as shown; empty when there is no date.
    QString Text() const;

    QDateEdit *EditorData() const { return m_data; }
    // Enter in the date box takes the typed date and goes on to the window's default
    // button instead of the next field (platform/CasetaData.h, SetEnterLaImplicit).
    void SetEnterLaImplicit(bool da);

signals:
    void Change(); // the date or the tick changed, by the user or by code

private:
    void Actualizeaza();

    QCheckBox *m_bifa = nullptr;
    QDateEdit *m_data = nullptr;
    bool m_cuBifa = false;
    bool m_intern = false;
};
