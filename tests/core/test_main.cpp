// Test entry: a core application in Qt's test mode, so that settings and
// standard folders never reach the real user's.
#include "baselib/source/utils/mFormatSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication LApp(argc, argv);
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
