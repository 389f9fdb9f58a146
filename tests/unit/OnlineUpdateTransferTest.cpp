// The transfer against a local update service on the loopback address
// (tests/support/update_server.py): https with its own self-signed
// certificate, handed to the transfer through the test-only option.
#include "online/OnlineUpdate.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/zStream.h"
#include "shell/ProcessState.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"

namespace {

// After processing, this gives `latestVersion` "1.1.0", `latestText` "notes" and a single news
// item, as `AFetchedDocumentIsProcessedAndCached` checks. A fetched cache must decompress to
// exactly these bytes.
const char* const DOCUMENT =
    "<Program Name=\"DRAV\"><Release Version=\"1.1.0\" Date=\"later\"><Body>notes</Body>"
    "</Release></Program>\n"
    "<NewsItem Title=\"served\" Date=\"d\"><Body>from the service</Body></NewsItem>\n";

// The server process, started here and ended by closing its input.
class UpdateService
{
public:
    // The document is written into the server's directory, and its path is passed to the script
    // along with the directory. If the pipes cannot be made, or no ports line arrives, `tlsPort`
    // stays 0, and each test stops on that.
    UpdateService(const TempDir& dir) : dir_(dir)
    {
        dir.write("document.xml", DOCUMENT);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return;
        }
        const std::string script = sourceDir() + "/tests/support/update_server.py";
        pid_ = fork();
        if (pid_ == 0) {
            // In the child, standard input becomes the read end of `in`. Closing the child's copy
            // of `in[1]` matters: otherwise the server would keep its own input open and never see
            // it end when the destructor closes `input_`.
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), dir.path().c_str(),
                  dir.file("document.xml").c_str(), static_cast<char*>(nullptr));
            // `_exit` is used so that a failed exec does not run the copied test process's atexit
            // handlers or stream flushes.
            _exit(127);
        }
        close(in[0]);
        // Closing the parent's write end of `out` lets the read loop below see end of file if the
        // server exits without printing, so it does not wait for the full timeout.
        close(out[1]);
        input_ = in[1];
        // The ports, on one line, once the servers listen.
        std::string line;
        struct pollfd p = {out[0], POLLIN, 0};
        char c;
        // Bytes are read one at a time, each waiting at most 20000 ms. The loop stops at the first
        // newline, on a timeout, on an error or at end of file.
        while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) == 1 &&
               read(out[0], &c, 1) == 1) {
            line += c;
        }
        close(out[0]);
        // The line gives the TLS port first, then the plain port. If the line is empty or
        // malformed, the ports stay 0.
        sscanf(line.c_str(), "%d %d", &tlsPort, &plainPort);
    }

    ~UpdateService()
    {
        if (input_ >= 0) {
            close(input_);
        }
        if (pid_ <= 0) {
            return;
        }
        // After the server's input is closed, it gets 100 checks 50 ms apart, about five seconds
        // in all, to exit. After that it is killed and reaped with a blocking wait.
        for (int i = 0; i < 100; i++) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return;
            }
            usleep(50000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    std::string tls(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(tlsPort) + path;
    }
    std::string requests() const { return dir_.read("requests.txt"); }
    std::string certificate() const { return dir_.file("cert.pem"); }

    int tlsPort = 0;
    int plainPort = 0;

private:
    // This is a reference, so the directory must outlive the service. In the fixture, `serverDir`
    // is declared before `service`, so it is built first and destroyed last.
    const TempDir& dir_;
    pid_t pid_ = -1;
    int input_ = -1;
};

std::string readCache(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    ziStream z(in);
    std::string text;
    char chunk[4096];
    // A short final read fails the stream but still sets `gcount`, so the tail is appended too.
    // For example, 5000 bytes arrive as 4096, then 904.
    while (z.read(chunk, sizeof(chunk)) || z.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(z.gcount()));
    }
    return text;
}

}  // namespace

class OnlineUpdateTransferTest : public ::testing::Test
{
protected:
    OnlineUpdateTransferTest() : work(true), service(serverDir) {}
    ~OnlineUpdateTransferTest() override
    {
        // Restores the system clock in case a test replaced it, and resets process state between
        // tests.
        OnlineUpdate::wallClock = OnlineUpdate::systemWallClock;
        ProcessState::reset();
    }

    // Loopback transfers never go through a proxy of the environment.
    ScopedEnv noProxy{"no_proxy", "127.0.0.1,localhost"};
    TempDir work;  // the working directory, where the cache is written
    TempDir serverDir;
    UpdateService service;
};

