#pragma once

// The version-and-news document of the update service: fetched over https,
// kept zlib-compressed in "update.cache" for a week, and parsed for the
// releases of this game, the settings its release should use and the news.
//
// Singleton<OnlineUpdate>: created by the entry function after the
// configuration has been read (init records the address), deleted by it
// after the game object and before the configuration. Nothing in the game
// starts the transfer: run() is the body of a transfer that a caller may
// start, on a thread of its own or not.

#include <cstddef>
#include <list>
#include <string>

class TiXmlElement;
struct SDL_Thread;
struct timeval;
struct timezone;

// The built-in address of the update service; "masterURL" replaces it.
inline constexpr const char* ONLINE_UPDATE_URL = "https://update.drav.invalid/update.php";

class OnlineUpdate
{
public:
    struct NewsItem
    {
        std::string title;
        std::string date;
        std::string text;
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
    };

    enum Status
    {
        NotRun = 0,
        Failed = 2,
        Processed = 3,
    };

    // A document (as received or as read back from the cache) is never
    // longer than this.
    static constexpr size_t MAX_DOCUMENT = 256 * 1024;
    // A cache younger than this many seconds is used without a transfer.
    static constexpr long CACHE_SECONDS = 604799;

    OnlineUpdate();
    ~OnlineUpdate();
    OnlineUpdate(const OnlineUpdate&) = delete;
    OnlineUpdate& operator=(const OnlineUpdate&) = delete;

    // Records the address; "masterURL", when set, replaces it. Starts nothing.
    void init(const std::string& address);
    // The place where a start of the transfer would go; does nothing.
    void getUpdate();

    // The transfer (self is the OnlineUpdate): a young cache is read
    // instead; a failed transfer or document falls back to the cache.
    // Returns 0.
    static int run(void* self);
    // libcurl's write function: appends the chunk to `data`; a document
    // beyond MAX_DOCUMENT ends the transfer.
    static size_t write(void* chunk, size_t size, size_t count, void* self);

    // Replaces `data` with the cache's text and processes it. Only a
    // regular file is read (a FIFO or a device there is no cache); without
    // one nothing else happens.
    void loadUpdateCache(const std::string& file);
    // Parses `data`: this game's releases, settings and the news.
    bool process();

    // major * 10000 + minor * 100 + patch of "major.minor.patch"; parts that
    // do not read stay 0, and the result saturates at the int range.
    static int getVersionID(const std::string& version);

    // Wall-clock seconds and microseconds, in whole milliseconds; the
    // timezone is not filled. Returns 0.
    static int gettimeofday(struct timeval* tv, struct timezone* tz);
    // Milliseconds since the epoch; tests replace it.
    typedef long long (*WallClock)();
    static WallClock wallClock;
    static long long systemWallClock();

    std::string url;
    struct SDL_Thread* thread;  // null: no thread is created
    std::string data;
    int status;
    bool upToDate;
    std::string latestVersion;
    std::string latestDate;
    std::string latestText;
    std::list<NewsItem*> news;  // owned

    // A certificate file to trust instead of the system's. Set only by
    // tests (their server's own certificate); nothing reads it from the
    // configuration.
    std::string testCAFile;

private:
    // One transfer into `data`; processed and cached when it succeeds.
    void transfer(const std::string& cache);
    // Stores the allowed settings among the attributes.
    void applyUpdateVars(const TiXmlElement* vars);

    size_t received;  // bytes of the running transfer
};
