// A worklist: the laboratory's list of who is on the plate.
//
// A CSV or tab-separated text (a file or pasted) with a header row naming
// its columns, in any order and any case:
//   id         the subject's identifier (required)
//   subject    the subject's number on the plate, 1..n  } one of the two
//   well       the subject's first well, like A1        }
//   name       the person's name (optional)
//   order      the laboratory system's own order or accession number (optional)
//   collected  when the blood was collected, ISO 8601 (optional)
// Other columns are passed over, so a laboratory system's export can be used
// as it is. Fields may be quoted ("Park, J."), with "" for a quote.
//
// A list is taken whole or not at all: every problem (an unknown subject or
// well, an ID twice, a bad collection time, a control character) is named
// with its line, and nothing on the plate changes.
#pragma once

#include "core/plate/plate.h"

#include <QList>
#include <QString>

struct TWorklistAssignment {
  TMatPoint Well;   // the subject's first well
  int Subject = 0;  // 1..n, in the plate's subject order
  QString ID;
  TSubjectInfo Info;
};

// The text of a worklist file in any usual encoding (UTF-8, UTF-16,
// Windows-1252); EFileError when the bytes are no text.
QString WorklistText(const QByteArray& AData);

// The assignments of AText to the subjects of AData. Raises EFileError with
// every problem found (one per line, the first ten) when the list cannot be
// taken. Subjects the list does not name keep their IDs.
QList<TWorklistAssignment> ReadWorklist(const QString& AText, const TRawdataContainer& AData);

// Gives the subjects their IDs and what the list tells of them. The list is
// checked first (ReadWorklist), so this changes all of them or none.
void ApplyWorklist(TRawdataContainer& AData, const QList<TWorklistAssignment>& AAssignments);
