#include "core/lis/hl7_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

constexpr int kFieldCount = 8;

QString EscapeField(const QString& AText) {
  QString LOut;
  LOut.reserve(AText.size());
  for (const QChar LChar : AText) {
    switch (LChar.unicode()) {
      case '\\': LOut += QLatin1String("\\\\"); break;
      case '\t': LOut += QLatin1String("\\t"); break;
      case '\n': LOut += QLatin1String("\\n"); break;
      case '\r': LOut += QLatin1String("\\r"); break;
      default:
        if (LChar.category() == QChar::Other_Control || LChar == QChar(0x2028) || LChar == QChar(0x2029))
          LOut += QStringLiteral("\\x%1").arg(LChar.unicode(), 4, 16, QLatin1Char('0'));
        else
          LOut += LChar;
    }
  }
  return LOut;
}

bool UnescapeField(const QString& AText, QString& AOut) {
  AOut.clear();
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText[i] != QLatin1Char('\\')) {
      AOut += AText[i];
      continue;
    }
    if (++i >= AText.size()) return false;
    switch (AText[i].unicode()) {
      case '\\': AOut += QLatin1Char('\\'); break;
      case 't': AOut += QLatin1Char('\t'); break;
      case 'n': AOut += QLatin1Char('\n'); break;
      case 'r': AOut += QLatin1Char('\r'); break;
      case 'x': {
        const QString LDigits = AText.mid(i + 1, 4);
        const auto LIsHex = [](QChar AChar) {
          return AChar.unicode() < 128 && std::isxdigit(AChar.unicode()) != 0;
        };
        if (LDigits.size() != 4 || !std::all_of(LDigits.begin(), LDigits.end(), LIsHex)) return false;
        AOut += QChar(LDigits.toUShort(nullptr, 16));
        i += 4;
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace

QString Hl7LogLine(const THl7LogEntry& AEntry) {
  const QStringList LFields = {AEntry.Time.toUTC().toString(Qt::ISODateWithMs),
                               AEntry.RunNumber,
                               AEntry.RunHash,
                               AEntry.SubjectID,
                               AEntry.ControlID,
                               AEntry.Outcome,
                               AEntry.AckCode,
                               AEntry.AckText};
  QStringList LEscaped;
  for (const QString& LField : LFields) LEscaped << EscapeField(LField);
  return LEscaped.join(QLatin1Char('\t'));
}

bool ParseHl7LogLine(const QString& ALine, THl7LogEntry& AEntry) {
  const QStringList LRaw = ALine.split(QLatin1Char('\t'));
  if (LRaw.size() != kFieldCount) return false;
  QStringList LFields;
  for (const QString& LField : LRaw) {
    QString LText;
    if (!UnescapeField(LField, LText)) return false;
    LFields << LText;
  }
  THl7LogEntry LEntry;
  LEntry.Time = QDateTime::fromString(LFields[0], Qt::ISODateWithMs);
  if (!LEntry.Time.isValid()) return false;
  LEntry.RunNumber = LFields[1];
  LEntry.RunHash = LFields[2];
  LEntry.SubjectID = LFields[3];
  LEntry.ControlID = LFields[4];
  LEntry.Outcome = LFields[5];
  LEntry.AckCode = LFields[6];
  LEntry.AckText = LFields[7];
  AEntry = LEntry;
  return true;
}

bool AppendHl7Log(const QString& ALogPath, const THl7LogEntry& AEntry, QString* AError) {
  QFile LFile(ALogPath);
  // The whole line goes in one write on a file opened for appending, so two
  // programs logging at once never interleave within a line.
  const QByteArray LLine = (Hl7LogLine(AEntry) + QLatin1Char('\n')).toUtf8();
  const bool LOk = LFile.open(QIODevice::WriteOnly | QIODevice::Append) &&
                   LFile.write(LLine) == LLine.size() && LFile.flush();
  if (!LOk && AError)
    *AError = QStringLiteral("Cannot write the message log \"%1\": %2").arg(ALogPath, LFile.errorString());
  return LOk;
}

bool ReadHl7RunHistory(const QString& ALogPath, const QString& ARunNumber, const QString& ARunHash,
                       THl7RunHistory& AHistory, QString* AError) {
  AHistory = {};
  QFile LFile(ALogPath);
  if (!LFile.exists()) return true;
  if (!LFile.open(QIODevice::ReadOnly)) {
    if (AError)
      *AError = QStringLiteral("Cannot read the message log \"%1\": %2").arg(ALogPath, LFile.errorString());
    return false;
  }
  const QStringList LLines = QString::fromUtf8(LFile.readAll()).split(QLatin1Char('\n'));
  for (QString LLine : LLines) {
    if (LLine.endsWith(QLatin1Char('\r'))) LLine.chop(1);  // a log copied through an editor that adds CR
    THl7LogEntry LEntry;
    // A line cut short by a crash, or edited by hand, says nothing reliable.
    if (!ParseHl7LogLine(LLine, LEntry) || LEntry.RunNumber != ARunNumber) continue;
    const bool LDelivered =
        LEntry.Outcome == QLatin1String("accepted") || LEntry.Outcome == QLatin1String("written");
    const bool LSame = LEntry.RunHash == ARunHash;
    if (LSame && LDelivered)
      ++AHistory.SameDelivered;
    else if (LSame && LEntry.Outcome == QLatin1String("unanswered"))
      ++AHistory.SameUnanswered;
    else if (!LSame && LDelivered)
      ++AHistory.OtherDelivered;
    else
      continue;
    if (!AHistory.LastSent.isValid() || LEntry.Time > AHistory.LastSent) AHistory.LastSent = LEntry.Time;
  }
  return true;
}

QString DefaultHl7LogPath() {
  // The data folder is named after the program; the command has a name of
  // its own, so the window program's names are put in for the look-up.
  const QString LOrganization = QCoreApplication::organizationName();
  const QString LApplication = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
  QCoreApplication::setApplicationName(QStringLiteral("tavrix"));
  const QString LFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QCoreApplication::setOrganizationName(LOrganization);
  QCoreApplication::setApplicationName(LApplication);
  return QDir(LFolder).filePath(QStringLiteral("hl7-messages.log"));
}
