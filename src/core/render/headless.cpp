/*
 * Readies a screenless process: it uses the offscreen platform unless QT_QPA_PLATFORM is set, and
 * installs a log handler that drops Qt's XDG_RUNTIME_DIR notes and prints every other message to
 * stderr.
 */
#include "headless.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace tactivo {

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void prepareHeadlessProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
}

} // namespace tactivo
