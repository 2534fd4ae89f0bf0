// Test entry: a throw-away home and Qt's test mode, so that settings and the
// documents folder never reach the real user's.
#include "core/base/format_settings.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QTemporaryDir LHome;
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (LHome.path() + QStringLiteral("/Documents")).toUtf8());
  qputenv("LANG", "C.UTF-8");
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication LApp(argc, argv);
  UseQuaZipXlsxReader();
  UseMllpLinks();
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
