#include "core/results/report_data.h"

#include "core/settings/date_orders.h"
#include "core/services.h"

#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>

QString CellAsHtml(const TRawdataContainer& AData, int c, int r) {
  if (r < 0 || r >= PlateRows) return {};
  if (c == 0) return QString(QChar(QLatin1Char('A').unicode() + r));
  if (c < 1 || c > AData.ColCount() || !AData.HasData() || !AData.IsWellInUse(c - 1, r)) return {};
  const QString LValue = AData.MatValues(c - 1, r).toHtmlEscaped();
  return AData.MatBlockTypes()(c - 1, r) == btStandard ? QStringLiteral("<b><u>%1</u></b>").arg(LValue) : LValue;
}

TReportData TReportData::Build(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                               TCriteriaMaterial AKind, const QString& AResultDesc) {
  TReportData LReport;
  const TGeneralInfo LInfo = AData.Properties();
  LReport.ExeVer = QStringLiteral("Version: ") + GetExeFileVersion();
  LReport.RunDate = LInfo.RunDateText();
  LReport.Operator = LInfo.Operator();
  LReport.RunNumber = LInfo.RunNumber();
  LReport.KitBatchNumber = LInfo.KitBatchNumber();
  LReport.ResultDesc = AResultDesc;
  LReport.Kind = AKind;
  LReport.ColCount = AData.ColCount();

  const TMtrlTable LTable = TMtrlTable::Build(AKind, AMtrl, AData.IDArray());
  const QList<TSectionCell> LSections = AData.MtrlSections();
  for (int i = 0; i < LTable.Rows.size(); ++i) {
    TReportSubject LSubject;
    LSubject.SampleIdx = LTable.Rows[i].SampleIdx;
    LSubject.SubjectID = LTable.Cell(QStringLiteral("Subject ID"), i);
    LSubject.Nil = LTable.Cell(QStringLiteral("Nil"), i);
    LSubject.TBAg = LTable.Cell(QStringLiteral("TB Ag"), i);
    LSubject.Mitogen = LTable.Cell(QStringLiteral("Mitogen"), i);
    LSubject.DiffTBAgNil = LTable.Cell(QStringLiteral("TB Ag-Nil"), i);
    LSubject.DiffMtgNil = LTable.Cell(QStringLiteral("Mitogen-Nil"), i);
    LSubject.Result = LTable.Cell(QStringLiteral("Result"), i);
    const int LSample = LTable.Rows[i].SampleIdx;
    if (LSample < LSections.size())
      for (const QString& LValue : LSections[LSample].ToStringArray()) LSubject.TubeOds << LValue.toHtmlEscaped();
    LReport.Subjects << LSubject;
  }

  const TStdTable LStd = TStdTable::Build(AStd);
  for (int i = 0; i < 4; ++i)
    LReport.Standards[i] = {LStd.RowHeaders[i], LStd.Cells[i][0], LStd.Cells[i][2], LStd.Cells[i][1], LStd.Cells[i][3]};
  LReport.Intercept = LStd.Intercept;
  LReport.Slope = LStd.Slope;
  LReport.CorrelCoef = LStd.HasCurve ? LStd.CorreCoef() : QString();
  for (int r = 0; r < PlateRows; ++r)
    for (int c = 0; c <= PlateCols; ++c) LReport.OdRows[r] << CellAsHtml(AData, c, r);
  return LReport;
}

QString SafeFileNamePart(const QString& AName) {
  QString LName;
  for (const QChar c : AName) {
    // Format characters (bidirectional overrides, zero-width joiners) would
    // make a name read differently from what it is: they go.
    if (c.category() == QChar::Other_Format) continue;
    const bool LBad = c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('<') ||
                      c == QLatin1Char('>') || c == QLatin1Char(':') || c == QLatin1Char('"') ||
                      c == QLatin1Char('|') || c == QLatin1Char('?') || c == QLatin1Char('*') || c.unicode() == 127;
    LName += LBad ? QLatin1Char('_') : c;
  }
  LName.replace(QStringLiteral(".."), QStringLiteral("_"));
  while (!LName.isEmpty() && (LName.front() == QLatin1Char(' ') || LName.front() == QLatin1Char('.'))) LName.remove(0, 1);
  // Long enough to tell subjects apart, short enough for any file system's
  // name limit with the date and the extension around it.
  constexpr qsizetype LMax = 80;
  if (LName.size() > LMax) {
    LName.truncate(LMax);
    if (LName.back().isHighSurrogate()) LName.chop(1);
  }
  while (!LName.isEmpty() && (LName.back() == QLatin1Char(' ') || LName.back() == QLatin1Char('.'))) LName.chop(1);
  return LName.isEmpty() ? QStringLiteral("_") : LName;
}

