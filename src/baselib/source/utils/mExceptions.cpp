/*
 * Gives exceptions and failed assertions their text; AssertionHandler formats a failure with
 * AssertionText, logs it and throws it.
 */
#include "mExceptions.h"

#include "mCodeSite.h"

#include <QFileInfo>

EAbstractException::EAbstractException(const QString& AMsg)
    : FMessage(AMsg), FWhat(AMsg.toUtf8()) {}

QString ExceptionMessage(const std::exception& AError) {
  // Own exceptions return their QString directly; others go through the bytes of what(), read as
  // UTF-8.
  if (auto* LOwn = dynamic_cast<const EAbstractException*>(&AError)) return LOwn->Message();
  return QString::fromUtf8(AError.what());
}

QString AssertionText(const QString& AMessage, const char* AFileName, int ALine, const void* AAddr) {
  const QString LMsg = AMessage.isEmpty() ? QStringLiteral("Assertion failed") : AMessage;
  const QString LFile = QFileInfo(QString::fromLocal8Bit(AFileName)).fileName();
  return QStringLiteral("AssertionFiled - File: %1, Line: %2, Addr: %3, Msg: %4")
      .arg(LFile)
      .arg(ALine)
      .arg(QStringLiteral("%1").arg(reinterpret_cast<quintptr>(AAddr), 16, 16, QLatin1Char('0'))
               .toUpper())
      .arg(LMsg);
}

void AssertionHandler(const QString& AMessage, const char* AFileName, int ALine, const void* AAddr) {
  const QString LText = AssertionText(AMessage, AFileName, ALine, AAddr);
  // Logged before the throw, so the text is kept even if a caller swallows the exception.
  TCodeSiteLoggerFactory::DefaultLogger().SendError(LText);
  throw EAssertionFailed(LText);
}
