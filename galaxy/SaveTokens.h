#pragma once

#include <iosfwd>
#include <string>

// Token helpers of the saved-game file: one line of blank-separated tokens
// in which "_" stands for a blank inside a text.

// A copy of text with every " " made "_".
std::string removespaces(std::string const& text);
// A copy of text with every "_" made " ".
std::string addspaces(std::string const& text);

// Writes one token followed by one blank.
void writeToken(std::ostream& out, std::string const& token);
void writeToken(std::ostream& out, int value);
// Floats in the stream's default notation.
void writeToken(std::ostream& out, float value);
// The float that reading value back as written gives (six significant
// digits): 759.99994 is written as 760.
float asWritten(float value);

// Reads the next token. At the end of the stream it gives false and leaves
// only the end-of-file state, so that a list that ends with the file is
// not taken for damage; a token that holds a NUL fails the stream.
bool readToken(std::istream& in, std::string& token);
// A token that is a whole decimal int, every byte of it; false (value
// unchanged) otherwise.
bool parseInt(std::string const& token, int& value);
// Reads a token that must be a whole decimal int, or a finite float. A
// missing or malformed number fails the stream and gives false.
bool readInt(std::istream& in, int& value);
bool readFloat(std::istream& in, float& value);
