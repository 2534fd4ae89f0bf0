/*
 * Unpacks an .xlsx workbook held in memory and returns its sheets as rows of cell texts. The parts
 * are read in a fixed order: the sheet list, the relations that give the sheets their paths, the
 * shared strings, then the sheets, whose cells refer to those strings by index. One budget for
 * unpacked bytes and one for cells run through the whole reading, so the limits hold for the
 * workbook and not per part. The helpers report failure by throwing TWorkbookError, which
 * ReadXlsxWithQuaZip turns into the Error text.
 */
#include "core/import/xlsx_quazip.h"

#include "core/base/format_settings.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace {

constexpr int MaxSheetRows = 1'048'576;
// What keeping a row costs besides its cells (its entry, its list, the
// detector's line), counted as cells.
constexpr qint64 RowCost = 16;

// Text is a fragment without capital or full stop, because it is set into "The workbook cannot be
// read: %1."
class TWorkbookError {
 public:
  explicit TWorkbookError(QString AText) : Text(std::move(AText)) {}
  QString Text;
};

// Unpacks parts of the archive, counting every byte against one budget so
// that no part, and no set of parts, can unpack past the limit whatever its
// header claims.
class TPartReader {
 public:
  TPartReader(QuaZip& AZip, qint64 ABudget) : FZip(AZip), FLimit(ABudget), FBudget(ABudget) {}

  // False when the archive has no such part.
  bool Read(const QString& APath, QByteArray& AOut) {
    AOut.clear();
    if (!FZip.setCurrentFile(APath, QuaZip::csInsensitive)) return false;
    QuaZipFile LFile(&FZip);
    if (!LFile.open(QIODevice::ReadOnly))
      throw TWorkbookError(QStringLiteral("its part %1 cannot be unpacked (zip error %2)")
                               .arg(APath)
                               .arg(LFile.getZipError()));
    std::array<char, 64 * 1024> LChunk;
    while (true) {
      const qint64 LCount = LFile.read(LChunk.data(), static_cast<qint64>(LChunk.size()));
      if (LCount < 0) throw TWorkbookError(QStringLiteral("its part %1 is damaged").arg(APath));
      if (LCount == 0) break;
      // Counted before the chunk is kept, so at most one chunk of 64 KiB is unpacked past the
      // limit and AOut never grows beyond it.
      FBudget -= LCount;
      if (FBudget < 0)
        throw TWorkbookError(
            QStringLiteral("it unpacks to more than %1 MiB, more than a reader's export holds")
                .arg(FLimit / (1024 * 1024)));
      AOut.append(LChunk.data(), static_cast<qsizetype>(LCount));
    }
    // The zip library compares the checksum on closing, so the bytes count as good only after the
    // error test that follows.
    LFile.close();
    if (LFile.getZipError() != 0)
      throw TWorkbookError(QStringLiteral("its part %1 is damaged (checksum)").arg(APath));
    return true;
  }

 private:
  QuaZip& FZip;
  qint64 FLimit;
  qint64 FBudget;
};

// atEnd() is also true after an XML error, so a damaged part ends the reading loops just like a
// complete one. Call this after such a loop, or a cut-off part would pass for a short one.
void ThrowIfBad(const QXmlStreamReader& AXml, const QString& APart) {
  if (AXml.hasError())
    throw TWorkbookError(
        QStringLiteral("its part %1 is not readable XML: %2").arg(APart, AXml.errorString()));
}

QString AttributeOf(const QXmlStreamReader& AXml, QLatin1String AName) {
  // name() leaves out the namespace prefix, so "id" finds r:id. A missing attribute and an empty
  // one both give an empty string.
  for (const QXmlStreamAttribute& LAttr : AXml.attributes())
    if (LAttr.name() == AName) return LAttr.value().toString();
  return {};
}

