#pragma once
// Drawings in the PDF files we make, stored small and made in parallel.
//
// Qt's PDF writer stores a lossless picture as 24-bit colour, compressed on the
// painting thread: for a printed category of a hundred plays that compression
// is most of the time. A drawing holds a handful of flat colours, so as an
// indexed picture of 1, 2, 4 or 8 bits a pixel it is a third to a twenty-fourth
// of the bytes, and compresses that much faster. So while a report is painted,
// each drawing goes into the PDF as a tiny stand-in picture and is encoded on a
// worker thread; when the document is finished, each stand-in object is
// replaced by its drawing and the cross-reference table moved along.
//
// Only for PDF files held in memory: a printer gets the drawings themselves.

#include <QByteArray>
#include <QImage>

#include <memory>

namespace tactivo {

class PdfPictures {
public:
    // `keep` false: a silent run that only counts pages; its pictures are dropped.
    explicit PdfPictures(bool keep = true);
    ~PdfPictures();
    PdfPictures(const PdfPictures&) = delete;
    PdfPictures& operator=(const PdfPictures&) = delete;

    // Whether this Qt's PDF writer lays its files out as the replacement needs
    // (a classic cross-reference table, pictures as image objects); tried once.
    static bool supported();
    // Whether `picture` can go in through a stand-in (opaque pictures only).
    static bool takes(const QImage& picture);

    // The stand-in to paint, losslessly, where `picture` belongs.
    QImage standIn(const QImage& picture);

    // `pdf` with every stand-in replaced by its picture; empty when the file is
    // not laid out as expected or a stand-in is missing.
    QByteArray finish(const QByteArray& pdf);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// The image object (dictionary and stream, without "N 0 obj") of an opaque
// `picture`: indexed colour when it has at most 256, 24-bit colour otherwise.
QByteArray pdfImageObject(const QImage& picture);

} // namespace tactivo
