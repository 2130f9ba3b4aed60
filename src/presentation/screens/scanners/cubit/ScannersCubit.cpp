/*
 * Loads the scanner and product grids page by page, loads one item's details and sends orders, and
 * reports all of them through the same four states. Each grid has its own PagingController: init
 * and initgetProducts hook its page requests to getScanners or getProducts, and loadPage hands the
 * items back to it with completePage. Details land in one of two optional records and raise
 * detailsChanged. Orders go through startOrder, whose pending flag lets one order out at a time
 * until sendOrder gets its answer.
 */
#include "presentation/screens/scanners/cubit/ScannersCubit.h"

#include "core/utils/Alerts.h"
#include "domain/repository/ScannersProductsRepo.h"
#include "presentation/feedback/FeedbackReporter.h"

#include <QPointer>

// Both page controllers are children of the cubit and are destroyed with it.
ScannersCubit::ScannersCubit(QObject *parent)
    : Cubit(ScannersInitial, parent)
    , m_scannerPages(new PagingController(1, this))
    , m_productPages(new PagingController(1, this))
{
}

void ScannersCubit::init()
{
    m_scannerPages->addPageRequestListener([this](int pageKey) { getScanners(pageKey); });
}

void ScannersCubit::initgetProducts()
{
    m_productPages->addPageRequestListener([this](int pageKey) { getProducts(pageKey); });
}

void ScannersCubit::getScanners(int pageKey)
{
    emitState(ScannersLoading);
    loadPage(Kind::Scanners, pageKey);
}

void ScannersCubit::getProducts(int pageKey)
{
    emitState(ScannersLoading);
    loadPage(Kind::Products, pageKey);
}

QCoro::Task<> ScannersCubit::loadPage(Kind kind, int pageKey)
{
    // Guards the await: if the cubit is destroyed or closed while the request is out, the reply is
    // dropped without touching any member.
    QPointer self(this);
    auto request = kind == Kind::Scanners ? ScannersProductsRepo::getScanners(pageKey)
                                          : ScannersProductsRepo::getProducts(pageKey);
    const auto page = co_await std::move(request);
    if (!self || isClosed())
        co_return;
    if (!page) {
        // The list stays as it was: same items, same next key, no error recorded.
        FeedbackReporter::report(page.failure());
        emitState(ScannersError);
        co_return;
    }
    QVariantList items;
    // A page whose items are absent completes as an empty page instead of failing.
    for (const ScannerModel &item : page->items.value_or(QList<ScannerModel>()))
        items.append(QVariant::fromValue(item));
    // The page goes back to the controller of the same kind, under the same pageKey it asked for.
    PagingController *pages = kind == Kind::Scanners ? m_scannerPages : m_productPages;
    pages->completePage(pageKey, items, PagingController::lastPageIs(page->lastPage));
    emitState(ScannersSuccess);
}

void ScannersCubit::getScannerDetails(qint64 id)
{
    emitState(ScannersLoading);
    loadDetails(Kind::Scanners, id);
}

void ScannersCubit::getProductsDetails(qint64 id)
{
    emitState(ScannersLoading);
    loadDetails(Kind::Products, id);
}

QCoro::Task<> ScannersCubit::loadDetails(Kind kind, qint64 id)
{
    QPointer self(this);
    auto request = kind == Kind::Scanners ? ScannersProductsRepo::getScannerDetails(id)
                                          : ScannersProductsRepo::getProductDetails(id);
    const auto item = co_await std::move(request);
    if (!self || isClosed())
        co_return;
    if (!item) {
        // The details shown before, if any, stay.
        FeedbackReporter::report(item.failure());
        emitState(ScannersError);
        co_return;
    }
    (kind == Kind::Scanners ? m_scannerDetailsModel : m_productDetailsModel) = *item;
    emit detailsChanged();
    emitState(ScannersSuccess);
}

bool ScannersCubit::createOrder(const OrderModel &order, qint64 id)
{
    return startOrder(Kind::Scanners, order, id);
}

bool ScannersCubit::createOrderProduct(const OrderModel &order, qint64 id)
{
    return startOrder(Kind::Products, order, id);
}

bool ScannersCubit::createOrder(const QString &name, const QString &email, const QString &phone, qint64 id)
{
    return startOrder(Kind::Scanners, OrderModel{name, email, phone}, id);
}

bool ScannersCubit::createOrderProduct(const QString &name, const QString &email, const QString &phone, qint64 id)
{
    return startOrder(Kind::Products, OrderModel{name, email, phone}, id);
}

bool ScannersCubit::startOrder(Kind kind, const OrderModel &order, qint64 id)
{
    // A second Enter or click while the first order is on its way sends nothing.
    if (m_orderPending || isClosed())
        return false;
    m_orderPending = true;
    emit orderPendingChanged();
    emitState(ScannersLoading);
    sendOrder(kind, order, id);
    return true;
}

// Takes the order by value because the coroutine keeps it across the await, where a reference from
// the caller could already be gone.
QCoro::Task<> ScannersCubit::sendOrder(Kind kind, OrderModel order, qint64 id)
{
    QPointer self(this);
    auto request = kind == Kind::Scanners ? ScannersProductsRepo::createOrder(order, id)
                                          : ScannersProductsRepo::createOrderProduct(order, id);
    const auto reply = co_await std::move(request);
    if (!self)
        co_return;
    // The pending flag is cleared even when the cubit has been closed, so orderPending never stays
    // true after an answer; a closed cubit then emits neither a state nor orderFinished.
    m_orderPending = false;
    emit orderPendingChanged();
    if (isClosed())
        co_return;
    if (!reply) {
        FeedbackReporter::report(reply.failure());
        emitState(ScannersError);
    } else {
        Alerts::snack(SnakState::success, QStringLiteral("Order created successfully"));
        emitState(ScannersSuccess);
    }
    // orderFinished follows the state change in both branches and carries the outcome.
    emit orderFinished(reply.ok());
}

bool ScannersCubit::mayOrderProduct() const
{
    // Details that are not loaded yet count as orderable; only a loaded record marked sold out
    // blocks the order.
    if (m_productDetailsModel && m_productDetailsModel->soldOut()) {
        Alerts::snack(SnakState::failed, QStringLiteral("This product is sold out"));
        return false;
    }
    return true;
}
