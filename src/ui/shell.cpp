/*
 * Turns a path or an address into a URL for the desktop to open; a one-letter scheme, as in
 * C:/a.txt, is taken for a drive.
 */
#include "ui/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool ShellOpen(const QString& AFileName, const QString& /*AParameters*/, const QString& ADirectory) {
  QUrl LUrl(AFileName);
  if (LUrl.scheme().isEmpty() || LUrl.scheme().size() == 1) {  // a path, or a drive letter
    // An absolute AFileName ignores ADirectory.
    const QString LPath = ADirectory.isEmpty() ? AFileName : QDir(ADirectory).filePath(AFileName);
    LUrl = QUrl::fromLocalFile(QFileInfo(LPath).absoluteFilePath());
  }
  return QDesktopServices::openUrl(LUrl);
}
