// Painting of the main window's client area: the paint context handed out
// during WM_PAINT, text colour and text output, and the record of the runs
// drawn by the latest paint.
#include "platform/window_state.h"

#include <QFontMetrics>
#include <QPainter>

struct PaintContext {
    Window* window;
    QPainter* painter; // null outside a paint event: the runs are only recorded
    Colour colour;
};

QFont DefaultTextFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

PaintContext* BeginPaint(Window* window) {
    if (!window || window->kind != Window::Kind::Main || window->destroyed)
        return nullptr;
    window->lastPaint.clear();
    auto* context = new PaintContext{window, nullptr, Rgb(0, 0, 0)};
    if (window->inPaintEvent && window->client) {
        context->painter = new QPainter(window->client);
        context->painter->fillRect(window->client->rect(), Qt::white);
        context->painter->setFont(DefaultTextFont());
    }
    return context;
}

void EndPaint(Window*, PaintContext* context) {
    if (!context)
        return;
    delete context->painter;
    delete context;
}

void SetTextColor(PaintContext* context, Colour colour) {
    if (context)
        context->colour = colour;
}

void TextOut(PaintContext* context, int x, int y, const char* text) {
    if (!context || !text)
        return;
    context->window->lastPaint.push_back({x, y, context->colour, text});
    if (QPainter* painter = context->painter) {
        Colour c = context->colour;
        painter->setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        painter->drawText(x, y + QFontMetrics(painter->font()).ascent(), FromText(text));
    }
}
