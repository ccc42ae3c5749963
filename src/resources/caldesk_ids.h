#pragma once
// Resource identifiers of caldesk.exe, grouped by kind.

// Strings: window class names
#define IDS_CLASS_GDAYMODE 4096
#define IDS_CLASS_FDAYMODE 4097
#define IDS_CLASS_MONTHMODE 4098
#define IDS_CLASS_YEARMODE 4099
#define IDS_CLASS_ANIMICON 4100
#define IDS_CLASS_BOOKSHELL 4101
#define IDS_CLASS_XLISTBOX 4102
#define IDS_CLASS_XSPINBTN 4103
