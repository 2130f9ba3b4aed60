#pragma once

#include "core/utils/Cubit.h"
#include "domain/models/ListScannersModel.h"
#include "domain/models/ScannerModel.h"
#include "domain/requests/OrderModel.h"
#include "presentation/componants/PagingController.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state holder of one catalogue screen: the scanner or product grid (a
// paged list) or a details page (one item and its orders). Each screen creates
// its own and closes it when it goes; every operation shares the four states.
class ScannersCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(PagingController *scannerPages READ scannerPages CONSTANT)
    Q_PROPERTY(PagingController *productPages READ productPages CONSTANT)
    // The loaded details; empty records until they arrive.
    Q_PROPERTY(ScannerModel scannerDetailsModel READ scannerDetailsValue NOTIFY detailsChanged)
    Q_PROPERTY(ScannerModel productDetailsModel READ productDetailsValue NOTIFY detailsChanged)
    // An order is on its way; another is refused until it has been answered.
    Q_PROPERTY(bool orderPending READ orderPending NOTIFY orderPendingChanged)

public:
    enum State { ScannersInitial, ScannersLoading, ScannersSuccess, ScannersError };
    Q_ENUM(State)

    explicit ScannersCubit(QObject *parent = nullptr);

    State state() const { return State(stateValue()); }
    PagingController *scannerPages() const { return m_scannerPages; }
    PagingController *productPages() const { return m_productPages; }
    const std::optional<ScannerModel> &scannerDetailsModel() const { return m_scannerDetailsModel; }
    const std::optional<ScannerModel> &productDetailsModel() const { return m_productDetailsModel; }
    bool orderPending() const { return m_orderPending; }

    // The grids: every page their controller asks for is loaded by getScanners / getProducts.
    Q_INVOKABLE void init();
    Q_INVOKABLE void initgetProducts();
    Q_INVOKABLE void getScanners(int pageKey);
    Q_INVOKABLE void getProducts(int pageKey);

    Q_INVOKABLE void getScannerDetails(qint64 id);
    Q_INVOKABLE void getProductsDetails(qint64 id);

    // Sends an order; false (and nothing sent) while another order is pending.
    // `orderFinished` follows once the order has been answered.
    bool createOrder(const OrderModel &order, qint64 id);
    bool createOrderProduct(const OrderModel &order, qint64 id);
    Q_INVOKABLE bool createOrder(const QString &name, const QString &email, const QString &phone, qint64 id);
    Q_INVOKABLE bool createOrderProduct(const QString &name, const QString &email, const QString &phone, qint64 id);

    // The product page's order button: false, with the failure snack "This
    // product is sold out", when the loaded details say so.
    Q_INVOKABLE bool mayOrderProduct() const;

signals:
    void detailsChanged();
    void orderPendingChanged();
    void orderFinished(bool succeeded);

private:
    enum class Kind { Scanners, Products };

    QCoro::Task<> loadPage(Kind kind, int pageKey);
    QCoro::Task<> loadDetails(Kind kind, qint64 id);
    bool startOrder(Kind kind, const OrderModel &order, qint64 id);
    QCoro::Task<> sendOrder(Kind kind, OrderModel order, qint64 id);

    ScannerModel scannerDetailsValue() const { return m_scannerDetailsModel.value_or(ScannerModel()); }
    ScannerModel productDetailsValue() const { return m_productDetailsModel.value_or(ScannerModel()); }

    PagingController *m_scannerPages;
    PagingController *m_productPages;
    std::optional<ScannerModel> m_scannerDetailsModel;
    std::optional<ScannerModel> m_productDetailsModel;
    bool m_orderPending = false;
};
