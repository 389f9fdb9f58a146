/*
 * Reading and writing each pair a public stream with a streambuf that owns a back end. On
 * construction, ziStreamBuffer reads the first word to choose between the raw and zlib readers.
 * Small reads go through its get area and large ones straight to the caller. zoStreamBuffer picks
 * its writer from the type it is given. The zlib writer puts the signature down in init,
 * compresses on each write and completes the zlib stream only in its destructor.
 */
#include "foundation/zStream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/Endian.h"
#include "foundation/Trace.h"

static const unsigned kZLibSignature = 0xABCDEF55u;
static const unsigned kLZMASignature = 0xABCDEF56u;
static const int kZBufferSize = 2048;

// Reverses byte order: 0x11223344 becomes 0x44332211.
static unsigned swapBytes(unsigned v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// The word starts at zero, so a short read leaves the missing high bytes zero (on little-endian
// hosts); callers check gcount to see whether all four arrived.
std::istream& readWord(std::istream& in, unsigned& value)
{
    uint32_t word = 0;
    in.read(reinterpret_cast<char*>(&word), 4);
    value = isLittleEndian() ? word : swapBytes(word);
    return in;
}

std::ifstream& operator>>(std::ifstream& in, unsigned& value)
{
    readWord(in, value);
    return in;
}

// The inverse of readWord: the value goes out as four little-endian bytes on any host.
static void writeWord(std::ostream& out, unsigned value)
{
    uint32_t word = isLittleEndian() ? value : swapBytes(value);
    out.write(reinterpret_cast<const char*>(&word), 4);
}

std::ofstream& operator<<(std::ofstream& out, unsigned value)
{
    writeWord(out, value);
    return out;
}

// ---------------------------------------------------------------------------
// Reading back ends

// Raw data: the bytes of the file as they are.
class ziStreamBufferImpl
{
public:
    // remaining counts the bytes still allowed under the limit; -1 means the file's end is the
    // only bound.
    ziStreamBufferImpl(std::istream* in, long long limit) : stream(in), eof(false), remaining(limit)
    {
    }
    virtual ~ziStreamBufferImpl() {}
    virtual bool init() { return true; }

    virtual int read(char* buf, int n)
    {
        // A stream already at its end marks the back end finished before any read is tried.
        if (stream->eof()) {
            eof = true;
        }
        // The request is cut to the limit: with 10 bytes remaining, a read of 8192 asks for 10.
        if (remaining >= 0 && n > remaining) {
            n = static_cast<int>(remaining);
        }
        // Only an exhausted limit ends the stream here; a request for zero bytes otherwise returns
        // 0 without ending it.
        if (n <= 0) {
            if (remaining == 0) {
                eof = true;
            }
            return 0;
        }
        stream->read(buf, n);
        int got = static_cast<int>(stream->gcount());
        // A short read means the file ran out, so the next fill returns 0 at once.
        if (got < n) {
            eof = true;
        }
        if (remaining >= 0) {
            remaining -= got;
        }
        return got;
    }

    virtual bool isEOF() { return eof; }

    std::istream* stream;
    bool eof;

private:
    long long remaining;  // negative: no limit
};

// zlib data: inflated until the zlib stream ends, whatever follows it.
class ziStreamBufferImplZLib : public ziStreamBufferImpl
{
public:
    // No raw limit applies: the compressed data ends where the zlib stream says it does.
    explicit ziStreamBufferImplZLib(std::istream* in) : ziStreamBufferImpl(in, -1), ready(false)
    {
        std::memset(&zs, 0, sizeof(zs));
    }

    ~ziStreamBufferImplZLib() override
    {
        if (ready) {
            inflateEnd(&zs);
        }
    }

    bool init() override
    {
        zs.zalloc = Z_NULL;
        zs.zfree = Z_NULL;
        zs.opaque = Z_NULL;
        zs.next_in = Z_NULL;
        zs.avail_in = 0;
        if (inflateInit(&zs) != Z_OK) {
            Trace::Log(LOG_ERROR) << "Unable to initialize ziStreamBuffer" << std::endl;
            return false;
        }
        ready = true;
        return true;
    }

    int read(char* buf, int n) override
    {
        if (n <= 0 || eof) {
            return 0;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = static_cast<uInt>(n);
        // Runs until the caller's buffer is full or the zlib stream ends, so a return shorter than
        // n means the end.
        while (zs.avail_out > 0 && !eof) {
            if (zs.avail_in == 0) {
                // Input is refilled only once zlib has used all of it; at file end gcount is 0,
                // and once inflate can make no progress it returns a code other than Z_OK and
                // takes the error path.
                stream->read(reinterpret_cast<char*>(input), kZBufferSize);
                zs.next_in = input;
                zs.avail_in = static_cast<uInt>(stream->gcount());
            }
            int result = inflate(&zs, Z_NO_FLUSH);
            // Input read past the end of the zlib stream stays unused in the buffer and is never
            // delivered.
            if (result == Z_STREAM_END) {
                eof = true;
            } else if (result != Z_OK) {
                Trace::Log(LOG_ERROR)
                    << "ziStreamBuffer::xsgetn error during inflate: " << result << std::endl;
                // If the handler returns, eof stops further reads, and the bytes inflated so far
                // are still returned.
                ziStreamBuffer::fatal(-1);
                eof = true;
            }
        }
        // The count is the bytes inflate wrote into the caller's buffer.
        return n - static_cast<int>(zs.avail_out);
    }

private:
    z_stream zs;
    Bytef input[kZBufferSize];
    bool ready;
};

// ---------------------------------------------------------------------------

ziStreamBuffer::FatalHandler ziStreamBuffer::fatal = std::exit;

// An empty get area makes the first read call underflow or fill.
ziStreamBuffer::ziStreamBuffer(std::istream& in, long long rawLimit)
    : stream(&in), ok(false), impl(nullptr)
{
    setg(getArea, getArea, getArea);
    _init(rawLimit);
}

ziStreamBuffer::~ziStreamBuffer()
{
    delete impl;
}

void ziStreamBuffer::_init(long long rawLimit)
{
    // This check only logs; the signature read below is tried anyway.
    const std::filebuf* file = dynamic_cast<const std::filebuf*>(stream->rdbuf());
    if (file == nullptr || !file->is_open()) {
        Trace::Log(LOG_ERROR) << "Input stream not open!" << std::endl;
    }
    unsigned signature = 0;
    readWord(*stream, signature);
    std::streamsize got = stream->gcount();
    // readWord sets signature even on a short read, so the match counts only when all four bytes
    // arrived.
    if (got == 4 && signature == kZLibSignature) {
        impl = new ziStreamBufferImplZLib(stream);
    } else if (got == 4 && signature == kLZMASignature) {
        Trace::Log(LOG_ERROR) << "LZMA not supported\n" << std::flush;
        // If the handler returns, impl stays null and ok false, so every fill returns 0.
        fatal(-1);
        return;
    } else {
        // No signature: the four bytes are data. A stream too short for a
        // signature is left at its end and so delivers nothing.
        if (got == 4) {
            // The four bytes belong to the data, so the stream steps back over them; a raw limit
            // therefore counts from their first byte.
            stream->seekg(-4, std::ios::cur);
        }
        impl = new ziStreamBufferImpl(stream, rawLimit);
    }
    // ok reports only whether the back end initialised, not whether any data will follow.
    ok = impl->init();
}

// Once a back end reports its end, no further call reaches it.
int ziStreamBuffer::fill(char* buf, int n)
{
    if (impl == nullptr || impl->isEOF()) {
        return 0;
    }
    return impl->read(buf, n);
}

// Buffered bytes are copied first; a remainder of at least kGetArea is filled straight into the
// caller's buffer, and a smaller one refills the get area. With 100 bytes buffered and n 20000,
// 100 are copied and then 19900 go straight through.
std::streamsize ziStreamBuffer::xsgetn(char* buf, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        std::streamsize buffered = egptr() - gptr();
        if (buffered > 0) {
            std::streamsize take = std::min(buffered, n - done);
            std::memcpy(buf + done, gptr(), static_cast<size_t>(take));
            gbump(static_cast<int>(take));
            done += take;
            continue;
        }
        std::streamsize want = n - done;
        if (want >= kGetArea) {
            // Large reads go straight to the caller's buffer.
            int got = fill(buf + done, static_cast<int>(std::min<std::streamsize>(want, INT_MAX)));
            if (got <= 0) {
                break;
            }
            done += got;
        } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
            break;
        }
    }
    return done;
}

