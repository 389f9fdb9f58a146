#pragma once

// The game's contexts: which screen takes input, whether the game clock
// runs and which logic the main loop steps.
enum ContextEnum
{
    ContextNone = 0,        // before the main loop starts
    ContextMenu = 1,        // main menu
    ContextInGame = 2,      // orbit battle; the only context with the game clock running
    ContextPlanet = 3,      // station screens
    ContextMessageBox = 4,  // a message box
    ContextPaused = 5,      // battle paused
    ContextCount,           // the number of contexts: a new one goes before it
};
