#pragma once
// An overlay is a frame a window raises over controls it showed before (a definition, a file
// list, a chooser), as against a frame laid out beside its neighbours. The window marks each of
// its overlays as it builds it; the window kit keeps what an overlay covers out of reach while
// it is up (CoveringFrames.h) and grows no drop-down into its area (TextFit.h).

class QWidget;

namespace calyx {

void markOverlay(QWidget *frame);
bool isOverlay(const QWidget *widget);

}  // namespace calyx
