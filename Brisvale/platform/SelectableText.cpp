/*
 * A read-only QTextEdit that looks and behaves like a label while letting the user select its
 * text. A factory installed with the first instance makes screen readers see each one as childless
 * static text, named by spokenText. Every size hint comes from laidOut, which measures a clone of
 * the document so the shown one keeps its layout. centre turns the difference between the widget's
 * height and heightForWidth into a top viewport margin, and is redone on each resize and font
 * change.
 */
#include "Brisvale/platform/SelectableText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A label to a reader, named by its text; the parts of the text view are no part of it.
class TextAccessible : public QAccessibleWidget {
public:
    explicit TextAccessible(SelectableText* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // An explicitly set accessible name wins; only without one is the spoken text used as the
        // name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return SelectableText::spokenText(static_cast<const SelectableText*>(widget())->text());
        }
        return QAccessibleWidget::text(t);
    }
    // No children, so a reader does not step into the viewport or scroll bars.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    auto* text = qobject_cast<SelectableText*>(object);
    // Answers only for SelectableText objects; nullptr lets Qt pick its usual interface for
    // everything else.
    return className == QLatin1String("SelectableText") && text ? new TextAccessible(text) : nullptr;
}

}

SelectableText::SelectableText(const QString& text, QWidget* parent) : QTextEdit(parent), given(text)
{
    // The static's initialiser runs once, so the factory is installed only with the first instance
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    (void)installed;
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As a selectable label: a click gives it the focus, so that the keys copy what it selected.
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    QPalette colours = palette();
    // Window text colour instead of edit text colour, so it reads as a label.
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    setPalette(colours);
    document()->setDocumentMargin(0);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
}

QString SelectableText::spokenText(const QString& text)
{
    QString spoken = text;
    for (QChar& letter : spoken) {
        // Turns the no-break space, narrow no-break space and figure space into ordinary spaces;
        // the length never changes.
        if (letter == QChar::Nbsp || letter == QChar(0x202F) || letter == QChar(0x2007)) {
            letter = QLatin1Char(' ');
        }
    }
    return spoken;
}

QSize SelectableText::laidOut(qreal width) const
{
    // Measuring a clone leaves the shown document's text width untouched; the widget's font and
    // margin are copied so the measure matches what is drawn.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDefaultFont(font());
    copy->setDocumentMargin(document()->documentMargin());
    if (width < 0) {
        copy->adjustSize();
    } else {
        copy->setTextWidth(width);
    }
    const QSizeF size = copy->size();
    // Rounded up so no line is clipped: a height of 17.2 becomes 18.
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

QSize SelectableText::sizeHint() const
{
    return laidOut(-1);
}

QSize SelectableText::minimumSizeHint() const
{
    // At the widest width nothing wraps, so the height is one line per paragraph.
    return QSize(fontMetrics().maxWidth(), laidOut(QWIDGETSIZE_MAX).height());
}

int SelectableText::heightForWidth(int width) const
{
    return laidOut(width).height();
}

// The lines stand in the middle of the height, as a label's do.
void SelectableText::centre()
{
    // Height 60 with 36 of text gives a top margin of 12; text taller than the widget gives 0.
    setViewportMargins(0, std::max(0, (height() - heightForWidth(width())) / 2), 0, 0);
}

void SelectableText::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    centre();
}

void SelectableText::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The size hints depend on the font, so the layout must ask for them again.
        updateGeometry();
        centre();
    }
}
