// Static controls and the room their text takes: the text wraps at word
// boundaries as the familiar static control wraps it; a text that still does
// not fit (a word wider than the line, more lines than the control holds)
// grows its dialog until it is shown whole, up to the screen's available
// area. A word wider than the line even then is broken where the line ends,
// and a text taller than the area scrolls. The file dialogs' own message
// boxes grow by the same rule.
#include "platform/window_state.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

QString BreakLongWords(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString broken;
    const QStringList paragraphs = text.split('\n');
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        if (p > 0)
            broken += '\n';
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            int end = line.textStart() + line.textLength();
            broken += paragraph.mid(line.textStart(), line.textLength());
            // Between words the label wraps by itself, at the same places.
            if (end > 0 && end < paragraph.size() && !paragraph[end - 1].isSpace() &&
                !paragraph[end].isSpace())
                broken += '\n';
        }
        layout.endLayout();
    }
    return broken;
}

// The room text takes laid out in lines of the given width, words kept
// whole (wider than the width when a word does not fit). A line counts as
// high as the font's whole-pixel height, as in the dialog units, so that a
// static of one line's height holds a line.
static QSize WholeWordsSize(const QString& text, const QFont& font, Qt::Alignment alignment,
                            int width) {
    int flags = static_cast<int>(alignment) | Qt::TextWordWrap;
    QRect laidOut =
        QFontMetrics(font).boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), flags, text);
    int lines = qRound(laidOut.height() / QFontMetricsF(font).lineSpacing());
    return QSize(laidOut.width(), lines * QFontMetrics(font).height());
}

QSize ShownTextSize(const QString& text, const QFont& font, Qt::Alignment alignment, int width) {
    return WholeWordsSize(BreakLongWords(text, font, width), font, alignment, width);
}

QSize TextGrowth(const QString& text, const QFont& font, Qt::Alignment alignment, QSize home,
                 QSize room) {
    int wantX = WholeWordsSize(text, font, alignment, home.width()).width();
    int width = std::min(std::max(home.width(), wantX), home.width() + room.width());
    int wantY = ShownTextSize(text, font, alignment, width).height();
    int height = std::min(std::max(home.height(), wantY), home.height() + room.height());
    return QSize(width - home.width(), height - home.height());
}

namespace {

class StaticControl : public QScrollArea {
  public:
    StaticControl(const ControlTemplate& c, QWidget* parent)
        : QScrollArea(parent), text_(FromText(c.text)), label_(new QLabel(text_)) {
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
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

    QString Text() const { return text_; }
    void SetText(const QString& text) {
        text_ = text;
        SizeLabel();
    }
    QFont Font() const { return label_->font(); }
    Qt::Alignment Alignment() const { return label_->alignment(); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        SizeLabel();
    }

  private:
    // The label fills the control, less the strip the scroll bar takes when
    // the text reaches further down, and shows the text broken for its
    // width. The bar is set from the whole control rather than left to
    // appear as needed, which depends on the bar shown before.
    void SizeLabel() {
        QSize room = size();
        QSize text = ShownTextSize(text_, Font(), Alignment(), room.width());
        bool tall = text.height() > room.height();
        if (tall) {
            room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            text = ShownTextSize(text_, Font(), Alignment(), room.width());
        }
        setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        label_->setText(BreakLongWords(text_, Font(), room.width()));
        label_->resize(room.width(), std::max(room.height(), text.height()));
    }
    QString text_; // as the program set it; the label shows it broken for its width
    QLabel* label_;
};

StaticControl* AsStatic(const DialogControl& c) {
    return c.cls == ClassStatic ? static_cast<StaticControl*>(c.widget) : nullptr;
}

// How much larger than its template the dialog grows for the static's text.
QSize DialogGrowth(const Window* dialog, const DialogControl& c) {
    const StaticControl* s = AsStatic(c);
    QRect area = AvailableArea(dialog->widget);
    QSize room(std::max(0, area.width() - dialog->homeFrame.width()),
               std::max(0, area.height() - dialog->homeFrame.height()));
    return TextGrowth(s->Text(), s->Font(), s->Alignment(), c.home.size(), room);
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
    QSize grow = DialogGrowth(dialog, s);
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
