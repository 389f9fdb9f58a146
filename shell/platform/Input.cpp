/*
 * Each update pass re-reads the mouse settings every half second, then drains SDL's queue through
 * tryGetTrigger. Every key or button trigger goes to the interceptor when one is set, and
 * otherwise to the action found in bindings. Mouse motion is only recorded during the drain and is
 * delivered once after it, smoothed with the previous pass. handleLine fills bindings from "bind"
 * lines, resolving the key text through keys and the action name through callbackManager; save
 * writes the map back in that same form.
 */
#include "shell/platform/Input.h"

#include <cmath>
#include <fstream>

#include <SDL.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Trace.h"
#include "shell/platform/Callback.h"
#include "shell/platform/InterceptorI.h"
#include "shell/platform/RealTime.h"
#include "shell/platform/RunFlag.h"

// This key never reaches the bindings or the interceptor; both its press and its release stop the
// run.
static const SDLKey QUICK_EXIT_KEY = SDLK_BACKQUOTE;
static const float SETTINGS_POLL = 0.5f;     // seconds between mouse-settings reads
static const double MOTION_EPSILON = 1e-10;  // smaller smoothed motion is no motion

const Input::DefaultKey* Input::defaultKeyRows_ = nullptr;
size_t Input::defaultKeyCount_ = 0;

Input::Input()
    : bindMode(false),
      bindCallback(nullptr),
      bindings(100),
      prevDx(0.0f),
      prevDy(0.0f),
      dx(0.0f),
      dy(0.0f),
      mouseSmooth(0.0f),
      mouseSensitivity(0.0f),
      interceptor(nullptr),
      nextMouseCheck(-1.0f)
{
}

Input::~Input()
{
    // Only the map entries go here; the actions themselves are deleted by callbackManager's
    // destructor.
    bindings.clear();
}

ConfigHandler* Input::preinit()
{
    callbackManager.init();
    return this;
}

void Input::enableKeyRepeat()
{
    // First repeat after 300 ms, then every 200 ms.
    SDL_EnableKeyRepeat(300, 200);
}

bool Input::init()
{
    Trace::Log(LOG_INFO) << "Initializing Input..." << std::endl;
    updateMouseSettings();
    Trace::Log(LOG_INFO) << "Mouse smoothing: " << mouseSmooth << std::endl;
    Trace::Log(LOG_INFO) << "Mouse sensitivity: " << mouseSensitivity << std::endl;
    enableKeyRepeat();
    Trace::Log(LOG_INFO) << "Input OK." << std::endl;
    return true;
}

void Input::updateMouseSettings()
{
    Config* config = Singleton<Config>::instance();
    // The bounds are doubles on purpose: a stored 0.01 is just below 0.01
    // in single precision and counts as too small.
    config->getFloat("mouseSmooth", mouseSmooth);
    if (!(mouseSmooth >= 0.0 && mouseSmooth <= 0.9)) {  // NaN too
        mouseSmooth = 0.0f;
    }
    config->getFloat("mouseSensitivity", mouseSensitivity);
    if (!(mouseSensitivity >= 0.01 && mouseSensitivity <= 1.0)) {  // NaN too
        mouseSensitivity = 0.1f;
    }
}

bool Input::tryGetTrigger(Trigger& t, bool& isDown)
{
    isDown = false;
    SDL_Event event;
    if (!SDL_PollEvent(&event)) {
        return false;
    }
    // Reset for each event, so an event that sets nothing (motion, quit, others) does not carry
    // over the previous event's trigger.
    t = Trigger();
    switch (event.type) {
    case SDL_KEYDOWN:
        isDown = true;
        // fall through
    case SDL_KEYUP:
        if (event.key.keysym.sym == QUICK_EXIT_KEY) {
            RunFlag::running = false;
            Trace::Log(LOG_WARNING) << "Quick Exit invoked..." << std::endl;
        } else {
            t.type = TriggerKey;
            t.data1 = event.key.keysym.sym;
            t.data2 = event.key.keysym.mod;
            // Only the low 16 bits of the character are kept.
            t.data3 = event.key.keysym.unicode & 0xFFFF;
        }
        break;
    case SDL_MOUSEMOTION:
        // Only the last motion event of a pass counts.
        dx = event.motion.xrel * mouseSensitivity;
        // SDL's y grows downward, so moving the mouse up gives a positive dy.
        dy = -event.motion.yrel * mouseSensitivity;
        break;
    case SDL_MOUSEBUTTONDOWN:
        isDown = true;
        // fall through
    case SDL_MOUSEBUTTONUP:
        t.type = TriggerMouseButton;
        t.data1 = event.button.button;
        break;
    case SDL_QUIT:
        RunFlag::running = false;
        break;
    default:
        break;
    }
    // True for every event, ignored ones included, so update's loop ends only when the queue is
    // empty.
    return true;
}

