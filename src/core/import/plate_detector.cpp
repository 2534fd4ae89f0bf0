#include "core/import/plate_detector.h"

#include "core/plate/plate.h"

#include "core/base/format_settings.h"
#include "core/import/plate_values.h"
#include "core/import/text_decoding.h"
#include "core/import/xlsx_reader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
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
// A plate is read at a few wavelengths, a reduced read besides: more lines
// per row, or per header of wells, are no plate's reads.
constexpr int MaxReadsPerPlate = 16;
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

enum class TKind : quint8 {
  Header,        // column numbers 1, 2, ... (once per read when reads stand side by side)
  Labelled,      // a row of a grid, its letter first
  Well,          // a line of a well list: the well first
  Data,          // a row of numbers
  Metadata,      // "Key: value" above a plate
  Other,         // any other text: a label, a title
  WellHeader,    // the wells named along the line: one line per read under it
  WellHeading,   // the heading row of a well list, naming the well column
  LetterHeader,  // the row letters along the line: a plate turned on its side
  Section,       // "Plate:" and the read described: a plate's section, up to "~End"
  Group,         // "Group:": results the reader software computed, up to "~End"
  SectionEnd     // "~End"
};

struct TLineInfo {
  int Number = 0;        // 1-based line or sheet row
  qsizetype Begin = 0;   // text: offset of the line; sheet: index of the row
  qsizetype Length = 0;  // text: length of the line
  int FieldCount = 0;
  TSeparator Separator = TSeparator::Tab;
  TKind Kind = TKind::Other;
  qint8 HeaderStart = 0;   // Header: field of column 1
  qint8 HeaderCount = 0;   // Header: columns numbered 1, 2, ...
  qint8 HeaderGroups = 0;  // Header: the numbering repeated side by side, once per read
  qint8 HeaderGap = 0;     // Header: empty fields between two groups
  qint8 Letter = -1;       // Labelled: row A = 0 ... P = 15
  qint8 LabelAt = 0;       // Labelled: the field of the letter (after an empty one at most)
  qint8 WellRow = -1;      // Well: row A = 0 ...
  qint8 WellColumn = -1;   // Well: column 1 = 1 ...
  qint8 WellAt = 0;        // WellHeader: field of the first well; WellHeading: the well column
  qint16 WellCount = 0;    // WellHeader: wells named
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

QStringList WordsOf(QStringView AText);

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
  // The same numbers again to the right, after the same few empty fields
  // each time: one group of columns per read, side by side.
  int LGroups = 1;
  int LGap = -1;
  qsizetype LAt = LStart + LCount;
  while (LGroups < 16) {
    qsizetype LNext = LAt;
    while (LNext < AFields.size() && LNext - LAt < 3 && IsEmptyField(AFields[LNext])) ++LNext;
    if (LGap >= 0 && LNext - LAt != LGap) break;
    int n = 0;
    while (n < LCount && LNext + n < AFields.size() && ReadColumnNumber(AFields[LNext + n].Text(), LNumber) &&
           LNumber == n + 1)
      ++n;
    if (n != LCount) break;
    LGap = static_cast<int>(LNext - LAt);
    ++LGroups;
    LAt = LNext + LCount;
  }
  AInfo.HeaderStart = static_cast<qint8>(LStart);
  AInfo.HeaderCount = static_cast<qint8>(LCount);
  AInfo.HeaderGroups = static_cast<qint8>(LGroups);
  AInfo.HeaderGap = static_cast<qint8>(std::max(LGap, 0));
  return true;
}

// A header naming the wells along the line ("A1", "A2", ... "H12") after a
// margin of a few fields (a temperature, a time, the read's name): one line
// per read holds the whole plate under it. At least a row's worth of names,
// none twice.
bool WellHeaderOf(const TFields& AFields, TLineInfo& AInfo) {
  qsizetype k = 0;
  int LRow = 0, LColumn = 0;
  while (k < AFields.size() && k < 4 && !WellNameOf(AFields[k].Text(), LRow, LColumn)) ++k;
  if (k >= AFields.size() || k >= 4) return false;
  quint32 LSeen[12] = {};  // one bit per well of rows A-P, columns 1-24
  int LCount = 0;
  while (k + LCount < AFields.size() && WellNameOf(AFields[k + LCount].Text(), LRow, LColumn)) {
    const int LBit = LRow * 24 + LColumn - 1;
    if ((LSeen[LBit / 32] >> (LBit % 32)) & 1U) return false;
    LSeen[LBit / 32] |= 1U << (LBit % 32);
    ++LCount;
  }
  if (LCount < 8) return false;
  AInfo.WellAt = static_cast<qint8>(k);
  AInfo.WellCount = static_cast<qint16>(LCount);
  return true;
}

// The row letters along the line (A, B, C, ... after a corner): the columns
// of such a grid are the plate's rows, so the plate lies on its side.
bool LetterHeaderOf(const TFields& AFields) {
  qsizetype k = 0;
  if (k < AFields.size() && RowLetterOf(AFields[k].Text()) != 0) ++k;  // the corner
  int LCount = 0;
  while (k + LCount < AFields.size() && RowLetterOf(AFields[k + LCount].Text()) == LCount) ++LCount;
  return LCount >= 6;
}

// The heading of a well list's well column.
bool IsWellHeading(QStringView AText) {
  const QStringList LWords = WordsOf(AText);
  if (LWords.isEmpty() || LWords.size() > 2) return false;
  static const QStringList LHeads = {
      QStringLiteral("well"),  QStringLiteral("wells"),   QStringLiteral("position"),  QStringLiteral("pos"),
      QStringLiteral("puits"), QStringLiteral("kavität"), QStringLiteral("vertiefung")};
  if (!LHeads.contains(LWords.first())) return false;
  return LWords.size() == 1 || LWords[1] == QLatin1String("id") || LWords[1] == QLatin1String("name") ||
         LWords[1] == QLatin1String("position") || LWords[1] == QLatin1String("no");
}

