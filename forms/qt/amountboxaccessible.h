#pragma once

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology learns of the amount box, and may do with it:
// its name from the prompt that labels it, its text, the text interface,
// answered here for every offset from 0 to the end included, and the
// editable-text interface through which an on-screen keyboard or voice
// control sets, inserts and deletes text (the AT-SPI bridge builds cut,
// copy and paste on these). It stands in for Qt's own line-edit interface
// on the releases where that one is faulty (qtreleases.h), and keeps
// everything that one offered.
class AmountBoxAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit AmountBoxAccessible(QLineEdit *box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // Each edit goes through the box as typing does: the box's length
    // limit and validation apply, and the user can undo it.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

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
    // [startOffset, endOffset) within the text, in order.
    QPair<int, int> bounded(int startOffset, int endOffset) const;
    // Whether pieces of that type are the whole text.
    static bool isWholeText(QAccessible::TextBoundaryType type);
    // The text cut at every boundary of that type: 0, then each boundary in
    // order, then the length.
    QList<int> boundaries(QAccessible::TextBoundaryType type) const;
    // The piece of text [boundaries[i], boundaries[i + 1]) that holds
    // `offset`; at the end of the text, the empty piece after the last one.
    QString segment(int offset, QAccessible::TextBoundaryType type, int step, int *startOffset, int *endOffset) const;
};
