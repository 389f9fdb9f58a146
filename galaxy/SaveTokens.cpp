#include "galaxy/SaveTokens.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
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
    std::ostringstream out;
    out << value;
    return std::strtof(out.str().c_str(), nullptr);
}

static bool fail(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

bool readToken(std::istream& in, std::string& token)
{
    token.clear();
    if (in >> token) {
        // The game writes no NUL: one in a token is damage, not text.
        if (token.find('\0') != std::string::npos) {
            return fail(in);
        }
        return true;
    }
    if (in.eof() && !in.bad() && token.empty()) {
        in.clear(std::ios::eofbit);
    }
    return false;
}

bool parseInt(std::string const& token, int& value)
{
    errno = 0;
    char* end = nullptr;
    long number = std::strtol(token.c_str(), &end, 10);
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
    if (token.empty() || end != token.c_str() + token.size() || !std::isfinite(number)) {
        return fail(in);
    }
    value = number;
    return true;
}