// The text of a string item (<si> or <is>): its <t> runs, without the
// phonetic guides (<rPh>) that Japanese workbooks add.
QString ReadStringItem(QXmlStreamReader& AXml) {
  QString LText;
  // Copied, because the view that name() returns does not survive the next readNext(). The loop
  // ends on the closing tag of this same element, si or is.
  const QString LEnd = AXml.name().toString();
  while (!AXml.atEnd()) {
    AXml.readNext();
    if (AXml.isEndElement() && AXml.name() == LEnd) break;
    if (!AXml.isStartElement()) continue;
    if (AXml.name() == QLatin1String("rPh"))
      AXml.skipCurrentElement();
    else if (AXml.name() == QLatin1String("t"))
      LText += AXml.readElementText();
  }
  return LText;
}

struct TSheetRef {
  QString Name;
  QString RelationId;
};

QList<TSheetRef> ReadSheetList(const QByteArray& AXmlData) {
  QList<TSheetRef> LSheets;
  QXmlStreamReader LXml(AXmlData);
  while (!LXml.atEnd()) {
    LXml.readNext();
    if (!LXml.isStartElement() || LXml.name() != QLatin1String("sheet")) continue;
    TSheetRef LRef;
    LRef.Name = AttributeOf(LXml, QLatin1String("name"));
    LRef.RelationId = AttributeOf(LXml, QLatin1String("id"));  // r:id
    LSheets << LRef;
  }
  ThrowIfBad(LXml, QStringLiteral("xl/workbook.xml"));
  return LSheets;
}

QHash<QString, QString> ReadRelations(const QByteArray& AXmlData) {
  QHash<QString, QString> LTargets;
  QXmlStreamReader LXml(AXmlData);
  while (!LXml.atEnd()) {
    LXml.readNext();
    if (!LXml.isStartElement() || LXml.name() != QLatin1String("Relationship")) continue;
    // Archive names carry no leading slash: "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml".
    QString LTarget = AttributeOf(LXml, QLatin1String("Target"));
    // Targets are relative to xl/ unless they start at the package root.
    if (LTarget.startsWith(QLatin1Char('/')))
      LTarget.remove(0, 1);
    else
      LTarget.prepend(QStringLiteral("xl/"));
    LTargets.insert(AttributeOf(LXml, QLatin1String("Id")), LTarget);
  }
  ThrowIfBad(LXml, QStringLiteral("xl/_rels/workbook.xml.rels"));
  return LTargets;
}

TWorkbookError TooManyCells(const TXlsxLimits& ALimits) {
  return TWorkbookError(QStringLiteral("its rows span more than %1 cells, more than a reader's export holds")
                            .arg(ALimits.MaxCells));
}

QStringList ReadSharedStrings(const QByteArray& AXmlData, qint64& ACellBudget) {
  QStringList LStrings;
  QXmlStreamReader LXml(AXmlData);
  while (!LXml.atEnd()) {
    LXml.readNext();
    if (!LXml.isStartElement() || LXml.name() != QLatin1String("si")) continue;
    // Strings draw on the same budget as cells. Each si adds one entry, even an empty one, because
    // cells name strings by position and a skipped entry would shift the later ones.
    if (--ACellBudget < 0)
      throw TWorkbookError(QStringLiteral("it holds more strings than a reader's export"));
    LStrings << ReadStringItem(LXml);
  }
  ThrowIfBad(LXml, QStringLiteral("xl/sharedStrings.xml"));
  return LStrings;
}

// "B12" -> column 1 (0-based); -1 when the reference has no column letters.
int ColumnOfReference(QStringView ARef) {
  int LColumn = 0;
  int LLetters = 0;
  for (const QChar LChar : ARef) {
    const char16_t c = LChar.unicode();
    if (c >= 'A' && c <= 'Z') {
      // Three letters are enough for Excel's last column, XFD, and keep LColumn far from overflow.
      // "AA1" gives 1 * 26 + 1 - 1 = 26. On -1 ReadSheet takes the column after the previous cell.
      if (++LLetters > 3) return -1;
      LColumn = LColumn * 26 + (c - 'A' + 1);
    } else {
      break;
    }
  }
  return LLetters == 0 ? -1 : LColumn - 1;
}

