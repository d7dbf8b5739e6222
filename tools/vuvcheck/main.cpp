// SPDX-License-Identifier: MIT
// vuvcheck: tells the author of a card file what the trainer will read from it, where and why
// reading stops, and what looks unintended; --tsv exports the cards for other programs.

#include "Command.h"
#include "findings/TerminalText.h"

#include <exception>
#include <new>

int main(int argc, char** argv)
{
    vuvcheck::Output out(stdout);
    vuvcheck::Output errors(stderr);
    // No exception ends the program unexplained: each is a message and trouble.
    try {
        return vuvcheck::RunVuvcheck({argv + 1, argv + argc}, out, errors);
    } catch (const std::bad_alloc&) {
        errors.Write("vuvcheck: ошибка: недостаточно памяти\n");
    } catch (const std::exception& error) {
        errors.Write("vuvcheck: ошибка: " + findings::EscapeForTerminal(error.what()) + "\n");
    }
    return 2;
}
