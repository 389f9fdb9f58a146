#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

class XMLHelper
{
public:
    // TinyXML parses and deletes nested elements recursively: a document
    // nested deeper than this is refused before it reaches the parser.
    static const size_t MAX_DEPTH = 256;

    // The parsed document of the resource name, or null (logged); the
    // caller owns the document.
    static TiXmlDocument* load(const std::string& name);

    // The deepest element nesting TinyXML would reach in the text, found
    // without recursion; never less than the parser's own.
    static size_t nestingDepth(const std::string& text);
};
