/*
 * Runs the downloaded setup program itself and waits up to an hour for it. A failed start, an
 * abnormal end or a nonzero exit code each yield a sentence for the member; success yields an
 * empty string.
 */
#include "platform/windows/SetupInstaller.h"

#include <QCoro/QCoroProcess>
#include <QProcess>

QCoro::Task<QString> SetupInstaller::install(QString filePath)
{
    QProcess process;
    process.setProgram(filePath);
    process.start();
    auto wrapped = qCoro(process);
    if (!co_await wrapped.waitForStarted())
        co_return QStringLiteral("The update's setup program could not be started.");
    co_await wrapped.waitForFinished(std::chrono::hours(1));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return QStringLiteral("The update's setup program did not finish the installation.");
    co_return QString();
}
