// Account repository and state holder against the real stand-in service.
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/Session.h"
#include "data/sources/local/CacheHelper.h"
#include "domain/repository/AuthRepository.h"
#include "domain/session/CurrentUser.h"
#include "presentation/feedback/FeedbackReporter.h"
#include "presentation/screens/auth/cubit/AuthCubit.h"
#include "support/Fixtures.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lists the names of the multipart parts the service logged for a request, in the order they were
// sent. Comparing against a list therefore checks order as well as presence.
QStringList partNames(const QJsonObject &request)
{
    QStringList names;
    for (const QJsonValue &part : request.value("parts").toArray())
        names << part.toObject().value("name").toString();
    return names;
}

// Returns the first logged part with that name, or an empty object when there is none.
QJsonObject partNamed(const QJsonObject &request, const QString &name)
{
    for (const QJsonValue &part : request.value("parts").toArray()) {
        if (part.toObject().value("name").toString() == name)
            return part.toObject();
    }
    return {};
}

} // namespace

// Every slot drives the same AuthCubit singleton, Session, Navigator and service process. init()
// resets the service's faults, its request log and the route stack, but not the session token or
// the cache. The logout slots at the end therefore work on the session left by earlier logins.
class TestAccounts : public QObject
{
    Q_OBJECT

    StandinProcess m_service;
    // Holds the generated picture files used for registration. QTemporaryDir removes the directory
    // along with the test object.
    QTemporaryDir m_pictures;
    AuthCubit *m_cubit = AuthCubit::instance();

    // Returns the latest logged request for a path under /api/v1/, or an empty object when none
    // was made.
    QJsonObject lastRequest(const QString &path)
    {
        const QJsonArray all = m_service.requests(QStringLiteral("/api/v1/") + path);
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }

    QString picture(const QString &name) { return Fixtures::picture(m_pictures, name); }

    // Clears the form, then fills every field. The name keeps its surrounding spaces so
    // registrationRefusedThenCorrected can check it is sent untrimmed. Both pictures are files in
    // m_pictures.
    void fillRegistration(const QString &email)
    {
        RegistrationForm *form = m_cubit->registration();
        form->clear();
        form->setName("  Mona Adel ");
        form->setEmail(email);
        form->setPhone("01000000001");
        form->setPassword("secret-pass");
        form->setPasswordConfirmation("secret-pass");
        form->setIdentificationCard(picture("id.png"));
        form->setMoneyReceipt(picture("receipt.png"));
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        // Cache setup is awaited to completion before any slot reads CacheHelper::loadData.
        QCoro::waitFor(CacheHelper::init());
    }

    // Each slot starts with no armed faults, an empty request log and "auth" as the only route.
    void init()
    {
        m_service.clearFaults();
        m_service.clearRequests();
        Navigator::instance()->pushNamedAndRemoveAll("auth");
    }

