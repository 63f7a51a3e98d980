#include "terminal_output.h"

#include "store/control_characters.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tactivo::cli {

namespace {

// Takes the UTF-8 a text stream writes, shows its control characters and
// passes it on at once: the tool's output and error keep their order.
class VisibleControls : public QIODevice {
public:
    explicit VisibleControls(std::FILE* stream)
    {
        file_.open(stream, QIODevice::WriteOnly);
        open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // The decoder keeps a character split between two writes for the next one.
        const QString text = decoder_.decode(QByteArrayView(data, size));
        const QByteArray shown = encoder_.encode(withVisibleControls(text));
        if (file_.write(shown) != shown.size() || !file_.flush())
            return -1;
        return size;
    }

private:
    QFile file_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QStringEncoder encoder_{QStringEncoder::Utf8};
};

} // namespace

QIODevice* terminalOutput(std::FILE* stream)
{
    return new VisibleControls(stream);
}

} // namespace tactivo::cli
