#include "terminal_output.h"

#include "store/control_characters.h"

namespace tactivo::cli {

TerminalOutput::TerminalOutput(std::FILE* stream)
{
    file_.open(stream, QIODevice::WriteOnly);
    open(QIODevice::WriteOnly);
}

qint64 TerminalOutput::writeData(const char* data, qint64 size)
{
    // The decoder keeps a character split between two writes for the next one.
    const QString text = decoder_.decode(QByteArrayView(data, size));
    const QByteArray shown = encoder_.encode(withVisibleControls(text));
    if (file_.write(shown) != shown.size() || !file_.flush())
        return -1;
    return size;
}

} // namespace tactivo::cli
