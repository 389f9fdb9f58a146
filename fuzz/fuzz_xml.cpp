// XML loading as the menu description and the level packs get it: the
// input is a loose file "fz.xml" read through XMLHelper::load. Beside it,
// the nesting scan is checked against the parser: whenever a text is let
// through, the tree TinyXML built (whole or cut short by an error) is never
// deeper than the scan said.
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FuzzFile.h"
#include "foundation/XMLHelper.h"
#include "shell/ProcessState.h"

// The deepest element of the tree, walked without recursion.
static size_t treeDepth(const TiXmlNode* root)
{
    size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, size_t>> todo{{root, 0}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            size_t d = depth + (child->ToElement() != nullptr ? 1 : 0);
            deepest = std::max(deepest, d);
            todo.push_back({child, d});
        }
    }
    return deepest;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static bool ready = false;
    if (!ready) {
        fuzzSetUp("xml");
        ready = true;
    }
    fuzzWriteFile("fz.xml", data, size);
    delete XMLHelper::load("fz.xml");

    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();  // the parser stops at the first NUL, as load does
    size_t scanned = XMLHelper::nestingDepth(text);
    if (scanned <= XMLHelper::MAX_DEPTH) {
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        if (treeDepth(&doc) > scanned) {
            abort();
        }
    }
    ProcessState::reset();
    return 0;
}
