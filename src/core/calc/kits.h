// The kits a lab runs: each a definition of its tubes, in the order a
// subject's wells hold them, with their roles, and the cut-offs its results
// are interpreted by. Every kit the program knows is defined here, in one
// list, so that reading definitions a lab adds from a file changes only
// where the list comes from.
#pragma once

#include "core/calc/subjects.h"

#include <QList>
#include <QString>

#include <optional>

// What a tube is for.
enum class TTubeRole { Nil, Antigen, Mitogen };

struct TKitTube {
  TTubeRole Role = TTubeRole::Nil;
  QString Label;  // as the results name it: "Nil", "TB Ag", "TB1", "Mitogen"
};

// The published cut-offs, in IU/mL and percent of Nil.
struct TKitCutOffs {
  double NilMax = 8.0;            // a Nil above it is INDETERMINATE
  double AntigenMin = 0.35;       // an antigen tube's difference to Nil that counts
  double AntigenShareMin = 25.0;  // and that share of Nil, in percent
  double MitogenMin = 0.5;        // the Mitogen's difference that proves a response
};

// Where the kit's default layout puts things on a plate of 12 columns and 8
// rows: the standard series in columns StdFirstCol.. (one series per
// column, S1 to S4 in rows A to D), and the subjects in the remaining wells,
// each taking its tubes in turn, in Walk order: down each column
// (mdVeritical), or along each row within bands of as many columns as the
// kit has tubes (mdHorizontal).
struct TKitLayout {
  int StdFirstCol = 5;  // 0-based
  int StdCols = 2;
  TMaterialDirection Walk = mdVeritical;
};

struct TKitDefinition {
  QString Name;  // stable: what the test file, the command and the LIS settings use
  QList<TKitTube> Tubes;
  TKitCutOffs CutOffs;
  TKitLayout Layout;
  TCriteriaMaterial Kind = cmNone;  // the kind of section its subjects are

  int TubeCount() const { return static_cast<int>(Tubes.size()); }
  int IndexOf(TTubeRole ARole, int AOccurrence = 0) const;
  int AntigenCount() const;
};

// Every kit, in the order the window offers them: two tubes, three tubes,
// four tubes (two antigen tubes).
const QList<TKitDefinition>& KitDefinitions();
// The kit of that name, or of that many tubes ("2", "3", "4"); none when
// nothing matches.
std::optional<TKitDefinition> FindKit(const QString& ANameOrTubes);
// The kit whose subjects are sections of that kind; ELogical for a kind
// that is not a subject.
const TKitDefinition& KitOf(TCriteriaMaterial AMaterial);
// The letter the plate grid gives a subject's tube at APosition: N (Nil),
// A, B, ... (the antigen tubes in turn), M (Mitogen).
QChar KitTubeLetter(const TKitDefinition& AKit, int APosition);
// "Nil, TB Ag, Mitogen": the tubes as an operator reads them.
QString KitTubesText(const TKitDefinition& AKit);
// The differences a kit's results show, in order: each antigen tube, then
// the Mitogen. Their positions in the kit's tube order.
QList<int> KitDifferencePositions(const TKitDefinition& AKit);

// A subject's interpretation by AKit's rules, ATubes in the kit's order.
// With Nil within its limit, POSITIVE when any antigen tube's difference to
// Nil reaches AntigenMin and AntigenShareMin of Nil; otherwise NEGATIVE when
// the Mitogen's difference reaches MitogenMin (or the kit has no Mitogen),
// INDETERMINATE when it does not. A Nil above NilMax is INDETERMINATE. A tube
// without a reading is INDETERMINATE for its role: Nil always, an antigen
// tube unless another one is POSITIVE, the Mitogen unless an antigen tube
// is POSITIVE.
TQualitativeResult InterpretSubject(const TKitDefinition& AKit, const QList<TQualitativeValue>& ATubes);
