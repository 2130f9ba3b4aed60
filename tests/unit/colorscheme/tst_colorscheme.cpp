// AppColorScheme::fromColor against a table made with the published Material
// colour utilities (see fixture-generator/), and the quorvel-scheme tool.

#include "core/themes/colorscheme/AppColorScheme.h"
#include "core/themes/colorscheme/CorePalette.h"
#include "core/themes/colorscheme/Hct.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <optional>

namespace {

using Color = AppColorScheme::Color;

// Roles whose value is not the generated scheme's.
constexpr std::string_view kPrimary = "primary";
// Marked checked together with primary, because the primary column's table value is compared
// against surfaceTint.
constexpr std::string_view kSurfaceTint = "surfaceTint";
// This role and kScrim are ones the scheme leaves unset, whatever the table holds for them.
constexpr std::string_view kOutlineVariant = "outlineVariant";
constexpr std::string_view kScrim = "scrim";

// Accepts only strings of exactly eight hexadecimal digits. A parse failure or any other length
// gives nullopt, so "f907955" parses but is refused by the size check. Eight hex digits always fit
// in 32 bits.
std::optional<uint32_t> parseHex(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() != 8)
        return std::nullopt;
    return uint32_t(value);
}

// Formats a value as eight lower-case hex digits with leading zeros, so 0x00123456 becomes
// "00123456", and an empty role becomes "unset". Comparisons go through these strings so that a
// failure prints readable values.
QString hex(Color color)
{
    return color ? QStringLiteral("%1").arg(*color, 8, 16, QLatin1Char('0'))
                 : QStringLiteral("unset");
}

// Any text other than exactly "dark" gives light, so the table rows and test rows must spell dark
// in lower case.
Brightness brightnessFrom(const QString &name)
{
    return name == QLatin1String("dark") ? Brightness::dark : Brightness::light;
}

// exitCode stays -1 when the tool timed out, could not start or crashed, which fails every check
// expecting 0 or 2.
struct SchemeRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool at SCHEME_TOOL and waits up to 30 seconds. On timeout, or if the process never
// started, it is killed and reaped and the empty run is returned.
SchemeRun runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(SCHEME_TOOL), arguments);
    SchemeRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    void lightAndDarkShareTheSeed_data();
    void lightAndDarkShareTheSeed();
    void lowChromaSeedKeepsColourfulPalette_data();
    void lowChromaSeedKeepsColourfulPalette();
    void reseedingFromPrimaryIsStable();
    void toolPrintsSchemeAsJson_data();
    void toolPrintsSchemeAsJson();
    void toolRejectsBadArguments_data();
    void toolRejectsBadArguments();
};

// One row per seed and brightness; columns seed, brightness, then the
// reference's roles by the client's names.
void TestColorScheme::matchesReference_data()
{
    // Each row carries the whole header, so matchesReference can map columns to role names from
    // its own row data.
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("fields");

    QFile file(QStringLiteral(SCHEME_FIXTURES));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.errorString()));
    // The first line names the columns. seed and brightness must come first because
    // matchesReference reads them by position.
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split(u',');
    QCOMPARE(header.value(0), QStringLiteral("seed"));
    QCOMPARE(header.value(1), QStringLiteral("brightness"));
    int rows = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines, such as one after the last row, are skipped rather than turned into rows.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u',');
        // Rows are named seed-brightness, so a failure names the seed and brightness that produced
        // it.
        QTest::addRow("%s-%s", qPrintable(fields.value(0)), qPrintable(fields.value(1)))
            << header << fields;
        ++rows;
    }
    // An emptied or truncated table must not pass silently.
    QVERIFY(rows >= 40);
}

