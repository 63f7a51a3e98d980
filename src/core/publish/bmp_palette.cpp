/*
 * Turns a true-colour BMP into a 4- or 8-bit palette BMP. It reads the source's header fields at
 * fixed little-endian offsets and checks its depth, compression, size and pixel start. It then
 * copies the 54-byte header, patches the bit count, compression, image size, file size and pixel
 * offset, and fills the palette from its last entry backwards. Each source pixel becomes the index
 * of the nearest candidate palette entry, row by row in the source's order.
 */
#include "bmp_palette.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace tactivo {

namespace {

// Holds the 14-byte file header plus the 40-byte info header of a BMP.
constexpr int kHeader = 54;

// Reads four bytes at `at` with no bounds check. Callers read only offsets below 54, after the
// size check in bmpBitsPerPixel.
quint32 u32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

struct Rgb {
    int r, g, b;
};

} // namespace

int bmpBitsPerPixel(const QByteArray& bmp)
{
    if (bmp.size() < kHeader)
        return 0;
    return qFromLittleEndian<quint16>(bmp.constData() + 28);
}

QByteArray ReduceBmpPalette(const QByteArray& bmp, const std::vector<int>& colours, int bits)
{
    const int depth = bmpBitsPerPixel(bmp);
    if (depth != 16 && depth != 24 && depth != 32)
        return {};
    if (bits != 4 && bits != 8)
        return {};
    const qint32 w = qint32(u32(bmp, 18));
    const qint32 h = qint32(u32(bmp, 22));
    const quint32 compression = u32(bmp, 30);
    const quint32 dataOffset = u32(bmp, 10);
    // Only uncompressed pictures pass, or 16-bit ones with colour masks (compression 3). A
    // negative height, which means a top-down BMP, is refused.
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000 || (compression != 0 && !(depth == 16 && compression == 3)))
        return {};
    // Source rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes, stored as 16.
    const qint64 sourceRow = ((qint64(w) * depth / 8) + 3) / 4 * 4;
    // The pixels start after the header, or after the three colour masks of a
    // 16-bit picture that announces them.
    qint64 start = kHeader + (depth == 16 && compression == 3 ? 12 : 0);
    // The header's pixel offset is used only when it lies at or after the expected start and
    // inside the file.
    if (dataOffset >= quint32(start) && dataOffset < quint32(bmp.size()))
        start = dataOffset;
    if (start + sourceRow * h > bmp.size())
        return {};

    const int entries = bits == 8 ? 256 : 16;
    // At 4 bits two pixels share a byte: 5 pixels need 3 bytes, padded to 4.
    const qint64 rowBytes = ((bits == 8 ? w : (w + 1) / 2) + 3) / 4 * 4;
    // These are 54 plus 4 bytes per palette entry: 54 + 256·4 = 1078 and 54 + 16·4 = 118.
    const int offset = bits == 8 ? 1078 : 118;

    // The zero fill leaves the row padding and unused palette entries at zero.
    QByteArray out(offset + rowBytes * h, '\0');
    std::memcpy(out.data(), bmp.constData(), kHeader);
    out[0] = 'B';
    out[1] = 'M';
    qToLittleEndian<quint16>(quint16(bits), out.data() + 28);
    put32(out, 30, 0);
    put32(out, 34, quint32(rowBytes * h));
    put32(out, 2, quint32(rowBytes * h + offset));
    put32(out, 10, quint32(offset));

    // Entry N-1-i holds colour i; the rest stay black.
    std::vector<Rgb> palette(entries, Rgb{0, 0, 0});
    const int n = int(colours.size());
    for (int i = 0; i < std::min(n, entries); ++i) {
        const int c = colours[i];
        // The low byte of each colour is red. For example, two colours with 16 entries fill
        // entries 15 and 14.
        palette[entries - 1 - i] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
    }
    for (int i = 0; i < entries; ++i) {
        char* e = out.data() + kHeader + 4 * i;
        e[0] = char(palette[i].b);
        e[1] = char(palette[i].g);
        e[2] = char(palette[i].r);
        e[3] = 0;
    }
    // The search starts one entry below the lowest filled one. With 2 colours and 16 entries it
    // covers entries 13 to 15; with as many colours as entries it starts at 0.
    const int from = std::max(0, entries - 1 - n);

    auto nearest = [&](Rgb p) {
        // A pixel whose squared distance to every candidate is 30000 or more gets index 0. Because
        // the comparison is strict, a tie keeps the lower entry.
        int best = 30000, index = 0;
        for (int i = from; i < entries; ++i) {
            const int dr = p.r - palette[i].r, dg = p.g - palette[i].g, db = p.b - palette[i].b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < best) {
                best = d;
                index = i;
            }
        }
        return index;
    };
    // Widens 5 bits to 8: 31 gives 255, and 16 gives 132.
    auto scale5 = [](int v) { return int(std::nearbyint(v * 255.0 / 31.0)); };

    const auto* src = reinterpret_cast<const unsigned char*>(bmp.constData() + start);
    auto* dst = reinterpret_cast<unsigned char*>(out.data() + offset);
    for (qint32 y = 0; y < h; ++y) {
        const unsigned char* row = src + y * sourceRow;
        unsigned char* target = dst + y * rowBytes;
        for (qint32 x = 0; x < w; ++x) {
            Rgb p{};
            if (depth == 16) {
                const int v = row[2 * x] | (row[2 * x + 1] << 8);
                p = {scale5((v >> 10) & 31), scale5((v >> 5) & 31), scale5(v & 31)};
            } else {
                const unsigned char* px = row + x * (depth / 8);
                // Bytes are in blue, green, red order; at 32 bits the fourth byte is skipped.
                p = {px[2], px[1], px[0]};
            }
            const int index = nearest(p);
            if (bits == 8)
                target[x] = quint8(index);
            else if (x % 2 == 0)
                target[x / 2] = quint8(index << 4);
            else
                target[x / 2] |= quint8(index);
        }
    }
    return out;
}

} // namespace tactivo
