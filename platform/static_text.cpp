// Static controls and the room their text takes: the text wraps at word
// boundaries as the familiar static control wraps it; a text that still does
// not fit (a word wider than the line, more lines than the control holds)
// grows its dialog until it is shown whole, up to the screen's available
// area, and scrolls beyond that.
#include "platform/window_state.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

class StaticControl : public QScrollArea {
  public:
    StaticControl(const ControlTemplate& c, QWidget* parent)
        : QScrollArea(parent), label_(new QLabel(FromText(c.text))) {
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        Qt::Alignment horizontal = (c.style & SS_CENTER)  ? Qt::AlignHCenter
                                   : (c.style & SS_RIGHT) ? Qt::AlignRight
                                                          : Qt::AlignLeft;
        label_->setAlignment(horizontal | Qt::AlignTop);
        setWidget(label_);
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        // The dialog's background shows through, as behind a plain label.
        viewport()->setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

    QString Text() const { return label_->text(); }
    void SetText(const QString& text) {
        label_->setText(text);
        SizeLabel();
    }
    // The room the text takes laid out in lines of the given width: wider
    // when a word does not fit in the line. A line counts as high as the
    // font's whole-pixel height, as in the dialog units, so that a static of
    // one line's height holds a line.
    QSize TextSize(int width) const {
        QFont font = label_->font();
        int flags = static_cast<int>(label_->alignment()) | Qt::TextWordWrap;
        QRect laidOut = QFontMetrics(font).boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), flags,
                                                        label_->text());
        int lines = qRound(laidOut.height() / QFontMetricsF(font).lineSpacing());
        return QSize(laidOut.width(), lines * QFontMetrics(font).height());
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        SizeLabel();
    }

  private:
    // The label fills the control, less the strips its scroll bars take
    // when the text reaches further, and reaches as far as the text. The
    // bars are set from the whole control rather than left to appear as
    // needed, which depends on the bars shown before.
    void SizeLabel() {
        QSize room = size();
        int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QSize text = TextSize(room.width());
        bool wide = text.width() > room.width();
        if (wide)
            room.rheight() -= bar;
        bool tall = text.height() > room.height();
        if (tall) {
            room.rwidth() -= bar;
            text = TextSize(room.width());
            wide = wide || text.width() > room.width();
        }
        setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        label_->resize(std::max(room.width(), text.width()),
                       std::max(room.height(), text.height()));
    }
    QLabel* label_;
};

StaticControl* AsStatic(const DialogControl& c) {
    return c.cls == ClassStatic ? static_cast<StaticControl*>(c.widget) : nullptr;
}

// How much larger than its template the dialog grows for the static's text.
QSize TextGrowth(const Window* dialog, const DialogControl& c) {
    const StaticControl* s = AsStatic(c);
    QSize home = c.home.size();
    QRect area = AvailableArea(dialog->widget);
    int roomX = std::max(0, area.width() - dialog->homeFrame.width());
    int roomY = std::max(0, area.height() - dialog->homeFrame.height());
    int wantX = s->TextSize(home.width()).width();
    int width = std::min(std::max(home.width(), wantX), home.width() + roomX);
    int wantY = s->TextSize(width).height();
    if (wantX > width) // a horizontal scroll bar takes its share of the height
        wantY += s->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, s);
    int height = std::min(std::max(home.height(), wantY), home.height() + roomY);
    return QSize(width - home.width(), height - home.height());
}

// The rectangle of control c when the dialog grows by grow for the static s:
// controls below s move down (and stay centred under it), controls right of it move right.
QRect GrownRect(const DialogControl& c, const DialogControl& s, QSize grow) {
    QRect r = c.home;
    if (&c == &s)
        return r.adjusted(0, 0, grow.width(), grow.height());
    int right = s.home.x() + s.home.width(), bottom = s.home.y() + s.home.height();
    if (r.x() >= right)
        return r.translated(grow.width(), 0);
    if (r.y() >= bottom)
        return r.translated(grow.width() / 2, grow.height());
    return r;
}

// Grows the dialog, within the screen's available area, until the text of
// static s is shown whole; back to its template size when the text fits.
void FitDialogToText(Window* dialog, const DialogControl& s) {
    QSize grow = TextGrowth(dialog, s);
    QWidget* frame = dialog->widget;
    QSize size = dialog->homeFrame.size() + grow;
    if (size == frame->size())
        return;
    for (const DialogControl& c : dialog->controls)
        c.widget->setGeometry(GrownRect(c, s, grow));
    frame->setFixedSize(size);
    QRect placed(dialog->homeFrame.topLeft(), size);
    frame->move(KeepInside(placed, AvailableArea(frame)).topLeft());
}

} // namespace

QWidget* BuildStatic(const ControlTemplate& c, QWidget* parent) {
    return new StaticControl(c, parent);
}

QString StaticText(const DialogControl& c) {
    const StaticControl* s = AsStatic(c);
    return s ? s->Text() : QString();
}

void SetStaticText(Window* dialog, const DialogControl& c, const QString& text) {
    if (StaticControl* s = AsStatic(c)) {
        s->SetText(text);
        FitDialogToText(dialog, c);
    }
}
