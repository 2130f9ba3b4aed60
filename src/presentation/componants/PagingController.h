#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The one paged-list controller of the client: integer page keys, the items
// loaded so far, the next key, the error of the last page request and the
// paging status the paged grid shows. It is the grid's model (one role,
// "item", holding each item as its owner put it in).
//
// Pages are asked for, one at a time, through the listeners registered with
// addPageRequestListener: the first page when the grid is first shown
// (requestFirstPage), the next one whenever a view reads one of the last
// `invisibleItemsThreshold` items (it does so as it builds that item). The
// owner answers every request with appendPage, appendLastPage or setError, or
// with completePage, which applies the owner's end-of-list rule.
class PagingController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the state holder that owns the list.")
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    Q_PROPERTY(QVariant nextPageKey READ nextPageKeyValue NOTIFY statusChanged)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    Q_PROPERTY(bool requestPending READ requestPending NOTIFY requestPendingChanged)
    Q_PROPERTY(int invisibleItemsThreshold READ invisibleItemsThreshold CONSTANT)

public:
    enum Status {
        LoadingFirstPage,
        FirstPageError,
        NoItemsFound,
        Ongoing,
        SubsequentPageError,
        Completed,
    };
    Q_ENUM(Status)

    enum Role { ItemRole = Qt::UserRole + 1 };

    using PageRequestListener = std::function<void(int pageKey)>;
    // Whether the page just loaded (its key and items) is the last one.
    using EndOfList = std::function<bool(int pageKey, const QVariantList &items)>;

    explicit PagingController(int firstPageKey = 1, QObject *parent = nullptr);

    void addPageRequestListener(PageRequestListener listener);

    Status status() const;
    int itemCount() const { return int(m_items.size()); }
    const QVariantList &items() const { return m_items; }
    std::optional<int> nextPageKey() const { return m_nextPageKey; }
    QString error() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool requestPending() const { return m_pendingKey.has_value(); }
    int invisibleItemsThreshold() const { return 3; }

    // Answers to a page request.
    void appendPage(const QVariantList &newItems, int nextPageKey);
    void appendLastPage(const QVariantList &newItems);
    void setError(const QString &error);
    // One page's outcome: nothing means the request failed (error "Error", the
    // same key retried later); otherwise `isLast` decides between the two appends.
    // An answer for a key that is not the one asked for is dropped.
    void completePage(int pageKey, const std::optional<QVariantList> &newItems, const EndOfList &isLast);

    // The grid, when first shown: asks for the first page unless it is loaded or asked for.
    Q_INVOKABLE void requestFirstPage();
    // Asks again for the page whose request failed.
    Q_INVOKABLE void retryLastFailedRequest();
    // A view builds the item at `index`: near the end, the next page is asked for.
    Q_INVOKABLE void itemBuilt(int index);

    // End-of-list rules.
    // A page with fewer than `pageLength` items is the last one.
    static EndOfList shorterThan(int pageLength);
    // The page whose key is `lastPage` is the last one; so is an empty page,
    // so a list whose replies never name the key just loaded still ends.
    static EndOfList lastPageIs(std::optional<qint64> lastPage);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void statusChanged();
    void itemCountChanged();
    void requestPendingChanged();

private:
    QVariant nextPageKeyValue() const { return m_nextPageKey ? QVariant(*m_nextPageKey) : QVariant(); }
    void request(int pageKey);
    void append(const QVariantList &newItems, std::optional<int> nextPageKey);
    void finishRequest();

    QVariantList m_items;
    std::optional<int> m_nextPageKey;
    std::optional<QString> m_error;
    std::optional<int> m_pendingKey;
    QList<PageRequestListener> m_listeners;
};
