// Catalogue records, the catalogue repository and its state holder against
// the real stand-in service; the order form's rules; safe rich text and the
// opening of documents.
#include "app/AppStartup.h"
#include "core/routes/Navigator.h"
#include "core/utils/Alerts.h"
#include "core/utils/SafeHtml.h"
#include "core/utils/Session.h"
#include "core/utils/Utils.h"
#include "core/utils/Validation.h"
#include "data/sources/api/ApiEncoding.h"
#include "data/sources/api/ApiService.h"
#include "domain/models/ListScannersModel.h"
#include "domain/repository/ScannersProductsRepo.h"
#include "presentation/screens/scanners/cubit/ScannersCubit.h"
#include "support/Fixtures.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// Takes the addresses that would go to the system's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses received, in the order they were opened.
    QList<QUrl> opened;
public slots:
    // Registered with QDesktopServices::setUrlHandler by the slot name "open", so its name and
    // signature must stay as they are.
    void open(const QUrl &url) { opened.append(url); }
};

class TestCatalogue : public QObject
{
    Q_OBJECT

    StandinProcess m_service;

    // Adds the /api/v1/ prefix: requests("scanners/12") asks for the log of "/api/v1/scanners/12".
    QJsonArray requests(const QString &path) { return m_service.requests(QStringLiteral("/api/v1/") + path); }

    bool armReply(const QString &path, int status, const QByteArray &body) { return m_service.armReply(path, status, body); }

    // Text that is not JSON gives a null document and so an empty object.
    static QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

private slots:
    // The order matters: prepare the environment, start the service, point the client at it, then
    // sign in with the demo account. Every later request carries that token, as
    // repositoryPathsQueriesAndBodies checks.
    void initTestCase()
    {
        TestEnvironment::init();
        QVERIFY(m_service.start());
        TestEnvironment::useService(m_service);
        Session::instance()->setSessionToken(m_service.signIn("demo@example.com", "demo12345"));
        QVERIFY(!Session::instance()->sessionToken().isEmpty());
    }

    void init()
    {
        m_service.clearFaults();
        m_service.clearRequests();
        // Clears navigation left over from the previous test function.
        Navigator::instance()->reset();
    }

