// Ordered JSON objects of every size, and the nesting bound of the parser.
#include "platform/json.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/KeyedList.h"

using Engine::Json;
namespace JsonUtil = Engine::JsonUtil;

namespace {

std::string Key(int i) { return "k" + std::to_string(i); }

// Sizes on both sides of the point where an object starts keeping an index.
class JsonObjectSize : public ::testing::TestWithParam<int> {};

// Descending insertion makes the expected order the reverse of a sorted one. For n = 5 the members
// are k4, k3, k2, k1, k0; erasing k0 and k3 leaves k4, k2, k1.
TEST_P(JsonObjectSize, KeepsInsertionOrderAndFindsEveryMemberThroughAddsErasesAndCopies) {
    const int n = GetParam();
    Json j = Json::object();
    for (int i = n - 1; i >= 0; --i) j[Key(i)] = i;  // inserted in descending order
    ASSERT_EQ(j.size(), static_cast<size_t>(n));
    int expected = n - 1;
    for (const auto& [key, value] : j.items()) {
        EXPECT_EQ(key, Key(expected));
        // The decrement belongs here, after the key check, so key and value are compared with the
        // same number; the macro evaluates it once.
        EXPECT_EQ(value.get<int>(), expected--);
    }
    j[Key(0)] = -1;  // an existing key keeps its place
    EXPECT_EQ(j.size(), static_cast<size_t>(n));
    // k0 went in last, so back() checks its new value and its unchanged place together.
    EXPECT_EQ(j.back().get<int>(), -1);

    // Erasing shifts the later members; each is still found at its new place.
    for (int i = 0; i < n; i += 3) EXPECT_EQ(j.erase(Key(i)), 1u);
    for (int i = 0; i < n; ++i) EXPECT_EQ(j.contains(Key(i)), i % 3 != 0) << i;
    for (int i = 1; i < n; i += 3) EXPECT_EQ(j.at(Key(i)).get<int>(), i);
    EXPECT_FALSE(j.contains("absent"));

    const Json copy = j;
    Json moved = std::move(j);
    // Adding to the moved object must not show up in the copy, which was taken before the move; j
    // itself is not read again.
    moved["added"] = 1;
    for (int i = 1; i < n; i += 3) {
        EXPECT_EQ(copy.find(Key(i))->get<int>(), i);
        EXPECT_EQ(moved.find(Key(i))->get<int>(), i);
    }
    EXPECT_FALSE(copy.contains("added"));
    // With n = 1 the only member, k0, has been erased, and an empty object has no first key to
    // compare.
    if (!copy.empty()) {
        EXPECT_EQ(moved.items().begin().key(), copy.items().begin().key());
    }
    EXPECT_EQ(Json::parse(copy.dump()), copy);
}
// These sizes drive both TEST_P bodies of this suite, including the one further down.
INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectSize, ::testing::Values(1, 5, 15, 16, 17, 40, 1000));

// Members whose values own memory (nested objects, arrays, long texts) under keys both short and
// too long to be kept inline, so that growing an object moves every kind of member.
std::string MemberText(int i) {
    // Even i get the long key and odd i the short one, so cases 0 and 2 below pair with long keys,
    // 1 and 3 with short ones. The number in the key keeps it unique. Values are written without
    // spaces because the dump is compared byte for byte.
    const std::string key = i % 2 ? Key(i) : "a key long enough to need its own storage " + Key(i);
    std::string value;
    switch (i % 4) {
        case 0: value = R"({"t":"i","v":)" + std::to_string(i) + "}"; break;
        case 1:
            value = R"({"t":"s","v":")" + std::string(40, 'x') + R"(","n":{"deep":[1,2,)" + std::to_string(i) + "]}}";
            break;
        case 2: value = "[" + std::to_string(i) + R"(,"two",{}])"; break;
        default: value = R"("a text long enough to need its own storage")"; break;
    }
    return "\"" + key + "\":" + value;
}

