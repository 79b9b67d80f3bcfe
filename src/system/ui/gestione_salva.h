// The name prompt "Salva col nome:": the caller puts the proposed name in
// FormArgument, shows the prompt modally and reads the chosen name back from
// FormArgument (empty: no name). "OK" hands back the trimmed name (an empty
// one is refused in words and the prompt stays), "Annulla" the empty string;
// closing the window otherwise leaves FormArgument alone.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kvt {

struct ProgramState;

class GestioneSalva : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 63;
  static constexpr int kTopSlot = 64;

  explicit GestioneSalva(ProgramState& state, QWidget* parent = nullptr);
  ~GestioneSalva() override;

  QLineEdit* TextNome() const { return textNome_; }
  QPushButton* CommChiudi(int index) const { return index == 0 ? ok_ : cancel_; }

  // The key filter: the character a typed one enters as, or 0 when dropped.
  static QChar FilterTypedChar(QChar typed);

 public slots:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnCommChiudi(int index);
  void OnTextEdited(const QString& text);

  ProgramState& s_;
  QLineEdit* textNome_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the prompt modally over `parent`.
void ShowGestioneSalva(ProgramState& state, QWidget* parent);

}  // namespace kvt
