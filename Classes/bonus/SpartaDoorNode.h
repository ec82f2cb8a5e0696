// A gate of Sparta: a percentage behind it, a crown or a lion.
#pragma once
#include "bonus/EscapePieceNode.h"

class SpartaDoorNode : public EscapePieceNode {};
