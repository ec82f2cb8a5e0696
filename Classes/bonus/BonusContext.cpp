#include "bonus/BonusContext.h"

#include "outcome/SlotServices.h"

BonusContext BonusContext::from(SlotServices& services) {
    return {services.config(), services.data(), services.store()};
}
