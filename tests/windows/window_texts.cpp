// What an installer's page shows, for tests that drive it under wine, where no tool on the
// Linux side can read a Windows control: every visible control of the visible top-level window
// whose title begins with the one argument, one a line, in UTF-8:
//
//     <class>\t<checked: 0, 1 or ->\t<left>,<top>,<right>,<bottom>\t<text>
//
// The rectangle is in screen pixels, which are the X server's under wine; a tree view adds the
// height of its rows ("rows <n>") before its text. Exit code 1 when no such window is open.
//
// With --process before the title, the window's process instead, and the one that started it:
//
//     <process id>\t<parent process id>

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <tlhelp32.h>

#include <string>
#include <utility>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring windowText(HWND window) {
    // WM_GETTEXT, not GetWindowText: that one does not ask controls of another process.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t') {
            c = ' ';
        }
    }
    return text;
}

void write(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const std::wstring kind = className;
    std::string checked = "-";
    if (kind == L"Button") {
        const auto style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_RADIOBUTTON ||
            style == BS_AUTORADIOBUTTON) {
            checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        }
    }
    std::string text = oneLine(utf8(windowText(control)));
    if (kind == WC_TREEVIEWW) {
        text =
            "rows " + std::to_string(SendMessageW(control, TVM_GETITEMHEIGHT, 0, 0)) + " " + text;
    }
    RECT place = {};
    GetWindowRect(control, &place);
    write(utf8(kind) + "\t" + checked + "\t" + std::to_string(place.left) + "," +
          std::to_string(place.top) + "," + std::to_string(place.right) + "," +
          std::to_string(place.bottom) + "\t" + text + "\n");
    return TRUE;
}

BOOL CALLBACK findWindow(HWND window, LPARAM found) {
    auto* wanted = reinterpret_cast<std::pair<std::wstring, HWND>*>(found);
    if (IsWindowVisible(window) && windowText(window).starts_with(wanted->first)) {
        wanted->second = window;
        return FALSE;
    }
    return TRUE;
}

void printProcess(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == id) {
            write(std::to_string(id) + "\t" + std::to_string(entry.th32ParentProcessID) + "\n");
        }
    }
    CloseHandle(snapshot);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool process = count == 3 && std::wstring(arguments[1]) == L"--process";
    if (arguments == nullptr || (count != 2 && !process)) {
        write("usage: window_texts [--process] TITLE\n");
        return 2;
    }
    std::pair<std::wstring, HWND> wanted{arguments[count - 1], nullptr};
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&wanted));
    if (wanted.second == nullptr) {
        return 1;
    }
    if (process) {
        printProcess(wanted.second);
    } else {
        EnumChildWindows(wanted.second, printControl, 0);
    }
    return 0;
}
