// The report module, loaded by the command only for a PDF: the command links
// the core alone, so a plain analysis never loads the drawing libraries.
#pragma once

#include "core/results/report_data.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QCoreApplication;

namespace TReportModule {

// Loads the module from beside the command or from its installed place
// (../lib/tavrix). False, with Error() saying why, when it cannot.
bool Load();
const QString& Error();
bool Loaded();
// The GUI application object the PDF needs, made by the module.
QCoreApplication* CreateApplication(int& AArgc, char** AArgv);
// The report's files (the module's ReportPdfFiles); raises EFileError when
// the module is not loaded.
QList<QByteArray> PdfFiles(const TReportData& AData, const TReportOptions& AOptions);

}  // namespace TReportModule
