/*
 * Fetches an XML document of releases and news over https, or reads a zlib-compressed copy of it
 * from the user directory, and applies what it holds. run is a thread entry: it picks the copy or
 * a transfer by the cache file's age, and it falls back to the copy when the transfer fails.
 * transfer, the write callback and loadUpdateCache all fill data; process then parses it, notes
 * the newest release, applies the allowed settings of the running version's release and collects
 * news items. status, data and received are shared by these steps; the destructor waits for thread
 * and then deletes the news items.
 */
#include "online/OnlineUpdate.h"

#include <SDL_thread.h>
#include <curl/curl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/RegularFile.h"
#include "foundation/ReplaceFile.h"
#include "foundation/Singleton.h"
#include "foundation/Trace.h"
#include "foundation/XMLHelper.h"
#include "foundation/zStream.h"

static const char* const CACHE_FILE = "update.cache";
static const char* const USER_AGENT = "DRAV 1.0.0 Windows (Dec 30 2006 22:13:12)";
static const long TRANSFER_SECONDS = 30;
static const long MAX_REDIRECTS = 5;

// The settings a release may change: the game's display, sound, control
// and difficulty settings, each with its kind and range. Nothing that names
// a file, an address, the configuration itself or developer mode
// ("soundtrack", "masterURL", "ConfigFile", "developer").
namespace {
// How validSetting checks a value: Flag against FLAG_WORDS, Whole and Real as numbers within low
// and high, Level against the skill names, Sizes as a list of pairs.
enum SettingKind
{
    Flag,
    Whole,
    Real,
    Level,  // a difficulty name
    Sizes,  // "WxH,WxH,...", each side within the range
};

struct UpdateSetting
{
    const char* name;
    SettingKind kind;
    double low;
    double high;
};

// A setting's name must match an entry exactly for applyUpdateVars to accept it; low and high
// matter only for Whole, Real and Sizes.
const UpdateSetting UPDATE_SETTINGS[] = {
    {"fullscreen", Flag, 0, 0},
    {"allowAnyAspectRatio", Flag, 0, 0},
    {"showStarfield", Flag, 0, 0},
    {"showNebulas", Flag, 0, 0},
    {"showFPS", Flag, 0, 0},
    {"maxFPS", Whole, 0, 1000},
    {"audio", Flag, 0, 0},
    {"playMusic", Flag, 0, 0},
    {"playDefaultSoundtrack", Flag, 0, 0},
    {"musicVolume", Real, 0, 1},
    {"effectsVolume", Real, 0, 1},
    {"mouseSmooth", Real, 0, 0.9},
    {"mouseSensitivity", Real, 0.01, 1},
    {"autofireOn", Flag, 0, 0},
    {"allowVerticalMovement", Flag, 0, 0},
    {"minimizeCPU", Flag, 0, 0},
    {"width", Whole, 320, 8192},
    {"height", Whole, 240, 8192},
    {"resolutions", Sizes, 1, 8192},
    {"horsePower", Real, 0, 1000},
    {"skill", Level, 0, 0},
};

// Only these exact spellings pass as flags; "yes" or " true" are refused.
const char* const FLAG_WORDS[] = {"true",  "True",  "TRUE",  "on",  "On",  "ON",  "1",
                                  "false", "False", "FALSE", "off", "Off", "OFF", "0"};
}  // namespace

static bool isControl(unsigned char c)
{
    // The bytes below 0x20 and DEL.
    return c < 0x20 || c == 0x7f;
}

// A copy for the log without line breaks or other control characters, so
// that text from a document cannot forge log lines.
static std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isControl(static_cast<unsigned char>(c))) {
            out += c;
        }
    }
    return out;
}

// Digits only, at most 9 of them, read as a whole number within the range.
static bool validWhole(const std::string& text, double low, double high)
{
    // The nine-digit limit keeps strtol well inside long and inside the double compare; a sign, a
    // space or an empty text fails before parsing. "0800" passes as 800.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) {
            return isdigit(static_cast<unsigned char>(c));
        })) {
        return false;
    }
    const double number = static_cast<double>(strtol(text.c_str(), nullptr, 10));
    return number >= low && number <= high;
}

static bool validSizes(const std::string& value, double low, double high)
{
    size_t start = 0;
    while (true) {
        // find gives npos past the last comma, and min turns that into the end of the text, so the
        // last pair is handled like the others.
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string size = value.substr(start, comma - start);
        const size_t x = size.find('x');
        // Each pair needs an "x" with a valid whole number on both sides: "800x600,1024x768"
        // passes, while "800x600," fails on its empty last pair and "800x" fails on its empty
        // height.
        if (x == std::string::npos || !validWhole(size.substr(0, x), low, high) ||
            !validWhole(size.substr(x + 1), low, high)) {
            return false;
        }
        if (comma == value.size()) {
            return true;
        }
        start = comma + 1;
    }
}

