#include "Brisvale/shell/CurrentUserRow.h"

#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/CurrentProfile.h"

std::optional<int> currentUserRow(const QList<ProfilePtr>& users)
{
    for (int row = 0; row < users.size(); ++row) {
        if (CurrentProfile::names(*users.at(row))) {
            return row;
        }
    }
    return std::nullopt;
}

QString spokenUserRow(const Profile& profile)
{
    const QString email = profile.email.value_or(QString());
    if (!profile.name || profile.name->isEmpty()) {
        return email;
    }
    return Localization::text(QStringLiteral("CurrentUserRow_Spoken")).arg(*profile.name, email);
}
