// A report's model made fit to share: every person presumed living, and
// every record its source restricts, shown as "Living" with the surname
// alone.
//
// Under --private every output of the batch (the text report, each
// document) reads a copy of the source's model in which each such person
// keeps the RIN, the cross-reference, the sex, the surname
// and every link, and loses the given names (the first becomes "Living"),
// the title, the four events' dates and places; a marriage with such a
// partner loses its date and place too. The walks, the index and the
// writers then show such a person as "Living SURNAME" and sort them as
// "SURNAME, Living" with no rule of their own, and the structure of the
// report (who is listed where, with which code) is the structure of the
// full report.
#ifndef ORVANT_BATCH_PRIVATE_MODEL_H_
#define ORVANT_BATCH_PRIVATE_MODEL_H_

#include <cstdint>
#include <vector>

#include "family/family_model.h"
#include "platform/clock.h"
#include "report/driver/produce_report.h"

namespace batch {

/// How far back a birth or christening year makes a person presumed dead.
inline constexpr int kLivingSpanYears = 110;

/// For each RIN from 0 to the model's count, whether that person is shown
/// as living on `today`: a record the source restricts (RESN CONFIDENTIAL
/// or PRIVACY) always; else one presumed living: no death or burial is
/// known (an event without a date, or a date without a year, counts as
/// known), and either a birth or christening year lies within
/// kLivingSpanYears of today's year (a year after today's included), or
/// neither year is known while no parent, spouse or child has a birth or
/// christening year further back than that span.
std::vector<bool> PresumedLiving(const family::FamilyModel& model,
                                 const platform::CalendarDate& today);

/// `model` with each person `living` marks shown as described above.
family::FamilyModel PrivateModel(const family::FamilyModel& model,
                                 const std::vector<bool>& living);

/// The reports' model under --private: each model `model` gives, made
/// private for `today`. A model held for the whole run (a GEDCOM file) is
/// made private once and kept for every report of the run.
report::ReportModel PrivateReportModel(const report::ReportModel& model,
                                       const platform::CalendarDate& today);

}  // namespace batch

#endif  // ORVANT_BATCH_PRIVATE_MODEL_H_
