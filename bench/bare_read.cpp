// The floor for the command's whole-process cost: a bare Qt Core program
// that reads the same input file and writes one line. bench/cli_vs_bare.sh
// times the command against it.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication LApp(argc, argv);
  if (argc < 2) return 2;
  QFile LFile(QString::fromLocal8Bit(argv[1]));
  if (!LFile.open(QIODevice::ReadOnly)) return 2;
  const QByteArray LData = LFile.readAll();
  std::printf("%lld bytes, %lld lines\n", static_cast<long long>(LData.size()), static_cast<long long>(LData.count('\n')));
  return 0;
}
