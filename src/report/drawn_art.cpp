/*
 * Paints the program's icons, small language flags and logo with QPainter calls, so no image files
 * are loaded. Draw holds the icons, laid out on a grid of 32 by 32 units and built from small
 * shape helpers; PaintArt scales that grid to the size asked for, and the pixmap, image and icon
 * functions go through it. The helpers leave their pen and brush set in the painter, so code after
 * a helper sets its own before drawing. The flags and the logo bypass the grid and work from the
 * pixel size they are given.
 */
#include "report/drawn_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor Blue(0x2B, 0x57, 0x9A);
const QColor LightBlue(0xD6, 0xE4, 0xF5);
const QColor Green(0x2E, 0x7D, 0x32);
const QColor Grey(0x5F, 0x63, 0x68);
const QColor LightGrey(0xE8, 0xEA, 0xED);
const QColor Orange(0xF3, 0x9C, 0x35);
const QColor Red(0xC6, 0x28, 0x28);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Folder(0xF2, 0xC1, 0x4E);
// The wells of the logo's plate and of the application icon.
const QColor Wells[] = {QColor(0x8C, 0x8C, 0x8C), QColor(0xFF, 0xB6, 0x80), QColor(0x91, 0xCB, 0xEF),
                        QColor(0xA6, 0xED, 0x93)};

// AWidth is in grid units and scales with the icon: 1.6 is 0.8 pixels wide at size 16 and 2.4 at
// size 48. The round caps also make drawPoint give a round dot.
QPen Line(const QColor& AColor, qreal AWidth = 1.6) {
  QPen LPen(AColor, AWidth);
  LPen.setJoinStyle(Qt::RoundJoin);
  LPen.setCapStyle(Qt::RoundCap);
  return LPen;
}

// The outline cuts k units off the top right corner and the two lines draw the fold there, so r
// has to be wider and taller than 6 units.
void Page(QPainter& p, const QRectF& r, const QColor& AFill = Paper) {
  const qreal k = 6;
  p.setPen(Line(Grey, 1.4));
  p.setBrush(AFill);
  p.drawPolygon(QPolygonF({{r.left(), r.top()}, {r.right() - k, r.top()}, {r.right(), r.top() + k}, {r.right(), r.bottom()}, {r.left(), r.bottom()}}));
  p.drawLine(QPointF(r.right() - k, r.top()), QPointF(r.right() - k, r.top() + k));
  p.drawLine(QPointF(r.right() - k, r.top() + k), QPointF(r.right(), r.top() + k));
}

void Disk(QPainter& p, const QRectF& r) {
  p.setPen(Line(Blue.darker(120), 1.4));
  p.setBrush(Blue);
  p.drawRoundedRect(r, 2, 2);
  p.setBrush(Paper);
  p.setPen(Qt::NoPen);
  // Label and shutter are fractions of r, so the disk keeps its look at either size used. With r
  // at 5 and 22 wide, the label starts at 9.4 and is 13.2 wide.
  p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + 2, r.width() * 0.6, r.height() * 0.38));
  p.setBrush(LightGrey);
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.38, r.width() * 0.5, r.height() * 0.34));
}

// A clipboard's board with its clip centred on the top edge.
void Clipboard(QPainter& p, const QRectF& ABoard) {
  p.setPen(Line(QColor(0x8D, 0x6E, 0x63), 1.4));
  p.setBrush(QColor(0xD7, 0xB8, 0x96));
  p.drawRoundedRect(ABoard, 2, 2);
  p.setBrush(Grey);
  // The clip begins 2 units above the board, so the board needs that much room over it inside the
  // grid.
  p.drawRoundedRect(QRectF(ABoard.center().x() - 4, ABoard.top() - 2, 8, 5), 1.5, 1.5);
}

// The position is fixed. The darker back goes first and the slanted front covers its lower part,
// leaving the tab and a strip of the back in view.
void OpenFolder(QPainter& p) {
  p.setPen(Line(QColor(0xB5, 0x83, 0x1A), 1.4));
  p.setBrush(Folder.darker(110));
  p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {14, 11}, {27, 11}, {27, 26}, {3, 26}}));
  p.setBrush(Folder);
  p.drawPolygon(QPolygonF({{3, 26}, {7, 15}, {30, 15}, {27, 26}}));
}

