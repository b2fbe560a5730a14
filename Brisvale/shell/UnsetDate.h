#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class BoundedDateEdit;

// A date picker that may hold no date. While it holds none it shows a text in the date's place
// (the picker's special-value text, which a reader hears as the field's value), and the day before
// its earliest date stands for "none"; Tab leaves it as it leaves any field. When the user begins
// to set a date there (a key but Tab, Shift+Tab, Escape and Return, a click, the wheel, the keys
// that open the calendar), it holds the start of today, and the key or click goes on to change
// that; the calendar opens at that day. Left again on that very date, or the calendar closed
// without a choice, it holds none once more; a day chosen in the calendar is held, today too.
class UnsetDate : public QObject {
public:
    UnsetDate(BoundedDateEdit& picker, const QString& text);

    // The picker holds no date. Like every change of the date, this is signalled unless the
    // picker's signals are blocked.
    void clear();
    // The picker holds the moment.
    void setDateTime(const QDateTime& moment);
    bool holdsDate() const { return !empty; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool beginsDate(const QEvent& event);
    void holdDate();
    void offerDate();
    void takeOffer();
    void settle();
    void settleCalendar(bool dayChosen);

    BoundedDateEdit& picker;
    QString text;
    // The earliest date the picker offers while it holds one.
    QDate earliest;
    bool empty = false;
    // The date held to start from, until the picker is left or its calendar closes.
    std::optional<QDateTime> offered;
};
