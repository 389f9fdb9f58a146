#pragma once

#include <string>

// Splits a text into tokens at delimiter characters. With quote handling
// on, a token that begins with a double quote runs to the next double quote
// (or to the end of the text), the quotes dropped.
class Tokenizer
{
public:
    explicit Tokenizer(const std::string& text, const std::string& delimiters = " \t\n\r",
                       bool quotes = true);

    // The next token, or "" when there is none.
    std::string next();

    std::string text;
    std::string delimiters;
    int pos;    // where the next search starts; -1 once the text is used up
    int count;  // tokens returned so far
    bool quotes;
};
