/*
 * The widget laid over one row of the profile list. The constructor builds a gender icon beside a
 * column of two eliding labels, the name above the detail. fill sets all three from a profile and
 * a detail computed by UserRowText. iconName, name and email read back what was set.
 */
#include "Brisvale/shell/UserTableViewController.h"

#include "Brisvale/platform/ElidingLabel.h"
#include "Brisvale/platform/Icons.h"
#include "Brisvale/records/Gender_DB.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

UserTableViewController::UserTableViewController(QWidget* parent) : QWidget(parent)
{
    UserIcon = new QLabel;
    UserIcon->setObjectName(QStringLiteral("UserIcon"));
    // Fixed to the same square that fill renders the pixmap at.
    UserIcon->setFixedSize(iconSize, iconSize);
    // A long name or e-mail ends in "…" rather than being cut.
    NameField = new ElidingLabel;
    NameField->setObjectName(QStringLiteral("NameField"));
    QFont nameFont = NameField->font();
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    NameField->setFont(nameFont);
    EmailField = new ElidingLabel;
    EmailField->setObjectName(QStringLiteral("EmailField"));
    // An address cut in its middle keeps its end, where two of one start differ (the domain).
    EmailField->setElideMode(Qt::ElideMiddle);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The stretches above and below centre the two labels vertically in the row.
    texts->addStretch(1);
    texts->addWidget(NameField);
    texts->addWidget(EmailField);
    texts->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(12);
    layout->addWidget(UserIcon);
    layout->addLayout(texts, 1);
}

void UserTableViewController::fill(const Profile& profile, const QString& detail)
{
    // A gender id that matches no row counts as not male, so the row gets the female icon.
    const std::optional<Gender_DB> gender = Gender_DB::fromDbId(profile.gender);
    const bool male = gender && gender->id == Gender_DB::Defaults::Male;
    shownIcon = male ? QStringLiteral("icon_User_male") : QStringLiteral("icon_User_female");
    // Rendered for the screen's pixel ratio, so the icon stays sharp on high-density displays.
    UserIcon->setPixmap(Icons::pixmap(shownIcon, QSize(iconSize, iconSize), devicePixelRatioF()));
    EmailField->setText(detail);
    // Only a missing name becomes "(Empty Name)"; a name that is present but empty shows as an
    // empty label.
    NameField->setText(profile.name.value_or(QStringLiteral("(Empty Name)")));
}

QString UserTableViewController::name() const
{
    return NameField->text();
}

QString UserTableViewController::email() const
{
    return EmailField->text();
}
