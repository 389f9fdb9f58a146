/*
 * Tests Value, which holds one datum in text, int, float and bool forms at once, plus a `kind`: 1
 * string, 2 int, 3 float, 4 bool. Strings are parsed into the other forms, and numbers are
 * formatted as text.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

TEST(Value, ConstructorsFillAllForms)
{
    struct Case
    {
        Value v;
        int kind;
        const char* text;
        int i;
        float f;
        bool b;
    };
    // From a string, i and f are parsed, "0.800000" giving i 0 and f 0.8, and b is true only for
    // the true words. Int 800 and float 0.8 give b true while -3 and -1.5 give false. -1.5 gives i
    // -1, and floats are written with six decimals.
    const Case cases[] = {
        {Value(std::string("42")), 1, "42", 42, 42.0f, false},
        {Value("0.800000"), 1, "0.800000", 0, 0.8f, false},
        {Value("yes"), 1, "yes", 0, 0.0f, false},
        {Value("ON"), 1, "ON", 0, 0.0f, true},
        {Value(std::string("")), 1, "", 0, 0.0f, false},
        {Value(800), 2, "800", 800, 800.0f, true},
        {Value(-3), 2, "-3", -3, -3.0f, false},
        {Value(0.8f), 3, "0.800000", 0, 0.8f, true},
        {Value(-1.5f), 3, "-1.500000", -1, -1.5f, false},
        {Value(true), 4, "1", 1, 1.0f, true},
        {Value(false), 4, "0", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.kind, c.kind);
        EXPECT_EQ(c.v.text, c.text);
        EXPECT_EQ(c.v.i, c.i);
        EXPECT_FLOAT_EQ(c.v.f, c.f);
        EXPECT_EQ(c.v.b, c.b);
    }
}

TEST(Value, OnlySevenWordsAreTrue)
{
    // Matching is exact: only these casings count, with no trimming, so "true " and " 1" are
    // false.
    for (const char* word : {"true", "True", "TRUE", "on", "On", "ON", "1"}) {
        EXPECT_TRUE(Value::stringToBool(word)) << word;
    }
    for (const char* word : {"yes", "tRue", "oN", "2", "01", "true ", " 1", "", "false"}) {
        EXPECT_FALSE(Value::stringToBool(word)) << word;
    }
}

TEST(Value, WrittenBoolReadsBack)
{
    // A bool is written as "1", which parses back as true in all three forms.
    Value written(true);
    Value read(written.text);
    EXPECT_TRUE(read.b);
    EXPECT_EQ(read.i, 1);
    EXPECT_FLOAT_EQ(read.f, 1.0f);
}

TEST(Value, DumpByKind)
{
    EXPECT_EQ(Value("a b").dump(), "string [a b]");
    EXPECT_EQ(Value(7).dump(), "int [7]");
    EXPECT_EQ(Value(0.5f).dump(), "float [0.500000]");
    EXPECT_EQ(Value(true).dump(), "bool [1]");
    Value odd(1);
    // An unknown kind dumps as "".
    odd.kind = 9;
    EXPECT_EQ(odd.dump(), "");
}

TEST(Value, HugeFloatFormatsWhole)
{
    // Huge floats are written as whole digits plus six decimals, not in exponent form.
    Value v(3.4e38f);
    EXPECT_EQ(v.text.substr(0, 3), "339");
    EXPECT_EQ(v.text.substr(v.text.size() - 7), ".000000");
}
