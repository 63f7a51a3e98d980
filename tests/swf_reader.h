/*
 * Parses an SWF byte stream the way a player would, so tests can check what a written file shows.
 * Bytes is a cursor that gives little-endian integers, zero-terminated strings and
 * most-significant-first bit fields. readSwf uses it to unpack the header, inflating a CWS body,
 * then walks the tags in order. It records bitmaps, shape outlines, buttons and the Protect body,
 * and replays PlaceObject2 and RemoveObject2 into a depth map that is copied at each ShowFrame.
 * Most departures from the expected subset are added to Movie::faults and reading goes on; an
 * unknown signature or a tag running past the end stops it.
 */
#pragma once
// A reader of SWF files written from the format, independent of the program's
// writer: the header, every tag and its length, bitmaps, shapes, buttons and
// the display list frame by frame as a player builds it.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tactivo::test::swf {

class Bytes {
public:
    explicit Bytes(QByteArray data) : data_(std::move(data)) {}
    bool atEnd() const { return at_ >= data_.size(); }
    qsizetype at() const { return at_; }
    // Past the end this gives -1 instead of reading out of range, so a caller that compares the
    // result with an expected value sees a mismatch.
    int u8() { return at_ < data_.size() ? quint8(data_[at_++]) : -1; }
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    int u16()
    {
        const int lo = u8();
        return lo | (u8() << 8);
    }
    // Two u16 values, low half first: the bytes 78 56 34 12 give 0x12345678.
    quint32 u32()
    {
        const quint32 lo = quint32(u16());
        return lo | (quint32(u16()) << 16);
    }
    // The cursor moves by n even when mid returns fewer bytes, so an overlong take leaves the
    // reader at its end.
    QByteArray take(qsizetype n)
    {
        const QByteArray part = data_.mid(at_, n);
        at_ += n;
        return part;
    }
    // Reads up to the next NUL and steps past it, so the NUL is not part of the result.
    QByteArray string()
    {
        const qsizetype end = data_.indexOf('\0', at_);
        const QByteArray s = data_.mid(at_, end - at_);
        at_ = end + 1;
        return s;
    }
    QByteArray rest() { return take(data_.size() - at_); }
    // Bit fields, most significant bit first; align() moves on to the next byte.
    quint32 bits(int n)
    {
        quint32 v = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ == 0) {
                byte_ = u8();
                bit_ = 8;
            }
            v = (v << 1) | ((byte_ >> --bit_) & 1);
        }
        return v;
    }
    // Two's complement on n bits: with n = 4, the value 0b1110 (14) has its top bit set, so it
    // becomes 0xFFFFFFFE, which is -2. A zero-width field gives 0.
    qint32 signedBits(int n)
    {
        const quint32 v = bits(n);
        if (n == 0 || n >= 32 || !(v >> (n - 1)))
            return qint32(v);
        return qint32(v | ~((quint32(1) << n) - 1));  // negative: the sign bit extended
    }
    // Drops the unread bits of the current byte, so the next bits() call starts on a fresh byte.
    void align() { bit_ = 0; }

private:
    QByteArray data_;
    qsizetype at_ = 0;
    int byte_ = 0, bit_ = 0;
};

// code is the upper ten bits of the record header; body holds the bytes that follow the header and
// length.
struct Tag {
    int code;
    QByteArray body;
};

// Only scale and translation are kept; rotate and skew terms are read and dropped.
struct Matrix {
    double scaleX = 1, scaleY = 1;
    int tx = 0, ty = 0;
};

// An SWF MATRIX record: an optional scale pair, an optional rotate-skew pair and a translation,
// each led by a 5-bit field width. Scale is 16.16 fixed point, so 20.0 is stored as 1310720. The
// record ends on a byte boundary, hence the align().
inline Matrix readMatrix(Bytes& b)
{
    Matrix m;
    if (b.bits(1)) {
        const int n = int(b.bits(5));
        m.scaleX = b.signedBits(n) / 65536.0;
        m.scaleY = b.signedBits(n) / 65536.0;
    }
    // The rotate-skew terms are read only to move past them.
    if (b.bits(1)) {
        const int n = int(b.bits(5));
        b.signedBits(n);
        b.signedBits(n);
    }
    const int n = int(b.bits(5));
    m.tx = b.signedBits(n);
    m.ty = b.signedBits(n);
    b.align();
    return m;
}

