/*
 * Answers assistive technology straight from a QLineEdit, keeping no copy of its text or
 * selection, so nothing has to be kept in step with the box. Changes to the text run through
 * replaceText(), which selects a range and then alters it. Questions about the text before, at or
 * after an offset run through segment(), which picks one piece between the cuts that boundaries()
 * makes. Offsets count UTF-16 units, as QString does.
 */
#include "amountboxaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

AmountBoxAccessible::AmountBoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

bool AmountBoxAccessible::isWholeText(QAccessible::TextBoundaryType type)
{
    // One line, one paragraph, or no boundary at all: the box holds one line.
    return type != QAccessible::CharBoundary && type != QAccessible::WordBoundary
           && type != QAccessible::SentenceBoundary;
}

QLineEdit *AmountBoxAccessible::box() const { return static_cast<QLineEdit *>(widget()); }

QString AmountBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->displayText();
    return QAccessibleWidget::text(t);
}

void AmountBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // QLineEdit::setText() would clear the undo history; replacing the whole range keeps it, and
    // leaves a read-only box as it is.
    replaceText(0, characterCount(), text);
}

QAccessible::State AmountBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *AmountBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The interfaces are separate base classes at different addresses within the object, and a
    // void pointer carries no type to adjust by, so the cast must come before the conversion.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Clamps first and then orders, so reversed or oversized offsets still give a usable range: with 4
// characters, (6, 1) becomes (4, 1) and then {1, 4}.
QPair<int, int> AmountBoxAccessible::bounded(int startOffset, int endOffset) const
{
    const int length = characterCount();
    startOffset = qBound(0, startOffset, length);
    endOffset = qBound(0, endOffset, length);
    return {qMin(startOffset, endOffset), qMax(startOffset, endOffset)};
}

void AmountBoxAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void AmountBoxAccessible::insertText(int offset, const QString &text) { replaceText(offset, offset, text); }

void AmountBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // QLineEdit's insert() and del() work on a read-only box too, so this test is what stops them,
    // for deleteText(), insertText() and setText() as well.
    if (box()->isReadOnly())
        return;
    const auto [start, end] = bounded(startOffset, endOffset);
    // insert() replaces whatever is selected. With start equal to end nothing is selected, and the
    // text goes in at the cursor, which this call has moved to start.
    box()->setSelection(start, end - start);
    if (text.isEmpty())
        box()->del();
    else
        box()->insert(text);
}

void AmountBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection selectionStart() gives -1, so the caller is left with 0 and 0 instead.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int AmountBoxAccessible::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void AmountBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AmountBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void AmountBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // Unlike in bounded(), the order is kept: (4, 1) selects from 4 with length -3, which
    // QLineEdit allows, and leaves the cursor at 1.
    const int length = characterCount();
    startOffset = qBound(0, startOffset, length);
    endOffset = qBound(0, endOffset, length);
    box()->setSelection(startOffset, endOffset - startOffset);
}

int AmountBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void AmountBoxAccessible::setCursorPosition(int position) { box()->setCursorPosition(position); }

QString AmountBoxAccessible::text(int startOffset, int endOffset) const
{
    const int length = characterCount();
    startOffset = qBound(0, startOffset, length);
    // A negative end means the end of the text. An end before the start is raised to the start, so
    // (4, 1) gives an empty string.
    endOffset = endOffset < 0 ? length : qBound(startOffset, endOffset, length);
    return box()->text().mid(startOffset, endOffset - startOffset);
}

// "12 kr" cut into words gives 0, 2, 3, 5, the space being a piece of its own. Empty text gives
// the single cut 0, which segment() counts as no pieces.
QList<int> AmountBoxAccessible::boundaries(QAccessible::TextBoundaryType type) const
{
    const QString text = box()->text();
    QList<int> cuts{0};
    if (isWholeText(type)) {
        if (!text.isEmpty())
            cuts << int(text.size());
        return cuts;
    }
    const QTextBoundaryFinder::BoundaryType finderType = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                         : type == QAccessible::SentenceBoundary
                                                             ? QTextBoundaryFinder::Sentence
                                                             : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder finder(finderType, text);
    // Each call moves strictly forward and stops at the end, so this ends.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        cuts << int(at);
    return cuts;
}

// Finds the piece that holds the offset, then moves by step. In "12 kr" by words, offset 2 falls
// in the space, since a cut belongs to the piece it starts; step -1 then gives "12" with offsets 0
// and 2.
QString AmountBoxAccessible::segment(int offset, QAccessible::TextBoundaryType type, int step, int *startOffset,
                                     int *endOffset) const
{
    const QString text = box()->text();
    const int length = int(text.size());
    const QList<int> cuts = boundaries(type);
    const int pieces = int(cuts.size()) - 1; // the real pieces; piece `pieces` is the empty one at the end
    offset = qBound(0, offset, length);

    // Keeps this value when the offset is the text's length, so that step -1 still reaches the
    // last piece: offset 5 in "12 kr" gives "kr".
    int index = pieces;
    for (int i = 0; i < pieces; ++i) {
        if (offset < cuts[i + 1]) {
            index = i;
            break;
        }
    }
    // The line at the end of the text is the whole line, never empty.
    if (index == pieces && pieces > 0 && isWholeText(type))
        index = pieces - 1;

    index += step;
    if (index < 0 || index >= pieces) {
        *startOffset = *endOffset = index < 0 ? 0 : length;
        return {};
    }
    *startOffset = cuts[index];
    *endOffset = cuts[index + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QString AmountBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    return segment(offset, boundaryType, -1, startOffset, endOffset);
}

QString AmountBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    return segment(offset, boundaryType, +1, startOffset, endOffset);
}

QString AmountBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return segment(offset, boundaryType, 0, startOffset, endOffset);
}

int AmountBoxAccessible::characterCount() const { return int(box()->text().size()); }

QRect AmountBoxAccessible::characterRect(int offset) const
{
    const QString text = box()->displayText();
    if (offset < 0 || offset >= text.size())
        return {};
    // Where the box draws its cursor is the one place Qt tells publicly that
    // counts the frame, the margins and how far a long text is scrolled;
    // every other character stands at its advance from there. Qt pads the
    // cursor's rectangle by 5 pixels on the left.
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(box()->font());
    const int cursorX = cursor.left() + 5;
    // With the cursor at offset 2 drawn at x = 40 and characters 7 pixels wide, character 0 starts
    // at 40 + 0 - 14 = 26.
    const int left = cursorX + metrics.horizontalAdvance(text.left(offset))
                     - metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    const QRect local(left, cursor.top(), metrics.horizontalAdvance(text.at(offset)), cursor.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int AmountBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

// The box scrolls to keep its cursor in view, so this moves the user's cursor as well.
void AmountBoxAccessible::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

QString AmountBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of plain text, which holds every character.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
