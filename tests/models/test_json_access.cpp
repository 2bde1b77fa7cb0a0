/*
 * Checks the lenient JSON readers, which answer a wrong kind, a missing key or an index past the
 * end with an empty text or size zero instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/json_access.h"

namespace ombrivo::test {
namespace {

using Json = nlohmann::ordered_json;

const Json GEARS = Json::parse(R"([{"primary": "14", "secondary": 39}, "x", {"secondary": "41"}])");

// A non-text element keeps its place as an empty text, so positions in texts_of match those in the
// list. Index 4 is one past the end.
TEST(JsonAccess, ElementTextIsEmptyWhereThereIsNoText) {
    const Json list = Json::parse(R"(["Pirelli", 7, null, {"a": "b"}])");
    EXPECT_EQ(list_size(list), 4U);
    EXPECT_EQ(text_at(list, 0), "Pirelli");
    EXPECT_EQ(text_at(list, 1), "");
    EXPECT_EQ(text_at(list, 2), "");
    EXPECT_EQ(text_at(list, 3), "");
    EXPECT_EQ(text_at(list, 4), "");
    EXPECT_EQ(texts_of(list), (std::vector<std::string>{"Pirelli", "", "", ""}));
    for (const Json& not_a_list : {Json(nullptr), Json("Pirelli"), Json::object(), Json(3)}) {
        EXPECT_EQ(list_size(not_a_list), 0U);
        EXPECT_EQ(text_at(not_a_list, 0), "");
        EXPECT_TRUE(texts_of(not_a_list).empty());
    }
}

// The number 39 is not turned into text, entry 1 is no object, entry 2 lacks primary, and index 6
// is past the end; each gives an empty text.
TEST(JsonAccess, EntryTextIsEmptyWhereThereIsNoText) {
    EXPECT_EQ(text_at(GEARS, 0, "primary"), "14");
    EXPECT_EQ(text_at(GEARS, 0, "secondary"), "");
    EXPECT_EQ(text_at(GEARS, 1, "primary"), "");
    EXPECT_EQ(text_at(GEARS, 2, "primary"), "");
    EXPECT_EQ(text_at(GEARS, 2, "secondary"), "41");
    EXPECT_EQ(text_at(GEARS, 6, "primary"), "");
    EXPECT_EQ(text_under(Json::parse(R"({"brand": "X"})"), "brand"), "X");
    EXPECT_EQ(text_under(Json::array({"brand"}), "brand"), "");
    EXPECT_EQ(text_under(Json(nullptr), "brand"), "");
}

TEST(JsonAccess, TextListHoldsTheTextsInOrder) {
    EXPECT_EQ(text_list({"Pirelli", "", "Dunlop"}).dump(), R"(["Pirelli","","Dunlop"])");
    EXPECT_EQ(text_list({}).dump(), "[]");
}

}  // namespace
}  // namespace ombrivo::test
