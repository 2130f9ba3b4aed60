// What the account screens look like and do as real QML under Xvfb, against
// the stand-in service: title-sized links, code cells inside their panel at
// every width, centred picture boxes, the bundled font weights, the code
// screen's Enter and "Verify", and the stand-in page for an unbuilt route.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "data/sources/local/CacheHelper.h"
#include "presentation/screens/auth/cubit/AuthCubit.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImage>
#include <QTest>

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The text parts of a multipart request the stand-in recorded, by name.
QString part(const QJsonObject &request, const QString &name)
{
    for (const QJsonValue &value : request.value("parts").toArray()) {
        const QJsonObject p = value.toObject();
        if (p.value("name").toString() == name)
            return p.value("value").toString();
    }
    return QStringLiteral("<absent>");
}

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QTemporaryDir m_pictures;

    QQuickWindow *window() { return TestEnvironment::window(*m_engine); }
    QQuickItem *item(const QString &name) { return TestEnvironment::findItem(*m_engine, name); }

    void open(const QString &route, QSize size = {1280, 800})
    {
        m_engine.reset();
        Navigator::instance()->reset();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QVERIFY(TestEnvironment::loadFrame(*m_engine, route));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Waits until the entrance animations are over: the item drawn at its full size.
    void waitSettled(QQuickItem *item)
    {
        QTRY_VERIFY(item->isVisible() && qFuzzyCompare(sceneRect(item).width(), item->width()));
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        QCoro::waitFor(CacheHelper::init());
        QCoro::waitFor(CacheHelper::removeData());
    }

    void linksAreTitleSized()
    {
        open(QStringLiteral("auth"));
        for (const char *name : {"registerLink", "tryCourseLink", "loginLink"}) {
            auto *label = item(name)->property("contentItem").value<QQuickItem *>();
            QVERIFY(label);
            QCOMPARE(label->property("font").value<QFont>().pixelSize(), 22);
        }
        // The underline of a focused link keeps the size.
        item("registerLink")->forceActiveFocus(Qt::TabFocusReason);
        auto *label = item("registerLink")->property("contentItem").value<QQuickItem *>();
        QTRY_VERIFY(label->property("font").value<QFont>().underline());
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 22);
    }

    void codeCellsFitTheirPanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest") << 360;
        QTest::newRow("450") << 450;
        QTest::newRow("700") << 700;
        QTest::newRow("1280") << 1280;
    }

    void codeCellsFitTheirPanel()
    {
        QFETCH(int, width);
        open(QStringLiteral("otp"), {width, 800});
        QTRY_VERIFY(item("otpPanel"));
        QQuickItem *panel = item("otpPanel");
        waitSettled(panel);
        const QRectF box = sceneRect(panel);
        QQuickItem *cells = item("otpCells");
        const auto rows = cells->childItems();
        QRectF drawn;
        for (QQuickItem *row : rows) {
            if (QByteArray(row->metaObject()->className()).startsWith("QQuickRow"))
                drawn = sceneRect(row);
        }
        QVERIFY(drawn.isValid());
        QVERIFY2(box.adjusted(16, 0, -16, 0).contains(drawn),
                 qPrintable(QStringLiteral("cells %1..%2 outside panel %3..%4")
                                .arg(drawn.left()).arg(drawn.right()).arg(box.left()).arg(box.right())));
        QVERIFY(qAbs((drawn.left() - box.left()) - (box.right() - drawn.right())) <= 1.0); // centred
        QCOMPARE(drawn.height(), 60.0);
    }

    void pictureBoxesAreCentred()
    {
        open(QStringLiteral("auth"), {1280, 1100});
        item("authScreen")->setProperty("pageIndex", 1);
        QQuickItem *form = item("registerForm");
        QTRY_VERIFY(form);
        waitSettled(form);
        QTest::qWait(600); // the page slide
        const QRectF area = sceneRect(form);
        const QRectF left = sceneRect(item("pickNationalId")->findChild<QQuickItem *>("pickButton"));
        const QRectF right = sceneRect(item("pickMoneyReceipt")->findChild<QQuickItem *>("pickButton"));
        // Each box in the middle of its half of the form.
        QVERIFY2(qAbs(left.center().x() - (area.left() + area.width() / 4)) <= 2.0,
                 qPrintable(QString::number(left.center().x() - area.left())));
        QVERIFY2(qAbs(right.center().x() - (area.left() + 3 * area.width() / 4)) <= 2.0,
                 qPrintable(QString::number(area.right() - right.center().x())));
    }

    // On Windows nothing of the system fills in: every weight the texts use ships with the client.
    void everyWeightOfTheTextsIsBundled()
    {
        QList<int> weights;
        QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("NotoSans-*.ttf")});
        while (it.hasNext()) {
            // The weight class of the OS/2 table, bytes 4 and 5, big-endian.
            const QByteArray os2 = QRawFont(it.next(), 16).fontTable("OS/2");
            QVERIFY(os2.size() > 6);
            weights.append((quint8(os2[4]) << 8) | quint8(os2[5]));
        }
        for (const int wanted : {300, 400, 500, 700})
            QVERIFY2(weights.contains(wanted), qPrintable(QString::number(wanted)));
    }

    void codeScreenEnterSendsAndVerifyDoesNotJudge()
    {
        // A registration ready to send, as the registration page leaves it.
        const QList<std::pair<QString, QString>> fields = {
            {"name", "Code Member"}, {"email", "code@example.com"}, {"phone", "0100"},
            {"password", "code-pass-1"}, {"passwordConfirmation", "code-pass-1"}};
        for (const auto &[key, value] : fields)
            QVERIFY(AuthCubit::instance()->registration()->setProperty(qPrintable(key), value));
        for (const QString &key : {QStringLiteral("identificationCard"), QStringLiteral("moneyReceipt")}) {
            QImage image(20, 20, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QVERIFY(image.save(m_pictures.filePath(key + ".png")));
            QVERIFY(AuthCubit::instance()->registration()->setProperty(qPrintable(key), m_pictures.filePath(key + ".png")));
        }

        open(QStringLiteral("otp"));
        QTRY_VERIFY(item("otpInput") && item("otpInput")->hasActiveFocus());
        QVERIFY(m_service.clearRequests());

        // "Verify" with nothing typed sends an empty code and shows no message.
        QQuickItem *verify = item("verifyButton");
        waitSettled(verify);
        QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(verify).center().toPoint());
        QTRY_COMPARE(m_service.requests("/api/v1/auth/register").size(), 1);
        QCOMPARE(part(m_service.requests("/api/v1/auth/register").at(0).toObject(), "code"), QString());
        QCOMPARE(item("otpCodeField")->property("errorText").toString(), QString());

        // Enter submits what is typed, as the sixth character does.
        item("otpInput")->forceActiveFocus();
        for (const char c : {'1', '2', '3'})
            QTest::keyClick(window(), c);
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(m_service.requests("/api/v1/auth/register").size(), 2);
        QCOMPARE(part(m_service.requests("/api/v1/auth/register").at(1).toObject(), "code"), QStringLiteral("123"));
    }

    void detailsRouteTakesItsArgumentsQuietly()
    {
        open(QStringLiteral("auth"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("non-existent property")));
        Navigator::instance()->pushNamed(QStringLiteral("scannerDetails"), QVariantMap{{"id", 7}, {"name", "Scanner"}});
        QTRY_COMPARE(TestEnvironment::currentPage(*m_engine)->objectName(), QStringLiteral("scannerDetails"));
        QCOMPARE(TestEnvironment::currentPage(*m_engine)->property("itemId").toInt(), 7);
        QCOMPARE(TestEnvironment::currentPage(*m_engine)->property("name").toString(), QStringLiteral("Scanner"));
    }
};

QUORVEL_TEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"
