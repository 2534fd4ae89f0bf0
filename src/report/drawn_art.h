// The program's pictures, drawn in code: command icons, language flags, the
// logo. Drawing them keeps them sharp at any size and out of binary files.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

enum class TArt {
  Open,
  Save,
  SaveAs,
  ClearTest,
  Option,
  About,
  HomePage,
  Exit,
  Paste,
  Property,
  NewTest,
  ManualTest,
  FmtDefault,
  Fmt3Item,
  Fmt2Item,
  FmtManual,
  FmtLoad,
  FmtSave,
  ViewNames,
  Calc,
  Print,
  ExportResult,
  ExportData,
  ToClipboard,
  ToCsv,
  Pdf,
  Close,
  Vertical,
  Horizontal,
  Random,
  Standards,
  TestTab,
  ResultTab,
  Info,
  // The program's own icon: the window's, and the desktop's icon files.
  Application,
  Import,
  SendLis,
  Fmt4Item,
};

class QPainter;

QIcon ArtIcon(TArt AArt);
QPixmap ArtPixmap(TArt AArt, int ASize);
// The same picture without a window system (for the icon files made at
// build time): onto any painter, ASize x ASize from its origin, or into an
// image.
void PaintArt(QPainter& p, TArt AArt, int ASize);
QImage ArtImage(TArt AArt, int ASize);
// The flag of a shipped culture ("ko_KR"), 24 x 16 unless sized.
QPixmap FlagPixmap(const QString& ACulture, const QSize& ASize = QSize(24, 16));
// The product logo, drawn into AWidth x AHeight.
QPixmap LogoPixmap(int AWidth, int AHeight);
