#pragma once

#include <string>

// The message box of the context ContextMessageBox: a title, a text and one
// or two buttons, each carrying the name of a menu action. Callers set it
// up, then switch to ContextMessageBox. For now it keeps what it was given;
// drawing, word wrap, input and the slot browser come with the box itself.
//
// Singleton<MessageBoxManager>: created on first use, deleted at shut-down.
class MessageBoxManager
{
public:
    // A plain box; empty texts for the second button give one button.
    void setup(std::string const& title, std::string const& text, std::string const& button1Text,
               std::string const& button1Action, std::string const& button2Text,
               std::string const& button2Action);

    std::string title;
    std::string text;
    std::string button1Text;
    std::string button1Action;
    std::string button2Text;
    std::string button2Action;
};
