/*
 * Adapts UTILGETSTRING to the core's lookup, whose ids are 16 bits wide.
 */
#include "vexlo/utility_lookup.h"

#include "base/string_source.h"
#include "vexlo/vexlo.h"

namespace {

const char* UtilityString(uint16_t id) { return UTILGETSTRING(id); }

}  // namespace

void InstallUtilityStringLookup() { InstallStringLookup(UtilityString); }
