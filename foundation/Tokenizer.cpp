/*
 * Returns the tokens of text one per call, skipping runs of delimiters and counting each token
 * returned. With quotes on, a token that opens with a double quote runs to the next one, the
 * quotes dropped.
 */
#include "foundation/Tokenizer.h"

Tokenizer::Tokenizer(const std::string& text_, const std::string& delimiters_, bool quotes_)
    : text(text_), delimiters(delimiters_), pos(0), count(0), quotes(quotes_)
{
}

std::string Tokenizer::next()
{
    if (pos < 0) {
        return "";
    }
    size_t start = text.find_first_not_of(delimiters, static_cast<size_t>(pos));
    if (start == std::string::npos) {
        return "";
    }
    std::string token;
    if (quotes && text[start] == '"') {
        // For the text a "b c" d the calls give a, b c, d, then "". An unclosed quote takes the
        // rest of the text and moves pos to its end.
        size_t close = text.find('"', start + 1);
        if (close == std::string::npos) {
            token = text.substr(start + 1);
            pos = static_cast<int>(text.size());
        } else {
            token = text.substr(start + 1, close - start - 1);
            pos = static_cast<int>(close + 1);
        }
    } else {
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string::npos) {
            token = text.substr(start);
            pos = -1;
        } else {
            token = text.substr(start, end - start);
            pos = static_cast<int>(end);
        }
    }
    count++;
    return token;
}