void Plate(QPainter& p, const QRectF& r, int ACols, int ARows, const QColor& AWell = LightBlue) {
  p.setPen(Line(Grey, 1.2));
  p.setBrush(Paper);
  p.drawRoundedRect(r, 2.5, 2.5);
  // Each well sits in the middle of its cell with radii of 0.32 of the cell, so cells that are not
  // square give oval wells. A 26 by 20 plate at (3, 6) with 6 columns and 4 rows has cells of 4.33
  // by 5 and its first well at (5.17, 8.5).
  const qreal w = r.width() / ACols;
  const qreal h = r.height() / ARows;
  p.setPen(Qt::NoPen);
  p.setBrush(AWell);
  for (int c = 0; c < ACols; ++c)
    for (int rr = 0; rr < ARows; ++rr)
      p.drawEllipse(QPointF(r.left() + w * (c + 0.5), r.top() + h * (rr + 0.5)), w * 0.32, h * 0.32);
}

// x is the tube's centre line and the glass is 5 units wide. The glass is painted first, the
// liquid over it, and the rim last to close the open top.
void Tube(QPainter& p, qreal x, qreal top, qreal h, const QColor& AColor) {
  QPainterPath LPath;
  LPath.moveTo(x - 2.5, top);
  LPath.lineTo(x - 2.5, top + h - 2.5);
  // Qt counts angles counterclockwise from three o'clock, so starting at 180 and sweeping 180 runs
  // from the left wall through the bottom to the right wall.
  LPath.arcTo(QRectF(x - 2.5, top + h - 5, 5, 5), 180, 180);
  LPath.lineTo(x + 2.5, top);
  p.setPen(Line(Grey, 1.2));
  p.setBrush(Paper);
  p.drawPath(LPath);
  QPainterPath LFill;
  // The liquid fills the lower 55 percent: with top 5 and h 22 it starts at 14.9 and ends at 27.
  LFill.moveTo(x - 2.5, top + h * 0.45);
  LFill.lineTo(x - 2.5, top + h - 2.5);
  LFill.arcTo(QRectF(x - 2.5, top + h - 5, 5, 5), 180, 180);
  LFill.lineTo(x + 2.5, top + h * 0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(AColor);
  p.drawPath(LFill);
  p.setPen(Line(Grey, 1.4));
  p.drawLine(QPointF(x - 3.5, top), QPointF(x + 3.5, top));
}

void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& AColor, qreal AWidth = 2.2) {
  p.setPen(Line(AColor, AWidth));
  p.drawLine(a, b);
  // The head is two strokes of 5 units going back from b, each turned 0.6 radians (about 34
  // degrees) from the shaft. An arrow from (12, 16) to (29, 16) has angle 0, and its strokes end
  // near (24.9, 18.8) and (24.9, 13.2).
  const qreal LAngle = std::atan2(b.y() - a.y(), b.x() - a.x());
  const qreal k = 5;
  p.drawLine(b, b - QPointF(k * std::cos(LAngle - 0.6), k * std::sin(LAngle - 0.6)));
  p.drawLine(b, b - QPointF(k * std::cos(LAngle + 0.6), k * std::sin(LAngle + 0.6)));
}

