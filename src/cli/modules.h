// The command's modules: libraries it loads only when a run needs them (the
// report for a PDF, the .xlsx reader for a workbook, MLLP for sending), so
// that a plain analysis loads the core's libraries alone.
#pragma once

#include <QString>
#include <QtGlobal>

// The entry point ASymbol of module AModule, loaded from beside the command
// or from its installed place (../lib/tavrix), once per run; nullptr with
// AError saying why when it cannot be had.
QFunctionPointer ModuleSymbol(const QString& AModule, const char* ASymbol, QString* AError);

// Makes the core read .xlsx workbooks and send over MLLP through the
// modules.
void UseModulesForImportAndSending();
