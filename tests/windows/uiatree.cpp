// Reads a window of another process through UI Automation's client API, as
// a Windows screen reader (Narrator, NVDA) does, and prints each element of
// its tree as a JSON line: the top-level window first, then each element
// after its parent, with its depth. The element count ends each reading:
//   {"depth":0,"name":"ORBEL","type":"window","description":"",...}
//   ...
//   {"elements":12}
// It reads the tree afresh for each line on its standard input, and ends
// with it, so that one process serves a whole test.
//
// usage: uiatree [TITLE]     (the window's title, ORBEL unless given)
//
// It uses the flat client API (UiaNodeFromHandle, UiaNavigate,
// UiaGetPropertyValue), which Wine implements across processes; Wine 8 has
// no IUIAutomation object.

#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

// The client API and its types, which mingw-w64's headers leave out (and
// its uiautomation.h cannot be read as C++); as Windows' SDK declares them.
extern "C" {
DECLARE_HANDLE(HUIANODE);
enum ConditionType { ConditionType_True = 0 };
struct UiaCondition
{
    ConditionType ConditionType;
};
constexpr int TreeScope_Element = 1;
constexpr int AutomationElementMode_Full = 1;
struct UiaCacheRequest
{
    UiaCondition *pViewCondition;
    int Scope;
    PROPERTYID *pProperties;
    int cProperties;
    PATTERNID *pPatterns;
    int cPatterns;
    int automationElementMode;
};
HRESULT WINAPI UiaNodeFromHandle(HWND hwnd, HUIANODE *node);
BOOL WINAPI UiaNodeRelease(HUIANODE node);
HRESULT WINAPI UiaGetPropertyValue(HUIANODE node, PROPERTYID property, VARIANT *value);
HRESULT WINAPI UiaNavigate(HUIANODE node, NavigateDirection direction, UiaCondition *condition,
                           UiaCacheRequest *request, SAFEARRAY **data, BSTR *treeStructure);
HRESULT WINAPI UiaHUiaNodeFromVariant(VARIANT *in, HUIANODE *node);
}

namespace {

struct Property
{
    const char *key;
    PROPERTYID id;
};

// What a screen reader says of an element. Each is a call into the program:
// under Wine, several milliseconds, and more on a loaded machine.
constexpr Property Properties[] = {
    { "name", 30005 },          // UIA_NamePropertyId
    { "type", 30003 },          // UIA_ControlTypePropertyId
    { "description", 30159 },   // UIA_FullDescriptionPropertyId
    { "enabled", 30010 },       // UIA_IsEnabledPropertyId
    { "focus", 30008 },         // UIA_HasKeyboardFocusPropertyId
    { "selected", 30079 },      // UIA_SelectionItemIsSelectedPropertyId (not in Wine 8)
};

// The control types, from UIA_ButtonControlTypeId (50000) on.
constexpr const char *ControlTypes[] = {
    "button", "calendar", "check box", "combo box", "edit", "hyperlink", "image",
    "list item", "list", "menu", "menu bar", "menu item", "progress bar",
    "radio button", "scroll bar", "slider", "spinner", "status bar", "tab",
    "tab item", "text", "tool bar", "tool tip", "tree", "tree item", "custom",
    "group", "thumb", "data grid", "data item", "document", "split button",
    "window", "pane", "header", "header item", "table", "title bar",
    "separator", "semantic zoom", "app bar",
};
constexpr int FirstControlType = 50000;
constexpr int ControlTypeProperty = 30003;

std::string utf8(const wchar_t *text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string jsonString(const std::string &text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + '"';
}

// A property's value as JSON: null where the element does not support it.
std::string jsonValue(const VARIANT &value, PROPERTYID id)
{
    switch (value.vt) {
    case VT_BSTR:
        return jsonString(utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))));
    case VT_BOOL:
        return value.boolVal ? "true" : "false";
    case VT_I4:
        if (id == ControlTypeProperty) {
            const int type = value.lVal - FirstControlType;
            if (type >= 0 && type < int(sizeof ControlTypes / sizeof *ControlTypes))
                return jsonString(ControlTypes[type]);
        }
        return std::to_string(value.lVal);
    default:
        return "null";
    }
}

std::string describe(HUIANODE node, int depth)
{
    std::string line = "{\"depth\":" + std::to_string(depth);
    for (const Property &property : Properties) {
        VARIANT value;
        VariantInit(&value);
        const HRESULT result = UiaGetPropertyValue(node, property.id, &value);
        line += ",\"" + std::string(property.key) + "\":" + (SUCCEEDED(result) ? jsonValue(value, property.id) : "null");
        VariantClear(&value);
    }
    return line + "}";
}

// The element next to node in a direction, or null.
HUIANODE navigate(HUIANODE node, NavigateDirection direction)
{
    UiaCondition all = { ConditionType_True };
    UiaCacheRequest request = { &all, TreeScope_Element, nullptr, 0, nullptr, 0, AutomationElementMode_Full };
    SAFEARRAY *data = nullptr;
    BSTR structure = nullptr;
    HUIANODE found = nullptr;
    if (SUCCEEDED(UiaNavigate(node, direction, &all, &request, &data, &structure)) && data) {
        // The element is the first column of the first row; we hold it.
        LONG at[2] = { 0, 0 };
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(data, at, &element)))
            UiaHUiaNodeFromVariant(&element, &found);
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return found;
}

int walk(HUIANODE node, int depth)
{
    std::printf("%s\n", describe(node, depth).c_str());
    int count = 1;
    HUIANODE child = navigate(node, NavigateDirection_FirstChild);
    while (child) {
        count += walk(child, depth + 1);
        HUIANODE next = navigate(child, NavigateDirection_NextSibling);
        UiaNodeRelease(child);
        child = next;
    }
    return count;
}

void readWindow(const std::wstring &title)
{
    HUIANODE root = nullptr;
    HWND window = FindWindowW(nullptr, title.c_str());
    if (!window) {
        std::printf("{\"error\":%s}\n", jsonString("no window named " + utf8(title.c_str(), int(title.size()))).c_str());
    } else if (FAILED(UiaNodeFromHandle(window, &root)) || !root) {
        std::printf("{\"error\":\"no UI Automation element for the window\"}\n");
    } else {
        std::printf("{\"elements\":%d}\n", walk(root, 0));
        UiaNodeRelease(root);
    }
    std::fflush(stdout);
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring title = argc > 1 ? argv[1] : L"ORBEL";
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    char line[256];
    while (std::fgets(line, sizeof line, stdin))
        readWindow(title);
    CoUninitialize();
    return 0;
}
