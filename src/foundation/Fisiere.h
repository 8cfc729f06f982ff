#pragma once
// Files and ini values.
//
// Ini files keep the layout a Windows ini file has: "[Section]" lines and
// "Key=Value" lines. Section and key names match without regard to letter case;
// a missing file, section or key reads as empty text; a write changes only the
// one line of its key (adding the key, or the section, when missing) and leaves
// every other byte of the file as it was. A UTF-8 byte-order mark at the start of
// the file is read past and kept.
//
// A value, key or section holding a line break (CR or LF) is refused: it would add
// lines of its own to the file. The write then fails and the file is unchanged.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace Fisiere {

// 0 when the file exists, not 0 when it does not.
int FisierLipsa(const QString &cale);
bool Exista(const QString &cale);

QString CitesteIni(const QString &fisier, const QString &sectiune, const QString &cheie);
// False when the file exists but cannot be read (`valoare` is then empty); a missing
// file, section or key reads as empty text and true.
bool CitesteIni(const QString &fisier, const QString &sectiune, const QString &cheie, QString &valoare);
// Returns false when the value (or the key or section) holds a line break, or when
// the file could not be written; the file is then unchanged.
bool ScrieIni(const QString &fisier, const QString &sectiune, const QString &cheie, const QString &valoare);

// True when the text can be stored as one ini line: no CR, no LF.
bool ValoareIniValida(const QString &text);

// The same rules on the bytes of an ini file, for callers that hold the content.
QString CitesteIniDin(const QByteArray &continut, const QString &sectiune, const QString &cheie);
// Every key of an ini content read once, for a caller that asks for many keys: each
// (section, key) gives what CitesteIniDin gives for it.
class IniCitit {
public:
    explicit IniCitit(const QByteArray &continut);
    QString Valoare(const QString &sectiune, const QString &cheie) const;

private:
    QHash<QString, QString> m_valori; // "section\nkey", case-folded -> the first value
};
// The new content; nothing when the value, key or section holds a line break.
std::optional<QByteArray> ScrieIniIn(const QByteArray &continut, const QString &sectiune, const QString &cheie,
                                     const QString &valoare);

// The one encoding of the program's text files. Every text file the program writes
// (saved listings, reports, lists, documents) is UTF-8, without a byte-order mark.
// A text file read is UTF-8 (a leading byte-order mark is dropped); bytes that are
// not valid UTF-8 are an older file in Windows-1250, the code page of Romanian
// Windows. A file that opens with a UTF-16 byte-order mark is read as UTF-16.
QByteArray CodificaText(const QString &text);
QString DecodificaText(const QByteArray &octeti);

// Whole text files in that encoding, line ends kept as they are (CR LF stays CR LF).
bool CitesteText(const QString &cale, QString &text);
QString CitesteText(const QString &cale);
// Replaces the whole file; written to a temporary file first, so a failure never
// leaves a half-written file under the name. Returns false on failure.
bool ScrieText(const QString &cale, const QString &text);
bool ScrieOcteti(const QString &cale, const QByteArray &date);

} // namespace Fisiere
