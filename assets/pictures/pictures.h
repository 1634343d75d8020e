// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace ruftaslot::assets {

// Every picture of the game, each at `density` pixels to a screen pixel (see canvas.h).

// Reel strip of reel 1 to 4 (reels 1 to 3 share one), 78 x 3174.
QImage drawReelStrip(int reel, int density);

// Cabinet pieces, named by their file: 'a' .. 'g' for "rfta.dat" .. "rftg.dat".
QImage drawCabinetPiece(char piece, int density);

// Pay-line arrow with 0, 1, 2 coins, or lit (3).
QImage drawArrow(int coins, int density);

// The payout table at full size (592 x 337) and in small (157 x 101).
QImage drawPayoutTable(int density);
QImage drawPayoutThumbnail(int density);

QImage drawBankrupt(int density);
QImage drawIcon(int density);
// The icon alone, at `pixels` x `pixels`, for the desktop's icon theme.
QImage drawIconAt(int pixels);

} // namespace ruftaslot::assets
