// SPDX-License-Identifier: GPL-3.0-or-later
#include "builtin_pictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this file-scope wrapper.
static void initResources() { Q_INIT_RESOURCE(ruftaslot_builtin_pictures); }

namespace ruftaslot::assets {

void registerBuiltInPictures() { initResources(); }

} // namespace ruftaslot::assets
