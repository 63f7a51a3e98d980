#pragma once
// The pictures of court plug-ins: found by court number and scale step, read
// with care (they come from anywhere) and kept, so that a drawing on a plug-in
// court paints as fast as a painted one.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QStringList>

namespace tactivo {

// True for a plug-in identity that names a folder of its own: not empty, no
// folder separators, not "." or "..". Anything else a play file carries is no plug-in.
bool isPluginIdentity(const QString& identity);

// The picture file name of `court` at scale step `step`: identity-NN-K.bmp.
QString courtPictureName(const QString& identity, int court, int step);

// Reads a BMP court picture; a null image for anything that is not a BMP of
// sensible size, whatever its bytes.
QImage readCourtPicture(const QString& path);

class CourtPictures {
public:
    // The picture of `court` for `scale` from the plug-in `identity`: its
    // picture folder is the first one found in `folders`; the steps run from
    // round(scale) (at least 1) down to 1 and the first readable picture wins.
    // Null when the plug-in has none.
    QImage find(const QStringList& folders, const QString& identity, int court, double scale);

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        QImage image;  // null for a file that did not read
    };
    QImage cached(const QString& path);

    QHash<QString, Entry> entries_;
    qint64 bytes_ = 0;
};

} // namespace tactivo
