#include "foundation/XMLHelper.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"

// The scan below follows TinyXML's own reading of markup: what it skips
// (comments, CDATA, declarations, unknown tags, quoted attribute values)
// is skipped here the same way, so a "</" or "/>" hidden in one of them
// never lowers the count. Where the parser would stop with an error the
// count may run high, which only refuses a document that fails anyway.

static bool isBlank(char c)
{
    return isspace(static_cast<unsigned char>(c)) != 0;
}

// As TinyXML has it: a letter, '_', or any byte from 127 up (taken as a
// letter of some encoding).
static bool startsName(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 127 || isalpha(u) || c == '_';
}

static bool startsWith(const std::string& text, size_t at, const char* head)
{
    return text.compare(at, strlen(head), head) == 0;
}

static bool startsWithNoCase(const std::string& text, size_t at, const char* head)
{
    size_t n = strlen(head);
    if (text.size() - std::min(at, text.size()) < n) {
        return false;
    }
    for (size_t k = 0; k < n; ++k) {
        if (tolower(static_cast<unsigned char>(text[at + k])) != head[k]) {
            return false;
        }
    }
    return true;
}

// Past the end of what starts at i: the position after `end`, or npos.
static size_t skipPast(const std::string& text, size_t i, const char* end)
{
    size_t at = text.find(end, i);
    return at == std::string::npos ? at : at + strlen(end);
}

// Past one attribute "name = value" starting at i (value quoted or bare).
static size_t skipAttribute(const std::string& text, size_t i)
{
    const size_t n = text.size();
    while (i < n && !isBlank(text[i]) && text[i] != '=' && text[i] != '/' && text[i] != '>') {
        ++i;
    }
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i >= n || text[i] != '=') {
        return i;
    }
    ++i;
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i < n && (text[i] == '"' || text[i] == '\'')) {
        size_t close = text.find(text[i], i + 1);
        return close == std::string::npos ? close : close + 1;
    }
    while (i < n && !isBlank(text[i]) && text[i] != '/' && text[i] != '>') {
        ++i;
    }
    return i;
}

size_t XMLHelper::nestingDepth(const std::string& text)
{
    const size_t n = text.size();
    size_t depth = 0;
    size_t deepest = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (startsWithNoCase(text, i, "<?xml")) {
            // version, encoding and standalone may quote a '>'
            i += 5;
            while (i < n && text[i] != '>') {
                if (isBlank(text[i])) {
                    ++i;
                } else if (startsWithNoCase(text, i, "version") ||
                           startsWithNoCase(text, i, "encoding") ||
                           startsWithNoCase(text, i, "standalone")) {
                    i = skipAttribute(text, i);
                } else {
                    while (i < n && text[i] != '>' && !isBlank(text[i])) {
                        ++i;
                    }
                }
            }
        } else if (startsWith(text, i, "<!--")) {
            i = skipPast(text, i + 4, "-->");
        } else if (startsWith(text, i, "<![CDATA[")) {
            i = skipPast(text, i + 9, "]]>");
        } else if (startsWith(text, i, "</")) {
            if (depth > 0) {
                --depth;
            }
            i = skipPast(text, i + 2, ">");
        } else if (i + 1 < n && startsName(text[i + 1])) {
            // a start tag: the element is one level below its parent,
            // whether it is empty, open or cut short; then its attributes
            // and "/>" or ">"
            deepest = std::max(deepest, depth + 1);
            i += 1;
            while (i < n && !isBlank(text[i]) && text[i] != '/' && text[i] != '>') {
                ++i;
            }
            while (i < n) {
                if (isBlank(text[i])) {
                    ++i;
                } else if (text[i] == '/') {
                    ++i;
                    break;
                } else if (text[i] == '>') {
                    ++i;
                    ++depth;
                    break;
                } else {
                    i = skipAttribute(text, i);
                }
            }
        } else {
            // "<!DOCTYPE", "<?pi" and the like: up to the first '>'
            i = skipPast(text, i + 1, ">");
        }
        if (i == std::string::npos || i >= n) {
            break;
        }
    }
    return deepest;
}

TiXmlDocument* XMLHelper::load(const std::string& name)
{
    ResourceManager* rm = Singleton<ResourceManager>::instance();
    int size = rm->getResourceSize(name);
    if (!rm->selectResource(name)) {
        Trace::Log(LOG_ERROR) << "Unable to open: [" << name << "]" << std::endl;
        return nullptr;
    }
    ziStream* in = rm->getInputStream();

    // Read up to size bytes as they arrive rather than trusting the size
    // for one allocation: a damaged pack may claim any size.
    std::string text;
    char chunk[8192];
    while (static_cast<int>(text.size()) < size && *in) {
        int want =
            std::min<int>(static_cast<int>(sizeof(chunk)), size - static_cast<int>(text.size()));
        in->read(chunk, want);
        text.append(chunk, static_cast<size_t>(in->gcount()));
    }

    if (nestingDepth(text) > MAX_DEPTH) {
        Trace::Log(LOG_ERROR) << "Failed to parse xml file: [" << name << "]" << std::endl;
        Trace::Log(LOG_ERROR) << "--> XML: elements nested deeper than " << MAX_DEPTH << std::endl;
        return nullptr;
    }

    TiXmlDocument* doc = new TiXmlDocument();
    doc->Parse(text.c_str());
    if (doc->Error()) {
        Trace::Log(LOG_ERROR) << "Failed to parse xml file: [" << name << "]" << std::endl;
        Trace::Log(LOG_ERROR) << "--> XML: " << doc->ErrorDesc() << std::endl;
        delete doc;
        return nullptr;
    }
    return doc;
}
