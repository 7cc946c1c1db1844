#pragma once
// The look of the program as the six Look & Feel commands leave it: how the
// bars of either window, the other controls and the status bar are drawn,
// and which colours the window backgrounds take. Each command sets some of
// these parts and leaves the others as an earlier command set them.
#include <QColor>
#include <optional>

namespace pitdesk::app {

// Drawing style of a window's menu bar and toolbars.
enum class BarStyle { Standard, Enhanced, Flat, XP, Office, UseLookAndFeel };
// Look of the other controls: grids, spin boxes, buttons, frames.
enum class ControlLook { Standard, Flat, Office };
// Paint style of the main window's status bar.
enum class StatusBarStyle { Standard, Flat, XP, Office, UseLookAndFeel };

// The Look & Feel submenu's style items, numbered as Pitdesk.ini stores them.
enum class LookStyleIndex { Standard = 0, Enhanced = 1, Flat = 2, XP = 3, Office = 4, UseLookAndFeel = 5 };
inline constexpr int kLookStyleCount = 6;

struct LookState {
  BarStyle mainBars = BarStyle::Office;
  BarStyle timesBars = BarStyle::Office;
  ControlLook controls = ControlLook::Office;
  StatusBarStyle statusBar = StatusBarStyle::Office;

  friend bool operator==(const LookState&, const LookState&) = default;
};

// The look after the style command `index` (0..5) ran on `current`.
LookState LookAfterStyle(const LookState& current, int index);

// "Use Look & Feel" bars and status bars follow the control look.
BarStyle ResolvedBarStyle(BarStyle style, ControlLook controls);
StatusBarStyle ResolvedStatusBarStyle(StatusBarStyle style, ControlLook controls);

// The window colours a style command sets. nullopt: the system colour
// (the application workspace for the main window, button faces for the
// split-times window).
struct StyleColors {
  std::optional<QColor> workspace;
  std::optional<QColor> timesBackground;
};
StyleColors StyleColorsFor(int index);

inline const QColor kOfficeWorkspace(37, 87, 173);
inline const QColor kOfficeTimesBackground(229, 240, 254);

}  // namespace pitdesk::app
