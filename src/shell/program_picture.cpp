/*
 * Renders the program's SVG icon into transparent square pixmaps; ProgramIcon gathers six sizes
 * from 16 to 256 into one QIcon, from which Qt picks the closest size for each use.
 */
#include "program_picture.h"

#include <QByteArray>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "program_icon.h"

namespace tamlo {

QPixmap ProgramPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QByteArray::fromStdString(ProgramIconSvg()));
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(ProgramPicture(size));
    return icon;
}

}  // namespace tamlo
