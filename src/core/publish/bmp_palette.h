#pragma once
// True-colour BMP pictures made small: rewritten with a palette of 16 or 256
// colours taken from the drawing, each pixel the nearest of them.

#include <QByteArray>
#include <vector>

namespace tactivo {

// Rewrites an uncompressed bottom-up BMP of 16, 24 or 32 bits per pixel (54-byte
// header) as a `bits`-per-pixel palette BMP (4 or 8) whose palette is `colours`
// (0x00BBGGRR), from the last entry backwards. An empty result when the source is
// not such a BMP.
QByteArray ReduceBmpPalette(const QByteArray& bmp, const std::vector<int>& colours, int bits);

// The bits per pixel a BMP announces (byte 28), 0 when it is too short.
int bmpBitsPerPixel(const QByteArray& bmp);

} // namespace tactivo
