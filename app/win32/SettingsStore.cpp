/*
 * Keeps texts under one registry key of the user, with no state between calls: each Read and Write
 * goes to the registry anew.
 */
#include "SettingsStore.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr const wchar_t* Key = L"Software\\Corvane\\DemoCorvane";

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());  // UTF-16 on Windows
}

}  // namespace

namespace settings_store {

std::optional<std::u16string> Read(const std::u16string& name) {
    DWORD bytes = 0;
    // Without a buffer this only yields the size in bytes, terminator included.
    LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, Key, Wide(name), RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (status == ERROR_UNSUPPORTED_TYPE)
        std::fprintf(stderr,
                     "DemoCorvane: the setting %ls in HKEY_CURRENT_USER\\%ls is not a text; it is "
                     "ignored\n",
                     Wide(name), Key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    std::u16string value(bytes / sizeof(char16_t), u'\0');
    status = RegGetValueW(HKEY_CURRENT_USER, Key, Wide(name), RRF_RT_REG_SZ, nullptr, value.data(),
                          &bytes);
    // A value that grew since the size was asked fails here and counts as absent.
    if (status != ERROR_SUCCESS) return std::nullopt;
    // Cuts at the first null, so that the terminator is not part of the text: "900x560" ends with
    // size 7.
    value.resize(value.find(u'\0') == std::u16string::npos ? value.size() : value.find(u'\0'));
    return value;
}

void Write(const std::u16string& name, const std::u16string& value) {
    HKEY key = nullptr;
    // Creates the key if it does not exist yet, so a first write needs no setup.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // REG_SZ data is counted in bytes with its terminator: 7 characters give (7 + 1) * 2 = 16.
    RegSetValueExW(key, Wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
}

}  // namespace settings_store