// Bytes are consumed only by moving gptr, so a peek followed by a take sees the same byte.
ziStreamBuffer::int_type ziStreamBuffer::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    int got = fill(getArea, kGetArea);
    if (got <= 0) {
        // An empty get area after the end makes later calls try fill again, which returns 0 once
        // the back end has ended.
        setg(getArea, getArea, getArea);
        return traits_type::eof();
    }
    setg(getArea, getArea, getArea + got);
    return traits_type::to_int_type(*gptr());
}

// The base starts without a buffer; rdbuf then installs the owned one and clears the stream state.
ziStream::ziStream(std::istream& in, long long rawLimit)
    : std::istream(nullptr), buf(new ziStreamBuffer(in, rawLimit))
{
    rdbuf(buf);
}

ziStream::~ziStream()
{
    // The buffer is detached before it is deleted, so the istream never holds a pointer to a
    // deleted buffer.
    rdbuf(nullptr);
    delete buf;
}

// ---------------------------------------------------------------------------
// Writing back ends

class zoStreamBufferImpl
{
public:
    // Raw writing passes bytes through and always reports all n written, whatever the stream's
    // state.
    explicit zoStreamBufferImpl(std::ostream* out) : stream(out) {}
    virtual ~zoStreamBufferImpl() {}
    virtual bool init() { return true; }
    virtual int write(const char* data, int n)
    {
        stream->write(data, n);
        return n;
    }

    std::ostream* stream;
};

class zoStreamBufferImplZLib : public zoStreamBufferImpl
{
public:
    explicit zoStreamBufferImplZLib(std::ostream* out) : zoStreamBufferImpl(out), ready(false)
    {
        std::memset(&zs, 0, sizeof(zs));
    }

