// The feedback layers of the real frame under Xvfb: snacks, the loading overlay,
// dialogs and the loading-and-error view.
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/MyLoading.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class TestFeedback : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    QObject *layer(const char *name) const
    {
        return m_window->findChild<QObject *>(QLatin1String(name));
    }
    QQuickItem *popupItem(const char *name) const
    {
        QObject *popup = layer(name);
        return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    }
    bool isOpen(const char *name) const
    {
        QObject *popup = layer(name);
        return popup && popup->property("visible").toBool();
    }
    // Items with this objectName that the member can see.
    QList<QQuickItem *> visibleItems(const QString &name) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : m_window->findChildren<QQuickItem *>(name))
            if (item->isVisible() && item->opacity() > 0)
                found << item;
        return found;
    }
    QImage grab(QQuickItem *item) const
    {
        auto result = item->grabToImage();
        if (!result || !QTest::qWaitFor([&] { return !result->image().isNull(); }, 5000))
            return {};
        return result->image();
    }
    QImage grabFromWindow(QQuickItem *item) const
    {
        const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
        const QImage window = m_window->grabWindow();
        const qreal ratio = window.devicePixelRatio();
        return window.copy(QRect((area.topLeft() * ratio), area.size() * ratio));
    }
    void snapshot(const QImage &image, const QString &name) const
    {
        // Look at the pictures with QUORVEL_SNAPSHOT_DIR set.
        const QString dir = qEnvironmentVariable("QUORVEL_SNAPSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    // Content for a dialog, made in the frame's engine.
    QQmlComponent *dialogContent()
    {
        auto *component = new QQmlComponent(m_engine, this);
        component->setData("import QtQuick\nRectangle { objectName: \"dialogChild\"; implicitWidth: 4000; "
                           "implicitHeight: 120; color: \"orange\" }",
                           QUrl());
        return component;
    }

private slots:
    void initTestCase()
    {
        // The window's own frames are compared below. With the threaded render
        // loop on Xvfb's software GL, the grabs of a busy machine kept showing
        // the animation's first frame; the basic loop renders each grab in step.
        qputenv("QSG_RENDER_LOOP", "basic");
        TestEnvironment::init();
        // Long enough that a loaded machine can still look at a shown snack;
        // the snack test shortens it once it has looked.
        Alerts::instance()->setSnackDurationMs(120000);
        m_engine = new QQmlApplicationEngine(this);
        QVERIFY(TestEnvironment::loadFrame(*m_engine, QStringLiteral("feedback-test-page")));
        m_window = TestEnvironment::window(*m_engine);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(layer("snackToast"));
        QVERIFY(layer("loadingOverlay"));
    }

    void aNewSnackReplacesTheShownOne()
    {
        Alerts::snack(SnakState::success, QStringLiteral("Saved"));
        Alerts::snack(SnakState::failed, QStringLiteral("This product is sold out"));
        QTRY_VERIFY(isOpen("snackToast"));
        QTRY_COMPARE(layer("snackToast")->property("opacity").toReal(), 1.0);
        const auto messages = visibleItems(QStringLiteral("snackMessage"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()->property("text").toString(), QStringLiteral("This product is sold out"));

        // Centred across, 100 below the window's centre.
        QQuickItem *card = popupItem("snackToast");
        const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
        QVERIFY(qAbs(centre.x() - m_window->width() / 2.0) <= 1);
        QVERIFY(qAbs(centre.y() - (m_window->height() / 2.0 + 100)) <= 1);

        // The tick or cross is drawn over time, not left on its first frame.
        auto *animation = m_window->contentItem()->findChild<QQuickItem *>(QStringLiteral("snackAnimation"));
        QVERIFY(animation);
        // Read from the window itself: what the member sees, at the animation's current frame.
        const QImage first = grabFromWindow(card);
        QVERIFY(!first.isNull());
        snapshot(first, QStringLiteral("snack-early"));
        QImage later;
        QTRY_VERIFY_WITH_TIMEOUT((later = grabFromWindow(card), !later.isNull() && later != first), 60000);
        snapshot(later, QStringLiteral("snack-later"));

        // A navigation keeps it; then it goes by itself.
        Navigator::instance()->pushNamed(QStringLiteral("another-page"));
        QVERIFY(isOpen("snackToast"));
        Alerts::instance()->setSnackDurationMs(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!isOpen("snackToast"), 20000);
    }

    void overlayShownTwiceIsTakenDownOnce()
    {
        MyLoading::show();
        MyLoading::show();
        QVERIFY(MyLoading::instance()->isLoadingShown());
        QTRY_VERIFY(isOpen("loadingOverlay"));
        QTRY_COMPARE(layer("loadingOverlay")->property("scale").toReal(), 1.0);

        QQuickItem *box = popupItem("loadingOverlay");
        QCOMPARE(box->width(), 200.0);
        QCOMPARE(box->height(), 200.0);
        const QImage first = grab(box);
        snapshot(first, QStringLiteral("loading-early"));
        QImage later;
        QTRY_VERIFY_WITH_TIMEOUT((later = grab(box), !later.isNull() && later != first), 5000);
        snapshot(later, QStringLiteral("loading-later"));

        // A click on the dimmed window does not close it.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(isOpen("loadingOverlay"));
        QVERIFY(MyLoading::instance()->isLoadingShown());

        MyLoading::dismis();
        QVERIFY(!MyLoading::instance()->isLoadingShown());
        QTRY_VERIFY(!isOpen("loadingOverlay"));
    }

    void dialogsAndTheOverlayLeaveEachOtherAlone()
    {
        AlertDialog *dialog = Alerts::instance()->dialog(dialogContent());
        QSignalSpy closed(dialog, &AlertDialog::closed);
        QTRY_COMPARE(visibleItems(QStringLiteral("dialogChild")).size(), 1);

        // Kept 30 from the sides however wide the content wants to be (once opened).
        QQuickItem *child = visibleItems(QStringLiteral("dialogChild")).first();
        const auto area = [&] { return child->mapRectToScene(QRectF(0, 0, child->width(), child->height())); };
        QTRY_COMPARE(area().left(), 30.0);
        QCOMPARE(area().right(), m_window->width() - 30.0);

        // Taking down an overlay that is not up closes nothing.
        MyLoading::dismis();
        QTest::qWait(300); // let a wrongly started close run to its end
        QCOMPARE(closed.count(), 0);
        QCOMPARE(visibleItems(QStringLiteral("dialogChild")).size(), 1);

        // A click outside closes it, and its opener hears of it.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(closed.count(), 1);
        QTRY_COMPARE(visibleItems(QStringLiteral("dialogChild")).size(), 0);
        QCOMPARE(Alerts::instance()->openDialogs(), 0);
    }

    void resetToSignInClosesDialogs()
    {
        AlertDialog *dialog = Alerts::instance()->dialog(dialogContent(), QColor(Qt::white));
        QSignalSpy closed(dialog, &AlertDialog::closed);
        QTRY_COMPARE(visibleItems(QStringLiteral("dialogChild")).size(), 1);
        Navigator::instance()->pushNamedAndRemoveAll(QStringLiteral("feedback-test-page"));
        QTRY_COMPARE(closed.count(), 1);
        QTRY_COMPARE(visibleItems(QStringLiteral("dialogChild")).size(), 0);
    }

    void loadingAndErrorPicksOneView_data()
    {
        QTest::addColumn<bool>("isError");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<QString>("shown");
        QTest::newRow("error wins over loading") << true << true << "loadingAndErrorText";
        QTest::newRow("error") << true << false << "loadingAndErrorText";
        QTest::newRow("loading") << false << true << "loadingAndErrorSpinner";
        QTest::newRow("content") << false << false << "content";
    }

    void loadingAndErrorPicksOneView()
    {
        QFETCH(bool, isError);
        QFETCH(bool, isLoading);
        QFETCH(QString, shown);

        QQmlComponent component(m_engine);
        component.setData("import QtQuick\nimport Quorvel.Ui\n"
                          "LoadingAndError { width: 300; height: 300\n"
                          "  Rectangle { objectName: \"content\"; anchors.fill: parent } }",
                          QUrl());
        QScopedPointer<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("isError"), isError}, {QStringLiteral("isLoading"), isLoading}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(object.data());
        view->setParentItem(m_window->contentItem());

        const QStringList names{"loadingAndErrorText", "loadingAndErrorSpinner", "content"};
        for (const QString &name : names) {
            auto *item = view->findChild<QQuickItem *>(name);
            QVERIFY2(item, qPrintable(name));
            QCOMPARE(item->isVisible(), name == shown);
        }
        if (shown == QLatin1String("loadingAndErrorText"))
            QCOMPARE(view->findChild<QQuickItem *>(shown)->property("text").toString(),
                     QStringLiteral("يوجد مشكله فى البيانات"));
    }
};

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
