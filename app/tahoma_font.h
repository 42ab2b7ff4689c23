// Tahoma, which the window is laid out for, loaded from its files where the system lacks it.

#pragma once

#include <QStringList>

namespace ostrivel::app {

// The Tahoma of the fonts-wine package, made to Tahoma's metrics; fontconfig does not list it.
inline const QStringList kWineTahomaFiles{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                          QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};

// The window is laid out for Tahoma. Where the system's fonts hold none, loads `files` into the
// application, so that the window is drawn at the sizes it was made for. Gives whether Tahoma is
// there afterwards; without it the window falls back to a narrowed DejaVu Sans.
bool LoadTahoma(const QStringList& files = kWineTahomaFiles);

}  // namespace ostrivel::app
