// Writes the seed corpora of the fuzz targets from the test fixtures and the
// program's own writers: make_seeds <tests/data folder> <corpus folder>.
// Run once when a format changes; the corpus is kept in the repository.

#include "fuzz_support.h"

#include "files/interface1.h"
#include "files/play_import.h"
#include "files/play_list_file.h"
#include "files/rtf_document.h"
#include "files/settings_files.h"
#include "store/param_defaults.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdio>

using namespace tactivo;

namespace {

// Corpus folder with a trailing slash, set by main before the first put.
QString out;

// Writes one seed as corpus/target/name; a file that cannot be opened is skipped without a
// message.
void put(const QString& target, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(out + target);
    QFile f(out + target + "/" + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// An unreadable file gives an empty array, which then becomes an empty seed.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies every file under from to the same relative place under to; QFile::copy does not
// overwrite, so a file already at the target is kept.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Draws on RGB32 first and converts last, so every format gets the same red ellipse on white; e.g.
// 7 by 5 gives an ellipse at (1,1), 4 wide and 2 high.
QImage picture(QImage::Format format, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::red);
    p.drawEllipse(1, 1, w - 3, h - 3);
    p.end();
    return image.convertToFormat(format);
}

// Encodes into a memory buffer, so the BMP seeds need no temporary file.
QByteArray bmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly two arguments are required; anything else prints the usage and exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <tests/data> <corpus>\n");
        return 2;
    }
    fuzz::ensureGuiApp();
    // The fixture playbook supplies both the play seeds and the copy of the book used below.
    const QString fixtures = QString::fromLocal8Bit(argv[1]) + "/playbook";
    out = QString::fromLocal8Bit(argv[2]) + "/";

