#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "foundation/ConfigHandler.h"
#include "foundation/HashMap.h"
#include "shell/platform/CallbackManager.h"
#include "shell/platform/Keys.h"
#include "shell/platform/Trigger.h"

class Callback;
class InterceptorI;

// Turns SDL's keyboard, mouse and window events into triggers and hands
// each to the current full-screen interceptor or else to the action bound
// to it. Owns the named actions and the key-name table, smooths the mouse
// motion and reads and writes the "bind" lines of the configuration file.
//
// Singleton<Input>: created by the entry function before the configuration
// is read (so the actions exist for the "bind" lines), deleted by the game
// object's destructor.
class Input : public ConfigHandler
{
public:
    Input();
    ~Input() override;

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Creates the named actions; gives this object as the configuration's
    // handler of the binding section.
    ConfigHandler* preinit();
    // Reads the mouse settings and switches key repeat on; always true.
    bool init();
    // Key repeat as the game uses it; applied again whenever the video
    // subsystem is started anew.
    static void enableKeyRepeat();
    // One pass: drains SDL's queue and delivers the pass's mouse motion.
    bool update();
    // One SDL event as a trigger; false when the queue is empty.
    bool tryGetTrigger(Trigger& t, bool& isDown);
    void updateMouseSettings();

    // Binds t to cb, replacing the binding of an equal trigger.
    void bind(Trigger& t, Callback* cb);
    // Removes the first key binding of the action, in the map's order.
    void unbindKeys(const std::string& action);
    // The name of the first key bound to the action, or "NONE!!!".
    std::string getKeyForAction(const std::string& action);
    // The default key of one action, a row of the game's table.
    struct DefaultKey
    {
        const char* action;
        const char* key;
    };
    // The table defaultKeys restores, row by row; given by the game's
    // start-up (useGameActions) and kept for the whole run. None before.
    static void useDefaultKeys(const DefaultKey* rows, size_t count);
    // Restores the default key of every action the game's table names:
    // each row's first key binding removed, then its "bind" line handled.
    void defaultKeys();

    void handleLine(std::string line) override;
    void save(std::ofstream& out) override;

    bool bindMode;           // no operation switches it on
    Callback* bindCallback;  // belongs to the bind mode
    CallbackManager callbackManager;
    Keys keys;
    HashMap<Trigger, Callback*> bindings;  // does not own the actions
    float prevDx, prevDy;
    float dx, dy;
    float mouseSmooth;       // 0 .. 0.9
    float mouseSensitivity;  // 0.01 .. 1.0
    // Receives every trigger while set; written by the context switch and
    // the text entry.
    InterceptorI* interceptor;

private:
    static const DefaultKey* defaultKeyRows_;
    static size_t defaultKeyCount_;
    float nextMouseCheck;  // real time of the next mouse-settings poll; <0 before the first pass
};