    ~zoStreamBufferImplZLib() override
    {
        if (!ready) {
            return;
        }
        // No new input remains: Z_FINISH only drains what deflate holds.
        zs.next_in = Z_NULL;
        zs.avail_in = 0;
        int result;
        do {
            // deflate cannot finish into a full buffer.
            _flush();
            result = deflate(&zs, Z_FINISH);
            // Writes what this deflate call produced; the loop ends when deflate returns something
            // other than Z_OK, normally Z_STREAM_END.
            _flush();
        } while (result == Z_OK);
        // Releases zlib's state even if finishing ended with an error.
        if (deflateEnd(&zs) != Z_OK) {
            Trace::Log(LOG_ERROR) << "Problem destroying zoStreamBuffer." << std::endl;
        }
    }

    bool init() override
    {
        // The signature goes out before deflateInit, so it is written even when initialisation
        // fails and ok is false.
        writeWord(*stream, kZLibSignature);
        zs.zalloc = Z_NULL;
        zs.zfree = Z_NULL;
        zs.opaque = Z_NULL;
        zs.next_out = output;
        zs.avail_out = kZBufferSize;
        // Level 9, zlib's strongest compression.
        if (deflateInit(&zs, 9) != Z_OK) {
            Trace::Log(LOG_ERROR) << "Unable to initialize zoStreamBuffer" << std::endl;
            return false;
        }
        ready = true;
        return true;
    }

    // Without a successful init nothing is written and 0 is returned, which stops xsputn.
    int write(const char* data, int n) override
    {
        if (n <= 0 || !ready) {
            return 0;
        }
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        zs.avail_in = static_cast<uInt>(n);
        while (zs.avail_in > 0) {
            // A full output buffer is written out first, so deflate always has room to produce
            // output.
            if (zs.avail_out == 0) {
                _flush();
            }
            if (deflate(&zs, Z_NO_FLUSH) != Z_OK) {
                Trace::Log(LOG_ERROR) << "Compression error!" << std::endl;
                // On failure the count covers only the bytes deflate had consumed.
                return n - static_cast<int>(zs.avail_in);
            }
        }
        return n;
    }

    // Writes the used part of the output buffer, then makes the whole buffer available to deflate
    // again.
    void _flush()
    {
        int used = kZBufferSize - static_cast<int>(zs.avail_out);
        if (used > 0) {
            stream->write(reinterpret_cast<const char*>(output), used);
            zs.next_out = output;
            zs.avail_out = kZBufferSize;
        }
    }

private:
    Bytef output[kZBufferSize];
    z_stream zs;
    bool ready;
};

// For a file stream, whether it is open is checked so that _init can log a closed file.
zoStreamBuffer::zoStreamBuffer(std::ofstream& out, int type)
    : stream(&out), ok(false), impl(nullptr)
{
    _init(type, out.is_open());
}

// A stream that is no file is taken as open.
zoStreamBuffer::zoStreamBuffer(std::ostream& out, int type) : stream(&out), ok(false), impl(nullptr)
{
    _init(type, true);
}

zoStreamBuffer::~zoStreamBuffer()
{
    delete impl;
}

// LZMA leaves impl null and ok false, so every write delivers nothing. A stream that is not open
// is only logged: the back end is still created and its init still writes.
void zoStreamBuffer::_init(int type, bool open)
{
    if (type == ZLib) {
        impl = new zoStreamBufferImplZLib(stream);
    } else if (type == LZMA) {
        Trace::Log(LOG_ERROR) << "LZMA not supported\n" << std::flush;
    } else {
        impl = new zoStreamBufferImpl(stream);
    }
    if (!open) {
        Trace::Log(LOG_ERROR) << "Output stream not open!" << std::endl;
    }
    ok = impl != nullptr && impl->init();
}

// Writes in chunks of at most INT_MAX and stops at the first short write, returning the bytes
// taken so far.
std::streamsize zoStreamBuffer::xsputn(const char* data, std::streamsize n)
{
    if (impl == nullptr) {
        return 0;
    }
    std::streamsize done = 0;
    while (done < n) {
        int chunk = static_cast<int>(std::min<std::streamsize>(n - done, INT_MAX));
        int wrote = impl->write(data + done, chunk);
        done += wrote;
        if (wrote < chunk) {
            break;
        }
    }
    return done;
}

// With no put area set, every single-character put arrives here and goes through xsputn one byte
// at a time.
zoStreamBuffer::int_type zoStreamBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::eof();
    }
    char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// As in ziStream, the buffer is installed after the base is built without one.
zoStream::zoStream(std::ofstream& out, CompressionType type)
    : std::ostream(nullptr), buf(new zoStreamBuffer(out, static_cast<int>(type)))
{
    rdbuf(buf);
}

zoStream::zoStream(std::ostream& out, CompressionType type)
    : std::ostream(nullptr), buf(new zoStreamBuffer(out, static_cast<int>(type)))
{
    rdbuf(buf);
}

// Deleting the buffer deletes its back end, whose destructor writes the end of the zlib stream.
zoStream::~zoStream()
{
    rdbuf(nullptr);
    delete buf;
}