TEST_F(OnlineUpdateTransferTest, HttpsOnlyWithCheckedCertificateAndLimits)
{
    ASSERT_NE(service.tlsPort, 0) << "the update service did not start";
    const std::string plain = "http://127.0.0.1:" + std::to_string(service.plainPort);
    // `big` is exactly the size limit and must be fetched; `tooBig` is one byte over and must
    // fail.
    const std::string big = std::to_string(OnlineUpdate::MAX_DOCUMENT);
    const std::string tooBig = std::to_string(OnlineUpdate::MAX_DOCUMENT + 1);
    struct Case
    {
        std::string url;
        bool trusted;  // the service's certificate is handed over
        bool fetched;
        const char* note;
    } cases[] = {
        {service.tls("/update.php"), true, true, "the document"},
        {service.tls("/hop/5"), true, true, "five redirections"},
        {service.tls("/hop/6"), true, false, "six redirections"},
        {service.tls("/to-plain"), true, false, "redirected to plain http"},
        {plain + "/update.php", true, false, "plain http"},
        {service.tls("/update.php"), false, false, "untrusted certificate"},
        {"https://localhost:" + std::to_string(service.tlsPort) + "/update.php", true, false,
         "certificate for another host name"},
        {service.tls("/bytes/" + big), true, true, "a document of the largest size"},
        {service.tls("/bytes/" + tooBig), true, false, "a document one byte too large"},
    };
    for (const Case& c : cases) {
        // Each case starts with no cache. A failing case must not find one from an earlier case,
        // or its status and news would come from it.
        std::remove("update.cache");
        OnlineUpdate update;
        update.url = c.url;
        if (c.trusted) {
            update.testCAFile = service.certificate();
        }
        LogCapture log;
        // `run` returns 0 whether or not the transfer worked; the outcome is in `status`.
        EXPECT_EQ(OnlineUpdate::run(&update), 0);
        EXPECT_TRUE(log.contains("INFO: Checking for updates at " + c.url + "\n")) << c.note;
        if (c.fetched) {
            EXPECT_EQ(update.status, OnlineUpdate::Processed) << c.note << "\n" << log.text();
            EXPECT_FALSE(log.contains("Failed to get online update")) << c.note;
            // The cache holds the received text compressed, so it must decompress to `data`.
            EXPECT_EQ(readCache("update.cache"), update.data) << c.note;
        } else {
            EXPECT_EQ(update.status, OnlineUpdate::Failed) << c.note << "\n" << log.text();
            EXPECT_TRUE(log.contains("WARNING: Failed to get online update - trying cache.\n"))
                << c.note;
            // A failed transfer writes no cache at all.
            EXPECT_FALSE(std::ifstream("update.cache").is_open()) << c.note;
            EXPECT_TRUE(update.news.empty()) << c.note;
        }
    }
    const std::string requests = service.requests();
    // The request log must record the first case's request with exactly this line.
    EXPECT_NE(requests.find("tls /update.php DRAV 1.0.0 Windows (Dec 30 2006 22:13:12)\n"),
              std::string::npos)
        << requests;
    // Plain http is refused before any connection, also after a redirection.
    EXPECT_EQ(requests.find("connect plain"), std::string::npos) << requests;
    // Only a single request may reach `/hop/0`; the redirection chain that goes past five must
    // stop before getting there.
    EXPECT_EQ(occurrences(requests, "tls /hop/0 "), 1) << requests;
}

TEST_F(OnlineUpdateTransferTest, AFetchedDocumentIsProcessedAndCached)
{
    ASSERT_NE(service.tlsPort, 0) << "the update service did not start";
    OnlineUpdate update;
    update.url = service.tls("/update.php");
    update.testCAFile = service.certificate();
    OnlineUpdate::run(&update);
    ASSERT_EQ(update.status, OnlineUpdate::Processed);
    EXPECT_EQ(update.data, DOCUMENT);
    EXPECT_FALSE(update.upToDate);
    EXPECT_EQ(update.latestVersion, "1.1.0");
    EXPECT_EQ(update.latestText, "notes");
    ASSERT_EQ(update.news.size(), 1u);
    EXPECT_EQ(update.news.front()->text, "from the service");

    // Read back without a transfer while young, as received.
    OnlineUpdate again;
    // The URL points at a document over the size limit, and no certificate is handed over. A
    // transfer could therefore only fail, so matching data shows the young cache was read.
    again.url = service.tls("/bytes/" + std::to_string(OnlineUpdate::MAX_DOCUMENT + 1));
    LogCapture log;
    OnlineUpdate::run(&again);
    EXPECT_FALSE(log.contains("Checking for updates")) << log.text();
    EXPECT_EQ(again.data, DOCUMENT);
    EXPECT_EQ(again.news.size(), 1u);

    // Old: the transfer is tried, and the text it received before it
    // failed does not mix with the cache's.
    const long long now = OnlineUpdate::systemWallClock();
    struct utimbuf old;
    // `systemWallClock` is divided by 1000 here to get seconds. The cache is dated 10 seconds past
    // `CACHE_SECONDS`, so it counts as old.
    old.actime = old.modtime = static_cast<time_t>(now / 1000 - OnlineUpdate::CACHE_SECONDS - 10);
    ASSERT_EQ(utime("update.cache", &old), 0);
    OnlineUpdate stale;
    stale.url = again.url;
    stale.testCAFile = service.certificate();
    LogCapture staleLog;
    OnlineUpdate::run(&stale);
    // The transfer is tried and fails on size, then the cache supplies the document. `data` must
    // equal the cached text, not that text mixed with the bytes received before the failure.
    EXPECT_TRUE(staleLog.contains("WARNING: Update document larger than")) << staleLog.text();
    EXPECT_TRUE(staleLog.contains("WARNING: Failed to get online update - trying cache.\n"));
    EXPECT_EQ(stale.status, OnlineUpdate::Processed);
    EXPECT_EQ(stale.data, DOCUMENT);
}