static bool validSetting(const UpdateSetting& setting, const std::string& value)
{
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return isControl(static_cast<unsigned char>(c)); })) {
        return false;
    }
    if (setting.kind == Flag) {
        return std::find(std::begin(FLAG_WORDS), std::end(FLAG_WORDS), value) !=
               std::end(FLAG_WORDS);
    }
    if (setting.kind == Level) {
        for (int level = Skill::ROOKIE; level <= Skill::INSANE; level++) {
            if (value == Skill::skillName(level)) {
                return true;
            }
        }
        return false;
    }
    if (setting.kind == Sizes) {
        return validSizes(value, setting.low, setting.high);
    }
    // strtol and strtod would skip leading blanks themselves, so these are refused here.
    if (value.empty() || isspace(static_cast<unsigned char>(value[0]))) {
        return false;
    }
    const char* text = value.c_str();
    char* end = nullptr;
    double number;
    if (setting.kind == Whole) {
        if (value.size() > 9) {
            return false;
        }
        number = static_cast<double>(strtol(text, &end, 10));
    } else {
        number = strtod(text, &end);
    }
    // end must reach the terminator, so "12abc" fails; isfinite refuses "inf" and "nan", which
    // strtod would accept. For Real, "1e-1" passes as 0.1.
    return *end == '\0' && std::isfinite(number) && number >= setting.low && number <= setting.high;
}

// The text of element's first "Body" child, when its first child is text.
static const char* bodyText(const TiXmlElement* element)
{
    const TiXmlElement* body = element->FirstChildElement("Body");
    // A Body whose first child is an element or a comment gives null, and the caller then skips
    // the release notes or the whole news item.
    if (body == nullptr || body->FirstChild() == nullptr ||
        body->FirstChild()->ToText() == nullptr) {
        return nullptr;
    }
    return body->FirstChild()->Value();
}

// One "%d": blanks skipped, an optional sign, at least one digit; a value
// beyond the int range saturates.
static bool readNumber(const char*& p, long long& out)
{
    const char* q = p;
    while (isspace(static_cast<unsigned char>(*q))) {
        q++;
    }
    bool negative = *q == '-';
    if (*q == '+' || *q == '-') {
        q++;
    }
    if (!isdigit(static_cast<unsigned char>(*q))) {
        return false;
    }
    // The limit for a negative number is one larger, so "-2147483648" reads exactly, while
    // "99999999999" stops growing at INT_MAX.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; isdigit(static_cast<unsigned char>(*q)); q++) {
        value = std::min(limit, value * 10 + (*q - '0'));
    }
    // p moves only on success, so a failed read leaves the caller's position as it was.
    out = negative ? -value : value;
    p = q;
    return true;
}

static bool writeCache(const std::string& file, const std::string& text)
{
    // A torn cache would be damaged compressed data at its next reading, so
    // a regular cache is replaced only when the new one is whole; a link
    // stays a link and a device stays a device.
    ReplaceFile target(file, false);
    if (!target.ready()) {
        Trace::Log(LOG_WARNING) << "Unable to write update cache: " << target.error() << std::endl;
        return false;
    }
    std::ostringstream out(std::ios::out | std::ios::binary);
    {
        // The inner scope ends the compressing stream before out.str() is read, so its last
        // compressed bytes are already in out.
        zoStream z(out, zoStream::ZLibCompression);
        z.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (!target.write(out.str())) {
        Trace::Log(LOG_WARNING) << "Unable to write update cache: " << target.error() << std::endl;
        return false;
    }
    return true;
}

// gettimeofday reads the clock through wallClock, so another function assigned here changes the
// time that run compares against the cache's age.
OnlineUpdate::WallClock OnlineUpdate::wallClock = OnlineUpdate::systemWallClock;

OnlineUpdate::OnlineUpdate() : thread(nullptr), status(NotRun), upToDate(true), received(0) {}

OnlineUpdate::~OnlineUpdate()
{
    if (thread != nullptr) {
        Trace::Log(LOG_INFO) << "Waiting for online update thread to finish" << std::endl;
        int result = 0;
        // Blocks until run returns; result receives its return value, which is always 0.
        SDL_WaitThread(thread, &result);
        thread = nullptr;
        Trace::Log(LOG_INFO) << "Online update thread done status = " << result << std::endl;
    }
    for (NewsItem* item : news) {
        delete item;
    }
    news.clear();
}

void OnlineUpdate::init(const std::string& address)
{
    url = address;
    // A masterURL in the configuration may replace address, read into url by getString.
    Singleton<Config>::instance()->getString("masterURL", url);
}

void OnlineUpdate::getUpdate() {}

int OnlineUpdate::run(void* self)
{
    OnlineUpdate* update = static_cast<OnlineUpdate*>(self);
    const std::string cache = Singleton<Config>::instance()->userDirSlash + CACHE_FILE;
    struct stat st;
    struct timeval now;
    gettimeofday(&now, nullptr);
    // No cache file, or one older than CACHE_SECONDS, means a transfer; otherwise only the cache
    // is read.
    if (stat(cache.c_str(), &st) != 0 || now.tv_sec - st.st_mtime > CACHE_SECONDS) {
        update->transfer(cache);
        // A transfer that fails, either in curl or in process, still leaves a stale cache usable.
        if (update->status != Processed) {
            Trace::Log(LOG_WARNING) << "Failed to get online update - trying cache." << std::endl;
            update->loadUpdateCache(cache);
        }
    } else {
        update->loadUpdateCache(cache);
    }
    return 0;
}

void OnlineUpdate::transfer(const std::string& cache)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        status = Failed;
        return;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnlineUpdate::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // https only, also where a redirection leads, with the certificate and
    // the host name checked.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!testCAFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, testCAFile.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TRANSFER_SECONDS);
    // The transfer may run on a thread of its own: no alarm signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, USER_AGENT);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    Trace::Log(LOG_INFO) << "Checking for updates at " << printable(url) << std::endl;

    // Reset before each transfer, so the size limit and the text apply to this document alone.
    data.clear();
    received = 0;
    // The cache is written only after process accepted the text, so it only ever holds a document
    // that has parsed.
    if (curl_easy_perform(curl) == CURLE_OK && process()) {
        // A cache that cannot be written costs only the next transfer.
        writeCache(cache, data);
        status = Processed;
    } else {
        status = Failed;
    }
    curl_easy_cleanup(curl);
}

