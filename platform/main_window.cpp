// The main window: window classes, the frame with its menu bar, client area
// and vertical scroll bar, and the translation of Qt's input, paint and
// close events into messages to the window procedure.
#include "platform/key_codes.h"
#include "platform/window_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The character an Alt+key combination stands for, 0 when none.
char AltCharacter(const QKeyEvent* event) {
    QString text = event->text();
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 256)
        return static_cast<char>(text[0].unicode());
    int key = event->key();
    if (key < 32 || key > 126)
        return 0;
    char c = static_cast<char>(key);
    if (c >= 'A' && c <= 'Z' && !(event->modifiers() & Qt::ShiftModifier))
        c = static_cast<char>(c - 'A' + 'a');
    return c;
}

int AcceleratorCommand(const Window* window, char c) {
    const AcceleratorTable* table = window->accelerators;
    if (!table || c == 0)
        return 0;
    for (int i = 0; i < table->keyCount; ++i)
        if (table->keys[i].key == c)
            return table->keys[i].command;
    return 0;
}

class ClientArea : public QWidget {
  public:
    ClientArea(Window* window, QWidget* parent) : QWidget(parent), window_(window) {
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    bool event(QEvent* event) override {
        // Alt combinations reach the procedure (accelerators, WM_SYSCHAR)
        // instead of the menu bar's own mnemonic shortcuts.
        if (event->type() == QEvent::ShortcutOverride &&
            (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() & Qt::AltModifier) {
            HandleAltKey(event);
            return;
        }
        int vk = VirtualKeyOf(event->key());
        if (vk)
            SendMessage(window_, WM_KEYDOWN, static_cast<WParam>(vk), 1);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            SendMessage(window_, WM_LBUTTONDOWN, 1, ClientPosition(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release over another part of the screen is not the client area's.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            SendMessage(window_, WM_LBUTTONUP, 0, ClientPosition(event));
    }
    void wheelEvent(QWheelEvent* event) override {
        int delta = event->angleDelta().y();
        if (delta != 0)
            SendMessage(window_, WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(delta)), 0);
        event->accept();
    }
    void paintEvent(QPaintEvent*) override {
        if (window_->destroyed)
            return;
        ++window_->paintCount;
        window_->inPaintEvent = true;
        SendMessage(window_, WM_PAINT, 0, 0);
        window_->inPaintEvent = false;
    }

  private:
    static LParam ClientPosition(const QMouseEvent* event) {
        QPoint p = event->position().toPoint();
        return MakeLParam(static_cast<unsigned>(p.x()), static_cast<unsigned>(p.y()));
    }
    void HandleAltKey(const QKeyEvent* event) {
        if (event->key() == Qt::Key_F4) {
            SendMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        char c = AltCharacter(event);
        if (int command = AcceleratorCommand(window_, c)) {
            SendMessage(window_, WM_COMMAND, MakeWParam(static_cast<unsigned>(command), 1), 0);
            return;
        }
        if (c)
            SendMessage(window_, WM_SYSCHAR, static_cast<unsigned char>(c), 0x20000001);
    }
    Window* window_;
};

class MainFrame : public QMainWindow {
  public:
    explicit MainFrame(Window* window) : window_(window) {}

  protected:
    // The close box asks the procedure; its default processing closes.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        SendMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

  private:
    Window* window_;
};

const WindowClass* FindClass(const char* name) {
    for (const WindowClass& c : Platform().classes)
        if (c.name == (name ? name : ""))
            return &c;
    return nullptr;
}

// A destroyed main window keeps its handle, marked destroyed, for late
// messages until the next main window is made; then it is freed, with a
// frame whose deferred deletion has not run yet (and the commands its menu
// still had waiting).
void ReleaseDestroyedMainWindows() {
    PlatformState& state = Platform();
    std::vector<Window*> kept;
    for (Window* window : state.mainWindows) {
        if (!window->destroyed) {
            kept.push_back(window);
            continue;
        }
        delete window->widget.data();
        if (state.lastMainWindow == window)
            state.lastMainWindow = nullptr;
        delete window;
    }
    state.mainWindows.swap(kept);
}

} // namespace

bool IsMainWindow(const Window* window) {
    const std::vector<Window*>& windows = Platform().mainWindows;
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool RegisterWindowClass(const char* className, WindowProcedure procedure, int menuId, int iconId,
                         int smallIconId) {
    if (!className || !procedure || FindClass(className))
        return false;
    Platform().classes.push_back({className, procedure, menuId, iconId, smallIconId});
    return true;
}

Window* CreateMainWindow(const char* className, const char* title, int x, int y, int w, int h) {
    const WindowClass* cls = FindClass(className);
    if (!cls || !Platform().application)
        return nullptr;
    ReleaseDestroyedMainWindows();
    // A scale factor that would make the window larger than the screen is
    // held to one under which it fits, so that nothing of it is cut.
    FitScaleToWindow(QRect(x, y, w, h));
    auto* window = new Window(Window::Kind::Main);
    window->procedure = cls->procedure;
    auto* frame = new MainFrame(window);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setWindowTitle(FromText(title));
    frame->setWindowIcon(BuildIcon(cls->iconId, cls->smallIconId));
    if (const MenuTemplate* menu = FindMenuTemplate(cls->menuId))
        frame->setMenuBar(BuildMenuBar(window, menu));
    auto* central = new QWidget(frame);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new ClientArea(window, central);
    auto* bar = BuildScrollBar(window, central);
    layout->addWidget(client, 1);
    layout->addWidget(bar);
    frame->setCentralWidget(central);
    // The wheel over the scroll bar scrolls the list as over the client area.
    bar->installEventFilter(client);
    // A frame larger than the screen (a scale factor above 1 makes the
    // screen smaller in these pixels) is kept inside its available area.
    QRect outer = KeepInside(QRect(x, y, w, h), AvailableArea(frame));
    frame->move(outer.topLeft());
    frame->resize(outer.size());
    window->widget = frame;
    window->client = client;
    window->scrollBar = bar;
    window->menuBar = frame->menuBar();
    Platform().mainWindows.push_back(window);
    Platform().lastMainWindow = window;
    return window;
}

void ShowWindow(Window* window) {
    if (!window || !window->widget || window->kind != Window::Kind::Main)
        return;
    QWidget* frame = window->widget;
    QSize outer = frame->size();
    frame->show();
    // The size given is the outer frame's; take the decorations off once known.
    QSize decorations = frame->frameGeometry().size() - frame->size();
    if (!decorations.isNull())
        frame->resize(outer - decorations);
    frame->activateWindow();
    if (window->client)
        window->client->setFocus(Qt::ActiveWindowFocusReason);
}

void UpdateWindow(Window* window) {
    // Not from inside a paint: that paint is the one that was due.
    if (window && window->client && window->client->isVisible() && !window->inPaintEvent)
        window->client->repaint();
}

void InvalidateRect(Window* window) {
    if (window && window->client)
        window->client->update();
}

void DestroyWindow(Window* window) {
    if (IsOpenDialog(window)) {
        EndDialog(window, 0);
        return;
    }
    if (!IsMainWindow(window) || window->destroyed)
        return;
    // Owned dialogs end first; their loops return as the stack unwinds.
    for (Window* dialog : Platform().openDialogs)
        EndDialog(dialog, 0);
    if (window->procedure)
        window->procedure(window, WM_DESTROY, 0, 0);
    window->destroyed = true;
    if (window->widget) {
        window->widget->hide();
        window->widget->deleteLater();
    }
}

void LoadAccelerators(Window* window, int tableId) {
    if (window)
        window->accelerators = FindAcceleratorTable(tableId);
}
