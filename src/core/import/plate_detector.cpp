#include "core/import/plate_detector.h"

#include "core/plate/plate.h"

#include "core/base/format_settings.h"
#include "core/import/plate_values.h"
#include "core/import/text_decoding.h"
#include "core/import/xlsx_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int PlateRowCount = 8;
constexpr int PlateColumnCount = 12;
// A reader's export has some hundred lines per plate; a million lines of
// text is something else, and keeping an index of more would cost memory.
constexpr int MaxExportLines = 1'000'000;
const QString NoReading = QStringLiteral("N/S");
const QString OverRange = QStringLiteral("over");

// ---------------------------------------------------------------------------
// Lines and fields

enum class TSeparator : quint8 { Tab, Semicolon, Comma, Spaces, Cells };

struct TField {
  QStringView View;
  QString Owned;  // a quoted field with quotes inside, rebuilt
  bool Quoted = false;
  QStringView Text() const { return Owned.isNull() ? View : QStringView(Owned); }
};
using TFields = QVarLengthArray<TField, 16>;

bool IsEmptyField(const TField& AField) {
  return AField.Text().isEmpty();
}

// A comma can be a decimal comma unless commas separate the fields; then
// only a quoted field can hold one.
bool CommaIsDecimal(const TField& AField, TSeparator ASeparator) {
  return AField.Quoted || ASeparator != TSeparator::Comma;
}

// "0,052 0,084 0,086": numbers with decimal commas separated by blanks.
bool BlankSeparatedDecimalCommas(QStringView ALine) {
  int LTokens = 0;
  qsizetype i = 0;
  const qsizetype n = ALine.size();
  while (i < n) {
    while (i < n && ALine[i].isSpace()) ++i;
    if (i == n) break;
    const qsizetype LStart = i;
    while (i < n && !ALine[i].isSpace()) ++i;
    const QStringView LToken = ALine.mid(LStart, i - LStart);
    ++LTokens;
    if (LToken.contains(QLatin1Char(',')) && WellKindOf(LToken, true) != TWellKind::wkNumber) return false;
  }
  return LTokens >= 2;
}

// One line's separator: a TAB wins, then a semicolon, then a comma, and
// otherwise runs of blanks. Separators inside quotes do not count.
TSeparator SeparatorOf(QStringView ALine) {
  bool LQuoted = false;
  bool LTab = false, LSemicolon = false, LComma = false;
  for (const QChar LChar : ALine) {
    if (LChar == QLatin1Char('"'))
      LQuoted = !LQuoted;
    else if (LQuoted)
      continue;
    else if (LChar == QLatin1Char('\t'))
      LTab = true;
    else if (LChar == QLatin1Char(';'))
      LSemicolon = true;
    else if (LChar == QLatin1Char(','))
      LComma = true;
  }
  if (LTab) return TSeparator::Tab;
  if (LSemicolon) return TSeparator::Semicolon;
  if (LComma && !BlankSeparatedDecimalCommas(ALine)) return TSeparator::Comma;
  return TSeparator::Spaces;
}

