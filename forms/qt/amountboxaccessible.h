#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class QLineEdit;

// What a screen reader learns of the amount box: its name from the prompt
// that labels it, its text, and the text interface, answered here for every
// offset from 0 to the end included. Qt 6.4's own line-edit interface loops
// for ever when asked for the word at the end of the text (Orca asks on
// Ctrl+Left), and reports empty attribute runs, which makes Orca drop the
// last character of a selection.
class AmountBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AmountBoxAccessible(QLineEdit *box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QLineEdit *box() const;
    // Whether pieces of that type are the whole text.
    static bool isWholeText(QAccessible::TextBoundaryType type);
    // The text cut at every boundary of that type: 0, then each boundary in
    // order, then the length.
    QList<int> boundaries(QAccessible::TextBoundaryType type) const;
    // The piece of text [boundaries[i], boundaries[i + 1]) that holds
    // `offset`; at the end of the text, the empty piece after the last one.
    QString segment(int offset, QAccessible::TextBoundaryType type, int step, int *startOffset, int *endOffset) const;
};
