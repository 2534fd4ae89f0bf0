// Hands a document or an address to the system to open.
#pragma once

#include <QString>

// Opens AFileName (a file or an address) with the system's "open" action;
// false when the system has nothing to open it with.
bool ShellOpen(const QString& AFileName, const QString& AParameters = QString(), const QString& ADirectory = QString());
