#include "platform/up_down_bar.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kvt {

namespace {

// Turns the wheel's steps round: a bar drawn upside down scrolls its value
// the other way for the same turn.
class WheelTurn : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* bar = qobject_cast<QScrollBar*>(watched);
    if (!bar || event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // A touchpad turns by parts of a notch: they add up to steps.
    turned_ += wheel->angleDelta().y();
    const int notches = turned_ / QWheelEvent::DefaultDeltasPerStep;
    turned_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
      bar->setValue(std::clamp(bar->value() + notches * bar->singleStep(), bar->minimum(), bar->maximum()));
    return true;
  }

 private:
  int turned_ = 0;
};

}  // namespace

void MakeUpDownBar(QScrollBar* bar) {
  if (!bar) return;
  bar->setInvertedAppearance(true);  // the maximum at the top
  bar->setInvertedControls(true);
  bar->setFocusPolicy(Qt::StrongFocus);  // the keys reach it, as an up-down control's do
  bar->installEventFilter(new WheelTurn(bar));
  // The bar's arrows, pages and keys step towards the end they point at;
  // drawn upside down, that is the other way round in values. The value
  // is still the one before the action here: the step is taken from it.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
    const int before = bar->value();
    int after = bar->sliderPosition();
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: after = before - bar->singleStep(); break;
      case QAbstractSlider::SliderSingleStepSub: after = before + bar->singleStep(); break;
      case QAbstractSlider::SliderPageStepAdd: after = before - bar->pageStep(); break;
      case QAbstractSlider::SliderPageStepSub: after = before + bar->pageStep(); break;
      case QAbstractSlider::SliderToMinimum: after = bar->maximum(); break;
      case QAbstractSlider::SliderToMaximum: after = bar->minimum(); break;
      default: return;
    }
    bar->setSliderPosition(std::clamp(after, bar->minimum(), bar->maximum()));
  });
}

}  // namespace kvt
