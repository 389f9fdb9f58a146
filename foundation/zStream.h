#pragma once

// Byte streams over raw data or zlib data. A zlib stream is marked by the
// little-endian signature word 0xABCDEF55 in front of it; anything else is
// raw data that starts with those four bytes. Readers tell the two apart by
// themselves; writers produce either form.

#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>

class ziStreamBufferImpl;
class zoStreamBufferImpl;

// Little-endian 32-bit words of the program's binary formats; the bytes are
// swapped on big-endian hosts.
std::istream& readWord(std::istream& in, unsigned& value);
std::ifstream& operator>>(std::ifstream& in, unsigned& value);
std::ofstream& operator<<(std::ofstream& out, unsigned value);

// Reads decoded bytes from the current position of a file stream (a stream
// over a std::filebuf). It keeps a get area of its own, so line readers
// (std::getline peeks before it takes) see every byte and do not cost one
// back-end call per byte.
class ziStreamBuffer : public std::streambuf
{
public:
    // rawLimit: for raw data, the number of bytes the stream delivers at
    // most (a pack entry ends at its own size); negative reads to the end of
    // the file.
    ziStreamBuffer(std::istream& in, long long rawLimit);
    ~ziStreamBuffer() override;

    ziStreamBuffer(const ziStreamBuffer&) = delete;
    ziStreamBuffer& operator=(const ziStreamBuffer&) = delete;

    // Ends the program on damaged data or an unsupported compression; std::exit
    // by default. A handler that returns (tests, fuzzing) makes the stream end
    // at that point instead.
    using FatalHandler = void (*)(int status);
    static FatalHandler fatal;

    std::istream* stream;
    bool ok;  // the back end initialised
    ziStreamBufferImpl* impl;

protected:
    std::streambuf* setbuf(char*, std::streamsize) override { return this; }
    std::streamsize xsgetn(char* buf, std::streamsize n) override;
    int_type underflow() override;

private:
    void _init(long long rawLimit);
    int fill(char* buf, int n);

    static const int kGetArea = 8192;
    char getArea[kGetArea];
};

// An input stream over a ziStreamBuffer. The file stream is not owned and
// must stay open, unmoved by others, while this stream is read.
class ziStream : public std::istream
{
public:
    explicit ziStream(std::istream& in, long long rawLimit = -1);
    ~ziStream() override;

    ziStream(const ziStream&) = delete;
    ziStream& operator=(const ziStream&) = delete;

    ziStreamBuffer* buffer() const { return buf; }
    bool isOK() const { return buf->ok; }

private:
    ziStreamBuffer* buf;
};

class zoStreamBuffer : public std::streambuf
{
public:
    enum Kind
    {
        Raw = 0,
        ZLib = 1,
        LZMA = 2
    };
    zoStreamBuffer(std::ofstream& out, int type);
    // The same data into a stream that is no file (a string in memory).
    zoStreamBuffer(std::ostream& out, int type);
    ~zoStreamBuffer() override;

    zoStreamBuffer(const zoStreamBuffer&) = delete;
    zoStreamBuffer& operator=(const zoStreamBuffer&) = delete;

    std::ostream* stream;
    bool ok;
    zoStreamBufferImpl* impl;

protected:
    std::streambuf* setbuf(char*, std::streamsize) override { return this; }
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    int_type overflow(int_type c) override;

private:
    void _init(int type, bool open);
};

// An output stream that writes raw data or a zlib stream (level 9) behind
// its signature. The compressed data is complete once the zoStream is
// destroyed; the file stream must outlive it.
class zoStream : public std::ostream
{
public:
    enum CompressionType
    {
        NoCompression = 0,
        ZLibCompression = 1,
        LZMACompression = 2
    };

    zoStream(std::ofstream& out, CompressionType type);
    // The same data into a stream that is no file (a string in memory).
    zoStream(std::ostream& out, CompressionType type);
    ~zoStream() override;

    zoStream(const zoStream&) = delete;
    zoStream& operator=(const zoStream&) = delete;

    bool isOK() const { return buf->ok; }

private:
    zoStreamBuffer* buf;
};
