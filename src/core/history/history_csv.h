// The run history's CSV files: fields quoted where they must be (RFC 4180),
// records ended by CR LF, as spreadsheets read them. A text field that a
// spreadsheet would take for a formula gets a leading single quote
// (SpreadsheetCell); numbers stay numbers.
#pragma once

#include "core/history/audit.h"
#include "core/history/run_record.h"

#include <QList>
#include <QString>
#include <QStringList>

// AFields as one record, CR LF included.
QString CsvRecord(const QStringList& AFields);
// The audit trail's entries with a header record.
QString AuditEventsCsv(const QList<TAuditEvent>& AEvents);
// The runs of the run history with a header record, as the History window
// exports them.
QString RunsCsv(const QList<TRunRecord>& ARuns);
