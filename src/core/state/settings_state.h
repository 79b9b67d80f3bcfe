// What the settings files keep between runs, the saved window positions and
// the slip calibrations loaded at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "core/bounded_array.h"
#include "core/numeric.h"

namespace kvt {

struct SettingsState {
  // Switch of the value-table editors, kept across runs in slot 22 of
  // FormPositions (slot 21 keeps the systems manager's "Chiudi all'apertura
  // del sistema:" box).
  std::int32_t ReachableOnly = 0;

  // Printers by device name: slips, stand-alone receipt, receipts printed
  // with the slips (the next print job's printer is the printing group's).
  std::string SlipPrinterName;
  std::string ReceiptPrinterName;
  std::string SlipReceiptPrinterName;

  // The draws window of the recent-draw comparison.
  std::int32_t VerticalCompareTo = 0;
  std::int32_t VerticalCompareFrom = 0;
  std::int32_t VerticalCompareLast = 0;

  // Shop data printed on receipts and posters. ShopKind: 1 "Ricevitoria di:",
  // 2 "Bar di:", 3 "Tabacchi di:", 4 "Edicola di:", 5 ShopKindLabel.
  std::string ShopName;
  std::uint8_t ShopKind = 0;
  std::string ShopStreet;
  std::string ShopTown;
  std::string ShopKindLabel;
  std::string ReservedShopText;      // kept and written back
  std::uint8_t ReservedShopByte = 0; // kept and written back unchanged
  std::string ShopPhone;

  // Slip settings kept in varie.csv beside the development options (the
  // options themselves live with the current system).
  std::string UniversalCalibrationName;
  std::int16_t SlipType = 0;               // 0 five-play, 1 single-play, 2 universal
  std::int16_t PrintAlignment = 0;

  // Slip calibrations.
  std::int32_t PanelsDown = 0;
  std::int32_t PanelsAcross = 0;
  std::int32_t PanelRows = 0;
  std::int32_t PanelColumns = 0;
  // Extra distances between neighbouring universal panels, across and down.
  std::int32_t PanelGapX = 0;
  std::int32_t PanelGapY = 0;
  // Value 3 of zemo\variestampa.txt: 1 turns the receipt page of a universal
  // slip and lays the slip labels vertically.
  std::int32_t SlipPrintFlag = 0;
  // Value 9 of the single-play and five-play calibration files.
  std::int16_t PrinterDiscrepancy = 0;
  Bounded2<std::int32_t, 0, 22, 0, 22> PanelShape{};
  Bounded<std::int16_t, 0, 60> SlipCellX{};
  Bounded<std::int16_t, 0, 60> SlipCellY{};
  Bounded<std::int16_t, 1, 15> SlipBoxX{};
  Bounded<std::int16_t, 1, 15> SlipBoxY{};
  Bounded2<std::int16_t, 1, 5, 0, 60> Slip5CellX{};
  Bounded2<std::int16_t, 1, 5, 0, 60> Slip5CellY{};
  Bounded<std::int16_t, 1, 15> Slip5BoxX{};
  Bounded<std::int16_t, 1, 15> Slip5BoxY{};

  // The shares shown on receipts (1 from start-up on; the slip printing
  // sets it to QuotaCount for its duration).
  std::int32_t ReceiptQuotaCount = 0;
  // The last play number used at the shop for the current contest (read by
  // the ready-made reduced systems window, set by the receipt previews).
  std::int32_t LastPlayNumber = 0;

  // The about box refuses to close while it serves as the wait notice.
  bool AboutBoxPinned = false;
  // Result of the last volume call (0 success) and the volume kept.
  std::int32_t MixerResult = 0;
  std::uint32_t MixerVolume = 0;
};

}  // namespace kvt
