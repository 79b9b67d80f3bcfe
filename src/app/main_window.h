// The main multiple-document window "Serovanta": its load runs the whole
// start-up, its close request the whole shut-down; in between it offers the
// operations on the current system's name, the settings, the slip files, the
// about box and the background picture to every window.
#pragma once

#include <QBrush>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>

#include "app/about_box.h"
#include "app/startup.h"

class QMdiArea;

namespace kvt {

struct ProgramState;
class Forum;
class APartenza;

class Serovanta : public QMainWindow {
  Q_OBJECT
 public:
  explicit Serovanta(ProgramState& state, QWidget* parent = nullptr);
  Serovanta(ProgramState& state, ShellServices services, QWidget* parent = nullptr);
  ~Serovanta() override;

  QMdiArea* mdiArea() const { return mdi_; }
  ProgramState& state() { return state_; }
  ShellServices& services() { return services_; }

  // The start-up sequence. False when the program must end at once (too
  // little memory for the columns store); nothing is saved then.
  bool Form_Load();

  // --- public operations of the main window ---
  void CeilFileSi();    // CurrentSystemName := the first free "kvt<n>"
  void CapitoloNome();  // the captions follow CurrentSystemName
  // The save prompt of the current system; DevoChiudere 1 after "Annulla".
  void SalvareIlFile(std::int32_t& DevoChiudere);
  void LettereLivello();
  void TaratStampa();
  void ArchivioF();
  void AmbataC();
  void AmboSx();
  void RitardiVari();

  // "Salva col nome": OverwriteAllowed 1 when kvt\<name>.sse is free or the
  // user agrees to replace it.
  void ConfirmOverwrite();
  std::int32_t OverwriteAllowed() const { return overwriteAllowed_; }
  void DeleteOverflowFile();

  // Slip printing: writes giocate\cedolina.txt for the current system.
  void WriteSlipText();

  // Help menu: the about box, modally.
  void ShowAboutBox();
  Forum* aboutBox() const { return forum_; }
  // Utilities menu: "Inserisci sfondo" and "Togli sfondo".
  void InserisciSfondo();
  void TogliSfondo();

  // Closes every other window of the program (each stores its place).
  void UnloadAllForms();

  QWidget* conditionsBoard() const { return condizioni_; }
  QWidget* predictionBoard() const { return pronostico_; }
  // The statistics commands: toolbar button 22 and "Condizioni sul sistema".
  bool statisticsCommandsEnabled() const { return statisticsCommandsEnabled_; }
  void SetStatisticsCommandsEnabled(bool enabled);

  std::int32_t DevoChiudere = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadMiscSettings();
  void SaveMiscSettings();
  void ReadPanelShape();
  Forum* CreateAboutBox();
  APartenza* Background();

  ProgramState& state_;
  ShellServices services_;
  QMdiArea* mdi_;
  QPointer<QWidget> condizioni_;
  QPointer<QWidget> pronostico_;
  QPointer<Forum> forum_;
  APartenza* aPartenza_ = nullptr;
  QBrush defaultBackground_;
  std::int32_t overwriteAllowed_ = 0;
  bool statisticsCommandsEnabled_ = false;
  bool shuttingDown_ = false;
};

}  // namespace kvt
