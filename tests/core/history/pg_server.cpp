/*
 * Runs a throwaway PostgreSQL server in a temporary folder and hands out store settings that reach
 * it over a Unix socket. Start() has Init() find the programs and create the cluster once, then
 * launches the server; NewDatabase() needs that server up. Run() carries out the PostgreSQL
 * programs and relies on the folder, program path and account choice that Init() sets first.
 * Failures in starting leave their text in FError.
 */
#include "pg_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QVersionNumber>

#include <unistd.h>

namespace {

// The newest installed server's programs: /usr/lib/postgresql/<version>/bin.
QString ServerBin() {
  const QDir LRoot(QStringLiteral("/usr/lib/postgresql"));
  QString LBest;
  QVersionNumber LBestVersion;
  for (const QString& LVersion : LRoot.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString LBin = LRoot.filePath(LVersion + QStringLiteral("/bin"));
    // A version folder can hold client programs only, so both server programs must be there.
    if (!QFile::exists(LBin + QStringLiteral("/initdb")) || !QFile::exists(LBin + QStringLiteral("/pg_ctl")))
      continue;
    // Versions are compared as numbers: 10 beats 9.6, which a text comparison would get the wrong
    // way round.
    const QVersionNumber v = QVersionNumber::fromString(LVersion);
    if (LBest.isEmpty() || v > LBestVersion) {
      LBest = LBin;
      LBestVersion = v;
    }
  }
  return LBest;
}

}  // namespace

TPgServer::TPgServer() = default;

TPgServer::~TPgServer() {
  // The members are still alive here, so the server stops before FDir removes its folder.
  Stop();
}

TPgServer& TPgServer::Shared() {
  // Built on first use and destroyed at normal program exit, which also stops the server.
  static TPgServer LServer;
  return LServer;
}

bool TPgServer::Run(const QString& AProgram, const QStringList& AArgs, QString* AOutput) {
  QProcess LProcess;
  LProcess.setProcessChannelMode(QProcess::MergedChannels);
  LProcess.setWorkingDirectory(FDir->path());
  // The server refuses to run as root: the postgres account runs it then.
  if (FAsPostgres)
    LProcess.start(QStringLiteral("runuser"),
                   QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                               FBin + QLatin1Char('/') + AProgram} +
                       AArgs);
  else
    LProcess.start(FBin + QLatin1Char('/') + AProgram, AArgs);
  const bool LDone = LProcess.waitForFinished(120000);
  const QString LOutput = QString::fromLocal8Bit(LProcess.readAll());
  if (AOutput) *AOutput = LOutput;
  // A program that could not be started also lands here, as waitForFinished() then returns false.
  // The exit code means something only after a normal exit, hence the order of the tests.
  if (!LDone || LProcess.exitStatus() != QProcess::NormalExit || LProcess.exitCode() != 0) {
    FError = QStringLiteral("%1 failed: %2").arg(AProgram, LOutput.trimmed());
    return false;
  }
  return true;
}

bool TPgServer::Init() {
  if (FInitialised) return true;
  FBin = ServerBin();
  if (FBin.isEmpty()) {
    FError = QStringLiteral(
        "PostgreSQL's server programs are not installed (Debian: postgresql); ./build.sh installs them");
    return false;
  }
  FDir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tavrix-pg-XXXXXX"));
  if (!FDir->isValid()) {
    FError = QStringLiteral("no temporary folder for the server");
    return false;
  }
  FAsPostgres = geteuid() == 0;
  QDir().mkpath(FDir->filePath(QStringLiteral("socket")));
  // This comes after the socket folder is made, so that -R covers it, and before initdb, which as
  // postgres must be able to write here.
  if (FAsPostgres) {
    QProcess LChown;
    LChown.start(QStringLiteral("chown"),
                 {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), FDir->path()});
    if (!LChown.waitForFinished(30000) || LChown.exitCode() != 0) {
      FError = QStringLiteral("the folder cannot be given to the postgres user");
      return false;
    }
  }
  // The tavrix role made here is the user that Config() names; "trust" lets it connect without a
  // password.
  if (!Run(QStringLiteral("initdb"),
           {QStringLiteral("-D"), FDir->filePath(QStringLiteral("data")), QStringLiteral("-U"),
            QStringLiteral("tavrix"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
            QStringLiteral("UTF8"), QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")}))
    return false;
  // Set only at the end, so after a failure the next call begins again with a new folder.
  FInitialised = true;
  return true;
}

bool TPgServer::Start() {
  if (FRunning) return true;
  if (!Init()) return false;
  // No TCP at all: the socket in our folder is the only way in.
  const QString LOptions = QStringLiteral(
                               "-c listen_addresses='' -c unix_socket_directories='%1' -c fsync=off "
                               "-c max_connections=40")
                               .arg(FDir->filePath(QStringLiteral("socket")));
  // With -w, pg_ctl returns once the server accepts connections, so a caller can connect as soon
  // as Start() returns true.
  if (!Run(QStringLiteral("pg_ctl"),
           {QStringLiteral("-D"), FDir->filePath(QStringLiteral("data")), QStringLiteral("-o"), LOptions,
            QStringLiteral("-l"), FDir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
            QStringLiteral("start")}))
    return false;
  FRunning = true;
  return true;
}

void TPgServer::Stop() {
  // Also covers a server that never started, where FDir may still be null.
  if (!FRunning) return;
  // "fast" disconnects open clients instead of waiting for them to leave.
  Run(QStringLiteral("pg_ctl"),
      {QStringLiteral("-D"), FDir->filePath(QStringLiteral("data")), QStringLiteral("-m"),
       QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
  FRunning = false;
}

TStoreConfig TPgServer::Config(const QString& ADatabase) const {
  TStoreConfig LConfig;
  LConfig.Kind = TStoreConfig::skPostgres;
  LConfig.Host = FDir ? FDir->filePath(QStringLiteral("socket")) : QString();
  // Even without TCP the port matters, because it is part of the socket's file name; 5432 is the
  // server's default.
  LConfig.Port = 5432;
  LConfig.Database = ADatabase;
  LConfig.User = QStringLiteral("tavrix");
  return LConfig;
}

TStoreConfig TPgServer::NewDatabase() {
  // The process id and a running count keep names distinct: process 4321 gets t4321_1, then
  // t4321_2.
  const QString LName = QStringLiteral("t%1_%2").arg(getpid()).arg(++FDatabases);
  Run(QStringLiteral("createdb"), {QStringLiteral("-h"), FDir->filePath(QStringLiteral("socket")),
                                   QStringLiteral("-U"), QStringLiteral("tavrix"), LName});
  return Config(LName);
}