void TestColorScheme::matchesReference()
{
    QFETCH(QStringList, header);
    QFETCH(QStringList, fields);
    // A line with too few or too many fields fails here, before any field is read by index.
    QCOMPARE(fields.size(), header.size());

    const auto seed = parseHex(fields[0]);
    QVERIFY(seed);
    const Brightness brightness = brightnessFrom(fields[1]);
    const AppColorScheme scheme = AppColorScheme::fromColor(*seed, brightness);
    QCOMPARE(scheme.brightness(), brightness);

    // Every role of the scheme must be accounted for by the table or the
    // exceptions, so a role added or dropped on either side shows up here.
    std::array<bool, AppColorScheme::roleCount> checked{};
    // Columns from index 2 on are roles. roleIndex gives nothing for a name the scheme does not
    // know, and QVERIFY2 then reports that name.
    for (qsizetype column = 2; column < header.size(); ++column) {
        const std::string name = header[column].toStdString();
        const auto index = AppColorScheme::roleIndex(name);
        QVERIFY2(index, name.c_str());
        const auto expected = parseHex(fields[column]);
        QVERIFY(expected);
        checked[*index] = true;

        // By default the scheme's value for the role must equal the table's value.
        Color wanted = expected;
        // For primary, the table's value must appear as surfaceTint, surfaceTint counts as
        // checked, and primary itself must equal the seed.
        if (name == kPrimary) {
            // The seed is shown as chosen; the generated primary becomes the tint.
            QCOMPARE(hex(scheme.surfaceTint()), hex(expected));
            checked[*AppColorScheme::roleIndex(kSurfaceTint)] = true;
            wanted = seed;
        } else if (name == kOutlineVariant || name == kScrim) {
            // These two roles must be unset in the scheme, so for them the table's value is only
            // checked for being readable hex.
            wanted = std::nullopt;
        }
        const Color actual = scheme.roleValues()[*index];
        QVERIFY2(actual == wanted,
                 qPrintable(QStringLiteral("%1: got %2, want %3")
                                .arg(header[column], hex(actual), hex(wanted))));
    }
    // Any role reached neither by a column nor by the primary case fails here under its own name.
    for (std::size_t i = 0; i < checked.size(); ++i)
        QVERIFY2(checked[i], AppColorScheme::roleNames[i].data());
}

void TestColorScheme::lightAndDarkShareTheSeed_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("default") << 0xff907955u;
    QTest::newRow("start-up") << 0xff0d4adbu;
    QTest::newRow("gold") << 0xffb99250u;
    QTest::newRow("very light seed") << 0xfff0f0e0u;
    QTest::newRow("translucent seed") << 0x80336699u;
}

void TestColorScheme::lightAndDarkShareTheSeed()
{
    // Both brightnesses must keep primary equal to the seed over all 32 bits, while the generated
    // roles differ between them.
    QFETCH(uint, seed);
    const auto light = AppColorScheme::fromColor(seed, Brightness::light);
    const auto dark = AppColorScheme::fromColor(seed, Brightness::dark);

    QCOMPARE(light.brightness(), Brightness::light);
    QCOMPARE(dark.brightness(), Brightness::dark);
    QCOMPARE(hex(light.primary()), hex(seed));
    QCOMPARE(hex(dark.primary()), hex(seed));
    QVERIFY(light != dark);
    QVERIFY(light.background() != dark.background());
    // Light backgrounds are near white, dark ones near black.
    QVERIFY(colorscience::Hct::fromInt(*light.background()).tone() > 90);
    // Tone is on the 0 to 100 lightness scale. The light background must be above 90 and the dark
    // one below 20.
    QVERIFY(colorscience::Hct::fromInt(*dark.background()).tone() < 20);
    // Each entry is a pointer to a member getter, called on both schemes through the .* operator.
    for (const auto &onColor : {&AppColorScheme::onPrimary, &AppColorScheme::onSecondary,
                                &AppColorScheme::onTertiary, &AppColorScheme::onBackground,
                                &AppColorScheme::onSurface}) {
        QVERIFY((light.*onColor)() != (dark.*onColor)());
    }
    // The tint is generated, and so differs between the two.
    QVERIFY(light.surfaceTint() != dark.surfaceTint());
    // outlineVariant and scrim stay unset in both brightnesses for every seed in the table.
    for (const auto *scheme : {&light, &dark}) {
        QVERIFY(!scheme->outlineVariant());
        QVERIFY(!scheme->scrim());
    }
}

void TestColorScheme::lowChromaSeedKeepsColourfulPalette_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("black") << 0xff000000u;
    QTest::newRow("white") << 0xffffffffu;
    QTest::newRow("mid grey") << 0xff808080u;
    QTest::newRow("warm near-grey") << 0xff847f7bu;
}

void TestColorScheme::lowChromaSeedKeepsColourfulPalette()
{
    QFETCH(uint, seed);
    // This precondition confirms each seed really is near-grey, so the palette check below
    // exercises the low-chroma case.
    QVERIFY(colorscience::Hct::fromInt(seed).chroma() < 5);
    // For these seeds the core palette's first tonal palette has chroma exactly 48, compared as a
    // double.
    QCOMPARE(colorscience::CorePalette::of(seed).a1.chroma(), 48.0);

    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const auto scheme = AppColorScheme::fromColor(seed, brightness);
        QCOMPARE(hex(scheme.primary()), hex(seed));
        // Tone 40 of a grey seed's hue cannot hold chroma 48 in sRGB; what the
        // gamut allows is still clearly coloured.
        const auto tint = colorscience::Hct::fromInt(*scheme.surfaceTint());
        // The generated tint must still have chroma above 30. On failure the message prints the
        // actual chroma.
        QVERIFY2(tint.chroma() > 30, qPrintable(QString::number(tint.chroma())));
    }
}

