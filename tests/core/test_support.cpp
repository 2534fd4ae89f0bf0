/*
 * Gives the core tests their plate texts, their control over process-wide state, their reading of
 * PDF files and their small disks. TFormatScope and TLogCapture change global state when built and
 * put the former state back when destroyed, so nested ones must end in reverse order. Log entries
 * sit in one list shared by the whole process, which each new capture empties. Temporary files and
 * mount points live under the one folder behind ScratchPath.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

// Qt may call the message handler from any thread, so the list is touched only under this lock.
QMutex GLogMutex;
QList<TLogEntry> GEntries;

// Qt takes a plain function as handler, which can carry no object; that is why the entries are
// global. A null category is recorded as an empty text.
void Capture(QtMsgType AType, const QMessageLogContext& AContext, const QString& AMsg) {
  QMutexLocker LLock(&GLogMutex);
  GEntries.append(TLogEntry{QString::fromUtf8(AContext.category ? AContext.category : ""), AType, AMsg});
}

}  // namespace

QStringList PlateLines(int ACols, const std::function<QString(int c, int r)>& AValue) {
  QStringList LLines;
  for (int r = 0; r < 8; ++r) {
    QStringList LFields;
    for (int c = 0; c < ACols; ++c) LFields << AValue(c, r);
    LLines << LFields.join(QLatin1Char('\t'));
  }
  return LLines;
}

QStringList NumberedPlate(int ACols) {
  // Adding 10 keeps the column at two digits, so no two wells share a number: the first well reads
  // 0.101, and column 11, row 7 reads 0.218.
  return PlateLines(ACols, [](int c, int r) { return QStringLiteral("0.%1%2").arg(c + 10).arg(r + 1); });
}

TFormatScope::TFormatScope(QChar ADecimal, QChar ADate, const QString& AShortDate)
    : FSaved(FormatSettings()) {
  FormatSettings().DecimalSeparator = ADecimal;
  // The thousands separator is chosen to differ from the decimal one.
  FormatSettings().ThousandSeparator = ADecimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
  FormatSettings().DateSeparator = ADate;
  FormatSettings().ShortDateFormat = AShortDate;
}

// The whole structure goes back, including fields the test changed after construction.
TFormatScope::~TFormatScope() { FormatSettings() = FSaved; }

TLogCapture::TLogCapture() {
  QMutexLocker LLock(&GLogMutex);
  GEntries.clear();
  FPrevious = qInstallMessageHandler(Capture);
}

TLogCapture::~TLogCapture() { qInstallMessageHandler(FPrevious); }

QList<TLogEntry> TLogCapture::Entries() const {
  QMutexLocker LLock(&GLogMutex);
  return GEntries;
}

int TLogCapture::Count(QtMsgType AType) const {
  int n = 0;
  // Entries() returns a copy, so the lock is not held while counting.
  for (const TLogEntry& e : Entries())
    if (e.Type == AType) ++n;
  return n;
}

QString ScratchPath(const QString& AName) {
  // Made on first use and removed when the process exits. The same name gives the same path in
  // every test, so tests that must not share a file need different names.
  static QTemporaryDir LDir;
  return QDir(LDir.path()).filePath(AName);
}

QString SavedText(const TRawdataContainer& AData, bool AWithProperties) {
  return TQFmtBuf::Decode(AData.SaveToBytes(AWithProperties));
}

QString ReadPlateText(const QString& AName) {
  QFile LFile(QStringLiteral(TAVRIX_TEST_DATA "/") + AName);
  if (!LFile.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(LFile.readAll());
}

QStringList ReadPlate(const QString& AName) {
  // Lines must end in CRLF; a text with bare LF would come back as one line. A file that cannot be
  // opened gives an empty list.
  return ReadPlateText(AName).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void SetRunProperties(TRawdataContainer& AData, int AYear, int AMonth, int ADay, const QString& ARunNumber,
                      const QString& AKitBatch, const QString& AOperator) {
  TGeneralInfo LInfo = AData.Properties();
  double LDate = 0;
  // A failed ASSERT leaves this helper, not the calling test, which then goes on with its
  // properties unchanged.
  ASSERT_TRUE(TryEncodeDate(AYear, AMonth, ADay, LDate));
  LInfo.SetRunDate(LDate);
  LInfo.SetRunNumber(ARunNumber);
  LInfo.SetKitBatchNumber(AKitBatch);
  LInfo.SetOperator(AOperator);
  AData.AssignProperties(LInfo);
}

void ExpectGolden(const QByteArray& ABytes, const QString& AName) {
  QFile LFile(QStringLiteral(TAVRIX_TEST_DATA "/") + AName);
  // In this mode the file is rewritten and nothing is compared, so the test passes whatever the
  // bytes are.
  if (qEnvironmentVariableIsSet("TAVRIX_REGEN_GOLDEN")) {
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
    LFile.write(ABytes);
    return;
  }
  ASSERT_TRUE(LFile.open(QIODevice::ReadOnly)) << AName.toStdString();
  EXPECT_EQ(LFile.readAll(), ABytes) << AName.toStdString();
}

// pdftotext's reading of a PDF file (layout kept).
QString PdfText(const QString& AFile) {
  QProcess LProcess;
  // The final "-" sends the text to standard output. If the tool cannot be started, the result is
  // empty.
  LProcess.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFile, QStringLiteral("-")});
  LProcess.waitForFinished(30000);
  return QString::fromUtf8(LProcess.readAllStandardOutput());
}

QString PdfInfo(const QString& AFile) {
  QProcess LProcess;
  LProcess.start(QStringLiteral("pdfinfo"), {AFile});
  LProcess.waitForFinished(30000);
  return QString::fromUtf8(LProcess.readAllStandardOutput());
}

int PdfPages(const QString& AFile) {
  const QStringList LLines = PdfInfo(AFile).split(QLatin1Char('\n'));
  for (const QString& LLine : LLines)
    if (LLine.startsWith(QStringLiteral("Pages:"))) return LLine.mid(6).trimmed().toInt();
  return -1;
}

TSmallDisk::TSmallDisk(qint64 ABytes) {
  // The random suffix gives each disk its own mount point within the shared scratch folder.
  FFolder = ScratchPath(QStringLiteral("disk-%1").arg(QRandomGenerator::global()->generate(), 0, 16));
  QDir().mkpath(FFolder);
#if defined(Q_OS_LINUX)
  if (::geteuid() != 0) {
    FWhy = QStringLiteral("mounting a small file system needs root");
    return;
  }
  const QByteArray LOptions = "size=" + QByteArray::number(ABytes);
  if (::mount("tavrix-test", QFile::encodeName(FFolder).constData(), "tmpfs", 0, LOptions.constData()) != 0) {
    FWhy = QStringLiteral("mount failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  // Set only after a successful mount; the destructor and MakeReadOnly rely on it.
  FMounted = true;
#else
  Q_UNUSED(ABytes);
  FWhy = QStringLiteral("small file systems are made on Linux only");
#endif
}

TSmallDisk::~TSmallDisk() {
#if defined(Q_OS_LINUX)
  // MNT_DETACH lets go even while a file is still open. This must come before the folder is
  // removed, since a mount point cannot be deleted.
  if (FMounted) ::umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
#endif
  QDir(FFolder).removeRecursively();
}

bool TSmallDisk::MakeReadOnly() const {
#if defined(Q_OS_LINUX)
  return FMounted && ::mount("tavrix-test", QFile::encodeName(FFolder).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
  return false;
#endif
}

QString TSmallDisk::Path(const QString& AName) const { return QDir(FFolder).filePath(AName); }

void TSmallDisk::FillUpTo(qint64 ALeft) const {
  const QStorageInfo LInfo(FFolder);
  // With 1,000,000 bytes free and ALeft 4,096, the filler grows by 995,904. Appending lets a later
  // call fill further.
  const qint64 LFill = LInfo.bytesAvailable() - ALeft;
  if (LFill <= 0) return;
  QFile LFile(Path(QStringLiteral("filler")));
  if (!LFile.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  LFile.write(QByteArray(static_cast<qsizetype>(LFill), 'x'));
}
