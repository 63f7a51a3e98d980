/*
 * Helpers shared by the tests: a scratch folder, PDF inspection through the poppler tools pdfinfo,
 * pdfimages and pdftoppm, a fork-based runner that stops work past a time or memory budget,
 * special files, byte I/O, fixture copying and checks of generated HTML. The PDF helpers parse the
 * tools' standard output, so a missing tool or unreadable file gives -1, an empty result or a null
 * image. runIsolated uses POSIX fork, rlimits and /proc, so it needs Linux.
 */
#include "test_support.h"

#include "store/param_defaults.h"
#include "store/part_vocabulary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QSet>
#include <QRegularExpression>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tactivo::test {

ScratchDir::ScratchDir()
{
    // Throwing stops the test at once, before anything is written to an unusable path.
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a scratch folder");
}

QString ScratchDir::path() const
{
    // The trailing slash lets callers append a file name directly.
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
    // simplified collapses the column padding to single spaces, so section 8 is the ninth column,
    // the encoding.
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

void PrintTo(Isolated outcome, std::ostream* os)
{
    // Indexed by the enum's value, so the names must follow Isolated's enumerator order.
    static const char* const names[] = {"succeeded", "failed", "timed out", "outgrew its memory"};
    *os << names[int(outcome)];
}

// Forks, and the child runs work with a file-size limit equal to the memory budget, exiting 0 only
// when work returns true. The parent polls every 2 ms until the child exits, the deadline passes
// or the child's resident memory grows past the budget; in the last two cases it kills the child.
Isolated runIsolated(const std::function<bool()>& work, int seconds, int megabytes)
{
    const auto resident = [](pid_t pid) -> qint64 {
        QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        // The second field of statm is resident pages: 2500 pages of 4096 bytes give 10240000
        // bytes.
        return statm.readLine().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
    };
    // Megabytes to bytes: 64 gives 67108864.
    const qint64 limit = qint64(megabytes) << 20;
    // The child starts as a copy of this process, so its growth is measured from this process's
    // size.
    const qint64 before = resident(::getpid());
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0)
        return Isolated::Failed;
    // _exit skips atexit handlers and static destructors, so the child does not run the parent's
    // teardown; an exception counts as failure.
    if (child == 0) {
        const rlimit largestFile{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &largestFile);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        // WNOHANG returns at once while the child still runs.
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Isolated::Succeeded : Isolated::Failed;
        const bool late = std::chrono::steady_clock::now() > deadline;
        const bool large = resident(child) - before > limit;
        if (late || large) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return late ? Isolated::TimedOut : Isolated::OutgrewMemory;
        }
        ::usleep(2000);
    }
}

const char* describe(NotAPlainFile kind)
{
    return kind == NotAPlainFile::Pipe ? "a pipe" : "a link to /dev/zero";
}

void putNotAPlainFile(NotAPlainFile kind, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    const int made =
        kind == NotAPlainFile::Pipe ? ::mkfifo(name.constData(), 0600) : ::symlink("/dev/zero", name.constData());
    if (made != 0)
        throw std::runtime_error("cannot make " + path.toStdString());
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
    // color2 starts at -1, and level comes from the type as for a part added in the program.
    v.color2 = -1;
    v.level = partlevel(type);
    return v;
}

FixtureBook::FixtureBook()
{
    // The fixture is copied before setPlayRoot, so the play root already holds the playbook when
    // it is set.
    copyFixture("playbook", dir.path());
    files.setPlayRoot(dir.path());
    AddDefaultParams(data);
    loadcolors(state, data);
}

QString unbalancedTag(const QString& html)
{
    static const QSet<QString> voids{"img", "br", "param", "embed", "meta", "hr", "!doctype", "wbr", "input"};
    static const QRegularExpression tag(R"(<(/?)([!a-zA-Z][a-zA-Z0-9]*)[^>]*>)");
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).toLower();
        if (voids.contains(name))
            continue;
        if (!m.captured(1).isEmpty()) {
            if (open.isEmpty() || open.takeLast() != name)
                return "</" + name + ">";
        } else if (name == "li" && (open.isEmpty() || (open.last() != "ul" && open.last() != "ol"))) {
            return "<li>";
        } else {
            open << name;
        }
    }
    return open.isEmpty() ? QString() : "<" + open.join("><") + ">";
}

QStringList unresolvedReferences(const QString& pagePath)
{
    static const QRegularExpression ref(R"re((?:src|href|data|name="movie" value)="([^"]*)")re");
    static const QRegularExpression anchor(R"re((?:name|id)="([^"]*)")re");
    const auto unescaped = [](QString v) {
        return v.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">").replace(
            "&amp;", "&");
    };
    const auto anchorsOf = [&](const QString& path) {
        QSet<QString> names;
        const QString text = QString::fromUtf8(readBytes(path));
        for (auto it = anchor.globalMatch(text); it.hasNext();)
            names << unescaped(it.next().captured(1));
        return names;
    };
    const QUrl page = QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath());
    QStringList missing;
    for (auto it = ref.globalMatch(QString::fromUtf8(readBytes(pagePath))); it.hasNext();) {
        const QString value = unescaped(it.next().captured(1));
        if (value.startsWith("https://tactivo.app"))
            continue;
        const QUrl target = page.resolved(QUrl(value));
        if (!target.isLocalFile() || target.hasQuery()) {
            missing << value;
            continue;
        }
        const QString file = target.toLocalFile();
        if (!QFileInfo(file).isFile())
            missing << value;
        else if (target.hasFragment() && !anchorsOf(file).contains(target.fragment(QUrl::FullyDecoded)))
            missing << value;
    }
    return missing;
}

} // namespace tactivo::test
