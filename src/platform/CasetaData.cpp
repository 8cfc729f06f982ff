#include "platform/CasetaData.h"

#include "platform/Taste.h"

#include <QFocusEvent>
#include <QKeyEvent>

CasetaData::CasetaData(QWidget *parent) : QDateEdit(parent) {}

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
    QDateEdit::keyPressEvent(e);
}

void CasetaData::focusInEvent(QFocusEvent *e)
{
    QDateEdit::focusInEvent(e);
    // Typing starts at the day, also when the box is entered backwards.
    if (e->reason() == Qt::BacktabFocusReason && sectionCount() > 0) setSelectedSection(sectionAt(0));
}
