/*
 * Runs one data table through Validation's default, email, password and password-confirmation
 * rules, and through the bare email pattern. Each result is compared with an expected message,
 * where an empty message means the value passes. rules_data builds the rows, using u and ws to
 * place exact UTF-16 code units in the text, and rules picks the Validation call named in each
 * row's rule column. patternIsBuiltOnce checks that emailReg hands out one shared, case-sensitive
 * expression.
 */
#include "core/utils/Validation.h"

#include <QTest>

// One table for the four form rules and the address pattern. Texts are built
// from UTF-16 code units so that unusual white space is exact and visible.
class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    // rules_data and rules form one data-driven test, so each row appears as its own named case in
    // QTest's output.
    void rules_data();
    void rules();
    void patternIsBuiltOnce();
};

namespace {

// u copies each char16_t value into the QString as one QChar, both being a single 16-bit unit.
// Lone surrogates and rare spaces therefore arrive exactly as written, with no encoding step in
// between.
QString u(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(std::data(units)), qsizetype(units.size()));
}

QString ws(char16_t space, const QString &around)
{
    return QString(QChar(space)) + around + QChar(space);
}

// These texts must match the messages Validation returns character for character, because rules
// compares them with QCOMPARE.
const QString required = QStringLiteral("This field is required");
const QString enterMail = QStringLiteral("enter mail");
const QString invalidMail = QStringLiteral("enter valid mail");
const QString length = QStringLiteral("password lenght");
const QString mismatch = QStringLiteral("password dosent match");

} // namespace

