// A kangaroo of the outback race.
#pragma once
#include "bonus/RaceRunnerNode.h"

class Kangaroo : public RaceRunnerNode {};
