/*
 * Turns trace and error calls into Qt log messages and keeps named loggers in one process-wide
 * map. Trace methods write at debug level and SendError at critical level, both through the
 * logger's own QLoggingCategory. The factory functions for named loggers share the map behind
 * Registry(). The default logger is a separate static outside that map, so Find and Categories do
 * not report it unless a logger of the same name is created.
 */
#include "core/base/diagnostics.h"

#include "core/base/errors.h"

#include <map>

namespace {

struct TRegistry {
  std::map<QString, std::unique_ptr<TCodeSiteLogger>> Loggers;
};

// Built on the first call, so a logger may be requested while other files' statics are still being
// initialised.
TRegistry& Registry() {
  static TRegistry LRegistry;
  return LRegistry;
}

}  // namespace

// FNameUtf8 must stay declared before FCategory, because members are initialised in declaration
// order and the category is given a pointer into those bytes.
TCodeSiteLogger::TCodeSiteLogger(const QString& ACategory)
    : FName(ACategory),
      FNameUtf8(ACategory.toUtf8()),
      // Trace entries are debug messages: off unless enabled by logging rules,
      // so a normal run writes only error entries.
      FCategory(std::make_unique<QLoggingCategory>(FNameUtf8.constData(), QtInfoMsg)) {}

void TCodeSiteLogger::EnterMethod(const QString& AMethod) const {
  qCDebug((*FCategory)).noquote() << "Enter" << AMethod;
}

void TCodeSiteLogger::ExitMethod(const QString& AMethod) const {
  qCDebug((*FCategory)).noquote() << "Exit" << AMethod;
}

void TCodeSiteLogger::ExitMethod(const QString& AMethod, const QString& AResult) const {
  qCDebug((*FCategory)).noquote() << "Exit" << AMethod << "=" << AResult;
}

void TCodeSiteLogger::ExitMethod(const QString& AMethod, bool AResult) const {
  // The QString values select the text overload; bare string literals would convert to bool and
  // call this method again without end.
  ExitMethod(AMethod, AResult ? QStringLiteral("True") : QStringLiteral("False"));
}

void TCodeSiteLogger::Send(const QString& AMsg) const { qCDebug((*FCategory)).noquote() << AMsg; }

void TCodeSiteLogger::SendNameValue(const QString& AName, const QString& AValue) const {
  qCDebug((*FCategory)).noquote() << AName + QStringLiteral(" = ") + AValue;
}

void TCodeSiteLogger::SendError(const QString& AMsg) const {
  qCCritical((*FCategory)).noquote() << AMsg;
}

TCodeSiteLogger& TCodeSiteLoggerFactory::DefaultLogger() {
  static TCodeSiteLogger LDefault(QStringLiteral("tavrix"));
  return LDefault;
}

TCodeSiteLogger& TCodeSiteLoggerFactory::CreateCodeSiteLogger(const QString& ACategory) {
  auto& LLoggers = Registry().Loggers;
  if (LLoggers.count(ACategory) != 0)
    throw EListError(QStringLiteral("A logger named \"%1\" already exists").arg(ACategory));
  // Indexing inserts an empty slot, so the duplicate check has to come first.
  auto& LSlot = LLoggers[ACategory];
  LSlot = std::make_unique<TCodeSiteLogger>(ACategory);
  return *LSlot;
}

TCodeSiteLogger& TCodeSiteLoggerFactory::CreateCodeSiteLogger(const QString& ACategory,
                                                              TLogColor ABgColor,
                                                              TLogColor AFontColor) {
  QString LName = ACategory;
  // With "Calc" and "Calc[1]" taken, the loop tries both and stops at "Calc[2]".
  for (int n = 1; Find(LName) != nullptr; ++n) LName = QStringLiteral("%1[%2]").arg(ACategory).arg(n);
  TCodeSiteLogger& LLogger = CreateCodeSiteLogger(LName);
  LLogger.SetColors(ABgColor, AFontColor);
  return LLogger;
}

TCodeSiteLogger& TCodeSiteLoggerFactory::CreateOrSelectLogger(const QString& ACategory,
                                                              TLogColor ABgColor,
                                                              TLogColor AFontColor) {
  if (TCodeSiteLogger* LExisting = Find(ACategory)) return *LExisting;
  // Find has just missed, so the new logger gets exactly ACategory, without a number.
  return CreateCodeSiteLogger(ACategory, ABgColor, AFontColor);
}

TCodeSiteLogger* TCodeSiteLoggerFactory::Find(const QString& ACategory) {
  auto& LLoggers = Registry().Loggers;
  const auto LIt = LLoggers.find(ACategory);
  return LIt == LLoggers.end() ? nullptr : LIt->second.get();
}

QStringList TCodeSiteLoggerFactory::Categories() {
  QStringList LNames;
  // The map's ordering makes the list sorted by name.
  for (const auto& [LName, LLogger] : Registry().Loggers) LNames << LName;
  return LNames;
}
