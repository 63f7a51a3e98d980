#pragma once
// Helpers shared by the tests: scratch folders, a front end that records what
// the core would show, and small file helpers.

#include "frontend.h"
#include "files/interface1.h"
#include "render/render_state.h"
#include "store/play_rows.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

// Texts in failure messages as text, not as lists of bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tactivo::test {

class RecordingFrontEnd : public FrontEnd {
public:
    void information(const QString& text) override { messages << text; }
    void playRemoved(const QString& category, const QString& name) override { removed << category + "/" + name; }
    void playTableRebuilt() override { ++rebuilds; }
    QString selectedPrinterName() override { return printer; }
    void setPrinterPortrait() override { ++portraitCalls; }

    QStringList messages;
    QStringList removed;
    int rebuilds = 0;
    QString printer;
    int portraitCalls = 0;
};

// A scratch folder that lives as long as the object; `path()` ends with "/".
class ScratchDir {
public:
    ScratchDir();
    QString path() const;
    QString file(const QString& relative) const { return path() + relative; }

private:
    QTemporaryDir dir_;
};

// How work run by runIsolated ended.
enum class Isolated { Succeeded, Failed, TimedOut, OutgrewMemory };
void PrintTo(Isolated outcome, std::ostream* os);

// Runs `work` in a child process, so that work that waits forever or grows
// without end fails its test instead of hanging the suite or starving the
// machine: the child is ended after `seconds`, or once it holds `megabytes`
// more memory than the tests did, and cannot write a file larger than that.
// Succeeded when `work` returned true. What `work` changes in memory stays in
// the child; what it writes to disk stays.
Isolated runIsolated(const std::function<bool()>& work, int seconds = 10, int megabytes = 256);

// What may stand where a file is expected and must never be read as one.
enum class NotAPlainFile { Pipe, LinkToEndlessDevice };
const char* describe(NotAPlainFile kind);
// Puts a pipe no one writes to, or a link to /dev/zero, at `path` (replacing
// what is there; parent folders are made).
void putNotAPlainFile(NotAPlainFile kind, const QString& path);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);  // creates parent folders
// Copies the fixture folder tests/data/<name> into `to`.
void copyFixture(const QString& name, const QString& to);
// The number of pages of a PDF as the real pdfinfo reads it; -1 when it cannot.
int pdfPages(const QString& pdf);
// One field of the document information as the real pdfinfo reads it ("Title",
// "Subject" ...); empty when it is not there.
QString pdfInfoField(const QString& pdf, const QString& field);
// The encoding of every picture of a PDF as poppler's pdfimages lists them
// ("image", "jpeg", "jpx" ...), in order.
QStringList pdfPictureEncodings(const QString& pdf);
// Page `page` (from 1) of a PDF as poppler's pdftoppm renders it at `dpi`.
QImage pdfPageImage(const QString& pdf, int page, int dpi = 72);

// A white picture the painters can paint on.
QImage whiteImage(int w = 289, int h = 361);

// A part record as the painters read it: `type` at the two corners, symbol
// picture `graphic`, no second colour.
inline PartRow partRecord(const char* type, int x1, int y1, int x2, int y2, int graphic = 0)
{
    PartRow p;
    p.Type = type;
    p.Graphicnr = graphic;
    p.x1 = qint16(x1);
    p.y1 = qint16(y1);
    p.x2 = qint16(x2);
    p.y2 = qint16(y2);
    p.color2 = -1;
    return p;
}

// One part's values as the drawing tools make them: the level its type gives,
// no second colour.
kztype partValues(const QString& type, int x1, int y1, int x2 = 0, int y2 = 0, int graphic = 0);

// A copy of the fixture playbook with the default settings and their colours,
// nothing loaded yet.
struct FixtureBook {
    ScratchDir dir;
    TData1 data;
    RecordingFrontEnd front;
    TInterface1 files{data, front};
    RenderState state;

    FixtureBook();
};

// Joins lines with CR LF after each.
QByteArray crlf(const QStringList& lines);

// The first tag of `html` that breaks its nesting: a closing tag that does not
// close the innermost open element, an item outside a list, or what is left
// open at the end ("<b><i>"); empty for a well-formed fragment or page.
QString unbalancedTag(const QString& html);

// What a browser would not find of what the page at `pagePath` refers to: every
// src, href, data and movie value is read as a browser reads an address (a
// query after "?", an anchor after "#", percent escapes decoded) and must be a
// file on disk, or an anchor of that page. The maker's site is not looked for.
QStringList unresolvedReferences(const QString& pagePath);

} // namespace tactivo::test
