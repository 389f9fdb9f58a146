#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/ContextEnum.h"
#include "shell/ContextTable.h"

class CargoItemInfo;

// What the frame writes on its flat overlay, decided without OpenGL: the
// battle's texts (pause, hyperspace countdown and arrival, docking, the jump
// hint, the frame rate, game over, the developer's particle count) and the
// heads-up display (points, kills, energy and shield bars, wave counts with
// their spinning icons, held equipment). The planner emits a list of steps;
// the display plays them in order, so a step that sets no colour draws in
// the colour left by the one before, as OpenGL would.
//
// The overlay is 1000 by 750 units, origin at the bottom left.
class HeadsUpDisplay
{
public:
    enum Font
    {
        SmallFont,
        ScoreFont,
        GameOverFont
    };
    enum Align
    {
        Left = 0,
        Centre = 2
    };  // GLBitmapFont's values

    // The five icons that never change, looked up once by the display.
    enum FixedIcon
    {
        EnergyIcon,
        ShieldIcon,
        AlienIcon,
        EmpireIcon,
        RebelIcon,
        FIXED_ICONS
    };
    static const char* const FIXED_ICON_MODELS[FIXED_ICONS];

    struct Rotation
    {
        float degrees, x, y, z;
    };

    struct Step
    {
        enum Kind
        {
            Colour,  // rgba
            Text,    // font, text, x, y, scale, align
            Quad,    // GL_QUADS at z -1: (x, y), (x2, y), (x2, y2), (x, y2)
            Lights,  // lighting and depth test on, the icons' light, no texturing
            Icon,    // model (fixedIcon, or by name), translate, rotations, scale
        };
        Kind kind;
        float rgba[4];
        Font font;
        std::string text;
        float x, y, scale;
        Align align;
        float x2, y2;
        int fixedIcon;      // FixedIcon, or -1: the model by name
        std::string model;  // with fixedIcon -1
        float z;
        Rotation rotation[2];
        int rotations;
    };
    typedef std::vector<Step> Steps;

    // The state of the game that the overlay shows, read once per frame.
    struct Facts
    {
        ContextEnum context = ContextNone;
        bool alive = false;                // the ship
        float gameTime = 0.0f;             // the game clock
        float hyperspaceStartTime = 0.0f;  // 0 = no jump
        float stageClearedTime = 0.0f;     // 0 = waves not cleared
        bool showFPS = false;
        bool developer = false;
        int32_t score = 0;
        int32_t kills = 0;
        int32_t energy = 0;
        int32_t shield = 0;
        float spin = 0.0f;  // icon angle, interpolated
    };

    // What is asked of the game only where the overlay needs it.
    class Source
    {
    public:
        virtual ~Source() {}
        // The campaign's answer whether a jump may start ("OK" when it may).
        virtual std::string hyperspaceAnswer() = 0;
        // The key bound to "HyperSpace"; "NONE!!!" when there is none.
        virtual std::string hyperspaceKey() = 0;
        virtual std::string targetName() = 0;
        virtual std::string fpsText() = 0;
        virtual int32_t particleCount() = 0;
        // Waves left per kind; clears the stage-cleared time while waves remain.
        virtual void counts(int32_t& alien, int32_t& empire, int32_t& rebel) = 0;
        // Units of a good in the player's hold, 0 when it has none.
        virtual int32_t held(const std::string& good) = 0;
    };

    // One held piece of equipment in the bottom right corner.
    struct Equipment
    {
        const CargoItemInfo* info;
        int32_t quantity;
        float x;
        bool showCount;  // goods that can be held more than once
    };

    // Seconds since the jump began, truncated; -1 without a jump.
    static int jumpAge(const Facts& facts);
    // The battle stands still and hides 10 s after a jump began.
    static bool jumpFrozen(const Facts& facts);
    // The contexts whose scene draws the battle (ContextTable's column).
    static bool inBattle(const Facts& facts) { return ContextTable::row(facts.context).battle; }

    // The held equipment, from x 975 leftwards by 45: the goods from
    // "Proton enhancer" up to "Shield upgrade" (neither that nor anything
    // after it), those the hold has.
    static std::vector<Equipment> equipment(const std::vector<CargoItemInfo>& goods,
                                            Source& source);

    // The battle's texts, ending in white.
    static void battleTexts(const Facts& facts, Source& source, Steps& out);
    // The heads-up display: bars, counts and icons.
    static void board(const Facts& facts, Source& source, Steps& out);

    // "Reaching NAME orbit", the name cut so the text stays within bounds.
    static std::string reachingText(const std::string& name);
    enum
    {
        MAX_TEXT = 128
    };
};
