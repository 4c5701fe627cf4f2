#include "Win32MainForm.h"

#include "MainFormResources.h"
#include "SettingsStore.h"
#include "WindowDescription.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <vector>

namespace {

constexpr const wchar_t* ClassName = L"TMainForm";

// Room for any path the file system takes, not only MAX_PATH.
constexpr DWORD FileNameCapacity = 32768;

// The window's private messages. WM_PLAYER_EVENT carries an engine event:
// its type in wParam, the generation of the player that sent it in lParam.
constexpr UINT WM_OPEN_FILE_LATER = WM_APP + 1;
constexpr UINT WM_PLAYER_EVENT = WM_APP + 2;
// With WM_PLAYER_EVENT, the kind of stream added (libvlc_track_type_t, one
// up so that "unknown" is 0) in the bits above the event's type.
constexpr int StreamShift = 16;
constexpr UINT_PTR FormTimerId = 1;

using window_description::MaxRememberedSide;
using window_description::MinRememberedSide;
using window_description::MinTextPixels;
using window_description::TextShareOfHeight;
using window_description::TitlePercent;

// The outer size that the user left the window in, "900x560"; else the
// stored one.
SIZE OuterSize() {
    SIZE size = {window_description::Width, window_description::Height};
    const std::optional<std::u16string> text = settings_store::Read(u"size");
    int width = 0, height = 0;
    if (text &&
        std::swscanf(reinterpret_cast<const wchar_t*>(text->c_str()), L"%dx%d", &width, &height) ==
            2 &&
        width >= MinRememberedSide && height >= MinRememberedSide && width <= MaxRememberedSide &&
        height <= MaxRememberedSide)
        size = {width, height};
    return size;
}

std::u16string Utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// The files of a WM_DROPFILES, in their order; the drop is finished.
std::vector<std::u16string> DroppedFiles(HDROP drop) {
    std::vector<std::u16string> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::u16string name(DragQueryFileW(drop, i, nullptr, 0), u'\0');
        DragQueryFileW(drop, i, reinterpret_cast<wchar_t*>(name.data()),
                       static_cast<UINT>(name.size() + 1));
        files.push_back(name);
    }
    DragFinish(drop);
    return files;
}

std::optional<FormKey> FormKeyOf(WPARAM key) {
    switch (key) {
        case VK_SPACE: return FormKey::Space;
        case VK_LEFT: return FormKey::Left;
        case VK_RIGHT: return FormKey::Right;
        case VK_UP: return FormKey::Up;
        case VK_DOWN: return FormKey::Down;
        case 'M': return FormKey::M;
        case 'F': return FormKey::F;
        case VK_F11: return FormKey::F11;
        case VK_ESCAPE: return FormKey::Escape;
        case 'T': return FormKey::T;
        case 'B': return FormKey::B;
        case 'S': return FormKey::S;
        case 'V': return FormKey::V;
        case 'N': return FormKey::N;
        case 'P': return FormKey::P;
        case VK_OEM_4: return FormKey::BracketLeft;
        case VK_OEM_6: return FormKey::BracketRight;
        case VK_OEM_PLUS: return FormKey::Equal;  // the key of = and +
        default: return std::nullopt;
    }
}

}  // namespace

bool Win32MainForm::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;  // a double click on the video: fullscreen
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ID_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass) != 0;
}

Win32MainForm::Win32MainForm(HINSTANCE instance) {
    // The engine's video window becomes a child of the client area; the
    // window does not paint over it.
    const SIZE size = OuterSize();
    CreateWindowExW(0, ClassName, L"" WINDOW_CAPTION, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    window_description::Left, window_description::Top, size.cx, size.cy, nullptr,
                    LoadMenuW(instance, MAKEINTRESOURCEW(ID_MAIN_MENU)), instance, this);
    if (window_ == nullptr) return;
    DragAcceptFiles(window_, TRUE);
    SetTimer(window_, FormTimerId, TMainForm::TimerMilliseconds, nullptr);
    form.FormCreate(this);
}

