#pragma once
// Connects the portable core's string lookup to the utility library.

// Makes LookupString answer through UTILGETSTRING; call after UTILINITIALIZE.
void InstallUtilityStringLookup();
