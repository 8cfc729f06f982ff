#pragma once
// The start-up password as kept in the settings file.
//
// The file holds a salted PBKDF2-SHA256 hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>",
// salt and hash in base64). A value in another form is an old plain password: it
// is still accepted, and replaced by its hash after the first successful login.
//
// The iteration count comes from a file anyone may edit, so it is held to bounds:
// a value that begins like a hash but is not a sound one (an iteration count
// outside [IteratiiMinime, IteratiiMaxime], a salt or hash that is not base64 of the
// right length) matches no typed password. It is never compared as a plain
// password either: typing the stored text back does not open the program. The
// way out is to clear [Generale] Pasword in the file by hand.
#include <QString>

namespace Parola {

constexpr int IteratiiMinime = 1000;
constexpr int IteratiiMaxime = 1000000;

// The value is in hash form (it carries the hash prefix), sound or not.
bool EsteHash(const QString &stocata);
// A hash whose every part is within bounds.
bool HashValid(const QString &stocata);
QString Hash(const QString &parola);
// Exact comparison: letter case and blanks count.
bool Verifica(const QString &tastata, const QString &stocata);

} // namespace Parola
