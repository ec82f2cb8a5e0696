// A penguin of the ice race.
#pragma once
#include "bonus/RaceRunnerNode.h"

class PenguinNode : public RaceRunnerNode {};