// The same members reach an object by two routes, parsed in one text and assigned one at a time
// from single-member objects, and both must dump to the original text.
TEST_P(JsonObjectSize, TextReadAndBuiltMemberByMemberIsWrittenBackByteForByte) {
    const int n = GetParam();
    std::string text = "{";
    Json built = Json::object();
    for (int i = 0; i < n; ++i) {
        const std::string member = MemberText(i);
        text += (i ? "," : "") + member;
        auto one = JsonUtil::Parse("{" + member + "}");
        ASSERT_TRUE(one);
        built[one->begin().key()] = *one->begin();
    }
    text += "}";
    auto parsed = JsonUtil::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(JsonUtil::Dump(*parsed), text);
    EXPECT_EQ(JsonUtil::Dump(built), text);
}

TEST(JsonParse, ADuplicateKeyKeepsItsFirstPlaceAndTheLastValue) {
    std::string text = "{";
    // Each member leaves a trailing comma, which the repeated "k3" then follows. The text holds
    // 101 members but only 100 distinct keys, and the repeat changes the value from the number 3
    // to a text.
    for (int i = 0; i < 100; ++i) text += "\"" + Key(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":\"again\"}";
    auto j = JsonUtil::Parse(text);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->size(), 100u);
    EXPECT_EQ((*j)["k3"], "again");
    EXPECT_EQ(std::next(j->items().begin(), 3).key(), "k3");
}

TEST(KeyedList, SetByKeyReplacesInPlaceAndAppendsNewKeysInOrder) {
    std::vector<std::pair<std::string, int>> list = {{"a", 1}, {"b", 2}};
    // "c" is appended by the first pair and then matched by the last, so a key repeated within one
    // update replaces the entry that the same call added: c ends as 30, ahead of d.
    Engine::SetByKey(list, {{"c", 3}, {"a", 10}, {"d", 4}, {"c", 30}});
    const std::vector<std::pair<std::string, int>> expected = {{"a", 10}, {"b", 2}, {"c", 30}, {"d", 4}};
    EXPECT_EQ(list, expected);
}

struct DepthCase {
    std::string text;
    bool accepted;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DepthCase. Only the first 40 characters are printed, as some texts run to 100,000.
void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.text.substr(0, 40) << " (" << c.text.size() << " chars)";
}
// Nested(2, '[', ']') gives "[[1]]": depth counts the brackets, not the inner value.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
    return std::string(depth, open) + inner + std::string(depth, close);
}
class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

// The reason is checked as well as the refusal, so a text turned down for a plain syntax error
// would fail here.
TEST_P(JsonDepth, NestingPastTheBoundIsRefusedWithAReason) {
    std::string error;
    auto j = JsonUtil::Parse(GetParam().text, &error);
    EXPECT_EQ(j.has_value(), GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_NE(error.find("nested deeper than"), std::string::npos);
    }
}
// The bound is inclusive: kMaxDepth levels pass and one more is refused. In the row with an
// escaped quote, a scan that took \" for the end of the string would count the 1000 braces after
// it as nesting.
INSTANTIATE_TEST_SUITE_P(Texts, JsonDepth,
                         ::testing::Values(DepthCase{Nested(JsonUtil::kMaxDepth, '[', ']'), true},
                                           DepthCase{Nested(JsonUtil::kMaxDepth + 1, '[', ']'), false},
                                           DepthCase{Nested(100000, '[', ']'), false},
                                           DepthCase{"{\"v\":" + Nested(100000, '[', ']') + "}", false},
                                           // Brackets inside strings are text, not nesting.
                                           DepthCase{"[\"" + std::string(100000, '[') + "\"]", true},
                                           DepthCase{"[\"\\\"" + std::string(1000, '{') + "\"]", true},
                                           // An unclosed deep text is refused before it is parsed.
                                           DepthCase{std::string(100000, '{'), false}));

}  // namespace
