/*
 * Starts from WindowPlacement's defaults and decides size and position independently; a maximised
 * window uses neither the stored size nor the stored position.
 */
#include "window_placement.h"

#include "live_settings.h"

namespace tamlo {

WindowPlacement PlaceWindow(const LiveSettings& settings)
{
    WindowPlacement placement;
    if (settings.Flag(KeepWindowSize)) {
        if (settings.Flag(WindowMaximised)) {
            placement.maximised = true;
        } else {
            placement.width = settings.Get(WindowWidth);
            placement.height = settings.Get(WindowHeight);
        }
    }
    // KeepWindowPosition is read as a number, and any non-zero value counts as on.
    if (settings.Get(KeepWindowPosition) != 0 && !settings.Flag(WindowMaximised)) {
        placement.centred = false;
        placement.left = settings.Get(WindowLeft);
        placement.top = settings.Get(WindowTop);
    }
    return placement;
}

}  // namespace tamlo
