// Shared set-up of the widget tests: one offscreen application with the
// program's services, dialogs answered by hooks, and plates to load.
#pragma once

#include "../core/test_support.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class TvMain;

// Puts a plate on the clipboard as the reader's export would.
void ClipboardPlate(const QString& AName);
// The program to its start state: empty test, English, no settings.
void ResetProgram();
// Saves AWidget as a PNG when TAVRIX_SCREENSHOTS names a folder.
void Screenshot(QWidget* AWidget, const QString& AName);
// Runs AAction on the next modal dialog that opens (after AAction returns
// the dialog must have been closed by it).
void OnNextModal(const std::function<void(QWidget*)>& AAction);
// Switches the program's language ("en_US", "ko_KR", "de_DE").
void SetLanguage(const QString& ACulture);
