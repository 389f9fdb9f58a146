#pragma once

#include <string>

class TiXmlDocument;

class XMLHelper
{
public:
    // The parsed document of the resource name, or null (logged); the
    // caller owns the document.
    static TiXmlDocument* load(const std::string& name);
};
