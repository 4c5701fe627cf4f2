// The modal error box of the Qt shell: no parent (so centred on the screen),
// an error icon and one OK button.
#pragma once

#include <string>

// Returns once the user has dismissed the box. The text is shown as it is,
// never read as markup. Ctrl+C copies the box's caption and text to the
// clipboard, as message boxes on Windows do.
void ShowCriticalBox(const std::string& caption, const std::string& text);
