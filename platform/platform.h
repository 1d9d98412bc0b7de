// The small window-system layer the program is written against: a main
// window with a menu and a vertical scroll bar, a message-driven window
// procedure, painting of text, modal dialogs built from the templates in
// resources/, and the file dialogs. The names and constants are this
// program's own; the implementation sits on Qt and is the only code that
// includes Qt.
#pragma once

#include <cstdint>

struct Window;       // the main window, a dialog, or a control
struct PaintContext; // handed out by BeginPaint during WM_PAINT

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using Result = std::intptr_t;

using WindowProcedure = Result (*)(Window* window, unsigned message, WParam w, LParam l);
// Returns nonzero when it handled the message.
using DialogProcedure = Result (*)(Window* dialog, unsigned message, WParam w, LParam l);

// --- messages ---------------------------------------------------------------
enum : unsigned {
    WM_DESTROY = 0x0002,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_SYSCHAR = 0x0106,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111, // w: low word id, high word notification; l: 0
    WM_SYSCOMMAND = 0x0112,
    WM_VSCROLL = 0x0115,     // w: low word SB_* request, high word thumb position
    WM_LBUTTONDOWN = 0x0201, // l: low word x, high word y (client pixels)
    WM_LBUTTONUP = 0x0202,
    WM_MOUSEWHEEL = 0x020A, // w: high word the signed delta, 120 a notch
};

enum : unsigned { SC_CLOSE = 0xF060 };

enum : unsigned {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// Notification codes in the high word of WM_COMMAND's w.
enum : unsigned {
    BN_CLICKED = 0,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
};

enum : int { IDOK = 1, IDCANCEL = 2 };
enum : int { VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_DELETE = 46 };

inline unsigned LoWord(std::uintptr_t v) {
    return static_cast<unsigned>(v & 0xFFFF);
}
inline unsigned HiWord(std::uintptr_t v) {
    return static_cast<unsigned>((v >> 16) & 0xFFFF);
}
inline WParam MakeWParam(unsigned lo, unsigned hi) {
    return static_cast<WParam>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
inline LParam MakeLParam(unsigned lo, unsigned hi) {
    return static_cast<LParam>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}

// --- application and main window --------------------------------------------
// Starts the window system once per process (argc/argv as given to main).
void PlatformStart(int argc, char** argv);

// Copies string resource id into buffer (at most max - 1 characters); returns the length.
int LoadStringResource(int id, char* buffer, int max);

// Registers the window class: its procedure, menu and icons (resource ids).
bool RegisterWindowClass(const char* className, WindowProcedure procedure, int menuId, int iconId,
                         int smallIconId);

// Creates the main window of a registered class: outer frame at (x, y) of
// size w x h, with a menu and a vertical scroll bar. Null on failure.
Window* CreateMainWindow(const char* className, const char* title, int x, int y, int w, int h);
void ShowWindow(Window* window);
void UpdateWindow(Window* window);   // paints now if a paint is due
void InvalidateRect(Window* window); // whole client area, background erased; paints soon
void DestroyWindow(Window* window);  // sends WM_DESTROY
void PostQuitMessage(int exitCode);
Result SendMessage(Window* window, unsigned message, WParam w, LParam l);
// Default processing: SC_CLOSE closes the window (WM_CLOSE, then WM_DESTROY),
// WM_SYSCHAR opens the menu whose mnemonic matches, anything else returns 0.
Result DefWindowProc(Window* window, unsigned message, WParam w, LParam l);

// Binds accelerator table id to the window (Alt+key gives WM_COMMAND).
void LoadAccelerators(Window* window, int tableId);
// Runs the message loop until the quit message; returns its exit code.
int RunMessageLoop();

// The vertical scroll bar: range, page and position, redrawn; it stays
// visible but disabled when the range fits in one page.
void SetScrollInfo(Window* window, int min, int max, int page, int position);

// --- painting ---------------------------------------------------------------
using Colour = std::uint32_t; // 0x00BBGGRR
constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

PaintContext* BeginPaint(Window* window);
void EndPaint(Window* window, PaintContext* context);
void SetTextColor(PaintContext* context, Colour colour);
// Draws text in the default font with its top-left corner at (x, y) client pixels.
void TextOut(PaintContext* context, int x, int y, const char* text);

// --- dialogs ----------------------------------------------------------------
// Builds dialog resourceId, sends WM_INITDIALOG (l = param), runs a nested
// modal loop and returns the value given to EndDialog.
Result DialogBoxParam(int resourceId, Window* owner, DialogProcedure procedure, LParam param);
void EndDialog(Window* dialog, Result result);
// Copies the control's text (at most max - 1 characters) and returns its
// length. A control absent from the dialog reads as empty text.
int GetDlgItemText(Window* dialog, int id, char* buffer, int max);
// Sets a control's text; an edit then notifies EN_UPDATE and EN_CHANGE
// synchronously. A control absent from the dialog ignores it.
void SetDlgItemText(Window* dialog, int id, const char* text);
// WM_CHAR with 8 (Backspace) to an edit removes the character left of the
// caret, or the selection, and notifies as typing would.
Result SendDlgItemMessage(Window* dialog, int id, unsigned message, WParam w, LParam l);
// Focus to a window; given a dialog itself, no control has the focus.
void SetFocus(Window* window);

// --- file dialogs -----------------------------------------------------------
enum : unsigned {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_NONETWORKBUTTON = 0x20000,
    OFN_EXPLORER = 0x80000,
    OFN_LONGNAMES = 0x200000,
};

// The record both file dialogs read and fill.
struct OpenFileName {
    unsigned lStructSize;
    Window* hwndOwner;
    const char* lpstrFilter; // pairs of description and pattern, each NUL-ended, list ended by NUL
    int nFilterIndex;        // 1-based; the chosen filter on return
    char* lpstrFile;         // in: proposed name; out: chosen full path
    int nMaxFile;            // size of lpstrFile
    char* lpstrFileTitle;    // out: the chosen file name without folder
    int nMaxFileTitle;
    const char* lpstrInitialDir; // folder to start in, empty for the current one
    unsigned Flags;              // OFN_*
    int nFileOffset;             // out: index in lpstrFile where the file name begins
    int nFileExtension;          // out: index after the '.' of the extension, 0 when none
};

bool GetOpenFileName(OpenFileName* request); // false when cancelled
bool GetSaveFileName(OpenFileName* request);
