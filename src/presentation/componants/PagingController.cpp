/*
 * Holds a paged list as a one-role list model and drives its page requests. request records a
 * single pending key and calls the listeners on a later event. Each answer (an append, setError or
 * completePage) clears the pending key, updates the next key and the error, and emits the notify
 * signals. status is never stored: it is worked out from the items, the error and the next key.
 * Views call requestFirstPage once, itemBuilt for each item they build, and retryLastFailedRequest
 * after an error.
 */
#include "presentation/componants/PagingController.h"

PagingController::PagingController(int firstPageKey, QObject *parent)
    : QAbstractListModel(parent)
    , m_nextPageKey(firstPageKey)
{
}

void PagingController::addPageRequestListener(PageRequestListener listener)
{
    m_listeners.append(std::move(listener));
}

PagingController::Status PagingController::status() const
{
    if (m_items.isEmpty()) {
        if (m_error)
            return FirstPageError;
        // An empty list with a next key is still loading; with no next key (a last page came back
        // empty) it is NoItemsFound.
        return m_nextPageKey ? LoadingFirstPage : NoItemsFound;
    }
    if (m_error)
        return SubsequentPageError;
    return m_nextPageKey ? Ongoing : Completed;
}

void PagingController::appendPage(const QVariantList &newItems, int nextPageKey)
{
    append(newItems, nextPageKey);
}

void PagingController::appendLastPage(const QVariantList &newItems)
{
    append(newItems, std::nullopt);
}

void PagingController::append(const QVariantList &newItems, std::optional<int> nextPageKey)
{
    if (!newItems.isEmpty()) {
        const int first = itemCount();
        // Rows are announced only for a non-empty page; e.g. with 5 items and 3 new ones, rows 5
        // to 7 are inserted.
        beginInsertRows({}, first, first + int(newItems.size()) - 1);
        m_items.append(newItems);
        endInsertRows();
    }
    m_nextPageKey = nextPageKey;
    m_error.reset();
    // The pending key is cleared before the signals go out, so a handler reacting to them can
    // already request the next page.
    finishRequest();
    if (!newItems.isEmpty())
        emit itemCountChanged();
    emit statusChanged();
}

void PagingController::setError(const QString &error)
{
    m_error = error;
    finishRequest();
    emit statusChanged();
}

void PagingController::completePage(int pageKey, const std::optional<QVariantList> &newItems, const EndOfList &isLast)
{
    if (m_pendingKey != pageKey)
        return;
    // Keys are consecutive: page 4 answered and not judged last makes 5 the next key.
    if (!newItems)
        setError(QStringLiteral("Error"));
    else if (isLast(pageKey, *newItems))
        appendLastPage(*newItems);
    else
        appendPage(*newItems, pageKey + 1);
}

void PagingController::requestFirstPage()
{
    if (m_items.isEmpty() && !m_error && m_nextPageKey)
        request(*m_nextPageKey);
}

void PagingController::retryLastFailedRequest()
{
    if (!m_error || !m_nextPageKey)
        return;
    m_error.reset();
    emit statusChanged();
    request(*m_nextPageKey);
}

// e.g. with 20 items and a threshold of 3, building index 17, 18 or 19 asks for the next page.
void PagingController::itemBuilt(int index)
{
    // A failed page waits for its retry; it is not asked for again by scrolling.
    if (!m_error && m_nextPageKey && index >= itemCount() - invisibleItemsThreshold())
        request(*m_nextPageKey);
}

PagingController::EndOfList PagingController::shorterThan(int pageLength)
{
    return [pageLength](int, const QVariantList &items) { return items.size() < pageLength; };
}

PagingController::EndOfList PagingController::lastPageIs(std::optional<qint64> lastPage)
{
    return [lastPage](int pageKey, const QVariantList &items) { return lastPage == pageKey || items.isEmpty(); };
}

void PagingController::request(int pageKey)
{
    if (m_pendingKey)
        return; // one request at a time
    m_pendingKey = pageKey;
    emit requestPendingChanged();
    // Listeners run after the current event: a view that asks while it builds
    // an item never sees its model change under it.
    QMetaObject::invokeMethod(
        this,
        [this, pageKey] {
            for (const PageRequestListener &listener : std::as_const(m_listeners))
                listener(pageKey);
        },
        Qt::QueuedConnection);
}

void PagingController::finishRequest()
{
    if (!m_pendingKey)
        return;
    m_pendingKey.reset();
    emit requestPendingChanged();
}

int PagingController::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : itemCount();
}

QVariant PagingController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= itemCount() || role != ItemRole)
        return {};
    return m_items.at(index.row());
}

QHash<int, QByteArray> PagingController::roleNames() const
{
    return {{ItemRole, QByteArrayLiteral("item")}};
}
