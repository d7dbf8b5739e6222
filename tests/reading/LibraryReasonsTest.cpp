// SPDX-License-Identifier: MIT
// The libraries' reasons, said in Russian.

#include "reading/formats/LibraryReasons.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <zip.h>

namespace {

// libzip 1.9 has codes 0 to 32 (ZIP_ER_CANCELLED); a later one may add more.
TEST(LibraryReasons, EveryLibzipCodeHasItsOwnRussianText)
{
    for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED; ++code) {
        SCOPED_TRACE(code);
        if (code == ZIP_ER_MEMORY) {
            EXPECT_THROW(reading::ZipReason(code), std::bad_alloc);
            continue;
        }
        const std::string reason = reading::ZipReason(code);
        EXPECT_EQ(reason.find("libzip (код"), std::string::npos) << reason;
    }
    EXPECT_EQ(reading::ZipReason(ZIP_ER_EXISTS), "в архиве два файла с одним именем");
    EXPECT_EQ(reading::ZipReason(999), "неизвестная ошибка libzip (код 999)");
}

} // namespace
