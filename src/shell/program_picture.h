#pragma once

class QPixmap;

namespace tamlo {

// The program's picture (About box, window icon): a small fan of cards, drawn by our own code.
QPixmap ProgramPicture(int size);

}  // namespace tamlo
