/*
 * Exercises zoStream and ziStream, the compressed and raw file streams, and the SDL_RWops adapter
 * through which SDL_image and SDL_mixer read a ziStream. Data is written with zoStream or
 * packStream and read back through ziStream with block reads, getline or both. FatalRecorder swaps
 * ziStreamBuffer::fatal for recordFatal, so damaged input can be checked without ending the
 * process; one death test keeps the real handler.
 */
#include "foundation/zStream.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "foundation/ziStreamRWops.h"
#include "support/LogCapture.h"
#include "support/PackBuilder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// Set by recordFatal; each FatalRecorder zeroes them when it is built.
int fatalCalls = 0;
int fatalStatus = 0;
void recordFatal(int status)
{
    fatalCalls++;
    fatalStatus = status;
}

// Replaces the program-ending handler for one test.
struct FatalRecorder
{
    // The handler in place before construction, put back by the destructor so later tests see it
    // again.
    ziStreamBuffer::FatalHandler saved;
    FatalRecorder() : saved(ziStreamBuffer::fatal)
    {
        fatalCalls = 0;
        fatalStatus = 0;
        ziStreamBuffer::fatal = recordFatal;
    }
    ~FatalRecorder() { ziStreamBuffer::fatal = saved; }
};

std::string readAll(std::istream& in)
{
    std::string out;
    char buf[1000];
    // A short last read sets failbit but leaves gcount above zero, so the second condition still
    // appends those trailing bytes before the loop ends.
    while (in.read(buf, sizeof(buf)) || in.gcount() > 0) {
        out.append(buf, static_cast<size_t>(in.gcount()));
    }
    return out;
}

