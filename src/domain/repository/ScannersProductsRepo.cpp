/*
 * Builds catalogue and order paths, sends them through the shared REST client with the session
 * token, and turns the replies into list pages, item details or the raw order reply. The public
 * operations only pick a path and a reader, then hand back the helper's task; the helpers do the
 * awaiting. Client failures pass through, and replies of the wrong shape become UnexpectedReply,
 * logged under the catalogue category.
 */
#include "domain/repository/ScannersProductsRepo.h"

#include "core/utils/Session.h"
#include "data/sources/api/ApiService.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalogue, "quorvel.catalogue")

namespace {

ApiFailure unexpected(const QString &path)
{
    qCWarning(lcCatalogue).noquote() << path << "reply does not have the expected shape";
    ApiFailure failure;
    failure.kind = ApiFailure::Kind::UnexpectedReply;
    failure.detail = path + QStringLiteral(" reply does not have the expected shape");
    return failure;
}

using PageReader = std::optional<ListScannersModel> (*)(const QJsonObject &);

// The path and the reader are taken by value, so they live in the coroutine frame after the public
// caller has returned.
QCoro::Task<ApiResult<ListScannersModel>> getPage(QString path, int page, PageReader read)
{
    // The page number goes as text in the query; e.g. page 2 gives "page" = "2".
    QVariantMap query{{QStringLiteral("page"), QString::number(page)}};
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(), path, &query);
    if (!reply)
        co_return reply.failure();
    // The page is read from the top of the reply, unlike details, which are nested under "data".
    std::optional<ListScannersModel> list = reply->data.isObject() ? read(reply->data.toObject()) : std::nullopt;
    if (!list)
        co_return unexpected(path);
    co_return *list;
}

QCoro::Task<ApiResult<ScannerModel>> getDetails(QString path)
{
    const auto reply = co_await ApiService::instance().get(Session::instance()->sessionToken(), path);
    if (!reply)
        co_return reply.failure();
    // A non-object reply gives an empty object, so its missing "data" ends in UnexpectedReply
    // below.
    const QJsonValue data = reply->data.toObject().value(QLatin1String("data"));
    std::optional<ScannerModel> item = data.isObject() ? ScannerModel::fromJsonShow(data.toObject()) : std::nullopt;
    if (!item)
        co_return unexpected(path);
    co_return *item;
}

QCoro::Task<ApiResult<QJsonValue>> postOrder(QString path, OrderModel order)
{
    const auto reply = co_await ApiService::instance().post(path, order.toJson(), false, Session::instance()->sessionToken());
    if (!reply)
        co_return reply.failure();
    // The body is returned unread: whatever the service sends back on success counts.
    co_return reply->data;
}

QString itemPath(const char *kind, qint64 id, const char *tail = "")
{
    // For example, itemPath("products", 7, "/order") gives "products/7/order"; without a tail it
    // gives "products/7".
    return QLatin1String(kind) + QLatin1Char('/') + QString::number(id) + QLatin1String(tail);
}

} // namespace

QCoro::Task<ApiResult<ListScannersModel>> ScannersProductsRepo::getScanners(int page)
{
    // Not a coroutine itself: it returns getPage's task, whose frame owns its own copy of the
    // path.
    return getPage(QStringLiteral("scanners"), page, &ListScannersModel::fromJson);
}

QCoro::Task<ApiResult<ListScannersModel>> ScannersProductsRepo::getProducts(int page)
{
    return getPage(QStringLiteral("products"), page, &ListScannersModel::fromJsonProduct);
}

QCoro::Task<ApiResult<ScannerModel>> ScannersProductsRepo::getScannerDetails(qint64 id)
{
    return getDetails(itemPath("scanners", id));
}

QCoro::Task<ApiResult<ScannerModel>> ScannersProductsRepo::getProductDetails(qint64 id)
{
    return getDetails(itemPath("products", id));
}

QCoro::Task<ApiResult<QJsonValue>> ScannersProductsRepo::createOrder(OrderModel order, qint64 id)
{
    // The order is moved into postOrder, whose frame keeps it until the send.
    return postOrder(itemPath("scanners", id, "/order"), std::move(order));
}

QCoro::Task<ApiResult<QJsonValue>> ScannersProductsRepo::createOrderProduct(OrderModel order, qint64 id)
{
    return postOrder(itemPath("products", id, "/order"), std::move(order));
}