size_t OnlineUpdate::write(void* chunk, size_t size, size_t count, void* self)
{
    OnlineUpdate* update = static_cast<OnlineUpdate*>(self);
    const size_t n = size * count;
    // The limit is tested as a subtraction clamped at zero, so received + n can never wrap around:
    // with MAX_DOCUMENT 1000 and received 900, a chunk of 101 bytes is refused.
    if (n > MAX_DOCUMENT - std::min(MAX_DOCUMENT, update->received)) {
        Trace::Log(LOG_WARNING) << "Update document larger than " << MAX_DOCUMENT << " bytes"
                                << std::endl;
        // A count other than n makes curl_easy_perform stop with an error, and transfer then sets
        // Failed.
        return 0;  // ends the transfer
    }
    update->received += n;
    // The text ends at a zero byte within the chunk.
    const char* bytes = static_cast<const char*>(chunk);
    // received still counts the whole chunk, so bytes dropped after a zero byte count against the
    // limit too.
    update->data.append(bytes, strnlen(bytes, n));
    return n;
}

void OnlineUpdate::loadUpdateCache(const std::string& file)
{
    Trace::Log(LOG_INFO) << "Loading cached update" << std::endl;
    // What a failed transfer left must not mix with the cache's text.
    data.clear();
    // Only a regular file: a FIFO there would stall the reader.
    RegularFile cache(file);
    if (!cache.readable()) {
        // An unreadable cache returns without touching status, so the caller sees the value left
        // by the transfer, or NotRun.
        return;
    }
    {
        ziStream z(cache.stream());
        char chunk[8192];
        // Reading stops once data exceeds MAX_DOCUMENT, so at most one chunk past the limit is
        // read before the size check refuses it.
        while (data.size() <= MAX_DOCUMENT && z) {
            z.read(chunk, sizeof(chunk));
            data.append(chunk, static_cast<size_t>(z.gcount()));
        }
    }
    if (data.size() > MAX_DOCUMENT) {
        Trace::Log(LOG_WARNING) << "Update cache larger than " << MAX_DOCUMENT << " bytes"
                                << std::endl;
        data.clear();
        status = Failed;
        return;
    }
    // A cache that parses is applied like a fresh transfer, with its settings and news.
    status = process() ? Processed : Failed;
}

