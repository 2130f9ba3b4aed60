// The shared form components as real QML under Xvfb: the password eye, a form
// validating its fields together, messages that stay while typing, the caret
// correction on tap, the picture cache on disk and the failing picture.
#include "app/AppStartup.h"
#include "core/utils/Utils.h"
#include "data/sources/local/PictureCache.h"
#include "support/Fixtures.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkDiskCache>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Single quotes only: moc misreads double quotes inside raw string literals.
const char *const scene = R"(
import QtQuick
import QtQuick.Controls
import Quorvel.Core
import Quorvel.Ui

ApplicationWindow {
    width: 480
    height: 760
    visible: true
    property int submits: 0
    property string pictureUrl: ''

    Form {
        id: form
        objectName: 'form'
        width: parent.width
        height: fields.implicitHeight
        onAccepted: submits++
        Column {
            id: fields
            width: parent.width
            DefaultTextField {
                objectName: 'name'; width: parent.width
                hint: 'Enter Your User Name'; validator: Validation.defaultValidation
            }
            DefaultTextField {
                objectName: 'email'; width: parent.width
                hint: 'Enter Your Email'; keyboardType: DefaultTextField.EmailAddress
                validator: Validation.emailValidation
            }
            DefaultTextField {
                id: password
                objectName: 'password'; width: parent.width
                hint: 'Enter Your password'; keyboardType: DefaultTextField.VisiblePassword
                validator: Validation.passwordValidation
            }
            DefaultTextField {
                objectName: 'confirm'; width: parent.width
                hint: 'Confirm Your password'; keyboardType: DefaultTextField.VisiblePassword
                validator: text => Validation.confirmPasswordValidation(password.text, text)
            }
            DefaultButton { objectName: 'submit'; width: 200; text: 'Register'; onClicked: form.validate() }
        }
    }
    Row {
        y: 600
        NetworkImagesWidgets { objectName: 'broken'; width: 80; height: 60; url: 'http://127.0.0.1:1/none.png' }
        NetworkImagesWidgets { objectName: 'served'; width: 80; height: 60; url: pictureUrl }
        AnimationAppearanceDelayed {
            objectName: 'delayedSoon'; delay: 150
            Rectangle { objectName: 'soonContent'; width: 40; height: 40; color: 'red' }
        }
        AnimationAppearanceDelayed {
            objectName: 'delayedLate'; delay: 3600000
            Rectangle { width: 40; height: 40; color: 'blue' }
        }
    }
}
)";

// Serves one PNG to each connection, without any cache headers.
class PictureServer : public QTcpServer
{
public:
    // Counts requests whose headers were complete and were answered; the disk cache test expects
    // exactly one, so a second fetch of the same picture would show up here.
    int requests = 0;

    // Each accepted connection gets its own readyRead handler that answers once and closes, so
    // every fetch needs a fresh connection.
    PictureServer()
        : m_png(Fixtures::png())
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued sockets, so the loop drains
            // them all.
            while (QTcpSocket *socket = nextPendingConnection()) {
                // The socket is the context object, so this handler goes away with the socket once
                // deleteLater runs.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // readAll consumes what has arrived, so earlier chunks are dropped and only
                    // the read holding the blank line that ends the headers gets a reply; the
                    // request line and path are never looked at.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // Only type, length and close headers are sent, with no Cache-Control or
                    // Expires, so any freshness the stored entry has must come from the client
                    // side.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
                    // Closing after the write matches the Connection: close header, so the client
                    // never reuses the socket.
                    socket->disconnectFromHost();
                });
                // Frees each socket once the peer or the server has closed it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    // Fixture picture bytes, read once and sent unchanged to every request.
    QByteArray m_png;
};

} // namespace