// Later shapes cover earlier ones, so the order of calls within a case is part of the picture.
// There is no default case: a value without a case paints nothing and leaves the icon transparent.
void Draw(QPainter& p, TArt AArt) {
  switch (AArt) {
    case TArt::Open: OpenFolder(p); break;
    case TArt::Save: Disk(p, QRectF(5, 5, 22, 22)); break;
    case TArt::SaveAs:
      Disk(p, QRectF(3, 3, 20, 20));
      p.setPen(Line(Orange, 2.6));
      // The slanting stroke across the lower right corner is what tells this icon from Save.
      p.drawLine(QPointF(18, 29), QPointF(29, 18));
      break;
    case TArt::ClearTest:
      Page(p, QRectF(6, 3, 19, 25));
      p.setPen(Line(Red, 2.6));
      p.drawLine(QPointF(15, 16), QPointF(27, 28));
      p.drawLine(QPointF(27, 16), QPointF(15, 28));
      break;
    case TArt::Option: {
      p.setPen(Line(Grey, 1.4));
      p.setBrush(LightGrey);
      QPainterPath LGear;
      // Sixteen points, 22.5 degrees apart, lie in turn 13 and 10 units from the centre, which
      // gives eight teeth. Point 0 is at (29, 16), point 1 near (25.2, 19.8).
      for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        const qreal r = i % 2 == 0 ? 13 : 10;
        const QPointF q(16 + r * std::cos(a), 16 + r * std::sin(a));
        if (i == 0) LGear.moveTo(q); else LGear.lineTo(q);
      }
      LGear.closeSubpath();
      p.drawPath(LGear);
      // The hub is painted white, not cut out, so it stays white on a coloured background.
      p.setBrush(Paper);
      p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
      break;
    }
    case TArt::Application: {
      // The logo's plate on a blue tile: one shape that reads at 16 pixels
      // and at 256.
      p.setPen(Qt::NoPen);
      p.setBrush(Blue);
      p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6.5, 6.5);
      const QRectF LPlate(5, 8.5, 22, 15);
      p.setBrush(Paper);
      p.drawRoundedRect(LPlate, 2.2, 2.2);
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) {
          // Wells on the same diagonal share a colour, and neighbours in a row or column differ.
          // Column 3, row 2 gives 5 % 4, which is colour 1.
          p.setBrush(Wells[(c + r) % 4]);
          p.drawEllipse(QPointF(LPlate.left() + LPlate.width() * (c + 0.5) / 4,
                                LPlate.top() + LPlate.height() * (r + 0.5) / 3),
                        1.9, 1.9);
        }
      break;
    }
    case TArt::About:
    case TArt::Info:
      p.setPen(Qt::NoPen);
      p.setBrush(Blue);
      p.drawEllipse(QRectF(3, 3, 26, 26));
      p.setBrush(Paper);
      p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
      p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.5, 1.5);
      break;
    case TArt::HomePage:
      p.setPen(Line(Blue, 1.6));
      p.setBrush(LightBlue);
      p.drawEllipse(QRectF(3, 3, 26, 26));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(10, 3, 12, 26));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      // The ends are chosen to meet the circle: 6.5 units above the centre of a circle of radius
      // 13 the half chord is about 11.3, so the line runs from about 5 to 27.
      p.drawLine(QPointF(5, 9.5), QPointF(27, 9.5));
      p.drawLine(QPointF(5, 22.5), QPointF(27, 22.5));
      break;
    case TArt::Exit:
      p.setPen(Line(Grey, 1.6));
      p.setBrush(LightGrey);
      p.drawRect(QRectF(4, 4, 14, 24));
      Arrow(p, QPointF(12, 16), QPointF(29, 16), Red, 2.6);
      break;
    case TArt::Import:
      // A reader's file going onto the plate.
      Page(p, QRectF(3, 2, 14, 17));
      p.setPen(Line(Green, 1.2));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 8 + i * 3), QPointF(12, 8 + i * 3));
      // The plate starts at 18 and the page ends at 19, so the plate has to come second to lie on
      // top.
      Plate(p, QRectF(8, 18, 22, 12), 6, 3);
      Arrow(p, QPointF(20, 4), QPointF(24, 15), Blue, 2.2);
      break;
    case TArt::SendLis:
      // Results going to the laboratory's system.
      Page(p, QRectF(2, 4, 15, 20));
      p.setPen(Line(Grey, 1.2));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(5, 11 + i * 3.5), QPointF(12, 11 + i * 3.5));
      p.setPen(Line(Blue.darker(120), 1.2));
      p.setBrush(Blue);
      p.drawRoundedRect(QRectF(21, 6, 9, 22), 1.5, 1.5);
      p.setPen(Line(Paper, 1.2));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(23, 10 + i * 4), QPointF(28, 10 + i * 4));
      Arrow(p, QPointF(11, 28), QPointF(20, 28), Green, 2.2);
      break;
    case TArt::Paste:
      Clipboard(p, QRectF(4, 5, 18, 24));
      Page(p, QRectF(13, 12, 16, 18));
      p.setPen(Line(Blue, 1.3));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(16, 18 + i * 3.5), QPointF(26, 18 + i * 3.5));
      break;
    case TArt::Property:
      Page(p, QRectF(6, 3, 20, 26));
      p.setPen(Line(Blue, 1.6));
      for (int i = 0; i < 4; ++i) {
        // A dot as wide as the pen, thanks to its round cap; it serves as the bullet of the line
        // beside it.
        p.drawPoint(QPointF(10, 11 + i * 4.5));
        p.drawLine(QPointF(13, 11 + i * 4.5), QPointF(22, 11 + i * 4.5));
      }
      break;
    case TArt::NewTest:
      Page(p, QRectF(6, 3, 20, 26));
      p.setPen(Line(Green, 2.6));
      p.drawLine(QPointF(22, 19), QPointF(22, 29));
      p.drawLine(QPointF(17, 24), QPointF(27, 24));
      break;
    case TArt::ManualTest:
      Page(p, QRectF(4, 3, 20, 26));
      p.setPen(Line(QColor(0x6D, 0x4C, 0x41), 1.2));
      p.setBrush(Orange);
      p.drawPolygon(QPolygonF({{14, 27}, {15, 22}, {27, 10}, {31, 14}, {19, 26}}));
      break;
    case TArt::FmtDefault: Plate(p, QRectF(3, 6, 26, 20), 6, 4); break;
    case TArt::Fmt3Item:
      // The rim lines are 7 units long, so at this spacing of 7 they meet end to end. Four tubes
      // stand 6 apart, and their rims overlap by 1.
      Tube(p, 9, 5, 22, QColor(0xBD, 0xBD, 0xBD));
      Tube(p, 16, 5, 22, QColor(0xFF, 0xB6, 0x80));
      Tube(p, 23, 5, 22, QColor(0x91, 0xCB, 0xEF));
      break;
    case TArt::Fmt4Item:
      Tube(p, 6, 5, 22, QColor(0xBD, 0xBD, 0xBD));
      Tube(p, 12, 5, 22, QColor(0xFF, 0xB6, 0x80));
      Tube(p, 18, 5, 22, QColor(0xF4, 0x8F, 0xB1));
      Tube(p, 24, 5, 22, QColor(0x91, 0xCB, 0xEF));
      break;
    case TArt::Fmt2Item:
      Tube(p, 12, 5, 22, QColor(0xBD, 0xBD, 0xBD));
      Tube(p, 20, 5, 22, QColor(0xFF, 0xB6, 0x80));
      break;
    case TArt::FmtManual:
      Plate(p, QRectF(3, 4, 22, 17), 5, 4);
      p.setPen(Line(Grey, 1.2));
      p.setBrush(Paper);
      p.drawPolygon(QPolygonF({{17, 13}, {17, 30}, {21, 26}, {24, 31}, {26.5, 30}, {23.5, 25}, {29, 25}}));
      break;
    case TArt::FmtLoad:
      OpenFolder(p);
      Plate(p, QRectF(13, 3, 16, 11), 4, 3);
      break;
    case TArt::FmtSave:
      Disk(p, QRectF(3, 3, 20, 20));
      Plate(p, QRectF(14, 18, 16, 11), 4, 3);
      break;
    case TArt::ViewNames: {
      p.setPen(Line(Blue.darker(110), 1.4));
      p.setBrush(LightBlue);
      p.drawPolygon(QPolygonF({{4, 10}, {20, 10}, {28, 16}, {20, 22}, {4, 22}}));
      p.setPen(Line(Blue, 1.6));
      p.drawLine(QPointF(8, 16), QPointF(17, 16));
      break;
    }
    case TArt::Calc:
      p.setPen(Line(Grey, 1.4));
      p.setBrush(LightGrey);
      p.drawRoundedRect(QRectF(6, 3, 20, 26), 2.5, 2.5);
      p.setBrush(QColor(0xC8, 0xE6, 0xC9));
      p.drawRect(QRectF(9, 6, 14, 6));
      p.setPen(Qt::NoPen);
      p.setBrush(Blue);
      // The keys repeat every 5 units across and 4.5 down. The last one ends at 22.6 and 26.7,
      // inside the body, which ends at 26 and 29.
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) p.drawRoundedRect(QRectF(9 + c * 5, 14.5 + r * 4.5, 3.6, 3.2), 0.8, 0.8);
      break;
    case TArt::Print:
      p.setPen(Line(Grey, 1.4));
      p.setBrush(Paper);
      p.drawRect(QRectF(9, 3, 14, 9));
      p.setBrush(LightGrey);
      p.drawRoundedRect(QRectF(3, 11, 26, 12), 2.5, 2.5);
      p.setBrush(Paper);
      // Painted after the body, so that the printed sheet seems to come out in front of it.
      p.drawRect(QRectF(9, 19, 14, 10));
      p.setPen(Line(Green, 2));
      p.drawPoint(QPointF(25, 15));
      break;
    case TArt::ExportResult:
    case TArt::ExportData:
      // The two exports share one drawing; only the page tint tells results from data.
      Page(p, QRectF(3, 3, 18, 24), AArt == TArt::ExportResult ? QColor(0xFF, 0xF4, 0xE5) : Paper);
      p.setPen(Line(Grey, 1.2));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 12 + i * 4), QPointF(15, 12 + i * 4));
      Arrow(p, QPointF(14, 22), QPointF(30, 22), Green, 2.6);
      break;
    case TArt::ToClipboard:
      Clipboard(p, QRectF(6, 5, 20, 24));
      break;
    case TArt::ToCsv:
      Page(p, QRectF(5, 3, 22, 26));
      p.setPen(Line(Green, 1.2));
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(8, 10 + i * 4.5), QPointF(24, 10 + i * 4.5));
      p.drawLine(QPointF(14, 8), QPointF(14, 25));
      break;
    case TArt::Pdf:
      Page(p, QRectF(5, 3, 22, 26));
      p.setPen(Qt::NoPen);
      p.setBrush(Red);
      p.drawRoundedRect(QRectF(3, 15, 22, 10), 1.5, 1.5);
      p.setPen(Paper);
      {
        QFont LFont = p.font();
        // The pixel size is in grid units too, since the painter is scaled: 8 becomes 4 pixels at
        // size 16 and 12 at size 48. The font stays set in the painter until PaintArt restores it.
        LFont.setPixelSize(8);
        LFont.setBold(true);
        p.setFont(LFont);
        p.drawText(QRectF(3, 15, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
      }
      break;
    case TArt::Close:
      p.setPen(Line(Grey, 2.6));
      p.drawLine(QPointF(9, 9), QPointF(23, 23));
      p.drawLine(QPointF(23, 9), QPointF(9, 23));
      break;
    case TArt::Vertical:
      Plate(p, QRectF(4, 3, 24, 26), 3, 4, LightGrey);
      // Direction is shown twice, by the arrow and by the plate's shape: 3 by 4 and upright here,
      // 4 by 3 and lying for Horizontal.
      Arrow(p, QPointF(16, 6), QPointF(16, 26), Blue);
      break;
    case TArt::Horizontal:
      Plate(p, QRectF(3, 4, 26, 24), 4, 3, LightGrey);
      Arrow(p, QPointF(6, 16), QPointF(26, 16), Blue);
      break;
    case TArt::Random:
      Plate(p, QRectF(3, 4, 26, 24), 4, 3, LightGrey);
      p.setPen(Qt::NoPen);
      p.setBrush(Orange);
      p.drawEllipse(QPointF(6.25, 8), 2.6, 2.6);
      p.drawEllipse(QPointF(22.25, 16), 2.6, 2.6);
      p.drawEllipse(QPointF(12.75, 24), 2.6, 2.6);
      break;
    case TArt::Standards:
      Plate(p, QRectF(3, 4, 26, 24), 4, 3, LightGrey);
      p.setPen(Qt::NoPen);
      for (int r = 0; r < 3; ++r) {
        // Each row is 30 steps lighter than the one above: grey 140, 170, 200.
        p.setBrush(QColor(0x8C + r * 0x1E, 0x8C + r * 0x1E, 0x8C + r * 0x1E));
        // These are the centres of the first two columns of the plate above: its cells are 6.5 by
        // 8, so x is 6.25 and 12.75 and y is 8, 16 and 24. The radius of 2.6 is larger than the
        // plate's own wells, so they are covered fully.
        p.drawEllipse(QPointF(6.25, 8 + r * 8), 2.6, 2.6);
        p.drawEllipse(QPointF(12.75, 8 + r * 8), 2.6, 2.6);
      }
      break;
    case TArt::TestTab: Plate(p, QRectF(2, 6, 28, 20), 6, 4); break;
    case TArt::ResultTab:
      p.setPen(Line(Grey, 1.4));
      p.drawLine(QPointF(4, 4), QPointF(4, 28));
      p.drawLine(QPointF(4, 28), QPointF(29, 28));
      p.setPen(Line(Orange, 2.2));
      p.drawLine(QPointF(6, 25), QPointF(27, 7));
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      // The points follow the line and are drawn after it, so that they stay whole.
      p.drawRect(QRectF(9, 20, 3, 3));
      p.drawRect(QRectF(15, 15, 3, 3));
      p.drawRect(QRectF(21, 10, 3, 3));
      break;
  }
}

}  // namespace

