#pragma once

#include "data/sources/api/ApiResult.h"
#include "domain/models/ListScannersModel.h"
#include "domain/models/ScannerModel.h"
#include "domain/requests/OrderModel.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

// The catalogue and order endpoints. Every operation yields its result or the
// failure in its place: the REST client's, or UnexpectedReply when a reply does
// not have the shape read here. Nothing is shown here; the caller reports.
class ScannersProductsRepo
{
public:
    // GET "scanners" / "products" with the page key as "page".
    static QCoro::Task<ApiResult<ListScannersModel>> getScanners(int page);
    static QCoro::Task<ApiResult<ListScannersModel>> getProducts(int page);
    // GET "scanners/{id}" / "products/{id}": the object under "data".
    static QCoro::Task<ApiResult<ScannerModel>> getScannerDetails(qint64 id);
    static QCoro::Task<ApiResult<ScannerModel>> getProductDetails(qint64 id);
    // POST "scanners/{id}/order" / "products/{id}/order" with the order as JSON
    // (the loading overlay is up meanwhile). The decoded reply body, unread.
    static QCoro::Task<ApiResult<QJsonValue>> createOrder(OrderModel order, qint64 id);
    static QCoro::Task<ApiResult<QJsonValue>> createOrderProduct(OrderModel order, qint64 id);
};
