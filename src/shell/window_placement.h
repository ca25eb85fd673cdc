#pragma once

namespace tamlo {

class LiveSettings;

constexpr int kDefaultWindowWidth = 635;
constexpr int kDefaultWindowHeight = 475;

struct WindowPlacement {
    bool maximised = false;
    bool centred = true;
    int left = 0;
    int top = 0;
    int width = kDefaultWindowWidth;
    int height = kDefaultWindowHeight;
};

// Where the main window opens: the stored size when "keep the size" is on (maximised when it was
// maximised), else the default size; the stored place when "keep the position" is on and the
// window was not maximised, else centred.
WindowPlacement PlaceWindow(const LiveSettings& settings);

}  // namespace tamlo
