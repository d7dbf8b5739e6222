// SPDX-License-Identifier: MIT
#include "RecordCardMaker.h"

#include "Headings.h"
#include "findings/Finding.h"
#include "reading/formats/RecordSource.h"

#include <utility>

namespace reading {
namespace {

// The place of the record a place is in: its fields and findings sort after it.
std::size_t recordStart(std::size_t place)
{
    return PlaceOffset(PlaceKey(place));
}

} // namespace

RecordCardMaker::RecordCardMaker(RecordSource& source, const MakeOptions& options)
    : CardRules(options), source_(source)
{}

// The fields are viewed as a text's are, and go through the same rules; a record the source
// gives with both sides takes them whatever --columns says.
MadeCards RecordCardMaker::Run()
{
    html_ = options_.html.value_or(source_.Html());
    chooseColumns();
    result_.read.html = html_;
    result_.read.columns = {first_, second_};
    const int first = first_;
    const int second = second_;
    PeerRecord peer;
    Record record;
    LeadingRows leading(options_.header, first, second, false);
    while (source_.Next(peer, problems_)) {
        record.offset = peer.offset;
        record.fields.clear();
        for (const PeerField& peerField : peer.fields) {
            Field& field = record.fields.emplace_back();
            field.raw = peerField.text;
            field.offset = peerField.offset;
        }
        first_ = source_.Sided() ? 1 : first;
        second_ = source_.Sided() ? 2 : second;
        if (source_.Sided() || !skipLeading(leading, record)) {
            addRecord(record);
        }
    }
    closeCounts();
    duplicates();
    return finish();
}

// A place from another program's file names the field, not a unit of it.
std::size_t RecordCardMaker::unitAt(const Field& field, std::size_t) const
{
    return field.offset;
}

std::size_t RecordCardMaker::cleanedAt(const Field& field, std::size_t index,
                                       std::vector<std::size_t>&) const
{
    return unitAt(field, index);
}

// A failed record stands where its record starts, as a card does, so that its findings find it;
// without the sides' columns its fields are joined by tabs.
void RecordCardMaker::placeFailed(FailedRecord& failed, const Record& record, std::size_t,
                                  bool sidesMissing) const
{
    if (sidesMissing) {
        for (const Field& field : record.fields) {
            failed.first += (failed.first.empty() ? u"" : u"\t") + field.Text();
        }
    }
    failed.recordPlace = recordStart(record.offset);
    failed.line = 0;
}

void RecordCardMaker::addRepeat(std::uint64_t origin, std::string message)
{
    const auto at = static_cast<RecordPlace>(origin);
    problems_.push_back({at, findings::Severity::Warning, std::move(message)});
}

std::string RecordCardMaker::earlier(std::uint64_t origin) const
{
    return '(' + source_.Place(static_cast<RecordPlace>(origin)) + ')';
}

MadeCards RecordCardMaker::finish()
{
    sortProblems(); // the repeats' findings came after the others
    if (options_.keepFailed) {
        result_.cardPlaces.reserve(origins_.size());
        for (const CardOrigin& origin : origins_) {
            result_.cardPlaces.push_back(recordStart(origin[0]));
        }
        result_.findingPlaces.reserve(problems_.size());
        for (const findings::Diagnostic& d : problems_) {
            result_.findingPlaces.push_back(d.offset);
        }
    }
    result_.findings.reserve(problems_.size());
    for (findings::Diagnostic& d : problems_) {
        result_.findings.push_back(
            {0, 0, d.severity, std::move(d.message), source_.Place(d.offset), std::move(d.remedy)});
    }
    return std::move(result_);
}

} // namespace reading
