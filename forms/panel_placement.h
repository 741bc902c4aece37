// Where the action panel goes beside the main window: to its right when the panel fits on the
// screen there, else to its left, else the main window moves near the left edge and the panel
// follows it. All widths are outer (frame) widths.
#pragma once

struct TPanelPlacement {
  int MainLeft;
  int PanelLeft;
  friend bool operator==(const TPanelPlacement &, const TPanelPlacement &) = default;
};

constexpr TPanelPlacement PlacePanel(int mainLeft, int mainWidth, int panelWidth, int screenWidth) {
  if (mainLeft + mainWidth + panelWidth < screenWidth)
    return {mainLeft, mainLeft + mainWidth};
  if (mainLeft - panelWidth > 0)
    return {mainLeft, mainLeft - panelWidth};
  return {15, 15 + mainWidth};
}