std::string compressWithZoStream(const std::string& path, const std::string& data)
{
    {
        // The inner scope destroys z before out, so zoStream flushes its compressed tail into a
        // still-open file, and the file is closed before it is read back.
        std::ofstream out(path.c_str(), std::ios::binary);
        zoStream z(out, zoStream::ZLibCompression);
        z.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    std::ifstream in(path.c_str(), std::ios::binary);
    return readAll(in);
}

std::string someText(int lines)
{
    std::ostringstream s;
    for (int i = 0; i < lines; i++) {
        // Line lengths vary from 0 to 96 x's, so line ends fall at many different offsets within
        // the buffers.
        s << "line " << i << " " << std::string(static_cast<size_t>(i % 97), 'x') << "\n";
    }
    return s.str();
}

std::string noise(size_t n)
{
    std::string s(n, '\0');
    // Pseudo-random bytes from a fixed seed: the same data on every run, and too irregular for
    // zlib to shrink.
    uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

}  // namespace

TEST(zStream, RoundTripThroughBlockAndLineReads)
{
    TempDir dir;
    const std::string cases[] = {
        "",
        "a",
        "one\ntwo\r\nthree without end",
        someText(20000),  // many get areas and input buffers
        noise(100000),    // incompressible
    };
    for (const std::string& data : cases) {
        std::string path = dir.file("z.bin");
        std::string file = compressWithZoStream(path, data);
        ASSERT_GE(file.size(), 4u);
        // A compressed file opens with this four-byte signature, which ziStream reads to tell
        // compressed data from raw.
        EXPECT_EQ(file.substr(0, 4), std::string("\x55\xEF\xCD\xAB", 4));

        std::ifstream in(path.c_str(), std::ios::binary);
        ziStream z(in);
        ASSERT_TRUE(z.isOK());
        EXPECT_EQ(readAll(z), data) << "size " << data.size();

        // getline peeks before it takes: every byte must still arrive.
        std::ifstream in2(path.c_str(), std::ios::binary);
        ziStream lines(in2);
        std::string joined, line;
        // getline sets eof on a last line that has no newline, so no newline is added after it and
        // the joined text equals data exactly, "" and "a" included.
        while (std::getline(lines, line)) {
            joined += line;
            if (!lines.eof()) {
                joined += "\n";
            }
        }
        EXPECT_EQ(joined, data) << "size " << data.size();
    }
}

TEST(zStream, MixedLineAndBlockReadsKeepOrder)
{
    TempDir dir;
    std::string data = "header line\n" + noise(20000) + "tail";
    compressWithZoStream(dir.file("z.bin"), data);
    std::ifstream in(dir.file("z.bin").c_str(), std::ios::binary);
    ziStream z(in);
    std::string first;
    // "header line\n" is 12 bytes, so the block read must go on at data.substr(12), with no bytes
    // lost to the look-ahead getline does.
    std::getline(z, first);
    EXPECT_EQ(first, "header line");
    EXPECT_EQ(readAll(z), data.substr(12));
}

TEST(zStream, RawDataIsDeliveredUnchanged)
{
    TempDir dir;
    struct Case
    {
        std::string bytes;
        long long limit;
        std::string expected;
    } cases[] = {
        {"hello world", -1, "hello world"},
        {std::string("\x55\xEF\xCD\xAC rest", 9), -1, std::string("\x55\xEF\xCD\xAC rest", 9)},
        {"abc", -1, ""},                          // too short for a signature: delivers nothing
        {"entry one|entry two", 9, "entry one"},  // a raw entry ends at its size
        {"abcdef", 0, ""},
        {"abcdef", 100, "abcdef"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("raw.bin"), c.bytes);
        std::ifstream in(dir.file("raw.bin").c_str(), std::ios::binary);
        // A limit of -1 reads to the end of the file; otherwise reading stops at the limit, so 9
        // on "entry one|entry two" gives "entry one" and 100 on "abcdef" gives all six bytes. The
        // second case differs from the signature only in its last byte and stays raw.
        ziStream z(in, c.limit);
        EXPECT_TRUE(z.isOK());
        EXPECT_EQ(readAll(z), c.expected) << c.bytes;
        // Reading on after the end delivers nothing, each time.
        char buf[8];
        for (int i = 0; i < 2; i++) {
            // clear resets eof and fail so the read is really tried again, and every try must
            // still deliver zero bytes.
            z.clear();
            z.read(buf, sizeof(buf));
            EXPECT_EQ(z.gcount(), 0);
        }
    }
}

TEST(zStream, CompressedDataEndsWithItsZlibStream)
{
    TempDir dir;
    writeFile(dir.file("z.bin"), packStream("inside", true) + "AFTER THE STREAM");
    std::ifstream in(dir.file("z.bin").c_str(), std::ios::binary);
    ziStream z(in);
    // Bytes after the end of the zlib stream are not delivered.
    EXPECT_EQ(readAll(z), "inside");
}

TEST(zStream, EmptyCompressedStreamIsComplete)
{
    TempDir dir;
    {
        std::ofstream out(dir.file("z.bin").c_str(), std::ios::binary);
        // Nothing is written, yet the destructor must leave a complete stream: reading it back
        // gives "" with no fatal call.
        zoStream z(out, zoStream::ZLibCompression);
    }
    FatalRecorder fatal;
    std::ifstream in(dir.file("z.bin").c_str(), std::ios::binary);
    ziStream z(in);
    EXPECT_EQ(readAll(z), "");
    EXPECT_EQ(fatalCalls, 0);
}

TEST(zStream, RawWriterAddsNoSignature)
{
    TempDir dir;
    {
        std::ofstream out(dir.file("raw.bin").c_str(), std::ios::binary);
        zoStream z(out, zoStream::NoCompression);
        z << "plain " << 42;
    }
    EXPECT_EQ(dir.read("raw.bin"), "plain 42");
}

TEST(zStream, LzmaWriterLogsOneLineAndWritesNothing)
{
    TempDir dir;
    LogCapture log;
    {
        std::ofstream out(dir.file("lzma.bin").c_str(), std::ios::binary);
        zoStream z(out, zoStream::LZMACompression);
        z << "dropped";
    }
    EXPECT_EQ(log.text(), "*ERROR*: LZMA not supported\n");
    EXPECT_EQ(dir.read("lzma.bin"), "");
}

TEST(zStream, DamagedOrUnsupportedDataIsFatal)
{
    TempDir dir;
    std::string good = packStream(someText(200), true);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2),
         "ziStreamBuffer::xsgetn error during inflate: "},
        {"garbage", le32(0xABCDEF55u) + "this is not zlib data at all",
         "ziStreamBuffer::xsgetn error during inflate: "},
        {"signature only", le32(0xABCDEF55u), "ziStreamBuffer::xsgetn error during inflate: "},
        {"lzma", le32(0xABCDEF56u) + "whatever", "LZMA not supported\n"},
    };
    // Each case gets its own recorder and capture and must bring exactly one fatal call with
    // status -1. "truncated" keeps half of a good stream, so inflate runs out of input; "signature
    // only" has no zlib data after the signature.
    for (const Case& c : cases) {
        FatalRecorder fatal;
        LogCapture log;
        writeFile(dir.file("bad.bin"), c.bytes);
        std::ifstream in(dir.file("bad.bin").c_str(), std::ios::binary);
        ziStream z(in);
        readAll(z);
        EXPECT_EQ(fatalCalls, 1) << c.what;
        EXPECT_EQ(fatalStatus, -1) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what << ": " << log.text();
        EXPECT_FALSE(log.contains("\n\n")) << c.what << ": an empty line";
    }
}

