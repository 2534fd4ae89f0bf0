// The manual's pictures, drawn at build time from the real main window
// offscreen, so that they show the program as it is built: the sample test's
// plate and its results, in the manual's language.
//
//   tavrix_manual_pictures LANGUAGE TEST FOLDER
//
// writes FOLDER/plate.png and FOLDER/results.png. It runs with a home of its
// own: nothing of the user's settings or history is read or written.
#include "core/base/format_settings.h"
#include "core/history/history_recorder.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Every layout asked for done, every repaint painted.
void Settle(TvMain& AMain) {
  if (AMain.History() && AMain.History()->Recorder()) AMain.History()->Recorder()->Wait();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// As wide as a page of the manual shows it, scaled smoothly so that the
// window's texts stay legible.
bool Save(QWidget& AWindow, const QString& AFile) {
  const QImage LImage = AWindow.grab().toImage();
  if (LImage.scaledToWidth(std::min(700, LImage.width()), Qt::SmoothTransformation).save(AFile)) return true;
  std::fprintf(stderr, "tavrix_manual_pictures: cannot write %s\n", qPrintable(AFile));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tavrix_manual_pictures LANGUAGE TEST FOLDER\n");
    return 2;
  }
  QTemporaryDir LHome;
  for (const char* LVar : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(LVar, LHome.path().toUtf8());
  // Offscreen, on a screen as large as a lab's: the window at the size the
  // pictures show it, every caption whole.
  const QString LScreens = LHome.filePath(QStringLiteral("screens.json"));
  QFile LConfig(LScreens);
  if (LConfig.open(QIODevice::WriteOnly))
    LConfig.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "Lab", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  LConfig.close();
  const QByteArray LPlatform = qgetenv("QT_QPA_PLATFORM");
  if (LPlatform.isEmpty() || LPlatform == "offscreen")
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(LScreens).toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  InitializeModels();
  UseQuaZipXlsxReader();
  UseMllpLinks();
  QApplication LApp(argc, argv);
  const QString LLanguage = QString::fromLocal8Bit(argv[1]);
  const QString LTest = QString::fromLocal8Bit(argv[2]);
  const QDir LFolder(QString::fromLocal8Bit(argv[3]));
  if (!QDir().mkpath(LFolder.path())) return 1;
  auto LI18n = std::make_unique<TsvcI18n>();
  auto LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  TMessages::SetTestMode(true);
  TFileDialogs::SetTestMode(true);
  for (const TCultureInfo& LCulture : LI18n->Localizer().Cultures())
    if (LCulture.Name.startsWith(LLanguage)) LI18n->SetCulture(LCulture);
  bool LDone = false;
  {
    TvMain LMain;
    LMain.SetStartupDialogs(false);
    LMain.resize(1280, 800);
    LMain.show();
    if (LMain.Document()->Open(LTest, true)) {
      LMain.PageControl()->setCurrentIndex(0);
      Settle(LMain);
      LDone = Save(LMain, LFolder.filePath(QStringLiteral("plate.png")));
      LMain.Action(QStringLiteral("ActionCalc"))->trigger();
      LMain.PageControl()->setCurrentIndex(1);
      Settle(LMain);
      LDone = LDone && Save(LMain, LFolder.filePath(QStringLiteral("results.png")));
    } else {
      std::fprintf(stderr, "tavrix_manual_pictures: cannot open %s\n", qPrintable(LTest));
    }
    LMain.CloseWithoutAsking();
  }
  SetServices(nullptr, nullptr);
  return LDone ? 0 : 1;
}
