// Message boxes and file dialogs behind one door, so that whole-window tests
// can answer them: a queued answer or file name is used instead of showing
// the dialog, and every message shown is recorded.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QListWidget;
class QWidget;

// A message with a list under it, such as the files a report was saved to:
// the list scrolls where it is long, and the box is as large as its texts
// ask within the screen it opens on.
class TListMessageBox : public QDialog {
 public:
  TListMessageBox(QWidget* AParent, const QString& AText, const QStringList& AItems);
  QListWidget* List() const { return FList; }

 private:
  QListWidget* FList;
};

namespace TMessages {

void Error(QWidget* AParent, const QString& AText);
void Information(QWidget* AParent, const QString& AText);
// Information with a list of items (recorded in tests as the text and the
// items, a line each).
void InformationList(QWidget* AParent, const QString& AText, const QStringList& AItems);
// Yes/No question with a warning icon; ADefaultYes picks the default button.
bool Question(QWidget* AParent, const QString& AText, bool ADefaultYes = false);

// Save / Don't Save / Cancel, asked before unsaved work would be replaced.
enum class TSaveAnswer { Save, Discard, Cancel };
TSaveAnswer AskSave(QWidget* AParent, const QString& AText);

// A reason the user gives (an amendment's, an override's): AText asks for
// it; the answer is the reason, or empty when cancelled. AChoices offers
// the usual reasons for a change to choose from (see TvReason).
QString AskReason(QWidget* AParent, const QString& AText, bool AChoices = false);

// Runs a command; an error it raises is shown in the error box and the
// program goes on. Returns false when the command raised.
bool Guarded(QWidget* AParent, const std::function<void()>& ACommand);

// Test hooks.
struct TShown {
  QMessageBox::Icon Icon;
  QString Text;
};
void SetTestMode(bool AEnabled);           // record instead of showing
bool TestMode();
void QueueAnswer(bool AYes);               // the next Question's answer
void QueueSaveAnswer(TSaveAnswer AAnswer);  // the next AskSave's answer (default: Cancel)
void QueueReason(const QString& AReason);   // the next AskReason's answer (default: cancelled)
// The answer of a reason asked with the usual reasons to choose from when
// none is queued (default: cancelled); such questions are kept apart from
// the messages shown.
void SetStandingReason(const QString& AReason);
QStringList TakeReasonsAsked();
// The next signature's account and password: checked as typed ones are.
// Without one the signing is cancelled.
void QueueSignature(const QString& AAccount, const QString& APassword);
struct TQueuedSignature {
  QString Account;
  QString Password;
};
std::optional<TQueuedSignature> NextQueuedSignature();
QList<TShown> TakeShown();                 // messages shown since the last call

}  // namespace TMessages

namespace TFileDialogs {

struct TRequest {
  QString Caption;
  QString Directory;   // start folder
  QString Filter;      // "description|pattern|description|pattern"
  QString DefaultExt;  // with its dot: ".zvd"
  QString FileName;    // preselected name; empty to start without one
};

// The chosen full file name, or empty when cancelled.
QString GetOpenFileName(QWidget* AParent, const TRequest& ARequest);
QString GetSaveFileName(QWidget* AParent, const TRequest& ARequest);
// An existing folder (ARequest's Filter and DefaultExt are not used).
QString GetFolderName(QWidget* AParent, const TRequest& ARequest);

// A "description|pattern" list as Qt name filters.
QStringList NameFilters(const QString& AFilter);

// Test hooks: the next dialog returns this name (empty = cancel) without
// showing; the requests seen are recorded.
void SetTestMode(bool AEnabled);
void QueueFileName(const QString& AFileName);
QList<TRequest> TakeRequests();

}  // namespace TFileDialogs
