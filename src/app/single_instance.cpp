/*
 * Lets a new copy of the program take over from one already running for the same user. Acquire
 * tries the lock first; when another copy holds it, it sends "quit" over the local socket, waits
 * for the answer line and then for the lock, and as a last resort ends the holder by its process
 * id. Listen is the other half, serving that request in the running copy, so both copies must
 * arrive at the same ServerName. FLocked tells whether this object owns the lock; the quit handler
 * and the destructor both go by it.
 */
#include "app/single_instance.h"

#include "core/base/diagnostics.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// Goes into both the lock's file name and the socket's name, so whatever is not a letter or digit
// becomes an underscore: "anna.b" gives "anna_b". Without USER it takes USERNAME, and without
// either "user".
QString UserTag() {
  const QString LUser = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
  QString LTag;
  for (const QChar c : LUser) LTag += c.isLetterOrNumber() ? c : QLatin1Char('_');
  return LTag;
}

// Asks with SIGTERM, then probes every 50 ms with signal 0, which delivers nothing and fails once
// the process is gone. After 2 seconds it sends SIGKILL. False means that the first signal could
// not be sent, or that the platform is not Unix.
bool Terminate(qint64 APid) {
#if defined(Q_OS_UNIX)
  if (::kill(static_cast<pid_t>(APid), SIGTERM) != 0) return false;
  QElapsedTimer LTimer;
  LTimer.start();
  while (LTimer.elapsed() < 2000) {
    if (::kill(static_cast<pid_t>(APid), 0) != 0) return true;
    QThread::msleep(50);
  }
  ::kill(static_cast<pid_t>(APid), SIGKILL);
  return true;
#else
  Q_UNUSED(APid);
  return false;
#endif
}

}  // namespace

bool IsProcessOfProgram(qint64 APid, const QString& AProgram) {
#if defined(Q_OS_LINUX)
  if (APid <= 0) return false;
  // The link is empty when the process is gone or may not be inspected, and that counts as no
  // match.
  const QString LExe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(APid)).symLinkTarget();
  return !LExe.isEmpty() && QFileInfo(LExe).canonicalFilePath() == QFileInfo(AProgram).canonicalFilePath();
#else
  Q_UNUSED(APid);
  Q_UNUSED(AProgram);
  return false;  // without a way to check, no process is ended
#endif
}

TSingleInstance::TSingleInstance(const QString& AName, QObject* AParent)
    : QObject(AParent), FName(AName), FLock(std::make_unique<QLockFile>(LockPath())) {
  FLock->setStaleLockTime(0);  // a lock whose process is gone is stale at once
}

TSingleInstance::~TSingleInstance() {
  if (FServer) FServer->close();
  if (FLocked) FLock->unlock();
}

QString TSingleInstance::LockPath() const {
  QString LDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (LDir.isEmpty()) LDir = QDir::tempPath();
  return QDir(LDir).filePath(FName + QLatin1Char('-') + UserTag() + QStringLiteral(".lock"));
}

QString TSingleInstance::ServerName() const { return FName + QLatin1Char('-') + UserTag(); }

QString TSingleInstance::Acquire(int ATimeoutMs) {
  if (FLock->tryLock(0)) {
    FLocked = true;
    return QStringLiteral("alone");
  }
  // Ask the copy that holds the lock to save and quit. It may be starting up
  // and not yet listening: keep trying until the time is up.
  QString LOutcome = QStringLiteral("asked");
  {
    const QDeadlineTimer LConnectBy(ATimeoutMs);
    QLocalSocket LSocket;
    bool LConnected = false;
    while (!LConnected && !LConnectBy.hasExpired()) {
      LSocket.connectToServer(ServerName());
      LConnected = LSocket.waitForConnected(200);
      if (!LConnected) {
        LSocket.abort();
        if (FLock->tryLock(100)) {  // it went away meanwhile
          FLocked = true;
          return QStringLiteral("alone");
        }
      }
    }
    if (LConnected) {
      LSocket.write("quit\n");
      LSocket.waitForBytesWritten(1000);
      // The answer says where the unsaved test went; the copy may take a
      // while to save it, so wait for the line, not just for any bytes.
      const QDeadlineTimer LAnswerBy(std::max<qint64>(LConnectBy.remainingTime(), ATimeoutMs / 2));
      // Ends on a full line, a closed connection or the time limit. With a time-out of 5000 ms and
      // a connection made after 4000 ms, the limit is max(1000, 2500) = 2500 ms.
      while (!LSocket.canReadLine() && LSocket.state() == QLocalSocket::ConnectedState && !LAnswerBy.hasExpired())
        LSocket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, LAnswerBy.remainingTime())));
      if (LSocket.canReadLine()) FAnswer = QString::fromUtf8(LSocket.readLine()).trimmed();
    }
  }
  // The wait for the lock gets the full time-out again, however long connecting and answering
  // took.
  const QDeadlineTimer LDeadline(ATimeoutMs);
  while (!LDeadline.hasExpired()) {
    if (FLock->tryLock(100)) {
      FLocked = true;
      return LOutcome;
    }
  }
  // No answer in time: end it, by the id it recorded, if it is this program.
  qint64 LPid = 0;
  QString LHost;
  QString LApp;
  // A process id means something only on the machine that gave it out, hence the host name check
  // before the process is looked at.
  if (FLock->getLockInfo(&LPid, &LHost, &LApp) && LHost == QSysInfo::machineHostName() &&
      IsProcessOfProgram(LPid, QCoreApplication::applicationFilePath())) {
    CodeSite().SendError(QStringLiteral("The running copy %1 did not answer; it is ended").arg(LPid));
    if (Terminate(LPid)) LOutcome = QStringLiteral("terminated");
    FLock->removeStaleLockFile();
    if (FLock->tryLock(2000)) {
      FLocked = true;
      return LOutcome;
    }
  }
  CodeSite().SendError(QStringLiteral("The lock of the running copy could not be taken; starting anyway"));
  return QStringLiteral("failed");
}

void TSingleInstance::Listen(const std::function<QString()>& AOnQuit) {
  FServer = std::make_unique<QLocalServer>();
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  // On Unix a copy that crashed leaves its socket file behind, and listen would fail on it.
  QLocalServer::removeServer(ServerName());
  if (!FServer->listen(ServerName())) {
    CodeSite().SendError(QStringLiteral("Cannot listen for later copies: %1").arg(FServer->errorString()));
    return;
  }
  connect(FServer.get(), &QLocalServer::newConnection, this, [this, AOnQuit] {
    QLocalSocket* LSocket = FServer->nextPendingConnection();
    if (!LSocket) return;
    connect(LSocket, &QLocalSocket::readyRead, this, [this, LSocket, AOnQuit] {
      // A request may arrive in pieces; an incomplete line stays buffered until the next
      // readyRead.
      if (!LSocket->canReadLine()) return;
      if (LSocket->readLine().trimmed() != "quit") return;
      QString LAnswer = QStringLiteral("nothing");
      if (AOnQuit) LAnswer = AOnQuit();
      LAnswer.replace(QLatin1Char('\n'), QLatin1Char(' '));
      // The lock is released before the answer goes out, so the later copy can take it as soon as
      // it has read the line. Clearing FLocked keeps the destructor from unlocking again.
      if (FLocked) {
        FLock->unlock();
        FLocked = false;
      }
      LSocket->write(LAnswer.toUtf8() + '\n');
      LSocket->waitForBytesWritten(1000);
      LSocket->disconnectFromServer();
      QCoreApplication::exit(0);
    });
  });
}
