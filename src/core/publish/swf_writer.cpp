#include "swf_writer.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace tactivo {

namespace {

enum TagCode {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kProtect = 24,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineButton2 = 34,
    kDefineBitsLossless2 = 36,
};

constexpr int kVersion = 6;

void putU8(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
}

void putU16(QByteArray& out, int v)
{
    putU8(out, v);
    putU8(out, v >> 8);
}

void putU32(QByteArray& out, quint32 v)
{
    putU16(out, int(v & 0xFFFF));
    putU16(out, int(v >> 16));
}

void putString(QByteArray& out, const QString& text)
{
    out.append(text.toUtf8());
    putU8(out, 0);
}

// Bit fields, most significant bit first, padded to whole bytes at the end.
class BitWriter {
public:
    void put(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = (byte_ << 1) | ((value >> i) & 1);
            if (++used_ == 8)
                flush();
        }
    }
    void putSigned(qint32 value, int count) { put(quint32(value), count); }
    QByteArray bytes()
    {
        if (used_ > 0) {
            byte_ <<= 8 - used_;
            flush();
        }
        return out_;
    }

private:
    void flush()
    {
        out_.append(char(byte_));
        byte_ = 0;
        used_ = 0;
    }
    QByteArray out_;
    quint32 byte_ = 0;
    int used_ = 0;
};

// The bits a signed field needs to hold `v`.
int signedBits(qint32 v)
{
    int n = 1;
    while (v < -(qint64(1) << (n - 1)) || v >= (qint64(1) << (n - 1)))
        ++n;
    return n;
}

QByteArray rect(int xMax, int yMax)
{
    BitWriter b;
    const int n = std::max(signedBits(xMax), signedBits(yMax));
    b.put(quint32(n), 5);
    b.putSigned(0, n);
    b.putSigned(xMax, n);
    b.putSigned(0, n);
    b.putSigned(yMax, n);
    return b.bytes();
}

// A matrix that moves by (tx, ty) twips and, when `scale` is not 0, scales by it.
void matrix(BitWriter& b, int scale, int tx, int ty)
{
    b.put(scale != 0, 1);
    if (scale != 0) {
        const qint32 fixed = scale * 65536;  // 16.16
        const int n = signedBits(fixed);
        b.put(quint32(n), 5);
        b.putSigned(fixed, n);
        b.putSigned(fixed, n);
    }
    b.put(0, 1);  // no rotation
    const int n = tx == 0 && ty == 0 ? 0 : std::max(signedBits(tx), signedBits(ty));
    b.put(quint32(n), 5);
    b.putSigned(tx, n);
    b.putSigned(ty, n);
}

// zlib data as the format stores it: qCompress's stream without its length prefix.
QByteArray zlib(const QByteArray& data)
{
    return qCompress(data, 9).mid(4);
}

QByteArray actionRecords(const std::vector<SwfAction>& actions)
{
    QByteArray out;
    for (const SwfAction& a : actions) {
        switch (a.kind) {
        case SwfAction::Kind::Play:
            putU8(out, 0x06);
            break;
        case SwfAction::Kind::Stop:
            putU8(out, 0x07);
            break;
        case SwfAction::Kind::GotoFrame:
            putU8(out, 0x81);
            putU16(out, 2);
            putU16(out, std::clamp(a.frame, 0, 0xFFFF));
            break;
        case SwfAction::Kind::GetUrl: {
            QByteArray body;
            putString(body, a.url);
            putString(body, a.target);
            putU8(out, 0x83);
            putU16(out, int(body.size()));
            out += body;
            break;
        }
        }
    }
    putU8(out, 0);  // end of actions
    return out;
}

} // namespace

SwfMovie::SwfMovie(QSize stage, int frameRate, QRgb background) : stage_(stage), frameRate_(std::clamp(frameRate, 1, 255))
{
    QByteArray colour;
    putU8(colour, qRed(background));
    putU8(colour, qGreen(background));
    putU8(colour, qBlue(background));
    tag(kSetBackgroundColor, colour);
}

void SwfMovie::tag(int code, const QByteArray& body)
{
    // Bitmaps always take the long header, as some players expect of them.
    if (body.size() < 0x3F && code != kDefineBitsLossless2) {
        putU16(tags_, (code << 6) | int(body.size()));
    } else {
        putU16(tags_, (code << 6) | 0x3F);
        putU32(tags_, quint32(body.size()));
    }
    tags_ += body;
}

int SwfMovie::newId()
{
    if (lastId_ >= 0xFFFF) {
        overflowed_ = true;
        return 0;
    }
    return ++lastId_;
}

