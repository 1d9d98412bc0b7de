// The controls of a dialog (edit, static, push button) built from the
// template, their notifications to the dialog procedure, and the services
// that read, write and send to them by id.
#include "platform/window_state.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

class EditControl : public QLineEdit {
  public:
    EditControl(Window* dialog, int id, unsigned style, QWidget* parent)
        : QLineEdit(parent), dialog_(dialog), id_(id), style_(style) {
        setFrame((style & WS_BORDER) != 0);
        setAlignment((style & ES_CENTER) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        connect(this, &QLineEdit::textEdited, this, [this] {
            if (!quiet_)
                NotifyChange();
        });
    }

    // Text set by the program: the change notifications follow at once.
    void SetProgramText(const QString& text) {
        quiet_ = true;
        setText(text);
        setCursorPosition(0);
        quiet_ = false;
        NotifyChange();
    }
    // A character sent by the program, handled as if typed.
    void ProgramCharacter(unsigned code) {
        QString before = text();
        quiet_ = true;
        if (code == VK_BACK)
            backspace();
        else if (code >= 32 && code < 256 && Accepts(QChar(code)))
            insert(QString(QChar(code)));
        quiet_ = false;
        if (text() != before)
            NotifyChange();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        QString typed = event->text();
        bool control = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!control && typed.size() == 1 && typed[0].isPrint() && !Accepts(typed[0])) {
            event->accept(); // a digits-only edit refuses the character
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // The context menu's popup takes the keyboard for a while; the field
    // keeps the focus as far as the dialog is concerned.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            NotifyDialog(dialog_, id_, EN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            NotifyDialog(dialog_, id_, EN_KILLFOCUS);
    }
    // The usual menu of an edit field. Its changes notify EN_UPDATE and
    // EN_CHANGE as typing does, so the dialog procedure's filters act on
    // them; Paste types the clipboard's text (see TypeClipboard).
    void contextMenuEvent(QContextMenuEvent* event) override {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        bool selected = hasSelectedText();
        AddItem(menu, "&Undo", isUndoAvailable(), &QLineEdit::undo);
        menu->addSeparator();
        AddItem(menu, "Cu&t", selected, &QLineEdit::cut);
        AddItem(menu, "&Copy", selected, &QLineEdit::copy);
        AddItem(menu, "&Paste", !QGuiApplication::clipboard()->text().isEmpty(),
                &EditControl::TypeClipboard);
        AddItem(menu, "&Delete", selected, &QLineEdit::del);
        menu->addSeparator();
        AddItem(menu, "Select &All", selectedText() != text(), &QLineEdit::selectAll);
        menu->popup(event->globalPos());
    }

  private:
    // The clipboard's text entered as if typed: character by character, each
    // refused as a typed one would be (a non-digit in a digits-only field)
    // or notified, so that a filter takes a bad character back at once.
    // Characters no key types into a field (line breaks, tabs) are left out.
    void TypeClipboard() {
        const QString text = QGuiApplication::clipboard()->text();
        for (QChar c : text)
            if (c.unicode() >= 32 && c.unicode() < 256 && c.isPrint() && Accepts(c))
                insert(QString(c));
    }
    template <typename Edit> void AddItem(QMenu* menu, const char* text, bool enabled, Edit edit) {
        QAction* item = menu->addAction(QString::fromLatin1(text));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, edit);
    }
    bool Accepts(QChar c) const { return !(style_ & ES_NUMBER) || (c >= '0' && c <= '9'); }
    void NotifyChange() {
        NotifyDialog(dialog_, id_, EN_UPDATE);
        NotifyDialog(dialog_, id_, EN_CHANGE);
    }
    Window* dialog_;
    int id_;
    unsigned style_;
    bool quiet_ = false;
};

