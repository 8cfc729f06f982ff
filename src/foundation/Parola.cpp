/*
 * Makes and checks salted password hashes stored as one text of four parts joined by '$'. Hash
 * draws a new salt and derives the key; Verifica repeats the derivation with the stored salt and
 * count and compares the results. HashValid has to accept the text first, because Verifica then
 * converts its parts without checking them.
 */
#include "foundation/Parola.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace Parola {

namespace {
constexpr int Iteratii = 120000;
constexpr int LungimeCheie = 32;
const QString Prefix = QStringLiteral("pbkdf2-sha256");

// PBKDF2 with HMAC-SHA-256 (RFC 8018), done here so that the start-up does not load
// Qt's network library for it.
QByteArray Deriva(const QString &parola, const QByteArray &sare, int iteratii)
{
    if (iteratii < 1) return {};
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, parola.toUtf8());
    QByteArray cheie;
    // Each block gives 32 bytes, so the present key length needs one pass; a longer key would add
    // blocks.
    for (quint32 bloc = 1; cheie.size() < LungimeCheie; ++bloc) {
        QByteArray u = sare;
        // The block number follows the salt with its high byte first: block 1 appends 00 00 00 01.
        u.append(char(bloc >> 24)).append(char(bloc >> 16)).append(char(bloc >> 8)).append(char(bloc));
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        QByteArray t = u;
        // Starts at 1 because the first round is done above: 120000 iterations are that one plus
        // 119999 here. t gathers the XOR of every round's result.
        for (int i = 1; i < iteratii; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
        }
        cheie += t;
    }
    return cheie.left(LungimeCheie);
}

bool EgalConstant(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    // Differences are gathered without stopping early, so the time taken does not show where the
    // first one lies.
    for (qsizetype i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}
} // namespace

bool EsteHash(const QString &stocata) { return stocata.startsWith(Prefix + u'$'); }

bool HashValid(const QString &stocata)
{
    const QStringList p = stocata.split(u'$');
    if (p.size() != 4 || p[0] != Prefix) return false;
    bool ok = false;
    const qint64 it = p[1].toLongLong(&ok);
    // The upper bound limits how long a login can take and keeps the count within the int that
    // Verifica converts it to.
    if (!ok || it < IteratiiMinime || it > IteratiiMaxime) return false;
    const auto sare = QByteArray::fromBase64Encoding(p[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(p[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return sare && !sare.decoded.isEmpty() && hash && hash.decoded.size() == LungimeCheie;
}

QString Hash(const QString &parola)
{
    QByteArray sare(16, '\0');
    // A fresh random salt makes the same password give a different text each time.
    for (auto &c : sare) c = char(QRandomGenerator::system()->bounded(256));
    const QByteArray h = Deriva(parola, sare, Iteratii);
    // The count is stored with the hash, so changing Iteratii leaves existing hashes usable.
    return Prefix + u'$' + QString::number(Iteratii) + u'$' + QString::fromLatin1(sare.toBase64()) + u'$' +
           QString::fromLatin1(h.toBase64());
}

bool Verifica(const QString &tastata, const QString &stocata)
{
    if (!EsteHash(stocata)) return tastata == stocata;
    if (!HashValid(stocata)) return false;
    const QStringList p = stocata.split(u'$');
    const QByteArray sare = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray asteptat = QByteArray::fromBase64(p[3].toLatin1());
    return EgalConstant(Deriva(tastata, sare, p[1].toInt()), asteptat);
}

} // namespace Parola
