/*
 * Returns the first row, in list order, whose profile CurrentProfile::names accepts.
 */
#include "Brisvale/shell/CurrentUserRow.h"

#include "Brisvale/records/CurrentProfile.h"

std::optional<int> currentUserRow(const QList<ProfilePtr>& users)
{
    for (int row = 0; row < users.size(); ++row) {
        if (CurrentProfile::names(*users.at(row))) {
            return row;
        }
    }
    // An empty list, or one where no profile is named, gives no row.
    return std::nullopt;
}
