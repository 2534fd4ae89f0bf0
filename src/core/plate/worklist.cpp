/*
 * Turns the text of a subject list into checked assignments and then writes them to the plate.
 * WorklistText decodes the file's bytes, and ReadWorklist splits the text into lines and fields,
 * matches each line to a subject and gathers the problems, so that one error can name several of
 * them. ReadWorklist takes the plate as const and throws if it found a problem, so the plate is
 * untouched until ApplyWorklist runs. ApplyWorklist checks nothing itself: give it the result of
 * ReadWorklist for the same plate, with the layout unchanged in between.
 */
#include "core/plate/worklist.h"

#include "core/base/errors.h"
#include "core/import/text_decoding.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The fields of one line; AQuoteOpen tells whether a quote was left open.
QStringList SplitLine(const QString& ALine, QChar ASeparator, bool& AQuoteOpen) {
  QStringList LFields;
  QString LField;
  bool LQuoted = false;
  for (qsizetype i = 0; i < ALine.size(); ++i) {
    const QChar LChar = ALine[i];
    if (LQuoted) {
      if (LChar == QLatin1Char('"')) {
        // Inside quotes a doubled quote stands for one: "a ""b""" becomes a "b". The extra ++i
        // skips the second quote, which would otherwise close the field.
        if (i + 1 < ALine.size() && ALine[i + 1] == QLatin1Char('"')) {
          LField += LChar;
          ++i;
        } else {
          LQuoted = false;
        }
      } else {
        LField += LChar;
      }
    } else if (LChar == QLatin1Char('"') && LField.trimmed().isEmpty()) {
      // A quote opens a quoted field only when nothing but blanks came before it, and those blanks
      // are dropped. Later in a field it is an ordinary character, so 5" tube stays as it is.
      LField.clear();
      LQuoted = true;
    } else if (LChar == ASeparator) {
      LFields << LField.trimmed();
      LField.clear();
    } else {
      LField += LChar;
    }
  }
  // No separator follows the last field, so it is added here; "a,b," gives three fields, the last
  // one empty.
  LFields << LField.trimmed();
  AQuoteOpen = LQuoted;
  return LFields;
}

// The separator of the header line: a tab, else a semicolon, else a comma.
QChar SeparatorOf(const QString& AHeader) {
  // The order decides when a header holds several candidates: "id;name, first" is split at the
  // semicolon.
  for (const char LCandidate : {'\t', ';', ','})
    if (AHeader.contains(QLatin1Char(LCandidate))) return QLatin1Char(LCandidate);
  return QLatin1Char(',');
}

// "A1" .. "H12" (any case, a leading zero allowed) as a well; false otherwise.
bool ParseWell(const QString& AText, TMatPoint& AWell) {
  // The pattern covers the whole text, so "A13", "I1" and "A0" are refused.
  static const QRegularExpression LPattern(QStringLiteral("^([A-Ha-h])0?([1-9]|1[0-2])$"));
  const QRegularExpressionMatch LMatch = LPattern.match(AText);
  if (!LMatch.hasMatch()) return false;
  // The column comes first and both indices count from 0: "B03" gives column 2, row 1.
  AWell =
      TMatPoint::Create(LMatch.captured(2).toInt() - 1, LMatch.captured(1).toUpper().at(0).unicode() - 'A');
  return true;
}

QString Quote(const QString& AText) {
  return QLatin1Char('"') + ShortQuote(AText) + QLatin1Char('"');
}

}  // namespace

QString WorklistText(const QByteArray& AData) {
  const TDecodedText LText = DecodeExportText(AData);
  if (LText.Binary) throw EFileError(QStringLiteral("This is no worklist: %1").arg(LText.Problem));
  return LText.Text;
}

