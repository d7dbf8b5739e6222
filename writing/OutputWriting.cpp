// SPDX-License-Identifier: MIT
#include "writing/OutputWriting.h"

#include "writing/CardFileWriter.h"
#include "writing/Interruption.h"
#include "writing/OutputCheck.h"
#include "writing/OutputLock.h"
#include "writing/StagedFiles.h"

#include <optional>

namespace writing {

WriteOutcome WriteOutputs(const reading::CardList& cards, const std::vector<PlannedFile>& plan,
                          const OutputRequest& request)
{
    // Handlers are installed only when asked for. The guard lives through the lock wait, the check
    // and the commit, and ends when the function returns.
    std::optional<InterruptGuard> guard;
    if (request.stopOnSignals) {
        guard.emplace();
    }
    WriteOutcome outcome;
    try {
        // The lock is taken before the check, so another vuvmake run cannot change what was
        // checked before the commit. The waiting callback is forwarded only if one was given.
        const OutputLock lock(request.output, request.lockWait, [&] {
            if (request.waiting) {
                request.waiting();
            }
        });
        OutputCheck check =
            CheckOutputs(plan, request.output, request.listName, request.input, request.force);
        outcome.warnings = std::move(check.warnings);
        outcome.errors = std::move(check.errors);
        // Any refusal stops before anything is staged; the warnings and errors found go back with
        // its status.
        if (check.status != 0) {
            outcome.status = check.status;
            return outcome;
        }
        // Force also makes the commit set aside existing files and keep their mode and owner.
        StagedFiles files(request.force);
        for (const PlannedFile& file : plan) {
            files.Stage(file.path, CardFileText(cards, file.begin, file.end, file.listName));
        }
        // Removals join the same commit, so on failure they are put back along with the replaced
        // files.
        for (const std::string& path : check.removals) {
            files.Remove(path);
        }
        files.Commit();
        for (const PlannedFile& file : plan) {
            // Files are listed as written only after Commit returned, when the whole set is in
            // place.
            outcome.written.push_back(file.path);
        }
        outcome.removed = std::move(check.removals);
    } catch (const OutputError& error) {
        outcome.errors.emplace_back(error.message(), error.remedy());
        // An OutputError from the lock or the commit gives status 2.
        outcome.status = 2;
    } catch (const Interrupted& interruption) {
        outcome.signal = interruption.signal();
        outcome.undone = interruption.what();
        // 128 plus the signal number, the exit status a shell reports for a process ended by that
        // signal.
        outcome.status = 128 + interruption.signal();
    }
    return outcome;
}

} // namespace writing
