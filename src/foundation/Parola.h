#pragma once
// The start-up password as kept in the settings file.
//
// The file holds a salted PBKDF2-SHA256 hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>",
// salt and hash in base64). A value in another form is an old plain password: it
// is still accepted, and replaced by its hash after the first successful login.
#include <QString>

namespace Parola {

bool EsteHash(const QString &stocata);
QString Hash(const QString &parola);
// Exact comparison: letter case and blanks count.
bool Verifica(const QString &tastata, const QString &stocata);

} // namespace Parola
