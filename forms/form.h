#pragma once

#include "formspec.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A top-level window built from a FormSpec: one widget per control, created
// in stored order and named after it, placed in pixels, with the tab order of
// the stored tab indexes. The edition's window derives from Form, reaches its
// controls by name and hands in its Load and Click handlers; Form only knows
// the layout and when to call them.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(const FormSpec &spec, QWidget *parent = nullptr);

    template<typename Widget = QWidget>
    Widget *control(std::string_view name) const
    {
        return findChild<Widget *>(QString::fromUtf8(name.data(), qsizetype(name.size())),
                                   Qt::FindDirectChildrenOnly);
    }

    // The text of a text box, or the caption of a label or button, as UTF-8.
    std::string text(std::string_view name) const;
    void setText(std::string_view name, std::string_view text);

    // Runs once, before the window is first shown.
    void onLoad(std::function<void()> handler);
    void onClick(std::string_view button, std::function<void()> handler);

    void setVisible(bool visible) override;

private:
    QWidget *createControl(const ControlSpec &spec);

    std::function<void()> m_load;
    bool m_loaded = false;
};
