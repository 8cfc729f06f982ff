#pragma once
// The smallest screen the program serves, and what a person sees of a window on it:
// its outer size and the caption in its title bar.
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

class QWidget;

// A 1366 x 768 laptop screen less a desktop panel: the most a window may take, its
// frame and title bar included.
inline constexpr QSize EcranMaxim{1366, 700};
// The least frame a desktop draws round a window (borders and title bar); the
// headless platform reports a thinner one.
inline constexpr QSize RamaImplicita{16, 39};

// The window's outer size: its size plus its frame, the frame at least
// RamaImplicita. For a maximized window, the least size it can take.
QSize MarimeCuRama(const QWidget &w);
// Whether the window, as shown, fits EcranMaxim (the message gives the sizes).
::testing::AssertionResult IncapePeEcran(const QWidget &w);

// The caption the title bar shows: the window's title as Qt hands it to the window
// manager on X11 and Windows, where an application display name set by the program
// is appended after " \u2014 " and an empty title gives the application name.
QString TitluAfisat(const QWidget &w);
