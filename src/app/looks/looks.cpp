/*
 * Turns the Look & Feel commands into a LookState and resolves "Use Look & Feel" bars and status
 * bars to the control look. LookAfterStyle is the only code here that changes a state, and the
 * window colours come separately from StyleColorsFor.
 */
#include "app/looks/looks.h"

namespace pitdesk::app {
namespace {

// The bar or status-bar style that looks like the controls.
template <typename Style>
Style LikeControls(ControlLook controls) {
  switch (controls) {
    case ControlLook::Standard: return Style::Standard;
    case ControlLook::Flat: return Style::Flat;
    case ControlLook::Office: return Style::Office;
  }
  return Style::Standard;
}

}  // namespace

LookState LookAfterStyle(const LookState& current, int index) {
  // Starts from a copy of current, so any part a command leaves alone keeps its value, and an
  // index outside 0..5 matches no case and returns current unchanged. Example: Enhanced on the
  // default all-Office state gives Enhanced main bars, Office split-times bars, Office controls
  // and a Standard status bar.
  LookState next = current;
  switch (LookStyleIndex(index)) {
    case LookStyleIndex::Standard:
      next = {BarStyle::Standard, BarStyle::Standard, ControlLook::Standard, StatusBarStyle::Standard};
      break;
    case LookStyleIndex::Enhanced:  // the split-times bars and the controls stay
      next.mainBars = BarStyle::Enhanced;
      next.statusBar = StatusBarStyle::Standard;
      break;
    case LookStyleIndex::Flat:
      next = {BarStyle::Flat, BarStyle::Flat, ControlLook::Flat, StatusBarStyle::Flat};
      break;
    case LookStyleIndex::XP:  // the controls stay
      next.mainBars = next.timesBars = BarStyle::XP;
      next.statusBar = StatusBarStyle::XP;
      break;
    case LookStyleIndex::Office:
      next = {BarStyle::Office, BarStyle::Office, ControlLook::Office, StatusBarStyle::Office};
      break;
    case LookStyleIndex::UseLookAndFeel:  // the controls stay
      next.mainBars = next.timesBars = BarStyle::UseLookAndFeel;
      next.statusBar = StatusBarStyle::UseLookAndFeel;
      break;
  }
  return next;
}

BarStyle ResolvedBarStyle(BarStyle style, ControlLook controls) {
  // Example: UseLookAndFeel with ControlLook::Flat gives BarStyle::Flat; every other style comes
  // back as it is.
  return style == BarStyle::UseLookAndFeel ? LikeControls<BarStyle>(controls) : style;
}

StatusBarStyle ResolvedStatusBarStyle(StatusBarStyle style, ControlLook controls) {
  return style == StatusBarStyle::UseLookAndFeel ? LikeControls<StatusBarStyle>(controls) : style;
}

StyleColors StyleColorsFor(int index) {
  // Only the Office command sets colours; every other index, in range or not, leaves both nullopt.
  if (LookStyleIndex(index) == LookStyleIndex::Office) return {kOfficeWorkspace, kOfficeTimesBackground};
  return {};
}

}  // namespace pitdesk::app
