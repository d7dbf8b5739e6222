// SPDX-License-Identifier: MIT
#include "OutputWriting.h"

#include "CardFileWriter.h"
#include "Interruption.h"
#include "OutputCheck.h"
#include "OutputLock.h"
#include "StagedFiles.h"
#include "findings/TerminalText.h"

#include <csignal>
#include <cstring>

namespace writing {
namespace {

std::string signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return std::to_string(signal);
    }
}

} // namespace

int WriteOutputs(const reading::CardList& cards, const std::vector<PlannedFile>& plan,
                 const OutputRequest& request, std::ostream& err)
{
    const InterruptGuard guard;
    try {
        const OutputLock lock(request.output, request.lockWait, [&] {
            err << "vuvmake: жду: «" << findings::EscapeForTerminal(request.output)
                << "» сейчас пишет другой запуск vuvmake\n";
        });
        const OutputCheck check =
            CheckOutputs(plan, request.output, request.listName, request.input, request.force);
        for (const std::string& warning : check.warnings) {
            err << "vuvmake: предупреждение: " << warning << "\n";
        }
        for (const std::string& error : check.errors) {
            err << "vuvmake: ошибка: " << error << "\n";
        }
        if (check.status != 0) {
            return check.status;
        }
        StagedFiles files(request.force);
        for (const PlannedFile& file : plan) {
            files.Stage(file.path, CardFileText(cards, file.begin, file.end, file.listName));
        }
        for (const std::string& path : check.removals) {
            files.Remove(path);
        }
        files.Commit();
        if (!check.removals.empty()) {
            err << "vuvmake: убраны прежние части, которые новому списку не нужны: "
                << check.removals.size() << "\n";
        }
        return 0;
    } catch (const OutputError& error) {
        err << "vuvmake: ошибка: " << error.what() << "\n";
        return 2;
    } catch (const Interrupted& interruption) {
        err << "vuvmake: прервано сигналом " << signalName(interruption.signal()) << "; "
            << (*interruption.what() != '\0' ? interruption.what() : "ничего не записано") << "\n";
        return 128 + interruption.signal();
    }
}

} // namespace writing