void TestValidation::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("password"); // the other field, for the confirmation rule
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");  // "" = passes

    // none is a null QString, used where the password column does not matter. In the "password
    // never typed" confirm row it models a field never filled, unlike the empty literal in the row
    // after it. Both must still give the length message.
    const QString none;
    // row turns the rule name into a QString and adds the values in column order: rule, password,
    // value, message.
    auto row = [](const char *name, const char *rule, const QString &password, const QString &value,
                  const QString &message) {
        QTest::newRow(name) << QString::fromLatin1(rule) << password << value << message;
    };

    // defaultValidation: anything typed passes, white space included.
    row("default: empty", "default", none, QString(), required);
    // Three spaces and a tab both pass, so only text with no characters at all fails the default
    // rule.
    row("default: three spaces", "default", none, QStringLiteral("   "), QString());
    row("default: tab", "default", none, QStringLiteral("\t"), QString());

    // emailValidation: trimmed first, then the whole text against the pattern.
    row("mail: empty", "email", none, QString(), enterMail);
    // Trimming comes before the empty check. Text of spaces only therefore gives "enter mail", not
    // "enter valid mail", and the next row shows that NBSP, ideographic space and BOM are trimmed
    // as well.
    row("mail: spaces only", "email", none, QStringLiteral("   "), enterMail);
    row("mail: no-break spaces only", "email", none, u({0xA0, 0x3000, 0xFEFF}), enterMail);
    row("mail: plain", "email", none, QStringLiteral("a.b@example.com"), QString());
    // Surrounding spaces and tabs are trimmed, and so are NBSP, ideographic space, BOM and line
    // separator in the rows that follow.
    row("mail: spaces around", "email", none, QStringLiteral("  member@example.org \t"), QString());
    row("mail: NBSP around", "email", none, ws(0xA0, QStringLiteral("m@example.org")), QString());
    row("mail: ideographic space around", "email", none, ws(0x3000, QStringLiteral("m@example.org")), QString());
    row("mail: BOM around", "email", none, ws(0xFEFF, QStringLiteral("m@example.org")), QString());
    row("mail: line separator around", "email", none, ws(0x2028, QStringLiteral("m@example.org")), QString());
    // Each of these rows breaks one rule of the pattern: exactly one @, a dot in the domain, a
    // last label of at least two letters, and no leading or doubled dot or comma in the local
    // part.
    row("mail: no @", "email", none, QStringLiteral("member.example.org"), invalidMail);
    row("mail: domain without dot", "email", none, QStringLiteral("m@localhost"), invalidMail);
    row("mail: one-letter last label", "email", none, QStringLiteral("m@example.c"), invalidMail);
    row("mail: two @", "email", none, QStringLiteral("a@b@example.com"), invalidMail);
    row("mail: leading dot", "email", none, QStringLiteral(".a@example.com"), invalidMail);
    row("mail: double dot", "email", none, QStringLiteral("a..b@example.com"), invalidMail);
    row("mail: comma in local", "email", none, QStringLiteral("a,b@example.com"), invalidMail);
    // A quoted local part passes even with a space or an @ inside the quotes.
    row("mail: quoted local", "email", none, QStringLiteral("\"john doe\"@example.com"), QString());
    row("mail: quoted local with @", "email", none, QStringLiteral("\"a@b\"@example.com"), QString());
    // A bracketed IPv4 domain passes when each part has at most three digits, so 1923 fails.
    row("mail: IPv4 literal", "email", none, QStringLiteral("m@[192.168.0.1]"), QString());
    row("mail: IPv4 literal, 4 digits", "email", none, QStringLiteral("m@[1923.168.0.1]"), invalidMail);
    row("mail: hyphen label", "email", none, QStringLiteral("m@my-host.example.io"), QString());
    row("mail: upper case", "email", none, QStringLiteral("M@EXAMPLE.COM"), QString());
    // The local part accepts letters beyond ASCII, including Arabic script and emoji. The domain
    // and its last label must be ASCII, and the last label must be letters, not digits.
    row("mail: non-ASCII local part", "email", none, QStringLiteral("jörg.müller@example.de"), QString());
    row("mail: Arabic local part", "email", none, QStringLiteral("محمد@example.com"), QString());
    row("mail: emoji local part", "email", none, QStringLiteral("😀@example.com"), QString());
    row("mail: non-ASCII domain", "email", none, QStringLiteral("m@exämple.com"), invalidMail);
    row("mail: non-ASCII top label", "email", none, QStringLiteral("m@example.ком"), invalidMail);
    row("mail: digits top label", "email", none, QStringLiteral("m@example.123"), invalidMail);
    // Inside the text, white space of any script is not allowed in a local part.
    row("mail: space inside", "email", none, QStringLiteral("a b@example.com"), invalidMail);
    row("mail: NBSP inside", "email", none, u({'a', 0xA0, 'b', '@', 'x', '.', 'i', 'o'}), invalidMail);
    row("mail: thin space inside", "email", none, u({'a', 0x2009, 'b', '@', 'x', '.', 'i', 'o'}), invalidMail);
    row("mail: BOM inside", "email", none, u({'a', 0xFEFF, 'b', '@', 'x', '.', 'i', 'o'}), invalidMail);
    // Not white space to the pattern: NEL, Mongolian vowel separator, zero-width space.
    row("mail: NEL inside", "email", none, u({'a', 0x85, 'b', '@', 'x', '.', 'i', 'o'}), QString());
    row("mail: MVS inside", "email", none, u({'a', 0x180E, 'b', '@', 'x', '.', 'i', 'o'}), QString());
    row("mail: ZWSP inside", "email", none, u({'a', 0x200B, 'b', '@', 'x', '.', 'i', 'o'}), QString());
    // A lone surrogate is an ordinary code unit, not a reason to give up.
    row("mail: lone surrogate", "email", none, u({0xD800, '@', 'x', '.', 'i', 'o'}), QString());
    // Quoted text may hold anything but a line break; the end is the true end.
    row("mail: quoted with newline", "email", none, QStringLiteral("\"a\nb\"@example.com"), invalidMail);
    row("mail: quoted with CR", "email", none, QStringLiteral("\"a\rb\"@example.com"), invalidMail);
    row("mail: quoted with LS", "email", none, u({'"', 'a', 0x2028, 'b', '"', '@', 'x', '.', 'i', 'o'}), invalidMail);
    // The pattern alone (no trimming): "$" means the very end, not before a final newline.
    row("pattern: trailing newline", "pattern", none, QStringLiteral("m@example.com\n"), invalidMail);
    // A leading space fails here because the pattern is applied without trimming. The "mail:
    // spaces around" row passes only because emailValidation trims first.
    row("pattern: leading space", "pattern", none, QStringLiteral(" m@example.com"), invalidMail);
    row("pattern: exact", "pattern", none, QStringLiteral("m@example.com"), QString());

    // passwordValidation: UTF-16 code units, nothing trimmed.
    row("password: empty", "password", none, QString(), length);
    row("password: 5", "password", none, QStringLiteral("abcde"), length);
    row("password: 6", "password", none, QStringLiteral("abcdef"), QString());
    row("password: 6 spaces", "password", none, QStringLiteral("      "), QString());
    row("password: 3 emoji = 6 units", "password", none, QStringLiteral("😀😀😀"), QString());
    row("password: 2 emoji + 1 = 5 units", "password", none, QStringLiteral("😀😀a"), length);
    row("password: 5 letters with combining mark", "password", none, QStringLiteral("abcde\u0301"), QString());

    // confirmPasswordValidation: the other field's length first, then equality.
    row("confirm: password never typed", "confirm", none, QStringLiteral("abcdef"), length);
    row("confirm: password empty", "confirm", QStringLiteral(""), QString(), length);
    row("confirm: short password, equal", "confirm", QStringLiteral("abcde"), QStringLiteral("abcde"), length);
    row("confirm: long password, different", "confirm", QStringLiteral("abcdef"), QStringLiteral("abcdeg"), mismatch);
    row("confirm: long password, empty", "confirm", QStringLiteral("abcdef"), QString(), mismatch);
    row("confirm: untrimmed difference", "confirm", QStringLiteral("abcdef"), QStringLiteral("abcdef "), mismatch);
    row("confirm: equal", "confirm", QStringLiteral("abcdef"), QStringLiteral("abcdef"), QString());
    row("confirm: emoji password, equal", "confirm", QStringLiteral("😀😀😀"), QStringLiteral("😀😀😀"), QString());
}

void TestValidation::rules()
{
    QFETCH(QString, rule);
    QFETCH(QString, password);
    QFETCH(QString, value);
    QFETCH(QString, message);

    QString got;
    // Any rule name not listed falls through to the confirm rule. "pattern" rows call matchesEmail
    // directly and map false to invalidMail, so one expected-message column serves every rule.
    if (rule == QLatin1String("default"))
        got = Validation::defaultValidation(value);
    else if (rule == QLatin1String("email"))
        got = Validation::emailValidation(value);
    else if (rule == QLatin1String("pattern"))
        got = Validation::matchesEmail(value) ? QString() : invalidMail;
    else if (rule == QLatin1String("password"))
        got = Validation::passwordValidation(value);
    else
        got = Validation::confirmPasswordValidation(password, value);
    QCOMPARE(got, message);
}

void TestValidation::patternIsBuiltOnce()
{
    const QRegularExpression *first = &Validation::emailReg();
    QVERIFY(first->isValid());
    QCOMPARE(&Validation::emailReg(), first);
    QVERIFY(!(first->patternOptions() & QRegularExpression::CaseInsensitiveOption));
}

QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
