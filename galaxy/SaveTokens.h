#pragma once

#include <cstddef>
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

// The longest token a saved game holds. The game's longest are its event
// texts (under a hundred bytes, a planet's name among them), then the
// description (at most 51 typed characters), the goods' and planets' names
// and the numbers (a float at most 13 bytes, an int 11); ten times the
// longest leaves room for any text the game may come to write.
const size_t MAX_SAVE_TOKEN = 1024;

// Reads the next token. At the end of the stream it gives false and leaves
// only the end-of-file state, so that a list that ends with the file is
// not taken for damage. A NUL, or a token longer than MAX_SAVE_TOKEN,
// fails the stream as soon as it is seen; the token is then partly read.
bool readToken(std::istream& in, std::string& token);
// Ends the read of a list at the entry past the most the game writes: the
// stream fails, and why (when given) becomes reason. Gives false.
bool refuseLongList(std::istream& in, const char* reason, std::string* why);
// A token that is a whole decimal int, every byte of it; false (value
// unchanged) otherwise.
bool parseInt(std::string const& token, int& value);
// Reads a token that must be a whole decimal int, or a finite float. A
// missing or malformed number fails the stream and gives false.
bool readInt(std::istream& in, int& value);
bool readFloat(std::istream& in, float& value);
