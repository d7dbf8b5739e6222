// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace reading {

// The libraries' own reasons are English; vuvmake says them in Russian. Each takes the
// library's error code and names what a person can act on, with the code for anything rarer.
// A library out of memory throws std::bad_alloc instead, which the programs report as memory
// running out anywhere (vuvmake: status 2), not as a fault of the file; SQLite's word for a
// damaged file's impossible sizes is taken for what it is.
std::string XmlReason(int expatError);
std::string ZipReason(int zipError);
std::string SqliteReason(int sqliteResult);
std::string ZstdReason(std::size_t zstdResult);

} // namespace reading