TEST(zStreamDeathTest, DamagedDataEndsTheProgram)
{
    TempDir dir;
    // Here the real handler runs in a child process; the status -1 seen by the recorder in the
    // other test shows as exit code 255.
    writeFile(dir.file("bad.bin"), le32(0xABCDEF55u) + "not zlib");
    EXPECT_EXIT(
        {
            std::ifstream in(dir.file("bad.bin").c_str(), std::ios::binary);
            ziStream z(in);
            readAll(z);
        },
        ::testing::ExitedWithCode(255), "");
}

TEST(zStream, WordsAreLittleEndian)
{
    TempDir dir;
    {
        std::ofstream out(dir.file("w.bin").c_str(), std::ios::binary);
        // On file streams, << and >> of an unsigned write and read the raw 32-bit word in
        // little-endian order, not decimal text, as the expected bytes show.
        out << 0x01020304u << 0xFBFB3755u;
    }
    EXPECT_EQ(dir.read("w.bin"), std::string("\x04\x03\x02\x01\x55\x37\xFB\xFB", 8));
    std::ifstream in(dir.file("w.bin").c_str(), std::ios::binary);
    unsigned a = 0, b = 0;
    in >> a >> b;
    EXPECT_EQ(a, 0x01020304u);
    EXPECT_EQ(b, 0xFBFB3755u);
}

TEST(zStream, UnopenedFileStreamsAreLogged)
{
    LogCapture log;
    std::ifstream in;
    // Default-constructed file streams were never opened: reading delivers nothing, and each side
    // logs its complaint.
    ziStream z(in);
    EXPECT_EQ(readAll(z), "");
    std::ofstream out;
    {
        zoStream w(out, zoStream::NoCompression);
    }
    EXPECT_TRUE(log.contains("Input stream not open!"));
    EXPECT_TRUE(log.contains("Output stream not open!"));
}

// ---------------------------------------------------------------------------
// SDL_RWops adapter