QList<TWorklistAssignment> ReadWorklist(const QString& AText, const TRawdataContainer& AData) {
  // The position in this list is the subject's number less 1; the indices below rely on that.
  const QList<QPair<TMatPoint, QString>> LSubjects = AData.MatIDArray();
  if (LSubjects.isEmpty())
    throw EFileError(QStringLiteral("The plate has no subjects to name; lay it out first"));

  // "\r\n" must come first among the alternatives, or a Windows line end would count as two and
  // the reported line numbers would be wrong.
  QStringList LLines = AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // A byte order mark is not removed by trimmed() and would stick to the first column's name, so
  // that "id" would not be found.
  if (!LLines.isEmpty() && LLines.constFirst().startsWith(QChar(0xFEFF))) LLines[0].remove(0, 1);
  qsizetype LHeaderIndex = 0;
  while (LHeaderIndex < LLines.size() && LLines[LHeaderIndex].trimmed().isEmpty()) ++LHeaderIndex;
  if (LHeaderIndex == LLines.size()) throw EFileError(QStringLiteral("The list is empty"));

  const QChar LSeparator = SeparatorOf(LLines[LHeaderIndex]);
  bool LOpen = false;
  const QStringList LHeader = SplitLine(LLines[LHeaderIndex], LSeparator, LOpen);
  QHash<QString, qsizetype> LColumns;
  for (qsizetype i = 0; i < LHeader.size(); ++i) {
    const QString LName = LHeader[i].toLower();
    // Columns without a name may repeat, as trailing separators in an export produce them; no
    // lookup asks for the empty name.
    if (LColumns.contains(LName) && !LName.isEmpty())
      throw EFileError(
          QStringLiteral("Line %1: the column \"%2\" appears twice").arg(LHeaderIndex + 1).arg(LName));
    LColumns.insert(LName, i);
  }
  const bool LBySubject = LColumns.contains(QStringLiteral("subject"));
  const bool LByWell = LColumns.contains(QStringLiteral("well"));
  // The equality refuses both cases at once: "subject" and "well" together, and neither of them.
  if (!LColumns.contains(QStringLiteral("id")) || LBySubject == LByWell)
    throw EFileError(
        QStringLiteral("The list's first line must name its columns: \"id\" and either \"subject\" (the "
                       "subject's number) or \"well\" (its first well), optionally \"name\", \"order\" and "
                       "\"collected\""));

  // Where each subject starts, and which subject a well belongs to.
  QHash<TMatPoint, int> LFirstWells;
  for (int i = 0; i < LSubjects.size(); ++i) LFirstWells.insert(LSubjects[i].first, i);

  QStringList LProblems;
  // ALine is the index into LLines, so 1 is added for the reader. Blank lines before the header
  // are counted too.
  const auto LProblem = [&LProblems](qsizetype ALine, const QString& AText) {
    LProblems << QStringLiteral("Line %1: %2").arg(ALine + 1).arg(AText);
  };
  QList<TWorklistAssignment> LAssignments;
  QHash<int, qsizetype> LSubjectLines;  // subject index -> the line that named it
  for (qsizetype n = LHeaderIndex + 1; n < LLines.size(); ++n) {
    if (LLines[n].trimmed().isEmpty()) continue;
    const QStringList LFields = SplitLine(LLines[n], LSeparator, LOpen);
    if (LOpen) {
      LProblem(n, QStringLiteral("a quote is not closed"));
      continue;
    }
    // Gives an empty text for a column the header lacks and for a line that ends early, so
    // optional fields need no check of their own.
    const auto LField = [&](const char* AName) {
      const qsizetype LIndex = LColumns.value(QString::fromLatin1(AName), -1);
      return LIndex >= 0 && LIndex < LFields.size() ? LFields[LIndex] : QString();
    };
    int LIndex = -1;
    if (LBySubject) {
      bool LOk = false;
      const int LNumber = LField("subject").toInt(&LOk);
      if (!LOk || LNumber < 1 || LNumber > LSubjects.size()) {
        LProblem(n, QStringLiteral("subject %1 is not on the plate (it has subjects 1 to %2)")
                        .arg(Quote(LField("subject")))
                        .arg(LSubjects.size()));
        continue;
      }
      LIndex = LNumber - 1;
    } else {
      TMatPoint LWell;
      if (!ParseWell(LField("well"), LWell)) {
        LProblem(n, QStringLiteral("%1 is not a well (A1 to H12)").arg(Quote(LField("well"))));
        continue;
      }
      // Only first wells are in the hash; a well further on in a subject's block is refused as
      // well.
      LIndex = LFirstWells.value(LWell, -1);
      if (LIndex < 0) {
        LProblem(n, QStringLiteral("no subject starts in well %1").arg(WellName(LWell.c, LWell.r)));
        continue;
      }
    }
    if (LSubjectLines.contains(LIndex)) {
      LProblem(n, QStringLiteral("subject %1 was named on line %2 already")
                      .arg(LIndex + 1)
                      .arg(LSubjectLines.value(LIndex) + 1));
      continue;
    }
    // Noted before the ID and the other entries are checked, so a second line for this subject is
    // reported even when the first one turns out faulty.
    LSubjectLines.insert(LIndex, n);

    TWorklistAssignment LAssignment;
    LAssignment.Well = LSubjects[LIndex].first;
    LAssignment.Subject = LIndex + 1;
    LAssignment.ID = LField("id");
    LAssignment.Info.Name = LField("name");
    LAssignment.Info.Order = LField("order");
    LAssignment.Info.Collected = LField("collected");
    if (LAssignment.ID.isEmpty()) {
      LProblem(n, QStringLiteral("the ID is empty"));
      continue;
    }
    bool LBad = false;
    // The loop does not stop at the first bad entry, so each faulty field of the line gets its own
    // message.
    for (const auto& [LWhat, LText] :
         {std::pair{"ID", LAssignment.ID}, std::pair{"name", LAssignment.Info.Name},
          std::pair{"order", LAssignment.Info.Order},
          std::pair{"collection time", LAssignment.Info.Collected}}) {
      const QString LWhy = EntryProblem(LText);
      if (!LWhy.isEmpty()) {
        LProblem(n, QStringLiteral("the %1: %2").arg(QLatin1String(LWhat), LWhy));
        LBad = true;
      }
    }
    if (LBad) continue;
    if (const QString LWhy = CollectedProblem(LAssignment.Info.Collected); !LWhy.isEmpty()) {
      LProblem(n, QStringLiteral("the collection time %1").arg(LWhy));
      continue;
    }
    LAssignments << LAssignment;
  }
  if (LAssignments.isEmpty() && LProblems.isEmpty())
    throw EFileError(QStringLiteral("The list names no subject"));

  // After the list, every subject's ID must still tell it from the others.
  QStringList LIds;
  for (const auto& LSubject : LSubjects) LIds << LSubject.second;
  // The new IDs are laid over the present ones and only the outcome is compared. Two subjects may
  // therefore swap IDs, but a new ID equal to that of a subject the list leaves out is refused.
  for (const TWorklistAssignment& LAssignment : LAssignments) LIds[LAssignment.Subject - 1] = LAssignment.ID;
  QHash<QString, int> LSeen;
  for (int i = 0; i < LIds.size(); ++i) {
    // IDs that differ only in case or outer blanks count as the same: "ab1" and "AB1 " clash.
    const QString LKey = LIds[i].trimmed().toLower();
    if (LSeen.contains(LKey)) {
      LProblems << QStringLiteral("Subjects %1 and %2 would both be %3")
                       .arg(LSeen.value(LKey) + 1)
                       .arg(i + 1)
                       .arg(Quote(LIds[i]));
    } else {
      LSeen.insert(LKey, i);
    }
  }

  if (!LProblems.isEmpty()) {
    // With 13 problems the message shows ten and ends with "… and 3 more".
    const qsizetype LShown = std::min<qsizetype>(LProblems.size(), 10);
    QString LText = QStringLiteral("The list cannot be taken; nothing was changed:\n") +
                    LProblems.mid(0, LShown).join(QLatin1Char('\n'));
    if (LProblems.size() > LShown) LText += QStringLiteral("\n… and %1 more").arg(LProblems.size() - LShown);
    throw EFileError(LText);
  }
  return LAssignments;
}

void ApplyWorklist(TRawdataContainer& AData, const QList<TWorklistAssignment>& AAssignments) {
  for (const TWorklistAssignment& LAssignment : AAssignments) {
    AData.SetMatIDs(LAssignment.Well.c, LAssignment.Well.r, LAssignment.ID);
    // Columns the list lacks arrive here as empty texts in Info and are passed on like that.
    AData.SetMatInfo(LAssignment.Well.c, LAssignment.Well.r, LAssignment.Info);
  }
}
