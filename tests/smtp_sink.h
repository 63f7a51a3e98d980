#pragma once
// The local SMTP server of the tests (tools/smtp_sink.py), on 127.0.0.1 at a
// free port: every message it receives is summed up as JSON.

#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

namespace tactivo::test {

// The local SMTP server of the tests, stopped when the object goes.
class SmtpSink {
public:
    explicit SmtpSink(const QStringList& options = {})
    {
        QDir().mkpath(dir_.path());
        process_.start("/usr/bin/python3",
                       QStringList{QStringLiteral(TACTIVO_TEST_TOOLS) + "/smtp_sink.py", dir_.path()} + options);
        if (process_.waitForReadyRead(20000))
            port = QString::fromUtf8(process_.readLine()).trimmed().toInt();
    }
    ~SmtpSink()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
    int port = 0;

    // The summary of the n-th message received (1 for the first); empty when none came.
    QJsonObject message(int n = 1, int waitMs = 5000) const
    {
        const QString path = dir_.path() + QString("/%1.json").arg(n);
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(path) && clock.elapsed() < waitMs)
            QThread::msleep(20);
        return QJsonDocument::fromJson(readBytes(path)).object();
    }

private:
    ScratchDir dir_;
    QProcess process_;
};

} // namespace tactivo::test