bool OnlineUpdate::process()
{
    TiXmlDocument doc;
    // TinyXML parses and deletes nested elements recursively.
    if (XMLHelper::nestingDepth(data) > XMLHelper::MAX_DEPTH) {
        Trace::Log(LOG_ERROR) << "Failed to parse xml content" << std::endl;
        Trace::Log(LOG_ERROR) << "--> XML: elements nested deeper than " << XMLHelper::MAX_DEPTH
                              << std::endl;
        return false;
    }
    doc.Parse(data.c_str());
    if (doc.Error()) {
        Trace::Log(LOG_ERROR) << "Failed to parse xml content" << std::endl;
        Trace::Log(LOG_ERROR) << "--> XML: " << doc.ErrorDesc() << std::endl;
        return false;
    }

    const int current = getVersionID(GAMEVERSION);
    for (const TiXmlElement* program = doc.FirstChildElement("Program"); program != nullptr;
         program = program->NextSiblingElement("Program")) {
        const char* name = program->Attribute("Name");
        if (name == nullptr || strcmp(name, GAMETITLE) != 0) {
            continue;
        }
        // max starts at 0, so a release whose version reads as 0 or less never becomes the latest.
        int max = 0;
        for (const TiXmlElement* release = program->FirstChildElement("Release");
             release != nullptr; release = release->NextSiblingElement("Release")) {
            const char* version = release->Attribute("Version");
            const char* date = release->Attribute("Date");
            if (version == nullptr || date == nullptr) {
                continue;
            }
            const int v = getVersionID(version);
            // Strictly newer: of equal versions the first one stands.
            if (v > max) {
                max = v;
                latestVersion = version;
                latestDate = date;
                if (const char* notes = bodyText(release)) {
                    latestText = notes;
                }
            }
            // Settings come from the running version's release, whether or not it is the newest;
            // with releases 1.2.0 and 1.3.0 and the running version 1.2.0, the 1.2.0 settings
            // apply and max 10300 marks it out of date.
            if (v == current) {
                applyUpdateVars(release->FirstChildElement("UpdateVar"));
            }
        }
        if (current < max) {
            upToDate = false;
            Trace::Log(LOG_INFO) << "A newer version is available" << std::endl;
            Trace::Log(LOG_INFO) << "Version " << printable(latestVersion) << " released on "
                                 << printable(latestDate) << std::endl;
        }
        break;  // only the first Program of this game counts
    }

    for (const TiXmlElement* element = doc.FirstChildElement("NewsItem"); element != nullptr;
         element = element->NextSiblingElement("NewsItem")) {
        const char* title = element->Attribute("Title");
        const char* date = element->Attribute("Date");
        const char* text = bodyText(element);
        if (title == nullptr || date == nullptr || text == nullptr) {
            continue;
        }
        NewsItem* item = new NewsItem();
        item->title = title;
        item->date = date;
        item->text = text;
        // Body exists here, since bodyText returned text. A colour such as "1,0.5,0" fills r, g
        // and b; sscanf fills only the fields it reads before the first mismatch.
        if (const char* color = element->FirstChildElement("Body")->Attribute("Color")) {
            sscanf(color, "%f,%f,%f", &item->r, &item->g, &item->b);
        }
        Trace::Log(LOG_INFO) << "News: " << printable(item->title) << " " << printable(item->date)
                             << std::endl;
        Trace::Log(LOG_INFO) << "  Text: " << printable(item->text) << std::endl;
        // news owns the item, and the destructor deletes it.
        news.push_back(item);
    }
    return true;
}

void OnlineUpdate::applyUpdateVars(const TiXmlElement* vars)
{
    if (vars == nullptr) {
        return;
    }
    Config* config = Singleton<Config>::instance();
    for (const TiXmlAttribute* a = vars->FirstAttribute(); a != nullptr; a = a->Next()) {
        const std::string name = a->Name();
        const std::string value = a->Value();
        const UpdateSetting* setting =
            std::find_if(std::begin(UPDATE_SETTINGS), std::end(UPDATE_SETTINGS),
                         [&name](const UpdateSetting& s) { return name == s.name; });
        // An unknown name or an unfit value is logged and skipped, and the remaining attributes
        // are still applied.
        if (setting == std::end(UPDATE_SETTINGS) || !validSetting(*setting, value)) {
            Trace::Log(LOG_WARNING) << "Update setting refused: " << printable(name) << std::endl;
            continue;
        }
        config->updateKeyword(name, value);
    }
}

int OnlineUpdate::getVersionID(const std::string& version)
{
    long long part[3] = {0, 0, 0};
    const char* p = version.c_str();
    for (int i = 0; i < 3; i++) {
        // Each part after the first needs a dot first, and any failure stops there with the
        // remaining parts left at 0: "1.2.3" gives 10203, "1.2" gives 10200 and "1.x" gives 10000.
        if ((i > 0 && *p++ != '.') || !readNumber(p, part[i])) {
            break;
        }
    }
    const long long id = part[0] * 10000 + part[1] * 100 + part[2];
    // Saturated parts can push the sum past int, so it is clamped to the int range.
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, id)));
}

int OnlineUpdate::gettimeofday(struct timeval* tv, struct timezone*)
{
    const long long ms = wallClock();
    tv->tv_sec = static_cast<time_t>(ms / 1000);
    // Milliseconds split into seconds and microseconds: 1500 gives 1 second and 500000
    // microseconds.
    tv->tv_usec = static_cast<suseconds_t>(ms % 1000 * 1000);
    return 0;
}

long long OnlineUpdate::systemWallClock()
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Real time in milliseconds since the epoch.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
