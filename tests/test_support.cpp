#include "test_support.h"

#include "store/param_defaults.h"
#include "store/part_vocabulary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace tactivo::test {

ScratchDir::ScratchDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a scratch folder");
}

QString ScratchDir::path() const
{
    return dir_.path() + "/";
}

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfInfoField(const QString& pdf, const QString& field)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(field + ":"))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

QStringList pdfPictureEncodings(const QString& pdf)
{
    QProcess p;
    p.start("pdfimages", {"-list", pdf});
    p.waitForFinished(60000);
    // Two heading lines, then: page num type width height color comp bpc enc ...
    QStringList encodings;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        encodings << lines[i].simplified().section(' ', 8, 8);
    return encodings;
}

QImage pdfPageImage(const QString& pdf, int page, int dpi)
{
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", pdf});
    p.waitForFinished(60000);
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void copyFixture(const QString& name, const QString& to)
{
    const QString from = QStringLiteral(TACTIVO_TEST_DATA) + "/" + name;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        writeBytes(to + "/" + QDir(from).relativeFilePath(src), readBytes(src));
    }
}

QImage whiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

kztype partValues(const QString& type, int x1, int y1, int x2, int y2, int graphic)
{
    kztype v;
    v.Type = type;
    v.x1 = x1;
    v.y1 = y1;
    v.x2 = x2;
    v.y2 = y2;
    v.Graphicnr = graphic;
    v.color2 = -1;
    v.level = partlevel(type);
    return v;
}

FixtureBook::FixtureBook()
{
    copyFixture("playbook", dir.path());
    files.setPlayRoot(dir.path());
    AddDefaultParams(data);
    loadcolors(state, data);
}

} // namespace tactivo::test
