#include "core/history/history_csv.h"

namespace {

QString CsvField(const QString& AText) {
  const bool LPlain = !AText.contains(QLatin1Char(',')) && !AText.contains(QLatin1Char('"')) &&
                      !AText.contains(QLatin1Char('\n')) && !AText.contains(QLatin1Char('\r'));
  if (LPlain) return AText;
  return QLatin1Char('"') + QString(AText).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

}  // namespace

QString CsvRecord(const QStringList& AFields) {
  QStringList LQuoted;
  LQuoted.reserve(AFields.size());
  for (const QString& LField : AFields) LQuoted << CsvField(LField);
  return LQuoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString AuditEventsCsv(const QList<TAuditEvent>& AEvents) {
  QString LCsv = CsvRecord({QStringLiteral("seq"), QStringLiteral("occurred_utc"), QStringLiteral("occurred_local"),
                            QStringLiteral("os_user"), QStringLiteral("machine"), QStringLiteral("test"),
                            QStringLiteral("test_file"), QStringLiteral("session"), QStringLiteral("action"),
                            QStringLiteral("detail"), QStringLiteral("prev_hash"), QStringLiteral("hash")});
  for (const TAuditEvent& e : AEvents)
    LCsv += CsvRecord({QString::number(e.Seq), e.OccurredUtc.toString(Qt::ISODateWithMs), e.OccurredLocal, e.OsUser,
                       e.Machine, e.TestId, e.TestFile, e.Session, e.Action, e.Detail, e.PrevHash, e.Hash});
  return LCsv;
}