// A well list's heading row: a field names the well column, and no field is
// a reading.
bool WellHeadingOf(const TFields& AFields, TSeparator ASeparator, TLineInfo& AInfo) {
  if (AFields.size() < 2) return false;
  int LAt = -1;
  for (qsizetype k = 0; k < AFields.size() && k < 100; ++k) {
    const TWellKind LKind = WellKindOf(AFields[k].Text(), CommaIsDecimal(AFields[k], ASeparator));
    if (LKind == TWellKind::wkNumber || LKind == TWellKind::wkOver) return false;
    if (LAt < 0 && IsWellHeading(AFields[k].Text())) LAt = static_cast<int>(k);
  }
  if (LAt < 0) return false;
  AInfo.WellAt = static_cast<qint8>(LAt);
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

// A plate's section line describes the read in words of its own: "Plate:",
// the plate's name, then the format, the read type and the read mode. A
// header line "Plate:;1;;;" is none.
bool IsSectionLine(const TFields& AFields) {
  if (AFields.size() < 5) return false;
  for (const TField& LField : AFields)
    for (const char* LWord : {"PlateFormat", "TimeFormat", "Endpoint", "Kinetic", "Spectrum", "WellScan",
                              "Absorbance", "Fluorescence", "Luminescence"})
      if (LField.Text().compare(QLatin1String(LWord), Qt::CaseInsensitive) == 0) return true;
  return false;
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
  const QStringView LFirst = AFields[0].Text();
  if (LFirst == QLatin1String("Plate:") && IsSectionLine(AFields)) {
    AInfo.Kind = TKind::Section;
  } else if (LFirst.startsWith(QLatin1String("Group:"))) {
    AInfo.Kind = TKind::Group;
  } else if (LFirst == QLatin1String("~End")) {
    AInfo.Kind = TKind::SectionEnd;
  } else if (HeaderOf(AFields, AInfo)) {
    AInfo.Kind = TKind::Header;
  } else if (LetterHeaderOf(AFields)) {
    AInfo.Kind = TKind::LetterHeader;
  } else if (WellHeaderOf(AFields, AInfo)) {
    AInfo.Kind = TKind::WellHeader;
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
  } else if (WellHeadingOf(AFields, AInfo.Separator, AInfo)) {
    AInfo.Kind = TKind::WellHeading;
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
// Wavelengths

struct TWavelength {
  double Value = 0;
  double Reference = 0;  // of a difference written as "450-630"
};

// Absorbance readers read from the ultraviolet (230, 260, 280 nm) to the
// near infrared.
bool InRange(double ANm) {
  return ANm >= 200 && ANm <= 1000;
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

// The wavelength a read's name gives ("450", "abs450:450", "OD 630").
std::optional<double> NamedWavelength(const QString& AName) {
  const std::optional<TWavelength> LWavelength = WavelengthOf(AName, true);
  if (!LWavelength) return std::nullopt;
  return LWavelength->Value;
}

// A label that calls a read corrected, reduced or a difference; "no
// correction", "uncorrected" and the like do not.
bool SaysCorrected(const QString& AText) {
  static const QRegularExpression LWords(
      QStringLiteral(R"(\b(?:delta|corrected|correction|korrigiert|korrektur|korr|corrigée?|difference|)"
                     R"(differenz|diff|reduced|reduziert|réduite?)\b|Δ)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression LNegated(
      QStringLiteral(R"(\b(?:no|not|non|without|w/o|ohne|keine?|nicht|sans|pas\s+de)\s*[-_ ]?\s*)"
                     R"((?:correct\w*|korr\w*|corrig\w*|reduc\w*|reduz\w*))"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return !AText.isEmpty() && LWords.match(AText).hasMatch() && !LNegated.match(AText).hasMatch();
}

// ---------------------------------------------------------------------------
// Scanning for blocks

struct TFound {
  TPlateBlock Block;
  QString LineLabel;          // the nearest text line above the block
  QString ColumnLabel;        // a well list's column heading
  QString Corner;             // the corner word of a labelled grid
  QString ReadName;           // the read as the layout names it: after column 12, above its columns, ...
  double ReadWavelength = 0;  // nm, as the layout names it
  bool Reduced = false;       // the reduced read of a plate's section
  QString PlateKey;           // the plate as the layout names it: a plate's section
  int Group = 0;              // blocks read from one grid or one set of lines: reads of one plate
  QList<QPair<QString, QString>> OwnMetadata;
  int SheetBlocks = 1;
  int IndexInSheet = 0;
  bool HasFractions = false;  // some number has digits after the separator
  int Numbers = 0;            // readings that are numbers
  int Large = 0;              // ... of them far above any optical density
  double Largest = 0;         // the largest in size
  bool NoFit = false;         // a kinetic read's fit results ("NoFit") among the values
};

struct TMiss {
  int Score = 0;  // how close it came to a plate; the closest is the reason
  QString Text;
};

struct TScan {
  QList<TFound> Found;
  QList<TMiss> Misses;  // the closest ones, first found first among equals
  QString Fatal;        // stops the import: nothing is taken
  QString Refusal;      // the file is no 96-well absorbance endpoint read: nothing is taken, and why
  QList<QPair<QString, QString>> FileMetadata;
  int Groups = 0;  // grids and sets of lines read so far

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

// An absorbance reader reads up to about 4 OD; a reading above this is no
// optical density (a fluorescence count, a sample number).
constexpr double MaxOpticalDensity = 10;

// A block under construction: rows of values checked one by one.
class TGridBuilder {
 public:
  TGridBuilder(const TSource& ASource, TScan& AScan, int AWidth) : FSource(ASource), FScan(AScan) {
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
    if (LValue.Kind == TWellKind::wkNumber) {
      if (LValue.Decimals > 0) FFractions = true;
      double LNumber = 0;
      if (TryStrToFloat(LValue.Text, LNumber, FormatSettings().DecimalSeparator)) {
        ++FNumbers;
        if (std::abs(LNumber) > MaxOpticalDensity) ++FLarge;
        FLargest = std::max(FLargest, std::abs(LNumber));
      }
    }
    if (LValue.Kind == TWellKind::wkText &&
        (LValue.Text.compare(QLatin1String("NoFit"), Qt::CaseInsensitive) == 0 ||
         LValue.Text.compare(QLatin1String("No fit"), Qt::CaseInsensitive) == 0))
      FNoFit = true;
    FBlock.DecimalCommas |= LValue.DecimalComma;
    FBlock.DecimalPoints |= LValue.DecimalPoint;
    FBlock.Rows[ARow][AColumn] = std::move(LValue.Text);
    return true;
  }

  bool Readings() const { return FReadings; }

  // The block as found, with what the checks after the scan need.
  TFound Found(int AFirstLine) {
    TFound LFound;
    LFound.Block = std::move(FBlock);
    LFound.Block.FirstLine = AFirstLine;
    LFound.HasFractions = FFractions;
    LFound.Numbers = FNumbers;
    LFound.Large = FLarge;
    LFound.Largest = FLargest;
    LFound.NoFit = FNoFit;
    return LFound;
  }

 private:
  const TSource& FSource;
  TScan& FScan;
  TPlateBlock FBlock;
  bool FReadings = false;
  bool FFractions = false;
  int FNumbers = 0;
  int FLarge = 0;
  double FLargest = 0;
  bool FNoFit = false;
};

// A text that is a path ("C:\Data\run.xpt", "/home/lab/run.csv") tells
// nothing about the read, whatever words its folders hold.
bool IsPath(QStringView AText) {
  return AText.contains(QLatin1Char('\\')) || AText.startsWith(QLatin1Char('/')) ||
         (AText.contains(QLatin1Char('/')) && AText.contains(QLatin1Char('.')) &&
          !AText.contains(QLatin1Char(' ')));
}

// The kind of read a word of the file's text names, when it is not an
// absorbance endpoint read: "fluorescence", "luminescence", "kinetic" or
// "spectral"; empty otherwise.
QString OtherReadOf(const QStringList& AWords) {
  struct TOther {
    const char* Kind;
    std::initializer_list<const char16_t*> Words;
  };
  static const TOther LOthers[] = {
      {"fluorescence",
       {u"fluorescence", u"fluoreszenz", u"fluorescent", u"rfu", u"excitation", u"emission", u"anregung",
        u"polarization", u"polarisation", u"alphascreen"}},
      {"luminescence",
       {u"luminescence", u"lumineszenz", u"luminescent", u"rlu", u"chemiluminescence", u"bioluminescence"}},
      {"kinetic", {u"kinetic", u"kinetics", u"kinetik", u"cinétique", u"vmax"}},
      {"spectral",
       {u"spectrum", u"spectral", u"spektrum", u"spektral", u"spectre", u"wellscan", u"areascan"}}};
  for (const TOther& LOther : LOthers)
    for (const QString& LWord : AWords)
      for (const char16_t* LKey : LOther.Words)
        if (LWord == QStringView(LKey)) return QString::fromLatin1(LOther.Kind);
  // "Well scan", "Area scan": several readings per well.
  for (qsizetype k = 0; k + 1 < AWords.size(); ++k)
    if ((AWords[k] == QLatin1String("well") || AWords[k] == QLatin1String("area")) &&
        AWords[k + 1] == QLatin1String("scan"))
      return QStringLiteral("spectral");
  return {};
}

QString OtherReadText(const QString& AKind, const QString& AWhere, QStringView AWord) {
  const QString LWord = CleanText(AWord, 60);
  if (AKind == QLatin1String("fluorescence") || AKind == QLatin1String("luminescence"))
    return QStringLiteral(
               "%1 describes a %2 read (“%3”), not absorbance; only absorbance endpoint reads are "
               "taken")
        .arg(AWhere, AKind, LWord);
  return QStringLiteral("%1 describes a %2 read (“%3”); only absorbance endpoint reads are taken")
      .arg(AWhere, AKind, LWord);
}

// The instrument's name may hold any word ("... Spectrum"): lines naming
// the reader, its model or its software say nothing about the read.
bool IsInstrumentKey(QStringView AKey) {
  return HasWord(WordsOf(AKey),
                 {u"reader", u"lecteur", u"gerät", u"appareil", u"instrument", u"serial", u"seriennummer",
                  u"série", u"serie", u"model", u"modell", u"modèle", u"software", u"device", u"version"});
}

// A heading of a well list's column that holds no read: the temperature, a
// time, the sample, what the reader software computed from the readings.
bool IsNoReadHeading(QStringView AText) {
  if (AText.contains(u'°')) return true;
  return HasWord(WordsOf(AText),
                 {u"temp",          u"temperature",   u"temperatur", u"température", u"time",
                  u"zeit",          u"heure",         u"sample",     u"samples",     u"probe",
                  u"name",          u"type",          u"typ",        u"id",          u"conc",
                  u"concentration", u"konzentration", u"mean",       u"average",     u"avg",
                  u"mittelwert",    u"moyenne",       u"sd",         u"stdev",       u"cv",
                  u"dilution",      u"verdünnung",    u"factor",     u"faktor",      u"group",
                  u"gruppe",        u"content",       u"inhalt",     u"row",         u"column",
                  u"col",           u"zeile",         u"spalte",     u"flag",        u"flags",
                  u"comment",       u"kommentar",     u"remark"});
}

// A label of results the reader software computed from the readings:
// concentrations, means, fits.
bool SaysComputedResults(const QString& AText) {
  if (AText.isEmpty()) return false;
  static const QRegularExpression LUnits(QStringLiteral(R"([nµμpm]?g\s*/\s*m?l\b|\bI?U\s*/\s*m?l\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
  if (LUnits.match(AText).hasMatch()) return true;
  return HasWord(WordsOf(AText), {u"conc", u"concentration", u"concentrations", u"konzentration", u"mean",
                                  u"means", u"average", u"avg", u"mittelwert", u"moyenne", u"stdev", u"cv",
                                  u"slope", u"vmax", u"fit", u"nofit", u"interpolated"});
}

// A plate's section: "Plate:" with the plate's name and the read described
// (format, read type, read mode, the wavelengths), up to "~End".
struct TSection {
  bool Open = false;
  QString Name;
  QList<double> Wavelengths;
  bool ReducedOnly = false;  // the section holds the reduced read only
  int Grids = 0;             // grids or sets of lines read in it so far
  QList<QPair<QString, QString>> Metadata;
};

class TScanner {
 public:
  TScanner(const TSource& ASource, TScan& AScan) : FSource(ASource), FScan(AScan) {}

  void Run() {
    if (!CheckReadKind()) return;
    const qsizetype LFirst = FScan.Found.size();
    qsizetype i = 0;
    while (i < FSource.Count() && FScan.Fatal.isEmpty() && FScan.Refusal.isEmpty()) {
      const TLineInfo& LLine = FSource.Line(i);
      qsizetype LNext = i + 1;
      switch (LLine.Kind) {
        case TKind::Header: HeaderGrid(i, LNext); break;
        case TKind::Labelled:
          if (LLine.Letter == 0) LabelledGrid(i, -1, LNext);
          break;
        case TKind::Well: WellList(i, 0, LNext); break;
        case TKind::WellHeading:
          // A heading over a list with the well first names the reads; the
          // list's lines are read as they come.
          if (LLine.WellAt > 0) WellList(i + 1, LLine.WellAt, LNext);
          break;
        case TKind::Data: BareRun(i, -1, LNext); break;
        case TKind::WellHeader: WellLines(i, LNext); break;
        case TKind::LetterHeader: Transposed(i, LNext); break;
        case TKind::Section: OpenSection(i); break;
        case TKind::SectionEnd: FSection = TSection(); break;
        case TKind::Group:
          // Results the reader software computed from the plate (standards,
          // samples, their means and concentrations), up to their "~End":
          // not readings.
          if (const qsizetype LEnd = SectionEndAfter(i); LEnd >= 0) {
            LNext = LEnd;
            FRegion = LEnd + 1;
          }
          break;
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
  // The lines of text (titles, header lines, a plate's section line) say
  // what was read; a fluorescence, luminescence, kinetic or spectral read is
  // refused before any grid is looked at. Lines inside the results the
  // reader software computed, and paths, are not looked at.
  bool CheckReadKind() {
    TFields LFields;
    bool LResults = false;
    for (qsizetype i = 0; i < FSource.Count(); ++i) {
      const TLineInfo& LLine = FSource.Line(i);
      if (LLine.Kind == TKind::Group && SectionEndAfter(i) >= 0) LResults = true;
      if (LLine.Kind == TKind::SectionEnd) LResults = false;
      if (LResults || (LLine.Kind != TKind::Other && LLine.Kind != TKind::Metadata &&
                       LLine.Kind != TKind::Section && LLine.Kind != TKind::WellHeading))
        continue;
      FSource.Fields(i, LFields);
      QString LKey, LValue;
      if (LLine.Kind == TKind::Metadata &&
          MetadataOf(LFields, LLine.Separator, FSource.Raw(i), LKey, LValue) && IsInstrumentKey(LKey))
        continue;
      for (const TField& LField : LFields) {
        const QStringView LText = LField.Text();
        if (LText.isEmpty() || IsPath(LText)) continue;
        const QString LKind = OtherReadOf(WordsOf(LText));
        if (LKind.isEmpty()) continue;
        FScan.Refusal = OtherReadText(LKind, FSource.Position(LLine.Number), LText);
        return false;
      }
    }
    return true;
  }

  // The "~End" closing the section or results that start on line ALine;
  // -1 when none follows.
  qsizetype SectionEndAfter(qsizetype ALine) const {
    for (qsizetype k = ALine + 1; k < FSource.Count(); ++k)
      if (FSource.Line(k).Kind == TKind::SectionEnd) return k;
    return -1;
  }

  // A plate's section line: "Plate:", the plate's name, then (in an order
  // that varies between versions) the format, the read type, the read mode,
  // raw or reduced data, the number of wavelengths and the wavelengths, the
  // columns read and the plate's wells.
  void OpenSection(qsizetype ALine) {
    TFields LFields;
    FSource.Fields(ALine, LFields);
    FSection = TSection();
    FSection.Open = true;
    FSection.Name = CleanText(LFields.size() > 1 ? LFields[1].Text() : QStringView(), 60);
    const QString LWhere = FSource.Position(FSource.Line(ALine).Number);
    QStringList LRead;
    for (qsizetype k = 2; k < LFields.size(); ++k) {
      const QString LText = LFields[k].Text().toString();
      const QString LLower = LText.toLower();
      if (LLower == QLatin1String("kinetic") || LLower == QLatin1String("spectrum") ||
          LLower == QLatin1String("wellscan") || LLower == QLatin1String("well scan")) {
        FScan.Refusal = OtherReadText(
            LLower == QLatin1String("kinetic") ? QStringLiteral("kinetic") : QStringLiteral("spectral"),
            LWhere, LText);
        return;
      }
      if (LLower == QLatin1String("endpoint") || LLower == QLatin1String("absorbance")) LRead << LText;
      if (LLower == QLatin1String("reduced")) FSection.ReducedOnly = true;
      if (LLower == QLatin1String("raw") || LLower == QLatin1String("reduced") ||
          LLower == QLatin1String("both"))
        LRead << LText;
    }
    // The number of wavelengths, then the wavelengths ("450 650"), the first
    // and the last column, and the wells of the plate.
    static const QRegularExpression LNumbers(QStringLiteral(R"(^\s*\d{3,4}(?:\s+\d{3,4})*\s*$)"));
    for (qsizetype k = 2; k + 1 < LFields.size(); ++k) {
      bool LOk = false;
      const int LCount = LFields[k].Text().toInt(&LOk);
      if (!LOk || LCount < 1 || LCount > 16 || !LNumbers.match(LFields[k + 1].Text()).hasMatch()) continue;
      const QStringList LValues =
          LFields[k + 1].Text().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (LValues.size() != LCount) continue;
      for (const QString& LValue : LValues) FSection.Wavelengths << LValue.toDouble();
      if (k + 4 < LFields.size()) {
        const int LWells = LFields[k + 4].Text().toInt(&LOk);
        if (LOk && LWells > 0 && LWells != PlateRowCount * PlateColumnCount) {
          FScan.Refusal = QStringLiteral("%1 describes a plate of %2 wells; only 96-well plates are taken")
                              .arg(LWhere)
                              .arg(LWells);
          return;
        }
      }
      break;
    }
    FSection.Metadata << qMakePair(QStringLiteral("Plate"), FSection.Name);
    if (!LRead.isEmpty())
      FSection.Metadata << qMakePair(QStringLiteral("Read"), LRead.join(QStringLiteral(", ")));
    if (!FSection.Wavelengths.isEmpty()) {
      QStringList LNm;
      for (const double LValue : FSection.Wavelengths) LNm << QString::number(LValue, 'g', 6);
      FSection.Metadata << qMakePair(QStringLiteral("Wavelengths"),
                                     LNm.join(QStringLiteral(", ")) + QStringLiteral(" nm"));
    }
    FRegion = ALine + 1;
  }

  // In a plate's section, the first grid (or set of lines) holds the raw
  // reads, one per wavelength in the order the section line gives them; a
  // grid after it holds the reduced read.
  void NameBySection(TFound& AFound, int ARead, int AReads) const {
    AFound.PlateKey = FSection.Name;
    AFound.OwnMetadata = FSection.Metadata + AFound.OwnMetadata;
    if (FSection.Grids == 0 && !FSection.ReducedOnly) {
      if (AReads == FSection.Wavelengths.size()) {
        AFound.ReadWavelength = FSection.Wavelengths[ARead];
        AFound.ReadName = QString::number(AFound.ReadWavelength, 'g', 6) + QStringLiteral(" nm");
      } else {
        AFound.ReadName = QStringLiteral("read %1").arg(ARead + 1);
      }
      return;
    }
    AFound.Reduced = true;
    AFound.ReadName = AReads == 1 ? QStringLiteral("reduced") : QStringLiteral("reduced %1").arg(ARead + 1);
    // The reduced read of a single wavelength is read at that wavelength.
    if (FSection.Wavelengths.size() == 1) AFound.ReadWavelength = FSection.Wavelengths.first();
  }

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

  // The reads of one grid or one set of lines, in the order read: one
  // plate's.
  void EmitReads(QList<TFound>& AReads, qsizetype ANext) {
    if (AReads.isEmpty()) return;
    const int LGroup = ++FScan.Groups;
    for (int k = 0; k < AReads.size(); ++k) {
      AReads[k].Group = LGroup;
      if (FSection.Open) NameBySection(AReads[k], k, static_cast<int>(AReads.size()));
      if (FScan.Found.isEmpty()) FScan.FileMetadata << AReads[k].OwnMetadata;
      AReads[k].Block.Sheet = FSource.Sheet();
      FScan.Found << std::move(AReads[k]);
    }
    if (FSection.Open) ++FSection.Grids;
    FRegion = ANext;
  }

  void Emit(TFound AFound, qsizetype ANext) {
    QList<TFound> LOne{std::move(AFound)};
    EmitReads(LOne, ANext);
  }

  bool Done(TGridBuilder& ABuilder, int AFirstLine) {
    if (!ABuilder.Readings()) {
      // A grid of words is a layout or a list of sample names, not readings.
      FScan.Miss(10, QStringLiteral("the grid from %1 holds no readings").arg(FSource.Position(AFirstLine)));
      return false;
    }
    return true;
  }

  void Miss384(int ALine, int AColumns) {
    FScan.Miss(99, AColumns == 24
                       ? QStringLiteral("the column header on %1 numbers 24 columns, a 384-well plate; only "
                                        "96-well plates (12 columns) are read")
                             .arg(FSource.Position(ALine))
                       : QStringLiteral("the column header on %1 numbers %2 columns; only 96-well plates (12 "
                                        "columns) are read")
                             .arg(FSource.Position(ALine))
                             .arg(AColumns));
  }

  void HeaderGrid(qsizetype AHeader, qsizetype& ANext) {
    const TLineInfo& LHeader = FSource.Line(AHeader);
    if (LHeader.HeaderCount > PlateColumnCount) {
      Miss384(LHeader.Number, LHeader.HeaderCount);
      return;
    }
    if (AHeader + 1 < FSource.Count()) {
      const TLineInfo& LNext = FSource.Line(AHeader + 1);
      if (LNext.Kind == TKind::Labelled && LNext.Letter == 0) {
        if (IsContinuation(AHeader + 2, LNext.LabelAt))
          Interleaved(AHeader + 1, AHeader, ANext);
        else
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

  // The names of the reads standing side by side under a header: the
  // section's wavelengths, or a line right above the header naming one read
  // over each group of columns. Empty when nothing names them.
  QStringList GroupNames(qsizetype AHeader) const {
    const int LGroups = FSource.Line(AHeader).HeaderGroups;
    if (LGroups < 2) return {};
    if (FSection.Open && FSection.Wavelengths.size() == LGroups) return {};  // named by the section
    if (AHeader <= FRegion || !FSource.Consecutive(AHeader)) return {};
    const TLineInfo& LAbove = FSource.Line(AHeader - 1);
    if (LAbove.Kind != TKind::Other && LAbove.Kind != TKind::Metadata && LAbove.Kind != TKind::Data)
      return {};
    TFields LFields;
    FSource.Fields(AHeader - 1, LFields);
    QStringList LNames;
    for (const TField& LField : LFields)
      if (!IsEmptyField(LField)) LNames << CleanText(LField.Text(), 60);
    return LNames.size() == LGroups ? LNames : QStringList();
  }

  // The field of column AColumn (0-based) of read AGroup, in a row whose
  // first value is at AStart.
  static qsizetype GroupField(const TLineInfo& AHeader, qsizetype AStart, int AGroup, int AColumn) {
    return AStart + AGroup * (AHeader.HeaderCount + AHeader.HeaderGap) + AColumn;
  }

  // The reads of a grid, one per group of columns, with the reads' names.
  void EmitGroups(std::vector<TGridBuilder>& ABuilders, qsizetype AHeader, int AFirstLine, int AIgnored,
                  qsizetype ARegionEnd, qsizetype ANext, const QString& ATrailingName = QString()) {
    const QStringList LNames = AHeader >= 0 ? GroupNames(AHeader) : QStringList();
    QList<TFound> LReads;
    for (int g = 0; g < static_cast<int>(ABuilders.size()); ++g) {
      if (!Done(ABuilders[g], AFirstLine)) continue;
      TFound LFound = ABuilders[g].Found(AFirstLine);
      LFound.Block.IgnoredColumns = AIgnored;
      if (AHeader >= 0 && FSource.Line(AHeader).HeaderStart == 1) {
        TFields LHeader;
        FSource.Fields(AHeader, LHeader);
        LFound.Corner = CleanText(LHeader[0].Text(), 120);
      }
      Describe(LFound, ARegionEnd);
      if (g < LNames.size()) {
        LFound.ReadName = LNames[g];
      } else if (ABuilders.size() > 1 && !FSection.Open) {
        LFound.ReadName = QStringLiteral("read %1").arg(g + 1);
      } else if (!ATrailingName.isEmpty()) {
        LFound.ReadName = ATrailingName;
      }
      if (!LFound.ReadName.isEmpty())
        if (const std::optional<double> LNm = NamedWavelength(LFound.ReadName)) LFound.ReadWavelength = *LNm;
      LReads << std::move(LFound);
    }
    EmitReads(LReads, ANext);
  }

  // A line that goes on with the row above it: the row's label fields
  // empty, readings after them.
  bool IsContinuation(qsizetype ALine, int ALabelAt) const {
    if (ALine >= FSource.Count() || !FSource.Consecutive(ALine) || FSource.Line(ALine).Kind != TKind::Data)
      return false;
    TFields LFields;
    FSource.Fields(ALine, LFields);
    for (int k = 0; k <= ALabelAt; ++k)
      if (k >= LFields.size() || !IsEmptyField(LFields[k])) return false;
    return LFields.size() > ALabelAt + 2;
  }

  // The text after the last value of a row: the read's name.
  static QString TrailingName(const TFields& AFields, qsizetype AAfter) {
    for (qsizetype k = AAfter; k < AFields.size(); ++k)
      if (!IsEmptyField(AFields[k])) return CleanText(AFields[k].Text(), 60);
    return {};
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
      FScan.Miss(99, QStringLiteral("the rows %1 go on past H, a 384-well plate; only 96-well plates (rows "
                                    "A–H) are read")
                         .arg(LWhere));
      return;
    }
    QList<TFields> LFields(PlateRowCount);
    for (int r = 0; r < PlateRowCount; ++r) FSource.Fields(LRows[r], LFields[r]);
    int LWidth = 0;
    int LIgnored = 0;
    int LGroups = 1;
    if (AHeader >= 0) {
      LWidth = FSource.Line(AHeader).HeaderCount;
      LGroups = FSource.Line(AHeader).HeaderGroups;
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
    std::vector<TGridBuilder> LBuilders;
    for (int g = 0; g < LGroups; ++g) LBuilders.emplace_back(FSource, FScan, LWidth);
    const TLineInfo LHeader = AHeader >= 0 ? FSource.Line(AHeader) : TLineInfo();
    for (int r = 0; r < PlateRowCount; ++r) {
      const TLineInfo& LLine = FSource.Line(LRows[r]);
      for (int g = 0; g < LGroups; ++g)
        for (int c = 0; c < LWidth; ++c) {
          const qsizetype k = GroupField(LHeader, LLine.LabelAt + 1, g, c);
          if (k < LFields[r].size() && !LBuilders[g].Set(r, c, LFields[r][k], LLine.Separator, LLine.Number))
            return;
        }
    }
    // A single read may be named after its last column, the same name on
    // every row ("450", "abs450:450").
    QString LName;
    if (AHeader >= 0 && LGroups == 1) {
      for (int r = 0; r < PlateRowCount; ++r) {
        const QString LThis =
            TrailingName(LFields[r], GroupField(LHeader, FSource.Line(LRows[r]).LabelAt + 1, 0, LWidth));
        if (r > 0 && LThis != LName) {
          LName.clear();
          break;
        }
        LName = LThis;
      }
    }
    EmitGroups(LBuilders, AHeader, LFirstLine, LIgnored, AHeader >= 0 ? AHeader : AFirst, ANext, LName);
  }

  // Several reads interleaved in one grid: each row letter, then one line
  // per read, each read's name after the last column. The reads may come in
  // another order from row to row; each well is taken from the line that
  // names its read.
  void Interleaved(qsizetype AFirst, qsizetype AHeader, qsizetype& ANext) {
    const TLineInfo& LHeader = FSource.Line(AHeader);
    const int LFirstLine = FSource.Line(AFirst).Number;
    const QString LWhere = FSource.Position(LFirstLine);
    const int LWidth = LHeader.HeaderCount;
    QList<QList<qsizetype>> LRowLines(PlateRowCount);
    qsizetype j = AFirst;
    for (int r = 0; r < PlateRowCount; ++r) {
      if (j >= FSource.Count() || FSource.Line(j).Kind != TKind::Labelled || FSource.Line(j).Letter != r) {
        ANext = j;
        FScan.Miss(60 + 4 * r, QStringLiteral("the interleaved reads from %1 hold rows A–%2 only; a plate "
                                              "needs 8 (A–H)")
                                   .arg(LWhere)
                                   .arg(QChar(u'A' + std::max(r - 1, 0))));
        return;
      }
      const int LLabelAt = FSource.Line(j).LabelAt;
      LRowLines[r] << j++;
      while (IsContinuation(j, LLabelAt)) {
        if (LRowLines[r].size() == MaxReadsPerPlate) {
          while (IsContinuation(j, LLabelAt)) ++j;
          ANext = j;
          FScan.Miss(90,
                     QStringLiteral("row %1 of the interleaved reads from %2 has more than %3 lines; a plate "
                                    "is read %3 times at most")
                         .arg(QChar(u'A' + r))
                         .arg(LWhere)
                         .arg(MaxReadsPerPlate));
          return;
        }
        LRowLines[r] << j++;
      }
    }
    ANext = j;
    if (j < FSource.Count() && FSource.Line(j).Kind == TKind::Labelled &&
        FSource.Line(j).Letter == PlateRowCount) {
      FScan.Miss(99, QStringLiteral("the interleaved rows from %1 go on past H, a 384-well plate; only "
                                    "96-well plates (rows A–H) are read")
                         .arg(LWhere));
      return;
    }
    if (LHeader.HeaderGroups > 1) {
      FScan.Miss(90, QStringLiteral("the interleaved reads from %1 stand side by side as well; that is not "
                                    "read")
                         .arg(LWhere));
      return;
    }
    // The reads' names, as row A gives them; unnamed reads go by their place.
    QList<QList<TFields>> LFields(PlateRowCount);
    QList<QStringList> LNames(PlateRowCount);
    for (int r = 0; r < PlateRowCount; ++r)
      for (const qsizetype k : LRowLines[r]) {
        LFields[r] << TFields();
        FSource.Fields(k, LFields[r].last());
        const int LLabelAt = FSource.Line(LRowLines[r].first()).LabelAt;
        LNames[r] << TrailingName(LFields[r].last(), LLabelAt + 1 + LWidth);
      }
    const bool LNamed = std::none_of(LNames.cbegin(), LNames.cend(),
                                     [](const QStringList& ARow) { return ARow.contains(QString()); });
    const QStringList LReads = LNamed ? LNames[0] : QStringList();
    for (int r = 0; r < PlateRowCount; ++r) {
      const bool LSame =
          LNamed ? (LNames[r].size() == LReads.size() &&
                    std::all_of(LReads.cbegin(), LReads.cend(),
                                [&](const QString& AName) { return LNames[r].count(AName) == 1; }))
                 : LNames[r].size() == LNames[0].size();
      if (!LSame) {
        FScan.Miss(90,
                   QStringLiteral("row %1 of the interleaved reads from %2 holds %3 where row A holds %4; "
                                  "each row needs one line per read")
                       .arg(QChar(u'A' + r))
                       .arg(LWhere)
                       .arg(LNamed ? LNames[r].join(QStringLiteral(", ")) : QString::number(LNames[r].size()))
                       .arg(LNamed ? LReads.join(QStringLiteral(", ")) : QString::number(LNames[0].size())));
        return;
      }
    }
    const int LCount = static_cast<int>(LNames[0].size());
    std::vector<TGridBuilder> LBuilders;
    for (int g = 0; g < LCount; ++g) LBuilders.emplace_back(FSource, FScan, LWidth);
    for (int r = 0; r < PlateRowCount; ++r) {
      const int LLabelAt = FSource.Line(LRowLines[r].first()).LabelAt;
      for (int n = 0; n < LFields[r].size(); ++n) {
        const int LRead = LNamed ? static_cast<int>(LReads.indexOf(LNames[r][n])) : n;
        const TLineInfo& LLine = FSource.Line(LRowLines[r][n]);
        for (int c = 0; c < LWidth; ++c) {
          const qsizetype k = LLabelAt + 1 + c;
          if (k < LFields[r][n].size() &&
              !LBuilders[LRead].Set(r, c, LFields[r][n][k], LLine.Separator, LLine.Number))
            return;
        }
      }
    }
    QList<TFound> LFound;
    for (int g = 0; g < LCount; ++g) {
      if (!Done(LBuilders[g], LFirstLine)) continue;
      TFound LRead = LBuilders[g].Found(LFirstLine);
      Describe(LRead, AHeader);
      LRead.ReadName = LNamed ? LReads[g] : QStringLiteral("read %1").arg(g + 1);
      if (const std::optional<double> LNm = NamedWavelength(LRead.ReadName)) LRead.ReadWavelength = *LNm;
      LFound << std::move(LRead);
    }
    EmitReads(LFound, ANext);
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
      const int LFields = FSource.Line(AFirst).FieldCount;
      if (AHeader < 0 && LCount == PlateColumnCount && LFields >= 2 && LFields <= PlateRowCount + 1) {
        FScan.Miss(99, QStringLiteral("12 rows of %1 numbers found from %2: a plate turned on its side "
                                      "(transposed) is not read; a plate has 8 rows of up to 12")
                           .arg(LFields)
                           .arg(FSource.Position(LFirstLine)));
        return;
      }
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
    int LGroups = 1;
    const TLineInfo LHeader = AHeader >= 0 ? FSource.Line(AHeader) : TLineInfo();
    if (AHeader >= 0) {
      // Rows as wide as the header have no row-label column.
      LGroups = LHeader.HeaderGroups;
      const int LSpan = LGroups * LHeader.HeaderCount + (LGroups - 1) * LHeader.HeaderGap;
      LStart = LFieldCount == LSpan ? 0 : LHeader.HeaderStart;
      LWidth = LHeader.HeaderCount;
    } else {
      // Rows numbered 1 to 8 (or 01 to 08) in the first column are labelled,
      // not read: taking the numbers as readings would shift every well.
      bool LNumbered = LFieldCount >= 3;
      for (int r = 0; r < PlateRowCount && LNumbered; ++r) {
        int LNumber = 0;
        LNumbered = !LFields[r][0].Text().contains(QLatin1Char('.')) &&
                    !LFields[r][0].Text().contains(QLatin1Char(',')) &&
                    ReadColumnNumber(LFields[r][0].Text(), LNumber) && LNumber == r + 1;
      }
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
    std::vector<TGridBuilder> LBuilders;
    for (int g = 0; g < LGroups; ++g) LBuilders.emplace_back(FSource, FScan, LWidth);
    for (int r = 0; r < PlateRowCount; ++r)
      for (int g = 0; g < LGroups; ++g)
        for (int c = 0; c < LWidth; ++c) {
          const qsizetype k = GroupField(LHeader, LStart, g, c);
          if (k < LFields[r].size() &&
              !LBuilders[g].Set(r, c, LFields[r][k], LSeparator, FSource.Line(AFirst + r).Number))
            return;
        }
    EmitGroups(LBuilders, AHeader, LFirstLine, LIgnored, AHeader >= 0 ? AHeader : AFirst, ANext);
  }

  // A header naming the wells, then one line per read holding the whole
  // plate: a line per wavelength, a reduced read under a header of its own.
  // A temperature or a time before the wells is no well.
  void WellLines(qsizetype AHeader, qsizetype& ANext) {
    const TLineInfo& LHeader = FSource.Line(AHeader);
    const QString LWhere = FSource.Position(LHeader.Number);
    TFields LNames;
    FSource.Fields(AHeader, LNames);
    QList<QPair<qint8, qint8>> LWells;
    quint8 LRows = 0;
    int LWidth = 0;
    for (int k = 0; k < LHeader.WellCount; ++k) {
      int LRow = 0, LColumn = 0;
      WellNameOf(LNames[LHeader.WellAt + k].Text(), LRow, LColumn);
      if (LRow >= PlateRowCount || LColumn > PlateColumnCount) {
        FScan.Miss(99, QStringLiteral("the wells named on %1 include %2%3, a 384-well plate's; only 96-well "
                                      "plates are read")
                           .arg(LWhere)
                           .arg(QChar(u'A' + LRow))
                           .arg(LColumn));
        return;
      }
      LWells << qMakePair(static_cast<qint8>(LRow), static_cast<qint8>(LColumn));
      LRows |= static_cast<quint8>(1U << LRow);
      LWidth = std::max(LWidth, LColumn);
    }
    // What the fields before the wells hold: a temperature or a time is
    // no read's name.
    QList<bool> LNaming;
    bool LTime = false;
    for (int k = 0; k < LHeader.WellAt; ++k) {
      const QStringList LWords = WordsOf(LNames[k].Text());
      const bool LIsTime = HasWord(LWords, {u"time", u"zeit", u"temps", u"cycle", u"zyklus", u"kinetic"});
      LTime |= LIsTime;
      LNaming << !(LIsTime || IsNoReadHeading(LNames[k].Text()));
    }
    QList<qsizetype> LLines;
    qsizetype j = AHeader + 1;
    while (j < FSource.Count() && FSource.Consecutive(j) &&
           (FSource.Line(j).Kind == TKind::Data || FSource.Line(j).Kind == TKind::Other) &&
           FSource.Line(j).FieldCount > LHeader.WellAt) {
      if (LLines.size() <= MaxReadsPerPlate) LLines << j;
      ++j;
    }
    ANext = j;
    if (LRows != 0xFF) {
      QString LCovered;
      for (int r = 0; r < PlateRowCount; ++r)
        if (LRows & (1U << r)) LCovered += QChar(u'A' + r);
      FScan.Miss(75, QStringLiteral("the wells named on %1 cover rows %2 only; a plate needs A–H")
                         .arg(LWhere, LCovered));
      return;
    }
    if (LLines.isEmpty()) {
      FScan.Miss(60,
                 QStringLiteral("the wells named on %1 are not followed by a line of readings").arg(LWhere));
      return;
    }
    if (LTime && LLines.size() > 1) {
      FScan.Refusal = QStringLiteral(
                          "the wells named on %1 are read once per time point, a kinetic read; only "
                          "endpoint reads are taken")
                          .arg(LWhere);
      return;
    }
    if (LLines.size() > MaxReadsPerPlate) {
      FScan.Miss(
          90, QStringLiteral("the wells named on %1 are followed by more than %2 lines; a plate is read %2 "
                             "times at most")
                  .arg(LWhere)
                  .arg(MaxReadsPerPlate));
      return;
    }
    QList<TFound> LFound;
    TFields LFields;
    for (int n = 0; n < LLines.size(); ++n) {
      const TLineInfo& LLine = FSource.Line(LLines[n]);
      FSource.Fields(LLines[n], LFields);
      TGridBuilder LBuilder(FSource, FScan, LWidth);
      for (int k = 0; k < LWells.size() && LHeader.WellAt + k < LFields.size(); ++k)
        if (!LBuilder.Set(LWells[k].first, LWells[k].second - 1, LFields[LHeader.WellAt + k], LLine.Separator,
                          LLine.Number))
          return;
      if (!LBuilder.Readings()) {
        FScan.Miss(10, QStringLiteral("%1 holds no readings").arg(FSource.Position(LLine.Number)));
        continue;
      }
      TFound LRead = LBuilder.Found(LLine.Number);
      Describe(LRead, AHeader);
      if (!FSection.Open) {
        for (int k = 0; k < LHeader.WellAt && k < LFields.size(); ++k)
          if (LNaming[k] && !IsEmptyField(LFields[k])) {
            LRead.ReadName = CleanText(LFields[k].Text(), 60);
            break;
          }
        if (LRead.ReadName.isEmpty() && LLines.size() > 1)
          LRead.ReadName = QStringLiteral("read %1").arg(n + 1);
        if (const std::optional<double> LNm = NamedWavelength(LRead.ReadName)) LRead.ReadWavelength = *LNm;
      }
      LFound << std::move(LRead);
    }
    EmitReads(LFound, ANext);
  }

  // A grid with the row letters along its top: the plate on its side.
  void Transposed(qsizetype AHeader, qsizetype& ANext) {
    qsizetype j = AHeader + 1;
    while (j < FSource.Count() && FSource.Consecutive(j) &&
           (FSource.Line(j).Kind == TKind::Data || FSource.Line(j).Kind == TKind::Labelled))
      ++j;
    ANext = j;
    FScan.Miss(99,
               QStringLiteral("the grid on %1 has the row letters A–H along its top: a plate turned on its "
                              "side (transposed) is not read")
                   .arg(FSource.Position(FSource.Line(AHeader).Number)));
  }

  // A line of a well list with the well in field AWellAt.
  bool WellLineAt(qsizetype ALine, int AWellAt, int& ARow, int& AColumn, TFields& AFields) const {
    const TLineInfo& LLine = FSource.Line(ALine);
    if (AWellAt == 0) {
      if (LLine.Kind != TKind::Well) return false;
      ARow = LLine.WellRow;
      AColumn = LLine.WellColumn;
      return true;
    }
    if (LLine.Kind != TKind::Data && LLine.Kind != TKind::Other && LLine.Kind != TKind::Labelled &&
        LLine.Kind != TKind::Metadata)
      return false;
    FSource.Fields(ALine, AFields);
    return AWellAt < AFields.size() && WellNameOf(AFields[AWellAt].Text(), ARow, AColumn);
  }

  void WellList(qsizetype AFirst, int AWellAt, qsizetype& ANext) {
    TFields LFields;
    int LRow = 0, LColumn = 0;
    QList<QPair<qint8, qint8>> LWells;
    qsizetype j = AFirst;
    // Under a heading the list starts on the line right below it.
    while (j < FSource.Count() &&
           (j > AFirst ? FSource.Consecutive(j) : AWellAt == 0 || FSource.Consecutive(j)) &&
           WellLineAt(j, AWellAt, LRow, LColumn, LFields)) {
      LWells << qMakePair(static_cast<qint8>(LRow), static_cast<qint8>(LColumn));
      ++j;
    }
    ANext = j;
    if (LWells.isEmpty()) return;
    // The line right above names the value columns ("Well;450 nm;630 nm").
    QStringList LHeadings;
    qsizetype LRegionEnd = AFirst;
    if (AFirst > FRegion && FSource.Consecutive(AFirst) &&
        (FSource.Line(AFirst - 1).Kind == TKind::Other || FSource.Line(AFirst - 1).Kind == TKind::Metadata ||
         FSource.Line(AFirst - 1).Kind == TKind::WellHeading) &&
        FSource.Line(AFirst - 1).FieldCount >= 2) {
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
        const int LBit = LWells[k - AFirst].first * 24 + LWells[k - AFirst].second - 1;
        LRepeat = (LSeen[LBit / 32] >> (LBit % 32)) & 1U;
        if (!LRepeat) {
          LSeen[LBit / 32] |= 1U << (LBit % 32);
          continue;
        }
      }
      OneWellList(LBegin, k, AWellAt, LWells.mid(LBegin - AFirst, k - LBegin), LHeadings,
                  LBegin == AFirst ? LRegionEnd : LBegin);
      if (!FScan.Fatal.isEmpty()) return;
      std::fill(std::begin(LSeen), std::end(LSeen), 0U);
      if (LRepeat) {
        const int LBit = LWells[k - AFirst].first * 24 + LWells[k - AFirst].second - 1;
        LSeen[LBit / 32] |= 1U << (LBit % 32);
      }
      LBegin = k;
    }
    FRegion = std::max(FRegion, j);
  }

  void OneWellList(qsizetype ABegin, qsizetype AEnd, int AWellAt, const QList<QPair<qint8, qint8>>& AWells,
                   const QStringList& AHeadings, qsizetype ARegionEnd) {
    const int LFirstLine = FSource.Line(ABegin).Number;
    const QString LWhere = FSource.Position(LFirstLine);
    int LWidth = 0;
    int LFieldCount = 0;
    quint8 LRows = 0;
    for (qsizetype k = ABegin; k < AEnd; ++k) {
      const auto [LRow, LColumn] = AWells[k - ABegin];
      if (LRow >= PlateRowCount || LColumn > PlateColumnCount) {
        FScan.Miss(99,
                   QStringLiteral("the well list from %1 names well %2%3 (%4); only 96-well plates are read")
                       .arg(LWhere)
                       .arg(QChar(u'A' + LRow))
                       .arg(LColumn)
                       .arg(FSource.Position(FSource.Line(k).Number)));
        return;
      }
      LWidth = std::max(LWidth, static_cast<int>(LColumn));
      LFieldCount = std::max(LFieldCount, FSource.Line(k).FieldCount);
      LRows |= static_cast<quint8>(1U << LRow);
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
    // Each value column is one read: "Well;450;630" holds two plates. A
    // column headed as no read (a temperature, the sample) is left out.
    QList<int> LColumns;
    for (int v = 0; v < LFieldCount && LColumns.size() < 8; ++v)
      if (v != AWellAt && !(v < AHeadings.size() && IsNoReadHeading(AHeadings[v]))) LColumns << v;
    std::vector<TGridBuilder> LGrids;
    for (int i = 0; i < LColumns.size(); ++i) LGrids.emplace_back(FSource, FScan, LWidth);
    TFields LFields;
    for (qsizetype k = ABegin; k < AEnd; ++k) {
      const TLineInfo& LLine = FSource.Line(k);
      const auto [LRow, LColumn] = AWells[k - ABegin];
      FSource.Fields(k, LFields);
      for (int i = 0; i < LColumns.size(); ++i)
        if (LColumns[i] < LFields.size() &&
            !LGrids[i].Set(LRow, LColumn - 1, LFields[LColumns[i]], LLine.Separator, LLine.Number))
          return;
    }
    QList<TFound> LReads;
    for (int i = 0; i < LColumns.size(); ++i) {
      TGridBuilder& LBuilder = LGrids[i];
      if (!LBuilder.Readings()) continue;  // sample names, flags
      TFound LFound = LBuilder.Found(LFirstLine);
      if (LColumns[i] < AHeadings.size()) LFound.ColumnLabel = AHeadings[LColumns[i]];
      Describe(LFound, ARegionEnd);
      LReads << std::move(LFound);
    }
    if (LReads.isEmpty())
      FScan.Miss(10, QStringLiteral("the well list from %1 holds no readings").arg(LWhere));
    EmitReads(LReads, AEnd);
  }

  const TSource& FSource;
  TScan& FScan;
  qsizetype FRegion = 0;  // first line after the last block
  TSection FSection;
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
  TFound LFound = LBuilder.Found(1);
  LFound.Block.IgnoredColumns = static_cast<int>(LFields[0].size()) - LWidth;
  return LFound;
}

// ---------------------------------------------------------------------------
// Plates, labels and the default block

QString NmText(double ANm) {
  return QString::number(ANm, 'g', 6);
}

bool SameKey(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A plate's name from the header lines above it: "Plate: 7", "Plate ID;
// P-0815", "Plate Number<TAB>Plate 1". A plate's type or format is no name.
QString PlateNameOf(const QList<QPair<QString, QString>>& AMetadata) {
  for (const auto& [LKey, LValue] : AMetadata) {
    const QStringList LWords = WordsOf(LKey);
    if (LValue.isEmpty() || !HasWord(LWords, {u"plate", u"platte", u"plaque"}) ||
        HasWord(LWords, {u"type", u"typ", u"format", u"size", u"größe", u"kind"}))
      continue;
    static const QRegularExpression LNamed(QStringLiteral(R"(^(?:plate|platte|plaque)(?![a-zäöüé]))"),
                                           QRegularExpression::CaseInsensitiveOption);
    return LNamed.match(LValue).hasMatch() ? LValue : QStringLiteral("Plate ") + LValue;
  }
  return {};
}

// A label line naming a plate: "Plate 2", "Platte Nr. 3", "Plate: P-07".
QString PlateLabelOf(const QString& ALabel) {
  static const QRegularExpression LPlate(
      QStringLiteral(
          R"(^\s*(plate|platte|plaque)\s*(?:no\.?|nr\.?|number|#)?\s*[:=]?\s*([A-Za-z_-]*\d[\w-]*))"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch LMatch = LPlate.match(ALabel);
  return LMatch.hasMatch() ? LMatch.captured(1) + QLatin1Char(' ') + LMatch.captured(2) : QString();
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

// The block's header lines, its wavelength and whether it is corrected.
void Complete(TFound& AFound, const QList<QPair<QString, QString>>& AFileMetadata) {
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

  // The wavelength: what the layout names first, then the block's own
  // label, the file's header last. A difference ("450-630", "Delta
  // 450/630") is a corrected read where the block's own label writes it; in
  // a header line ("Wavelength: 450/630 nm") it only says which wavelengths
  // were read.
  std::optional<TWavelength> LWavelength;
  bool LOwnLabel = false;
  const auto Try = [&](const QString& AText, bool AValueOnly, bool AOwn) {
    if (LWavelength) return;
    LWavelength = WavelengthOf(AText, AValueOnly);
    LOwnLabel = LWavelength.has_value() && AOwn;
  };
  if (AFound.ReadWavelength > 0) LWavelength = TWavelength{AFound.ReadWavelength, 0};
  Try(AFound.ReadName, true, true);
  Try(AFound.LineLabel, false, true);
  Try(AFound.ColumnLabel, false, true);
  for (const auto& [LKey, LValue] : AFound.OwnMetadata)
    if (IsWavelengthKey(LKey)) Try(LValue, true, false);
  Try(AFound.Corner, false, true);
  Try(LBlock.Sheet, false, true);
  for (const auto& [LKey, LValue] : LInherited)
    if (IsWavelengthKey(LKey)) Try(LValue, true, false);
  if (LWavelength) {
    LBlock.Wavelength = LWavelength->Value;
    if (LOwnLabel && LWavelength->Reference > 0) {
      LBlock.ReferenceWavelength = LWavelength->Reference;
      LBlock.Corrected = true;
    }
  }
  for (const QString& LText :
       {AFound.ReadName, AFound.LineLabel, AFound.ColumnLabel, AFound.Corner, LBlock.Sheet})
    LBlock.Corrected |= SaysCorrected(LText);
  LBlock.Corrected |= AFound.Reduced;
}

// What tells two reads of one plate apart; a read met again starts the
// next plate.
QString ReadKey(const TFound& AFound) {
  const TPlateBlock& LBlock = AFound.Block;
  if (LBlock.Wavelength > 0)
    return QStringLiteral("%1|%2|%3")
        .arg(LBlock.Wavelength)
        .arg(LBlock.ReferenceWavelength)
        .arg(LBlock.Corrected);
  if (!AFound.ReadName.isEmpty()) return QStringLiteral("name|") + AFound.ReadName;
  return QStringLiteral("?");
}

// Which plate each block is a read of. The layout names it (a plate's
// section; the reads of one grid or one set of lines are one plate's), or
// a header line or a label line above the block does ("Plate: 2"); else a
// read met again (the same wavelength, or a second unnamed grid) starts the
// next plate, so that the reference read of each plate stays with it.
void AssignPlates(QList<TFound>& AFound) {
  QStringList LNames;
  QString LKey;
  QStringList LReads;
  int LGroup = -1;
  bool LFirstNamed = false;
  for (TFound& LFound : AFound) {
    QString LNamed = LFound.PlateKey;
    if (LNamed.isEmpty()) LNamed = PlateNameOf(LFound.OwnMetadata);
    if (LNamed.isEmpty()) LNamed = PlateLabelOf(LFound.LineLabel);
    const QString LRead = ReadKey(LFound);
    bool LNew = LNames.isEmpty();
    if (!LNew && !(LFound.Group != 0 && LFound.Group == LGroup)) {
      if (!LNamed.isEmpty() && !LKey.isEmpty())
        LNew = !SameKey(LNamed, LKey);
      else
        LNew = LReads.contains(LRead);
    }
    if (LNew) {
      LNames << (LNamed.isEmpty() ? QStringLiteral("Plate %1").arg(LNames.size() + 1) : LNamed);
      LKey = LNamed;
      LReads.clear();
    } else if (LKey.isEmpty() && !LNamed.isEmpty()) {
      // The plate is named by a later read's header.
      LKey = LNamed;
      LNames.last() = LNamed;
    }
    if (LNames.size() == 1 && !LKey.isEmpty()) LFirstNamed = true;
    LReads << LRead;
    LGroup = LFound.Group;
    LFound.Block.PlateIndex = static_cast<int>(LNames.size());
  }
  // The file's header (an info sheet, say) names the first plate when
  // nothing nearer does.
  if (!AFound.isEmpty() && !LFirstNamed) {
    const QString LNamed = PlateNameOf(AFound.first().Block.Metadata);
    if (!LNamed.isEmpty()) LNames.first() = LNamed;
  }
  for (TFound& LFound : AFound) LFound.Block.Plate = LNames[LFound.Block.PlateIndex - 1];
}

// Each block's header lines: its own, then its plate's (the lines above the
// plate's first read), then the file's. A later plate does not take the
// first plate's name or barcode from the file's header.
void PlateMetadata(QList<TFound>& AFound, const QList<QPair<QString, QString>>& AFileMetadata) {
  QList<QList<QPair<QString, QString>>> LPlateHeads;
  for (TFound& LFound : AFound) {
    const int LPlate = LFound.Block.PlateIndex;
    if (LPlateHeads.size() < LPlate) LPlateHeads << LFound.OwnMetadata;
    QList<QPair<QString, QString>> LLines = LFound.OwnMetadata;
    const auto Add = [&](const QList<QPair<QString, QString>>& AMore, bool AOtherPlate) {
      for (const auto& LPair : AMore) {
        if (AOtherPlate &&
            HasWord(WordsOf(LPair.first), {u"plate", u"platte", u"plaque", u"barcode", u"barres"}))
          continue;
        if (std::none_of(LLines.cbegin(), LLines.cend(),
                         [&](const auto& AHave) { return SameKey(AHave.first, LPair.first); }))
          LLines << LPair;
      }
    };
    Add(LPlateHeads[LPlate - 1], false);
    Add(AFileMetadata, LPlate > 1);
    LFound.Block.Metadata = LLines;
  }
}

// The block's label and the read's name.
void NameBlock(TFound& AFound, int AIndexInPlate) {
  TPlateBlock& LBlock = AFound.Block;
  QString LRead = AFound.ReadName;
  static const QRegularExpression LDigits(QStringLiteral(R"(^\d{3,4}$)"));
  if (LDigits.match(LRead).hasMatch()) LRead += QStringLiteral(" nm");
  if (LRead.isEmpty()) {
    if (LBlock.Wavelength > 0 && LBlock.ReferenceWavelength > 0)
      LRead = QStringLiteral("%1 − %2 nm").arg(NmText(LBlock.Wavelength), NmText(LBlock.ReferenceWavelength));
    else if (LBlock.Wavelength > 0)
      LRead = NmText(LBlock.Wavelength) +
              (LBlock.Corrected ? QStringLiteral(" nm, corrected") : QStringLiteral(" nm"));
  }
  QStringList LOwnWords;
  for (const QString& LText : {AFound.LineLabel, AFound.ColumnLabel})
    if (!LText.isEmpty() && !LOwnWords.contains(LText)) LOwnWords << LText;
  if (LRead.isEmpty() && LBlock.Corrected && !LOwnWords.isEmpty())
    LRead = LOwnWords.join(QStringLiteral(" – "));
  if (LRead.isEmpty()) LRead = QStringLiteral("read %1").arg(AIndexInPlate);
  LBlock.Read = LRead;

  // A read the layout names is labelled by its plate and its name; the
  // line above such a grid ("Results") names all its reads alike.
  if (!AFound.ReadName.isEmpty()) {
    LBlock.Label = LBlock.Plate + QStringLiteral(", ") + LRead;
    if (!LBlock.Sheet.isNull()) LBlock.Label = LBlock.Sheet + QStringLiteral(" – ") + LBlock.Label;
    return;
  }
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
  if (LLabel.isEmpty()) LLabel = LBlock.Plate;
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
  LBlock.Plate = AMain.Plate;
  LBlock.PlateIndex = AMain.PlateIndex;
  LBlock.Read = QStringLiteral("%1 − %2 nm").arg(NmText(AMain.Wavelength), NmText(ARef.Wavelength));
  LBlock.Label = LBlock.Plate + QStringLiteral(", ") + LBlock.Read;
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
  return ANm >= 620 && ANm <= 690;
}

// The default block: the read the file labels corrected; else each plate's
// 450 nm read less its own reference read, the first plate's suggested;
// else the 450 nm read; else, when the file names no wavelength, the first
// block. A file whose reads are all at other wavelengths suggests nothing:
// the operator chooses.
void ChooseDefault(TPlateImport& AImport, const QList<bool>& AHasFractions) {
  const QList<TPlateBlock> LBlocks = AImport.Blocks;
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
  const int LPlates = LBlocks.isEmpty() ? 0 : LBlocks.last().PlateIndex;
  for (int p = 1; p <= LPlates; ++p) {
    int LMain = -1;
    for (const int i : LPool)
      if (LBlocks[i].PlateIndex == p && IsMainWavelength(LBlocks[i].Wavelength)) {
        LMain = i;
        break;
      }
    if (LMain < 0) continue;
    // The reference read of the same plate: the first one after the 450 nm
    // read, else the nearest before it.
    int LRef = -1;
    for (const int i : LPool) {
      if (LBlocks[i].PlateIndex != p || !IsReferenceWavelength(LBlocks[i].Wavelength) ||
          LBlocks[i].ColumnCount() != LBlocks[LMain].ColumnCount())
        continue;
      if (i > LMain) {
        LRef = i;
        break;
      }
      LRef = i;
    }
    if (LRef < 0) continue;
    AImport.Blocks << Difference(LBlocks[LMain], LMain, LBlocks[LRef], LRef);
    if (AImport.DefaultIndex < 0) AImport.DefaultIndex = static_cast<int>(AImport.Blocks.size()) - 1;
  }
  if (AImport.DefaultIndex >= 0) return;
  for (const int i : LPool)
    if (IsMainWavelength(LBlocks[i].Wavelength)) {
      AImport.DefaultIndex = i;
      return;
    }
  if (std::none_of(LBlocks.cbegin(), LBlocks.cend(),
                   [](const TPlateBlock& ABlock) { return ABlock.Wavelength > 0; })) {
    AImport.DefaultIndex = LPool.first();
    return;
  }
  AImport.NoReadNear450 = true;
}

QString TooLarge(const QString& AName, qint64 ABytes) {
  const QString LSize = ABytes < 0 ? QString() : QStringLiteral(" (%1 bytes)").arg(ABytes);
  return QStringLiteral("%1 is larger than %2 MiB%3; a plate reader's export is far smaller.")
      .arg(AName)
      .arg(MaxPlateExportBytes / (1024 * 1024))
      .arg(LSize);
}

QString Naming(const QString& AFileName, const char* APreposition = "in") {
  return AFileName.isEmpty()
             ? QString()
             : QStringLiteral(" %1 %2").arg(QLatin1String(APreposition), QFileInfo(AFileName).fileName());
}

QString PositionOf(const TPlateBlock& ABlock) {
  return ABlock.Sheet.isNull()
             ? QStringLiteral("line %1").arg(ABlock.FirstLine)
             : QStringLiteral("row %1 of sheet “%2”").arg(ABlock.FirstLine).arg(ABlock.Sheet);
}

// Whether two blocks hold the same readings: each well the same text, or
// the same number to the first block's digits.
bool SameReadings(const TPlateBlock& ARead, const TPlateBlock& AOther) {
  if (ARead.Rows.size() != AOther.Rows.size() || ARead.ColumnCount() != AOther.ColumnCount()) return false;
  const QChar LSeparator = FormatSettings().DecimalSeparator;
  for (int r = 0; r < ARead.Rows.size(); ++r)
    for (int c = 0; c < ARead.ColumnCount(); ++c) {
      const QString& LText = ARead.Rows[r][c];
      const QString& LOther = AOther.Rows[r][c];
      if (LText == LOther) continue;
      double LValue = 0, LOtherValue = 0;
      if (!TryStrToFloat(LText, LValue, LSeparator) || !TryStrToFloat(LOther, LOtherValue, LSeparator))
        return false;
      if (std::abs(LValue - LOtherValue) > 0.5 * std::pow(10.0, -DecimalsOf(LText)) * (1 + 1e-9))
        return false;
    }
  return true;
}

// A reduced read that repeats a raw read of its plate (a single wavelength
// reduced to itself) is that read again: it is left out, and said so.
void DropRepeatedReads(QList<TFound>& AFound, QStringList& ANotes) {
  for (qsizetype i = AFound.size() - 1; i >= 0; --i) {
    if (!AFound[i].Reduced) continue;
    for (qsizetype k = 0; k < i; ++k) {
      const TFound& LRaw = AFound[k];
      if (LRaw.Reduced || LRaw.PlateKey != AFound[i].PlateKey || !SameReadings(LRaw.Block, AFound[i].Block))
        continue;
      ANotes.prepend(QStringLiteral("the reduced read of %1 from %2 repeats its %3 read")
                         .arg(AFound[i].PlateKey, PositionOf(AFound[i].Block), LRaw.ReadName));
      AFound.removeAt(i);
      break;
    }
  }
}

// Why a block is no read of optical densities; empty when it is one.
QString NoReadingsWhy(const TFound& AFound) {
  if (AFound.Numbers > 0 && AFound.Large * 2 > AFound.Numbers)
    return QStringLiteral(
               "the block from %1 holds readings up to %2, far above any optical density: not an "
               "absorbance read")
        .arg(PositionOf(AFound.Block))
        .arg(QString::number(AFound.Largest, 'g', 12));
  for (const QString& LText : {AFound.LineLabel, AFound.ColumnLabel, AFound.Corner, AFound.Block.Sheet})
    if (SaysComputedResults(LText))
      return QStringLiteral(
                 "the grid from %1 is labelled “%2”: results the reader software computed, not "
                 "readings")
          .arg(PositionOf(AFound.Block), LText);
  return {};
}

void Finish(TScan& AScan, TPlateImport& AImport, const QString& AFileName, bool AWorkbook) {
  if (!AScan.Fatal.isEmpty()) {
    AImport.Reason = AScan.Fatal;
    return;
  }
  const QString LFrom = AWorkbook ? QStringLiteral(" from the workbook") : Naming(AFileName, "from");
  if (!AScan.Refusal.isEmpty()) {
    AImport.Reason = QStringLiteral("No plate taken%1: %2.").arg(LFrom, AScan.Refusal);
    return;
  }
  // A kinetic read's fit results refuse the file; what is no read of
  // optical densities is left out, and a file of nothing else is refused.
  QList<TFound> LKept;
  QStringList LLeft;
  for (TFound& LFound : AScan.Found) {
    if (LFound.NoFit) {
      AImport.Reason = QStringLiteral(
                           "No plate taken%1: the grid from %2 holds a kinetic read's fit results "
                           "(“NoFit”); only absorbance endpoint reads are taken.")
                           .arg(LFrom, PositionOf(LFound.Block));
      return;
    }
    const QString LWhy = NoReadingsWhy(LFound);
    if (LWhy.isEmpty())
      LKept << std::move(LFound);
    else
      LLeft << LWhy;
  }
  if (LKept.isEmpty() && !LLeft.isEmpty()) {
    AImport.Reason = QStringLiteral("No plate taken%1: %2.").arg(LFrom, LLeft.first());
    return;
  }
  DropRepeatedReads(LKept, LLeft);
  for (TFound& LFound : LKept) Complete(LFound, AScan.FileMetadata);
  AssignPlates(LKept);
  PlateMetadata(LKept, AScan.FileMetadata);
  QList<bool> LFractions;
  QMap<int, int> LInPlate;
  for (TFound& LFound : LKept) {
    NameBlock(LFound, ++LInPlate[LFound.Block.PlateIndex]);
    AImport.Blocks << LFound.Block;
    AImport.DecimalCommas |= LFound.Block.DecimalCommas;
    LFractions << LFound.HasFractions;
  }
  if (!AImport.Blocks.isEmpty()) {
    ChooseDefault(AImport, LFractions);
    AImport.ReadDate = AImport.HasDefault() ? AImport.Blocks[AImport.DefaultIndex].ReadDate()
                                            : ReadDateOf(AScan.FileMetadata);
    AImport.Notes = LLeft;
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

QString TPlateBlock::Name() const {
  if (Plate.isEmpty() || Read.isEmpty()) return Label;
  return Plate + QStringLiteral(", ") + Read;
}

QStringList TPlateBlock::HeaderLines() const {
  QStringList LLines;
  for (const auto& [LKey, LValue] : Metadata) LLines << LKey + QStringLiteral(": ") + LValue;
  return LLines;
}

QDate TPlateBlock::ReadDate() const {
  return ReadDateOf(Metadata);
}

int TPlateImport::PickIndex(int AOneBasedOrZero) const {
  if (AOneBasedOrZero == 0) return DefaultIndex;
  if (AOneBasedOrZero < 0 || AOneBasedOrZero > Blocks.size()) return -1;
  return AOneBasedOrZero - 1;
}

const TPlateBlock* TPlateImport::Pick(int AOneBasedOrZero) const {
  const int LIndex = PickIndex(AOneBasedOrZero);
  return LIndex < 0 ? nullptr : &Blocks[LIndex];
}

QString TPlateImport::Warning() const {
  if (!NoReadNear450 || !Found()) return {};
  QList<double> LWavelengths;
  for (const TPlateBlock& LBlock : Blocks)
    if (LBlock.Wavelength > 0 && !LWavelengths.contains(LBlock.Wavelength)) LWavelengths << LBlock.Wavelength;
  std::sort(LWavelengths.begin(), LWavelengths.end());
  QStringList LNm;
  for (const double LValue : LWavelengths) LNm << NmText(LValue) + QStringLiteral(" nm");
  return QCoreApplication::translate("TPlateImport",
                                     "No read near 450 nm: the file's reads are at %1. Take one only if it "
                                     "is the read to analyse.")
      .arg(LNm.join(QStringLiteral(", ")));
}

QDate TPlateImport::ReadDateOf(int AOneBasedOrZero) const {
  const TPlateBlock* LBlock = Pick(AOneBasedOrZero);
  const QDate LDate = LBlock ? LBlock->ReadDate() : QDate();
  return LDate.isValid() ? LDate : ReadDate;
}

QString TPlateImport::Summary(int AOneBasedOrZero) const {
  if (!Found()) return Reason;
  if (AOneBasedOrZero == 0 && !HasDefault()) return Warning();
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
  const QByteArray LSha256 = QCryptographicHash::hash(AData, QCryptographicHash::Sha256).toHex();
  LImport.Sha256 = LSha256;
  if (AData.startsWith("PK\x03\x04") || AData.startsWith("PK\x05\x06")) {
    LImport = DetectInWorkbook(AData, AFileName);
    LImport.Sha256 = LSha256;
    return LImport;
  }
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
  const QString LWarning = AImport.Warning();
  LRoot.insert(QStringLiteral("warning"), LWarning.isEmpty() ? QJsonValue() : QJsonValue(LWarning));
  LRoot.insert(QStringLiteral("sha256"),
               AImport.Sha256.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(AImport.Sha256)));
  LRoot.insert(QStringLiteral("notes"), QJsonArray::fromStringList(AImport.Notes));
  LRoot.insert(QStringLiteral("encoding"), AImport.Encoding);
  LRoot.insert(QStringLiteral("decimal_commas"), AImport.DecimalCommas);
  LRoot.insert(QStringLiteral("read_date"), AImport.ReadDate.isValid()
                                                ? QJsonValue(AImport.ReadDate.toString(Qt::ISODate))
                                                : QJsonValue());
  LRoot.insert(QStringLiteral("default"),
               AImport.HasDefault() ? QJsonValue(AImport.DefaultIndex + 1) : QJsonValue());
  LRoot.insert(QStringLiteral("summary"), AImport.Summary());
  QJsonArray LBlocks;
  for (int i = 0; i < AImport.Blocks.size(); ++i) {
    const TPlateBlock& LBlock = AImport.Blocks[i];
    QJsonObject LObject;
    LObject.insert(QStringLiteral("index"), i + 1);
    LObject.insert(QStringLiteral("plate"), LBlock.Plate);
    LObject.insert(QStringLiteral("plate_index"), LBlock.PlateIndex);
    LObject.insert(QStringLiteral("read"), LBlock.Read);
    LObject.insert(QStringLiteral("label"), LBlock.Label);
    LObject.insert(QStringLiteral("first_line"), LBlock.FirstLine);
    LObject.insert(QStringLiteral("sheet"), LBlock.Sheet.isNull() ? QJsonValue() : QJsonValue(LBlock.Sheet));
    LObject.insert(QStringLiteral("rows"), static_cast<int>(LBlock.Rows.size()));
    LObject.insert(QStringLiteral("columns"), LBlock.ColumnCount());
    LObject.insert(QStringLiteral("wavelength"),
                   LBlock.Wavelength > 0 ? QJsonValue(LBlock.Wavelength) : QJsonValue());
    LObject.insert(QStringLiteral("reference_wavelength"),
                   LBlock.ReferenceWavelength > 0 ? QJsonValue(LBlock.ReferenceWavelength) : QJsonValue());
    LObject.insert(QStringLiteral("corrected"), LBlock.Corrected);
    LObject.insert(QStringLiteral("computed"), LBlock.Computed);
    if (LBlock.Computed)
      LObject.insert(QStringLiteral("computed_from"),
                     QJsonArray{LBlock.ComputedFrom.first, LBlock.ComputedFrom.second});
    LObject.insert(QStringLiteral("default"), i == AImport.DefaultIndex);
    const QDate LReadDate = LBlock.ReadDate();
    LObject.insert(QStringLiteral("read_date"),
                   LReadDate.isValid() ? QJsonValue(LReadDate.toString(Qt::ISODate)) : QJsonValue());
    LObject.insert(QStringLiteral("header"), QJsonArray::fromStringList(LBlock.HeaderLines()));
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
