// tavrix-cli: the program's calculation without a window, for laboratory
// automation and for checking results.
//
//   tavrix-cli analyze INPUT [--kit 2|3] [--run-date YYYY-MM-DD] [--run-number TEXT]
//                            [--kit-batch TEXT] [--operator TEXT]
//                            [--results FILE] [--standards FILE] [--json FILE] [--save FILE]
//
// Exit status: 0 valid run, 3 run that fails QC (outputs still written),
// 2 bad input or usage (nothing written).
#include "cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication LApp(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrix-cli"));
  return RunCli(QCoreApplication::arguments());
}
