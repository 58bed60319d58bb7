#include "frame/ads/NoAdsWindow.h"

namespace Shared {

// The level's HUD root has no no-advertisement window yet, so there is nothing to show.
void NoAdsWindow::Show() {}

}  // namespace Shared
