// The headless command's work, apart from main so tests can drive it.
#pragma once

#include <QByteArray>
#include <QStringList>

// Runs "tavrix-cli" with AArgs (the program name first). AStdin is read when
// the input is "-". Returns the exit status; output goes to stdout, a
// one-line message to stderr on failure.
int RunCli(const QStringList& AArgs);

// True when AArgs ask for a PDF report, which needs the drawing libraries;
// decided by the same option parser the run uses.
bool CliWritesReport(const QStringList& AArgs);
