// A way out of the Vampire's castle: a percentage behind it.
#pragma once
#include "bonus/EscapePieceNode.h"

class VampireEscapeWay : public EscapePieceNode {};
