#pragma once

#include "core/utils/Cubit.h"
#include "data/sources/update/AppcastFeed.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class UpdateClient;
class UpdateInstaller;

// Looks for a newer release on the update feed at once and then periodically,
// offers it in its own window, and installs it only after the download has the
// announced length and a valid signature under the configured key.
class UpdateChecker : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)
    Q_PROPERTY(QString version READ version NOTIFY offerChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString notes READ notes NOTIFY offerChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // Byte counts as double: QML has no 64-bit integer type.
    Q_PROPERTY(double receivedBytes READ receivedBytesForQml NOTIFY progressChanged)
    Q_PROPERTY(double totalBytes READ totalBytesForQml NOTIFY progressChanged)
    Q_PROPERTY(int checkIntervalMs READ checkIntervalMs WRITE setCheckIntervalMs NOTIFY checkIntervalMsChanged)

public:
    enum State { UpdateIdle, UpdateChecking, UpdateAvailable, UpdateDownloading, UpdateInstalling, UpdateInstalled, UpdateFailed };
    Q_ENUM(State)

    State state() const { return State(stateValue()); }

    struct Setup {
        QUrl feedUrl;
        QString publicKey;       // base64 Ed25519
        QString currentVersion;  // the running client's version
        UpdateInstaller *installer = nullptr; // not owned
        QString downloadFolder;  // where downloads wait for verification
    };

    // No default argument: QML would make its own instance of a default-constructible singleton.
    explicit UpdateChecker(QObject *parent);
    ~UpdateChecker() override;

    static UpdateChecker *instance();
    static UpdateChecker *create(class QQmlEngine *, class QJSEngine *);

    void configure(const Setup &setup);
    // A check now, then one every checkIntervalMs.
    void start();

    Q_INVOKABLE void checkNow();
    Q_INVOKABLE void install();
    Q_INVOKABLE void skipThisVersion();
    Q_INVOKABLE void remindLater();
    // Closes the window after an installation ended, well or not.
    Q_INVOKABLE void dismiss();

    bool windowShown() const { return m_windowShown; }
    QString version() const { return m_offer ? m_offer->version : QString(); }
    QString currentVersion() const { return m_setup.currentVersion; }
    QString notes() const { return m_offer ? m_offer->notes : QString(); }
    QString message() const { return m_message; }
    qint64 receivedBytes() const { return m_received; }
    qint64 totalBytes() const { return m_offer ? m_offer->length : 0; }
    double receivedBytesForQml() const { return double(receivedBytes()); }
    double totalBytesForQml() const { return double(totalBytes()); }
    int checkIntervalMs() const { return m_timer.interval(); }
    void setCheckIntervalMs(int ms);
    // Why the last background check found nothing to offer ("" when it simply found nothing).
    QString lastCheckProblem() const { return m_lastCheckProblem; }

    static QString skippedVersionKey();

signals:
    void windowShownChanged();
    void offerChanged();
    void progressChanged();
    void checkIntervalMsChanged();
    void checkFinished();

private:
    QCoro::Task<> doCheck();
    QCoro::Task<> doInstall();
    void fail(const QString &sentence, const QString &file);
    void setWindowShown(bool shown);
    bool busy() const;

    Setup m_setup;
    UpdateClient *m_client;
    QTimer m_timer;
    std::optional<AppcastItem> m_offer;
    bool m_windowShown = false;
    QString m_message;
    QString m_lastCheckProblem;
    qint64 m_received = 0;
};