// A fetched document replaces the cache's contents, not what the cache is:
// a link stays a link to its target, a regular file keeps its permissions,
// and what is not a regular file stays what it is (a FIFO nobody reads is
// left alone without waiting).
TEST_F(OnlineUpdateTransferTest, TheCacheKeepsWhatItIs)
{
    ASSERT_NE(service.tlsPort, 0) << "the update service did not start";
    // The link target lives in the server's directory, outside the working directory. It is
    // removed in each round so that only the case that links to it writes it.
    const std::string elsewhere = serverDir.file("kept.cache");
    const std::string fifo = serverDir.file("kept.fifo");
    // The FIFO is made once; the "link to a FIFO" case points `update.cache` at it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        const char* note;
        std::string linkTo;  // update.cache is a link to this, when set
        bool fifo;
        mode_t type;   // of what update.cache names, followed
        bool written;  // the document is in the followed file
    } cases[] = {
        {"a regular file", "", false, S_IFREG, true},
        {"a link to a regular file", elsewhere, false, S_IFREG, true},
        {"a FIFO", "", true, S_IFIFO, false},
        {"a link to a FIFO", fifo, false, S_IFIFO, false},
    };
    for (const Case& c : cases) {
        std::remove("update.cache");
        std::remove(elsewhere.c_str());
        if (c.fifo) {
            ASSERT_EQ(mkfifo("update.cache", 0600), 0) << c.note;
        } else if (!c.linkTo.empty()) {
            ASSERT_EQ(symlink(c.linkTo.c_str(), "update.cache"), 0) << c.note;
        }
        if (c.type == S_IFREG) {
            // For the link case, this write goes through the link and creates `elsewhere` with
            // "old" in it.
            std::ofstream("update.cache") << "old";
            ASSERT_EQ(chmod("update.cache", 0600), 0) << c.note;
        }
        // Old enough for a transfer.
        struct utimbuf old;
        // `utime` follows a link, so it is the target that is aged.
        old.actime = old.modtime = time(nullptr) - OnlineUpdate::CACHE_SECONDS - 10;
        ASSERT_EQ(utime("update.cache", &old), 0) << c.note;
        OnlineUpdate update;
        update.url = service.tls("/update.php");
        update.testCAFile = service.certificate();
        LogCapture log;
        {
            // A transfer, then the cache written.
            Deadline deadline(std::string("an update with the cache ") + c.note, 20);
            OnlineUpdate::run(&update);
        }
        EXPECT_EQ(update.status, OnlineUpdate::Processed) << c.note << "\n" << log.text();

        struct stat named;
        ASSERT_EQ(lstat("update.cache", &named), 0) << c.note;
        // The name is a link exactly in the cases that made one.
        EXPECT_EQ(S_ISLNK(named.st_mode), !c.linkTo.empty()) << c.note;
        struct stat followed;
        ASSERT_EQ(stat("update.cache", &followed), 0) << c.note;
        EXPECT_EQ(followed.st_mode & S_IFMT, c.type) << c.note;
        if (c.written) {
            // The rewritten regular file keeps the 0600 set before the run.
            EXPECT_EQ(followed.st_mode & 07777, 0600u) << c.note;
            EXPECT_EQ(readCache("update.cache"), DOCUMENT) << c.note;
        }
    }
    // Leaves no cache in the working directory after the test.
    std::remove("update.cache");
}
