// Process-wide services: start-up of the window system, the string table,
// the message loop and quit message, synchronous sends, focus and the
// default window procedure.
#include "platform/window_state.h"

#include <QApplication>
#include <QEventLoop>

#include <clocale>

PlatformState& Platform() {
    static PlatformState state;
    return state;
}

int CopyText(const QByteArray& text, char* buffer, int max) {
    if (!buffer || max <= 0)
        return 0;
    int length = std::min(static_cast<int>(text.size()), max - 1);
    std::copy(text.constData(), text.constData() + length, buffer);
    buffer[length] = '\0';
    return length;
}

void PlatformStart(int argc, char** argv) {
    PlatformState& state = Platform();
    if (state.application)
        return;
    // QApplication keeps a reference to argc for the whole run.
    static int storedArgc;
    storedArgc = argc;
    state.application = new QApplication(storedArgc, argv);
    // QApplication sets the C locale from the environment; numbers in files
    // and fields are always written and read with '.'.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(BuildProgramStyle());
    KeepAskedScale();
}

int LoadStringResource(int id, char* buffer, int max) {
    const char* text = FindStringResource(id);
    if (!text) {
        CopyText(QByteArray(), buffer, max);
        return 0;
    }
    return CopyText(QByteArray(text), buffer, max);
}

void PostQuitMessage(int exitCode) {
    PlatformState& state = Platform();
    state.quitPosted = true;
    state.exitCode = exitCode;
    if (state.mainLoop)
        state.mainLoop->exit(exitCode);
}

int RunMessageLoop() {
    PlatformState& state = Platform();
    if (!state.quitPosted) {
        QEventLoop loop;
        state.mainLoop = &loop;
        loop.exec();
        state.mainLoop = nullptr;
    }
    state.quitPosted = false;
    return state.exitCode;
}

Result SendMessage(Window* window, unsigned message, WParam w, LParam l) {
    // A handle is looked up before it is read: a dialog that has closed is
    // freed, and so is a destroyed main window once the next one is made.
    if (IsOpenDialog(window))
        return window->dialogProcedure ? window->dialogProcedure(window, message, w, l) : 0;
    if (!IsMainWindow(window) || window->destroyed || !window->procedure)
        return 0;
    return window->procedure(window, message, w, l);
}

Result DefWindowProc(Window* window, unsigned message, WParam w, LParam l) {
    (void)l;
    if (!window || window->kind != Window::Kind::Main || window->destroyed)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((w & 0xFFF0) == SC_CLOSE)
            SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCHAR:
        OpenMenuByMnemonic(window, static_cast<char>(w & 0xFF));
        return 0;
    default:
        return 0;
    }
}

void SetFocus(Window* window) {
    if (!window || !window->widget)
        return;
    if (window->kind == Window::Kind::Main) {
        if (window->client)
            window->client->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog itself takes the focus, so no control has it.
    window->widget->setFocus(Qt::OtherFocusReason);
}