QString NumberText(const QString& AValue) {
  const QByteArray LBytes = AValue.trimmed().toLatin1();
  double LNumber = 0;
  const auto [LPtr, LErr] = std::from_chars(LBytes.data(), LBytes.data() + LBytes.size(), LNumber);
  // from_chars also reads "inf" and "nan" and stops at trailing characters; in these cases the
  // cell's text is returned as it came.
  if (LErr != std::errc() || LPtr != LBytes.data() + LBytes.size() || !std::isfinite(LNumber)) return AValue;
  // Workbooks store binary doubles ("5.1999999999999998E-2"); fifteen
  // significant digits give back what the cell shows.
  return FloatToStr(LNumber, QLatin1Char('.'));
}

TXlsxSheet ReadSheet(const QString& AName, const QString& APart, const QByteArray& AXmlData,
                     const QStringList& AShared, const TXlsxLimits& ALimits, qint64& ACellBudget) {
  TXlsxSheet LSheet;
  LSheet.Name = AName;
  // Keyed by row number: rows come out in ascending order whatever their order in the part, and a
  // number that occurs twice fills one row.
  std::map<int, QStringList> LRows;
  QXmlStreamReader LXml(AXmlData);
  int LRowNumber = 0;
  int LColumn = -1;
  while (!LXml.atEnd()) {
    LXml.readNext();
    if (!LXml.isStartElement()) continue;
    if (LXml.name() == QLatin1String("row")) {
      bool LOk = false;
      const int LNumber = AttributeOf(LXml, QLatin1String("r")).toInt(&LOk);
      LRowNumber = LOk && LNumber > 0 ? LNumber : LRowNumber + 1;
      // Past Excel's last row a number is damage, and would overflow later.
      if (LRowNumber > MaxSheetRows)
        throw TWorkbookError(QStringLiteral("its part %1 has a row past the last").arg(APart));
      LColumn = -1;
      continue;
    }
    if (LXml.name() != QLatin1String("c")) continue;
    const int LRefColumn = ColumnOfReference(AttributeOf(LXml, QLatin1String("r")));
    // A cell without a reference stands right of the previous one. LColumn moves before empty
    // cells are dropped below, so these still hold their place.
    LColumn = LRefColumn >= 0 ? LRefColumn : LColumn + 1;
    const QString LType = AttributeOf(LXml, QLatin1String("t"));
    QString LValue;
    QString LInline;
    while (!LXml.atEnd()) {
      LXml.readNext();
      if (LXml.isEndElement() && LXml.name() == QLatin1String("c")) break;
      if (!LXml.isStartElement()) continue;
      if (LXml.name() == QLatin1String("v"))
        LValue = LXml.readElementText();
      else if (LXml.name() == QLatin1String("is"))
        LInline = ReadStringItem(LXml);
      else
        LXml.skipCurrentElement();  // formulas, extensions
    }
    QString LText;
    if (LType == QLatin1String("s")) {
      bool LOk = false;
      const int LIndex = LValue.trimmed().toInt(&LOk);
      // An index out of range leaves the text empty, and the cell is then dropped like an empty
      // one.
      if (LOk && LIndex >= 0 && LIndex < AShared.size()) LText = AShared.at(LIndex);
    } else if (LType == QLatin1String("inlineStr")) {
      LText = LInline;
    } else if (LType == QLatin1String("b")) {
      LText = LValue.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (LType == QLatin1String("str") || LType == QLatin1String("e") || LType == QLatin1String("d")) {
      // Kept as written, not passed through NumberText, so a formula's text result "1.50" keeps
      // its last zero.
      LText = LValue;
    } else {
      LText = LValue.isEmpty() ? LInline : NumberText(LValue);
    }
    if (LText.isEmpty() || LColumn < 0 || LColumn >= ALimits.MaxColumns || LRowNumber <= 0) continue;
    // What is kept is counted before it is allocated, not the cells the
    // sheet names: a row is kept from column A to its last cell, so one cell
    // in column IV costs 256, and a row itself costs RowCost more.
    const auto [LIt, LNewRow] = LRows.try_emplace(LRowNumber);
    QStringList& LCells = LIt->second;
    const qsizetype LAdded = std::max<qsizetype>(LColumn + 1 - LCells.size(), 0);
    // A first cell in column H of a new row costs 8 + 16 = 24, and a following one in J costs 2. A
    // cell that adds no column still costs 1, so repeating one cell uses up the budget too.
    ACellBudget -= std::max<qsizetype>(LAdded, 1) + (LNewRow ? RowCost : 0);
    if (ACellBudget < 0) throw TooManyCells(ALimits);
    // Grows only, so a cell further left that comes later does not cut the row; columns passed
    // over stay empty strings.
    if (LAdded > 0) LCells.resize(LColumn + 1);
    LCells[LColumn] = LText;
  }
  ThrowIfBad(LXml, APart);
  for (auto& [LNumber, LCells] : LRows) LSheet.Rows << TXlsxRow{LNumber, std::move(LCells)};
  return LSheet;
}

}  // namespace