QString UniqueFileName(const QString& APath) {
  if (!QFileInfo::exists(APath)) return APath;
  const QFileInfo LInfo(APath);
  const QString LSuffix = LInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + LInfo.suffix();
  const QString LStem = LInfo.fileName().left(LInfo.fileName().size() - LSuffix.size());
  for (int n = 2;; ++n) {
    const QString LCandidate = LInfo.dir().filePath(QStringLiteral("%1 (%2)%3").arg(LStem).arg(n).arg(LSuffix));
    if (!QFileInfo::exists(LCandidate)) return LCandidate;
  }
}

QString PdfBaseName(const QDateTime& AWhen, const QString& ADateFmt, bool AWithPictures) {
  QString LBase = ADateFmt.isEmpty() ? AWhen.toString(Qt::TextDate) : FormatDateStamp(AWhen, ADateFmt);
  if (AWithPictures) LBase += QStringLiteral("_Calc");
  return LBase;
}

namespace {

QByteArray PdfText(const QString& AText) {
  // UTF-16 big-endian with a byte-order mark, as a hexadecimal string.
  QByteArray LHex("<FEFF");
  for (const QChar c : AText) LHex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
  return LHex + '>';
}

QByteArray PdfDate(const QDateTime& AWhen) {
  const QDateTime LLocal = AWhen.toLocalTime();
  const int LOffset = LLocal.offsetFromUtc() / 60;
  QByteArray LZone = LOffset == 0 ? QByteArray("Z")
                                  : QStringLiteral("%1%2'%3'")
                                        .arg(LOffset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                        .arg(std::abs(LOffset) / 60, 2, 10, QLatin1Char('0'))
                                        .arg(std::abs(LOffset) % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
  return "(D:" + LLocal.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + LZone + ")";
}

}  // namespace

QByteArray WithPdfInfo(const QByteArray& APdf, const TPdfInfo& AInfo) {
  // The last trailer gives the object count, the catalogue and the
  // cross-reference table to chain to.
  const qsizetype LTrailer = APdf.lastIndexOf("trailer");
  const qsizetype LStartXref = APdf.lastIndexOf("startxref");
  if (LTrailer < 0 || LStartXref < LTrailer) return APdf;
  const QByteArray LTrailerText = APdf.mid(LTrailer, LStartXref - LTrailer);
  const QRegularExpression LSize(QStringLiteral("/Size\\s+(\\d+)"));
  const QRegularExpression LRoot(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
  const auto LSizeMatch = LSize.match(QString::fromLatin1(LTrailerText));
  const auto LRootMatch = LRoot.match(QString::fromLatin1(LTrailerText));
  if (!LSizeMatch.hasMatch() || !LRootMatch.hasMatch()) return APdf;
  const qint64 LPrev = APdf.mid(LStartXref + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
  const int LObject = LSizeMatch.captured(1).toInt();

  QByteArray LOut = APdf;
  if (!LOut.endsWith('\n')) LOut += '\n';
  const qsizetype LObjectAt = LOut.size();
  LOut += QByteArray::number(LObject) + " 0 obj\n<<\n";
  LOut += "/Title " + PdfText(AInfo.Title) + "\n";
  LOut += "/Author " + PdfText(AInfo.Author) + "\n";
  LOut += "/Subject " + PdfText(AInfo.Subject) + "\n";
  LOut += "/Creator " + PdfText(AInfo.Creator) + "\n";
  LOut += "/Producer " + PdfText(AInfo.Creator) + "\n";
  LOut += "/CreationDate " + PdfDate(AInfo.Created) + "\n";
  LOut += "/ModDate " + PdfDate(AInfo.Created) + "\n";
  LOut += ">>\nendobj\n";
  const qsizetype LXrefAt = LOut.size();
  LOut += "xref\n" + QByteArray::number(LObject) + " 1\n";
  LOut += QByteArray::number(LObjectAt).rightJustified(10, '0') + " 00000 n \n";
  LOut += "trailer\n<<\n/Size " + QByteArray::number(LObject + 1) + "\n/Root " + LRootMatch.captured(1).toLatin1() +
          "\n/Info " + QByteArray::number(LObject) + " 0 R\n/Prev " + QByteArray::number(LPrev) + "\n>>\n";
  LOut += "startxref\n" + QByteArray::number(LXrefAt) + "\n%%EOF\n";
  return LOut;
}