    void loginSendsExactBodyAndSignsIn()
    {
        // The email is padded with spaces, and the body check below shows it is trimmed before
        // sending.
        m_cubit->login("  demo@example.com  ", "demo12345");
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::LoginSuccessState));

        const QJsonObject request = lastRequest("auth/login");
        const QJsonObject body = QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object();
        // keys() returns names sorted, so this checks the set of body fields, not the order they
        // were sent in.
        QCOMPARE(body.keys(), QStringList({"email", "mobile_token", "password"}));
        QCOMPARE(body.value("email").toString(), QStringLiteral("demo@example.com"));
        // mobile_token is sent as JSON null, not as an empty string.
        QVERIFY(body.value("mobile_token").isNull());
        // Passes with either no Authorization header at all or a Bearer one.
        QVERIFY(!request.value("headers").toObject().contains("Authorization")
                || request.value("headers").toObject().value("Authorization").toString().startsWith("Bearer"));

        const QString token = Session::instance()->sessionToken();
        QVERIFY(!token.isEmpty());
        QCOMPARE(CurrentUser::get()->email, std::optional<QString>("demo@example.com"));
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"home_layout"}));
        // The token reaches the cache possibly after the state change, which is why this compare
        // retries.
        QTRY_COMPARE(CacheHelper::loadData(), std::optional<QString>(token));

        // A user-data request made with the new token returns a user that has an id.
        const auto user = QCoro::waitFor(AuthRepository::getUserData());
        QVERIFY(user);
        QCOMPARE(user->id.has_value(), true);
    }

    void passwordIsSentExactlyAsTyped()
    {
        // The password's leading space must reach the service unchanged. The service refuses it,
        // so the state is LoginErrorState, the route stays "auth" and the snack shows failure.
        m_cubit->login("demo@example.com", " demo12345");
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::LoginErrorState));
        QCOMPARE(QJsonDocument::fromJson(lastRequest("auth/login").value("body").toString().toUtf8())
                     .object().value("password").toString(),
                 QStringLiteral(" demo12345"));
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::failed);
    }

    void replyOfAnotherShapeIsAnErrorAndStoresNothing_data()
    {
        // Each body is a 200 reply typed as JSON whose shape differs from a login reply: a field
        // of the wrong type, an array, markup, or text where a flag belongs.
        QTest::addColumn<QString>("body");
        QTest::newRow("id as number") << R"({"id": 7, "token": "abc"})";
        QTest::newRow("array body") << R"([{"token": "abc"}])";
        QTest::newRow("not json") << "<html>oops</html>";
        QTest::newRow("admin flag as text") << R"({"token": "abc", "is_admin": "no"})";
    }

    void replyOfAnotherShapeIsAnErrorAndStoresNothing()
    {
        QFETCH(QString, body);
        // The token is emptied first so the comparison below proves this login stored nothing.
        Session::instance()->setSessionToken(QString());
        m_service.addFault({{"path", "/api/v1/auth/login"}, {"action", "reply"}, {"status", 200},
                            {"body", body}, {"content_type", "application/json"}});
        // The wait is on the emission count rather than the state because a previous row may
        // already have left the state at LoginErrorState. A state check alone could then pass
        // before this reply arrives.
        const quint64 before = m_cubit->emissions();
        m_cubit->login("demo@example.com", "demo12345");
        QTRY_VERIFY(m_cubit->emissions() > before);
        QCOMPARE(m_cubit->state(), int(AuthCubit::LoginErrorState));
        QCOMPARE(Session::instance()->sessionToken(), QString());
        // A reply of another shape shows the reporter's fixed unexpected-reply text rather than
        // any text from the body.
        QCOMPARE(Alerts::instance()->lastSnackMessage(), FeedbackReporter::unexpectedReplyText());
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
    }

    // What screens bind to besides the state: busy while a request runs, and
    // the text the member was shown after a failure until the next success.
    void busyAndErrorTextFollowTheRequest()
    {
        // A 422 reply whose message becomes the cubit's error text.
        m_service.addFault({{"path", "/api/v1/auth/login"}, {"action", "reply"}, {"status", 422},
                            {"body", R"({"message": "These credentials do not match."})"},
                            {"content_type", "application/json"}});
        QSignalSpy busy(m_cubit, &AuthCubit::busyChanged);
        m_cubit->login("demo@example.com", "demo12345");
        // login sets busy synchronously, before any reply arrives.
        QVERIFY(m_cubit->busy());
        QTRY_COMPARE(m_cubit->state(), AuthCubit::LoginErrorState);
        QTRY_VERIFY(!m_cubit->busy());
        // Exactly two changes are expected: busy on at the call and off after the reply.
        QCOMPARE(busy.count(), 2);
        QCOMPARE(m_cubit->errorText(), QStringLiteral("These credentials do not match."));
        QCOMPARE(Alerts::instance()->lastSnackMessage(), m_cubit->errorText());

        m_service.clearFaults();
        m_cubit->login("demo@example.com", "demo12345");
        QTRY_COMPARE(m_cubit->state(), AuthCubit::LoginSuccessState);
        // A successful login clears the error text left by the failure.
        QCOMPARE(m_cubit->errorText(), QString());
        QTRY_VERIFY(!m_cubit->busy());
    }

    void loginWithoutTokenKeepsAnEmptyToken()
    {
        // A 200 reply with no token still signs in and navigates home. It leaves the token empty
        // and no profile on the current user.
        m_service.addFault({{"path", "/api/v1/auth/login"}, {"action", "reply"}, {"status", 200},
                            {"body", R"({"id": "9", "name": "No Token"})"}, {"content_type", "application/json"}});
        m_cubit->login("demo@example.com", "demo12345");
        QTRY_COMPARE(Navigator::instance()->routeNames(), QStringList({"home_layout"}));
        QCOMPARE(Session::instance()->sessionToken(), QString());
        QVERIFY(!CurrentUser::get()->profile.has_value());
    }

    void registrationRefusedThenCorrected()
    {
        const QString email = QStringLiteral("mona@example.com");
        fillRegistration(email);
        Navigator::instance()->pushNamed("otp");
        // sendOtp sends the email taken from the registration form.
        m_cubit->sendOtp();
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::SendOtpSuccessState));
        QCOMPARE(QJsonDocument::fromJson(lastRequest("auth/send-otp").value("body").toString().toUtf8())
                     .object().value("email").toString(), email);
        // The code the service issued for that email, six characters long.
        const QString code = m_service.latestCode(email);
        QCOMPARE(code.size(), 6);

        // Picks a code that differs from the real one: "111111" when the real code is "000000",
        // otherwise "000000".
        m_cubit->registration()->setCode(code == "000000" ? "111111" : "000000");
        m_cubit->registerAccount();
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::RegisterErrorState));
        // A refused registration stays on "otp" and keeps the whole form, including the receipt
        // picture, so the code can be corrected and sent again.
        QCOMPARE(Navigator::instance()->currentRoute(), QStringLiteral("otp"));
        QCOMPARE(m_cubit->registration()->name(), QStringLiteral("  Mona Adel "));
        QVERIFY(!m_cubit->registration()->moneyReceipt().isEmpty());

        const QJsonObject refused = lastRequest("auth/register");
        // Nine parts in this order, with the text fields first and the two pictures last.
        QCOMPARE(partNames(refused), QStringList({"name", "email", "password", "password_confirmation", "mobile_token",
                                                  "phone", "code", "money_receipt", "identification_card"}));
        // mobile_token is sent as an empty value.
        QCOMPARE(partNamed(refused, "mobile_token").value("value").toString(), QString());
        QCOMPARE(partNamed(refused, "name").value("value").toString(), QStringLiteral("  Mona Adel "));
        // A picture part's filename is the base name of its path.
        QCOMPARE(partNamed(refused, "identification_card").value("filename").toString(), QStringLiteral("id.png"));

        // With the right code, registration succeeds. The route stack goes back to "auth" only,
        // the form is emptied and the request's identification card is cleared.
        m_cubit->registration()->setCode(code);
        m_cubit->registerAccount();
        QTRY_COMPARE(m_cubit->state(), AuthCubit::RegisterSuccessState);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
        QVERIFY(!Alerts::instance()->lastSnackMessage().isEmpty());
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
        QCOMPARE(m_cubit->registration()->email(), QString());
        QVERIFY(!m_cubit->registerRequest().identificationCard.has_value());
    }

    void registrationWithoutPicturesSendsSevenEntries()
    {
        m_cubit->registration()->clear();
        // setProperty returns true only for a declared property, so these checks also prove the
        // form exposes each field under that name.
        for (const char *field : {"name", "email", "password", "passwordConfirmation", "phone", "code"})
            QVERIFY(m_cubit->registration()->setProperty(field, QStringLiteral("x")));
        // A mobile token left on the request object is still sent empty.
        m_cubit->registerRequest().mobileToken = QStringLiteral("left over");
        m_cubit->registerAccount();
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::RegisterErrorState));
        const QJsonObject request = lastRequest("auth/register");
        // Seven parts: the nine of a full registration minus the two pictures, which are left out
        // when unset.
        QCOMPARE(partNames(request).size(), 7);
        QCOMPARE(partNamed(request, "mobile_token").value("value").toString(), QString());
    }

    void fileNameIsTheTextAfterTheLastSlash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // Only "/" counts as a separator, so a backslash path comes back whole and a bare name
        // comes back unchanged.
        QTest::newRow("slash path") << "/home/member/Pictures/id.png" << "id.png";
        QTest::newRow("backslash path") << "C:\\Users\\member\\id.png" << "C:\\Users\\member\\id.png";
        QTest::newRow("bare name") << "id.png" << "id.png";
    }

    void fileNameIsTheTextAfterTheLastSlash()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(RegisterRequest::fileNameOf(path), name);
    }

    void sendOtpWithoutCodeIsAnError()
    {
        // A 200 send-otp reply whose data holds no code is still an error.
        m_service.addFault({{"path", "/api/v1/auth/send-otp"}, {"action", "reply"}, {"status", 200},
                            {"body", R"({"data": {}})"}, {"content_type", "application/json"}});
        m_cubit->sendOtp();
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::SendOtpErrorState));
    }

    void passwordChangeSendsFieldsInRepositoryOrder()
    {
        // Signs in first so the change-password request is made while signed in.
        m_cubit->login("demo@example.com", "demo12345");
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::LoginSuccessState));

        // (confirmation, old, new): three different texts, so a swap of any two shows.
        m_cubit->changePassword("typed-confirmation", "wrong-old", "typed-new");
        // changePassword sets the loading state synchronously, before any reply arrives.
        QCOMPARE(m_cubit->state(), AuthCubit::ChangePasswordLoadingState);
        QTRY_COMPARE(m_cubit->state(), AuthCubit::ChangePasswordErrorState);
        const QJsonObject body = QJsonDocument::fromJson(lastRequest("auth/password").value("body").toString().toUtf8()).object();
        QCOMPARE(body.value("old_password").toString(), QStringLiteral("wrong-old"));
        QCOMPARE(body.value("password").toString(), QStringLiteral("typed-new"));
        QCOMPARE(body.value("password_confirmation").toString(), QStringLiteral("typed-confirmation"));
        // In the raw body, old_password must come before password_confirmation.
        QVERIFY(lastRequest("auth/password").value("body").toString().indexOf("old_password")
                < lastRequest("auth/password").value("body").toString().indexOf("password_confirmation"));

        // All three arguments equal the account's password, so the service accepts the change.
        m_cubit->changePassword("demo12345", "demo12345", "demo12345");
        QTRY_COMPARE(m_cubit->state(), AuthCubit::ChangePasswordSuccessState);
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
    }

    void profileUpdateKeepsCurrentUser()
    {
        // The current user is captured before the update and compared after it. A successful
        // update must leave it unchanged.
        const auto before = CurrentUser::get();
        m_cubit->updateUserData("demo@example.com", "Demo Renamed", "0123");
        QTRY_COMPARE(m_cubit->state(), int(AuthCubit::UpdateUserDataSuccessState));
        const QString raw = lastRequest("auth/profile").value("body").toString();
        // In the raw body, email must precede name, which must precede phone.
        QVERIFY(raw.indexOf("\"email\"") < raw.indexOf("\"name\"") && raw.indexOf("\"name\"") < raw.indexOf("\"phone\""));
        QCOMPARE(CurrentUser::get(), before);
    }

    // Registration, password change and profile update read nothing of an
    // accepted reply: a body that is not JSON (or none) is still an acceptance.
    void acceptedReplyWithoutJsonIsAccepted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("profile, empty") << "/api/v1/auth/profile" << "";
        QTest::newRow("password, plain text") << "/api/v1/auth/password" << "OK";
        QTest::newRow("register, empty") << "/api/v1/auth/register" << "";
    }

    void acceptedReplyWithoutJsonIsAccepted()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        // The armed reply is a 200 with an empty or plain-text body for the row's path.
        m_service.addFault({{"path", path}, {"action", "reply"}, {"status", 200}, {"body", body},
                            {"content_type", "text/plain"}});
        // The end of the path picks which request to make.
        if (path.endsWith("profile")) {
            m_cubit->updateUserData("demo@example.com", "Demo", "0123");
            QTRY_COMPARE(m_cubit->state(), AuthCubit::UpdateUserDataSuccessState);
        } else if (path.endsWith("password")) {
            m_cubit->changePassword("demo12345", "demo12345", "demo12345");
            QTRY_COMPARE(m_cubit->state(), AuthCubit::ChangePasswordSuccessState);
        } else {
            const QString picture = m_pictures.filePath("accepted.png");
            // One 8 by 8 grey image serves as both pictures.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QVERIFY(image.save(picture));
            // Sets every form field, including both picture paths, through properties, each of
            // which must exist.
            for (const auto &[key, value] : QList<std::pair<QString, QString>>{
                     {"name", "Plain"}, {"email", "plain@example.com"}, {"phone", "0100"}, {"password", "plain-pass"},
                     {"passwordConfirmation", "plain-pass"}, {"code", "000000"}, {"identificationCard", picture},
                     {"moneyReceipt", picture}})
                QVERIFY(m_cubit->registration()->setProperty(qPrintable(key), value));
            m_cubit->registerAccount();
            QTRY_COMPARE(m_cubit->state(), AuthCubit::RegisterSuccessState);
        }
        // All three requests must end with a success snack.
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::success);
    }

    void failedLogoutKeepsTheSession()
    {
        const QString token = Session::instance()->sessionToken();
        // A 500 on logout makes doLogout return false and leaves the token unchanged in both
        // Session and the cache.
        m_service.addFault({{"path", "/api/v1/auth/logout"}, {"action", "reply"}, {"status", 500},
                            {"body", R"({"message": "try later"})"}, {"content_type", "application/json"}});
        QVERIFY(!QCoro::waitFor(m_cubit->doLogout()));
        QCOMPARE(Session::instance()->sessionToken(), token);
        QCOMPARE(CacheHelper::loadData(), std::optional<QString>(token));
    }

    void logoutSendsNoBodyAndSignsOut()
    {
        // A successful logout sends an empty body, clears the token and leaves "auth" as the only
        // route.
        QVERIFY(QCoro::waitFor(m_cubit->doLogout()));
        QCOMPARE(lastRequest("auth/logout").value("body").toString(), QString());
        QCOMPARE(Session::instance()->sessionToken(), QString());
        QCOMPARE(Navigator::instance()->routeNames(), QStringList({"auth"}));
    }
};

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
