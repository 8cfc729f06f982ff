#pragma once
// A clerk's click inside a text box's text: between the characters `dupa` - 1 and
// `dupa` (0: before the first), where they show. For a date box, its text box inside
// is the widget under the mouse.
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void ClicInText(QLineEdit *edit, int dupa)
{
    ASSERT_NE(edit, nullptr);
    // The middle of the stretch of the text's line that puts the cursor there.
    const int y = edit->height() / 2;
    int primul = -1, ultimul = -1;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == dupa) {
            if (primul < 0) primul = x;
            ultimul = x;
        }
    ASSERT_GE(primul, 0) << "no place of the box puts the cursor at " << dupa;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint((primul + ultimul) / 2, y));
}

inline void ClicInData(QDateEdit *caseta, int dupa)
{
    ASSERT_NE(caseta, nullptr);
    ClicInText(caseta->findChild<QLineEdit *>(), dupa);
}
