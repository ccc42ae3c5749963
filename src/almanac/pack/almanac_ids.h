#pragma once
// Resource ids of the almanac pack that only the pack itself reads (the ones the program
// reads are in themes/pack_contract.h). Plain defines: the resource script includes it.
#define ALMANAC_STRING_CLASS_NAME 100
