/*
 * Each constructor records its kind and derives the other three forms from its argument with the
 * static conversions defined below; dump prints only the form that kind names.
 */
#include "foundation/Value.h"

#include <cstdio>
#include <cstdlib>

// Text that is no number gives 0 for i and f; "2.5" gives i 2 and f 2.5, and b false, since only
// the listed true words count.
Value::Value(const std::string& s)
    : kind(KindString),
      text(s),
      i(atoi(s.c_str())),
      f(static_cast<float>(atof(s.c_str()))),
      b(stringToBool(s))
{
}

// A null pointer is read as the empty string.
Value::Value(const char* s) : Value(std::string(s ? s : "")) {}

// Only positive numbers make b true: -3 gives false.
Value::Value(int v) : kind(KindInt), text(intToString(v)), i(v), f(static_cast<float>(v)), b(v > 0)
{
}

Value::Value(float v)
    : kind(KindFloat), text(floatToString(v)), i(static_cast<int>(v)), f(v), b(v > 0)
{
}

Value::Value(bool v) : kind(KindBool), text(boolToString(v)), i(v ? 1 : 0), f(v ? 1.0f : 0.0f), b(v)
{
}

bool Value::stringToBool(const std::string& s)
{
    static const char* const trueWords[] = {"true", "True", "TRUE", "on", "On", "ON", "1"};
    for (const char* word : trueWords) {
        if (s == word) {
            return true;
        }
    }
    return false;
}

std::string Value::intToString(int v)
{
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", v);
    return buf;
}

std::string Value::floatToString(float v)
{
    // A float printed with "%f" can take about 50 characters.
    char buf[64];
    // Always six decimals: 1.5 becomes "1.500000".
    snprintf(buf, sizeof(buf), "%f", static_cast<double>(v));
    return buf;
}

std::string Value::boolToString(bool v)
{
    return v ? "1" : "0";
}

std::string Value::dump() const
{
    switch (kind) {
    case KindString:
        return "string [" + text + "]";
    case KindInt:
        return "int [" + intToString(i) + "]";
    case KindFloat:
        return "float [" + floatToString(f) + "]";
    case KindBool:
        return std::string("bool [") + (b ? "1" : "0") + "]";
    default:
        return "";
    }
}
