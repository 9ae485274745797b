#pragma once

// Positions and speeds of the play field are in twips (15 per pixel), y growing downwards.
namespace BrickGeometry {

inline constexpr int kTwipsPerPixel = 15;

// The play window's client area. The window was 6720 x 4995 twips outside; a fixed single
// border (3 px a side) and a 19 px caption leave 6630 x 4620 inside. The Linux window frame
// belongs to the window manager, so the field keeps these numbers instead of measuring itself.
inline constexpr int fieldW = 6630;
inline constexpr int fieldH = 4620;

inline constexpr int kBlockCount = 100;
inline constexpr int kBlockLeft = 60;
inline constexpr int kBlockTop = 60;
inline constexpr int kBlockStepX = 660;
inline constexpr int kBlockStepY = 240;
inline constexpr int kBlockW = 675;
inline constexpr int kBlockH = 255;
inline constexpr int blockBottom = kBlockTop + 9 * kBlockStepY + kBlockH; // 2475

inline constexpr int kSlotLeft = 3000;
inline constexpr int kSlotTop = 2820;
inline constexpr int kSlotW = 780;
inline constexpr int kSlotH = 300;
inline constexpr int slotBottom = kSlotTop + kSlotH; // 3120

inline constexpr int racketTop = 4200;
inline constexpr int kRacketH = 195;
inline constexpr int racketBottom = racketTop + kRacketH; // 4395
inline constexpr double kRacketW = 1275.0;
inline constexpr double kRacketStartX = 2760.0;

inline constexpr int kBallSize = 135;
inline constexpr int kBallCount = 3;

inline constexpr int kItemCount = 5;
inline constexpr int kItemW = 675;
inline constexpr int kItemH = 255;
inline constexpr int kItemFall = 120;

inline constexpr int kTickMs = 50;
// Unbreakable blocks and the slot ignore a ball that comes back sooner than this.
inline constexpr int kTurnPauseMs = 500;

inline constexpr int kStageCount = 10;

} // namespace BrickGeometry
