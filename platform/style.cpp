// The look of the controls: Qt's Fusion style, with scroll bar thumbs in the
// contrast of the desktop's usual scroll bars (a mid-grey thumb with a dark
// outline on the light track, darker under the mouse and while dragged)
// instead of Fusion's near-white thumb.
#include "platform/window_state.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

class ProgramStyle : public QProxyStyle {
  public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // A disabled bar has no thumb to drag and keeps Fusion's look.
        if (control != CC_ScrollBar || !bar || !(bar->state & State_Enabled) ||
            !(bar->subControls & SC_ScrollBarSlider)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider track = *bar;
        track.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &track, painter, widget);
        DrawThumb(*bar, painter, widget);
    }

  private:
    void DrawThumb(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
        QRect thumb = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        bool active = bar.activeSubControls & SC_ScrollBarSlider;
        bool dragged = active && (bar.state & State_Sunken);
        QColor face = bar.palette.color(QPalette::Button);
        QColor fill = face.darker(dragged ? 190 : active ? 160 : 140);
        bool vertical = bar.orientation == Qt::Vertical;
        // Inset across the bar so that the track shows on both sides.
        QRectF body = QRectF(thumb).adjusted(vertical ? 2.5 : 0.5, vertical ? 0.5 : 2.5,
                                             vertical ? -2.5 : -0.5, vertical ? -0.5 : -2.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(face.darker(230), 1));
        painter->setBrush(fill);
        painter->drawRoundedRect(body, 2, 2);
        painter->restore();
    }
};

} // namespace

QStyle* BuildProgramStyle() {
    return new ProgramStyle;
}
