#include "system/ui/gestione_salva.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/program_state.h"
#include "core/user_names.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

GestioneSalva::GestioneSalva(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("GestioneSalva");
  setWindowTitle("Salva col nome:");
  setFixedSize(TwipsSize(4215, 1530));

  // A raised panel behind the other controls; it does nothing.
  auto* panel = new QPushButton(this);
  panel->setObjectName("Command1");
  panel->setGeometry(TwipsRect(60, 60, 4080, 1380));
  panel->setFocusPolicy(Qt::NoFocus);
  panel->setAutoDefault(false);
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);

  textNome_ = new QLineEdit(this);
  textNome_->setObjectName("TextNome");
  textNome_->setGeometry(TwipsRect(240, 240, 3720, 375));
  textNome_->setMaxLength(250);
  textNome_->installEventFilter(this);
  connect(textNome_, &QLineEdit::textEdited, this, &GestioneSalva::OnTextEdited);

  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("CommChiudi0");
  ok_->setGeometry(TwipsRect(840, 840, 1215, 435));
  ok_->setDefault(true);
  cancel_ = new QPushButton("Annulla", this);
  cancel_->setObjectName("CommChiudi1");
  cancel_->setGeometry(TwipsRect(2160, 840, 1215, 435));
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, [this] { OnCommChiudi(0); });
  connect(cancel_, &QPushButton::clicked, this, [this] { OnCommChiudi(1); });

  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The proposed name as the caller gave it: the filter acts on typing only.
  textNome_->setText(QString::fromStdString(s_.shell.FormArgument));
  textNome_->selectAll();
  textNome_->setFocus();
}

GestioneSalva::~GestioneSalva() = default;

QChar GestioneSalva::FilterTypedChar(QChar typed) {
  const QChar ch = typed.toLower();
  if ((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || ch == u' ' || ch == QChar(8)) return ch;
  return QChar();
}

bool GestioneSalva::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textNome_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      // Keys the dialog and the box act on without entering a character.
      case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Backspace:
        return false;
      default: break;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;  // moves, Delete, function keys
    const QChar entered = FilterTypedChar(text.front());
    if (entered.isNull()) return true;
    textNome_->insert(QString(entered));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Text that arrives other than by typing (pasted, dropped) passes the same
// filter, so the box never holds what could not have been typed.
void GestioneSalva::OnTextEdited(const QString& text) {
  QString filtered;
  filtered.reserve(text.size());
  for (QChar ch : text) {
    const QChar entered = FilterTypedChar(ch);
    if (!entered.isNull() && entered != QChar(8)) filtered += entered;
  }
  if (filtered == text) return;
  const int cursor = std::min<int>(static_cast<int>(filtered.size()), textNome_->cursorPosition());
  textNome_->setText(filtered);
  textNome_->setCursorPosition(cursor);
}

void GestioneSalva::keyPressEvent(QKeyEvent* event) {
  // Esc is "Annulla"; only the window's own close keeps the caller's name.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cancel_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GestioneSalva::OnCommChiudi(int index) {
  if (index == 0) {
    const std::string name = textNome_->text().trimmed().toStdString();
    // "OK" with no name would save nothing and say nothing: the name is asked for.
    if (name.empty()) {
      s_.Message(113, "Avviso:", "Manca il nome con cui salvare:", "scrivetelo nella casella,",
                 "oppure premete Annulla per non salvare.");
      textNome_->setFocus();
      return;
    }
    std::string why;
    // A proposed name that is not a plain file name cannot come back as one.
    if (!IsValidUserFileName(name, &why)) {
      s_.Message(113, "Avviso:", "Il nome ''" + name + "'' non puo essere usato:", why,
                 "Usare solo lettere, cifre e spazi.");
      textNome_->setFocus();
      return;
    }
    s_.shell.FormArgument = name;
    accept();
  } else {
    s_.shell.FormArgument.clear();
    reject();
  }
}

void GestioneSalva::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ShowGestioneSalva(ProgramState& state, QWidget* parent) {
  GestioneSalva prompt(state, parent);
  prompt.exec();
}

}  // namespace kvt
