#pragma once
// The masked edit box. The mask is written as the program has always written it:
//   #  a digit            9  a digit (may stay empty)
//   ?  a letter           A, a  a letter or digit
//   &, C  any character   >  following letters in capitals, <  in small letters
//   \x  the character x itself; any other character is a literal shown in the box.
// Places not yet typed show the prompt character '_'. Text() is the box as shown,
// literals and prompts included; ClipText() is only what was typed into the places.
// SetText() fills the places in order from the given characters; a literal of the
// mask found at its own place in the text is taken as that literal, so both
// "1234567890123" and "1.23.45.67.890123" fill "#.##.##.##.######" the same way.
// A click past the first place not yet typed puts the cursor on that place, so that
// the digits typed next go in (past the places typed the box would take none).
#include <QLineEdit>
#include <vector>

class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget *parent = nullptr);

    void SetMask(const QString &mask);
    QString Mask() const { return m_masca; }
    void SetPromptChar(QChar c);
    QChar PromptChar() const { return m_prompt; }

    QString Text() const;
    void SetText(const QString &text);
    QString ClipText() const;

    // The mask in Qt's input-mask notation, and for each shown position whether it is
    // a place to type into (true) or a literal (false).
    static QString MascaQt(const QString &mask, QChar prompt, std::vector<bool> *locuri = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_masca;
    QChar m_prompt = QLatin1Char('_');
    std::vector<bool> m_locuri;
};