// The test functions share one window and run in declaration order, so each one that depends on
// field contents first resets them with clearAll or by setting text directly.
class TestComponents : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    // Searches the whole window tree by objectName and returns null when nothing matches; callers
    // dereference the result without checking.
    QQuickItem *item(const char *name) const
    {
        return m_window->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    // The editable part of a field is its child named input; text, caret and focus are read there
    // rather than on the field itself.
    QQuickItem *input(const char *field) const
    {
        return item(field)->findChild<QQuickItem *>(QStringLiteral("input"));
    }
    // The field's current validation result, which is empty when the last validation passed.
    QString message(const char *field) const
    {
        return item(field)->property("errorText").toString();
    }
    // Requires the label to be visible and to show the same text as errorText, so a hidden label
    // or a stale text both count as not shown.
    bool messageShown(const char *field) const
    {
        auto *text = item(field)->findChild<QQuickItem *>(QStringLiteral("message"));
        return text && text->isVisible() && text->property("text").toString() == message(field);
    }
    void click(QQuickItem *target, QPointF local = QPointF(-1, -1)) { Fixtures::click(m_window, target, local); }
    // Keys go to whichever item has active focus, so typing waits until the field holds it; a
    // failed QTRY_VERIFY returns from this helper early.
    void type(const char *field, const QString &text)
    {
        QQuickItem *in = input(field);
        in->forceActiveFocus();
        QTRY_VERIFY(in->hasActiveFocus());
        Fixtures::typeText(m_window, text);
    }
    // Setting text directly clears the fields but leaves any error messages in place; they only
    // change on the next validation.
    void clearAll()
    {
        for (const char *field : {"name", "email", "password", "confirm"})
            input(field)->setProperty("text", QString());
    }

private slots:
    // The cache folder is wiped before the engine exists, so the picture test starts from an empty
    // disk cache and its request count is not hidden by an earlier run.
    void initTestCase()
    {
        TestEnvironment::init();
        QDir(PictureCache::directory()).removeRecursively();
        m_engine = new QQmlApplicationEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Installed before the scene loads, so the images created by loadData already fetch
        // through the picture cache.
        PictureCache::install(*m_engine);
        m_engine->loadData(scene, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        // The scene's root is an ApplicationWindow, hence the cast to QQuickWindow.
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        // Key presses in later tests only arrive once the window is active.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void passwordEyeShowsAndHidesTheText()
    {
        QQuickItem *field = item("password");
        QQuickItem *eye = field->findChild<QQuickItem *>(QStringLiteral("eyeButton"));
        QQuickItem *icon = field->findChild<QQuickItem *>(QStringLiteral("eyeIcon"));
        // isPassword follows from the VisiblePassword keyboard type given in the scene, while the
        // email field has EmailAddress.
        QVERIFY(field->property("isPassword").toBool());
        QVERIFY(eye->isVisible());
        type("password", QStringLiteral("secret"));
        // Hidden at first, behind the open eye.
        QCOMPARE(input("password")->property("displayText").toString(), QString(6, QChar(0x2022)));
        QCOMPARE(icon->property("text").toString(), QString(QChar(0xe8f4)));

        // The first click reveals the text; the second click below hides it again with the same
        // six mask characters.
        click(eye);
        QTRY_COMPARE(input("password")->property("displayText").toString(), QStringLiteral("secret"));
        QCOMPARE(icon->property("text").toString(), QString(QChar(0xe8f5)));
        // The click leaves the caret in the field.
        QVERIFY(input("password")->hasActiveFocus());

        click(eye);
        QTRY_COMPARE(input("password")->property("displayText").toString(), QString(6, QChar(0x2022)));
        QCOMPARE(icon->property("text").toString(), QString(QChar(0xe8f4)));

        // Other kinds of field have no eye and show their text.
        QVERIFY(!item("email")->property("isPassword").toBool());
        QVERIFY(!item("email")->findChild<QQuickItem *>(QStringLiteral("eyeButton"))->isVisible());
        // Leaves the fields empty so the typed password does not reach the validation rows.
        clearAll();
    }

    // Both lists are ordered name, email, password, confirm; an empty message means that field
    // must show nothing.
    void formValidatesEveryFieldTogether_data()
    {
        QTest::addColumn<QStringList>("typed"); // name, email, password, confirm
        QTest::addColumn<QStringList>("messages");
        const QString required = QStringLiteral("This field is required");
        const QString length = QStringLiteral("password lenght");
        QTest::newRow("all empty") << QStringList{"", "", "", ""}
                                   << QStringList{required, "enter mail", length, length};
        QTest::newRow("short password, equal confirmation")
            << QStringList{"Mona", "mona@example.com", "abcde", "abcde"} << QStringList{"", "", length, length};
        QTest::newRow("different confirmation")
            << QStringList{"Mona", "mona@", "abcdef", "abcdeg"}
            << QStringList{"", "enter valid mail", "", "password dosent match"};
        // Whitespace alone passes the name check, and spaces around the address pass the email
        // check.
        QTest::newRow("all valid") << QStringList{"   ", " mona@example.com ", "abcdef", "abcdef"}
                                   << QStringList{"", "", "", ""};
    }

    void formValidatesEveryFieldTogether()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        clearAll();
        const char *fields[] = {"name", "email", "password", "confirm"};
        for (int i = 0; i < 4; ++i) {
            // Empty entries are not typed, so those fields stay empty after clearAll.
            if (!typed[i].isEmpty())
                type(fields[i], typed[i]);
        }
        click(item("submit"));
        for (int i = 0; i < 4; ++i) {
            // Messages appear after the click is processed, hence the retry; the visible label is
            // checked only once the text has settled.
            QTRY_COMPARE(message(fields[i]), messages[i]);
            QCOMPARE(messageShown(fields[i]), !messages[i].isEmpty());
        }
        // The first failing field takes the focus.
        const int first = int(std::find_if(messages.begin(), messages.end(), [](const QString &m) { return !m.isEmpty(); })
                              - messages.begin());
        if (first < 4)
            QTRY_VERIFY(input(fields[first])->hasActiveFocus());
    }

    // Typing into a field that shows an error keeps the old message; only a new validate call
    // recomputes it.
    void messageStaysWhileTypingUntilTheNextValidation()
    {
        clearAll();
        click(item("submit"));
        QTRY_COMPARE(message("name"), QStringLiteral("This field is required"));
        type("name", QStringLiteral("Mona"));
        QCOMPARE(input("name")->property("text").toString(), QStringLiteral("Mona"));
        QVERIFY(messageShown("name"));
        QCOMPARE(message("name"), QStringLiteral("This field is required"));

        // Calls the same validate method that the Register button calls.
        QVERIFY(QMetaObject::invokeMethod(item("form"), "validate"));
        QTRY_COMPARE(message("name"), QString());
        QVERIFY(!messageShown("name"));
    }

    void enterInAFieldSubmitsTheForm()
    {
        // Compared relative to the count before, since earlier tests may already have submitted
        // the form.
        const int before = m_window->property("submits").toInt();
        type("email", QStringLiteral("x"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(m_window->property("submits").toInt(), before + 1);
    }

    void tapMovesACaretJustBeforeTheLastCharacterToTheEnd_data()
    {
        QTest::addColumn<int>("tapAt");
        QTest::addColumn<int>("caret");
        // With "salam" (five characters), a tap at position 4 lands just before the last character
        // and the caret must end at 5; taps at 2 and 0 stay where they land.
        QTest::newRow("before last") << 4 << 5;
        QTest::newRow("middle") << 2 << 2; // also shows that the tap lands where meant
        QTest::newRow("start") << 0 << 0;
    }

    void tapMovesACaretJustBeforeTheLastCharacterToTheEnd()
    {
        QFETCH(int, tapAt);
        QFETCH(int, caret);
        clearAll();
        QQuickItem *in = input("name");
        // Set directly rather than typed, so the caret position comes only from the tap.
        in->setProperty("text", QStringLiteral("salam"));
        QRectF at;
        QVERIFY(QMetaObject::invokeMethod(in, "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, tapAt)));
        // The rectangle is relative to the text area, inside the padding.
        click(in, QPointF(at.x() + in->property("leftPadding").toReal() + 1, in->height() / 2));
        QTRY_COMPARE(in->property("cursorPosition").toInt(), caret);
    }

    void caretFixLeavesSelectionsAndEmptyFieldsAlone()
    {
        Utils::fixRtlLastChar(nullptr); // nothing to fix, nothing to crash
        QQuickItem *in = input("name");
        in->setProperty("text", QStringLiteral("salam"));
        // Selects the last character, which is the spot the correction would otherwise move; the
        // selection must survive unchanged.
        QVERIFY(QMetaObject::invokeMethod(in, "select", Q_ARG(int, 4), Q_ARG(int, 5)));
        Utils::fixRtlLastChar(in);
        QCOMPARE(in->property("selectionStart").toInt(), 4);
        QCOMPARE(in->property("selectionEnd").toInt(), 5);

        // A tap on an empty field must leave the caret at 0.
        in->setProperty("text", QString());
        click(in);
        QTRY_VERIFY(in->hasActiveFocus());
        QCOMPARE(in->property("cursorPosition").toInt(), 0);
    }

    void picturesComeThroughTheDiskCache()
    {
        PictureServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The server listens on a free port, so the URL differs on each run.
        const QString url = QStringLiteral("http://127.0.0.1:%1/picture.png").arg(server.serverPort());
        // Setting the property starts the served image's load.
        m_window->setProperty("pictureUrl", url);
        QQuickItem *served = item("served");
        // Waits until the image has finished without failing and the server has answered exactly
        // once.
        QTRY_VERIFY(!served->property("loading").toBool() && !served->property("failed").toBool()
                    && server.requests == 1);

        // On disk, in the client's cache folder, kept fresh although the reply said nothing.
        QNetworkDiskCache disk;
        disk.setCacheDirectory(PictureCache::directory());
        const QNetworkCacheMetaData meta = disk.metaData(QUrl(url));
        QVERIFY(meta.isValid());
        // One day of slack: if defaultFreshDays were 7, the entry must expire more than 6 days
        // from now.
        QVERIFY(meta.expirationDate() > QDateTime::currentDateTimeUtc().addDays(PictureCache::defaultFreshDays - 1));
    }

    void unreachablePictureShowsTheErrorIcon()
    {
        QQuickItem *broken = item("broken");
        // The broken image's load fails on its own; the test waits for that before checking the
        // icons.
        QTRY_VERIFY(broken->property("failed").toBool());
        QQuickItem *icon = broken->findChild<QQuickItem *>(QStringLiteral("errorIcon"));
        QVERIFY(icon->isVisible());
        // Once failed, the progress indicator is hidden and only the error icon shows.
        QVERIFY(!broken->findChild<QQuickItem *>(QStringLiteral("progress"))->isVisible());
    }

    void delayedEntranceShowsNothingThenRisesIntoPlace()
    {
        // Its delay is 3600000 ms, one hour, so during the test it has not appeared: zero implicit
        // width and hidden content.
        QQuickItem *late = item("delayedLate");
        QCOMPARE(late->implicitWidth(), 0.0);
        QVERIFY(!late->childItems().first()->isVisible());

        QQuickItem *soon = item("delayedSoon");
        // With a 150 ms delay the entrance value reaches 1.0, after which the size matches the
        // 40-wide content and the content sits at the origin.
        QTRY_COMPARE(soon->property("value").toReal(), 1.0);
        QCOMPARE(soon->implicitWidth(), 40.0);
        QQuickItem *content = item("soonContent");
        QVERIFY(content->isVisible());
        const QPointF placed = content->mapToItem(soon, QPointF(0, 0));
        QCOMPARE(placed, QPointF(0, 0));
    }
};

int main(int argc, char *argv[])
{
    // prepareToolkit runs before QGuiApplication is built and initToolkit after it, so the
    // application is created between the two calls.
    AppStartup::prepareToolkit();
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();
    TestComponents test;
    // Passing argc and argv lets the command line pick test functions and output options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_components.moc"
