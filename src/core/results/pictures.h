// What the report's two pictures show, taken from the plate and the standard
// curve: plain values, so that the report layer paints them without reading
// the models and the window's grid paints its wells from the same values.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <array>

class TRawdataContainer;
class TStdCalc;

// One well as the plate picture and the grid show it.
struct TWellPicture {
  bool Shown = false;  // a well of the pasted plate (or no plate yet)
  QString Label;       // the layout label ("7A", "S3")
  QString Value;       // the well's text
  QString Name;        // a subject's name, on every one of its wells
  quint32 Colour = 0xFFFFFF;
  bool Bold = false;
  bool Underline = false;
};

struct TPlatePicture {
  int ColCount = 12;
  std::array<TWellPicture, 96> Wells;  // well (c, r) at c * 8 + r
  const TWellPicture& Well(int c, int r) const { return Wells[static_cast<size_t>(c * 8 + r)]; }

  // AWithNames: the subjects' names on their wells, as the window shows
  // them. A report's picture goes without: an individual report must not
  // carry the names of the other patients on the plate.
  static TWellPicture WellOf(const TRawdataContainer& AData, int c, int r, bool AWithNames = true);
  static TPlatePicture Build(const TRawdataContainer& AData, bool AWithNames = true);
};

// The standard curve on natural logarithms: the mean of S1..S3 against its
// concentration, and the fitted line over the concentrations' range.
struct TCurvePicture {
  QList<QPointF> Points;
  QList<QPointF> Line;  // empty when the run fitted no curve

  static TCurvePicture Build(const TStdCalc& AStd);
};
