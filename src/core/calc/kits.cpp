/*
 * Holds the kit definitions and the rules that turn a subject's tube readings into a result.
 * Lookups go by name, tube count or kind, and the other functions work from the definition they
 * are given. Tubes are found by role through IndexOf, so positions follow from the order in the
 * list and a new kit needs no fixed indexes elsewhere here.
 */
#include "core/calc/kits.h"

#include "core/base/errors.h"

#include <algorithm>
#include <limits>

// The role is compared first, so AOccurrence counts down only on matching tubes. In the 4-tube
// kit, antigen occurrence 1 passes over position 1 and returns 2; a role that runs out gives -1.
int TKitDefinition::IndexOf(TTubeRole ARole, int AOccurrence) const {
  for (int i = 0; i < TubeCount(); ++i)
    if (Tubes[i].Role == ARole && AOccurrence-- == 0) return i;
  return -1;
}

int TKitDefinition::AntigenCount() const {
  return static_cast<int>(std::count_if(Tubes.begin(), Tubes.end(),
                                        [](const TKitTube& t) { return t.Role == TTubeRole::Antigen; }));
}

const QList<TKitDefinition>& KitDefinitions() {
  // Built once and kept until the program ends, which is why KitOf can return a reference into it.
  static const QList<TKitDefinition> LKits = {
      {QStringLiteral("2-tube"),
       {{TTubeRole::Nil, QStringLiteral("Nil")}, {TTubeRole::Antigen, QStringLiteral("TB Ag")}},
       {},
       {5, 2, mdVeritical},
       cmNil_Antigen},
      {QStringLiteral("3-tube"),
       {{TTubeRole::Nil, QStringLiteral("Nil")},
        {TTubeRole::Antigen, QStringLiteral("TB Ag")},
        {TTubeRole::Mitogen, QStringLiteral("Mitogen")}},
       {},
       {3, 3, mdHorizontal},
       cmNil_Antigen_Mitogen},
      {QStringLiteral("4-tube"),
       {{TTubeRole::Nil, QStringLiteral("Nil")},
        {TTubeRole::Antigen, QStringLiteral("TB1")},
        {TTubeRole::Antigen, QStringLiteral("TB2")},
        {TTubeRole::Mitogen, QStringLiteral("Mitogen")}},
       {},
       {5, 2, mdVeritical},
       cmNil_TB1_TB2_Mitogen},
  };
  return LKits;
}

std::optional<TKitDefinition> FindKit(const QString& ANameOrTubes) {
  const QString LWanted = ANameOrTubes.trimmed();
  for (const TKitDefinition& LKit : KitDefinitions())
    if (LKit.Name.compare(LWanted, Qt::CaseInsensitive) == 0 || QString::number(LKit.TubeCount()) == LWanted)
      return LKit;
  return std::nullopt;
}

const TKitDefinition& KitOf(TCriteriaMaterial AMaterial) {
  for (const TKitDefinition& LKit : KitDefinitions())
    if (LKit.Kind == AMaterial) return LKit;
  throw ELogical(QStringLiteral("%1 is not a kit").arg(CriteriaMaterialName(AMaterial)));
}

// Position 2 of the 4-tube kit has one antigen tube before it and so gets 'B'. QList::value gives
// a default tube for a position out of range, which reads as 'N'.
QChar KitTubeLetter(const TKitDefinition& AKit, int APosition) {
  switch (AKit.Tubes.value(APosition).Role) {
    case TTubeRole::Nil: return QLatin1Char('N');
    case TTubeRole::Mitogen: return QLatin1Char('M');
    case TTubeRole::Antigen: break;
  }
  int LAntigen = 0;
  for (int i = 0; i < APosition; ++i) LAntigen += AKit.Tubes[i].Role == TTubeRole::Antigen;
  return QLatin1Char(static_cast<char>('A' + LAntigen));
}

QString KitTubesText(const TKitDefinition& AKit) {
  QStringList LLabels;
  for (const TKitTube& LTube : AKit.Tubes) LLabels << LTube.Label;
  return LLabels.join(QStringLiteral(", "));
}

QList<int> KitDifferencePositions(const TKitDefinition& AKit) {
  QList<int> LPositions;
  for (int k = 0; k < AKit.AntigenCount(); ++k) LPositions << AKit.IndexOf(TTubeRole::Antigen, k);
  if (const int LMitogen = AKit.IndexOf(TTubeRole::Mitogen); LMitogen >= 0) LPositions << LMitogen;
  return LPositions;
}

TQualitativeResult InterpretSubject(const TKitDefinition& AKit, const QList<TQualitativeValue>& ATubes) {
  if (ATubes.size() != AKit.TubeCount())
    throw ELogical(QStringLiteral("%1 tubes for a kit of %2").arg(ATubes.size()).arg(AKit.TubeCount()));
  const TKitCutOffs& LCut = AKit.CutOffs;
  const TQualitativeValue& LNil = ATubes[AKit.IndexOf(TTubeRole::Nil)];
  // A missing reading never turns into a negative or a positive.
  if (!LNil.HasReading()) return qrIndeterminate;
  // Ends before the antigen tubes are looked at, so a high Nil can never give a POSITIVE.
  if (IumlGreater(LNil.FIuml, LCut.NilMax)) return qrIndeterminate;
  // An unread antigen tube is only remembered, because a later one may still prove POSITIVE.
  bool LUnread = false;
  for (int k = 0; k < AKit.AntigenCount(); ++k) {
    const TQualitativeValue& LTube = ATubes[AKit.IndexOf(TTubeRole::Antigen, k)];
    if (!LTube.HasReading()) {
      LUnread = true;
      continue;
    }
    const double LDiff = TSamplesCalculator::Delta(LTube, LNil);
    // Both limits must be met by the same tube. With Nil at 2.0, a difference of 0.4 passes 0.35
    // but is only 20 percent of Nil; 0.6 is 30 percent and counts.
    if (IumlLess(LDiff, LCut.AntigenMin)) continue;
    // Share of Nil: (antigen - Nil) / Nil in percent; against a Nil of 0
    // IU/mL any response is at least its share.
    const double LShare =
        LNil.FIuml > 0 ? LDiff / LNil.FIuml * 100.0 : std::numeric_limits<double>::infinity();
    if (!IumlLess(LShare, LCut.AntigenShareMin)) return qrPositive;
  }
  // Must precede the Mitogen step, or a good control would turn an unread antigen tube into
  // NEGATIVE.
  if (LUnread) return qrIndeterminate;
  const int LMitogen = AKit.IndexOf(TTubeRole::Mitogen);
  if (LMitogen < 0) return qrNegative;
  // The Mitogen is the positive control: it only decides between NEGATIVE
  // and INDETERMINATE, so an unreadable Mitogen never hides a POSITIVE.
  const TQualitativeValue& LControl = ATubes[LMitogen];
  if (!LControl.HasReading()) return qrIndeterminate;
  return IumlLess(TSamplesCalculator::Delta(LControl, LNil), LCut.MitogenMin) ? qrIndeterminate : qrNegative;
}
