/*
 * Appends a second revision to a finished PDF: one new information object, a one-entry
 * cross-reference section and a trailer that chains back to the old table. The original bytes stay
 * in front unchanged, so the older offsets still hold. WithPdfInfo takes what it needs from the
 * last trailer, while two helpers encode strings and dates. If that trailer cannot be read as
 * expected, the input comes back as it was.
 */
#include "report/pdf_info.h"

#include <QRegularExpression>

#include <cstdlib>

namespace {

QByteArray PdfText(const QString& AText) {
  // UTF-16 big-endian with a byte-order mark, as a hexadecimal string.
  QByteArray LHex("<FEFF");
  // Setting bit 16 forces five hexadecimal digits, and dropping the first leaves four with their
  // zeros: "A" becomes 10041, then 0041.
  for (const QChar c : AText) LHex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
  return LHex + '>';
}

QByteArray PdfDate(const QDateTime& AWhen) {
  const QDateTime LLocal = AWhen.toLocalTime();
  // In minutes: 330 gives +05'30', and the sign is written apart from the absolute value.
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
  // Size is one more than the highest object number, so it is the first free number for the new
  // object.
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
  // An entry must be exactly 20 bytes, so the blank before the line break counts.
  LOut += QByteArray::number(LObjectAt).rightJustified(10, '0') + " 00000 n \n";
  LOut += "trailer\n<<\n/Size " + QByteArray::number(LObject + 1) + "\n/Root " + LRootMatch.captured(1).toLatin1() +
          "\n/Info " + QByteArray::number(LObject) + " 0 R\n/Prev " + QByteArray::number(LPrev) + "\n>>\n";
  LOut += "startxref\n" + QByteArray::number(LXrefAt) + "\n%%EOF\n";
  return LOut;
}
