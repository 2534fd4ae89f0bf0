// The run history's CSV: fields quoted where they must be (RFC 4180),
// records ended by CR LF, as spreadsheets read them.
#pragma once

#include "core/history/audit.h"

#include <QList>
#include <QString>
#include <QStringList>

// AFields as one record, CR LF included.
QString CsvRecord(const QStringList& AFields);
// The audit trail's entries with a header record.
QString AuditEventsCsv(const QList<TAuditEvent>& AEvents);
