// The report's pictures painted from their values: the plate with its
// layout, and the standard curve on logarithmic axes. The window's plate grid
// paints its wells with the same painter.
#pragma once

#include "core/results/pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;
class QRect;
class QRectF;

namespace TPlateLook {
constexpr int CellWidth = 58;
constexpr int CellHeight = 42;
QColor GridLine();
QColor Header();
QColor Background();
QFont BodyFont();
QFont HeaderFont();
// Draws one well: its colour, its layout label in bold red at the top left,
// its value one line below in its font style.
void PaintWell(QPainter& APainter, const QRect& ARect, const TWellPicture& AWell);
// The whole plate with its headers, as the grid shows it, at (0, 0) in
// units of one grid pixel.
void PaintPlate(QPainter& APainter, const TPlatePicture& APlate);
QSize PlateSize(const TPlatePicture& APlate);
// The plate as an image; AScale above 1 gives a sharper picture.
QImage PlateImage(const TPlatePicture& APlate, qreal AScale = 1);
}  // namespace TPlateLook

namespace TCurveLook {
QColor LineColour();
// The chart "Calculated Plots:" into ARect: the standards' means as squares,
// the fitted line, dashed grid lines every unit, titled axes.
void PaintCurve(QPainter& APainter, const QRectF& ARect, const TCurvePicture& ACurve);
}  // namespace TCurveLook
