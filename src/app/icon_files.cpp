// Writes the program's icon files for the desktop from the icon the window
// shows (TArt::Application), so that the menu, the file manager and the
// window agree:
//
//   tavrix_icon_files FOLDER
//
// makes FOLDER/hicolor/scalable/apps/tavrix.svg and
// FOLDER/hicolor/NxN/apps/tavrix.png for the usual sizes. Run at build time.
#include "report/drawn_art.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool WriteSvg(const QString& AFile) {
  // Painted in 32 units, the drawing's own, so that the file holds the
  // shapes at their design size and any viewer scales them.
  constexpr int LSize = 32;
  QSvgGenerator LSvg;
  LSvg.setFileName(AFile);
  LSvg.setSize(QSize(LSize, LSize));
  LSvg.setViewBox(QRect(0, 0, LSize, LSize));
  LSvg.setResolution(96);  // the desktop's pixel: 32 units are 32 pixels
  LSvg.setTitle(QStringLiteral("Tavrin"));
  LSvg.setDescription(QStringLiteral("The icon of Tavrin, drawn by its tavrix_icon_files"));
  QPainter p;
  if (!p.begin(&LSvg)) return false;
  PaintArt(p, TArt::Application, LSize);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and images want a GUI application; no window system is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication LApp(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrix_icon_files FOLDER\n");
    return 2;
  }
  const QDir LRoot(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("hicolor")));
  QStringList LFailed;
  const QString LScalable = LRoot.filePath(QStringLiteral("scalable/apps"));
  if (!QDir().mkpath(LScalable) || !WriteSvg(QDir(LScalable).filePath(QStringLiteral("tavrix.svg"))))
    LFailed << LScalable;
  for (const int LSize : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString LFolder = LRoot.filePath(QStringLiteral("%1x%1/apps").arg(LSize));
    if (!QDir().mkpath(LFolder) ||
        !ArtImage(TArt::Application, LSize).save(QDir(LFolder).filePath(QStringLiteral("tavrix.png")), "PNG"))
      LFailed << LFolder;
  }
  for (const QString& LFolder : LFailed)
    std::fprintf(stderr, "cannot write the icon in %s\n", qPrintable(LFolder));
  return LFailed.isEmpty() ? 0 : 1;
}