    void itemReaders_data()
    {
        // 0 selects fromJsonIndex, 1 fromJsonProductIndex, 2 fromJsonShow.
        QTest::addColumn<int>("reader"); // 0 scanner list, 1 product list, 2 details
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("price"); // "<absent>" when absent
        QTest::addColumn<int>("isSold");    // -1 absent, 0 false, 1 true
        QTest::addColumn<int>("pictures");  // -1: media absent

        const QString absent = "<absent>";
        // One complete record read by all three readers. Each reader takes a different subset: the
        // scanner list skips is_sold, media and pdf_file, the product list adds is_sold, and
        // details read all of it.
        const QByteArray full = R"({"id":7,"name":"A","is_sold":true,"price":1500,"cover_image":"c",
                                    "short_description":"<b>d</b>","pdf_file":"p","media":[{"url":"a"},{"url":"b"}]})";
        QTest::newRow("scanner list reads no is_sold, media, pdf") << 0 << full << true << "1500" << -1 << -1;
        QTest::newRow("product list reads is_sold") << 1 << full << true << "1500" << 1 << -1;
        QTest::newRow("details read everything") << 2 << full << true << "1500" << 1 << 2;
        // A price given as text is kept verbatim. A number is turned into its shortest text: 1500
        // becomes "1500", 12.5 becomes "12.5".
        QTest::newRow("price as string unchanged") << 0 << QByteArray(R"({"price":"1,500.00 EGP"})") << true
                                                   << "1,500.00 EGP" << -1 << -1;
        QTest::newRow("price with a fraction") << 0 << QByteArray(R"({"price":12.5})") << true << "12.5" << -1 << -1;
        // A null price and a missing one both give no price.
        QTest::newRow("price null") << 0 << QByteArray(R"({"price":null})") << true << absent << -1 << -1;
        QTest::newRow("price missing") << 0 << QByteArray(R"({})") << true << absent << -1 << -1;
        // Details without media, or with media null, give an empty picture list, not an absent
        // one.
        QTest::newRow("details without media: empty list") << 2 << QByteArray(R"({"id":1})") << true << absent << -1 << 0;
        QTest::newRow("details, media null") << 2 << QByteArray(R"({"media":null})") << true << absent << -1 << 0;
        // A picture's id may be text or null, but an id or a name given as a number rejects the
        // whole record.
        QTest::newRow("picture id as text or null") << 2 << QByteArray(R"({"media":[{"id":"1","url":"a"},{"id":null,"url":"b"}]})")
                                                    << true << absent << -1 << 2;
        QTest::newRow("picture id as number") << 2 << QByteArray(R"({"media":[{"id":1,"url":"a"}]})") << false << absent << -1 << -1;
        QTest::newRow("picture name as number") << 2 << QByteArray(R"({"media":[{"name":2,"url":"a"}]})") << false << absent << -1 << -1;
        QTest::newRow("picture not an object") << 2 << QByteArray(R"({"media":["a"]})") << false << absent << -1 << -1;
        QTest::newRow("media not an array") << 2 << QByteArray(R"({"media":{}})") << false << absent << -1 << -1;
        // A wrong type in a field the reader uses rejects the record. The same wrong field is
        // ignored by a reader that does not use it, as the last row shows with is_sold.
        QTest::newRow("id as text") << 0 << QByteArray(R"({"id":"7"})") << false << absent << -1 << -1;
        QTest::newRow("name as number") << 1 << QByteArray(R"({"name":5})") << false << absent << -1 << -1;
        QTest::newRow("is_sold as text") << 1 << QByteArray(R"({"is_sold":"yes"})") << false << absent << -1 << -1;
        QTest::newRow("scanner list ignores a bad is_sold") << 0 << QByteArray(R"({"is_sold":"yes"})") << true << absent << -1 << -1;
    }

    void itemReaders()
    {
        QFETCH(int, reader);
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(QString, price);
        QFETCH(int, isSold);
        QFETCH(int, pictures);

        const QJsonObject input = object(json);
        const std::optional<ScannerModel> item = reader == 0   ? ScannerModel::fromJsonIndex(input)
                                                 : reader == 1 ? ScannerModel::fromJsonProductIndex(input)
                                                               : ScannerModel::fromJsonShow(input);
        QCOMPARE(item.has_value(), readable);
        if (!item)
            return;
        // An absent price is compared as the "<absent>" marker used in the data rows.
        QCOMPARE(item->price.value_or("<absent>"), price);
        QCOMPARE(item->isSold ? int(*item->isSold) : -1, isSold);
        QCOMPARE(item->media ? int(item->media->size()) : -1, pictures);
        // pdfFile exists only after the details reader, and only when the input has the key.
        QCOMPARE(item->pdfFile.has_value(), reader == 2 && input.contains("pdf_file"));
        if (pictures == 2)
            QCOMPARE(item->pictures(), (QStringList{"a", "b"}));
    }

    void listPages_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("items"); // -1: absent
        QTest::addColumn<int>("lastPage"); // -1: absent

        QTest::newRow("two items, last page 3") << QByteArray(R"({"data":[{"id":1},{"id":2}],"meta":{"last_page":3}})") << true << 2 << 3;
        QTest::newRow("no data") << QByteArray(R"({"meta":{"last_page":1}})") << true << -1 << 1;
        QTest::newRow("no meta") << QByteArray(R"({"data":[]})") << true << 0 << -1;
        QTest::newRow("meta without last_page") << QByteArray(R"({"data":[],"meta":{}})") << true << 0 << -1;
        // A null last_page counts as absent, while "3" as text rejects the page.
        QTest::newRow("last_page null") << QByteArray(R"({"meta":{"last_page":null}})") << true << -1 << -1;
        QTest::newRow("last_page as text") << QByteArray(R"({"meta":{"last_page":"3"}})") << false << -1 << -1;
        QTest::newRow("meta not an object") << QByteArray(R"({"meta":3})") << false << -1 << -1;
        QTest::newRow("data not an array") << QByteArray(R"({"data":{}})") << false << -1 << -1;
        QTest::newRow("element not an object") << QByteArray(R"({"data":[1]})") << false << -1 << -1;
        // One unreadable element rejects the whole page rather than being skipped.
        QTest::newRow("one bad element fails the page") << QByteArray(R"({"data":[{"id":1},{"id":"x"}]})") << false << -1 << -1;
    }

    void listPages()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(int, items);
        QFETCH(int, lastPage);
        const auto page = ListScannersModel::fromJson(object(json));
        QCOMPARE(page.has_value(), readable);
        if (!page)
            return;
        QCOMPARE(page->items ? int(page->items->size()) : -1, items);
        QCOMPARE(page->lastPage ? int(*page->lastPage) : -1, lastPage);
        // The product reader takes the same page shape and fills is_sold.
        const auto products = ListScannersModel::fromJsonProduct(object(R"({"data":[{"is_sold":false}]})"));
        QCOMPARE(products->items->first().isSold, std::optional(false));
    }

    void orderBodyHasItsThreeKeysInOrder()
    {
        const OrderModel order{" ", "a@b.c d", "+20 10"};
        // Field text goes unchanged, with no trimming. The expected bytes put name before email,
        // which is not the alphabetical order in which a QJsonObject holds its keys.
        QCOMPARE(ApiEncoding::jsonObject(order.toJson()), QByteArray(R"({"name":" ","email":"a@b.c d","phone":"+20 10"})"));
    }

    // lastPageIs builds a rule from the reply's last page. The rule is called with a page key and
    // that page's items and returns whether the list ends there.
    void endOfListByLastPage_data()
    {
        QTest::addColumn<int>("lastPage"); // -1: absent
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("isLast");

        // With a last page, only a key equal to it ends the list. Key 4 past last page 3 does not,
        // and neither does a short page.
        QTest::newRow("last page 1, key 1") << 1 << 1 << 10 << true;
        QTest::newRow("empty first page, last page 1") << 1 << 1 << 0 << true;
        QTest::newRow("last page 3, key 1") << 3 << 1 << 10 << false;
        QTest::newRow("last page 3, key 3") << 3 << 3 << 2 << true;
        QTest::newRow("a short page is not the end") << 3 << 2 << 1 << false;
        QTest::newRow("key past last page") << 3 << 4 << 5 << false;
        // Without a last page, only an empty page ends the list.
        QTest::newRow("no last page") << -1 << 5 << 10 << false;
        QTest::newRow("no last page, empty page ends") << -1 << 6 << 0 << true;
    }

    void endOfListByLastPage()
    {
        QFETCH(int, lastPage);
        QFETCH(int, key);
        QFETCH(int, items);
        QFETCH(bool, isLast);
        const auto rule = PagingController::lastPageIs(lastPage < 0 ? std::nullopt : std::optional<qint64>(lastPage));
        // A list of items copies of one value: the rule only looks at the count.
        QCOMPARE(rule(key, QVariantList(items, QVariant(1))), isLast);
    }

    void orderFormRules_data()
    {
        QTest::addColumn<int>("field"); // 0 name, 1 email, 2 phone
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("name empty") << 0 << "" << "Please enter your name";
        // A name of spaces passes: the name is not trimmed before the check.
        QTest::newRow("name of spaces") << 0 << "   " << "";
        QTest::newRow("email empty") << 1 << "" << "Please enter your email";
        // An email needs an @ that is not first and a dot somewhere after it. What follows a valid
        // start is not checked, such as a second @ or a space.
        QTest::newRow("email a@b.c") << 1 << "a@b.c" << "";
        QTest::newRow("email without a dot after @") << 1 << "a@bc" << "Please enter a valid email address";
        QTest::newRow("email with a second @ after the dot") << 1 << "a@b.c@d" << "";
        QTest::newRow("email, space and more after a valid start") << 1 << "a@b.c more" << "";
        QTest::newRow("email without @") << 1 << "ab.c" << "Please enter a valid email address";
        QTest::newRow("email starting with @") << 1 << "@b.c" << "Please enter a valid email address";
        QTest::newRow("phone empty") << 2 << "" << "Please enter your phone number";
        // A phone is 10 to 15 ASCII digits and nothing else. A plus sign, a space, a trailing line
        // break or non-ASCII digits are all refused.
        QTest::newRow("phone 9 digits") << 2 << "012345678" << "Please enter a valid phone number";
        QTest::newRow("phone 10 digits") << 2 << "0123456789" << "";
        QTest::newRow("phone 15 digits") << 2 << "012345678901234" << "";
        QTest::newRow("phone 16 digits") << 2 << "0123456789012345" << "Please enter a valid phone number";
        QTest::newRow("phone with +") << 2 << "+201000000000" << "Please enter a valid phone number";
        QTest::newRow("phone with a space") << 2 << "0100 0000000" << "Please enter a valid phone number";
        QTest::newRow("phone with a final line break") << 2 << "0123456789\n" << "Please enter a valid phone number";
        QTest::newRow("phone in Arabic-Indic digits") << 2 << QString::fromUtf8("٠١٢٣٤٥٦٧٨٩") << "Please enter a valid phone number";
    }

    void orderFormRules()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // An empty message means the text is accepted. Each empty field has its own message,
        // separate from the invalid one.
        const QString got = field == 0   ? Validation::orderNameValidation(text)
                            : field == 1 ? Validation::orderEmailValidation(text)
                                         : Validation::orderPhoneValidation(text);
        QCOMPARE(got, message);
    }

    void richTextLoadsNothing_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("clean");

        QTest::newRow("plain markup stays") << "<p><b>A</b> &ndash; <a href=\"https://x.example/\">x</a></p>"
                                            << "<p><b>A</b> &ndash; <a href=\"https://x.example/\">x</a></p>";
        // Anything that loads or runs goes: images, scripts, stylesheet links, background
        // attributes and event handlers. Plain markup, links and entities stay as written.
        QTest::newRow("remote picture") << "a<img src=\"https://evil.example/t.png\">b" << "ab";
        // Tag and attribute names match regardless of case, with single quotes and self-closing
        // tags too.
        QTest::newRow("local picture, upper case") << "a<IMG SRC='file:///etc/x.png'/>b" << "ab";
        QTest::newRow("script with content") << "a<script>alert(1)</script>b" << "ab";
        // An unclosed script removes everything after it.
        QTest::newRow("unclosed script") << "a<script>alert(1)" << "a";
        QTest::newRow("style sheet link") << "<link rel=stylesheet href=\"https://e.example/s.css\">a" << "a";
        QTest::newRow("table background") << "<table background=\"https://e.example/b.png\"><tr><td>a</td></tr></table>"
                                          << "<table><tr><td>a</td></tr></table>";
        // The whole style attribute goes, not just its url.
        QTest::newRow("style with url") << "<p style=\"background:url(https://e.example/b.png)\">a</p>" << "<p>a</p>";
        QTest::newRow("event handler") << "<p onclick=\"x()\">a</p>" << "<p>a</p>";
        // A comment goes with its contents, so markup inside it is not revived.
        QTest::newRow("markup hidden in a comment") << "a<!-- <img src=x> -->b" << "ab";
    }

    void richTextLoadsNothing()
    {
        QFETCH(QString, html);
        QFETCH(QString, clean);
        QCOMPARE(SafeHtml::clean(html), clean);
    }

    void tilesShowTheDescriptionAsText()
    {
        ScannerModel item;
        // An item with no short description shows "--".
        QCOMPARE(item.tileDescription(), QStringLiteral("--"));
        item.shortDescription = QStringLiteral("<p><b>Aurora 100</b> &ndash; a scanner.</p>\n<ul><li>Ships in 3 days</li></ul>"
                                               "<img src=\"https://evil.example/t.png\">");
        // Tags are removed and &ndash; becomes U+2013. The line break and block boundary between
        // </p> and <li> become one space, and the image adds nothing.
        QCOMPARE(item.tileDescription(), QStringLiteral("Aurora 100 \u2013 a scanner. Ships in 3 days"));
    }

    // Only http or https addresses with a host are opened. Empty, relative and malformed
    // addresses, addresses without a host and other schemes are refused.
    void documentsOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");

        QTest::newRow("https") << "https://service.example/files/scanners/1.pdf" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/files/scanners/1.pdf" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "ms-settings:privacy" << false;
        QTest::newRow("no host") << "https:///x.pdf" << false;
        QTest::newRow("malformed") << "http://exa mple.com/%zz" << false;
        QTest::newRow("relative") << "files/1.pdf" << false;
    }

    void documentsOpenOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        UrlCatcher catcher;
        // Handlers for every scheme the rows use catch the address instead of launching anything,
        // so a refused address that slipped through would show up in opened.
        for (const char *scheme : {"http", "https", "file", "javascript", "ms-settings"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        QSignalSpy snackBar(Utils::instance(), &Utils::snackBarRequested);

        Utils::openPdf(address);
        QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
        QCOMPARE(snackBar.size(), opened ? 0 : 1);
        if (!opened)
            QCOMPARE(snackBar.first(), (QVariantList{"Could not open PDF", 4000}));
        // A link in a description follows the same rule, and says nothing.
        QCOMPARE(Utils::openLink(address), opened);
        QCOMPARE(snackBar.size(), opened ? 0 : 1);

        // The handlers point at the local catcher, which is destroyed at the end of this function,
        // so they are removed before it goes.
        for (const char *scheme : {"http", "https", "file", "javascript", "ms-settings"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void repositoryPathsQueriesAndBodies_data()
    {
        // query is the query the service logged, with page given as text.
        QTest::addColumn<int>("operation"); // 0 scanners, 1 products, 2 scanner, 3 product, 4 order scanner, 5 order product
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("query");

        QTest::newRow("scanners page 2") << 0 << "GET" << "scanners" << QJsonObject{{"page", "2"}};
        QTest::newRow("products page 1") << 1 << "GET" << "products" << QJsonObject{{"page", "1"}};
        QTest::newRow("scanner 12") << 2 << "GET" << "scanners/12" << QJsonObject{};
        QTest::newRow("product 101") << 3 << "GET" << "products/101" << QJsonObject{};
        QTest::newRow("order scanner 12") << 4 << "POST" << "scanners/12/order" << QJsonObject{};
        QTest::newRow("order product 102") << 5 << "POST" << "products/102/order" << QJsonObject{};
    }

    void repositoryPathsQueriesAndBodies()
    {
        QFETCH(int, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, query);

        const OrderModel order{"Buyer Name", "buyer@example.com", "01000000000"};
        // writeStarted is what shows the loading overlay, so its count tells which calls use it.
        QSignalSpy overlay(&ApiService::instance(), &ApiService::writeStarted);
        bool ok = false;
        switch (operation) {
        // QCoro::waitFor runs the coroutine to completion in a local event loop before the request
        // log is read.
        case 0: ok = QCoro::waitFor(ScannersProductsRepo::getScanners(2)).ok(); break;
        case 1: ok = QCoro::waitFor(ScannersProductsRepo::getProducts(1)).ok(); break;
        case 2: ok = QCoro::waitFor(ScannersProductsRepo::getScannerDetails(12)).ok(); break;
        case 3: ok = QCoro::waitFor(ScannersProductsRepo::getProductDetails(101)).ok(); break;
        case 4: ok = QCoro::waitFor(ScannersProductsRepo::createOrder(order, 12)).ok(); break;
        case 5: ok = QCoro::waitFor(ScannersProductsRepo::createOrderProduct(order, 102)).ok(); break;
        }
        QVERIFY(ok);
        const QJsonArray sent = requests(path);
        // Exactly one request, since init cleared the log.
        QCOMPARE(sent.size(), 1);
        const QJsonObject request = sent.first().toObject();
        QCOMPARE(request.value("method").toString(), method);
        QCOMPARE(request.value("query").toObject(), query);
        // Every call, read or write, sends the bearer token from the sign-in in initTestCase.
        QVERIFY(request.value("headers").toObject().value("Authorization").toString().startsWith("Bearer "));
        // Orders go as JSON, exactly the three keys in order, with the loading overlay; reads go without it.
        QCOMPARE(overlay.size(), method == "POST" ? 1 : 0);
        if (method == "POST") {
            // The body is compared as exact text: the three keys in order, with no spaces.
            QCOMPARE(request.value("body").toString(),
                     QStringLiteral(R"({"name":"Buyer Name","email":"buyer@example.com","phone":"01000000000"})"));
            const QJsonObject headers = request.value("headers").toObject();
            QString type;
            // Header names are matched without regard to case, whatever case the log holds them
            // in.
            for (auto it = headers.begin(); it != headers.end(); ++it) {
                if (it.key().compare("content-type", Qt::CaseInsensitive) == 0)
                    type = it.value().toString();
            }
            // startsWith also allows a charset parameter after the type.
            QVERIFY2(type.startsWith("application/json"), qPrintable(type));
        }
    }

    void repositoryReadsRealReplies()
    {
        const auto page = QCoro::waitFor(ScannersProductsRepo::getScanners(1));
        QVERIFY(page && page->items);
        QCOMPARE(page->items->size(), 10);
        QCOMPARE(page->lastPage, std::optional<qint64>(3));
        QVERIFY(!page->items->first().media); // list elements carry no pictures
        const auto five = QCoro::waitFor(ScannersProductsRepo::getScannerDetails(1));
        QCOMPARE(five->pictures().size(), 5);
        QVERIFY(five->pdfFileText().endsWith("/files/scanners/1.pdf"));
        const auto none = QCoro::waitFor(ScannersProductsRepo::getScannerDetails(6));
        // Scanner 6 has media present but empty, unlike the list elements, where media is absent.
        QVERIFY(none->media && none->media->isEmpty());
        const auto unstated = QCoro::waitFor(ScannersProductsRepo::getProductDetails(102));
        QVERIFY(!unstated->isSold);
    }

    // operation 0 is getScanners, 1 is getProducts, and any other value is getScannerDetails.
    void repliesOfAnotherShapeAreFailures_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("page is an array") << 0 << "scanners" << QByteArray("[]");
        QTest::newRow("page with a bad element") << 0 << "scanners" << QByteArray(R"({"data":[{"id":"1"}]})");
        // A details reply must wrap the record in data; a bare record is an unexpected reply.
        QTest::newRow("details without data") << 2 << "scanners/1" << QByteArray(R"({"id":1})");
        QTest::newRow("details, picture id a number") << 2 << "scanners/1" << QByteArray(R"({"data":{"media":[{"id":1}]}})");
        QTest::newRow("not JSON") << 1 << "products" << QByteArray("<html>");
    }

    void repliesOfAnotherShapeAreFailures()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QVERIFY(armReply(path, 200, body));
        const ApiFailure failure = operation == 0   ? QCoro::waitFor(ScannersProductsRepo::getScanners(1)).failure()
                                   : operation == 1 ? QCoro::waitFor(ScannersProductsRepo::getProducts(1)).failure()
                                                    : QCoro::waitFor(ScannersProductsRepo::getScannerDetails(1)).failure();
        // Every armed reply is a 200, so the failure comes from the reply's shape, not from its
        // HTTP status.
        QCOMPARE(failure.kind, ApiFailure::Kind::UnexpectedReply);
    }

    void gridPagesEndAtLastPageAndFailuresKeepTheList()
    {
        ScannersCubit cubit;
        QCOMPARE(cubit.state(), ScannersCubit::ScannersInitial);
        QSignalSpy states(&cubit, &Cubit::stateChanged);
        // init prepares scannerPages; requestFirstPage then asks for key 1.
        cubit.init();
        PagingController *pages = cubit.scannerPages();
        pages->requestFirstPage();
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(states.size(), 2); // loading, then success
        QCOMPARE(pages->itemCount(), 10);
        // Key 2 is next because last_page 3 is beyond key 1.
        QCOMPARE(pages->nextPageKey(), std::optional(2));

        // A failed page: the error state; items, next key and error of the list untouched.
        QVERIFY(armReply("scanners", 503, R"({"message":"Busy."})"));
        // Asked through the holder directly, not the paging list, so the failure reaches the
        // holder's state and the snack while the list keeps its items.
        cubit.getScanners(2);
        // The loading state is set synchronously, before any reply arrives.
        QCOMPARE(cubit.state(), ScannersCubit::ScannersLoading); // at once, before the request
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersError);
        QCOMPARE(pages->itemCount(), 10);
        QCOMPARE(pages->nextPageKey(), std::optional(2));
        QVERIFY(!pages->hasError());
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::failed);

        // A new holder loads the whole list: 25 scanners over keys 1, 2, 3, ended by "last_page" 3.
        m_service.clearRequests();
        ScannersCubit fresh;
        fresh.init();
        Fixtures::loadAllPages(fresh.scannerPages());
        QCOMPARE(fresh.scannerPages()->status(), PagingController::Completed);
        QCOMPARE(fresh.scannerPages()->itemCount(), 25);
        QStringList keys;
        for (const QJsonValue &request : requests("scanners"))
            keys << request.toObject().value("query").toObject().value("page").toString();
        // Keys 1, 2 and 3 in order and no fourth request: last_page 3 ends the list.
        QCOMPARE(keys, (QStringList{"1", "2", "3"}));
    }

    void listsWithoutLastPageStopAtAnEmptyPage()
    {
        ScannersCubit cubit;
        // initgetProducts prepares productPages, which the first reply leaves without a last page.
        cubit.initgetProducts();
        PagingController *pages = cubit.productPages();
        QVERIFY(armReply("products", 200, R"({"data":[{"id":1},{"id":2}]})"));
        pages->requestFirstPage();
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(pages->nextPageKey(), std::optional(2));
        // This reply names last_page 9, yet the list completes on this empty page.
        QVERIFY(armReply("products", 200, R"({"meta":{"last_page":9}})")); // no "data": an empty page
        // Reporting item 1, the last of the two, as built makes the list fetch key 2.
        pages->itemBuilt(1);
        QTRY_COMPARE(pages->status(), PagingController::Completed);
        QCOMPARE(pages->itemCount(), 2);
    }

    void detailsKeptOnFailureAndOrdersAnsweredOnce()
    {
        ScannersCubit cubit;
        QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);
        // Loads scanner 1 into scannerDetailsModel, which the failed load below must leave in
        // place.
        cubit.getScannerDetails(1);
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(cubit.scannerDetailsModel()->id, std::optional<qint64>(1));
        QVERIFY(armReply("scanners/2", 500, R"({"message":"Down."})"));
        cubit.getScannerDetails(2);
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersError);
        // The failed load of scanner 2 keeps the earlier details rather than clearing them.
        QCOMPARE(cubit.scannerDetailsModel()->id, std::optional<qint64>(1));

        // Success: the snack once; a second order while the first is pending sends nothing.
        snacks.clear();
        QSignalSpy finished(&cubit, &ScannersCubit::orderFinished);
        const OrderModel order{"Buyer", "buyer@example.com", "01000000000"};
        // createOrder returns true when it sends a request. While that order is pending, a second
        // call returns false and sends nothing, as the single logged request shows.
        QVERIFY(cubit.createOrder(order, 1));
        QCOMPARE(cubit.state(), ScannersCubit::ScannersLoading);
        QVERIFY(!cubit.createOrder(order, 1));
        QTRY_COMPARE(finished.size(), 1);
        // orderFinished carries true for a created order.
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first(), (QVariantList{int(SnakState::success), "Order created successfully"}));
        QCOMPARE(requests("scanners/1/order").size(), 1);
        QCOMPARE(cubit.scannerDetailsModel()->id, std::optional<qint64>(1));

        // Failure: the error state, the service's message, no success snack.
        snacks.clear();
        // The holder sends the order for sold-out product 104 without refusing it; the service
        // refuses it and its message is shown.
        QVERIFY(cubit.createOrderProduct(order, 104)); // a sold-out product: refused by the service
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished.last().first().toBool(), false);
        QCOMPARE(cubit.state(), ScannersCubit::ScannersError);
        QCOMPARE(snacks.size(), 1);
        // The service's text ends with a period, unlike the holder's own sold-out message checked
        // in the next test.
        QCOMPARE(snacks.first(), (QVariantList{int(SnakState::failed), "This product is sold out."}));
    }

    void soldOutProductsRefuseTheirOrderButton()
    {
        ScannersCubit cubit;
        // With no details loaded, ordering is allowed.
        QVERIFY(cubit.mayOrderProduct()); // no details yet
        cubit.getProductsDetails(104); // sold out
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QVERIFY(!cubit.mayOrderProduct());
        // The holder's own snack for a sold-out product, with no final period.
        QCOMPARE(Alerts::instance()->lastSnackMessage(), QStringLiteral("This product is sold out"));
        QCOMPARE(Alerts::instance()->lastSnackState(), SnakState::failed);
        // Product 102 states no is_sold, and unstated counts as orderable.
        cubit.getProductsDetails(102); // says nothing about it
        QTRY_COMPARE(cubit.state(), ScannersCubit::ScannersSuccess);
        QVERIFY(cubit.mayOrderProduct());
    }

    void detailsArgumentsOfAnItem()
    {
        const auto named = ScannerModel::fromJsonProductIndex(object(R"({"id":4,"name":"Dock"})"));
        // The map holds the item's id and name as the details page receives them.
        QCOMPARE(named->detailsArgumentsMap(), (QVariantMap{{"id", 4}, {"name", "Dock"}}));
        // Without identifier or name: 0 and "", as the details page takes them.
        QCOMPARE(ScannerModel().detailsArgumentsMap(), (QVariantMap{{"id", 0}, {"name", ""}}));
        // An id of 2^53 is read, but detailsArguments gives 0 for it rather than a cut-down value.
        const auto huge = ScannerModel::fromJsonIndex(object(R"({"id":9007199254740992})"));
        QCOMPARE(huge->detailsArguments().id, 0);
    }
};

QUORVEL_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
