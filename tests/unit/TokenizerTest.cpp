/*
 * Tests Tokenizer, which splits text at any of a set of delimiter characters and can keep a quoted
 * run as one token. It returns tokens one by one from `next`, then "" once exhausted, and counts
 * them in `count`.
 */
#include "foundation/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stops at the first empty token, so an empty quoted token would cut the list short;
// EmptyQuotesCountAsToken covers that case apart.
static std::vector<std::string> allTokens(Tokenizer& t)
{
    std::vector<std::string> out;
    for (std::string s = t.next(); !s.empty(); s = t.next()) {
        out.push_back(s);
    }
    return out;
}

TEST(Tokenizer, Cases)
{
    const std::string config = " \t\n\r=";
    struct Case
    {
        std::string text;
        std::string delimiters;
        bool quotes;
        std::vector<std::string> tokens;
    };
    // A quote opens only at a token's start ("ab\"c" stays whole). An unclosed quote runs to the
    // end, keeping its trailing space. A closing quote ends a token even without a delimiter, so
    // "\"ab\"cd" gives ab and cd.
    const Case cases[] = {
        {"set a = b", config, true, {"set", "a", "b"}},
        {"set a=b", config, true, {"set", "a", "b"}},
        {"set soundtrack \"my music.ogg\"", config, true, {"set", "soundtrack", "my music.ogg"}},
        {"set u \"http://h/x?a=1&b=2\"", config, true, {"set", "u", "http://h/x?a=1&b=2"}},
        {"one \"two three ", config, true, {"one", "two three "}},
        {"ab\"c d", config, true, {"ab\"c", "d"}},
        {"\"ab\"cd", config, true, {"ab", "cd"}},
        {"\"a b\"", " ", false, {"\"a", "b\""}},
        {"800,600,1024", ",", true, {"800", "600", "1024"}},
        {"", config, true, {}},
        {" \t\r\n= ", config, true, {}},
    };
    for (const Case& c : cases) {
        Tokenizer t(c.text, c.delimiters, c.quotes);
        EXPECT_EQ(allTokens(t), c.tokens) << "[" << c.text << "]";
        EXPECT_EQ(t.count, static_cast<int>(c.tokens.size())) << "[" << c.text << "]";
        EXPECT_EQ(t.next(), "");
    }
}

TEST(Tokenizer, EmptyQuotesCountAsToken)
{
    Tokenizer t("a \"\" b");
    EXPECT_EQ(t.next(), "a");
    EXPECT_EQ(t.next(), "");
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.next(), "b");
}

TEST(Tokenizer, DefaultDelimiters)
{
    // Tab, carriage return, line feed and space all separate tokens with the default delimiters.
    Tokenizer t("a\tb\r\nc d");
    EXPECT_EQ(allTokens(t), (std::vector<std::string>{"a", "b", "c", "d"}));
}
