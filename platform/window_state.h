// The layer's own record of every window it made (main window and dialogs)
// and the process-wide state: the application object, the registered
// classes, the quit message and the hooks the test driver installs. Only
// the layer's sources include this header.
#pragma once

#include "platform/platform.h"
#include "resources/resources.h"

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QApplication;
class QEventLoop;
class QMenuBar;
class QScrollBar;
class QStyle;

struct ScrollState {
    int min = 0, max = 0, page = 0, position = 0;
};

struct PaintRun {
    int x, y;
    Colour colour;
    std::string text;
};

struct DialogControl {
    int id;
    ControlClass cls;
    unsigned style;
    QWidget* widget;
    QRect home; // geometry from the template, in the dialog's pixels
};

struct Window {
    enum class Kind { Main, Dialog };
    explicit Window(Kind k) : kind(k) {}
    Kind kind;
    QPointer<QWidget> widget; // the top-level widget; null once destroyed

    // main window
    WindowProcedure procedure = nullptr;
    QPointer<QWidget> client;
    QPointer<QScrollBar> scrollBar;
    QPointer<QMenuBar> menuBar;
    ScrollState scroll;
    const AcceleratorTable* accelerators = nullptr;
    std::vector<PaintRun> lastPaint;
    int paintCount = 0;
    bool inPaintEvent = false; // painting on the client area is possible
    bool destroyed = false;

    // dialog
    DialogProcedure dialogProcedure = nullptr;
    const DialogTemplate* dialogTemplate = nullptr;
    QRect homeFrame; // position and size of the frame as the template places it
    std::vector<DialogControl> controls;
    Result result = 0;
    bool ended = false;
    QEventLoop* modalLoop = nullptr;
};

struct WindowClass {
    std::string name;
    WindowProcedure procedure;
    int menuId, iconId, smallIconId;
};

// What the test driver plugs in; empty outside tests.
struct TestHooks {
    // Called inside a dialog's modal loop once the dialog is shown.
    std::function<void(Window* dialog, int resourceId)> dialogShown;
    // Answers a file dialog instead of showing it: 1 for a chosen name, 0
    // for a cancel, -1 to let the dialog show itself.
    std::function<int(OpenFileName* request, bool save)> fileDialog;
    // Called inside the modal loop of a file dialog that shows itself, once
    // it is shown, and of each message box it shows of its own.
    std::function<void(QWidget* shown)> fileDialogShown;
};

struct PlatformState {
    QApplication* application = nullptr;
    std::vector<WindowClass> classes;
    std::vector<Window*> mainWindows; // made and not yet freed
    Window* lastMainWindow = nullptr;
    std::vector<Window*> openDialogs; // innermost last
    bool quitPosted = false;
    int exitCode = 0;
    QEventLoop* mainLoop = nullptr;
    TestHooks hooks;
    // The global scale factor asked for at start (QT_SCALE_FACTOR, 1 when
    // none), before it is held so that the main window fits the screen.
    double askedScale = 1;

    // The handles still kept at exit (a destroyed main window waits for the
    // next one to be made) go with the state; no event runs any more.
    ~PlatformState() {
        for (Window* window : mainWindows)
            delete window;
    }
};

PlatformState& Platform();

// 8-bit text of the program <-> Qt strings (Latin-1).
inline QString FromText(const char* text) {
    return QString::fromLatin1(text ? text : "");
}
// Copies text into buffer (at most max - 1 characters); returns the length copied.
int CopyText(const QByteArray& text, char* buffer, int max);

// The font TextOut draws with.
QFont DefaultTextFont();

// The available area of the screen the widget is on (the primary screen's
// for none), in device-independent pixels.
QRect AvailableArea(const QWidget* widget);
// The frame moved, and shrunk where it is larger than the area, to lie inside the area.
QRect KeepInside(const QRect& frame, const QRect& area);
// Keeps the global scale factor the application started with as asked for.
void KeepAskedScale();
// Holds the scale factor for the main window about to be made, with its
// outer frame at frame (in the layer's pixels): the asked factor
// where the frame fits the available area of its screen, else the largest
// that fits, but never below 1. Every window and dialog scales with it.
void FitScaleToWindow(const QRect& frame);

// The style every control is drawn in (the application takes it over).
QStyle* BuildProgramStyle();

// The main window's parts: icons from the icon templates, the scroll bar.
QIcon BuildIcon(int iconId, int smallIconId);
QScrollBar* BuildScrollBar(Window* window, QWidget* parent);

// Menu bar from a menu template; its commands reach the window as WM_COMMAND.
QMenuBar* BuildMenuBar(Window* window, const MenuTemplate* menu);
// Opens the popup of the menu bar whose mnemonic is key; false when none matches.
bool OpenMenuByMnemonic(Window* window, char key);

// Delivers WM_VSCROLL to the window procedure and keeps the scroll bar on the
// position the procedure set.
void SendScrollRequest(Window* window, unsigned request, int thumbPosition);

// The property of a file dialog's message box that keeps its text as Qt
// gave it, before words too wide for its line were broken.
constexpr char WholeTextProperty[] = "korvaneWholeText";
// The property of a file dialog that names the last folder its list read
// (and fitted its columns to), set once the folder's entries are in.
constexpr char FolderReadProperty[] = "korvaneFolderRead";

// The filter list of a file dialog as description, pattern, description, ...
std::vector<std::string> FileFilters(const char* list);
// Fills the request from the chosen path: file, fileTitle, nFileOffset,
// nFileExtension and (when nonzero) nFilterIndex. False when the path does not fit.
bool FillFileDialogResult(OpenFileName* request, const QByteArray& path, int nFilterIndex);

// Whether dialog is one of the dialogs open right now.
bool IsOpenDialog(const Window* dialog);
// Whether window is a main window not yet freed (destroyed or not).
bool IsMainWindow(const Window* window);
const DialogControl* FindControl(const Window* dialog, int id);
// Delivers WM_COMMAND (id, code) to the dialog's procedure.
void NotifyDialog(Window* dialog, int id, unsigned code);
// The button Enter presses: the focused push button, else the default one
// (IDOK when the dialog has none).
int EnterButtonId(const Window* dialog);
// Width of a dialog's frame around its client area (0 with a caption).
int DialogFrameWidth(const Window* dialog);
// Dialog units to pixels: x units are base / 4, y units base / 8.
int DialogUnitsToPixels(int units, int base, int divisor);
// Creates the controls of the dialog's template inside its widget, offset by
// the frame width; unitX, unitY are the dialog font's base units.
void BuildControls(Window* dialog, int unitX, int unitY, int frame);

// Static controls: built from the template; their text read and set. The
// template's own texts are made to fit; a text the program sets fits the
// dialog to it.
QWidget* BuildStatic(const ControlTemplate& c, QWidget* parent);
QString StaticText(const DialogControl& c);
void SetStaticText(Window* dialog, const DialogControl& c, const QString& text);
// Text as a static shows it in lines of width px: a line break put into
// each word wider than the line, where the line ends (the label wraps the
// rest between words).
QString BreakLongWords(const QString& text, const QFont& font, int width);
// The room text takes shown so, in lines of width px.
QSize ShownTextSize(const QString& text, const QFont& font, Qt::Alignment alignment, int width);
// How much larger than home a text's place grows to show it whole, by at
// most room: wider for a word wider than the line, then taller.
QSize TextGrowth(const QString& text, const QFont& font, Qt::Alignment alignment, QSize home,
                 QSize room);
