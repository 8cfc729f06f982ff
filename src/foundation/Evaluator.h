#pragma once
// The formula evaluator of the text listings: an arithmetic formula given as text
// is computed and its value given back as text, or a short error text.
//
// The language: numbers (digits and "." as the decimal point), the operators "+",
// "-", "*", "/" and "E" (power: 2E3 is 8; "e" counts as "E"), parentheses, and
// blanks, which are removed. Order of work: the innermost parenthesised group is
// computed first and its value, written as text, takes the group's place in the
// formula (so "2(3)" reads 23 and "2-(0-3)" reads 2--3); inside a group all powers
// from the left, then all divisions from the left, then all multiplications from
// the left, then the additions: "+" and "-" are the signs of the numbers after them
// (2-3*4 is 2 + (-3)*4). Each term is rounded half to even to four decimals before
// the addition, so each group's value has at most four decimals.
//
// Numbers are decimal throughout where a digit can matter: a typed number and every
// intermediate result (kept, as the evaluator always has, with 15 significant
// digits) is rounded to four decimals from its decimal digits, never from a binary
// floating value, so a typed tie rounds to the even neighbour (1.00005 gives 1,
// 0.00015 gives .0002). Powers, divisions and multiplications are computed in
// floating point and their result taken back to 15 significant decimal digits.
// The work grows linearly with the length of the formula.
#include <QString>
#include <vector>

class EvalFunc {
public:
    // Error texts; the first failing check decides.
    static const QString ErrGol;      // "*ERR-?"      nothing left once the blanks are removed
    static const QString ErrToken;    // "*ERR-TOKEN"  a character outside "()0123456789+-/*.E"
    static const QString ErrParanteze;// "*ERR-()"     unbalanced parentheses
    static const QString ErrSemn;     // "*ERR-SINAL"  a group starts with an operator other than "-",
                                      //               or a sign is followed by no number
    static const QString ErrDiv;      // "*ERR-DIV"    a division by 0
    // A value that has no place in a four-decimal amount: beyond about +-9.2E14, or a
    // power without a real value (a negative number to a fractional power, 0 to a
    // negative power).
    static const QString ErrNumar;    // "*ERR-NUM"

    // The value of `formula` as text ("." as the decimal point, no trailing zeros, no
    // zero before the point of a value between -1 and 1, "-" in front of a negative
    // value), or one of the error texts.
    QString EvalueazaFormula(const QString &formula);

    // True for the error texts above.
    static bool EsteEroare(const QString &rezultat);
    // The text with leading and trailing blanks trimmed and every other blank
    // removed; only the blank itself (not the tab) counts.
    static QString EliminaSpatii(const QString &text);
    // A group's value as the evaluator writes it: "3.3333", ".5", "-.25", "0", "23".
    static QString TextRezultat(qint64 zecimiDeMii);
    // A number as the listings write it: a blank in front of a value that is not
    // negative, "-" in front of a negative one, no zero before the decimal point,
    // up to 15 significant digits: 15 -> " 15", .5 -> " .5", -2.5 -> "-2.5".
    static QString TextCuSemn(double valoare);
    static QString TextCuSemn(qint64 valoare);
    // An evaluator result (not an error text) in the listing's number form, digit
    // for digit: "3.3333" -> " 3.3333", "-.5" -> "-.5".
    static QString RezultatCuSemn(const QString &rezultat);
    // An evaluator result (not an error text) rounded half to even to a whole
    // number, from its decimal digits ("2.5" -> 2, "-3.5" -> -4). False when the
    // text is not a result.
    static bool RezultatIntreg(const QString &rezultat, qint64 &valoare);

    // Steps of the last call: one for each character read and each term handled;
    // they grow linearly with the length of the formula.
    qint64 Pasi() const { return m_pasi; }

    // A decimal number: (-1 when Negativ) Cifre x 10^Exp, Cifre without leading
    // zeros (empty for 0).
    struct Zecimal {
        bool Negativ = false;
        QByteArray Cifre;
        qint64 Exp = 0;
    };

private:
    struct Termen {
        bool Operator = false;   // false: a number
        QChar Op;                // "*", "/" or "E"
        double Valoare = 0;      // the number for the arithmetic (an operator read as a number is 0)
        Zecimal Z;               // the same number's decimal digits, for the rounding
    };

    bool VerificaCaractere();
    bool VerificaParanteze();
    bool DescompuneTermeni();
    bool CalculeazaTermeni();
    // Index of the first term from `start` that is the operator `op`, or -1.
    int CautaOperator(QChar op, int start) const;
    void Eroare(const QString &text);

    QString m_text;              // the formula while it is being reduced
    QString m_grup;              // the group being computed; at the end, the result
    std::vector<Termen> m_termeni;
    bool m_eroare = false;
    QString m_textEroare;
    qint64 m_pasi = 0;
};

// The program's evaluator (each call starts afresh).
QString EvalueazaFormula(const QString &formula);
