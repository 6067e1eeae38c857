/*
 * Checks a cache that stores objects of different classes under string names and builds one only
 * when its name is absent. References it hands out must survive later insertions, and an entry
 * must be read as the class it was stored with. Copying a cache, by constructor or assignment,
 * brings over no entries.
 */
#include "engine/keyed_cache.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::KeyedCache;

TEST(KeyedCacheTest, BuildsOncePerKeyAndKeepsTheObjectInPlace) {
    KeyedCache cache;
    int calls = 0;
    // The result carries the call number, so a value shows which build made it.
    const auto make = [&calls] { return std::to_string(++calls); };
    std::string& first = cache.GetOrCreate<std::string>("a", make);
    std::string& again = cache.GetOrCreate<std::string>("a", make);
    const std::string& other = cache.GetOrCreate<std::string>("b", make);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(other, "2");
    for (int i = 0; i < 50; ++i) cache.GetOrCreate<int>("n" + std::to_string(i), [] { return 0; });
    EXPECT_EQ(&cache.GetOrCreate<std::string>("a", make), &first);  // growth moves nothing
    EXPECT_EQ(calls, 2);
}

TEST(KeyedCacheTest, SetReplacesEvenWithAnotherClassAndEraseForgets) {
    KeyedCache cache;
    cache.GetOrCreate<int>("k", [] { return 1; });
    cache.Set("k", std::string("set"));
    // Getting "set" and not "built" shows that the builder was not run for a name filled by Set.
    EXPECT_EQ(cache.GetOrCreate<std::string>("k", [] { return std::string("built"); }), "set");
    cache.Erase("k");
    // Erasing a name that is not there is allowed and does nothing.
    cache.Erase("absent");
    EXPECT_FALSE(cache.Contains("k"));
    EXPECT_EQ(cache.GetOrCreate<int>("k", [] { return 5; }), 5);
}

TEST(KeyedCacheTest, ACopyStartsEmpty) {
    KeyedCache cache;
    cache.GetOrCreate<int>("k", [] { return 1; });
    KeyedCache copy(cache);
    EXPECT_EQ(copy.Size(), 0u);
    KeyedCache assigned;
    assigned.GetOrCreate<int>("j", [] { return 2; });
    assigned = cache;
    // Assignment also discards the target's own entry "j", so the size is 0 and not 1.
    EXPECT_EQ(assigned.Size(), 0u);
    EXPECT_EQ(cache.GetOrCreate<int>("k", [] { return 9; }), 1);
}

TEST(KeyedCacheDeathTest, ReadingANameAsAnotherClassStops) {
    KeyedCache cache;
    cache.GetOrCreate<std::vector<int>>("table", [] { return std::vector<int>{1, 2}; });
    // Spelled-out class names differ between standard libraries, so the pattern leaves their
    // variable parts open.
    EXPECT_DEATH((void)cache.GetOrCreate<std::string>("table", [] { return std::string(); }),
                 "cache entry 'table' holds std::vector<int.*but was read as std::.*string");
}

}  // namespace
