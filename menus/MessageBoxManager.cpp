#include "menus/MessageBoxManager.h"

void MessageBoxManager::setup(std::string const& newTitle, std::string const& newText,
                              std::string const& newButton1Text, std::string const& newButton1Action,
                              std::string const& newButton2Text, std::string const& newButton2Action)
{
    title = newTitle;
    text = newText;
    button1Text = newButton1Text;
    button1Action = newButton1Action;
    button2Text = newButton2Text;
    button2Action = newButton2Action;
}
