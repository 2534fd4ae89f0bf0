// Shared set-up of the widget tests: one offscreen application with the
// program's services, dialogs answered by hooks, and plates to load.
#pragma once

#include "../core/test_support.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include <memory>

class QAction;
class TvMain;
struct TStoreConfig;

// Puts a plate on the clipboard as the reader's export would.
void ClipboardPlate(const QString& AName);
// The program to its start state: empty test, English, no settings.
void ResetProgram();
// Saves AWidget as a PNG when TAVRIX_SCREENSHOTS names a folder.
void Screenshot(QWidget* AWidget, const QString& AName);
// Runs AAction on the next modal dialog that opens (after AAction returns
// the dialog must have been closed by it).
void OnNextModal(const std::function<void(QWidget*)>& AAction);
// Lets whatever the last step set off come to rest before a window is
// measured: what AMain's run history was handed is written and its answer
// shown (the QC trend beside the run's QC), and every layout the changes
// asked for is done -- passes of the event loop until no widget of
// AWindow moves or resizes any more.
void Settle(QWidget* AWindow, TvMain* AMain = nullptr);
// Switches the program's language ("en_US", "ko_KR", "de_DE").
void SetLanguage(const QString& ACulture);
// Writes 26 runs of kit batch "K-LJ" into the history AConfig names: twenty
// quiet ones, then S1 drifting upwards.
void SeedDriftingBatch(const TStoreConfig& AConfig);

// A fresh program with its main window shown (no start-up dialogs), closed
// without a question at the end; the messages and file dialogs it leaves
// unanswered are dropped.
class TMainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QAction* Act(const char* AName) const;
  std::unique_ptr<TvMain> FMain;
};
