// Shared helpers for the core tests: plate texts, log capture, format reset.
#pragma once

#include "core/plate/plate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <ostream>

// Texts in a failed check read as texts, not as the bytes of their characters.
inline void PrintTo(const QString& AText, std::ostream* AOut) {
  *AOut << '"' << AText.toStdString() << '"';
}
inline void PrintTo(const QStringList& AList, std::ostream* AOut) {
  *AOut << '{';
  for (qsizetype i = 0; i < AList.size(); ++i) *AOut << (i ? ", \"" : "\"") << AList[i].toStdString() << '"';
  *AOut << '}';
}

// 8 lines of ACols TAB-separated fields; AValue gives the field of (c, r).
QStringList PlateLines(int ACols, const std::function<QString(int c, int r)>& AValue);
// A plate whose every well reads "0.<c><r>" style distinct valid numbers.
QStringList NumberedPlate(int ACols = 12);

// Sets the process-wide format settings for the lifetime of the object.
class TFormatScope {
 public:
  explicit TFormatScope(QChar ADecimal = QLatin1Char('.'), QChar ADate = QLatin1Char('/'),
                        const QString& AShortDate = QStringLiteral("dd/MM/yyyy"));
  ~TFormatScope();

 private:
  TFormatSettings FSaved;
};

struct TLogEntry {
  QString Category;
  QtMsgType Type;
  QString Message;
};

// Records every message sent through Qt's logging while it lives.
class TLogCapture {
 public:
  TLogCapture();
  ~TLogCapture();
  QList<TLogEntry> Entries() const;
  int Count(QtMsgType AType) const;

 private:
  QtMessageHandler FPrevious;
};

// A plate text from tests/data, as it stands and as lines.
QString ReadPlateText(const QString& AName);
QStringList ReadPlate(const QString& AName);
// Gives the test a run date, run number, kit batch and operator.
void SetRunProperties(TRawdataContainer& AData, int AYear, int AMonth, int ADay, const QString& ARunNumber,
                      const QString& AKitBatch, const QString& AOperator);
// Compares ABytes with tests/data/AName, or writes it when
// TAVRIX_REGEN_GOLDEN is set.
void ExpectGolden(const QByteArray& ABytes, const QString& AName);

// The container saved as a plate format file, decoded.
QString SavedText(const TRawdataContainer& AData, bool AWithProperties = false);

// A PDF file read by poppler's tools: its text (layout kept), its document
// information, its page count (-1 when unreadable).
QString PdfText(const QString& AFile);
QString PdfInfo(const QString& AFile);
int PdfPages(const QString& AFile);

// A temporary file path under the test's scratch folder.
QString ScratchPath(const QString& AName);

// A small file system of its own (a tmpfs of ABytes mounted in the test's
// scratch folder), so that a full disk is a real one. Mounting needs root:
// Available() is false otherwise, and Why() says why for the skip message.
class TSmallDisk {
 public:
  explicit TSmallDisk(qint64 ABytes);
  ~TSmallDisk();
  bool Available() const { return FMounted; }
  const QString& Why() const { return FWhy; }
  QString Path(const QString& AName) const;
  // Fills the disk up to ALeft free bytes.
  void FillUpTo(qint64 ALeft) const;
  // Mounts it again read-only, as an archive's medium is.
  bool MakeReadOnly() const;

 private:
  QString FFolder;
  bool FMounted = false;
  QString FWhy;
};
