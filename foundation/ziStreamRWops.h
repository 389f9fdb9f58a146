#pragma once

// Hands a ziStream to SDL_image and SDL_mixer, which read through SDL_RWops
// callbacks. The adapter can read only: it cannot seek, tell or write.

struct SDL_RWops;
class ziStream;

// A new SDL_RWops reading from s, or null when SDL cannot allocate one.
// Closing it frees the SDL_RWops and leaves s alone (the resource manager
// owns the stream).
SDL_RWops* RWops_from_ziStream(ziStream& s);
