/*
 * Repairs misnested HTML by scanning its tags with one regular expression and replaying them
 * through Nesting. Nesting keeps two stacks: text styles, which continue across blocks, and
 * blocks, which close everything opened inside them. suspended_ records whether the styles are
 * currently closed in the output; each block boundary closes them, and the next text or tag
 * reopens them from their saved open tags. List items are wrapped in a generated ul, which any
 * other content closes. Text between tags passes through unchanged, and finish() closes whatever
 * is still open.
 */
#include "html_nesting.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace tactivo {

namespace {

struct Element {
    QString name;
    // Kept so that a style closed around a block can be reopened with its attributes.
    QString openTag;  // as it was written, attributes and all
};

bool isVoid(const QString& name)
{
    static const QStringList voids{"br", "img", "hr", "meta", "param", "embed", "wbr", "input"};
    return voids.contains(name);
}

// Text styles: they continue across the blocks they were open around.
bool isInline(const QString& name)
{
    static const QStringList inlines{"b", "i", "u", "s", "strike", "sub", "sup", "font", "span", "a",
                                     "em", "strong", "small", "big", "tt", "code"};
    return inlines.contains(name);
}

class Nesting {
public:
    QString out;

    void text(const QString& s)
    {
        // Whitespace alone neither ends a list nor reopens the styles, so line breaks between
        // items keep the list together.
        if (!s.trimmed().isEmpty()) {
            leaveListBetweenItems();
            resumeStyles();
        }
        out += s;
    }

    void voidTag(const QString& name, const QString& tag)
    {
        if (name == "br" && top() == "li") {
            // The paragraph break that ends a list item.
            endItem();
            return;
        }
        leaveListBetweenItems();
        resumeStyles();
        out += tag;
    }

    void open(const QString& name, const QString& tag)
    {
        if (name == "li") {
            if (top() == "li")
                endItem();
            // An item outside a list opens one: "<b><li>x" gives "<b></b><ul><li><b>x".
            if (top() != "ul") {
                suspendStyles();
                out += "<ul>";
                blocks_.push_back({"ul", "<ul>"});
            }
            out += tag;
            blocks_.push_back({name, tag});
            resumeStyles();
            return;
        }
        leaveListBetweenItems();
        if (isInline(name)) {
            resumeStyles();
            out += tag;
            styles_.push_back({name, tag});
            return;
        }
        suspendStyles();
        out += tag;
        blocks_.push_back({name, tag});
        resumeStyles();
    }

    void close(const QString& name)
    {
        if (isInline(name)) {
            const qsizetype at = lastIndexOf(styles_, name);
            // A closing tag that matches no open style is dropped.
            if (at < 0)
                return;
            // When the styles are shown, the ones above it are closed, it is closed, and those
            // above are reopened: "<i><u>a</i>" writes "</u></i><u>". While suspended, nothing is
            // open in the output, so the style only leaves the stack.
            if (!suspended_) {
                for (qsizetype j = qsizetype(styles_.size()) - 1; j >= at; --j)
                    out += "</" + styles_[j].name + ">";
                for (qsizetype j = at + 1; j < qsizetype(styles_.size()); ++j)
                    out += styles_[j].openTag;
            }
            styles_.erase(styles_.begin() + at);
            return;
        }
        const qsizetype at = lastIndexOf(blocks_, name);
        if (at < 0)
            return;
        // Closing a block also closes every block opened inside it, with the styles shut first.
        suspendStyles();
        closeBlocksFrom(at);
        // Back between list items the styles stay closed; the next item or text reopens them.
        if (top() != "ul")
            resumeStyles();
    }

    void finish()
    {
        suspendStyles();
        closeBlocksFrom(0);
    }

private:
    static qsizetype lastIndexOf(const std::vector<Element>& stack, const QString& name)
    {
        for (qsizetype j = qsizetype(stack.size()) - 1; j >= 0; --j)
            if (stack[j].name == name)
                return j;
        return -1;
    }

    // Empty when no block is open, which no element name matches.
    QString top() const { return blocks_.empty() ? QString() : blocks_.back().name; }

    // Text styles are closed before a block starts or ends and opened again
    // after it; between the items of a list they stay closed.
    void suspendStyles()
    {
        if (suspended_)
            return;
        for (qsizetype j = qsizetype(styles_.size()) - 1; j >= 0; --j)
            out += "</" + styles_[j].name + ">";
        suspended_ = true;
    }

    void resumeStyles()
    {
        if (!suspended_)
            return;
        for (const Element& e : styles_)
            out += e.openTag;
        suspended_ = false;
    }

    void closeBlocksFrom(qsizetype at)
    {
        while (qsizetype(blocks_.size()) > at) {
            out += "</" + blocks_.back().name + ">";
            blocks_.pop_back();
        }
    }

    void endItem()
    {
        suspendStyles();
        out += "</li>";
        // Callers reach this only with an li on top.
        blocks_.pop_back();
    }

    // Anything but another item after a list item ends the list; the text
    // styles stay closed for the caller to open where it needs them.
    void leaveListBetweenItems()
    {
        if (top() == "ul")
            closeBlocksFrom(qsizetype(blocks_.size()) - 1);
    }

    std::vector<Element> styles_;
    std::vector<Element> blocks_;
    bool suspended_ = false;
};

} // namespace

QString closeOpenElements(const QString& html)
{
    // Group 1 is the slash of a closing tag and group 2 the name. "<!--" and "<!doctype" have no
    // letter after "<", so they pass through as text.
    static const QRegularExpression tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>)");
    Nesting n;
    // A quarter more room for the closing and reopening tags the repairs add.
    n.out.reserve(html.size() + html.size() / 4);
    qsizetype done = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        n.text(html.mid(done, m.capturedStart() - done));
        done = m.capturedEnd();
        // Lowercased so that "<B>" and "</b>" match.
        const QString name = m.captured(2).toLower();
        // A void name goes to voidTag even in closing form, so "</br>" is copied like a br.
        if (isVoid(name))
            n.voidTag(name, m.captured());
        else if (m.captured(1).isEmpty())
            n.open(name, m.captured());
        else
            n.close(name);
    }
    // This is the text after the last tag. finish() then closes all blocks, shutting the styles
    // first.
    n.text(html.mid(done));
    n.finish();
    return n.out;
}

} // namespace tactivo
