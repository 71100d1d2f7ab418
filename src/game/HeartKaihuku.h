// Marks the life-recovery object. It has no behaviour of its own: the controller
// shows it, plays its "ClearImage" animation and hides it again.
#pragma once

#include "platform/engine/Component.h"

class HeartKaihuku : public platform::Component {};
