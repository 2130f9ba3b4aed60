/*
 * Installs a downloaded .deb by running apt-get through pkexec, so that the desktop asks for the
 * administrator password. The outcome becomes one sentence for the member, or an empty string on
 * success. Output and error streams are merged, and the last 2000 bytes are logged with the exit
 * code. A missing pkexec, a failed start, an abnormal end, a refused authorisation and any other
 * nonzero exit each give their own message.
 */
#include "platform/linux/DebInstaller.h"

#include <QCoro/QCoroProcess>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcDebInstaller, "quorvel.platform.installer")

QStringList DebInstaller::command(const QString &filePath)
{
    // apt resolves the package's dependencies; the absolute path makes it read the file, not a package name.
    return {QStringLiteral("pkexec"), QStringLiteral("/usr/bin/apt-get"), QStringLiteral("install"), QStringLiteral("--yes"),
            QStringLiteral("--no-remove"), QFileInfo(filePath).absoluteFilePath()};
}

QCoro::Task<QString> DebInstaller::install(QString filePath)
{
    // Checked first so that a system without pkexec gets a clear message rather than a failed
    // start.
    if (QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty())
        co_return QStringLiteral("This system has no way to ask for the administrator password (pkexec), so the update was not installed.");
    const QStringList cmd = command(filePath);
    QProcess process;
    process.setProgram(cmd.first());
    process.setArguments(cmd.mid(1));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    auto wrapped = qCoro(process);
    if (!co_await wrapped.waitForStarted())
        co_return QStringLiteral("The system's installer could not be started.");
    co_await wrapped.waitForFinished(std::chrono::hours(1));
    const QByteArray output = process.readAll();
    qCInfo(lcDebInstaller).noquote() << "installer ended with" << process.exitCode() << QString::fromLocal8Bit(output.right(2000));
    if (process.exitStatus() != QProcess::NormalExit)
        co_return QStringLiteral("The system's installer stopped before it finished.");
    // pkexec answers 126 when the password dialog was dismissed, 127 when not authorised.
    if (process.exitCode() == 126 || process.exitCode() == 127)
        co_return QStringLiteral("The installation was not authorised.");
    if (process.exitCode() != 0)
        co_return QStringLiteral("The system's installer could not install the update.");
    co_return QString();
}