// A push button that shows the focus only while it has it, and the heavy
// frame of the default button only while Enter would press it: when it has
// the focus, or when it is the default button and no push button has it.
class PushButtonControl : public QPushButton {
  public:
    PushButtonControl(Window* dialog, const ControlTemplate& c, QWidget* parent)
        : QPushButton(FromText(c.text), parent), dialog_(dialog), id_(c.id) {
        // Enter is the dialog's business (default button or focused button).
        setAutoDefault(false);
        setDefault((c.style & BS_DEFPUSHBUTTON) != 0);
        setFocusPolicy(Qt::StrongFocus); // every push button is a tab stop
        connect(this, &QPushButton::clicked, this,
                [this] { NotifyDialog(dialog_, id_, BN_CLICKED); });
        // The frame follows the focus between the other controls too.
        connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style's own focus and default marks look alike; these are drawn below.
        option.state &= ~QStyle::State_HasFocus;
        option.features &= ~QStyleOptionButton::DefaultButton;
        painter.drawControl(QStyle::CE_PushButton, option);
        QColor ink = palette().color(QPalette::WindowText);
        if (EnterButtonId(dialog_) == id_) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(ink, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2.5, 2.5);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        if (hasFocus()) {
            painter.setPen(QPen(ink, 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }

  private:
    Window* dialog_;
    int id_;
};

QWidget* BuildControl(Window* dialog, const ControlTemplate& c, QWidget* parent) {
    switch (c.cls) {
    case ClassEdit: {
        auto* edit = new EditControl(dialog, c.id, c.style, parent);
        edit->setText(FromText(c.text));
        return edit;
    }
    case ClassStatic:
        return BuildStatic(c, parent);
    case ClassButton:
        return new PushButtonControl(dialog, c, parent);
    }
    return nullptr;
}

} // namespace

void BuildControls(Window* dialog, int unitX, int unitY, int frame) {
    const DialogTemplate& t = *dialog->dialogTemplate;
    auto px = DialogUnitsToPixels;
    for (int i = 0; i < t.controlCount; ++i) {
        const ControlTemplate& c = t.controls[i];
        QWidget* widget = BuildControl(dialog, c, dialog->widget);
        if (!widget)
            continue;
        QRect home(frame + px(c.x, unitX, 4), frame + px(c.y, unitY, 8), px(c.width, unitX, 4),
                   px(c.height, unitY, 8));
        widget->setGeometry(home);
        dialog->controls.push_back({c.id, c.cls, c.style, widget, home});
    }
}

const DialogControl* FindControl(const Window* dialog, int id) {
    if (!IsOpenDialog(dialog))
        return nullptr;
    for (const DialogControl& c : dialog->controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

namespace {

QString ControlText(const DialogControl& c) {
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
        return edit->text();
    if (c.cls == ClassStatic)
        return StaticText(c);
    if (auto* button = qobject_cast<QPushButton*>(c.widget))
        return button->text();
    return QString();
}

} // namespace

int GetDlgItemText(Window* dialog, int id, char* buffer, int max) {
    const DialogControl* c = FindControl(dialog, id);
    return CopyText(c ? ControlText(*c).toLatin1() : QByteArray(), buffer, max);
}

void SetDlgItemText(Window* dialog, int id, const char* text) {
    const DialogControl* c = FindControl(dialog, id);
    if (!c)
        return;
    QString value = FromText(text);
    if (auto* edit = dynamic_cast<EditControl*>(c->widget))
        edit->SetProgramText(value);
    else if (c->cls == ClassStatic)
        SetStaticText(dialog, *c, value);
    else if (auto* button = qobject_cast<QPushButton*>(c->widget))
        button->setText(value);
}

Result SendDlgItemMessage(Window* dialog, int id, unsigned message, WParam w, LParam) {
    const DialogControl* c = FindControl(dialog, id);
    if (!c)
        return 0;
    if (message == WM_CHAR)
        if (auto* edit = dynamic_cast<EditControl*>(c->widget))
            edit->ProgramCharacter(static_cast<unsigned>(w & 0xFF));
    return 0;
}