TXlsxWorkbook ReadXlsxWithQuaZip(const QByteArray& AData, const TXlsxLimits& ALimits) {
  TXlsxWorkbook LBook;
  QBuffer LBuffer;
  LBuffer.setData(AData);
  QuaZip LZip(&LBuffer);
  if (!LZip.open(QuaZip::mdUnzip)) {
    LBook.Error =
        QStringLiteral("The file starts like a zip archive but cannot be opened as one (zip error %1).")
            .arg(LZip.getZipError());
    return LBook;
  }
  try {
    TPartReader LParts(LZip, ALimits.MaxUnpackedBytes);
    qint64 LCellBudget = ALimits.MaxCells;
    QByteArray LXml;
    if (!LParts.Read(QStringLiteral("xl/workbook.xml"), LXml))
      throw TWorkbookError(
          QStringLiteral("it has no xl/workbook.xml, so it is a zip archive but not an Excel workbook"));
    const QList<TSheetRef> LRefs = ReadSheetList(LXml);
    QHash<QString, QString> LTargets;
    // Relations and shared strings may be missing: without the first the default paths apply,
    // without the second the list is empty and cells that point into it are dropped.
    if (LParts.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), LXml)) LTargets = ReadRelations(LXml);
    QStringList LShared;
    if (LParts.Read(QStringLiteral("xl/sharedStrings.xml"), LXml))
      LShared = ReadSharedStrings(LXml, LCellBudget);
    for (int i = 0; i < LRefs.size() && i < ALimits.MaxSheets; ++i) {
      // Without relations, sheets are where Excel puts them.
      const QString LPart =
          LTargets.value(LRefs[i].RelationId, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1));
      // A listed sheet whose part is missing is left out without an error, so Sheets can be
      // shorter than the list and positions can differ from the workbook's.
      if (!LParts.Read(LPart, LXml)) continue;
      LBook.Sheets << ReadSheet(LRefs[i].Name, LPart, LXml, LShared, ALimits, LCellBudget);
    }
  } catch (const TWorkbookError& AError) {
    // Sheets read before the failure go too, so a caller never gets this Error together with part
    // of a workbook.
    LBook.Sheets.clear();
    LBook.Error = QStringLiteral("The workbook cannot be read: %1.").arg(AError.Text);
  }
  LZip.close();
  return LBook;
}

// Hands the reader over as a function pointer; ReadXlsxWithQuaZip itself can be called without
// this.
void UseQuaZipXlsxReader() {
  SetXlsxReader(&ReadXlsxWithQuaZip);
}
