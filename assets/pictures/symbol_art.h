// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/symbols.h"

#include <QPainter>
#include <QPointF>

namespace ruftaslot::assets {

// Paints a reel symbol centred on `centre`, `size` screen pixels across. Each symbol
// is drawn in a 64-unit box; the middle of every symbol is a solid area of its key
// colour (symbol_keys.h), so the key square sits inside the artwork.
void paintSymbol(QPainter& painter, engine::Symbol symbol, QPointF centre, qreal size);

} // namespace ruftaslot::assets
