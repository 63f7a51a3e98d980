#pragma once
// "Export image" and "Copy Image": the current drawing as a picture file chosen
// in a save dialog, or on the clipboard.

#include <QString>

class QWidget;

namespace tactivo {

class FrontEnd;
class TData1;
struct RenderState;
struct SmoothingFactor;

class ImageExport {
public:
    ImageExport(QWidget* parent, TData1& data, RenderState& state, FrontEnd& frontEnd, QString documentsFolder)
        : parent_(parent), data_(data), state_(state), front_(frontEnd), documents_(std::move(documentsFolder))
    {
    }

    // Asks for a file and writes the drawing of `sequence` at `scale` (1 or 2).
    // False when nothing was written.
    bool exportToFile(const QString& play, int sequence, double scale, SmoothingFactor& factor);

    // Puts the drawing of `sequence` at `scale` on the clipboard.
    void copyToClipboard(int sequence, double scale, SmoothingFactor& factor);

private:
    QWidget* parent_;
    TData1& data_;
    RenderState& state_;
    FrontEnd& front_;
    QString documents_;
};

} // namespace tactivo