bool Input::update()
{
    float now = RealTime::now();
    // The first pass only schedules the next poll, because init has just read the settings.
    if (nextMouseCheck < 0.0f) {
        nextMouseCheck = now + SETTINGS_POLL;
    } else if (now > nextMouseCheck) {
        updateMouseSettings();
        nextMouseCheck = now + SETTINGS_POLL;
    }

    // Cleared so that a pass without motion events contributes zero and the smoothed motion
    // decays.
    dx = dy = 0.0f;
    Trigger t;
    bool isDown = false;
    while (tryGetTrigger(t, isDown)) {
        if (t.type == TriggerNone) {
            continue;
        }
        // While an interceptor is set, bound actions receive nothing.
        if (interceptor) {
            interceptor->input(t, isDown);
        } else if (Callback* cb = findHash(t, bindings)) {
            cb->performAction(t, isDown);
        }
    }

    // Exponential smoothing. With s = 0.5, a raw dx of 10 after a still pass gives 5; the
    // following still passes give 2.5, then 1.25, until the value falls below MOTION_EPSILON.
    float s = mouseSmooth;
    dx = (1.0f - s) * dx + s * prevDx;
    dy = (1.0f - s) * dy + s * prevDy;
    prevDx = dx;
    prevDy = dy;

    // Motion is delivered at most once per pass. The interceptor receives it as a press, while a
    // bound action receives it with isDown false.
    if (std::fabs(dx) > MOTION_EPSILON || std::fabs(dy) > MOTION_EPSILON) {
        Trigger motion;
        motion.type = TriggerMotion;
        motion.fx = dx;
        motion.fy = dy;
        if (interceptor) {
            interceptor->input(motion, true);
        } else if (Callback* cb = findHash(motion, bindings)) {
            cb->performAction(motion, false);
        }
    }
    return true;
}

void Input::bind(Trigger& t, Callback* cb)
{
    // The old entry is erased first so that the insert stores the new action.
    if (bindings.find(t) != bindings.end()) {
        Trace::Log(LOG_INFO) << "Removing old binding" << std::endl;
        bindings.erase(t);
        Trace::Log(LOG_INFO) << "DELETE SUCCESSFULL" << std::endl;
    }
    Trace::Log(LOG_INFO) << "Creating binding for " << cb->name << " - " << t.type << ":" << t.data1
                         << std::endl;
    bindings.insert({t, cb});
}

void Input::unbindKeys(const std::string& action)
{
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        if (it->first.type == TriggerKey && it->second->name == action) {
            // Returns right after the erase, so the erased iterator is never advanced.
            bindings.erase(it);
            return;
        }
    }
}

std::string Input::getKeyForAction(const std::string& action)
{
    for (auto& entry : bindings) {
        if (entry.first.type == TriggerKey && entry.second->name == action) {
            return keys.convertTriggerToString(entry.first);
        }
    }
    return "NONE!!!";
}

void Input::useDefaultKeys(const DefaultKey* rows, size_t count)
{
    defaultKeyRows_ = rows;
    // Null rows force the count to 0, so defaultKeys then does nothing.
    defaultKeyCount_ = rows ? count : 0;
}

void Input::defaultKeys()
{
    for (size_t i = 0; i < defaultKeyCount_; i++) {
        const DefaultKey& d = defaultKeyRows_[i];
        unbindKeys(d.action);
        // Goes through handleLine, so an action name the registry does not know binds the key to
        // the fallback action.
        handleLine(std::string("bind ") + d.action + " " + d.key);
    }
}

void Input::handleLine(std::string line)
{
    Tokenizer tokens(line, " \t\n\r", true);
    if (tokens.next() != "bind") {
        return;
    }
    std::string action = tokens.next();
    std::string text = tokens.next();
    Trigger t;
    // An empty text would convert to an unnamed key, saved as a binding
    // without a trigger.
    if (text.empty() || !keys.convertStringToTrigger(text, t)) {
        return;
    }
    // An unknown name yields the fallback action, so the key becomes bound to it.
    Callback* cb = callbackManager.getCallback(action);
    if (!cb) {
        // Only when not even the fallback action exists.
        return;
    }
    bind(t, cb);
}

void Input::save(std::ofstream& out)
{
    out << "# --- Binding section --- " << std::endl;
    for (auto& entry : bindings) {
        // A key that was bound through the fallback is saved under the fallback's name.
        out << "bind " << entry.second->name << " " << keys.convertTriggerToString(entry.first)
            << std::endl;
    }
}
