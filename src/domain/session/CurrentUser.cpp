/*
 * Converts the session's stored JSON member record to and from a UserModel; a missing or
 * unreadable record reads as no member, and setting none clears it.
 */
#include "domain/session/CurrentUser.h"

#include "core/utils/Session.h"

namespace CurrentUser {

std::optional<UserModel> get()
{
    const std::optional<QJsonObject> &record = Session::instance()->currentUserRecord();
    return record ? UserModel::fromJson(*record) : std::nullopt;
}

void set(const std::optional<UserModel> &user)
{
    Session::instance()->setCurrentUserRecord(user ? std::optional<QJsonObject>(user->toJson()) : std::nullopt);
}

} // namespace CurrentUser
