/*
 * Saves a window's position, size and fullscreen flag to a file in a scratch folder, reads them
 * back, and then feeds the reader damaged texts that must give no place.
 */
#include "app/frontend/window_place.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(WindowPlaceFile, AWrittenPlaceReadsBackAndADamagedFileReadsAsNone) {
    const Testing::TempDir dir;
    const Frontend::WindowPlaceFile file(dir.Root());
    EXPECT_FALSE(file.Read()) << "no file yet";
    const Frontend::WindowPlace written{{-20, 35}, {700, 800}, true};
    // A false result from Write is the success case, the reverse of Read, whose result is true
    // when a place was found.
    ASSERT_FALSE(file.Write(written));
    const auto read = file.Read();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->position, written.position);
    EXPECT_EQ(read->size, written.size);
    EXPECT_TRUE(read->fullscreen);

    // Both ends of the size range are tried: a width of 99 and a height of 16385 are refused
    // although 640 by 720 passes.
    const std::pair<const char*, bool> cases[] = {
        {R"({"x":1,"y":2,"width":640,"height":720})", true},  // no fullscreen: windowed
        {R"({"x":1,"y":2,"width":99,"height":720})", false},
        {R"({"x":1,"y":2,"width":640,"height":16385})", false},
        {R"({"x":1,"width":640,"height":720})", false},
        {R"({"x":1.5,"y":2,"width":640,"height":720})", false},
        {R"({"x":"1","y":2,"width":640,"height":720})", false},
        {R"([1,2,640,720])", false},
        {"{\"x\":1,", false},
    };
    for (const auto& [text, isPlace] : cases) {
        dir.Write(std::string(Frontend::WindowPlaceFile::kFileName), text);
        const auto place = file.Read();
        EXPECT_EQ(place.has_value(), isPlace) << text;
        if (place) {
            EXPECT_FALSE(place->fullscreen) << text;
        }
    }
}

}  // namespace
