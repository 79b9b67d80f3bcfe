// The main multiple-document window "Serovanta".
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace kvt {

struct ProgramState;

class Serovanta : public QMainWindow {
  Q_OBJECT
 public:
  explicit Serovanta(ProgramState& state, QWidget* parent = nullptr);
  QMdiArea* mdiArea() const { return mdi_; }
  ProgramState& state() { return state_; }

 private:
  ProgramState& state_;
  QMdiArea* mdi_;
};

}  // namespace kvt