// Paints at the painter's current origin, so a caller wanting another place translates first. The
// save and restore give back the caller's transform, pen, brush, font and render hints, which Draw
// changes freely.
void PaintArt(QPainter& p, TArt AArt, int ASize) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The divisor is a floating-point number on purpose: size 16 gives 0.5, where integer division
  // would give 0 and nothing would show.
  p.scale(ASize / 32.0, ASize / 32.0);
  Draw(p, AArt);
  p.restore();
}

QPixmap ArtPixmap(TArt AArt, int ASize) {
  QPixmap LPixmap(ASize, ASize);
  // A new pixmap's pixels are not initialised, so it is cleared before shapes that leave part of
  // it bare.
  LPixmap.fill(Qt::transparent);
  QPainter p(&LPixmap);
  PaintArt(p, AArt, ASize);
  return LPixmap;
}

QImage ArtImage(TArt AArt, int ASize) {
  // Premultiplied ARGB keeps the transparent background and is the alpha format QPainter draws
  // into fastest.
  QImage LImage(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
  LImage.fill(Qt::transparent);
  QPainter p(&LImage);
  PaintArt(p, AArt, ASize);
  return LImage;
}

QIcon ArtIcon(TArt AArt) {
  QIcon LIcon;
  // Each size is drawn from the shapes and not shrunk from a larger one, which keeps lines clear.
  // QIcon does not enlarge its pixmaps, so a request above the largest size here gets that largest
  // size.
  for (const int LSize : {16, 24, 32, 48}) LIcon.addPixmap(ArtPixmap(AArt, LSize));
  // The program's own icon also shows in task switchers and docks.
  if (AArt == TArt::Application)
    for (const int LSize : {64, 128, 256}) LIcon.addPixmap(ArtPixmap(AArt, LSize));
  return LIcon;
}

// The culture is matched by its first letters, in lower case: "de-AT" gets the first flag and
// "ko-KR" the second. Anything else, an empty string included, gets the striped flag.
QPixmap FlagPixmap(const QString& ACulture, const QSize& ASize) {
  QPixmap LPixmap(ASize);
  LPixmap.fill(Qt::white);
  QPainter p(&LPixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = ASize.width();
  const qreal h = ASize.height();
  if (ACulture.startsWith(QLatin1String("de"))) {
    p.fillRect(QRectF(0, 0, w, h / 3), Qt::black);
    p.fillRect(QRectF(0, h / 3, w, h / 3), QColor(0xDD, 0x00, 0x00));
    // The extra unit runs past the lower edge, where the pixmap clips it, so rounding leaves no
    // white line at the bottom.
    p.fillRect(QRectF(0, 2 * h / 3, w, h / 3 + 1), QColor(0xFF, 0xCE, 0x00));
  } else if (ACulture.startsWith(QLatin1String("ko"))) {
    // White field, the red and blue circle, and the four black trigrams.
    const QPointF LCentre(w / 2, h / 2);
    const qreal r = h * 0.25;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCD, 0x2E, 0x3A));
    // drawPie takes sixteenths of a degree, counterclockwise from three o'clock, so this is the
    // upper half and the next call the lower.
    p.drawPie(QRectF(LCentre.x() - r, LCentre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    p.setBrush(QColor(0x00, 0x47, 0xA0));
    p.drawPie(QRectF(LCentre.x() - r, LCentre.y() - r, 2 * r, 2 * r), 180 * 16, 180 * 16);
    p.setBrush(QColor(0xCD, 0x2E, 0x3A));
    // Two circles of half the radius turn the straight border into a wave: red reaches down on the
    // left, blue up on the right. They must follow both halves.
    p.drawEllipse(QPointF(LCentre.x() - r / 2, LCentre.y()), r / 2, r / 2);
    p.setBrush(QColor(0x00, 0x47, 0xA0));
    p.drawEllipse(QPointF(LCentre.x() + r / 2, LCentre.y()), r / 2, r / 2);
    p.setBrush(Qt::black);
    const qreal bw = w * 0.11;
    const qreal bh = h * 0.035;
    const QPointF LCorners[] = {{w * 0.17, h * 0.22}, {w * 0.83, h * 0.22}, {w * 0.17, h * 0.78}, {w * 0.83, h * 0.78}};
    for (const QPointF& LAt : LCorners)
      for (int i = -1; i <= 1; ++i) p.drawRect(QRectF(LAt.x() - bw / 2, LAt.y() + i * bh * 2.2 - bh / 2, bw, bh));
  } else {
    // Stripes with a blue canton of stars.
    for (int i = 0; i < 13; ++i)
      p.fillRect(QRectF(0, i * h / 13, w, h / 13 + 0.5), i % 2 == 0 ? QColor(0xB2, 0x22, 0x34) : Qt::white);
    // Seven thirteenths of the height ends the canton exactly at the foot of the seventh stripe:
    // 14 for a flag 26 high.
    const QRectF LCanton(0, 0, w * 0.4, h * 7 / 13);
    p.fillRect(LCanton, QColor(0x3C, 0x3B, 0x6E));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 4; ++r)
        p.drawEllipse(QPointF(LCanton.left() + LCanton.width() * (c + 0.5) / 5, LCanton.top() + LCanton.height() * (r + 0.5) / 4),
                      w * 0.012 + 0.3, w * 0.012 + 0.3);
  }
  p.setPen(QPen(QColor(0, 0, 0, 80), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts the one-pixel frame on whole pixels inside the pixmap. The faint
  // frame keeps white parts of a flag from melting into a white background.
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  return LPixmap;
}

QPixmap LogoPixmap(int AWidth, int AHeight) {
  QPixmap LPixmap(AWidth, AHeight);
  LPixmap.fill(Qt::transparent);
  QPainter p(&LPixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The layout is designed for a height of 80, and s converts its units to pixels: a height of 160
  // gives 2. AWidth does not scale the drawing; it only sets the room for the text.
  const qreal s = AHeight / 80.0;
  // A small plate, then the name sized to the room left beside it.
  const QRectF LPlate(2 * s, 16 * s, 60 * s, 46 * s);
  p.setPen(QPen(Blue, 2 * s));
  p.setBrush(Paper);
  p.drawRoundedRect(LPlate, 6 * s, 6 * s);
  p.setPen(Qt::NoPen);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 3; ++r) {
      p.setBrush(Wells[(c + r) % 4]);
      p.drawEllipse(QPointF(LPlate.left() + (c + 0.6) * 10.8 * s, LPlate.top() + (r + 0.6) * 13 * s), 3.9 * s, 3.9 * s);
    }
  // The text starts at 70 units and its width leaves 2 units free on the right.
  const QRectF LText(70 * s, 8 * s, AWidth - 72 * s, 46 * s);
  QFont LFont;
  LFont.setBold(true);
  LFont.setPixelSize(static_cast<int>(40 * s));
  // Bold is set before measuring because it widens the name. The size drops a pixel at a time
  // until the name fits, but not below 8, so in a very narrow logo the name can still be wider
  // than its room.
  while (LFont.pixelSize() > 8 && QFontMetrics(LFont).horizontalAdvance(QStringLiteral("Tavrin")) > LText.width())
    LFont.setPixelSize(LFont.pixelSize() - 1);
  p.setFont(LFont);
  p.setPen(Blue);
  p.drawText(LText, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrin"));
  // The size is set afresh from s, so the second line does not shrink along with the name.
  LFont.setPixelSize(static_cast<int>(11 * s));
  LFont.setBold(false);
  p.setFont(LFont);
  p.setPen(Grey);
  p.drawText(QRectF(71 * s, 52 * s, AWidth - 72 * s, 20 * s), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("IFN-\u03B3 release assay"));
  return LPixmap;
}
