/*
 * Translates the program's mask notation into a QLineEdit input mask and keeps, beside it, a flag
 * per shown position telling places from literals. SetMask refreshes both together; ClipText and
 * the mouse handler then walk the displayed text against those flags. With an empty mask the box
 * acts as a plain line edit.
 */
#include "platform/MaskEdBox.h"

#include <QMouseEvent>

MaskEdBox::MaskEdBox(QWidget *parent) : QLineEdit(parent) {}

// Each shown position gets one flag, so "#.##" gives "0.00;_" with true, false, true, true. Case
// switches and the escaping backslash occupy no position and push none.
QString MaskEdBox::MascaQt(const QString &mask, QChar prompt, std::vector<bool> *locuri)
{
    // Qt's own mask characters, which must be escaped when they stand as literals.
    static const QString speciale = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    QString qt;
    std::vector<bool> loc;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        QChar tinta;
        switch (c.unicode()) {
        case '#': case '9': tinta = QLatin1Char('0'); break;
        case '?': tinta = QLatin1Char('a'); break;
        case 'A': case 'a': tinta = QLatin1Char('n'); break;
        case '&': case 'C': tinta = QLatin1Char('x'); break;
        case '>': case '<':
            qt += c;
            continue;
        case '\\':
            if (i + 1 < mask.size()) {
                ++i;
                if (speciale.contains(mask[i])) qt += QLatin1Char('\\');
                qt += mask[i];
                loc.push_back(false);
            }
            continue;
        default:
            if (speciale.contains(c)) qt += QLatin1Char('\\');
            qt += c;
            loc.push_back(false);
            continue;
        }
        qt += tinta;
        loc.push_back(true);
    }
    if (locuri) *locuri = loc;
    // Without this an empty mask would become ";_" rather than clear the input mask.
    if (qt.isEmpty()) return {};
    return qt + QLatin1Char(';') + prompt;
}

void MaskEdBox::SetMask(const QString &mask)
{
    m_masca = mask;
    setInputMask(MascaQt(mask, m_prompt, &m_locuri));
}

void MaskEdBox::SetPromptChar(QChar c)
{
    m_prompt = c;
    const QString clip = ClipText();
    SetMask(m_masca);
    SetText(clip);
}

QString MaskEdBox::Text() const { return m_masca.isEmpty() ? text() : displayText(); }

void MaskEdBox::SetText(const QString &text) { setText(text); }

QString MaskEdBox::ClipText() const
{
    if (m_masca.isEmpty()) return text();
    const QString afisat = displayText();
    QString r;
    // Gaps close up: "1_3" over three places yields "13".
    for (int i = 0; i < afisat.size() && size_t(i) < m_locuri.size(); ++i)
        if (m_locuri[size_t(i)] && afisat[i] != m_prompt) r += afisat[i];
    return r;
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class goes first, so the cursor and selection tested below are those the click
    // left.
    QLineEdit::mouseReleaseEvent(e);
    if (m_masca.isEmpty() || hasSelectedText() || isReadOnly()) return;
    const QString afisat = displayText();
    for (int i = 0; i < afisat.size() && size_t(i) < m_locuri.size(); ++i)
        if (m_locuri[size_t(i)] && afisat[i] == m_prompt) {
            // Only ever moves back; a click among the places already filled stays put for
            // correcting them.
            if (cursorPosition() > i) setCursorPosition(i);
            return;
        }
}
