/*
 * Paints the plate grid and the standard curve straight from their values. PaintPlate walks
 * headers and wells and hands each well to PaintWell; PlateImage wraps that in a scaled image
 * whose size comes from PlateSize. PaintCurve derives its axis range from the data first, then
 * draws grid, labels, line and points through two mapping lambdas. The painting functions restore
 * the painter they are given, so the caller's pen, font and clip survive.
 */
#include "report/pictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace TPlateLook {

QColor GridLine() { return QColor(0xB4, 0xB4, 0xB4); }
QColor Header() { return QColor(0xAB, 0xAB, 0xAB).lighter(125); }
QColor Background() { return QColor(0xDF, 0xDF, 0xDF); }

QFont BodyFont() {
  QFont LFont = QGuiApplication::font();
  LFont.setPixelSize(12);
  return LFont;
}

QFont HeaderFont() {
  QFont LFont = BodyFont();
  LFont.setBold(true);
  return LFont;
}

void PaintWell(QPainter& APainter, const QRect& ARect, const TWellPicture& AWell) {
  APainter.save();
  APainter.fillRect(ARect, GridLine());
  // One pixel at the right and one at the bottom keep the grid colour filled before, which draws
  // the lines between neighbouring wells.
  const QRect LInner = ARect.adjusted(0, 0, -1, -1);
  APainter.fillRect(LInner, QColor::fromRgb(AWell.Colour));
  if (AWell.Shown) {
    QFont LLabelFont = BodyFont();
    LLabelFont.setBold(true);
    APainter.setFont(LLabelFont);
    APainter.setPen(Qt::red);
    const int LLineHeight = APainter.fontMetrics().height();
    const QRect LLabelRect(LInner.left() + 1, LInner.top(), LInner.width() - 1, LLineHeight);
    APainter.drawText(LLabelRect, Qt::AlignLeft | Qt::AlignTop, AWell.Label);
    QFont LValueFont = BodyFont();
    LValueFont.setBold(AWell.Bold);
    LValueFont.setUnderline(AWell.Underline);
    APainter.setFont(LValueFont);
    APainter.setPen(Qt::black);
    APainter.drawText(QRect(LInner.left() + 2, LInner.top() + LLineHeight, LInner.width() - 2, LLineHeight),
                      Qt::AlignLeft | Qt::AlignTop, AWell.Value);
    if (!AWell.Name.isEmpty()) {
      // The name on a line of its own, the well's whole width, shortened in
      // its middle: two names of one family keep their different ends
      // ("KIM…NJI", "KIM…NSU"). The grid's tool tip holds the whole name.
      QFont LNameFont = BodyFont();
      LNameFont.setPixelSize(10);
      APainter.setFont(LNameFont);
      APainter.setPen(QColor(0x30, 0x30, 0x30));
      // The name gets what two text lines leave: in a cell 42 high with lines of 15, that is 41 -
      // 30 = 11 pixels, hence the smaller font.
      const QRect LNameRect(LInner.left() + 1, LInner.top() + 2 * LLineHeight, LInner.width() - 2,
                            LInner.height() - 2 * LLineHeight);
      APainter.drawText(LNameRect, Qt::AlignLeft | Qt::AlignVCenter,
                        APainter.fontMetrics().elidedText(AWell.Name, Qt::ElideMiddle, LNameRect.width()));
    }
  }
  APainter.restore();
}

// The added column and row are the headers: 12 plate columns give 13 x 58 = 754 by 9 x 42 = 378.
QSize PlateSize(const TPlatePicture& APlate) { return QSize((APlate.ColCount + 1) * CellWidth, (8 + 1) * CellHeight); }

void PaintPlate(QPainter& p, const TPlatePicture& APlate) {
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  const QSize LSize = PlateSize(APlate);
  p.fillRect(QRect(QPoint(0, 0), LSize), Background());
  // Column 0 and row 0 are headers, so the well at grid position (c, r) is Well(c - 1, r - 1).
  for (int c = 0; c <= APlate.ColCount; ++c) {
    for (int r = 0; r <= 8; ++r) {
      const QRect LRect(c * CellWidth, r * CellHeight, CellWidth, CellHeight);
      if (c == 0 || r == 0) {
        p.fillRect(LRect, GridLine());
        p.fillRect(LRect.adjusted(0, 0, -1, -1), Header());
        p.setPen(Qt::black);
        p.setFont(HeaderFont());
        if (r == 0 && c > 0)
          p.drawText(LRect, Qt::AlignCenter, QString::number(c));
        else if (c == 0 && r > 0)
          p.drawText(LRect.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(QLatin1Char('A').unicode() + r - 1)));
      } else {
        PaintWell(p, LRect, APlate.Well(c - 1, r - 1));
      }
    }
  }
  p.restore();
}

QImage PlateImage(const TPlatePicture& APlate, qreal AScale) {
  const QSize LSize = PlateSize(APlate);
  QImage LImage(qRound(LSize.width() * AScale), qRound(LSize.height() * AScale), QImage::Format_RGB32);
  LImage.fill(Background());
  QPainter p(&LImage);
  // PaintPlate works in grid pixels; scaling the painter redraws text and lines at the larger size
  // instead of enlarging finished pixels.
  p.scale(AScale, AScale);
  PaintPlate(p, APlate);
  return LImage;
}

}  // namespace TPlateLook