// Switching brightness re-seeds from the scheme's primary; the round trip
// light -> dark -> light must land on the first scheme.
void TestColorScheme::reseedingFromPrimaryIsStable()
{
    // Each seed goes to light, then to dark seeded from light's primary, then back to light seeded
    // from dark's primary. Since primary equals its seed, each step re-seeds with the same value
    // and must rebuild the same scheme.
    for (const uint32_t seed : {0xff907955u, 0xff808080u, 0xffff0000u, 0x00123456u}) {
        const auto light = AppColorScheme::fromColor(seed, Brightness::light);
        const auto dark = AppColorScheme::fromColor(*light.primary(), Brightness::dark);
        const auto back = AppColorScheme::fromColor(*dark.primary(), Brightness::light);
        QVERIFY2(back == light, qPrintable(hex(seed)));
        // Dark built from the light scheme's primary must also equal dark built directly from the
        // seed.
        QCOMPARE(dark, AppColorScheme::fromColor(seed, Brightness::dark));
    }
}

void TestColorScheme::toolPrintsSchemeAsJson_data()
{
    QTest::addColumn<QString>("seedText");
    QTest::addColumn<QString>("brightness");
    QTest::newRow("default light") << QStringLiteral("ff907955") << QStringLiteral("light");
    QTest::newRow("default dark") << QStringLiteral("ff907955") << QStringLiteral("dark");
    // Upper-case digits must be accepted by the tool as well.
    QTest::newRow("upper-case seed") << QStringLiteral("FF0D4ADB") << QStringLiteral("dark");
}

void TestColorScheme::toolPrintsSchemeAsJson()
{
    QFETCH(QString, seedText);
    QFETCH(QString, brightness);
    // The tool takes the seed text and the brightness as its two arguments.
    const SchemeRun run = runTool({seedText, brightness});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isObject());
    const QJsonObject json = document.object();

    // The expected scheme is built in-process from the same arguments. parseHex is dereferenced
    // directly because every row's seed text is valid.
    const auto expected = AppColorScheme::fromColor(*parseHex(seedText), brightnessFrom(brightness));
    qsizetype lastPosition = -1;
    int printed = 0;
    // roles() yields name and value pairs in the scheme's fixed order.
    for (const auto &[name, value] : expected.roles()) {
        const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
        // An unset role must be left out of the JSON, not printed as null or as an empty string.
        if (!value) {
            QVERIFY2(!json.contains(key), qPrintable(key));
            continue;
        }
        QCOMPARE(json.value(key).toString(), hex(value));
        // Roles appear in their fixed order (QJsonObject itself sorts keys).
        const qsizetype position = run.out.indexOf('"' + key.toLatin1() + "\":");
        QVERIFY2(position > lastPosition, qPrintable(key));
        lastPosition = position;
        ++printed;
    }
    // No keys beyond the printed roles, and the printed roles must number two fewer than
    // roleCount, the two unset ones.
    QCOMPARE(json.size(), printed);
    QCOMPARE(printed, int(AppColorScheme::roleCount) - 2);
}

void TestColorScheme::toolRejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row breaks the usage in one way: the argument count, the digit count, a 0x prefix, a
    // non-hex digit, or the brightness in the wrong case.
    QTest::newRow("none") << QStringList{};
    QTest::newRow("no brightness") << QStringList{QStringLiteral("ff907955")};
    QTest::newRow("too many") << QStringList{QStringLiteral("ff907955"), QStringLiteral("light"),
                                             QStringLiteral("x")};
    QTest::newRow("seven digits") << QStringList{QStringLiteral("f907955"), QStringLiteral("light")};
    QTest::newRow("prefix") << QStringList{QStringLiteral("0xff907955"), QStringLiteral("dark")};
    QTest::newRow("not hex") << QStringList{QStringLiteral("ff90795g"), QStringLiteral("dark")};
    QTest::newRow("bad brightness") << QStringList{QStringLiteral("ff907955"), QStringLiteral("Dark")};
}

void TestColorScheme::toolRejectsBadArguments()
{
    QFETCH(QStringList, arguments);
    const SchemeRun run = runTool(arguments);
    // Bad arguments give exit code 2, nothing on standard output, and the usage line on standard
    // error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains("usage: quorvel-scheme SEED light|dark"));
}

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
