/*
 * Writes and reads the blank-separated tokens of a saved game. Every writer appends one blank.
 * readToken splits at the locale's blanks with a length bound, and readInt and readFloat build on
 * it. On damage they set failbit, so a caller's chain of && stops at the first bad field, and list
 * readers can tell a failed stream from a clean end-of-file.
 */
#include "galaxy/SaveTokens.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

static std::string replaced(std::string text, char from, char to)
{
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
    return text;
}

std::string removespaces(std::string const& text)
{
    return replaced(text, ' ', '_');
}

std::string addspaces(std::string const& text)
{
    return replaced(text, '_', ' ');
}

void writeToken(std::ostream& out, std::string const& token)
{
    out << token << ' ';
}

void writeToken(std::ostream& out, int value)
{
    out << value << ' ';
}

void writeToken(std::ostream& out, float value)
{
    out << value << ' ';
}

float asWritten(float value)
{
    // Default stream precision is six significant digits, the same as writeToken's: 759.99994f
    // prints as "760" and reads back as 760, which the map's x < 760 check rejects.
    std::ostringstream out;
    out << value;
    return std::strtof(out.str().c_str(), nullptr);
}

static bool fail(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

bool refuseLongList(std::istream& in, const char* reason, std::string* why)
{
    if (why != nullptr) {
        *why = reason;
    }
    return fail(in);
}

bool readToken(std::istream& in, std::string& token)
{
    token.clear();
    // Skips the blanks before the token; at the end of the stream it sets
    // the end-of-file and failed states.
    const std::istream::sentry start(in);
    if (!start) {
        // When the sentry fails at the end, the state is reset to eofbit alone so that callers
        // testing fail() see a clean end; a bad stream keeps its state.
        if (in.eof() && !in.bad()) {
            in.clear(std::ios::eofbit);
        }
        return false;
    }
    const std::ctype<char>& blanks = std::use_facet<std::ctype<char>>(in.getloc());
    std::streambuf* buffer = in.rdbuf();
    // The streambuf is read directly: sgetc peeks and snextc advances. The blank that ends a token
    // stays in the buffer for the next sentry to skip.
    for (int c = buffer->sgetc();; c = buffer->snextc()) {
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
            // A last token without a trailing blank still counts; the next read then finds the
            // end.
            in.setstate(std::ios::eofbit);
            return true;
        }
        const char byte = std::char_traits<char>::to_char_type(c);
        if (blanks.is(std::ctype_base::space, byte)) {
            return true;
        }
        // The game writes no NUL and no token this long: either is damage,
        // and the reading stops there, whatever follows.
        if (byte == '\0' || token.size() == MAX_SAVE_TOKEN) {
            return fail(in);
        }
        token.push_back(byte);
    }
}

bool parseInt(std::string const& token, int& value)
{
    errno = 0;
    char* end = nullptr;
    long number = std::strtol(token.c_str(), &end, 10);
    // The end test rejects trailing bytes such as "12x". A leading sign is accepted, and ERANGE or
    // a long wider than int rejects overflow.
    if (token.empty() || end != token.c_str() + token.size() || errno == ERANGE ||
        number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool readInt(std::istream& in, int& value)
{
    std::string token;
    if (!readToken(in, token) || !parseInt(token, value)) {
        return fail(in);
    }
    return true;
}

bool readFloat(std::istream& in, float& value)
{
    std::string token;
    if (!readToken(in, token)) {
        return fail(in);
    }
    char* end = nullptr;
    float number = std::strtof(token.c_str(), &end);
    // strtof also accepts forms such as "inf" and "nan" and turns overflow into infinity; isfinite
    // rejects all of them, and the end test rejects trailing bytes.
    if (token.empty() || end != token.c_str() + token.size() || !std::isfinite(number)) {
        return fail(in);
    }
    value = number;
    return true;
}