struct Button {
    // A character that appears in several records keeps the flags of the last one.
    std::map<int, int> recordFlags;  // character -> state flags
    // Filled only when the button has an action offset.
    QByteArray actions;              // the action records of a release, end mark included
    // Stays -1 when the button has no actions.
    int condition = -1;
};

// What a player sees of the file.
struct Movie {
    QByteArray signature;
    int version = 0;
    // Built inclusive, so its width equals xMax - xMin.
    QRect stage;  // twips
    // Stored as 8.8 fixed point.
    double frameRate = 0;
    int frameCount = 0;
    std::vector<Tag> tags;
    std::map<int, QImage> bitmaps;
    // Filled from every DefineShape, before the fill checks that may add faults.
    std::map<int, int> shapeBitmap;  // shape -> its fill's bitmap
    std::map<int, QRect> shapeBounds;
    std::map<int, std::vector<QPoint>> shapeOutline;  // twips
    std::map<int, Button> buttons;
    std::optional<QByteArray> protection;  // the Protect tag's body
    // Frame by frame: the character on each depth and where it stands (twips).
    std::vector<std::map<int, std::pair<int, QPoint>>> frames;
    // Empty when the file matched everything this reader checks.
    std::vector<QString> faults;

    // The frame picture (depth 1) of each movie frame.
    std::vector<QImage> pictures() const
    {
        // Follows depth 1's character to its shape's bitmap. map::at throws when that shape or
        // bitmap was never read. A frame with nothing on depth 1 gives a null QImage.
        std::vector<QImage> out;
        for (const auto& f : frames)
            out.push_back(f.count(1) ? bitmaps.at(shapeBitmap.at(f.at(1).first)) : QImage());
        return out;
    }
    // Counts every tag read with that code, including the End tag if it was read.
    int count(int code) const
    {
        return int(std::count_if(tags.begin(), tags.end(), [code](const Tag& t) { return t.code == code; }));
    }
};

