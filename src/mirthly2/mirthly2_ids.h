#pragma once
// Resource ids of the cartoon pack that only the pack itself reads (the ones the program
// reads are in themes/pack_contract.h). Plain defines: the resource script includes it.
#define MIRTHLY_STRING_WEEKLY_STEM 21
#define MIRTHLY_STRING_CLASS_NAME 100
#define MIRTHLY_STRING_DATA_TAG 1007
// Resource type of the placeholder pictures, packed-DIB records.
#define MIRTHLY_RECORD_TYPE 256
#define MIRTHLY_PLACEHOLDER_CLASS1 1001
#define MIRTHLY_PLACEHOLDER_CLASS2 1002
#define MIRTHLY_PLACEHOLDER_CLASS3 1003
