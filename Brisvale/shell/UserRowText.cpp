/*
 * Builds the line shown under a profile's name in the profile lists, and the words a screen reader
 * hears for that row. detail picks the e-mail, else a no-e-mail text with the birth date, else a
 * text saying there is neither. details applies this to a whole list. Where a name and detail pair
 * occurs more than once, it appends that profile's reading count, fetched from the store. spoken
 * joins the name and the detail.
 */
#include "Brisvale/shell/UserRowText.h"

#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/reports/ProfileTexts.h"
#include "Brisvale/shell/StoreFailure.h"

#include <QHash>

namespace {

QString nameOf(const Profile& profile)
{
    return profile.name.value_or(QString());
}

QString birthText(const Profile& profile)
{
    // Only reached once detail has checked that the birthday is set.
    const QDateTime birth = profile.birthday->toDateTime();
    // A date format that names no row (an imported profile may carry any number) writes the date
    // in full.
    const QString pattern = ProfileTexts::datePattern(profile).value_or(QStringLiteral("yyyy-MM-dd"));
    return ProfileTexts::dateText(birth, pattern);
}

int readingCount(const ProfilePtr& profile)
{
    // One store fetch per look-alike row, so rows that already differ cost no fetch.
    const StoreResult<QList<PFMPtr>> readings = viewContext().pfmInfo(profile);
    if (!readings) {
        StoreFailure::stopFetchFailed(readings.error());
    }
    return static_cast<int>(readings.value().size());
}

}

QString UserRowText::detail(const Profile& profile)
{
    // An empty e-mail is treated as no e-mail.
    if (profile.email && !profile.email->isEmpty()) {
        return *profile.email;
    }
    if (!profile.birthday) {
        return Localization::text(QStringLiteral("UserTableViewController_NoEmail_NoBirthday"));
    }
    return Localization::text(QStringLiteral("UserTableViewController_NoEmail_Born")).arg(birthText(profile));
}

QStringList UserRowText::details(const QList<ProfilePtr>& profiles)
{
    QStringList shown;
    // Keyed by name and detail; a profile without a name counts as having the empty name.
    QHash<std::pair<QString, QString>, int> alike;
    for (const ProfilePtr& profile : profiles) {
        shown << detail(*profile);
        ++alike[{nameOf(*profile), shown.last()}];
    }
    // A second pass is needed because a pair's count is known only after every profile has been
    // seen. Example: two profiles named Ann with neither e-mail nor birthday both get their
    // reading counts, while a third Ann with an e-mail keeps her e-mail alone.
    for (qsizetype row = 0; row < profiles.size(); ++row) {
        if (alike.value({nameOf(*profiles.at(row)), shown.at(row)}) > 1) {
            shown[row] = Localization::text(QStringLiteral("UserTableViewController_ReadingCount"))
                             .arg(shown.at(row), QString::number(readingCount(profiles.at(row))));
        }
    }
    return shown;
}

QString UserRowText::spoken(const Profile& profile, const QString& detail)
{
    // nameOf is empty for a missing or empty name, so the name dereferenced below is always
    // present and not empty.
    if (nameOf(profile).isEmpty()) {
        return detail;
    }
    return Localization::text(QStringLiteral("CurrentUserRow_Spoken")).arg(*profile.name, detail);
}

QString UserRowText::spoken(const Profile& profile)
{
    return spoken(profile, detail(profile));
}
