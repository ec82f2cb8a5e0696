// A Vampire coffin full of gold: its value shows when opened.
#pragma once
#include "bonus/EscapePieceNode.h"

class VampireTreasure : public EscapePieceNode {};
