// The theme colour picker's maths and the state of one opening of its dialog.
#include "core/themes/AppThemes.h"
#include "core/themes/HsvColor.h"
#include "data/sources/local/HiveHelper.h"
#include "presentation/screens/setting/ColorPickerState.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestColorPicker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reads the hex string the settings store keeps under "color", so a test can tell what was
    // persisted apart from what the picker only shows.
    static QString storedColor() { return HiveHelper::settingBox().get(QStringLiteral("color")).toString(); }
    // Dereferences the current scheme's primary as a packed ARGB value, for comparing the live
    // theme with the picker.
    static quint32 primary() { return *AppThemes::instance().currentScheme().primary(); }

private slots:
    void initTestCase()
    {
        // Points the settings store at the temporary directory, so whatever the tests persist
        // lands there and is gone after the run.
        HiveHelper::initAt(m_dir.path());
        SettingsCubit::instance()->getTheme();
    }

    void argbToHsvAndBack_data()
    {
        QTest::addColumn<quint32>("argb");
        QTest::addColumn<double>("fallbackHue");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("value");

        // Black and white have no hue of their own, so fromArgb returns the fallback hue it was
        // given; the red row shows that the fallback is ignored once the colour has a hue.
        QTest::newRow("black keeps the hue it had") << 0xff000000u << 210.0 << 210.0 << 0.0 << 0.0;
        QTest::newRow("white keeps the hue it had") << 0xffffffffu << 35.0 << 35.0 << 0.0 << 1.0;
        QTest::newRow("grey") << 0xff808080u << 0.0 << 0.0 << 0.0 << 128 / 255.0;
        QTest::newRow("red") << 0xffff0000u << 99.0 << 0.0 << 1.0 << 1.0;
        QTest::newRow("yellow") << 0xffffff00u << 0.0 << 60.0 << 1.0 << 1.0;
        QTest::newRow("green") << 0xff00ff00u << 0.0 << 120.0 << 1.0 << 1.0;
        QTest::newRow("cyan") << 0xff00ffffu << 0.0 << 180.0 << 1.0 << 1.0;
        QTest::newRow("blue") << 0xff0000ffu << 0.0 << 240.0 << 1.0 << 1.0;
        QTest::newRow("magenta") << 0xffff00ffu << 0.0 << 300.0 << 1.0 << 1.0;
        // With r = 255, g = 0, b = 1 the delta is 255 and the raw hue is 60 × (0 − 1) / 255, a
        // small negative angle that has to wrap to just under 360.
        QTest::newRow("just below red again") << 0xffff0001u << 0.0 << 360.0 - 60.0 / 255 << 1.0 << 1.0;
        // For b99250: r = 185, g = 146, b = 80, so max 185, min 80, delta 105; hue = 60 × (146 −
        // 80) / 105, saturation = 105 / 185, value = 185 / 255.
        QTest::newRow("default seed") << 0xffb99250u << 0.0 << 60.0 * 66 / 105 << 105 / 185.0 << 185 / 255.0;
        QTest::newRow("first-start seed") << 0xff907955u << 0.0 << 60.0 * 36 / 59 << 59 / 144.0 << 144 / 255.0;
        // For 336699 blue is the maximum (153) and red the minimum (51), delta 102: hue = 60 × (4
        // + (51 − 102) / 102) = 210, saturation 102 / 153, value 153 / 255; the 0x80 alpha has to
        // survive the round trip.
        QTest::newRow("alpha kept") << 0x80336699u << 0.0 << 210.0 << 2 / 3.0 << 0.6;
    }

    void argbToHsvAndBack()
    {
        QFETCH(quint32, argb);
        QFETCH(double, fallbackHue);
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, value);

        const HsvColor hsv = HsvColor::fromArgb(argb, fallbackHue);
        // The three components are doubles compared within 1e-9, but the ARGB round trip and the
        // hex string below have to match exactly.
        QVERIFY2(qAbs(hsv.hue() - hue) < 1e-9, qPrintable(QString::number(hsv.hue())));
        QVERIFY(qAbs(hsv.saturation() - saturation) < 1e-9);
        QVERIFY(qAbs(hsv.value() - value) < 1e-9);
        QCOMPARE(hsv.alpha(), int(argb >> 24));
        QCOMPARE(hsv.toArgb(), argb);
        // toHex is expected to give eight lowercase digits with leading zeros, as QString::arg
        // gives in base 16 with width 8.
        QCOMPARE(HsvColor::toHex(argb), QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')));
    }

    void everyEightBitColourComesBackUnchanged()
    {
        // Channels step by 3 from 0 to 255, so each takes 86 values and 636,056 opaque colours are
        // checked; the first mismatch stops the test with its hex.
        for (quint32 r = 0; r < 256; r += 3)
            for (quint32 g = 0; g < 256; g += 3)
                for (quint32 b = 0; b < 256; b += 3) {
                    const quint32 argb = 0xff000000u | r << 16 | g << 8 | b;
                    if (HsvColor::fromArgb(argb).toArgb() != argb)
                        QFAIL(qPrintable(HsvColor::toHex(argb)));
                }
    }

    void outOfRangeInputIsWrappedOrClamped()
    {
        // Hue 360 wraps to 0 (red), −60 to 300 (magenta), 840 to 120 (green), and saturation or
        // value above 1 is cut to 1.
        QCOMPARE(HsvColor(360, 1, 1).toArgb(), 0xffff0000u);
        QCOMPARE(HsvColor(-60, 1, 1).toArgb(), 0xffff00ffu);
        QCOMPARE(HsvColor(720 + 120, 2, 5).toArgb(), 0xff00ff00u);
        // −1e-18 + 360 rounds to exactly 360.0 in a double, so the wrap still has to land on 0
        // rather than 360.
        QCOMPARE(HsvColor(-1e-18, 1, 1).hue(), 0.0);
        QCOMPARE(HsvColor(120, -1, -1).toArgb(), 0xff000000u);
        QCOMPARE(HsvColor(qQNaN(), qQNaN(), 1).toArgb(), 0xffffffffu);
        QCOMPARE(HsvColor::toHex(0x0000000fu), QStringLiteral("0000000f"));
    }

    void pickerStartsOnThePrimaryAndAppliesNothingUntilAsked()
    {
        // Test slots run in declaration order against shared singletons, so each starts from the
        // theme the one before left; this one sets its own starting colour.
        SettingsCubit::instance()->changeTheme(QStringLiteral("ff336699"));
        ColorPickerState picker;
        QCOMPARE(picker.hex(), QStringLiteral("ff336699"));
        QCOMPARE(picker.currentColor(), QColor::fromRgba(0xff336699));

        // The hue of 336699 is 210, halfway from cyan to blue: at full saturation and value that
        // is r = 0, g = 127.5, which comes out as 0x80, and b = 255.
        picker.setSaturationValue(1, 1);
        QCOMPARE(picker.hex(), QStringLiteral("ff0080ff"));
        // Moving the picker alone neither persists the colour nor changes the live primary.
        QCOMPARE(storedColor(), QStringLiteral("ff336699"));
        QCOMPARE(primary(), 0xff336699u);

        picker.apply();
        QCOMPARE(storedColor(), QStringLiteral("ff0080ff"));
        QCOMPARE(primary(), 0xff0080ffu);
    }

    void aPointDraggedToBlackAndBackKeepsItsHue()
    {
        ColorPickerState picker;
        picker.setHue(200);
        picker.setSaturationValue(0.8, 0.9);
        // Created after the starting position is set, so it counts only the drag to black and what
        // follows.
        QSignalSpy changed(&picker, &ColorPickerState::changed);
        picker.setSaturationValue(0.8, 0);
        QCOMPARE(picker.currentColor(), QColor(Qt::black));
        picker.setColor(picker.currentColor()); // restarting on black keeps the hue too
        picker.moveSaturationValue(0, 0.9);
        QCOMPARE(picker.hue(), 200.0);
        // The drag down to black and the move back out each emit at least once.
        QVERIFY(changed.count() >= 2);

        // Steps stop at the square's edges; the hue goes round.
        picker.moveSaturationValue(5, 5);
        QCOMPARE(picker.saturation(), 1.0);
        QCOMPARE(picker.value(), 1.0);
        // 200 + 170 = 370, which wraps to 10.
        picker.stepHue(170);
        QCOMPARE(picker.hue(), 10.0);
        const int before = changed.count();
        picker.moveSaturationValue(0.1, 0.1); // already in the corner: nothing changes, nothing is said
        QCOMPARE(changed.count(), before);
    }

    void defaultColourIsAppliedAndShown()
    {
        ColorPickerState picker;
        // Moves the picker off the default first, so the hex check below proves applyDefault also
        // updates what the picker shows.
        picker.setHue(90);
        picker.applyDefault();
        QCOMPARE(storedColor(), QStringLiteral("ffb99250"));
        QCOMPARE(primary(), 0xffb99250u);
        QCOMPARE(picker.hex(), QStringLiteral("ffb99250"));
        // The default is b99250, not the first-start seed 907955 from the conversion rows.
        QVERIFY(picker.hex() != QStringLiteral("ff907955"));
    }
};

QTEST_GUILESS_MAIN(TestColorPicker)
#include "tst_color_picker.moc"
