// The player's settings between runs, in the user's registry:
// HKEY_CURRENT_USER\Software\Corvane\DemoCorvane, each a REG_SZ value.
#pragma once

#include <optional>
#include <string>

namespace settings_store {

// The value's text; nothing when there is none. A value of another type
// (edited by hand) is said so in one line on standard error and ignored.
std::optional<std::u16string> Read(const std::u16string& name);
void Write(const std::u16string& name, const std::u16string& value);

}  // namespace settings_store
