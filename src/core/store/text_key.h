#pragma once
// Key helpers shared by the tables: text keys compare without regard to letter
// case, and text fields of fixed width are cut to their width when stored.

#include <QString>
#include <tuple>

namespace tactivo {

inline int compareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

inline bool textEquals(const QString& a, const QString& b)
{
    return compareText(a, b) == 0;
}

// Orders tuples field by field; QString fields compare case-insensitively.
struct CaseInsensitiveLess {
    template <class... T>
    bool operator()(const std::tuple<T...>& a, const std::tuple<T...>& b) const
    {
        return less<0>(a, b);
    }
    bool operator()(const QString& a, const QString& b) const { return compareText(a, b) < 0; }

private:
    template <std::size_t I, class Tuple>
    static bool less(const Tuple& a, const Tuple& b)
    {
        if constexpr (I == std::tuple_size_v<Tuple>) {
            return false;
        } else {
            const int c = cmp(std::get<I>(a), std::get<I>(b));
            if (c != 0)
                return c < 0;
            return less<I + 1>(a, b);
        }
    }
    static int cmp(const QString& a, const QString& b) { return compareText(a, b); }
    template <class N>
    static int cmp(N a, N b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

// Whether a fixed-width text field holds more than its width.
inline bool exceedsWidth(const QString& s, int width)
{
    return s.size() > width;
}

// Cuts a fixed-width text field to its width. The cut falls between
// characters: a character beyond the 16-bit range takes two places, and the
// first half alone would be written as "?" (an emoji at the last place is
// left out whole).
inline void fitText(QString& s, int width)
{
    if (!exceedsWidth(s, width))
        return;
    s.truncate(width);
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
}

// A text cut to `width` as a fixed-width field is.
inline QString fittedText(QString s, int width)
{
    fitText(s, width);
    return s;
}

// Cuts a name that keys a table (a category, a play name) to its width. A cut
// name loses the blanks it would end with as well, so that what is stored,
// written into the play file and read back names the same file.
inline void fitKeyText(QString& s, int width)
{
    if (!exceedsWidth(s, width))
        return;
    fitText(s, width);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
}

} // namespace tactivo
