// A calculated run as the result messages carry it (core/lis): the texts
// are the ones the result view and the exports show, so what the laboratory
// information system receives is what the operator saw.
#pragma once

#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/lis/hl7_delivery.h"
#include "core/lis/hl7_message.h"
#include "core/plate/plate.h"

#include <QDateTime>
#include <QString>

// The run of the plate AData as AStd and AMtrl calculated it at
// AAnalysisTime: the test's properties, the QC verdict, and every subject
// with a result, in plate order. A tube without a reading is "N/A", as its
// difference to Nil shows.
THl7Run Hl7RunOf(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                 const QDateTime& AAnalysisTime);

// The run's QC verdict as the messages and the message log carry it: "Valid",
// or why not. English whatever the program's language, because the run's
// digest (Hl7RunHash) includes it.
QString Hl7QcVerdict(const TStdCalc& AStd);

// How a run's messages are delivered, as the options or the command say.
enum class THl7Delivery { Folder, Mllp };

// Delivers the run's messages into the folder or over MLLP, logging them in
// ALogPath (its folder is made when missing). Blocks until done; safe on a
// worker thread.
THl7DeliveryReport DeliverHl7Run(const THl7Run& ARun, const THl7Settings& ASettings, THl7Delivery AHow,
                                 const QString& ALogPath, THl7SendMode AMode = THl7SendMode::All);
