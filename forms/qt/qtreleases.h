#pragma once

#include <QtGlobal>

// What the forms layer does differently on the Qt releases it is built on
// (Debian 12's 6.4, Debian 13's 6.8, unstable's 6.11), each with the Qt
// behaviour behind it and the releases it was seen on. The one special case
// decided by the build, the Wayland buffer integration that Qt 6.4 needs to
// start without GL, is explained in forms/qt/wayland/CMakeLists.txt.
namespace qtreleases {

// Qt 6.8 added QAccessibleAnnouncementEvent, which the AT-SPI bridge passes
// on as an announcement; 6.4 has none, and the window speaks through a
// hidden notification of its own (Announcer) there. Code that names the
// event, which Qt 6.4 does not declare, is compiled under
// #if TALVO_QT_HAS_ANNOUNCEMENTS; the rest asks hasAnnouncements.
#define TALVO_QT_HAS_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
inline constexpr bool hasAnnouncements = TALVO_QT_HAS_ANNOUNCEMENTS;

// Qt's own line-edit interface (QAccessibleLineEdit) loops for ever in Qt
// 6.4 and 6.8 when asked for the word at the end of the text, which Orca
// asks on Ctrl+Left; and in 6.4, 6.8 and 6.11 it gives attribute runs that
// miss the character asked for, which makes Orca 43 read "125" selected as
// "12 selected", and offsets outside the text for the pieces before and
// after one. The amount box has its own interface (AmountBoxAccessible) up
// to the first release that mends both; tst_qtlineedit asks the running Qt,
// so that release shows up there.
inline constexpr bool amountBoxNeedsOwnInterface = QT_VERSION < QT_VERSION_CHECK(6, 12, 0);

} // namespace qtreleases
