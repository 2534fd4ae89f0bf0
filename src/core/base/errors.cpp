/*
 * Builds the texts that exceptions carry and raises failed assertions. AssertionHandler gets its
 * text from AssertionText, logs it through the default logger and throws it.
 */
#include "core/base/errors.h"

#include "core/base/diagnostics.h"

#include <QFileInfo>

#include <algorithm>

// The UTF-8 copy is stored so that the pointer from what() stays valid as long as the exception
// does.
EAbstractException::EAbstractException(const QString& AMsg)
    : FMessage(AMsg), FWhat(AMsg.toUtf8()) {}

QString ShortQuote(const QString& AText) {
  constexpr qsizetype LMax = 60;
  qsizetype LEnd = AText.size();
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText.at(i) == QLatin1Char('\n') || AText.at(i) == QLatin1Char('\r')) {
      LEnd = i;
      break;
    }
  }
  // A single line of 70 characters becomes its first 60 plus "...".
  QString LShort = AText.left(std::min(LEnd, LMax));
  // Never end on half a surrogate pair.
  if (!LShort.isEmpty() && LShort.back().isHighSurrogate()) LShort.chop(1);
  // Compared with the whole text, so dropped later lines count too: "ab\ncd" gives "ab...".
  if (LShort.size() < AText.size()) LShort += QStringLiteral("...");
  return LShort;
}

QString ExceptionMessage(const std::exception& AError) {
  if (auto* LOwn = dynamic_cast<const EAbstractException*>(&AError)) return LOwn->Message();
  return QString::fromUtf8(AError.what());
}

QString AssertionText(const QString& AMessage, const char* AFileName, int ALine, const void* AAddr) {
  const QString LMsg = AMessage.isEmpty() ? QStringLiteral("Assertion failed") : AMessage;
  const QString LFile = QFileInfo(QString::fromLocal8Bit(AFileName)).fileName();
  // The message is inserted last, so a "%1" inside it is not taken for a marker. The address is
  // padded to 16 digits: 0x4a2f becomes 0000000000004A2F.
  return QStringLiteral("AssertionFiled - File: %1, Line: %2, Addr: %3, Msg: %4")
      .arg(LFile)
      .arg(ALine)
      .arg(QStringLiteral("%1").arg(reinterpret_cast<quintptr>(AAddr), 16, 16, QLatin1Char('0'))
               .toUpper())
      .arg(LMsg);
}

void AssertionHandler(const QString& AMessage, const char* AFileName, int ALine, const void* AAddr) {
  const QString LText = AssertionText(AMessage, AFileName, ALine, AAddr);
  TCodeSiteLoggerFactory::DefaultLogger().SendError(LText);
  throw EAssertionFailed(LText);
}
