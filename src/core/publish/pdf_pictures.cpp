#include "pdf_pictures.h"

#include "pdf_layout.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QThreadPool>

#include <atomic>
#include <unordered_map>

namespace tactivo {

namespace {

// A stand-in is two pixels: this mark, then the picture's number.
constexpr QRgb kStandInMark = 0x7A3C51;
// How Qt's writer begins a two-pixel image object.
const QByteArray kStandInHead = "<<\n/Type /XObject\n/Subtype /Image\n/Width 2\n/Height 1\n";
const QByteArray kStreamStart = ">>\nstream\n";
const QByteArray kObjectEnd = "\nendstream\nendobj\n";

QByteArray hexColour(QRgb c)
{
    // Six uppercase hex digits with alpha dropped, as the /Indexed lookup string wants; qRgb(255,
    // 0, 0) gives FF0000.
    return QByteArray::number(c & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
}

// A picture's colours in order of first appearance, with each one's number.
struct Palette {
    // colours holds each distinct RGB value once, in first-seen order; index maps a value to its
    // place there, which is the index its pixels carry.
    std::vector<QRgb> colours;
    std::unordered_map<QRgb, int> index;
};

// The picture's palette, or an empty one past 256 colours.
Palette paletteOf(const QImage& picture)
{
    Palette palette;
    QRgb last = 0;
    bool any = false;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha is masked off, so colours that differ only in alpha count as one.
            const QRgb c = line[x] & 0xFFFFFF;
            if (any && c == last)
                continue;  // flat colours: most pixels repeat their neighbour
            any = true;
            last = c;
            // emplace inserts only an unseen colour; the 257th distinct one ends the scan with an
            // empty palette, which pdfImageObject takes as the 24-bit case.
            if (palette.index.emplace(c, int(palette.colours.size())).second) {
                if (palette.colours.size() == 256)
                    return {};
                palette.colours.push_back(c);
            }
        }
    }
    return palette;
}

QByteArray indexedPixels(const QImage& picture, const Palette& palette, int bits)
{
    // Rows are padded to whole bytes: 10 pixels at 2 bits take 20 bits, so 3 bytes a row.
    const int rowBytes = (picture.width() * bits + 7) / 8;
    QByteArray pixels(qsizetype(rowBytes) * picture.height(), '\0');
    uchar* out = reinterpret_cast<uchar*>(pixels.data());
    // The first palette colour has index 0, so starting from it lets the map be consulted only
    // when the colour changes; the palette must not be empty.
    QRgb last = palette.colours.front();
    int lastIndex = 0;
    for (int y = 0; y < picture.height(); ++y, out += rowBytes) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            if (c != last) {
                last = c;
                lastIndex = palette.index.at(c);
            }
            const int bit = x * bits;
            // Pixels fill each byte from its high bits down: with 2 bits, x = 5 is bit 10, so its
            // index goes into byte 1 shifted left by 8 - 2 - 2 = 4.
            out[bit / 8] |= uchar(lastIndex << (8 - bits - bit % 8));
        }
    }
    return pixels;
}

QByteArray rgbPixels(const QImage& picture)
{
    // Three bytes a pixel, red, green, blue, with no row padding, matching /BitsPerComponent 8 and
    // /DeviceRGB.
    QByteArray pixels(qsizetype(picture.width()) * picture.height() * 3, '\0');
    char* out = pixels.data();
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            *out++ = char(qRed(line[x]));
            *out++ = char(qGreen(line[x]));
            *out++ = char(qBlue(line[x]));
        }
    }
    return pixels;
}

// The number a stand-in object carries, or -1 when `object` is none.
long long standInNumber(const QByteArray& pdf, qsizetype dictionaryAt, qsizetype* objectEnd)
{
    // The dictionary must begin with Qt's two-pixel image head; the comparison is cut at the
    // file's end so a short tail is not read past.
    if (QByteArrayView(pdf).sliced(dictionaryAt).first(std::min(kStandInHead.size(), pdf.size() - dictionaryAt)) != kStandInHead)
        return -1;
    const qsizetype streamAt = pdf.indexOf(kStreamStart, dictionaryAt);
    const qsizetype endAt = streamAt < 0 ? -1 : pdf.indexOf(kObjectEnd, streamAt);
    if (streamAt < 0 || endAt < 0 || endAt - dictionaryAt > 512)
        return -1;
    const QByteArray dictionary = pdf.mid(dictionaryAt, streamAt - dictionaryAt);
    if (!dictionary.contains("/ColorSpace /DeviceRGB") || !dictionary.contains("/FlateDecode") ||
        dictionary.contains("Mask"))
        return -1;
    const qsizetype dataAt = streamAt + kStreamStart.size();
    // qUncompress wants the length in front of the zlib stream.
    const QByteArray pixels = qUncompress(QByteArray("\0\0\0\6", 4) + pdf.mid(dataAt, endAt - dataAt));
    if (pixels.size() != 6)
        return -1;
    const auto at = [&](int i) { return uint(uchar(pixels[i])); };
    if (qRgb(int(at(0)), int(at(1)), int(at(2))) != (kStandInMark | 0xFF000000))
        return -1;
    *objectEnd = endAt + kObjectEnd.size();
    // The number is the second pixel's 24 bits with red as the high byte, the packing standIn gave
    // it.
    return (at(3) << 16) | (at(4) << 8) | at(5);
}

} // namespace

