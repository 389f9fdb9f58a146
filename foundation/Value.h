#pragma once

#include <string>

// One configuration value, kept in all four forms at once so that every
// reader can ask for the form it needs. `kind` records the form it was
// made from.
class Value
{
public:
    enum Kind
    {
        KindString = 1,
        KindInt = 2,
        KindFloat = 3,
        KindBool = 4,
    };

    explicit Value(const std::string& s);
    // Keeps a string literal from silently becoming a bool.
    explicit Value(const char* s);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v) : Value(static_cast<float>(v)) {}
    explicit Value(bool v);

    // True for exactly "true", "True", "TRUE", "on", "On", "ON" and "1".
    static bool stringToBool(const std::string& s);
    static std::string intToString(int v);      // "%d"
    static std::string floatToString(float v);  // "%f"
    static std::string boolToString(bool v);    // "0" or "1"

    // "string [..]", "int [..]", "float [..]" or "bool [..]" by kind.
    std::string dump() const;

    int kind;
    std::string text;
    int i;
    float f;
    bool b;
};
