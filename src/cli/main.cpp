// tavrix-cli: the program's calculation without a window, for laboratory
// automation and for checking results.
//
//   tavrix-cli analyze INPUT [--kit 2|3] [--block N] [--run-date YYYY-MM-DD] [--run-number TEXT]
//                            [--kit-batch TEXT] [--operator TEXT]
//                            [--results FILE] [--standards FILE] [--json FILE] [--save FILE]
//                            [--hl7 DIR | --hl7-send HOST:PORT] [--resend] ...
//   tavrix-cli blocks INPUT
//
// Exit status: 0 valid run (every result delivered, when asked to), 3 run
// that fails QC (outputs still written, nothing sent), 4 results refused or
// not sent, 5 run sent before (nothing sent), 2 bad input or usage (nothing
// written).
#include "cli.h"
#include "cli/modules.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#if defined(TAVRIX_CLI_REPORT)
#include "cli/report_module.h"
#endif

namespace {

// Only the program's own errors reach standard error; the platform's
// notices would break the one-line-message rule.
void Messages(QtMsgType AType, const QMessageLogContext& AContext, const QString& AMessage) {
  const QByteArray LCategory(AContext.category ? AContext.category : "");
  if (AType == QtFatalMsg || (AType == QtCriticalMsg && !LCategory.startsWith("qt.")))
    std::fprintf(stderr, "tavrix-cli: %s\n", qPrintable(AMessage));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(Messages);
  UseModulesForImportAndSending();
  QStringList LArgs;
  for (int i = 0; i < argc; ++i) LArgs << QString::fromLocal8Bit(argv[i]);
  std::unique_ptr<QCoreApplication> LApp;
#if defined(TAVRIX_CLI_REPORT)
  if (CliWritesReport(LArgs)) {
    // The drawing libraries come with the report module, loaded only now.
    if (!TReportModule::Load()) {
      std::fprintf(stderr, "tavrix-cli: %s\n", qPrintable(TReportModule::Error()));
      return 2;
    }
    // The report is drawn off screen: the command never needs a display,
    // whatever platform the environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    LApp.reset(TReportModule::CreateApplication(argc, argv));
  }
#endif
  if (!LApp) LApp = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrix-cli"));
  return RunCli(QCoreApplication::arguments());
}
