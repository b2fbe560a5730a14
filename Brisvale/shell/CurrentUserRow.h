#pragma once

#include "Brisvale/records/Profile.h"

#include <QList>
#include <optional>

// The row of the current user in a list of profiles: the first profile the state names
// (CurrentProfile::names), or none.
std::optional<int> currentUserRow(const QList<ProfilePtr>& users);