int SwfMovie::addBitmap(const QImage& image)
{
    const int id = newId();
    if (id == 0)
        return 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = argb.width(), h = argb.height();
    QByteArray pixels(qsizetype(w) * h * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<quint32*>(pixels.data());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            *out++ = qToBigEndian(row[x]);  // alpha, red, green, blue
    }
    QByteArray body;
    putU16(body, id);
    putU8(body, 5);  // 32-bit pixels
    putU16(body, w);
    putU16(body, h);
    body += zlib(pixels);
    tag(kDefineBitsLossless2, body);
    return id;
}

int SwfMovie::addBitmapShape(int bitmap, QSize size)
{
    const int id = newId();
    if (id == 0)
        return 0;
    const int w = size.width() * kTwipsPerPixel, h = size.height() * kTwipsPerPixel;
    QByteArray body;
    putU16(body, id);
    body += rect(w, h);
    putU8(body, 1);     // one fill style:
    putU8(body, 0x41);  // the bitmap, clipped to its size
    putU16(body, bitmap);
    BitWriter fill;
    matrix(fill, kTwipsPerPixel, 0, 0);
    body += fill.bytes();
    putU8(body, 0);  // no line styles

    BitWriter edges;
    edges.put(1, 4);  // fill style index bits
    edges.put(0, 4);  // line style index bits
    // Move to the origin with fill style 1 on the right of the edges.
    edges.put(0, 1);        // a style change record
    edges.put(0b00101, 5);  // new styles, line style, fill style 1, fill style 0, move to
    edges.put(1, 5);
    edges.putSigned(0, 1);
    edges.putSigned(0, 1);
    edges.put(1, 1);  // fill style 1
    // Clockwise round the rectangle: right, down, left, up.
    const struct {
        bool vertical;
        int delta;
    } sides[] = {{false, w}, {true, h}, {false, -w}, {true, -h}};
    for (const auto& side : sides) {
        const int n = std::max(2, signedBits(side.delta));
        edges.put(1, 1);  // an edge
        edges.put(1, 1);  // straight
        edges.put(quint32(n - 2), 4);
        edges.put(0, 1);  // along one axis
        edges.put(side.vertical, 1);
        edges.putSigned(side.delta, n);
    }
    edges.put(0, 6);  // end of the shape
    body += edges.bytes();
    tag(kDefineShape, body);
    return id;
}

int SwfMovie::addButton(const SwfButtonStates& states, const std::vector<SwfAction>& actions)
{
    const int id = newId();
    if (id == 0)
        return 0;
    QByteArray records;
    const struct {
        int flags;  // hit test 8, down 4, over 2, up 1
        int character;
    } shown[] = {{0x08 | 0x01, states.up}, {0x02, states.over}, {0x04, states.down}};
    int depth = 1;
    for (const auto& s : shown) {
        putU8(records, s.flags);
        putU16(records, s.character);
        putU16(records, depth++);
        putU8(records, 0);  // identity matrix
        putU8(records, 0);  // no colour transform
    }
    putU8(records, 0);  // end of the records

    QByteArray body;
    putU16(body, id);
    putU8(body, 0);  // a push button, not a menu
    // From this field to the actions; 0 for none.
    putU16(body, actions.empty() ? 0 : 2 + int(records.size()));
    body += records;
    if (!actions.empty()) {
        putU16(body, 0);  // the only condition
        putU8(body, 0x08);  // released over the button
        putU8(body, 0x00);  // no key
        body += actionRecords(actions);
    }
    tag(kDefineButton2, body);
    return id;
}

void SwfMovie::place(int character, int depth, QPoint at)
{
    QByteArray body;
    putU8(body, 0x04 | 0x02);  // has a matrix, has a character
    putU16(body, depth);
    putU16(body, character);
    BitWriter m;
    matrix(m, 0, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    body += m.bytes();
    tag(kPlaceObject2, body);
}

void SwfMovie::remove(int depth)
{
    QByteArray body;
    putU16(body, depth);
    tag(kRemoveObject2, body);
}

void SwfMovie::showFrame()
{
    if (frames_ >= kMaxFrames) {
        overflowed_ = true;
        return;
    }
    ++frames_;
    tag(kShowFrame, {});
}

void SwfMovie::protect(const QByteArray& cryptedPassword)
{
    QByteArray body;
    putU16(body, 0);  // reserved
    body += cryptedPassword;
    putU8(body, 0);
    tag(kProtect, body);
}

QByteArray SwfMovie::bytes() const
{
    QByteArray rest = rect(stage_.width() * kTwipsPerPixel, stage_.height() * kTwipsPerPixel);
    putU16(rest, frameRate_ << 8);  // 8.8 fixed point
    putU16(rest, frames_);
    rest += tags_;
    putU16(rest, kEnd << 6);

    const quint32 length = quint32(8 + rest.size());
    auto header = [&](const char* signature) {
        QByteArray h(signature, 3);
        putU8(h, kVersion);
        putU32(h, length);
        return h;
    };
    const QByteArray packed = zlib(rest);
    if (packed.size() < rest.size())
        return header("CWS") + packed;
    return header("FWS") + rest;
}

} // namespace tactivo
