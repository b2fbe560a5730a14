#include "Brisvale/shell/UnsetDate.h"

#include "Brisvale/pages/BoundedDateEdit.h"
#include "Brisvale/platform/AppClock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

UnsetDate::UnsetDate(BoundedDateEdit& picker, const QString& text)
    : QObject(&picker), picker(picker), text(text), earliest(picker.minimumDate())
{
    picker.installEventFilter(this);
    // In front of the picker's own handling of clicks into its text.
    if (QLineEdit* edit = picker.findChild<QLineEdit*>()) {
        edit->installEventFilter(this);
    }
    connect(&picker, &QDateTimeEdit::editingFinished, this, &UnsetDate::settle);
    connect(&picker, &BoundedDateEdit::calendarClosed, this, &UnsetDate::settleCalendar);
    // A date chosen otherwise (the calendar, a program) is held as well.
    connect(&picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& moment) {
        if (empty && moment != this->picker.minimumDateTime()) {
            holdDate();
        }
    });
}

void UnsetDate::clear()
{
    if (!empty) {
        earliest = picker.minimumDate();
    }
    empty = true;
    offered.reset();
    picker.setMinimumDate(earliest.addDays(-1));
    picker.setSpecialValueText(text);
    picker.setDateTime(picker.minimumDateTime());
}

void UnsetDate::setDateTime(const QDateTime& moment)
{
    if (empty) {
        holdDate();
    }
    offered.reset();
    picker.setDateTime(moment);
}

void UnsetDate::holdDate()
{
    empty = false;
    picker.setSpecialValueText(QString());
    picker.setMinimumDate(earliest);
}

bool UnsetDate::beginsDate(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // Keys that leave or answer, lone modifiers and shortcuts set no date.
        const int passing[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
                               Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,    Qt::Key_Meta};
        return std::find(std::begin(passing), std::end(passing), key.key()) == std::end(passing)
               && !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    }
    default:
        return false;
    }
}

bool UnsetDate::eventFilter(QObject* watched, QEvent* event)
{
    if (!empty) {
        return QObject::eventFilter(watched, event);
    }
    // Tab would step through the date's sections, which the text has none of, and never leave:
    // the picker's parent moves the focus on, as from any other field.
    QWidget* parent = picker.parentWidget();
    if (watched == &picker && parent && event->type() == QEvent::KeyPress
        && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        return QCoreApplication::sendEvent(parent, event);
    }
    if (beginsDate(*event)) {
        offerDate();
    }
    return QObject::eventFilter(watched, event);
}

// Quietly: nothing is set until the user changes the date offered, or chooses it in the calendar.
void UnsetDate::offerDate()
{
    const QSignalBlocker quiet(&picker);
    setDateTime(AppClock::now().date().startOfDay());
    offered = picker.dateTime();
    picker.setCurrentSectionIndex(0);
}

// The date offered was set quietly: chosen as it is, it is told now to whoever follows the date.
void UnsetDate::takeOffer()
{
    const bool untold = picker.dateTime() == *offered;
    offered.reset();
    if (untold) {
        emit picker.dateTimeChanged(picker.dateTime());
        emit picker.dateChanged(picker.date());
    }
}

void UnsetDate::settle()
{
    // The open calendar has the focus; its closing settles the date.
    if (!offered || picker.hasFocus() || picker.calendarInUse()) {
        return;
    }
    const bool untouched = picker.dateTime() == *offered;
    offered.reset();
    if (untouched) {
        clear();
    }
}

void UnsetDate::settleCalendar(bool dayChosen)
{
    if (offered && dayChosen) {
        takeOffer();
    } else if (offered && picker.dateTime() == *offered) {
        // Closed without a choice, the calendar leaves no date, as it found none.
        clear();
    } else {
        settle();
    }
}
