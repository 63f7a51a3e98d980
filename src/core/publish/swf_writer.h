#pragma once
// A small writer of SWF movies (the published format, version 6): bitmaps shown
// as shapes, frames, and buttons with simple actions. Only what our movies use.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

namespace tactivo {

// What a button does when it is clicked.
struct SwfAction {
    enum class Kind { Play, Stop, GotoFrame, GetUrl };
    Kind kind = Kind::Play;
    int frame = 0;  // GotoFrame: the frame index, 0 for the movie's first frame
    QString url;    // GetUrl
    QString target; // GetUrl: the window, "_blank" for a new one

    static SwfAction play() { return {Kind::Play, 0, {}, {}}; }
    static SwfAction stop() { return {Kind::Stop, 0, {}, {}}; }
    static SwfAction gotoFrame(int index) { return {Kind::GotoFrame, index, {}, {}}; }
    static SwfAction getUrl(const QString& url, const QString& target) { return {Kind::GetUrl, 0, url, target}; }
};

// The characters a button shows in its three states; the up character is also
// the area that takes the clicks.
struct SwfButtonStates {
    int up = 0;
    int over = 0;
    int down = 0;
};

// The tags are kept in memory in the order they are added; bytes() makes the file.
class SwfMovie {
public:
    static constexpr int kTwipsPerPixel = 20;
    static constexpr int kMaxFrames = 0xFFFF;

    // A stage of `stage` pixels, `frameRate` frames per second, on `background`.
    SwfMovie(QSize stage, int frameRate, QRgb background = qRgb(255, 255, 255));

    // Each returns the new character's id, 0 when the movie has no ids left.
    // A lossless bitmap, stored as premultiplied ARGB.
    int addBitmap(const QImage& image);
    // A rectangle of `size` pixels filled with `bitmap`, one bitmap pixel per pixel.
    int addBitmapShape(int bitmap, QSize size);
    // A button; `actions` run, in order, when it is clicked (released over it).
    int addButton(const SwfButtonStates& states, const std::vector<SwfAction>& actions);

    // Puts `character` on `depth`, its top left corner at `at` pixels.
    void place(int character, int depth, QPoint at);
    // Takes whatever stands on `depth` off the stage.
    void remove(int depth);
    // Ends the frame: what is on the stage is shown.
    void showFrame();
    // Marks the movie as not to be opened for editing without the password
    // whose MD5-crypt hash ("$1$salt$hash") is `cryptedPassword`.
    void protect(const QByteArray& cryptedPassword);

    int frameCount() const { return frames_; }
    // Whether more character ids or frames were asked for than the format holds.
    bool overflowed() const { return overflowed_; }

    // The file: compressed ("CWS") when that is smaller, else plain ("FWS").
    QByteArray bytes() const;

private:
    void tag(int code, const QByteArray& body);
    int newId();

    QSize stage_;
    int frameRate_;
    QByteArray tags_;
    int frames_ = 0;
    int lastId_ = 0;
    bool overflowed_ = false;
};

} // namespace tactivo
