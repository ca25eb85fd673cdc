#pragma once

class QIcon;
class QPixmap;

namespace tamlo {

// The program's picture (About box) and its icon (window, tray): the icon the build installs,
// drawn from the same SVG document.
QPixmap ProgramPicture(int size);
QIcon ProgramIcon();

}  // namespace tamlo
