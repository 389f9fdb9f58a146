#include "foundation/XMLHelper.h"

#include <tinyxml.h>

#include <algorithm>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"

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
        int want = std::min<int>(static_cast<int>(sizeof(chunk)), size - static_cast<int>(text.size()));
        in->read(chunk, want);
        text.append(chunk, static_cast<size_t>(in->gcount()));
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
