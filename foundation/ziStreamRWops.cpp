#include "foundation/ziStreamRWops.h"

#include <SDL.h>

#include <climits>
#include <cstring>

#include "foundation/Trace.h"
#include "foundation/zStream.h"

static int ziStream_seek(SDL_RWops*, int, int)
{
    return -1;
}

// Returns the number of whole objects read.
static int ziStream_read(SDL_RWops* context, void* ptr, int size, int maxnum)
{
    if (size <= 0 || maxnum <= 0) {
        return 0;
    }
    // Never ask for more than an int can count.
    if (maxnum > INT_MAX / size) {
        maxnum = INT_MAX / size;
    }
    ziStream* s = static_cast<ziStream*>(context->hidden.unknown.data1);
    std::streamsize want = static_cast<std::streamsize>(size) * maxnum;
    s->read(static_cast<char*>(ptr), want);
    std::streamsize got = s->gcount();
    // SDL_image's PNG reader ignores short reads; zeros past the end make
    // libpng stop at an invalid chunk instead of re-reading stale bytes
    // of a truncated image for ever.
    if (got < want) {
        memset(static_cast<char*>(ptr) + got, 0, static_cast<size_t>(want - got));
    }
    return static_cast<int>(got / size);
}

static int ziStream_write(SDL_RWops*, const void*, int, int)
{
    Trace::Log(LOG_ERROR) << "ziStream_write not implemented!" << std::endl;
    return -1;
}

static int ziStream_close(SDL_RWops* context)
{
    if (context) {
        SDL_FreeRW(context);
    }
    return 0;
}

SDL_RWops* RWops_from_ziStream(ziStream& s)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->hidden.unknown.data1 = &s;
    rw->seek = ziStream_seek;
    rw->read = ziStream_read;
    rw->write = ziStream_write;
    rw->close = ziStream_close;
    return rw;
}