// Splits a line the way the paste splits TAB-separated text (a field that
// begins with a double quote is quoted, "" standing for one quote, anything
// after the closing quote kept), for every separator; Excel's ="0.052" is
// read as a quoted field, and with other separators than TAB blanks before
// the opening quote are allowed. Every field is trimmed.
void SplitFields(QStringView ALine, TSeparator ASeparator, TFields& AFields) {
  AFields.clear();
  const qsizetype n = ALine.size();
  if (n == 0) return;
  const bool LBlanks = ASeparator == TSeparator::Spaces;
  const QChar LSeparator = ASeparator == TSeparator::Tab         ? QLatin1Char('\t')
                           : ASeparator == TSeparator::Semicolon ? QLatin1Char(';')
                                                                 : QLatin1Char(',');
  const auto IsSeparator = [&](qsizetype k) { return LBlanks ? ALine[k].isSpace() : ALine[k] == LSeparator; };
  qsizetype i = 0;
  while (true) {
    if (LBlanks) {
      while (i < n && ALine[i].isSpace()) ++i;
      if (i == n) break;
    }
    TField LField;
    const qsizetype LStart = i;
    qsizetype q = i;
    if (ASeparator != TSeparator::Tab)
      while (q < n && ALine[q] == QLatin1Char(' ')) ++q;
    if (q + 1 < n && ALine[q] == QLatin1Char('=') && ALine[q + 1] == QLatin1Char('"')) ++q;
    if (q < n && ALine[q] == QLatin1Char('"')) {
      LField.Quoted = true;
      // Most quoted fields hold no quote and end at the closing one: they
      // are read in place.
      qsizetype LClose = ALine.indexOf(QLatin1Char('"'), q + 1);
      const bool LPlain = LClose >= 0 && (LClose + 1 == n || IsSeparator(LClose + 1)) &&
                          (LClose + 1 == n || ALine[LClose + 1] != QLatin1Char('"'));
      if (LPlain) {
        LField.View = TrimExportText(ALine.mid(q + 1, LClose - q - 1));
        i = LClose + 1;
      } else {
        QString LText;
        i = q + 1;
        while (i < n) {
          if (ALine[i] == QLatin1Char('"')) {
            if (i + 1 < n && ALine[i + 1] == QLatin1Char('"')) {
              LText += QLatin1Char('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          LText += ALine[i++];
        }
        while (i < n && !IsSeparator(i)) LText += ALine[i++];
        LField.Owned = TrimExportText(LText).toString();
      }
    } else {
      while (i < n && !IsSeparator(i)) ++i;
      LField.View = TrimExportText(ALine.mid(LStart, i - LStart));
    }
    AFields.append(std::move(LField));
    if (i >= n) break;
    ++i;  // the separator
    if (!LBlanks && i == n) {
      AFields.append(TField{});  // a trailing separator ends with an empty field
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// What a line is

enum class TKind : quint8 { Header, Labelled, Well, Data, Metadata, Other };

struct TLineInfo {
  int Number = 0;        // 1-based line or sheet row
  qsizetype Begin = 0;   // text: offset of the line; sheet: index of the row
  qsizetype Length = 0;  // text: length of the line
  int FieldCount = 0;
  TSeparator Separator = TSeparator::Tab;
  TKind Kind = TKind::Other;
  qint8 HeaderStart = 0;  // Header: field of column 1
  qint8 HeaderCount = 0;  // Header: columns numbered 1, 2, ...
  qint8 Letter = -1;      // Labelled: row A = 0 ... P = 15
  qint8 LabelAt = 0;      // Labelled: the field of the letter (after an empty one at most)
  qint8 WellRow = -1;     // Well: row A = 0 ...
  qint8 WellColumn = -1;  // Well: column 1 = 1 ...
};

int RowLetterOf(QStringView AText) {
  if (AText.size() != 1) return -1;
  const char16_t c = AText[0].unicode();
  if (c >= 'A' && c <= 'P') return c - 'A';
  if (c >= 'a' && c <= 'p') return c - 'a';
  return -1;
}

// "A1", "a01", "H12" (and up to "P24", which is then refused).
bool WellNameOf(QStringView AText, int& ARow, int& AColumn) {
  if (AText.size() < 2 || AText.size() > 4) return false;
  ARow = RowLetterOf(AText.left(1));
  if (ARow < 0) return false;
  int LColumn = 0;
  for (const QChar LChar : AText.mid(1)) {
    if (LChar.unicode() < '0' || LChar.unicode() > '9') return false;
    LColumn = LColumn * 10 + (LChar.unicode() - '0');
  }
  if (LColumn < 1 || LColumn > 24) return false;
  AColumn = LColumn;
  return true;
}

// A header row: a corner cell that is empty or a word (after one empty cell
// at most), then the column numbers 1, 2, 3, ...
bool HeaderOf(const TFields& AFields, TLineInfo& AInfo) {
  qsizetype k = 0;
  while (k < AFields.size() && IsEmptyField(AFields[k])) ++k;
  if (k >= AFields.size() || k > 2) return false;
  int LNumber = 0;
  qsizetype LStart = k;
  if (ReadColumnNumber(AFields[k].Text(), LNumber)) {
    if (LNumber != 1) return false;
  } else {
    if (k > 1 || WellKindOf(AFields[k].Text(), true) != TWellKind::wkText) return false;
    LStart = k + 1;
  }
  int LCount = 0;
  while (LStart + LCount < AFields.size() && LCount < 99 &&
         ReadColumnNumber(AFields[LStart + LCount].Text(), LNumber) && LNumber == LCount + 1)
    ++LCount;
  if (LCount < 2) return false;
  AInfo.HeaderStart = static_cast<qint8>(LStart);
  AInfo.HeaderCount = static_cast<qint8>(LCount);
  return true;
}

// A row of a bare block: at least two fields, the first not a word, with
// readings and not mostly words.
bool IsDataRow(const TFields& AFields, TSeparator ASeparator) {
  if (AFields.size() < 2) return false;
  const TWellKind LFirst = WellKindOf(AFields[0].Text(), CommaIsDecimal(AFields[0], ASeparator));
  if (LFirst == TWellKind::wkText || LFirst == TWellKind::wkControl) return false;
  int LReadings = 0;
  int LWords = 0;
  for (const TField& LField : AFields) {
    switch (WellKindOf(LField.Text(), CommaIsDecimal(LField, ASeparator))) {
      case TWellKind::wkNumber:
      case TWellKind::wkOver: ++LReadings; break;
      case TWellKind::wkText:
      case TWellKind::wkControl: ++LWords; break;
      case TWellKind::wkEmpty:
      case TWellKind::wkMissing: break;
    }
  }
  return LReadings >= 1 && LWords * 2 <= LReadings;
}

// A word is one of AOf, or a compound ending in one of four letters or more.
bool HasWord(const QStringList& AWords, std::initializer_list<const char16_t*> AOf) {
  for (const QString& LWord : AWords)
    for (const char16_t* LKey : AOf) {
      const QStringView LView(LKey);
      if (LWord == LView || (LView.size() >= 4 && LWord.endsWith(LView))) return true;
    }
  return false;
}

// The words of a key in lower case, split at anything that is not a letter.
QStringList WordsOf(QStringView AText) {
  QStringList LWords;
  QString LWord;
  for (const QChar LChar : AText) {
    if (LChar.isLetter()) {
      LWord += LChar.toLower();
    } else if (!LWord.isEmpty()) {
      LWords << LWord;
      LWord.clear();
    }
  }
  if (!LWord.isEmpty()) LWords << LWord;
  return LWords;
}

// The keys of the lines a reader writes above a plate. German keys are
// compounds ("Messdatum", "Uhrzeit", "Lesegerät").
bool IsMetadataKey(QStringView AKey) {
  if (AKey.isEmpty() || AKey.size() > 40) return false;
  for (const QChar LChar : AKey)
    if (LChar.isDigit()) return false;
  return HasWord(WordsOf(AKey), {u"date",        u"datum",        u"time",     u"zeit",     u"heure",
                                 u"plate",       u"platte",       u"plaque",   u"barcode",  u"barres",
                                 u"reader",      u"lecteur",      u"gerät",    u"appareil", u"instrument",
                                 u"serial",      u"seriennummer", u"série",    u"serie",    u"wavelength",
                                 u"wellenlänge", u"wellenlaenge", u"longueur", u"lambda",   u"filter"});
}

// The wavelength of the read, not the reference wavelength of a dual read.
bool IsWavelengthKey(QStringView AKey) {
  const QStringList LWords = WordsOf(AKey);
  const bool LReference = std::any_of(LWords.cbegin(), LWords.cend(), [](const QString& AWord) {
    return AWord.startsWith(QLatin1String("ref")) || AWord.startsWith(QStringLiteral("réf"));
  });
  return !LReference &&
         HasWord(LWords, {u"wavelength", u"wellenlänge", u"wellenlaenge", u"longueur", u"lambda", u"filter"});
}

QString CleanText(QStringView AText, int AMax = 200) {
  QString LText;
  for (const QChar LChar : AText)
    LText += LChar.category() == QChar::Other_Control ? QLatin1Char(' ') : LChar;
  LText = LText.simplified();
  if (LText.size() > AMax) LText = LText.left(AMax);
  return LText;
}

QString JoinNonEmpty(const TFields& AFields, qsizetype AFrom = 0) {
  QStringList LParts;
  for (qsizetype i = AFrom; i < AFields.size(); ++i)
    if (!IsEmptyField(AFields[i])) LParts << AFields[i].Text().toString();
  return LParts.join(QLatin1Char(' '));
}

// "Date: 05.03.2024", "Date;05.03.2024", "Serial number<TAB>1234".
bool MetadataOf(const TFields& AFields, TSeparator ASeparator, QStringView ARaw, QString& AKey,
                QString& AValue) {
  const auto Strip = [](QStringView AText) {
    AText = TrimExportText(AText);
    while (AText.endsWith(QLatin1Char(':')) || AText.endsWith(QLatin1Char('='))) AText.chop(1);
    return TrimExportText(AText);
  };
  int LNonEmpty = 0;
  for (const TField& LField : AFields) LNonEmpty += IsEmptyField(LField) ? 0 : 1;
  if (ASeparator != TSeparator::Spaces && LNonEmpty >= 2 && !IsEmptyField(AFields[0])) {
    const QStringView LKey = Strip(AFields[0].Text());
    if (IsMetadataKey(LKey)) {
      AKey = CleanText(LKey);
      AValue = CleanText(JoinNonEmpty(AFields, 1));
      return true;
    }
  }
  const QString LJoined = ASeparator == TSeparator::Spaces ? QString() : JoinNonEmpty(AFields);
  const QStringView LText = ASeparator == TSeparator::Spaces ? ARaw : QStringView(LJoined);
  qsizetype LColon = -1;
  for (qsizetype i = 0; i < LText.size() && i <= 41; ++i)
    if (LText[i] == QLatin1Char(':') || LText[i] == QLatin1Char('=')) {
      LColon = i;
      break;
    }
  if (LColon <= 0) return false;
  const QStringView LKey = Strip(LText.left(LColon));
  if (!IsMetadataKey(LKey)) return false;
  AKey = CleanText(LKey);
  AValue = CleanText(LText.mid(LColon + 1));
  return true;
}

// Fills in what a non-blank line is; false for a blank line (no fields, or
// only empty ones, as Excel writes ";;;;;" for an empty row).
bool Classify(const TFields& AFields, QStringView ARaw, TLineInfo& AInfo) {
  bool LBlank = true;
  for (const TField& LField : AFields)
    if (!IsEmptyField(LField)) LBlank = false;
  if (LBlank) return false;
  AInfo.FieldCount = static_cast<int>(std::min<qsizetype>(AFields.size(), 100000));
  int LRow = 0, LColumn = 0;
  QString LKey, LValue;
  if (HeaderOf(AFields, AInfo)) {
    AInfo.Kind = TKind::Header;
  } else if (AFields.size() >= 2 && RowLetterOf(AFields[0].Text()) >= 0) {
    AInfo.Kind = TKind::Labelled;
    AInfo.Letter = static_cast<qint8>(RowLetterOf(AFields[0].Text()));
  } else if (AFields.size() >= 3 && IsEmptyField(AFields[0]) && RowLetterOf(AFields[1].Text()) >= 0) {
    // Rows labelled in the second column: the first is an empty margin.
    AInfo.Kind = TKind::Labelled;
    AInfo.Letter = static_cast<qint8>(RowLetterOf(AFields[1].Text()));
    AInfo.LabelAt = 1;
  } else if (AFields.size() >= 2 && WellNameOf(AFields[0].Text(), LRow, LColumn)) {
    AInfo.Kind = TKind::Well;
    AInfo.WellRow = static_cast<qint8>(LRow);
    AInfo.WellColumn = static_cast<qint8>(LColumn);
  } else if (IsDataRow(AFields, AInfo.Separator)) {
    AInfo.Kind = TKind::Data;
  } else if (MetadataOf(AFields, AInfo.Separator, ARaw, LKey, LValue)) {
    AInfo.Kind = TKind::Metadata;
  } else {
    AInfo.Kind = TKind::Other;
  }
  return true;
}

// ---------------------------------------------------------------------------
// A text or one sheet of a workbook, as an index of its non-blank lines

class TSource {
 public:
  // False when the text has more lines than an export can have.
  bool LoadText(QString AText) {
    FText = std::move(AText);
    const QStringView LText(FText);
    const qsizetype n = LText.size();
    TFields LFields;
    int LNumber = 0;
    qsizetype LPos = 0;
    while (LPos < n) {
      qsizetype LEnd = LPos;
      while (LEnd < n && LText[LEnd] != QLatin1Char('\n') && LText[LEnd] != QLatin1Char('\r')) ++LEnd;
      ++LNumber;
      const QStringView LLine = LText.mid(LPos, LEnd - LPos);
      TLineInfo LInfo;
      LInfo.Number = LNumber;
      LInfo.Begin = LPos;
      LInfo.Length = LEnd - LPos;
      LInfo.Separator = SeparatorOf(LLine);
      SplitFields(LLine, LInfo.Separator, LFields);
      if (Classify(LFields, LLine, LInfo)) {
        if (FLines.size() >= MaxExportLines) return false;
        FLines.append(LInfo);
      }
      if (LEnd == n) break;
      LPos =
          LEnd +
          (LText[LEnd] == QLatin1Char('\r') && LEnd + 1 < n && LText[LEnd + 1] == QLatin1Char('\n') ? 2 : 1);
    }
    return true;
  }

  void LoadSheet(TXlsxSheet ASheet) {
    FSheet = ASheet.Name;
    FRows = std::move(ASheet.Rows);
    TFields LFields;
    for (qsizetype i = 0; i < FRows.size(); ++i) {
      TLineInfo LInfo;
      LInfo.Number = FRows[i].Number;
      LInfo.Begin = i;
      LInfo.Separator = TSeparator::Cells;
      CellFields(i, LFields);
      if (Classify(LFields, QStringView(), LInfo)) FLines.append(LInfo);
    }
  }

  qsizetype Count() const { return FLines.size(); }
  const TLineInfo& Line(qsizetype i) const { return FLines[i]; }
  const QString& Sheet() const { return FSheet; }

  void Fields(qsizetype i, TFields& AFields) const {
    const TLineInfo& LInfo = FLines[i];
    if (LInfo.Separator == TSeparator::Cells)
      CellFields(LInfo.Begin, AFields);
    else
      SplitFields(Raw(i), LInfo.Separator, AFields);
  }

  QStringView Raw(qsizetype i) const {
    const TLineInfo& LInfo = FLines[i];
    if (LInfo.Separator == TSeparator::Cells) return {};
    return QStringView(FText).mid(LInfo.Begin, LInfo.Length);
  }

  // How a reason names a line.
  QString Position(int ANumber) const {
    if (FSheet.isNull()) return QStringLiteral("line %1").arg(ANumber);
    return QStringLiteral("row %1 of sheet “%2”").arg(ANumber).arg(FSheet);
  }

  bool Consecutive(qsizetype i) const { return i > 0 && FLines[i].Number == FLines[i - 1].Number + 1; }

 private:
  void CellFields(qsizetype ARow, TFields& AFields) const {
    AFields.clear();
    for (const QString& LCell : FRows[ARow].Cells) {
      TField LField;
      LField.View = TrimExportText(LCell);
      AFields.append(std::move(LField));
    }
  }

  QString FText;
  QString FSheet;
  QList<TXlsxRow> FRows;
  QList<TLineInfo> FLines;
};

// ---------------------------------------------------------------------------
// Scanning for blocks

struct TFound {
  TPlateBlock Block;
  QString LineLabel;    // the nearest text line above the block
  QString ColumnLabel;  // a well list's column heading
  QString Corner;       // the corner word of a labelled grid
  QList<QPair<QString, QString>> OwnMetadata;
  int SheetBlocks = 1;
  int IndexInSheet = 0;
  bool HasFractions = false;  // some number has digits after the separator
};

struct TMiss {
  int Score = 0;  // how close it came to a plate; the closest is the reason
  QString Text;
};

struct TScan {
  QList<TFound> Found;
  QList<TMiss> Misses;  // the closest ones, first found first among equals
  QString Fatal;        // stops the import: nothing is taken
  QList<QPair<QString, QString>> FileMetadata;

  // Only the closest misses are kept: a long file can hold thousands.
  void Miss(int AScore, const QString& AText) {
    constexpr qsizetype LKept = 32;
    auto LAt =
        std::find_if(Misses.begin(), Misses.end(), [&](const TMiss& AMiss) { return AMiss.Score < AScore; });
    if (LAt == Misses.end() && Misses.size() >= LKept) return;
    Misses.insert(LAt, TMiss{AScore, AText});
    if (Misses.size() > LKept) Misses.removeLast();
  }
};

// A block under construction: rows of values checked one by one.
class TGridBuilder {
 public:
  TGridBuilder(const TSource& ASource, TScan& AScan, int AWidth)
      : FSource(ASource), FScan(AScan), FWidth(AWidth) {
    FBlock.Rows = QList<QStringList>(PlateRowCount, QStringList(AWidth, NoReading));
  }

  // False when the value holds a control character; then the import stops.
  bool Set(int ARow, int AColumn, const TField& AField, TSeparator ASeparator, int ALine) {
    TWellValue LValue = ReadWellValue(AField.Text(), CommaIsDecimal(AField, ASeparator));
    if (LValue.Kind == TWellKind::wkControl) {
      // A control character in a reading means the file was damaged or is
      // not what it seems; taking the rest of it would put a half-read plate
      // in front of the operator, so nothing is taken.
      const QChar LControl = *std::find_if(LValue.Text.cbegin(), LValue.Text.cend(),
                                           [](QChar c) { return c.category() == QChar::Other_Control; });
      FScan.Fatal = QStringLiteral(
                        "The value of well %1%2 on %3 holds a control character (U+%4); the file may be "
                        "damaged, so nothing was taken from it.")
                        .arg(QChar(u'A' + ARow))
                        .arg(AColumn + 1)
                        .arg(FSource.Position(ALine))
                        .arg(LControl.unicode(), 4, 16, QLatin1Char('0'));
      return false;
    }
    if (LValue.Kind == TWellKind::wkNumber || LValue.Kind == TWellKind::wkOver) FReadings = true;
    if (LValue.Kind == TWellKind::wkNumber && LValue.Decimals > 0) FFractions = true;
    FBlock.DecimalCommas |= LValue.DecimalComma;
    FBlock.DecimalPoints |= LValue.DecimalPoint;
    FBlock.Rows[ARow][AColumn] = std::move(LValue.Text);
    return true;
  }

  bool Readings() const { return FReadings; }
  bool Fractions() const { return FFractions; }
  TPlateBlock& Block() { return FBlock; }
  int Width() const { return FWidth; }

 private:
  const TSource& FSource;
  TScan& FScan;
  int FWidth;
  TPlateBlock FBlock;
  bool FReadings = false;
  bool FFractions = false;
};

class TScanner {
 public:
  TScanner(const TSource& ASource, TScan& AScan) : FSource(ASource), FScan(AScan) {}

  void Run() {
    const qsizetype LFirst = FScan.Found.size();
    qsizetype i = 0;
    while (i < FSource.Count() && FScan.Fatal.isEmpty()) {
      const TLineInfo& LLine = FSource.Line(i);
      qsizetype LNext = i + 1;
      switch (LLine.Kind) {
        case TKind::Header: HeaderGrid(i, LNext); break;
        case TKind::Labelled:
          if (LLine.Letter == 0) LabelledGrid(i, -1, LNext);
          break;
        case TKind::Well: WellList(i, LNext); break;
        case TKind::Data: BareRun(i, -1, LNext); break;
        case TKind::Metadata:
        case TKind::Other: break;
      }
      i = std::max(LNext, i + 1);
    }
    const qsizetype LCount = FScan.Found.size() - LFirst;
    if (LCount == 0) {
      // A sheet or a text without a plate still tells about the file.
      FScan.FileMetadata << RegionMetadata(0, FSource.Count());
      return;
    }
    for (qsizetype k = LFirst; k < FScan.Found.size(); ++k) {
      FScan.Found[k].SheetBlocks = static_cast<int>(LCount);
      FScan.Found[k].IndexInSheet = static_cast<int>(k - LFirst);
    }
  }

 private:
  QList<QPair<QString, QString>> RegionMetadata(qsizetype ABegin, qsizetype AEnd) const {
    QList<QPair<QString, QString>> LPairs;
    TFields LFields;
    for (qsizetype k = ABegin; k < AEnd; ++k) {
      if (FSource.Line(k).Kind != TKind::Metadata) continue;
      FSource.Fields(k, LFields);
      QString LKey, LValue;
      if (MetadataOf(LFields, FSource.Line(k).Separator, FSource.Raw(k), LKey, LValue))
        LPairs << qMakePair(LKey, LValue);
    }
    return LPairs;
  }

  // The metadata and the nearest text line between the previous block and
  // this one; later blocks of the same list share them.
  void Describe(TFound& AFound, qsizetype ARegionEnd) {
    AFound.OwnMetadata = RegionMetadata(FRegion, ARegionEnd);
    TFields LFields;
    for (qsizetype k = ARegionEnd - 1; k >= FRegion; --k) {
      if (FSource.Line(k).Kind != TKind::Other) continue;
      FSource.Fields(k, LFields);
      AFound.LineLabel = CleanText(JoinNonEmpty(LFields), 120);
      break;
    }
  }

  void Emit(TFound AFound, qsizetype ANext) {
    if (FScan.Found.isEmpty()) FScan.FileMetadata << AFound.OwnMetadata;
    AFound.Block.Sheet = FSource.Sheet();
    FScan.Found << std::move(AFound);
    FRegion = ANext;
  }

  bool Done(TGridBuilder& ABuilder, int AFirstLine) {
    if (!ABuilder.Readings()) {
      // A grid of words is a layout or a list of sample names, not readings.
      FScan.Miss(10, QStringLiteral("the grid from %1 holds no readings").arg(FSource.Position(AFirstLine)));
      return false;
    }
    ABuilder.Block().FirstLine = AFirstLine;
    return true;
  }

  void HeaderGrid(qsizetype AHeader, qsizetype& ANext) {
    const TLineInfo& LHeader = FSource.Line(AHeader);
    if (LHeader.HeaderCount > PlateColumnCount) {
      FScan.Miss(
          99, QStringLiteral("the column header on %1 numbers %2 columns; only 96-well plates (12 columns) "
                             "are read")
                  .arg(FSource.Position(LHeader.Number))
                  .arg(LHeader.HeaderCount));
      return;
    }
    if (AHeader + 1 < FSource.Count()) {
      const TLineInfo& LNext = FSource.Line(AHeader + 1);
      if (LNext.Kind == TKind::Labelled && LNext.Letter == 0) {
        LabelledGrid(AHeader + 1, AHeader, ANext);
        return;
      }
      if (LNext.Kind == TKind::Data && FSource.Consecutive(AHeader + 1)) {
        BareRun(AHeader + 1, AHeader, ANext);
        return;
      }
    }
    FScan.Miss(20, QStringLiteral("the column header on %1 is not followed by rows A–H")
                       .arg(FSource.Position(LHeader.Number)));
  }

  void LabelledGrid(qsizetype AFirst, qsizetype AHeader, qsizetype& ANext) {
    QList<qsizetype> LRows;
    qsizetype j = AFirst;
    while (j < FSource.Count() && LRows.size() < PlateRowCount && FSource.Line(j).Kind == TKind::Labelled &&
           FSource.Line(j).Letter == LRows.size())
      LRows << j++;
    ANext = j;
    const int LFirstLine = FSource.Line(AFirst).Number;
    const QString LWhere = AHeader >= 0 ? QStringLiteral("after the column header on %1")
                                              .arg(FSource.Position(FSource.Line(AHeader).Number))
                                        : QStringLiteral("from %1").arg(FSource.Position(LFirstLine));
    if (LRows.size() < PlateRowCount) {
      const int k = static_cast<int>(LRows.size());
      FScan.Miss(60 + 4 * k,
                 k == 1 ? QStringLiteral("1 labelled row (A) found %1; a plate needs 8 (A–H)").arg(LWhere)
                        : QStringLiteral("%1 labelled rows (A–%2) found %3; a plate needs 8 (A–H)")
                              .arg(k)
                              .arg(QChar(u'A' + k - 1))
                              .arg(LWhere));
      return;
    }
    if (j < FSource.Count() && FSource.Line(j).Kind == TKind::Labelled &&
        FSource.Line(j).Letter == PlateRowCount) {
      while (j < FSource.Count() && FSource.Line(j).Kind == TKind::Labelled) ++j;
      ANext = j;
      FScan.Miss(
          99,
          QStringLiteral("the rows %1 go on past H; only 96-well plates (rows A–H) are read").arg(LWhere));
      return;
    }
    QList<TFields> LFields(PlateRowCount);
    for (int r = 0; r < PlateRowCount; ++r) FSource.Fields(LRows[r], LFields[r]);
    int LWidth = 0;
    int LIgnored = 0;
    if (AHeader >= 0) {
      LWidth = FSource.Line(AHeader).HeaderCount;
    } else {
      // Without a header, the last value in any row sets the width.
      for (int r = 0; r < PlateRowCount; ++r) {
        const qsizetype LLabel = FSource.Line(LRows[r]).LabelAt;
        qsizetype LLast = LFields[r].size() - 1;
        while (LLast > LLabel && IsEmptyField(LFields[r][LLast])) --LLast;
        LWidth = std::max(LWidth, static_cast<int>(LLast - LLabel));
      }
      LIgnored = std::max(0, LWidth - PlateColumnCount);
      LWidth = std::min(LWidth, PlateColumnCount);
    }
    if (LWidth < 2) {
      FScan.Miss(50, QStringLiteral("the rows A–H %1 hold fewer than 2 columns of values").arg(LWhere));
      return;
    }
    TGridBuilder LBuilder(FSource, FScan, LWidth);
    for (int r = 0; r < PlateRowCount; ++r) {
      const TLineInfo& LLine = FSource.Line(LRows[r]);
      for (int c = 0; c < LWidth && LLine.LabelAt + 1 + c < LFields[r].size(); ++c)
        if (!LBuilder.Set(r, c, LFields[r][LLine.LabelAt + 1 + c], LLine.Separator, LLine.Number)) return;
    }
    if (!Done(LBuilder, LFirstLine)) return;
    TFound LFound;
    LFound.Block = std::move(LBuilder.Block());
    LFound.Block.IgnoredColumns = LIgnored;
    LFound.HasFractions = LBuilder.Fractions();
    if (AHeader >= 0 && FSource.Line(AHeader).HeaderStart == 1) {
      TFields LHeader;
      FSource.Fields(AHeader, LHeader);
      LFound.Corner = CleanText(LHeader[0].Text(), 120);
    }
    Describe(LFound, AHeader >= 0 ? AHeader : AFirst);
    Emit(std::move(LFound), ANext);
  }

  void BareRun(qsizetype AFirst, qsizetype AHeader, qsizetype& ANext) {
    qsizetype j = AFirst + 1;
    while (j < FSource.Count() && FSource.Line(j).Kind == TKind::Data && FSource.Consecutive(j)) ++j;
    ANext = j;
    const int LCount = static_cast<int>(j - AFirst);
    const int LFirstLine = FSource.Line(AFirst).Number;
    if (LCount != PlateRowCount) {
      const QString LRows =
          LCount == 1 ? QStringLiteral("1 row of numbers") : QStringLiteral("%1 rows of numbers").arg(LCount);
      FScan.Miss(
          std::max(1, 90 - 5 * std::abs(LCount - PlateRowCount)),
          QStringLiteral("%1 found from %2; a plate needs 8").arg(LRows, FSource.Position(LFirstLine)));
      return;
    }
    const TSeparator LSeparator = FSource.Line(AFirst).Separator;
    QList<TFields> LFields(PlateRowCount);
    int LFieldCount = 0;
    for (int r = 0; r < PlateRowCount; ++r) {
      FSource.Fields(AFirst + r, LFields[r]);
      const int LThis = static_cast<int>(LFields[r].size());
      // Workbook rows end at their last cell, so their lengths may differ.
      if (r > 0 && LThis != LFieldCount && LSeparator != TSeparator::Cells) {
        FScan.Miss(
            95, QStringLiteral("%1 has %2 fields where %3 has %4; the 8 rows of a plate need the same number")
                    .arg(FSource.Position(FSource.Line(AFirst + r).Number))
                    .arg(LThis)
                    .arg(FSource.Position(LFirstLine))
                    .arg(LFieldCount));
        return;
      }
      LFieldCount = std::max(LFieldCount, LThis);
    }
    int LStart = 0;
    int LWidth = LFieldCount;
    if (AHeader >= 0) {
      // Rows as wide as the header have no row-label column.
      const TLineInfo& LHeader = FSource.Line(AHeader);
      LStart = LFieldCount == LHeader.HeaderCount ? 0 : LHeader.HeaderStart;
      LWidth = LHeader.HeaderCount;
    } else {
      // Rows numbered 1 to 8 in the first column are labelled, not read:
      // taking the numbers as readings would shift every well.
      bool LNumbered = LFieldCount >= 3;
      for (int r = 0; r < PlateRowCount && LNumbered; ++r)
        LNumbered = LFields[r][0].Text() == QString::number(r + 1);
      if (LNumbered) {
        LStart = 1;
        LWidth = LFieldCount - 1;
      }
      // A separator after the last field, on every row, adds no column. (A
      // TAB-separated block keeps it, as the paste does.)
      if ((LSeparator == TSeparator::Semicolon || LSeparator == TSeparator::Comma) && LWidth > 2) {
        bool LTrailing = true;
        for (const TFields& LRow : LFields)
          LTrailing &= LStart + LWidth - 1 >= LRow.size() || IsEmptyField(LRow[LStart + LWidth - 1]);
        if (LTrailing) --LWidth;
      }
    }
    const int LIgnored = std::max(0, LWidth - PlateColumnCount);
    LWidth = std::min(LWidth, PlateColumnCount);
    TGridBuilder LBuilder(FSource, FScan, LWidth);
    for (int r = 0; r < PlateRowCount; ++r)
      for (int c = 0; c < LWidth && LStart + c < LFields[r].size(); ++c)
        if (!LBuilder.Set(r, c, LFields[r][LStart + c], LSeparator, FSource.Line(AFirst + r).Number)) return;
    if (!Done(LBuilder, LFirstLine)) return;
    TFound LFound;
    LFound.Block = std::move(LBuilder.Block());
    LFound.Block.IgnoredColumns = LIgnored;
    LFound.HasFractions = LBuilder.Fractions();
    Describe(LFound, AHeader >= 0 ? AHeader : AFirst);
    Emit(std::move(LFound), ANext);
  }

  void WellList(qsizetype AFirst, qsizetype& ANext) {
    qsizetype j = AFirst + 1;
    while (j < FSource.Count() && FSource.Line(j).Kind == TKind::Well && FSource.Consecutive(j)) ++j;
    ANext = j;
    // The line right above names the value columns ("Well;450 nm;630 nm").
    QStringList LHeadings;
    qsizetype LRegionEnd = AFirst;
    if (AFirst > FRegion && FSource.Consecutive(AFirst) &&
        (FSource.Line(AFirst - 1).Kind == TKind::Other || FSource.Line(AFirst - 1).Kind == TKind::Metadata) &&
        FSource.Line(AFirst - 1).FieldCount >= 2) {
      TFields LFields;
      FSource.Fields(AFirst - 1, LFields);
      for (const TField& LField : LFields) LHeadings << CleanText(LField.Text(), 120);
      LRegionEnd = AFirst - 1;
    }
    // A well met again starts the next list: readers write one list per read.
    qsizetype LBegin = AFirst;
    quint32 LSeen[12] = {};  // one bit per well of rows A-P, columns 1-24
    for (qsizetype k = AFirst; k <= j; ++k) {
      bool LRepeat = false;
      if (k < j) {
        const TLineInfo& LLine = FSource.Line(k);
        const int LBit = LLine.WellRow * 24 + LLine.WellColumn - 1;
        LRepeat = (LSeen[LBit / 32] >> (LBit % 32)) & 1U;
        if (!LRepeat) {
          LSeen[LBit / 32] |= 1U << (LBit % 32);
          continue;
        }
      }
      OneWellList(LBegin, k, LHeadings, LBegin == AFirst ? LRegionEnd : LBegin);
      if (!FScan.Fatal.isEmpty()) return;
      std::fill(std::begin(LSeen), std::end(LSeen), 0U);
      if (LRepeat) {
        const TLineInfo& LLine = FSource.Line(k);
        const int LBit = LLine.WellRow * 24 + LLine.WellColumn - 1;
        LSeen[LBit / 32] |= 1U << (LBit % 32);
      }
      LBegin = k;
    }
    FRegion = std::max(FRegion, j);
  }

  void OneWellList(qsizetype ABegin, qsizetype AEnd, const QStringList& AHeadings, qsizetype ARegionEnd) {
    const int LFirstLine = FSource.Line(ABegin).Number;
    const QString LWhere = FSource.Position(LFirstLine);
    int LWidth = 0;
    int LValueColumns = 0;
    quint8 LRows = 0;
    for (qsizetype k = ABegin; k < AEnd; ++k) {
      const TLineInfo& LLine = FSource.Line(k);
      if (LLine.WellRow >= PlateRowCount || LLine.WellColumn > PlateColumnCount) {
        FScan.Miss(99,
                   QStringLiteral("the well list from %1 names well %2%3 (%4); only 96-well plates are read")
                       .arg(LWhere)
                       .arg(QChar(u'A' + LLine.WellRow))
                       .arg(LLine.WellColumn)
                       .arg(FSource.Position(LLine.Number)));
        return;
      }
      LWidth = std::max(LWidth, static_cast<int>(LLine.WellColumn));
      LValueColumns = std::max(LValueColumns, LLine.FieldCount - 1);
      LRows |= static_cast<quint8>(1U << LLine.WellRow);
    }
    if (LRows != 0xFF) {
      QString LCovered;
      for (int r = 0; r < PlateRowCount; ++r)
        if (LRows & (1U << r)) LCovered += QChar(u'A' + r);
      FScan.Miss(75, QStringLiteral("the well list from %1 covers rows %2 only; a plate needs A–H")
                         .arg(LWhere, LCovered));
      return;
    }
    if (LWidth < 2) {
      FScan.Miss(75,
                 QStringLiteral("the well list from %1 covers column 1 only; a plate needs 2 columns or more")
                     .arg(LWhere));
      return;
    }
    // Each value column is one read: "Well;450;630" holds two plates.
    LValueColumns = std::min(LValueColumns, 8);
    std::vector<TGridBuilder> LGrids;
    for (int v = 1; v <= LValueColumns; ++v) LGrids.emplace_back(FSource, FScan, LWidth);
    TFields LFields;
    for (qsizetype k = ABegin; k < AEnd; ++k) {
      const TLineInfo& LLine = FSource.Line(k);
      FSource.Fields(k, LFields);
      for (int v = 1; v <= LValueColumns && v < LFields.size(); ++v)
        if (!LGrids[v - 1].Set(LLine.WellRow, LLine.WellColumn - 1, LFields[v], LLine.Separator,
                               LLine.Number))
          return;
    }
    int LTaken = 0;
    for (int v = 1; v <= LValueColumns; ++v) {
      TGridBuilder& LBuilder = LGrids[v - 1];
      if (!LBuilder.Readings()) continue;  // sample names, flags
      TFound LFound;
      LFound.Block = std::move(LBuilder.Block());
      LFound.Block.FirstLine = LFirstLine;
      LFound.HasFractions = LBuilder.Fractions();
      if (v < AHeadings.size()) LFound.ColumnLabel = AHeadings[v];
      Describe(LFound, ARegionEnd);
      Emit(std::move(LFound), AEnd);
      ++LTaken;
    }
    if (LTaken == 0) FScan.Miss(10, QStringLiteral("the well list from %1 holds no readings").arg(LWhere));
  }

  const TSource& FSource;
  TScan& FScan;
  qsizetype FRegion = 0;  // first line after the last block
};

// The whole text as the paste reads it: exactly 8 lines of TAB-separated
// fields, all with the same count of at least 2. Taken when nothing else
// was found, so that what pastes today imports the same.
std::optional<TFound> PasteForm(const QString& AText, TScan& AScan) {
  const QStringList LLines = SplitLines(AText);
  if (LLines.size() != PlateRowCount) return std::nullopt;
  QList<TFields> LFields(PlateRowCount);
  for (int r = 0; r < PlateRowCount; ++r) {
    SplitFields(LLines[r], TSeparator::Tab, LFields[r]);
    if (LFields[r].size() < 2 || LFields[r].size() != LFields[0].size()) return std::nullopt;
  }
  TSource LSource;  // only names the lines
  const int LWidth = static_cast<int>(std::min<qsizetype>(LFields[0].size(), PlateColumnCount));
  TGridBuilder LBuilder(LSource, AScan, LWidth);
  for (int r = 0; r < PlateRowCount; ++r)
    for (int c = 0; c < LWidth; ++c)
      if (!LBuilder.Set(r, c, LFields[r][c], TSeparator::Tab, r + 1)) return std::nullopt;
  TFound LFound;
  LFound.Block = std::move(LBuilder.Block());
  LFound.Block.FirstLine = 1;
  LFound.Block.IgnoredColumns = static_cast<int>(LFields[0].size()) - LWidth;
  LFound.HasFractions = LBuilder.Fractions();
  return LFound;
}

// ---------------------------------------------------------------------------
// Labels, wavelengths and the default block

struct TWavelength {
  double Value = 0;
  double Reference = 0;  // of a difference written as "450-630"
};

bool InRange(double ANm) {
  return ANm >= 300 && ANm <= 1000;
}

std::optional<TWavelength> WavelengthOf(const QString& AText, bool AValueOnly) {
  if (AText.isEmpty()) return std::nullopt;
  static const QRegularExpression LPair(
      QStringLiteral(R"((?<![\d.,])(\d{3,4})\s*(?:nm)?\s*[-−–/]\s*(\d{3,4})(?!\d|[.,]\d))"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression LWithUnit(QStringLiteral(R"((?<![\d.,])(\d{3,4})\s*nm\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression LPrefixed(
      QStringLiteral(
          R"((?:\bOD|λ|\bA|\bAbs\w*|\bwavelength|\bwellenl\w*|\blambda)\s*[:=]?\s*(\d{3,4})(?!\d|[.,]\d))"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression LAlone(QStringLiteral(R"(^\s*(\d{3,4})\s*$)"));
  static const QRegularExpression LAnyNumber(QStringLiteral(R"((?<![\d.,])(\d{3,4})(?!\d|[.,]\d))"));

  QRegularExpressionMatch LMatch = LPair.match(AText);
  if (LMatch.hasMatch() && InRange(LMatch.captured(1).toDouble()) && InRange(LMatch.captured(2).toDouble()))
    return TWavelength{LMatch.captured(1).toDouble(), LMatch.captured(2).toDouble()};
  for (const QRegularExpression* LPattern : {&LWithUnit, &LPrefixed, &LAlone}) {
    LMatch = LPattern->match(AText);
    if (LMatch.hasMatch() && InRange(LMatch.captured(1).toDouble()))
      return TWavelength{LMatch.captured(1).toDouble(), 0};
  }
  // A wavelength line's value is a wavelength even without its unit.
  if (AValueOnly) {
    QRegularExpressionMatchIterator LAll = LAnyNumber.globalMatch(AText);
    while (LAll.hasNext()) {
      const double LValue = LAll.next().captured(1).toDouble();
      if (InRange(LValue)) return TWavelength{LValue, 0};
    }
  }
  return std::nullopt;
}

bool SaysCorrected(const QString& AText) {
  static const QRegularExpression LWords(
      QStringLiteral(
          R"(\b(?:delta|corrected|correction|korrigiert|korr|corrigée?|difference|differenz|diff)\b|Δ)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return !AText.isEmpty() && LWords.match(AText).hasMatch();
}

QString NmText(double ANm) {
  return QString::number(ANm, 'g', 6);
}

bool SameKey(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

QString PlateNameOf(const QList<QPair<QString, QString>>& AMetadata) {
  for (const auto& [LKey, LValue] : AMetadata) {
    if (LValue.isEmpty() || !HasWord(WordsOf(LKey), {u"plate", u"platte", u"plaque"})) continue;
    static const QRegularExpression LNamed(QStringLiteral(R"(^(?:plate|platte|plaque)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return LNamed.match(LValue).hasMatch() ? LValue : QStringLiteral("Plate ") + LValue;
  }
  return {};
}

QDate ReadDateOf(const QList<QPair<QString, QString>>& AMetadata) {
  // A date line first; a time line may hold the date too ("05.03.2024 10:12").
  for (const auto& AWords : {std::initializer_list<const char16_t*>{u"date", u"datum"},
                             std::initializer_list<const char16_t*>{u"time", u"zeit", u"heure"}}) {
    for (const auto& [LKey, LValue] : AMetadata) {
      if (!HasWord(WordsOf(LKey), AWords)) continue;
      const QDate LDate = ParseReadDate(LValue);
      if (LDate.isValid()) return LDate;
    }
  }
  return {};
}

void Complete(TFound& AFound, int AIndex, const QList<QPair<QString, QString>>& AFileMetadata) {
  TPlateBlock& LBlock = AFound.Block;
  LBlock.Metadata = AFound.OwnMetadata;
  QList<QPair<QString, QString>> LInherited;
  for (const auto& LPair : AFileMetadata) {
    const bool LOwn = std::any_of(AFound.OwnMetadata.cbegin(), AFound.OwnMetadata.cend(),
                                  [&](const auto& AOwn) { return SameKey(AOwn.first, LPair.first); });
    const bool LHave = std::any_of(LBlock.Metadata.cbegin(), LBlock.Metadata.cend(),
                                   [&](const auto& AHave) { return SameKey(AHave.first, LPair.first); });
    if (!LOwn && !LHave) {
      LBlock.Metadata << LPair;
      LInherited << LPair;
    }
  }

  // The wavelength: what the block's own label says first, the file's
  // header last.
  std::optional<TWavelength> LWavelength;
  const auto Try = [&](const QString& AText, bool AValueOnly) {
    if (!LWavelength) LWavelength = WavelengthOf(AText, AValueOnly);
  };
  Try(AFound.LineLabel, false);
  Try(AFound.ColumnLabel, false);
  for (const auto& [LKey, LValue] : AFound.OwnMetadata)
    if (IsWavelengthKey(LKey)) Try(LValue, true);
  Try(AFound.Corner, false);
  Try(LBlock.Sheet, false);
  for (const auto& [LKey, LValue] : LInherited)
    if (IsWavelengthKey(LKey)) Try(LValue, true);
  if (LWavelength) {
    LBlock.Wavelength = LWavelength->Value;
    if (LWavelength->Reference > 0) LBlock.Corrected = true;
  }
  for (const QString& LText : {AFound.LineLabel, AFound.ColumnLabel, AFound.Corner, LBlock.Sheet})
    LBlock.Corrected |= SaysCorrected(LText);

  QStringList LOwnWords;
  for (const QString& LText : {AFound.LineLabel, AFound.ColumnLabel})
    if (!LText.isEmpty() && !LOwnWords.contains(LText)) LOwnWords << LText;
  // The corner word ("Row", "<>", "Well") tells a wavelength at most; it is
  // too generic for a label.
  QString LLabel = LOwnWords.join(QStringLiteral(" – "));
  if (!LBlock.Sheet.isNull()) {
    if (!LLabel.isEmpty())
      LLabel = LBlock.Sheet + QStringLiteral(" – ") + LLabel;
    else if (AFound.SheetBlocks > 1)
      LLabel = QStringLiteral("%1 – block %2").arg(LBlock.Sheet).arg(AFound.IndexInSheet + 1);
    else
      LLabel = LBlock.Sheet;
  }
  if (LLabel.isEmpty()) LLabel = PlateNameOf(LBlock.Metadata);
  if (LLabel.isEmpty() && LBlock.Wavelength > 0) LLabel = NmText(LBlock.Wavelength) + QStringLiteral(" nm");
  if (LLabel.isEmpty()) LLabel = QStringLiteral("Plate %1").arg(AIndex + 1);
  LBlock.Label = LLabel;
}

int DecimalsOf(const QString& AText) {
  const TWellValue LValue = ReadWellValue(AText, FormatSettings().DecimalSeparator == QLatin1Char(','));
  return LValue.Kind == TWellKind::wkNumber ? LValue.Decimals : 0;
}

// The 450 nm reading less the reference reading, well by well. "over" stays
// "over"; a well without a number at 450 nm keeps its text; a well whose
// reference is not a number says so, in a text the calculation reads as no
// reading.
TPlateBlock Difference(const TPlateBlock& AMain, int AMainIndex, const TPlateBlock& ARef, int ARefIndex) {
  const QChar LSeparator = FormatSettings().DecimalSeparator;
  TPlateBlock LBlock;
  LBlock.Rows = AMain.Rows;
  for (int r = 0; r < LBlock.Rows.size(); ++r) {
    for (int c = 0; c < LBlock.Rows[r].size(); ++c) {
      const QString& LMain = AMain.Rows[r][c];
      const QString& LRef = ARef.Rows[r][c];
      double LMainValue = 0, LRefValue = 0;
      if (LMain == OverRange || !TryStrToFloat(LMain, LMainValue, LSeparator)) continue;
      if (!TryStrToFloat(LRef, LRefValue, LSeparator)) {
        LBlock.Rows[r][c] = QStringLiteral("%1 (%2 nm)").arg(LRef, NmText(ARef.Wavelength));
        continue;
      }
      LBlock.Rows[r][c] =
          FormatFixed(LMainValue - LRefValue, std::max(DecimalsOf(LMain), DecimalsOf(LRef)), LSeparator);
    }
  }
  const QString LPlate = PlateNameOf(AMain.Metadata);
  LBlock.Label = (LPlate.isEmpty() ? QString() : LPlate + QStringLiteral(", ")) +
                 QStringLiteral("%1 − %2 nm").arg(NmText(AMain.Wavelength), NmText(ARef.Wavelength));
  LBlock.FirstLine = AMain.FirstLine;
  LBlock.Sheet = AMain.Sheet;
  LBlock.Metadata = AMain.Metadata;
  LBlock.Wavelength = AMain.Wavelength;
  LBlock.ReferenceWavelength = ARef.Wavelength;
  LBlock.Corrected = true;
  LBlock.Computed = true;
  LBlock.ComputedFrom = qMakePair(AMainIndex + 1, ARefIndex + 1);
  LBlock.DecimalCommas = AMain.DecimalCommas || ARef.DecimalCommas;
  LBlock.DecimalPoints = AMain.DecimalPoints || ARef.DecimalPoints;
  return LBlock;
}

bool IsMainWavelength(double ANm) {
  return ANm >= 440 && ANm <= 460;
}
bool IsReferenceWavelength(double ANm) {
  return ANm >= 600 && ANm <= 650;
}

void ChooseDefault(TPlateImport& AImport, const QList<bool>& AHasFractions) {
  const QList<TPlateBlock>& LBlocks = AImport.Blocks;
  for (int i = 0; i < LBlocks.size(); ++i)
    if (LBlocks[i].Corrected) {
      AImport.DefaultIndex = i;
      return;
    }
  // Optical densities have decimals; a grid of whole numbers next to them is
  // more likely sample numbers, so it is not the default while there is one.
  QList<int> LPool;
  for (int i = 0; i < LBlocks.size(); ++i)
    if (AHasFractions[i]) LPool << i;
  if (LPool.isEmpty())
    for (int i = 0; i < LBlocks.size(); ++i) LPool << i;
  int LMain = -1;
  for (const int i : LPool)
    if (IsMainWavelength(LBlocks[i].Wavelength)) {
      LMain = i;
      break;
    }
  if (LMain < 0) {
    AImport.DefaultIndex = LPool.first();
    return;
  }
  // The reference read of the same plate: the first one after the 450 nm
  // block, else the nearest before it.
  int LRef = -1;
  for (const int i : LPool) {
    if (!IsReferenceWavelength(LBlocks[i].Wavelength) ||
        LBlocks[i].ColumnCount() != LBlocks[LMain].ColumnCount())
      continue;
    if (i > LMain) {
      LRef = i;
      break;
    }
    LRef = i;
  }
  if (LRef < 0) {
    AImport.DefaultIndex = LMain;
    return;
  }
  AImport.Blocks << Difference(LBlocks[LMain], LMain, LBlocks[LRef], LRef);
  AImport.DefaultIndex = static_cast<int>(AImport.Blocks.size()) - 1;
}

QString TooLarge(const QString& AName, qint64 ABytes) {
  const QString LSize = ABytes < 0 ? QString() : QStringLiteral(" (%1 bytes)").arg(ABytes);
  return QStringLiteral("%1 is larger than %2 MiB%3; a plate reader's export is far smaller.")
      .arg(AName)
      .arg(MaxPlateExportBytes / (1024 * 1024))
      .arg(LSize);
}

QString Naming(const QString& AFileName) {
  return AFileName.isEmpty() ? QString() : QStringLiteral(" in %1").arg(QFileInfo(AFileName).fileName());
}

void Finish(TScan& AScan, TPlateImport& AImport, const QString& AFileName, bool AWorkbook) {
  if (!AScan.Fatal.isEmpty()) {
    AImport.Reason = AScan.Fatal;
    return;
  }
  QList<bool> LFractions;
  for (int i = 0; i < AScan.Found.size(); ++i) {
    Complete(AScan.Found[i], i, AScan.FileMetadata);
    AImport.Blocks << AScan.Found[i].Block;
    AImport.DecimalCommas |= AScan.Found[i].Block.DecimalCommas;
    LFractions << AScan.Found[i].HasFractions;
  }
  if (!AImport.Blocks.isEmpty()) {
    ChooseDefault(AImport, LFractions);
    AImport.ReadDate = ReadDateOf(AImport.Blocks[AImport.DefaultIndex].Metadata);
    for (const TMiss& LMiss : AScan.Misses)
      if (LMiss.Score >= 50) AImport.Notes << LMiss.Text;
    return;
  }
  AImport.ReadDate = ReadDateOf(AScan.FileMetadata);
  const QString LWhere = AWorkbook ? QStringLiteral(" in the workbook") : Naming(AFileName);
  if (!AScan.Misses.isEmpty())
    AImport.Reason = QStringLiteral("No plate found%1: %2.").arg(LWhere, AScan.Misses.first().Text);
  else
    AImport.Reason =
        QStringLiteral("No plate found%1: no rows of numbers, labelled rows A–H or well list.").arg(LWhere);
}

TPlateImport DetectInWorkbook(const QByteArray& AData, const QString& AFileName) {
  TPlateImport LImport;
  LImport.Encoding = QStringLiteral("xlsx");
  TXlsxWorkbook LBook = ReadXlsxWorkbook(AData);
  if (!LBook.Error.isEmpty()) {
    LImport.Reason = LBook.Error;
    return LImport;
  }
  if (LBook.Sheets.isEmpty()) {
    LImport.Reason = QStringLiteral("No plate found%1: the workbook has no sheets.").arg(Naming(AFileName));
    return LImport;
  }
  TScan LScan;
  for (TXlsxSheet& LSheet : LBook.Sheets) {
    TSource LSource;
    LSource.LoadSheet(std::move(LSheet));
    TScanner(LSource, LScan).Run();
    if (!LScan.Fatal.isEmpty()) break;
  }
  Finish(LScan, LImport, AFileName, true);
  return LImport;
}

}  // namespace

// ---------------------------------------------------------------------------

int TPlateImport::PickIndex(int AOneBasedOrZero) const {
  if (AOneBasedOrZero == 0) return DefaultIndex;
  if (AOneBasedOrZero < 0 || AOneBasedOrZero > Blocks.size()) return -1;
  return AOneBasedOrZero - 1;
}

const TPlateBlock* TPlateImport::Pick(int AOneBasedOrZero) const {
  const int LIndex = PickIndex(AOneBasedOrZero);
  return LIndex < 0 ? nullptr : &Blocks[LIndex];
}

QString TPlateImport::Summary(int AOneBasedOrZero) const {
  if (!Found()) return Reason;
  const TPlateBlock* LBlock = Pick(AOneBasedOrZero);
  if (!LBlock)
    return QStringLiteral("There is no block %1; the file holds %2.")
        .arg(AOneBasedOrZero)
        .arg(Blocks.size() == 1 ? QStringLiteral("1 block") : QStringLiteral("%1 blocks").arg(Blocks.size()));
  QStringList LParts{LBlock->Label};
  if (LBlock->Wavelength > 0 && !LBlock->Computed && !LBlock->Label.contains(NmText(LBlock->Wavelength)))
    LParts << NmText(LBlock->Wavelength) + QStringLiteral(" nm");
  // The operator reads this line in the window, so its own words follow
  // the program's language; the command loads no catalogue and writes them
  // in English.
  const auto Tr = [](const char* AText) { return QCoreApplication::translate("TPlateImport", AText); };
  if (LBlock->ColumnCount() < PlateColumnCount)
    LParts << Tr(QT_TRANSLATE_NOOP("TPlateImport", "%1 columns")).arg(LBlock->ColumnCount());
  if (LBlock->IgnoredColumns > 0)
    LParts << (LBlock->IgnoredColumns == 1
                   ? Tr(QT_TRANSLATE_NOOP("TPlateImport", "1 column past the 12th left out"))
                   : Tr(QT_TRANSLATE_NOOP("TPlateImport", "%1 columns past the 12th left out"))
                         .arg(LBlock->IgnoredColumns));
  const QChar LSeparator = FormatSettings().DecimalSeparator;
  if (LBlock->DecimalCommas && LSeparator != QLatin1Char(','))
    LParts << Tr(QT_TRANSLATE_NOOP("TPlateImport", "decimal commas converted"));
  if (LBlock->DecimalPoints && LSeparator != QLatin1Char('.'))
    LParts << Tr(QT_TRANSLATE_NOOP("TPlateImport", "decimal points converted"));
  return LParts.join(QStringLiteral(", "));
}

TPlateImport DetectPlates(const QByteArray& AData, const QString& AFileName) {
  TPlateImport LImport;
  const QString LName = AFileName.isEmpty() ? QStringLiteral("The input") : QStringLiteral("The file");
  if (AData.isEmpty()) {
    LImport.Reason = QStringLiteral("%1 is empty.").arg(LName);
    return LImport;
  }
  if (AData.size() > MaxPlateExportBytes) {
    LImport.Reason = TooLarge(LName, AData.size());
    return LImport;
  }
  if (AData.startsWith("PK\x03\x04") || AData.startsWith("PK\x05\x06"))
    return DetectInWorkbook(AData, AFileName);
  if (AData.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    LImport.Reason = QStringLiteral(
                         "%1 is an Excel 97–2003 workbook (.xls) or another OLE document; save it as "
                         ".xlsx or as text.")
                         .arg(LName);
    return LImport;
  }
  TDecodedText LDecoded = DecodeExportText(AData);
  LImport.Encoding = LDecoded.Encoding;
  if (LDecoded.Binary) {
    LImport.Reason = QStringLiteral("%1 holds binary data (%2), not a plate reader's text export.")
                         .arg(LName, LDecoded.Problem);
    return LImport;
  }
  if (TrimExportText(LDecoded.Text).isEmpty()) {
    LImport.Reason = QStringLiteral("%1 holds only blank lines.").arg(LName);
    return LImport;
  }
  TSource LSource;
  const QString LText = LDecoded.Text;  // shared, for the paste form
  if (!LSource.LoadText(std::move(LDecoded.Text))) {
    LImport.Reason = QStringLiteral("%1 has more than %2 lines; a plate reader's export has far fewer.")
                         .arg(LName)
                         .arg(MaxExportLines);
    return LImport;
  }
  TScan LScan;
  TScanner(LSource, LScan).Run();
  if (LScan.Found.isEmpty() && LScan.Fatal.isEmpty()) {
    TScan LPasteScan;
    if (std::optional<TFound> LFound = PasteForm(LText, LPasteScan)) {
      LScan.Found << std::move(*LFound);
      LScan.Misses.clear();
    } else if (!LPasteScan.Fatal.isEmpty()) {
      LScan.Fatal = LPasteScan.Fatal;
    }
  }
  Finish(LScan, LImport, AFileName, false);
  return LImport;
}

TPlateImport DetectPlateFile(const QString& APath) {
  TPlateImport LImport;
  const QFileInfo LInfo(APath);
  const QString LName = LInfo.fileName();
  if (LInfo.isDir()) {
    LImport.Reason = QStringLiteral("%1 is a folder, not a file.").arg(LName);
    return LImport;
  }
  if (LInfo.size() > MaxPlateExportBytes) {
    LImport.Reason = TooLarge(LName, LInfo.size());
    return LImport;
  }
  QFile LFile(APath);
  if (!LFile.open(QIODevice::ReadOnly)) {
    LImport.Reason = QStringLiteral("%1 cannot be opened: %2.").arg(LName, LFile.errorString());
    return LImport;
  }
  // A device or a file that grows reads past its stated size; one byte more
  // than the limit is enough to refuse it.
  const QByteArray LData = LFile.read(MaxPlateExportBytes + 1);
  if (LData.size() > MaxPlateExportBytes) {
    LImport.Reason = TooLarge(LName, -1);
    return LImport;
  }
  return DetectPlates(LData, APath);
}

QString PlateBlockText(const TPlateBlock& ABlock) {
  QStringList LLines;
  for (const QStringList& LRow : ABlock.Rows) {
    QStringList LFields;
    for (const QString& LValue : LRow) {
      // Quoted as the paste reads quotes: a value with a quote or a TAB.
      if (LValue.contains(QLatin1Char('"')) || LValue.contains(QLatin1Char('\t'))) {
        QString LQuoted = LValue;
        LQuoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        LFields << QLatin1Char('"') + LQuoted + QLatin1Char('"');
      } else {
        LFields << LValue;
      }
    }
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines.join(QLatin1Char('\n'));
}

QByteArray PlateImportJson(const TPlateImport& AImport) {
  QJsonObject LRoot;
  LRoot.insert(QStringLiteral("found"), AImport.Found());
  LRoot.insert(QStringLiteral("reason"),
               AImport.Reason.isEmpty() ? QJsonValue() : QJsonValue(AImport.Reason));
  LRoot.insert(QStringLiteral("notes"), QJsonArray::fromStringList(AImport.Notes));
  LRoot.insert(QStringLiteral("encoding"), AImport.Encoding);
  LRoot.insert(QStringLiteral("decimal_commas"), AImport.DecimalCommas);
  LRoot.insert(QStringLiteral("read_date"), AImport.ReadDate.isValid()
                                                ? QJsonValue(AImport.ReadDate.toString(Qt::ISODate))
                                                : QJsonValue());
  LRoot.insert(QStringLiteral("default"),
               AImport.Found() ? QJsonValue(AImport.DefaultIndex + 1) : QJsonValue());
  LRoot.insert(QStringLiteral("summary"), AImport.Summary());
  QJsonArray LBlocks;
  for (int i = 0; i < AImport.Blocks.size(); ++i) {
    const TPlateBlock& LBlock = AImport.Blocks[i];
    QJsonObject LObject;
    LObject.insert(QStringLiteral("index"), i + 1);
    LObject.insert(QStringLiteral("label"), LBlock.Label);
    LObject.insert(QStringLiteral("first_line"), LBlock.FirstLine);
    LObject.insert(QStringLiteral("sheet"), LBlock.Sheet.isNull() ? QJsonValue() : QJsonValue(LBlock.Sheet));
    LObject.insert(QStringLiteral("rows"), static_cast<int>(LBlock.Rows.size()));
    LObject.insert(QStringLiteral("columns"), LBlock.ColumnCount());
    LObject.insert(QStringLiteral("wavelength"),
                   LBlock.Wavelength > 0 ? QJsonValue(LBlock.Wavelength) : QJsonValue());
    LObject.insert(QStringLiteral("corrected"), LBlock.Corrected);
    LObject.insert(QStringLiteral("computed"), LBlock.Computed);
    if (LBlock.Computed)
      LObject.insert(QStringLiteral("computed_from"),
                     QJsonArray{LBlock.ComputedFrom.first, LBlock.ComputedFrom.second});
    LObject.insert(QStringLiteral("default"), i == AImport.DefaultIndex);
    QJsonArray LMetadata;
    for (const auto& [LKey, LValue] : LBlock.Metadata)
      LMetadata.append(QJsonObject{{QStringLiteral("key"), LKey}, {QStringLiteral("value"), LValue}});
    LObject.insert(QStringLiteral("metadata"), LMetadata);
    QJsonArray LRows;
    for (const QStringList& LRow : LBlock.Rows) LRows.append(QJsonArray::fromStringList(LRow));
    LObject.insert(QStringLiteral("values"), LRows);
    LBlocks.append(LObject);
  }
  LRoot.insert(QStringLiteral("blocks"), LBlocks);
  return QJsonDocument(LRoot).toJson(QJsonDocument::Indented);
}