inline Movie readSwf(const QByteArray& file)
{
    Movie m;
    auto fault = [&m](const QString& why) { m.faults.push_back(why); };
    // The first eight bytes are the signature, a version byte and the little-endian length of the
    // whole uncompressed file.
    Bytes head(file.left(8));
    m.signature = head.take(3);
    m.version = head.u8();
    const quint32 length = head.u32();
    QByteArray body;
    if (m.signature == "FWS") {
        body = file.mid(8);
    } else if (m.signature == "CWS") {
        // qUncompress expects the uncompressed size as four big-endian bytes before the zlib data.
        // The header length counts the eight header bytes, so the body is length - 8. For example,
        // a length of 1000 gives the prefix 00 00 03 E0.
        QByteArray prefixed(4, '\0');
        qToBigEndian(quint32(length - 8), prefixed.data());
        body = qUncompress(prefixed + file.mid(8));
    } else {
        fault("not an SWF file");
        return m;
    }
    // A file inflated to a different size, or a plain file cut short or padded, both end up here.
    if (8 + body.size() != length)
        fault("the file length is " + QString::number(8 + body.size()) + ", the header says " + QString::number(length));

    Bytes b(body);
    // The stage RECT: a 5-bit width, then xMin, xMax, yMin and yMax at that width. A
    // 289-pixel-wide stage is 5780 twips.
    const int n = int(b.bits(5));
    const int xMin = b.signedBits(n), xMax = b.signedBits(n), yMin = b.signedBits(n), yMax = b.signedBits(n);
    b.align();
    m.stage = QRect(QPoint(xMin, yMin), QPoint(xMax - 1, yMax - 1));
    // 8.8 fixed point: 0x0C00 (3072) divided by 256 gives 12 frames a second.
    m.frameRate = b.u16() / 256.0;
    m.frameCount = b.u16();

    // The display list so far, built up across tags in file order; each ShowFrame appends a copy.
    std::map<int, std::pair<int, QPoint>> display;
    bool ended = false;
    while (!b.atEnd() && !ended) {
        // The low six bits give the length and the rest the code; 0x3F marks a long length held in
        // a following u32. For example, the header 0x0040 is code 1 with length 0.
        const int header = b.u16();
        qsizetype size = header & 0x3F;
        if (size == 0x3F)
            size = b.u32();
        // Past this point nothing is read, since the following tag boundaries cannot be located.
        if (b.at() + size > body.size()) {
            fault("tag " + QString::number(header >> 6) + " runs past the end");
            return m;
        }
        const Tag tag{header >> 6, b.take(size)};
        m.tags.push_back(tag);
        Bytes t(tag.body);
        switch (tag.code) {
        // End: the loop stops, and any bytes after it are reported below.
        case 0:
            ended = true;
            break;
        // ShowFrame: the depth map is copied, so later placements do not change earlier frames.
        case 1:
            m.frames.push_back(display);
            break;
        // The shape must have exactly one fill style, of type 0x41 (a clipped bitmap), and no line
        // styles.
        case 2: {  // DefineShape
            const int id = t.u16();
            const int bits = int(t.bits(5));
            const int x0 = t.signedBits(bits), x1 = t.signedBits(bits), y0 = t.signedBits(bits), y1 = t.signedBits(bits);
            t.align();
            m.shapeBounds[id] = QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
            if (t.u8() != 1 || t.u8() != 0x41)
                fault("shape " + QString::number(id) + " is not one clipped bitmap fill");
            m.shapeBitmap[id] = t.u16();
            // A scale of 20 maps one bitmap pixel onto 20 twips, which is one pixel on the stage.
            const Matrix fill = readMatrix(t);
            if (fill.scaleX != 20 || fill.scaleY != 20 || fill.tx != 0 || fill.ty != 0)
                fault("shape " + QString::number(id) + " does not show a bitmap pixel as a pixel");
            if (t.u8() != 0)
                fault("shape " + QString::number(id) + " has lines");
            // The outline: the points its straight edges pass, fill style 1 inside.
            const int fillBits = int(t.bits(4)), lineBits = int(t.bits(4));
            std::vector<QPoint>& outline = m.shapeOutline[id];
            // The pen position: move-tos set it absolutely and edges add deltas to it, so each
            // outline point is absolute.
            QPoint at;
            for (;;) {
                // A zero type bit is a style-change record; its five flags are new styles (0x10),
                // line style (0x08), fill style 1 (0x04), fill style 0 (0x02) and move-to (0x01).
                // All five zero ends the shape.
                if (t.bits(1) == 0) {  // a style change, or the end
                    const quint32 flags = t.bits(5);
                    if (flags == 0)
                        break;
                    if (flags & 0x10)
                        fault("new styles in a shape of one fill");
                    if (flags & 0x01) {
                        const int moveBits = int(t.bits(5));
                        at.setX(t.signedBits(moveBits));
                        at.setY(t.signedBits(moveBits));
                        outline.push_back(at);
                    }
                    if (flags & 0x02)
                        t.bits(fillBits);
                    // Fill style 1 must be index 1, the shape's only fill.
                    if ((flags & 0x04) && t.bits(fillBits) != 1)
                        fault("shape " + QString::number(id) + " is not filled with its bitmap");
                    if (flags & 0x08)
                        t.bits(lineBits);
                } else if (t.bits(1) == 1) {  // a straight edge
                    // The stored field is the bit count minus two: 5 gives 7-bit deltas. A
                    // general-line bit picks both deltas; otherwise a vertical bit picks dy or dx
                    // alone.
                    const int bits = int(t.bits(4)) + 2;
                    if (t.bits(1)) {
                        at.rx() += t.signedBits(bits);
                        at.ry() += t.signedBits(bits);
                    } else if (t.bits(1)) {
                        at.ry() += t.signedBits(bits);
                    } else {
                        at.rx() += t.signedBits(bits);
                    }
                    outline.push_back(at);
                } else {
                    // Curve fields are not parsed, so reading stops here.
                    fault("a curve in shape " + QString::number(id));
                    break;
                }
            }
            break;
        }
        case 24:
            // An empty body still counts, because the optional is set either way.
            m.protection = tag.body;
            break;
        case 26: {  // PlaceObject2
            // Only 0x06 is expected: a character and a matrix, without the move flag.
            const int flags = t.u8();
            const int depth = t.u16();
            if (flags != 0x06)
                fault("a placement with flags " + QString::number(flags));
            const int character = t.u16();
            const Matrix at = readMatrix(t);
            // A second placement on a depth is reported, then replaces the first in the display
            // list.
            if (display.count(depth))
                fault("a placement on the taken depth " + QString::number(depth));
            display[depth] = {character, QPoint(at.tx, at.ty)};
            break;
        }
        case 28:  // RemoveObject2
            // Erasing a depth that holds nothing leaves the list unchanged.
            display.erase(t.u16());
            break;
        case 34: {  // DefineButton2
            const int id = t.u16();
            Button button;
            t.u8();
            // Counted from the offset field itself, which sits at body byte 3 after the two-byte
            // id and the flags byte.
            const int actionOffset = t.u16();
            // A zero flags byte ends the character records.
            for (int flags = t.u8(); flags > 0; flags = t.u8()) {
                const int character = t.u16();
                t.u16();  // depth
                readMatrix(t);
                // A colour transform with neither add nor multiply terms: two flag bits and a
                // 4-bit width, then alignment.
                t.bits(2);  // a colour transform without terms
                t.bits(4);
                t.align();
                button.recordFlags[character] = flags;
            }
            if (actionOffset != 0) {
                // Once the records are read, the cursor must stand where the offset points.
                if (t.at() != 3 + actionOffset)
                    fault("button " + QString::number(id) + "'s action offset is wrong");
                // A following-condition offset of 0 marks the last action condition.
                const int next = t.u16();
                if (next != 0)
                    fault("more than one condition");
                button.condition = t.u16();
                button.actions = t.rest();
            }
            m.buttons[id] = button;
            break;
        }
        case 36: {  // DefineBitsLossless2
            const int id = t.u16();
            // Format 5 is 32-bit ARGB; any other value, or a wrong inflated size, is reported and
            // the bitmap is left out.
            const int format = t.u8();
            const int w = t.u16(), h = t.u16();
            QByteArray prefixed(4, '\0');
            // qUncompress needs the expected size as a prefix: 289 by 361 pixels gives 417316
            // bytes.
            qToBigEndian(quint32(w * h * 4), prefixed.data());
            const QByteArray pixels = qUncompress(prefixed + t.rest());
            if (format != 5 || pixels.size() != w * h * 4) {
                fault("bitmap " + QString::number(id) + " is not " + QString::number(w * h * 4) + " bytes of ARGB");
                break;
            }
            QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                        qFromBigEndian<quint32>(pixels.constData() + 4 * (y * w + x));
            m.bitmaps[id] = image;
            break;
        }
        default:
            break;
        }
    }
    // Catches a missing End tag and bytes left after it.
    if (!ended || !b.atEnd())
        fault("the tags do not end with the End tag at the end of the file");
    // Every ShowFrame adds a frame, so this compares the header's count with the number of
    // ShowFrame tags.
    if (int(m.frames.size()) != m.frameCount)
        fault(QString::number(m.frames.size()) + " frames shown, the header says " + QString::number(m.frameCount));
    return m;
}

// Joins the faults with "; " so that a test can print them after a failed check.
inline std::string faults(const Movie& m)
{
    QStringList list;
    for (const QString& f : m.faults)
        list << f;
    return list.join("; ").toStdString();
}

} // namespace tactivo::test::swf