namespace TCurveLook {

QColor LineColour() { return QColor(243, 156, 53); }

void PaintCurve(QPainter& p, const QRectF& ARect, const TCurvePicture& ACurve) {
  // The window's chart titles its axes in its own context; the picture
  // prints the same words.
  const auto Tr = [](const char* AText) { return QCoreApplication::translate("TvCalcStd", AText); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(ARect, Qt::white);
  QFont LTitleFont = QGuiApplication::font();
  LTitleFont.setBold(true);
  LTitleFont.setPixelSize(std::max(10, qRound(ARect.height() / 28)));
  p.setFont(LTitleFont);
  p.setPen(Qt::black);
  const qreal LTitle = p.fontMetrics().height() + 6;
  p.drawText(QRectF(ARect.left() + 6, ARect.top() + 3, ARect.width() - 12, LTitle), Qt::AlignLeft | Qt::AlignVCenter,
             Tr("Calculated Plots:"));

  // Axes from -2 to 2 on x; y from the data, one unit of room, whole units.
  double LLow = -2, LHigh = 2;
  bool LFirst = true;
  for (const QList<QPointF>* LList : {&ACurve.Points, &ACurve.Line})
    for (const QPointF& LPoint : *LList) {
      // The first point replaces the default range, so that data lying wholly above 2 does not
      // drag the axis down to -2.
      LLow = LFirst ? LPoint.y() : std::min(LLow, LPoint.y());
      LHigh = LFirst ? LPoint.y() : std::max(LHigh, LPoint.y());
      LFirst = false;
    }
  if (!LFirst) {
    // A quarter unit of room, then out to whole units: a lowest value of -1.5 gives -2, but -1.9
    // gives -3. The range also stays wider than zero for a single point (y = 1 gives 0 to 2),
    // which keeps Y from dividing by zero.
    LLow = std::floor(LLow - 0.25);
    LHigh = std::ceil(LHigh + 0.25);
  }
  const double LXLow = -2, LXHigh = 2;

  QFont LAxisFont = QGuiApplication::font();
  LAxisFont.setPixelSize(11);
  p.setFont(LAxisFont);
  const QFontMetricsF LMetrics(LAxisFont);
  const qreal LLabelWidth = LMetrics.horizontalAdvance(QStringLiteral("-00")) + 6;
  const QRectF LPlot(ARect.left() + LMetrics.height() + LLabelWidth + 10, ARect.top() + LTitle + 10,
                     ARect.width() - (LMetrics.height() + LLabelWidth + 10) - 16,
                     ARect.height() - LTitle - 10 - 2 * LMetrics.height() - 16);
  // In a very small rectangle only the background and title are drawn; the restore here must match
  // the save at the top.
  if (LPlot.width() <= 0 || LPlot.height() <= 0) {
    p.restore();
    return;
  }
  const auto X = [&](double x) { return LPlot.left() + (x - LXLow) / (LXHigh - LXLow) * LPlot.width(); };
  // Painter coordinates grow downwards, so y is measured up from the bottom edge.
  const auto Y = [&](double y) { return LPlot.bottom() - (y - LLow) / (LHigh - LLow) * LPlot.height(); };

  QPen LGrid(QColor(0xC0, 0xC0, 0xC0));
  LGrid.setStyle(Qt::DashLine);
  // Both axis loops can cast to int without loss, because the limits are whole numbers by now.
  for (int x = static_cast<int>(LXLow); x <= static_cast<int>(LXHigh); ++x) {
    p.setPen(LGrid);
    p.drawLine(QPointF(X(x), LPlot.top()), QPointF(X(x), LPlot.bottom()));
    p.setPen(Qt::black);
    p.drawText(QRectF(X(x) - 20, LPlot.bottom() + 3, 40, LMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               QString::number(x));
  }
  for (int y = static_cast<int>(LLow); y <= static_cast<int>(LHigh); ++y) {
    p.setPen(LGrid);
    p.drawLine(QPointF(LPlot.left(), Y(y)), QPointF(LPlot.right(), Y(y)));
    p.setPen(Qt::black);
    p.drawText(QRectF(LPlot.left() - LLabelWidth - 3, Y(y) - LMetrics.height() / 2, LLabelWidth, LMetrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
  }
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
  p.drawRect(LPlot);
  p.drawText(QRectF(LPlot.left(), LPlot.bottom() + LMetrics.height() + 6, LPlot.width(), LMetrics.height()),
             Qt::AlignHCenter | Qt::AlignTop, Tr("ln concentration (IU/mL)"));
  p.save();
  // After the turn by -90 degrees the x axis runs up the page, so the title's box is as wide as
  // the plot is high and centred on its middle.
  p.translate(ARect.left() + 4, LPlot.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-LPlot.height() / 2, 0, LPlot.height(), LMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, Tr("ln OD"));
  p.restore();

  // Clipping starts only after the axis texts, which lie outside the plot; from here on, line and
  // points beyond the axis range are cut at the frame.
  p.setClipRect(LPlot);
  if (ACurve.Line.size() > 1) {
    QPainterPath LPath;
    LPath.moveTo(X(ACurve.Line.first().x()), Y(ACurve.Line.first().y()));
    for (const QPointF& LPoint : ACurve.Line) LPath.lineTo(X(LPoint.x()), Y(LPoint.y()));
    p.setPen(QPen(LineColour(), 2));
    p.drawPath(LPath);
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  // Squares of 7 units centred on their points, painted after the line so that they stay visible
  // on it.
  for (const QPointF& LPoint : ACurve.Points) p.drawRect(QRectF(X(LPoint.x()) - 3.5, Y(LPoint.y()) - 3.5, 7, 7));
  p.restore();
}

}  // namespace TCurveLook
