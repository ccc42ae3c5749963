#pragma once
// Resource identifiers of vexlo.dll, grouped by kind.

// Strings: files and faces
#define IDS_PROFILE_FILE 513
#define IDS_HELP_FILE 514
#define IDS_UNTITLED 516
#define IDS_PRINT_FACE 518

// Strings: month and weekday names, long and short (Monday first)
#define IDS_MONTH_FIRST 544
#define IDS_MONTH_LAST 555
#define IDS_SHORT_MONTH_FIRST 560
#define IDS_SHORT_MONTH_LAST 571
#define IDS_WEEKDAY_FIRST 576
#define IDS_WEEKDAY_LAST 582
#define IDS_SHORT_WEEKDAY_FIRST 592
#define IDS_SHORT_WEEKDAY_LAST 598

// Strings: display-class words and animation key parts
#define IDS_DISPLAY_CLASS_FIRST 599
#define IDS_DISPLAY_CLASS_LAST 601
#define IDS_ANIMATION_PREFIX 602
#define IDS_ANIMATION_SUFFIX 603
