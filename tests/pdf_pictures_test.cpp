// Drawings placed in our PDF files through stand-ins come out of a real reader
// (poppler) pixel for pixel, in as few bits as their colours need.

#include "publish/pdf_pictures.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// A picture of `colours` flat colours in stripes, `width` × 9 pixels.
QImage striped(int width, int colours)
{
    QImage picture(width, 9, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const int k = (x + y * width) % colours;
            picture.setPixel(x, y, qRgb(k % 256, (k * 7) % 256, 255 - k / 256));
        }
    return picture;
}

// Device pixels a picture's pixel covers on the page, at 72 dots per inch.
int zoomOf(const QImage& picture)
{
    return picture.width() <= 40 ? 10 : 1;
}

// A one-page PDF at 72 dots per inch of `pictures` painted one below the other
// through stand-ins, each zoomed; a second painting of each, at its own size
// on the right, reuses its image.
QByteArray pdfOf(const QList<QImage>& pictures)
{
    PdfPictures standIns;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        int top = 0;
        for (const QImage& picture : pictures) {
            const int zoom = zoomOf(picture);
            painter.drawImage(QRectF(0, top, picture.width() * zoom, picture.height() * zoom), standIns.standIn(picture));
            painter.drawImage(QRectF(400, top, picture.width(), picture.height()), standIns.standIn(picture));
            top += picture.height() * zoom;
        }
        painter.end();
    }
    return standIns.finish(bytes);
}

QString run(const QString& program, const QStringList& arguments, QString* errors = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PdfPictures, EveryPictureComesBackWholeInTheFewestBits)
{
    ASSERT_TRUE(PdfPictures::supported());
    struct Case {
        int width, colours, bits;
    };
    // Odd widths: rows of packed pixels end inside a byte.
    const QList<Case> cases = {{13, 2, 1}, {7, 3, 2}, {21, 16, 4}, {33, 17, 8}, {301, 256, 8}, {300, 300, 8}};
    QList<QImage> pictures;
    for (const Case& c : cases)
        pictures << striped(c.width, c.colours);
    const QByteArray pdf = pdfOf(pictures);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_FALSE(pdf.contains("/Width 2\n/Height 1\n")) << "a stand-in is left in the file";

    ScratchDir dir;
    const QString file = dir.file("pictures.pdf");
    writeBytes(file, pdf);
    // The moved table leads to every object: poppler reads it without repair.
    QString errors;
    run("pdfinfo", {file}, &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

    // One image object per picture, drawn twice: the second painting reuses it.
    const QStringList listed = run("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(listed.size(), 2 * cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QStringList fields = listed[2 * i].simplified().split(' ');
        // page num type width height color comp bpc enc ...
        EXPECT_EQ(fields.value(3).toInt(), cases[i].width) << i;
        EXPECT_EQ(fields.value(5), cases[i].colours <= 256 ? "index" : "rgb") << i;
        EXPECT_EQ(fields.value(7).toInt(), cases[i].bits) << i;
        EXPECT_EQ(fields.value(10), listed[2 * i + 1].simplified().split(' ').value(10)) << "picture " << i << " stored twice";
    }

    // What a reader shows: the middle of every pixel of the zoomed pictures
    // on the rendered page. (pdfimages cannot be asked: it writes an indexed
    // picture of one bit as black and white, whatever its colours.)
    const QImage page = pdfPageImage(file, 1, 72).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int top = 0;
    for (int i = 0; i < cases.size(); ++i) {
        const int zoom = zoomOf(pictures[i]);
        if (zoom > 1) {
            int wrong = 0;
            for (int y = 0; y < pictures[i].height(); ++y)
                for (int x = 0; x < pictures[i].width(); ++x)
                    wrong += page.pixel(x * zoom + zoom / 2, top + y * zoom + zoom / 2) != pictures[i].pixel(x, y);
            EXPECT_EQ(wrong, 0) << "picture " << i << " changed on its way through the PDF";
        }
        top += pictures[i].height() * zoom;
    }
    // The pixels themselves, exactly, where pdfimages reads them right.
    run("pdfimages", {"-png", file, dir.file("picture")});
    const QStringList extracted = QDir(dir.path()).entryList({"picture*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(extracted.size(), 2 * cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        if (cases[i].bits == 1)
            continue;
        const QImage back = QImage(dir.path() + "/" + extracted[2 * i]).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, pictures[i]) << "picture " << i << " changed on its way through the PDF";
    }
}

TEST(PdfPictures, AStandInThatNeverReachedTheFileFailsTheDocument)
{
    PdfPictures standIns;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRectF(0, 0, 100, 100), standIns.standIn(striped(5, 2)));
        standIns.standIn(striped(6, 2));  // asked for, never painted
        painter.end();
    }
    EXPECT_TRUE(standIns.finish(bytes).isEmpty());
    // Nor does a file of another layout pass for a finished one.
    PdfPictures other;
    other.standIn(striped(5, 2));
    EXPECT_TRUE(other.finish("%PDF-1.4\nnot a table\n").isEmpty());
}
