#pragma once

#include "formspec.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

class Announcer;

// Qt 6.8 announces a text to assistive technology itself; before it, the
// window speaks through a hidden notification of its own (Announcer).
inline constexpr bool hasAnnouncements = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// The Qt window behind a Form: one widget per control, created in stored
// order and named after it, placed in pixels, with the tab order of the
// stored tab indexes. It knows the layout and when to call the handlers;
// what they do is the edition's.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(const FormSpec &spec, QWidget *parent = nullptr);

    template<typename Widget = QWidget>
    Widget *control(std::string_view name) const
    {
        return findChild<Widget *>(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                   Qt::FindDirectChildrenOnly);
    }

    void onLoad(std::function<void()> handler);
    void announce(const QString &text);
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createControl(const ControlSpec &spec);
    // Places the controls and sizes the window at the fonts' DPI.
    void applyLayout();
    // Sets the window manager's icon; run once, after the first frame.
    void giveIcon();

    FormSpec m_spec;
    bool m_followsScreen = false;
    Announcer *m_announcer = nullptr;
    std::function<void()> m_load;
    bool m_loaded = false;
};
