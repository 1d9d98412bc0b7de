// The main window's menu bar built from a menu template: popups and items
// with '&' mnemonics, commands delivered as WM_COMMAND once the menu has
// closed, and the opening of a popup by its mnemonic (WM_SYSCHAR).
#include "platform/window_state.h"

#include <QMenuBar>
#include <QTimer>

#include <cctype>

namespace {

// The mnemonic character of a menu text ("&Type" -> 't'), 0 when none.
char Mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(
                std::tolower(static_cast<unsigned char>(text[i + 1].toLatin1())));
        ++i; // "&&" is a literal '&'
    }
    return 0;
}

} // namespace

QMenuBar* BuildMenuBar(Window* window, const MenuTemplate* menu) {
    auto* bar = new QMenuBar;
    for (int p = 0; p < menu->popupCount; ++p) {
        const MenuPopupTemplate& popup = menu->popups[p];
        QMenu* qmenu = bar->addMenu(FromText(popup.title));
        for (int i = 0; i < popup.itemCount; ++i) {
            const MenuItemTemplate& item = popup.items[i];
            QAction* action = qmenu->addAction(FromText(item.text));
            action->setData(item.command);
            int command = item.command;
            // Delivered after the menu has closed, as a posted message would
            // be; a command still waiting when the window goes goes with it.
            QObject::connect(action, &QAction::triggered, bar, [bar, window, command] {
                QTimer::singleShot(0, bar, [window, command] {
                    SendMessage(window, WM_COMMAND, MakeWParam(static_cast<unsigned>(command), 0),
                                0);
                });
            });
        }
    }
    return bar;
}

bool OpenMenuByMnemonic(Window* window, char key) {
    QMenuBar* bar = window->menuBar;
    if (!bar || key == 0)
        return false;
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    for (QAction* action : bar->actions()) {
        if (action->menu() && Mnemonic(action->text()) == wanted) {
            bar->setActiveAction(action);
            // Opened from the keyboard: the first item is highlighted, so
            // Enter chooses it.
            const QList<QAction*> items = action->menu()->actions();
            if (!items.isEmpty())
                action->menu()->setActiveAction(items.first());
            return true;
        }
    }
    return false;
}
