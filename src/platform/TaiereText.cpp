/*
 * Finds places where a UTF-16 text can be cut between graphemes and holds text boxes to the same
 * idea. The cutters share two functions that move a position back or forward to a boundary. A
 * guard on each box shortens pastes, typed text and input method commits before the box handles
 * them, then removes half surrogate pairs that still get in. An application-wide filter attaches
 * the guard when a box is polished, and a property on the box prevents a second one.
 */
#include "platform/TaiereText.h"

#include "platform/ComportamentDialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBoundaryFinder>

// Positions outside the text are clamped first. For a letter followed by a surrogate pair (3
// units), position 2 falls inside the pair and gives 1, where LimitaDupa gives 3; positions 1 and
// 3 come back unchanged.
qsizetype LimitaInainte(const QString &text, qsizetype pozitie)
{
    if (pozitie <= 0) return 0;
    if (pozitie >= text.size()) return text.size();
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    f.setPosition(pozitie);
    if (f.isAtBoundary()) return pozitie;
    const qsizetype p = f.toPreviousBoundary();
    return p < 0 ? 0 : p;
}

qsizetype LimitaDupa(const QString &text, qsizetype pozitie)
{
    if (pozitie <= 0) return 0;
    if (pozitie >= text.size()) return text.size();
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    f.setPosition(pozitie);
    if (f.isAtBoundary()) return pozitie;
    const qsizetype p = f.toNextBoundary();
    return p < 0 ? text.size() : p;
}

QString TaieInceput(const QString &text, qsizetype lungime)
{
    if (lungime >= text.size()) return text;
    return text.left(LimitaInainte(text, lungime));
}

QString TaieSfarsit(const QString &text, qsizetype lungime)
{
    if (lungime >= text.size()) return text;
    if (lungime <= 0) return {};
    return text.mid(LimitaDupa(text, text.size() - lungime));
}

QString TaieMijloc(const QString &text, qsizetype start, qsizetype lungime)
{
    if (lungime <= 0 || start >= text.size()) return {};
    const qsizetype a = LimitaDupa(text, std::max<qsizetype>(start, 0));
    // The end is counted from the requested start, not from the moved one, so the piece stays
    // inside the requested range. With a surrogate pair followed by "bc", start 1 and length 2
    // give a = 2 and an end of 3, so the result is "b".
    const qsizetype sfarsit = std::max<qsizetype>(start, 0) + lungime;
    const qsizetype b = sfarsit >= text.size() ? text.size() : LimitaInainte(text, sfarsit);
    return b > a ? text.mid(a, b - a) : QString();
}

namespace {

const char *const kProprietate = "zarnLimitaSigura";

// Pairs are stepped over whole, so a low surrogate that the loop lands on has no high one before
// it. A high one at the end of the text counts as alone too.
bool AreSurogatSingur(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < t.size() && t[i + 1].isLowSurrogate()) { ++i; continue; }
            return true;
        }
        if (c.isLowSurrogate()) return true;
    }
    return false;
}

class GardaLungime : public QObject {
public:
    explicit GardaLungime(QLineEdit *caseta) : QObject(caseta), m_caseta(caseta)
    {
        caseta->installEventFilter(this);
        connect(caseta, &QLineEdit::textChanged, this, &GardaLungime::Repara);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj != m_caseta || m_caseta->isReadOnly()) return false;
        switch (ev->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->matches(QKeySequence::Paste)) {
                // A digits-only box refuses the paste keys on its own.
                if (ComportamentDialog::EsteDoarCifre(m_caseta)) return false;
                const QString clip = QGuiApplication::clipboard()->text();
                if (clip.size() <= Loc()) return false;
                // insert replaces the selection, which Loc has already counted as free. The key is
                // then used up, or the box would paste the clipboard again.
                m_caseta->insert(TaieInceput(clip, Loc()));
                return true;
            }
            const QString t = k->text();
            // A single unit cannot be split, so the box's own limit deals with it. m_retrimis lets
            // the shortened key sent below pass through this same filter.
            if (t.size() < 2 || t.size() <= Loc() || m_retrimis) return false;
            // Several units typed at once (a character beyond the basic plane, an
            // input method): the same key with the whole characters that fit, so
            // every filter of the box still judges it.
            const QString parte = TaieInceput(t, Loc());
            // With one unit free and a surrogate pair typed, no whole character fits, so the key
            // is swallowed and the text stays unchanged.
            if (parte.isEmpty()) return true;
            QKeyEvent nou(QEvent::KeyPress, k->key(), k->modifiers(), parte, k->isAutoRepeat(), ushort(k->count()));
            m_retrimis = true;
            QCoreApplication::sendEvent(m_caseta, &nou);
            m_retrimis = false;
            return true;
        }
        case QEvent::InputMethod: {
            auto *im = static_cast<QInputMethodEvent *>(ev);
            const QString t = im->commitString();
            if (t.size() > Loc()) im->setCommitString(TaieInceput(t, Loc()), im->replacementStart(), im->replacementLength());
            return false;
        }
        default:
            return false;
        }
    }

public:
    // setText below emits textChanged and so calls this again; the cleaned text has no lone
    // surrogate, and the nested call ends at the first test.
    void Repara(const QString &text)
    {
        if (!AreSurogatSingur(text)) return;
        QString curat;
        curat.reserve(text.size());
        qsizetype cursor = m_caseta->cursorPosition();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                curat += c;
                curat += text[++i];
            } else if (c.isSurrogate()) {
                if (i < cursor) --cursor;
            } else {
                curat += c;
            }
        }
        m_caseta->setText(curat);
        m_caseta->setCursorPosition(int(std::min(cursor, curat.size())));
    }

private:
    // Units the box still takes in place of its selection.
    qsizetype Loc() const
    {
        // With maxLength 10, 8 units in the box and 3 of them selected, 10 - (8 - 3) = 5 units
        // fit.
        return std::max<qsizetype>(0, m_caseta->maxLength() - (m_caseta->text().size() - m_caseta->selectedText().size()));
    }

    QLineEdit *m_caseta;
    bool m_retrimis = false;
};

// Gives every text box of the program the safe limit before it is first shown.
class GardaProgram : public QObject {
protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Polish)
            if (auto *le = qobject_cast<QLineEdit *>(obj)) LimitaSigura(le);
        return false;
    }
};

void InstaleazaGardaProgram()
{
    auto *g = new GardaProgram;
    g->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstaleazaGardaProgram)

void LimitaSigura(QLineEdit *caseta)
{
    if (!caseta || AreLimitaSigura(caseta)) return;
    caseta->setProperty(kProprietate, true);
    auto *g = new GardaLungime(caseta);
    // A text set before, and cut by the box, is mended now.
    g->Repara(caseta->text());
}

bool AreLimitaSigura(const QLineEdit *caseta)
{
    return caseta && caseta->property(kProprietate).toBool();
}
