#pragma once

#include "data/sources/api/ApiResult.h"

#include <QObject>
#include <QString>

class ApiService;

// The one place that turns a failure into what the member sees (a snack, the
// loading overlay taken down) and into the diagnostic lines of the log. A 401
// is handed on to the session, whose owner signs the member out.
class FeedbackReporter : public QObject
{
    Q_OBJECT

public:
    static FeedbackReporter *instance();

    // Follows the REST client: its writes put the loading overlay up and take it
    // down, and the failures of getData/postData/putData are reported here.
    void follow(ApiService &api);

    // Reports one failure, once. Callers that take results from the REST client
    // or a repository report the failures they receive.
    static void report(const ApiFailure &failure);

    // The text of the snack a failure shows; empty for the failures shown nowhere.
    static QString textOf(const ApiFailure &failure);

    // The snack shown when a reply succeeds but cannot be read.
    static QString unexpectedReplyText();

private:
    FeedbackReporter() = default;

    bool m_following = false;
};
