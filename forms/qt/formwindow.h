#pragma once

// What Qt Widgets gives of the platform contract (platformcontract.h):
// - The screen reader: Qt 6.8's announcement event, which the AT-SPI bridge
//   passes on; on 6.4 a hidden notification that shows itself (Announcer).
//   The accessible interfaces of the window, the pictures and the amount
//   box where Qt's own is faulty are formaccessibility.h's.
// - The beep: QApplication::beep(), the display's bell.
// - The failure box: QMessageBox::critical, over the window when it is
//   shown; the window is then hidden and the loop ended.
// - Fonts: the layout's face where installed, then fallbackFaces, then any
//   sans-serif (formfonts.h), at the fonts' DPI, laid out again on a
//   screen of another DPI.
// - Pictures: PictureBox draws the note at twice the size above a device
//   pixel ratio of 1, picked again at every paint.
// - Keyboard: QWidget's tab order as the description gives it; labels and
//   pictures take no focus; Enter presses the button that has the focus,
//   and there is no default button.
// - First focus: the first control in tab order, given when it is made.
// - exec: QApplication::exec(), until the window is closed.
// Cannot: be resized (it is its layout's size), nor beep on Wayland, where
// only recent Qt releases ring the compositor's bell, where it has one.

#include "formdescription.h"

#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class Announcer;
class FormEvents;

// The Qt window behind a Form: one widget per control, created in stored
// order and named after it, placed in pixels at the fonts' DPI, with the
// tab order and first focus that the description gives. It tells its
// Form's events when it is about to be shown and when a button is pressed;
// what the handlers do is the edition's. Its show() is QWidget's: Qt and
// tests show a widget in ways of their own, so every setVisible(true) asks
// the form first.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    FormWindow(const FormDescription &description, FormEvents &events);

    // The control the description names so, or null if none is or it is
    // not a Widget.
    template<typename Widget = QWidget>
    Widget *control(std::string_view name) const
    {
        const std::size_t index = controlIndex(m_description, name);
        return index < m_controls.size() ? qobject_cast<Widget *>(m_controls[index]) : nullptr;
    }

    // What the shared code asks of the platform, by the control's place in
    // the description (platformcontract.h). The controls are made in
    // stored order, from the constructor.
    void makeButton(std::size_t control, const ControlDescription &description);
    void makeTextBox(std::size_t control, const ControlDescription &description);
    void makeLabel(std::size_t control, const ControlDescription &description);
    bool makePicture(std::size_t control, const ControlDescription &description);
    std::string text(std::size_t control) const;
    void setText(std::size_t control, std::string_view text);
    void announce(std::string_view text);
    void beep();
    void showFailure(const std::string &message);
    // Hides the window and ends the event loop.
    void closeOnFailure();

    void setVisible(bool visible) override;

    // The error box, with or without a window to stand over.
    static void failureBox(QWidget *parent, const QString &title, const std::string &message);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Names the control's widget, gives it its font, focus policy and
    // accessible texts, and keeps it at its place.
    void adopt(std::size_t control, const ControlDescription &description, QWidget *widget);
    // Places the controls and sizes the window at the fonts' DPI.
    void applyLayout();
    // Sets the window manager's icon; run once, after the first frame.
    void giveIcon();

    const FormDescription &m_description;
    FormEvents &m_events;
    std::vector<QWidget *> m_controls;
    bool m_followsScreen = false;
    Announcer *m_announcer = nullptr;
};
