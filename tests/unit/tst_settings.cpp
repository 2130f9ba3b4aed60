// The stored theme choice and the scheme in force.
#include "core/themes/AppColors.h"
#include "core/themes/AppThemes.h"
#include "core/utils/Utils.h"
#include "data/sources/local/HiveHelper.h"
#include "presentation/screens/setting/cubit/SettingsCubit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tests share one temporary folder, and init deletes settings.json there so every test starts
// from defaults. restart() reopens the box from that file and asks SettingsCubit to reload the
// theme, as a new run of the app would.
class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void restart() { HiveHelper::initAt(m_dir.path()); SettingsCubit::instance()->getTheme(); }
    Box &box() { return HiveHelper::settingBox(); }
    // primary() reads the primary colour of the scheme in force as a number, so tests can compare
    // it with literal colour values.
    static uint32_t primary() { return *AppThemes::instance().currentScheme().primary(); }

private slots:
    void init() { QFile::remove(m_dir.filePath(QStringLiteral("settings.json"))); }

    void firstStartIsDarkWithTheDefaultColour()
    {
        QCOMPARE(Utils::appMode(), Brightness::dark); // before any setting is applied
        QVERIFY(AppColors::isDark());
        // A restart with no stored file still emits exactly one new state, SettingsRefresh, and
        // keeps dark mode with the default colour.
        const quint64 before = SettingsCubit::instance()->emissions();
        restart();
        QCOMPARE(SettingsCubit::instance()->state(), int(SettingsCubit::SettingsRefresh));
        QCOMPARE(SettingsCubit::instance()->emissions(), before + 1);
        QVERIFY(AppColors::isDark());
        QCOMPARE(primary(), 0xff907955u);
        QCOMPARE(AppColors::brightnessColor(), QColor(Qt::white));
    }

    void darkModeOffSurvivesRestartWithTheSameColour()
    {
        restart();
        // The colour is chosen first and dark mode turned off afterwards. The stored isDark
        // becomes false, the colour stays, and the next restart must bring back both.
        SettingsCubit::instance()->changeTheme(QStringLiteral("ffb99250"));
        SettingsCubit::instance()->changeBrightness(false);
        QCOMPARE(box().get(QStringLiteral("isDark")), QVariant(false));

        restart();
        QCOMPARE(Utils::appMode(), Brightness::light);
        QVERIFY(!AppColors::isDark());
        QCOMPARE(primary(), 0xffb99250u);
    }

    void choosingAColourInDarkModeStoresBoth()
    {
        restart();
        // Choosing only a colour also writes isDark, as true here because dark is the starting
        // mode.
        SettingsCubit::instance()->changeTheme(QStringLiteral("ff336699"));
        QCOMPARE(box().get(QStringLiteral("isDark")), QVariant(true));
        QCOMPARE(box().get(QStringLiteral("color")).toString(), QStringLiteral("ff336699"));
        QVERIFY(AppColors::isDark());
    }

    void brightnessRoundTripGivesTheSameScheme()
    {
        restart();
        // Switching brightness changes the background but keeps the primary colour. Switching back
        // to light must give a scheme equal to the first light one.
        SettingsCubit::instance()->changeBrightness(false);
        const AppColorScheme light = AppThemes::instance().currentScheme();
        SettingsCubit::instance()->changeBrightness(true);
        QVERIFY(AppThemes::instance().currentScheme().background() != light.background());
        QCOMPARE(primary(), *light.primary());
        SettingsCubit::instance()->changeBrightness(false);
        QVERIFY(AppThemes::instance().currentScheme() == light);
    }

    void unusableStoredValuesFallBackToDefaults()
    {
        // A colour that does not parse, and an isDark stored as text instead of a bool, are both
        // ignored on reload. The app falls back to the default colour and dark mode.
        box().put(QStringLiteral("color"), QStringLiteral("not-a-colour"));
        box().put(QStringLiteral("isDark"), QStringLiteral("yes"));
        restart();
        QCOMPARE(primary(), 0xff907955u);
        QVERIFY(AppColors::isDark());

        const quint64 before = SettingsCubit::instance()->emissions();
        // "#12" is not a usable colour, so changeTheme emits nothing and the primary colour stays
        // the default.
        SettingsCubit::instance()->changeTheme(QStringLiteral("#12"));
        QCOMPARE(SettingsCubit::instance()->emissions(), before);
        QCOMPARE(primary(), 0xff907955u);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