Win32MainForm::~Win32MainForm() {
    if (window_ == nullptr) return;
    // The size the user left (not a fullscreen one), for the next start.
    WINDOWPLACEMENT placement = placement_;
    placement.length = sizeof placement;
    if (fullScreen_ || GetWindowPlacement(window_, &placement)) {
        const RECT& normal = placement.rcNormalPosition;
        const std::string size = std::to_string(normal.right - normal.left) + "x" +
                                 std::to_string(normal.bottom - normal.top);
        settings_store::Write(u"size", Utf16(size));
    }
    ShowWindow(window_, SW_HIDE);
    // A menu taken off for fullscreen goes with the window.
    if (fullScreen_) SetMenu(window_, menu_);
    form.FormDestroy(this);
    DestroyWindow(window_);
}

void Win32MainForm::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

void Win32MainForm::OpenFilesLater(std::vector<std::u16string> paths) {
    filesLater_ = std::move(paths);
    PostMessageW(window_, WM_OPEN_FILE_LATER, 0, 0);
}

LRESULT CALLBACK Win32MainForm::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32MainForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32MainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(window, message, wParam, lParam);
}

LRESULT Win32MainForm::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == ID_MENU_FILE_OPEN) {
                form.MenuFileOpenClick(this);
                return 0;
            }
            if (LOWORD(wParam) == ID_MENU_FILE_QUIT) {
                form.MenuFileQuitClick(this);
                return 0;
            }
            break;
        case WM_KEYDOWN: {
            // Shift only: with Ctrl it is no player key (Alt gives WM_SYSKEYDOWN).
            const std::optional<FormKey> key = FormKeyOf(wParam);
            if (!key || GetKeyState(VK_CONTROL) < 0) break;
            form.FormKeyDown(this, *key, GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        case WM_LBUTTONDBLCLK: form.ClientAreaDblClick(this); return 0;
        case WM_MOUSEWHEEL:
            form.ClientAreaMouseWheel(this, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_TIMER:
            if (wParam != FormTimerId) break;
            form.FormTimer(this);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            PaintBackground(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DROPFILES:
            form.FormDropFiles(this, DroppedFiles(reinterpret_cast<HDROP>(wParam)));
            return 0;
        case WM_OPEN_FILE_LATER: form.OpenFiles(filesLater_); return 0;
        case WM_PLAYER_EVENT:
            form.PlayerEventArrived(this,
                                    {static_cast<corvane::libvlc_event_type_t>(wParam & 0xFFFF),
                                     static_cast<std::uint32_t>(lParam),
                                     static_cast<corvane::libvlc_track_type_t>(
                                         static_cast<int>(wParam >> StreamShift) - 1)});
            return 0;
        case WM_CLOSE:
            // The main window: closing it ends the message loop. The window
            // itself is destroyed after the loop, by the destructor.
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

corvane::NativeWindow Win32MainForm::ClientWindow() {
    return reinterpret_cast<corvane::NativeWindow>(window_);
}

std::optional<std::u16string> Win32MainForm::RunOpenDialog() {
    std::vector<wchar_t> fileName(FileNameCapacity, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = FileNameCapacity;
    // The dialog's default options: no read-only check box, resizable.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    // Where the last file was chosen, also in an earlier run.
    const std::optional<std::u16string> folder = settings_store::Read(u"folder");
    if (folder) dialog.lpstrInitialDir = reinterpret_cast<const wchar_t*>(folder->c_str());
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    // wchar_t is a 16-bit UTF-16 unit on Windows.
    const std::u16string path(reinterpret_cast<const char16_t*>(fileName.data()));
    settings_store::Write(u"folder", path.substr(0, dialog.nFileOffset));
    return path;
}

void Win32MainForm::ShowErrorDialog(const std::string& text) {
    // No owner, so the box is centred on the screen; task-modal, so the
    // application's windows take no input while it shows.
    MessageBoxA(nullptr, text.c_str(), window_description::ErrorCaption,
                MB_ICONERROR | MB_OK | MB_TASKMODAL);
}

void Win32MainForm::Close() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void Win32MainForm::PostPlayerEvent(const PlayerEvent& event) {
    // From one of the engine's threads: queued for the window's.
    const auto stream = static_cast<WPARAM>(event.stream + 1);
    PostMessageW(window_, WM_PLAYER_EVENT, static_cast<WPARAM>(event.type) | stream << StreamShift,
                 static_cast<LPARAM>(event.generation));
}

void Win32MainForm::ClearClientArea() { InvalidateRect(window_, nullptr, TRUE); }

void Win32MainForm::ShowBackground(const BackgroundText& text) {
    background_ = text;
    InvalidateRect(window_, nullptr, TRUE);
}

std::optional<std::string> Win32MainForm::ReadSetting(const std::string& name) {
    const std::optional<std::u16string> value = settings_store::Read(Utf16(name));
    if (!value) return std::nullopt;
    std::string text;
    corvane::WideToUtf8(*value, text);
    return text;
}

void Win32MainForm::WriteSetting(const std::string& name, const std::string& value) {
    std::u16string text;
    corvane::Utf8ToWide(value, text);
    settings_store::Write(Utf16(name), text);
}

int Win32MainForm::ClientHeight() {
    RECT client = {};
    GetClientRect(window_, &client);
    return client.bottom - client.top;
}

std::u16string Win32MainForm::PicturesFolder() {
    PWSTR folder = nullptr;
    std::u16string path;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder) == S_OK)
        path = reinterpret_cast<const char16_t*>(folder);
    CoTaskMemFree(folder);
    return path;
}

void Win32MainForm::PaintBackground(HDC dc) {
    RECT area = {};
    GetClientRect(window_, &area);
    const int pixels = std::max<int>((area.bottom - area.top) / TextShareOfHeight, MinTextPixels);
    const int margin = pixels / 2, gap = std::max(pixels / 4, 1);
    const int middle = (area.top + area.bottom) / 2;
    const int left = area.left + margin, right = area.right - margin;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const auto font = [](int height) {
        return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH, L"Segoe UI");
    };
    const auto draw = [&](const std::u16string& text, int height, RECT box, UINT format) {
        const auto* const wide = reinterpret_cast<const wchar_t*>(text.c_str());
        HFONT chosen = font(height);
        HGDIOBJ before = SelectObject(dc, chosen);
        // A text too wide for its box is set smaller, down to the least
        // readable size, and shortened beyond it.
        SIZE extent = {};
        const LONG width = box.right - box.left;
        if (GetTextExtentPoint32W(dc, wide, static_cast<int>(text.size()), &extent) &&
            extent.cx > width && extent.cx > 0) {
            SelectObject(dc, before);
            DeleteObject(chosen);
            chosen =
                font(std::max<int>(MinTextPixels, static_cast<int>(height * width / extent.cx)));
            before = SelectObject(dc, chosen);
        }
        DrawTextW(dc, wide, -1, &box, format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, before);
        DeleteObject(chosen);
    };
    // The title and the time in the middle, each on a line of its own, the
    // middle itself left as the background.
    const int titlePixels = pixels * TitlePercent / 100;
    draw(background_.title, titlePixels,
         {left, middle - gap - titlePixels * 3 / 2, right, middle - gap}, DT_CENTER | DT_BOTTOM);
    draw(background_.time, pixels, {left, middle + gap, right, middle + gap + pixels * 3 / 2},
         DT_CENTER | DT_TOP);
    // The note at the top left, the position bar under it.
    const int noteBottom = area.top + margin + pixels * 3 / 2;
    draw(background_.note, pixels, {left, area.top + margin, right, noteBottom},
         DT_LEFT | DT_VCENTER);
    if (background_.position < 0) return;
    const int barWidth = (right - left) / 2;
    const int barTop = noteBottom + margin / 2;
    const RECT bar = {left, barTop, left + barWidth, barTop + std::max(pixels / 3, 3)};
    const HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
    FrameRect(dc, &bar, ink);
    RECT filled = bar;
    filled.right = bar.left + static_cast<LONG>(barWidth * background_.position);
    FillRect(dc, &filled, ink);
}

bool Win32MainForm::FullScreenShown() { return fullScreen_; }

void Win32MainForm::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        placement_.length = sizeof placement_;
        if (!GetWindowPlacement(window_, &placement_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        // Borderless, without its menu, topmost on the monitor's rectangle.
        style_ = GetWindowLongPtrW(window_, GWL_STYLE);
        menu_ = GetMenu(window_);
        SetMenu(window_, nullptr);
        SetWindowLongPtrW(window_, GWL_STYLE, (style_ & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        const RECT& screen = monitor.rcMonitor;
        SetWindowPos(window_, HWND_TOPMOST, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, style_);
        SetMenu(window_, menu_);
        SetWindowPlacement(window_, &placement_);
        SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    fullScreen_ = on;
}
