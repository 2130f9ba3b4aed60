#pragma once

#include "data/sources/api/ApiTypes.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// Why a request gave no usable reply. Nothing here is shown to anybody: the
// presentation's feedback reporter decides what the member sees and what is logged.
struct ApiFailure {
    Q_GADGET

public:
    enum class Kind {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        ErrorReply,      // an HTTP status outside 200..299
        SocketFailure,   // the connection broke with no more particular cause
        UnknownFailure,  // the HTTP client could not say what went wrong
        ConnectionError, // refused, host unknown, TLS, cancelled, redirect trouble, too large, no service configured
        NotSent,         // the request could not be built (e.g. a form file that cannot be read)
        UnexpectedReply, // a success reply that does not have the shape the caller reads
        MissingData,     // a readable reply without the value asked for; nothing to tell the member
    };
    Q_ENUM(Kind)

    Kind kind = Kind::UnknownFailure;
    int status = 0;  // the HTTP status when there was one
    QString message; // the service's "message" of an error reply, when it is a non-empty text
    QString detail;  // what went wrong, for the log

    QString kindName() const;
};
Q_DECLARE_METATYPE(ApiFailure)

// Either a value or the failure that stands in its place.
template <typename T>
class ApiResult
{
public:
    // Only for code that needs a default (e.g. QCoro::waitFor): a failure of no particular kind.
    ApiResult() : m_content(std::in_place_index<1>, ApiFailure{}) {}
    ApiResult(T value) : m_content(std::in_place_index<0>, std::move(value)) {}
    ApiResult(ApiFailure failure) : m_content(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_content.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<0>(m_content); }
    T &value() { return std::get<0>(m_content); }
    const T *operator->() const { return &value(); }
    const T &operator*() const { return value(); }
    const ApiFailure &failure() const { return std::get<1>(m_content); }

    // The value, or nothing on failure.
    std::optional<T> toOptional() const { return ok() ? std::optional<T>(value()) : std::nullopt; }

private:
    std::variant<T, ApiFailure> m_content;
};