    // Play files: the fixtures as they are.
    QDirIterator plays(fixtures, {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
    while (plays.hasNext()) {
        const QString file = plays.next();
        // Seed names join the category folder and the file name with spaces turned to underscores,
        // e.g. Attack/Fast break.dat becomes Attack_Fast_break.dat, so equal file names in two
        // categories do not collide.
        put("play_file", QFileInfo(file).dir().dirName() + "_" + QFileInfo(file).fileName().replace(' ', '_'),
            bytesOf(file));
    }

    // Single plays, backups and lists from the fixture playbook.
    const QString book = fuzz::scratchDir() + "book/";
    // The fixtures are copied into the scratch folder, so the backups, lists and play files
    // written below land there and not among the fixtures.
    copyTree(fixtures, book);
    TData1 data;
    fuzz::FuzzFrontEnd front;
    TInterface1 files(data, front);
    // Default settings come before the play root and the play table, in the order FuzzBook uses.
    AddDefaultParams(data);
    files.setPlayRoot(book);
    files.FillPlayDataset();
    PlayListEntries list{"Two plays", {}};
    for (const auto& [category, name] : {std::pair<QString, QString>{"Attack", "Fast break"}, {"Defense", "Old five"}}) {
        // A play that does not load is neither saved as a single play nor added to the list.
        if (files.FillSequenceDataset(category, name) != LoadResult::Loaded)
            continue;
        const QString tvo = fuzz::scratchDir() + "play.tvo";
        SaveTvoFile(data, tvo, category, name);
        put("tvo_file", QString(name).replace(' ', '_') + ".tvo", bytesOf(tvo));
        // The older versions lay the same play out with fewer lines; the
        // fuzzer finds their shape from the version line.
        if (category == "Attack") {
            // Each older version is the 0.7 file with its version text swapped, e.g. "Tactivo 0.7"
            // becomes "Tactivo 0.2"; nothing else in the bytes changes.
            for (const char* v : {"0.2", "0.5"})
                put("tvo_file", QString("Fast_break_%1.tvo").arg(v), bytesOf(tvo).replace("Tactivo 0.7", QByteArray("Tactivo ") + v));
        }
        // Only plays that loaded go into the list, so the list seeds name the same plays as the
        // single-play seeds.
        list.plays.emplace_back(category, name);
    }
    // One backup of the whole copied book, read back as a seed.
    WriteBackup(files, data, fuzz::scratchDir() + "all.bak", {}, false);
    put("backup_file", "all.bak", bytesOf(fuzz::scratchDir() + "all.bak"));
    SaveLstFile(files, data, fuzz::scratchDir() + "list.lst", list);
    // A leading 0 byte makes the list target read the rest as ".lst", and the 0x01 byte below as
    // ".clt", matching its first-byte choice.
    put("list_file", "short.lst", QByteArray(1, 0) + bytesOf(fuzz::scratchDir() + "list.lst"));
    SaveLstFile(files, data, fuzz::scratchDir() + "list.clt", list);
    put("list_file", "complete.clt", "\x01" + bytesOf(fuzz::scratchDir() + "list.clt"));

    // Settings files.
    Table<GraphRow> graphics;
    // One opaque and one alpha picture of different sizes, so both kinds pass through the graphic
    // writer.
    graphics.insert(GraphRow{0, "Court", picture(QImage::Format_RGB32, 8, 10)});
    graphics.insert(GraphRow{1, "Circle", picture(QImage::Format_ARGB32, 6, 6)});
    writeGraphicFile(fuzz::scratchDir() + "g.xml", graphics);
    put("graphic_file", "vgraphic.xml", bytesOf(fuzz::scratchDir() + "g.xml"));
    Table<ParamRow> params;
    // Every default setting is written, so the seed has the full set of keys the reader meets.
    for (const ParamDefault& d : paramDefaults())
        params.insert(ParamRow{d.key, d.flag, d.number, d.text});
    // Replaces one entry with a negative number and a text holding characters XML must escape,
    // plus an accented letter.
    params.upsert(ParamRow{"Headtext", true, -13, "Play <book> & \"more\" \u00e9"});
    writeParamFile(fuzz::scratchDir() + "p.xml", params);
    put("param_file", "vparam.xml", bytesOf(fuzz::scratchDir() + "p.xml"));
    Table<ControlRow> control;
    // Two rows with different values give the control reader more than one row to parse.
    control.insert(ControlRow{"DatabasePath", 1, "coach", "hall", "/home/coach/plays/", "0"});
    control.insert(ControlRow{"Printer", 0, "coach", "hall", "Office", "1"});
    writeControlFile(fuzz::scratchDir() + "c.cds", control);
    put("control_file", "vcontrol.cds", bytesOf(fuzz::scratchDir() + "c.cds"));

    // Rich texts: the stored dialect as the editor writes it, and older ones.
    QTextDocument doc;
    // The editor document holds bold, italic, underline, strike-out, superscript, a coloured and
    // sized span, centring and a list, so the written seed carries each style as documentToRtf
    // encodes it.
    doc.setHtml("<p>Serve <b>short</b> to <i>zone</i> <u>five</u> <s>four</s> x<sup>2</sup> "
                "<span style=\"color:#ff0000; font-family:Verdana; font-size:14pt\">red</span></p>"
                "<p align=center>mid\u00e9</p><ul><li>one</li><li>two</li></ul>");
    const QByteArray written = documentToRtf(doc).toUtf8();
    // A hand-written RTF with font and colour tables, a bullet paragraph, escaped characters and
    // CR LF line ends.
    const QByteArray older = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1 Symbol;}}\r\n"
                             "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 "
                             "\\b bold\\b0  \\cf1 red\\cf0\\par\r\n\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt"
                             "\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 item \\u233?\\'e9\\line two\\par\r\n}";
    // Both text targets receive the same three seeds, including a plain text with markup
    // characters and no RTF at all.
    for (const char* target : {"rtf", "html_text"}) {
        put(target, "written.rtf", written);
        put(target, "older.rtf", older);
        put(target, "plain.txt", "one line\r\ntwo <b> & lines\r\n");
    }

    // Plug-in descriptions.
    put("plugins", "beach.plg", "Tactivo plug-in\r\nBeach2\r\nA beach court\r\nwith sand\r\n");
    // A second description with bare LF line ends and fewer lines.
    put("plugins", "hall.plg", "x\nHall\n");

    // Court pictures.
    put("bmp", "rgb32.bmp", bmp(picture(QImage::Format_RGB32, 7, 5)));
    // Four pixel formats with widths of 5, 7 and 9 give BMP files whose rows do not all fill whole
    // multiples of four bytes.
    put("bmp", "rgb888.bmp", bmp(picture(QImage::Format_RGB888, 7, 5)));
    put("bmp", "indexed8.bmp", bmp(picture(QImage::Format_Indexed8, 5, 4)));
    put("bmp", "mono.bmp", bmp(picture(QImage::Format_Mono, 9, 3)));
    return 0;
}
