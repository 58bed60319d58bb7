#include "economy/currency/CurrencyGenerator.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CurrencyGenerator);

}  // namespace MainProject
