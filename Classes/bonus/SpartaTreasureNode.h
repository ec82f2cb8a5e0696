// A Sparta treasury chest: its value shows when opened.
#pragma once
#include "bonus/EscapePieceNode.h"

class SpartaTreasureNode : public EscapePieceNode {};
