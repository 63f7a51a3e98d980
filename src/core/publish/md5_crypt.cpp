/*
 * Computes MD5-crypt hashes. md5Crypt mixes the password and the salt into an MD5 digest and
 * reworks it over a thousand rounds. It then writes "$1$", the salt, "$" and 22 characters
 * encoding the digest. The one-argument form draws a random 8-character salt first.
 */
#include "md5_crypt.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tactivo {

namespace {

constexpr char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

QByteArray md5(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

// `count` characters of the alphabet for the low bits of `value`, lowest first.
void appendBase64(QByteArray& out, quint32 value, int count)
{
    for (; count > 0; --count, value >>= 6)
        out.append(kAlphabet[value & 0x3F]);
}

} // namespace

QByteArray md5Crypt(const QByteArray& password, const QByteArray& salt)
{
    const QByteArray magic = "$1$";
    const QByteArray s = salt.left(8);

    const QByteArray alternate = md5(password + s + password);
    QByteArray context = password + magic + s;
    // Bytes of the alternate digest, as many as the password is long: a 20-byte password takes 16
    // and then 4.
    for (qsizetype left = password.size(); left > 0; left -= 16)
        context += alternate.left(std::min<qsizetype>(left, 16));
    // One byte per bit of the length, lowest bit first: a length of 5 (binary 101) adds a zero
    // byte, the first password byte, then a zero byte.
    for (qsizetype bits = password.size(); bits > 0; bits >>= 1)
        context += (bits & 1) ? QByteArray(1, '\0') : password.left(1);
    QByteArray digest = md5(context);

    // A thousand rounds, to make guessing slow.
    for (int i = 0; i < 1000; ++i) {
        QByteArray round = (i & 1) ? password : digest;
        if (i % 3)
            round += s;
        if (i % 7)
            round += password;
        round += (i & 1) ? digest : password;
        digest = md5(round);
    }

    auto byte = [&digest](int i) { return quint32(quint8(digest[i])); };
    QByteArray out = magic + s + "$";
    // Each triple of digest bytes makes 24 bits, written as four characters; with byte 11 as two
    // more, all 16 bytes give 22 characters.
    const int triples[][3] = {{0, 6, 12}, {1, 7, 13}, {2, 8, 14}, {3, 9, 15}, {4, 10, 5}};
    for (const auto& t : triples)
        appendBase64(out, (byte(t[0]) << 16) | (byte(t[1]) << 8) | byte(t[2]), 4);
    appendBase64(out, byte(11), 2);
    return out;
}

QByteArray md5Crypt(const QByteArray& password)
{
    QByteArray salt;
    for (int i = 0; i < 8; ++i)
        salt.append(kAlphabet[QRandomGenerator::system()->bounded(64)]);
    return md5Crypt(password, salt);
}

} // namespace tactivo
