// The document information of a PDF file: Qt's writer sets only the title
// and the creator, so the rest is added as an incremental update.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct TPdfInfo {
  QString Title;
  QString Author;
  QString Subject;
  QString Creator;
  QDateTime Created;
};
// Appends an incremental update to APdf that gives the document AInfo
// (Qt's writer sets only the title and the creator).
QByteArray WithPdfInfo(const QByteArray& APdf, const TPdfInfo& AInfo);
