#pragma once

#include "domain/models/UserModel.h"

#include <optional>

// The signed-in member. The session keeps the record as the service returned
// it (the session lives in core, below the records); this reads and writes it
// as a UserModel.
namespace CurrentUser {

std::optional<UserModel> get();
void set(const std::optional<UserModel> &user);

} // namespace CurrentUser