QByteArray pdfImageObject(const QImage& source)
{
    // RGB32 gives every picture the four-byte pixel layout the loops read.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const Palette palette = paletteOf(picture);
    QByteArray head = "<<\n/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(picture.width()) +
                      "\n/Height " + QByteArray::number(picture.height()) + "\n";
    QByteArray pixels;
    const size_t count = palette.colours.size();
    if (count == 0) {
        head += "/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n";
        pixels = rgbPixels(picture);
    } else {
        // The smallest depth that holds every index: 3 colours need 2 bits, 17 need 8.
        const int bits = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
        QByteArray table;
        for (QRgb c : palette.colours)
            table += hexColour(c);
        // The /Indexed entry gives the highest index, count - 1, then the lookup string in palette
        // order.
        head += "/BitsPerComponent " + QByteArray::number(bits) + "\n/ColorSpace [/Indexed /DeviceRGB " +
                QByteArray::number(qsizetype(count) - 1) + " <" + table + ">]\n";
        pixels = indexedPixels(picture, palette, bits);
    }
    // A zlib stream is what /FlateDecode reads; qCompress puts the length in front.
    const QByteArray packed = qCompress(pixels).mid(4);
    // The object stops after "endstream\n"; finish puts the "N 0 obj" header in front and
    // "endobj\n" after it.
    return head + "/Filter /FlateDecode\n/Length " + QByteArray::number(packed.size()) + "\n" + kStreamStart +
           packed + "\nendstream\n";
}

// Slots are held by unique_ptr so a worker's pointer to its slot stays valid while the vector
// grows; pending counts encodings queued and not finished.
struct PdfPictures::Work {
    bool keep = true;
    QThreadPool pool;
    std::vector<std::unique_ptr<QByteArray>> objects;  // by stand-in number
    QHash<qint64, QImage> standIns;                   // by the picture's cache key
    std::atomic<int> pending{0};
};

PdfPictures::PdfPictures(bool keep) : work_(std::make_unique<Work>())
{
    work_->keep = keep;
}

PdfPictures::~PdfPictures()
{
    // Waiting here keeps workers from writing into slots released with work_.
    work_->pool.waitForDone();
}

bool PdfPictures::takes(const QImage& picture)
{
    // Null pictures and pictures with an alpha channel are drawn directly by the page frame
    // instead.
    return !picture.isNull() && !picture.hasAlphaChannel();
}

QImage PdfPictures::standIn(const QImage& picture)
{
    const auto known = work_->standIns.constFind(picture.cacheKey());
    if (known != work_->standIns.constEnd())
        return *known;
    const auto number = QRgb(work_->objects.size());
    QImage standIn(2, 1, QImage::Format_RGB32);
    standIn.setPixel(0, 0, kStandInMark | 0xFF000000);
    standIn.setPixel(1, 0, number | 0xFF000000);
    work_->standIns.insert(picture.cacheKey(), standIn);
    work_->objects.push_back(std::make_unique<QByteArray>());
    // With keep false the slot stays empty and nothing is encoded; the numbers still advance.
    if (!work_->keep)
        return standIn;
    // Example: with 4 pool threads, once 8 encodings are pending the next one is done here.
    QByteArray* slot = work_->objects.back().get();
    // Encoding on this thread when the workers are behind keeps the pictures
    // waiting for them few.
    if (work_->pending.load() >= 2 * std::max(1, work_->pool.maxThreadCount())) {
        *slot = pdfImageObject(picture);
    } else {
        ++work_->pending;
        // The task holds its own QImage and its slot pointer, and writes only that slot.
        work_->pool.start([slot, picture, this] {
            *slot = pdfImageObject(picture);
            --work_->pending;
        });
    }
    return standIn;
}

QByteArray PdfPictures::finish(const QByteArray& pdf)
{
    // Every worker must be done before the slots are read.
    work_->pool.waitForDone();
    const std::optional<PdfLayout> layout = pdfLayout(pdf);
    // A page-counting run returns empty, as does a file without a classic table.
    if (!layout || !work_->keep)
        return {};
    std::vector<PdfEdit> edits;
    std::vector<bool> placed(work_->objects.size(), false);
    for (const PdfLayout::Object& o : layout->objects) {
        const QByteArray objectHead = QByteArray::number(o.number) + " 0 obj\n";
        // Only entries whose offset really begins with "N 0 obj\n" are examined.
        if (!pdf.mid(o.offset, objectHead.size()).startsWith(objectHead))
            continue;
        qsizetype end = 0;
        const long long number = standInNumber(pdf, o.offset + objectHead.size(), &end);
        if (number < 0)
            continue;
        if (number >= qsizetype(work_->objects.size()) || placed[size_t(number)])
            return {};
        placed[size_t(number)] = true;
        // The replacement spans the whole object from its header to past "endobj" and keeps its
        // number, so references to it still hold.
        edits.push_back({o.offset, end, objectHead + *work_->objects[size_t(number)] + "endobj\n"});
    }
    // Every stand-in painted must have been found, or the file would show one.
    if (std::find(placed.begin(), placed.end(), false) != placed.end())
        return {};
    // editPdf needs the edits in file order, and the table's order need not be file order.
    std::sort(edits.begin(), edits.end(), [](const PdfEdit& a, const PdfEdit& b) { return a.from < b.from; });
    return editPdf(pdf, *layout, edits);
}

bool PdfPictures::supported()
{
    static const bool works = [] {
        QImage drawing(3, 2, QImage::Format_RGB32);
        drawing.fill(Qt::white);
        drawing.setPixel(1, 1, qRgb(200, 0, 0));
        QByteArray bytes;
        PdfPictures pictures;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.setRenderHint(QPainter::LosslessImageRendering);
            painter.drawImage(QRectF(10, 10, 300, 200), pictures.standIn(drawing));
            painter.end();
        }
        const QByteArray finished = pictures.finish(bytes);
        return finished.contains("/Width 3\n/Height 2\n/BitsPerComponent 1\n") &&
               !finished.contains(kStandInHead) && pdfLayout(finished).has_value();
    }();
    return works;
}

} // namespace tactivo
