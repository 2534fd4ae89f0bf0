// Entry of the import tests: Qt's core application and the program's number
// settings with a decimal point, as a freshly installed program has them.
#include "core/base/format_settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  QCoreApplication LApp(argc, argv);
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
