// Marks the how-to-play screen that holds the practice boards; it has no behaviour.
#pragma once

#include "platform/engine/Component.h"

class TavoroTutorial : public platform::Component {};
