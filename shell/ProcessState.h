#pragma once

#include <string>
#include <vector>

// The owner of the program's process-wide state. Its list (app/ProcessState.cpp)
// names every object that outlives a function call: the managers reached
// through Singleton<T>, GameState's fields, and the counters, caches and
// flags that live in statics. For each it says how it comes into being,
// who deletes it at shut-down and in which order, and how it goes back to
// its state at program load, so that a second run of the game in the same
// process starts as a new process would.
//
// The program uses it at shut-down (the entry function, ~Game and ~Video
// delete their parts of the list through shutDown); tests, benchmarks,
// fuzz targets and the campaign simulation use reset() between runs
// instead of deleting managers by hand. A new process-wide object is a new
// row (test_process_state checks that every static is in the list).
class ProcessState
{
public:
    // Who deletes an object at the program's shut-down.
    enum Owner
    {
        EntryFunction,  // SDL_main, once the game has run (or failed to start)
        GameObject,     // ~Game, after "Shutting down..." and the saved settings
        Display,        // ~Video, after "Video shutdown...": the rendering caches
        DisplayLast,    // ~Video, once its own textures are gone
        Nobody,         // lives until exit; reset() puts it back to program load
    };

    // Deletes, in the shut-down order, every object of that owner that
    // exists; never creates one.
    static void shutDown(Owner owner);

    // Back to program load, for another run in this process: every object
    // that exists is deleted in the order of the shut-down (the game
    // object's and the display's destructors doing their parts, and an
    // object made without its owner going at its owner's place), then every
    // static takes its value at program load and a new run begins. Deleting
    // the game object logs "Shutting down..." and saves the settings, as at
    // the program's end.
    static void reset();

    // The names of the rows that reset() acts on, in its order (each is
    // checked by its effect).
    static std::vector<std::string> rowsReset();
};