TEST(ziStreamRWops, ReadsWholeObjectsOnly)
{
    TempDir dir;
    writeFile(dir.file("d.bin"), packStream("0123456789abcdefghijkl", true));  // 22 bytes
    std::ifstream in(dir.file("d.bin").c_str(), std::ios::binary);
    ziStream z(in);
    SDL_RWops* rw = RWops_from_ziStream(z);
    ASSERT_NE(rw, nullptr);
    char buf[64] = {};
    // Counts are of whole objects: size 4 with count 0 and size 0 with count 10 both give 0; after
    // "01" 20 bytes remain, so asking for ten objects of 4 bytes returns 5. Seek and tell give -1,
    // and writing gives -1 with a logged line.
    EXPECT_EQ(SDL_RWread(rw, buf, 4, 0), 0);
    EXPECT_EQ(SDL_RWread(rw, buf, 0, 10), 0);  // no division by zero
    EXPECT_EQ(SDL_RWread(rw, buf, 2, 1), 1);
    EXPECT_EQ(std::string(buf, 2), "01");
    EXPECT_EQ(SDL_RWread(rw, buf, 4, 10), 5);  // 20 bytes left
    EXPECT_EQ(std::string(buf, 20), "23456789abcdefghijkl");
    EXPECT_EQ(SDL_RWseek(rw, 0, SEEK_SET), -1);
    EXPECT_EQ(SDL_RWtell(rw), -1);
    LogCapture log;
    EXPECT_EQ(SDL_RWwrite(rw, buf, 1, 1), -1);
    EXPECT_TRUE(log.contains("ziStream_write not implemented!"));
    EXPECT_EQ(SDL_RWclose(rw), 0);
}

TEST(ziStreamRWops, CloseLeavesTheStreamReadable)
{
    TempDir dir;
    writeFile(dir.file("d.bin"), "first second");
    std::ifstream in(dir.file("d.bin").c_str(), std::ios::binary);
    ziStream z(in);
    SDL_RWops* rw = RWops_from_ziStream(z);
    char buf[6];
    ASSERT_EQ(SDL_RWread(rw, buf, 6, 1), 1);
    // Closing the adapter leaves z readable: after "first " went through the adapter, z goes on
    // with "second".
    SDL_RWclose(rw);
    EXPECT_EQ(readAll(z), "second");
}

// PNG bytes kept in memory; decoding them through a compressed stream checks that SDL_image
// receives every byte in order.
static const unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b,
    0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xc0, 0xc0, 0xf0, 0x1f, 0x00, 0x07, 0x00, 0x01, 0xff, 0x7e, 0x08, 0xb1, 0xd0,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ziStreamRWops, SdlImageDecodesACompressedPng)
{
    TempDir dir;
    std::string png(reinterpret_cast<const char*>(kTinyPng), sizeof(kTinyPng));
    writeFile(dir.file("p.bin"), packStream(png, true));
    std::ifstream in(dir.file("p.bin").c_str(), std::ios::binary);
    ziStream z(in);
    SDL_RWops* rw = RWops_from_ziStream(z);
    SDL_Surface* image = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 2);
    EXPECT_EQ(image->h, 1);
    SDL_FreeSurface(image);
}

static std::string tinyWav()
{
    std::string samples;
    // 200 16-bit samples rising in steps of 1000 from 0 to 19000 and starting over every 20, 400
    // bytes in all.
    for (int i = 0; i < 200; i++) {
        int16_t v = static_cast<int16_t>((i % 20) * 1000);
        samples.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto le16 = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    // WAV fmt chunk: format 1 (PCM), one channel, 22050 samples per second, 44100 bytes per
    // second, 2-byte blocks of 16 bits; the RIFF size counts everything after its own size field.
    std::string fmt = le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
    std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" +
                       le32(static_cast<uint32_t>(samples.size())) + samples;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

TEST(ziStreamRWops, SdlMixerLoadsACompressedSample)
{
    ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
    // The dummy audio driver lets the mixer open without sound hardware.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    TempDir dir;
    writeFile(dir.file("s.bin"), packStream(tinyWav(), true));
    std::ifstream in(dir.file("s.bin").c_str(), std::ios::binary);
    ziStream z(in);
    // With freesrc 1, Mix_LoadWAV_RW frees the RWops itself, so no SDL_RWclose follows.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(RWops_from_ziStream(z), 1);
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
