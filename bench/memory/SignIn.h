#pragma once

#include <QString>

// Leaves a signed-in member's token where the client finds it at start: signs
// in at the service and writes the token into the credential store.
namespace SignIn {

// The token, or an empty text (with the reason on stderr).
QString fetchToken(const QString &apiBase, const QString &email, const QString &password);
bool storeToken(const QString &token);
// Leaves the credential store as it was before.
void forgetToken();

} // namespace SignIn
